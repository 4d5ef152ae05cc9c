/*
 * Each request takes the mutex, records what was asked and answers from fields set beforehand.
 * Page, text and tab reads go through `answer`, where `status` can override the stored value,
 * while closing, opening and script calls have statuses of their own. Calls pile up until
 * `takeCalls` empties them; focus requests go to a separate list that it leaves alone.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>

#include "platform/BrowserAutomation.h"

// A browser that answers from these fields. Calls come from the bridge's
// queue: the fields are read under a lock, and what was asked is recorded.
class FakeBrowserAutomation : public BrowserAutomation {
public:
    struct Call {
        // Reads leave `function` and `arguments` empty.
        QString what;  // "frontPage", "pageText", "tabs", "activate", "close", "open", "call"
        BrowserTarget target;
        QString function;  // the function called, the tab handle activated or closed, the address
        QJsonArray arguments;
    };

    Result<Page> frontPage(const BrowserTarget& target) override {
        QMutexLocker lock(&mutex);
        record({"frontPage", target, {}, {}});
        return answer(page);
    }
    Result<QString> pageText(const BrowserTarget& target, qsizetype maxChars) override {
        QMutexLocker lock(&mutex);
        record({"pageText", target, {}, {}});
        auto result = answer(text);
        // Cuts only when there is a text: "abcdef" with `maxChars` 4 gives "abcd", and a failed
        // read passes through unchanged.
        if (result.value) result.value = result.value->left(maxChars);
        return result;
    }
    Result<QList<Tab>> tabs(const BrowserTarget& target) override {
        QMutexLocker lock(&mutex);
        record({"tabs", target, {}, {}});
        return answer(tabList);
    }
    Status activateTab(const BrowserTarget& target, const Tab& tab) override {
        QMutexLocker lock(&mutex);
        record({"activate", target, tab.handle, {}});
        return status;
    }
    Status closeTab(const BrowserTarget& target, const Tab& tab) override {
        QMutexLocker lock(&mutex);
        record({"close", target, tab.handle, {}});
        return closeStatus;
    }
    Status openTab(const BrowserTarget& target, const QUrl& url) override {
        QMutexLocker lock(&mutex);
        record({"open", target, url.toString(), {}});
        return openStatus;
    }
    Result<std::optional<QString>> callFunction(const BrowserTarget& target,
                                                const QString& function,
                                                const QJsonArray& arguments) override {
        QMutexLocker lock(&mutex);
        record({"call", target, function, arguments});
        if (scriptStatus != Status::Done) return {scriptStatus, {}};
        // An unset `scriptResult` still counts as Done: the script ran and returned nothing. This
        // differs from `answer`, where an unset value is a failure.
        return {Status::Done, scriptResult};
    }
    FieldFocus leaveTextField(qint64 pid, double timeout) override {
        QMutexLocker lock(&mutex);
        Q_UNUSED(timeout);
        focusAsked.append(pid);
        return focus;
    }

    // Hands over the calls and leaves the list empty, so the next take reports only later
    // requests.
    QList<Call> takeCalls() {
        QMutexLocker lock(&mutex);
        return std::exchange(calls, {});
    }

    // Not recursive: code that holds it must not call the methods above, or it deadlocks.
    QMutex mutex;
    Status status = Status::Done;  // of every read and of tab activation
    std::optional<Page> page;
    std::optional<QString> text;
    std::optional<QList<Tab>> tabList;
    Status closeStatus = Status::Done;
    Status openStatus = Status::Done;
    Status scriptStatus = Status::Done;
    std::optional<QString> scriptResult;
    FieldFocus focus = FieldFocus::NotInField;
    QList<qint64> focusAsked;
    QList<Call> calls;

private:
    // The caller must hold the mutex.
    void record(const Call& call) { calls.append(call); }
    // A status other than Done withholds the value even when one is set; Done with no value
    // becomes Failed.
    template <class T>
    Result<T> answer(const std::optional<T>& value) const {
        if (status != Status::Done) return {status, {}};
        if (!value) return {Status::Failed, {}};
        return {Status::Done, value};
    }
};
