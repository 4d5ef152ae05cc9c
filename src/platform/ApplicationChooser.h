#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

// One shown panel in which the user picks applications. It reports once,
// on the main thread, and then deletes itself.
class ApplicationPanel : public QObject {
    Q_OBJECT
signals:
    // The chosen application bundles (desktop entry files) in the panel's
    // order when the user confirmed; `confirmed` false and none when cancelled.
    void completed(bool confirmed, const QList<QUrl>& chosen);
};

// Shows panels for choosing installed applications.
class ApplicationChooser {
public:
    virtual ~ApplicationChooser() = default;
    static std::unique_ptr<ApplicationChooser> createDefault();

    // A new panel in front of every other window, opened in the system's
    // applications folder, allowing several applications at once. Several
    // panels may be shown together; each completes on its own.
    virtual ApplicationPanel* showPanel() = 0;
};
