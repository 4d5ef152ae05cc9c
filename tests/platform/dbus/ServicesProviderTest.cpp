/*
 * Publishes the text services on the session bus and calls them from a second connection, checking
 * both the reply and the provider's requested signal. publish() comes before the calls because it
 * claims the service name they are sent to. call() sends one method and runs the event loop until
 * its reply is in.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>

#include "platform/linux/DBusServicesProvider.h"

namespace {

// A second connection to the bus, as another application would call.
class ServicesProviderTest : public ::testing::Test {
protected:
    DBusServicesProvider provider;
    // Separate from the connection that sessionBus() shares, so it can own a service name by
    // itself.
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "caller");

    // Without this the next test's connectToBus() would get the same connection back, along with
    // the service name that the last test registers on it.
    ~ServicesProviderTest() override { QDBusConnection::disconnectFromBus("caller"); }

    QDBusMessage call(const QString& method, const QString& text) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(DBusServicesProvider::kName, DBusServicesProvider::kPath,
                                           DBusServicesProvider::kInterface, method);
        message << text;
        // The provider lives on this same thread, so a blocking call would keep it from answering.
        // The asynchronous one leaves the event loop free to serve the request.
        QDBusPendingCallWatcher watcher(caller.asyncCall(message));
        QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
        EXPECT_TRUE(done.wait(5000));
        return watcher.reply();
    }
};

TEST_F(ServicesProviderTest, BothEntriesHandOverTheTextAsSent) {
    ASSERT_TRUE(provider.publish());
    EXPECT_TRUE(caller.interface()->isServiceRegistered(DBusServicesProvider::kName));
    QSignalSpy requests(&provider, &ServicesProvider::requested);

    EXPECT_EQ(call("TranslateInNotch", "  Dzień dobry\n").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call("SummarizeInNotch", "Długi tekst").type(), QDBusMessage::ReplyMessage);

    // A request has to be signalled by the time its reply is in, so nothing more is waited for.
    ASSERT_EQ(requests.count(), 2);
    EXPECT_EQ(requests.at(0), QVariantList({"translateInNotch", "  Dzień dobry\n"}));
    EXPECT_EQ(requests.at(1), QVariantList({"summarizeInNotch", "Długi tekst"}));
}

TEST_F(ServicesProviderTest, TheLengthLimitCountsCharacters) {
    ASSERT_TRUE(provider.publish());
    QSignalSpy requests(&provider, &ServicesProvider::requested);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    // The limit counts characters, while QString::size() counts UTF-16 units: limit emoji have a
    // size of 2 * limit and are still taken, one more is refused.
    const int limit = ServicesProvider::kMaxTextLength;
    struct Case {
        QString text;
        bool taken;
    } cases[] = {{QString(limit, 'a'), true},
                 {QString(limit + 1, 'a'), false},
                 {emoji.repeated(limit), true},
                 {emoji.repeated(limit + 1), false}};
    for (const Case& c : cases) {
        requests.clear();
        const QDBusMessage reply = call("TranslateInNotch", c.text);
        EXPECT_EQ(requests.count(), c.taken ? 1 : 0) << c.text.size();
        if (c.taken) continue;
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.LimitsExceeded");
        EXPECT_TRUE(reply.errorMessage().contains("za długi"));
    }
}

TEST_F(ServicesProviderTest, NameHeldByAnotherProgramIsNotTaken) {
    // By default registerService() allows no replacement, so the caller keeps the name.
    ASSERT_EQ(caller.interface()->registerService(DBusServicesProvider::kName).value(),
              QDBusConnectionInterface::ServiceRegistered);
    EXPECT_FALSE(provider.publish());
}

}  // namespace
