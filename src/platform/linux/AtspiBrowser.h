#pragma once

#include "platform/BrowserAutomation.h"

// A browser read through its accessible tree: Firefox always offers one,
// Chromium when started with --force-renderer-accessibility and with the
// desktop's accessibility on (or ACCESSIBILITY_ENABLED=1). The front
// page's address, title and text, the tab names (the address only of the
// tab shown), tab switching and the focus of text fields; no page scripts.
class AtspiBrowser : public BrowserAutomation {
public:
    Result<Page> frontPage(const BrowserTarget& target) override;
    Result<QString> pageText(const BrowserTarget& target, qsizetype maxChars) override;
    Result<QList<Tab>> tabs(const BrowserTarget& target) override;
    Status activateTab(const BrowserTarget& target, const Tab& tab) override;
    Status closeTab(const BrowserTarget& target, const Tab& tab) override;
    // The accessible tree makes no tabs.
    Status openTab(const BrowserTarget& target, const QUrl& url) override;
    Result<std::optional<QString>> callFunction(const BrowserTarget& target,
                                                const QString& function,
                                                const QJsonArray& arguments) override;
    FieldFocus leaveTextField(qint64 pid, double timeout) override;

    // A tab's title from its accessible name, without the notes Chromium
    // adds to the name (sound, memory use).
    static QString tabTitle(const QString& name);
};
