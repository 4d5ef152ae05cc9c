#pragma once

#include <QObject>
#include <QSet>

class QMenu;

// Whether a menu of this process is open (the status menu, a context menu):
// the notch neither collapses nor reacts to outside clicks meanwhile.
class MenuTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool tracking READ tracking NOTIFY trackingChanged)
public:
    static MenuTracker& shared();

    bool tracking() const { return !m_open.isEmpty(); }

    // A menu that another process may draw, as the tray host draws the
    // status item's from what it reads over D-Bus: no window of ours shows,
    // the host only tells that it opens and closes the menu.
    void follow(QMenu* menu);

signals:
    void trackingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ServiceRegistry;
    MenuTracker();

    void setOpen(QObject* menu, bool open);

    // A menu counts once, whether its window showed or its host told.
    QSet<QObject*> m_open;
};
