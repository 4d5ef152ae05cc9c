/*
 * Runs the Ardour tempo link against a small WebSocket server on the same machine. Messages travel
 * over real sockets and need the Qt event loop to turn, while the link's time limit runs on the
 * fake platform clock, so a test has to move both. The first three tests cover reading, writing,
 * timing out and parsing; the last one checks when the shared bridge offers that link to the tempo
 * panel.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include "companions/musicians/ArdourTempoLink.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/musicians/TempoPanelModel.h"
#include "companions/musicians/TempoWriter.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

const RunningApplication kArdour{"Ardour", "ardour", 50, "Ardour", "ardour"};
const RunningApplication kLmms{"LMMS", "lmms", 60, "lmms", "lmms"};

// Builds one line of the surface's protocol: message("transport_tempo", {120}) gives
// {"node":"transport_tempo","val":[120]}.
QString message(const QString& node, const QJsonArray& val) {
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"node", node}, {"val", val}}).toJson(QJsonDocument::Compact));
}

// Ardour's WebSockets surface as it was seen: a client that connects is told
// every node's state (the clock before the tempo), and a tempo a client sends
// is set and told to every client.
class ArdourSurface {
public:
    ArdourSurface() {
        // No port is given, so the system picks a free one and the link has to be told it through
        // port().
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            while (QWebSocket* client = server.nextPendingConnection()) {
                clients.append(client);
                // The clock goes first so that a link which took the first number it saw would
                // report 12.5 as the tempo.
                client->sendTextMessage(message("transport_time", {12.5}));
                client->sendTextMessage(message("transport_tempo", {tempo}));
                QObject::connect(client, &QWebSocket::textMessageReceived,
                                 [this](const QString& text) { received(text); });
            }
        });
    }
    quint16 port() const { return server.serverPort(); }

    // Logs every text before looking at it, so the tests can count writes. Only a tempo message
    // goes further, and its echo goes to the sender as well: that echo is what a pending write
    // waits for.
    void received(const QString& text) {
        sent.append(text);
        const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
        if (object.value("node") != "transport_tempo") return;
        tempo = object.value("val").toArray().first().toDouble();
        for (QWebSocket* client : clients)
            client->sendTextMessage(message("transport_tempo", {tempo}));
    }

    QWebSocketServer server{"ardour", QWebSocketServer::NonSecureMode};
    // Clients are never taken out, so the size is the number of connections made so far.
    QList<QWebSocket*> clients;
    double tempo = 120;
    QStringList sent;
};

// The tempo the link reads, once it answered.
std::optional<QVariant> readTempo(WorkstationControls& link) {
    QObject context;
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // tempo. With a single optional, "no tempo" and "no answer yet" would look the same.
    std::optional<std::optional<QVariant>> answer;
    link.readTempo(&context, [&](std::optional<QVariant> value) { answer = value; });
    // An ASSERT cannot stand here because the function returns a value; after a timeout the result
    // falls back to no tempo.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
    return answer.value_or(std::nullopt);
}

TEST(ArdourTempoLinkTest, ReadsTheSessionTempoAndSetsItInOneWrite) {
    FakePlatform platform;
    ArdourSurface ardour;
    auto link = std::make_shared<ArdourTempoLink>(ardour.port(), 2);
    EXPECT_EQ(readTempo(*link), QVariant(120.0));

    // The writer does not step a field that takes any value at once.
    TempoWriter writer;
    std::optional<bool> reached;
    writer.write(link, 987, [&](bool ok) { reached = ok; });
    // Each turn of the wait moves the fake clock by one pause of the writer and lets the sockets
    // deliver. With only one of the two the write would not get to its end.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            platform.clock.advance(TempoWriter::kPause);
            return reached.has_value();
        },
        10000));
    EXPECT_TRUE(*reached);
    EXPECT_EQ(ardour.tempo, 987);
    // One message takes the session from 120 to 987; a stepping write would have left more
    // entries.
    EXPECT_EQ(ardour.sent, QStringList{QString::fromUtf8(ArdourTempoLink::tempoMessage(987))});
    EXPECT_EQ(link->keySignature(), std::nullopt) << "Ardour keeps no key";
}

TEST(ArdourTempoLinkTest, ASurfaceThatNeverTellsATempoEndsOnTheClock) {
    FakePlatform platform;
    ArdourSurface ardour;
    // The second argument is the time limit in seconds of the platform clock.
    ArdourTempoLink link(ardour.port(), 0.5);
    QObject context;
    bool written = false;
    std::optional<std::optional<QVariant>> read;
    // Ardour takes 2000 and tells it back, which is no tempo: the write waits
    // for one that never comes, and so does a reading after it. No thread
    // waits with them.
    link.writeTempo(2000, &context, [&] { written = true; });
    // The write must have reached the surface before the reading starts, so that 2000 is already
    // the tempo the second client is told.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ardour.sent.size() == 1; }, 10000));
    link.readTempo(&context, [&](std::optional<QVariant> value) { read = value; });
    // The reading opens a connection of its own, next to the one the write still holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ardour.clients.size() == 2; }, 10000));
    // Real time for the replies to arrive. The fake clock stands still meanwhile, so neither call
    // can run out.
    QTest::qWait(100);
    EXPECT_FALSE(written);
    EXPECT_FALSE(read);
    // Both calls began at the same fake time, so one advance of 0.5 ends the two. The write's
    // callback then runs without a confirmed tempo: it says the write is over, not that it worked.
    platform.clock.advance(0.5);
    EXPECT_TRUE(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, std::nullopt);
}

TEST(ArdourTempoLinkTest, NothingListeningOrNonsenseIsNoTempo) {
    FakePlatform platform;
    ArdourTempoLink nobody(1, 0.3);
    // The helper never advances the fake clock, so the failed connection itself has to bring the
    // answer.
    EXPECT_EQ(readTempo(nobody), std::nullopt);
    // In turn: another node, a number sent as text, a tempo of zero, an empty list, JSON that is
    // no object, and no JSON at all.
    for (const char* text :
         {R"({"node":"transport_time","val":[120]})", R"({"node":"transport_tempo","val":["120"]})",
          R"({"node":"transport_tempo","val":[0]})", R"({"node":"transport_tempo","val":[]})",
          "[120]", "tempo"})
        EXPECT_EQ(ArdourTempoLink::tempoOf(text), std::nullopt) << text;
    EXPECT_EQ(ArdourTempoLink::tempoOf(R"({"node":"transport_tempo","val":[97.5]})"), 97.5);
    // The tail left by inexact storage is rounded away, while the half in 97.5 above survives.
    EXPECT_EQ(ArdourTempoLink::tempoOf(R"({"node":"transport_tempo","val":[97.00000016611159]})"),
              97);
}

TEST(ArdourTempoLinkTest, TheBridgeOffersArdoursTempoWhileTheLinkIsOn) {
    FakePlatform platform;
    LogicBridge& bridge = LogicBridge::shared();
    platform.workspace.activate(kArdour);
    bridge.start();
    EXPECT_FALSE(bridge.fieldsAvailable()) << "off until the user turns it on";
    int changes = 0;
    QObject::connect(&bridge, &LogicBridge::controlsChanged, [&] { ++changes; });
    // The bridge follows the setting at once, without a restart or a new activation, and announces
    // the change a single time.
    Settings::musiciansArdourOsc.set(true);
    EXPECT_TRUE(bridge.fieldsAvailable());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bridge.readKey(), std::nullopt);
    TempoPanelModel panel;
    EXPECT_TRUE(panel.workstationTempo());
    EXPECT_EQ(panel.fetchHint(), "Pobierz tempo sesji z Ardoura");
    EXPECT_EQ(panel.sendHint(), "Ustaw to tempo w sesji Ardoura");

    platform.workspace.terminate(kArdour);
    // The link is still switched on here; the fields go away because LMMS is now the workstation
    // in use.
    platform.workspace.activate(kLmms);
    EXPECT_FALSE(bridge.fieldsAvailable());
    Settings::musiciansArdourOsc.set(false);
    platform.workspace.activate(kArdour);
    EXPECT_FALSE(bridge.fieldsAvailable());
}

}  // namespace
