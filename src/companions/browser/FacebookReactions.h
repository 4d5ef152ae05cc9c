#pragma once

#include <QObject>

// The reactions service of social-site posts; `open` while the browser tab
// shows its reaction row.
class FacebookReactions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ open NOTIFY openChanged)
public:
    static FacebookReactions& shared();

    bool open() const { return m_open; }
    void setOpen(bool open);

signals:
    void openChanged();

private:
    friend class ServiceRegistry;
    FacebookReactions() = default;
    bool m_open = false;
};
