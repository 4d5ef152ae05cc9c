#pragma once

#include "platform/BrowserAutomation.h"

// Chromium driven over its DevTools protocol, on the debugging port the user
// started it with: only on 127.0.0.1, and only ever that port. The page list
// comes from "/json/list" (pages in the order last used), page values from
// Runtime.evaluate over the page's WebSocket; the front tab is the first
// page whose document is visible.
class DevToolsBrowser : public BrowserAutomation {
public:
    Result<Page> frontPage(const BrowserTarget& target) override;
    Result<QString> pageText(const BrowserTarget& target, qsizetype maxChars) override;
    Result<QList<Tab>> tabs(const BrowserTarget& target) override;
    Status activateTab(const BrowserTarget& target, const Tab& tab) override;
    Status closeTab(const BrowserTarget& target, const Tab& tab) override;
    // "/json/new" with the address, by PUT as Chromium asks for it.
    Status openTab(const BrowserTarget& target, const QUrl& url) override;
    Result<std::optional<QString>> callFunction(const BrowserTarget& target,
                                                const QString& function,
                                                const QJsonArray& arguments) override;
    // Focus is no matter of this protocol.
    FieldFocus leaveTextField(qint64 pid, double timeout) override;
};
