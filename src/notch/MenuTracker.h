#pragma once

#include <QObject>

// Whether a menu of this process is open (the status menu, a context menu):
// the notch neither collapses nor reacts to outside clicks meanwhile.
class MenuTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool tracking READ tracking NOTIFY trackingChanged)
public:
    static MenuTracker& shared();

    bool tracking() const { return m_openMenus > 0; }

signals:
    void trackingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ServiceRegistry;
    MenuTracker();

    int m_openMenus = 0;
};
