#pragma once

#include <QObject>
#include <memory>

// Word that a tray host (a panel's notification area) started on this
// desktop after us, so that a status item that found none can show.
class TrayHostWatch : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<TrayHostWatch> createDefault();

signals:
    void hostStarted();
};
