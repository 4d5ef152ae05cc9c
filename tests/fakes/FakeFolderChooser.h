/*
 * Showing a panel creates it without a parent and records it; confirming or cancelling then emits
 * the completion and schedules the panel's deletion.
 */
#pragma once

#include <QPointer>

#include "platform/FolderChooser.h"

class FakeFolderPanel : public FolderPanel {
    Q_OBJECT
public:
    FakeFolderPanel(QString prompt, QString message, QString start)
        : prompt(std::move(prompt)), message(std::move(message)), start(std::move(start)) {}
    // Response 1 comes with the folder; cancelling gives 0 and an empty URL.
    void confirm(const QUrl& folder) { finish(1, folder); }
    void cancel() { finish(0, {}); }

    QString prompt;
    QString message;
    QString start;

private:
    void finish(int response, const QUrl& folder) {
        emit completed(response, folder);
        // Deferred, so slots can still use the panel; its pointer turns null only once the event
        // loop deletes it.
        deleteLater();
    }
};

class FakeFolderChooser : public FolderChooser {
public:
    FolderPanel* showPanel(const QString& prompt, const QString& message,
                           const QString& start) override {
        auto* panel = new FakeFolderPanel(prompt, message, start);
        panels.append(panel);
        return panel;
    }

    // Every panel shown, in order; a completed one turns null once deleted.
    QList<QPointer<FakeFolderPanel>> panels;
};
