/*
 * Lets a test play the user: showPanel() returns a panel at once, and the test ends it later with
 * confirm() or cancel().
 */
#pragma once

#include <QPointer>

#include "platform/ApplicationChooser.h"

class FakeApplicationPanel : public ApplicationPanel {
    Q_OBJECT
public:
    void confirm(const QList<QUrl>& chosen) { finish(true, chosen); }
    void cancel() { finish(false, {}); }

private:
    void finish(bool confirmed, const QList<QUrl>& chosen) {
        emit completed(confirmed, chosen);
        // Deletion waits for the event loop, so the panel outlives the slots called directly by
        // completed().
        deleteLater();
    }
};

class FakeApplicationChooser : public ApplicationChooser {
public:
    ApplicationPanel* showPanel() override {
        auto* panel = new FakeApplicationPanel;
        panels.append(panel);
        return panel;
    }

    // Every panel shown, in order; a completed one turns null once deleted.
    QList<QPointer<FakeApplicationPanel>> panels;
};
