/*
 * Combines two ways of controlling a browser, the DevTools link and the accessibility tree, behind
 * one interface. Reading the front page, its text or the tabs goes through either(), which picks
 * the link and falls back if needed. Actions on a tab follow the handle the tab was listed with,
 * and the remaining calls each have one fixed route.
 */
#include <type_traits>

#include "platform/BrowserAutomation.h"
#include "platform/linux/AtspiBrowser.h"
#include "platform/linux/DevToolsBrowser.h"

namespace {

// The DevTools link first where the user turned it on (it sees every tab
// with its address and runs page scripts), the accessible tree otherwise or
// when that link is not there.
class LinuxBrowserAutomation : public BrowserAutomation {
public:
    Result<Page> frontPage(const BrowserTarget& target) override {
        return either([&](BrowserAutomation& b) { return b.frontPage(target); }, target);
    }
    Result<QString> pageText(const BrowserTarget& target, qsizetype maxChars) override {
        return either([&](BrowserAutomation& b) { return b.pageText(target, maxChars); }, target);
    }
    Result<QList<Tab>> tabs(const BrowserTarget& target) override {
        return either([&](BrowserAutomation& b) { return b.tabs(target); }, target);
    }
    // A tab with a handle goes to DevTools without a look at the target's port and without falling
    // back, since the accessible tree did not list it.
    Status activateTab(const BrowserTarget& target, const Tab& tab) override {
        // A tab is activated by the link that listed it.
        if (!tab.handle.isEmpty()) return m_devTools.activateTab(target, tab);
        return m_accessibility.activateTab(target, tab);
    }
    Status closeTab(const BrowserTarget& target, const Tab& tab) override {
        if (!tab.handle.isEmpty()) return m_devTools.closeTab(target, tab);
        return m_accessibility.closeTab(target, tab);
    }
    Status openTab(const BrowserTarget& target, const QUrl& url) override {
        return m_devTools.openTab(target, url);
    }
    Result<std::optional<QString>> callFunction(const BrowserTarget& target,
                                                const QString& function,
                                                const QJsonArray& arguments) override {
        return m_devTools.callFunction(target, function, arguments);
    }
    FieldFocus leaveTextField(qint64 pid, double timeout) override {
        return m_accessibility.leaveTextField(pid, timeout);
    }

private:
    template <class Read>
    std::invoke_result_t<Read, BrowserAutomation&> either(Read read, const BrowserTarget& target) {
        // Only Unavailable leads on to the accessible tree. Any other failure is returned as the
        // answer, so the second way is not tried after the link has responded. Read must return a
        // type with a `status` member.
        if (target.devToolsPort) {
            auto result = read(m_devTools);
            if (result.status != Status::Unavailable) return result;
        }
        return read(m_accessibility);
    }

    DevToolsBrowser m_devTools;
    AtspiBrowser m_accessibility;
};

}  // namespace

std::unique_ptr<BrowserAutomation> BrowserAutomation::createDefault() {
    return std::make_unique<LinuxBrowserAutomation>();
}
