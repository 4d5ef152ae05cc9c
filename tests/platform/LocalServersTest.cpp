/*
 * Tests the Ollama and LibreTranslate clients against an HTTP server started on the loopback
 * interface. A test routes canned replies, points the client at the server and starts a request,
 * whose signals Outcome gathers while the Qt event loop runs. Afterwards it checks the text or the
 * kind of failure and, in places, the requests the server recorded. Failures come in kinds that
 * matter: Unavailable when no usable server was reached, Failed when one was reached but gave no
 * good answer. Ports are reused on purpose to play a server that stops or starts while the client
 * lives on.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "fakes/FakePlatform.h"
#include "platform/LocalAddress.h"
#include "platform/linux/LibreTranslateTranslator.h"
#include "platform/linux/OllamaLanguageModel.h"
#include "support/LoopbackHttpServer.h"

namespace {

using Unavailable = LanguageModel::Unavailable;

// What one pending text came to.
struct Outcome {
    // Takes ownership of the pending text. The connections capture this, so an Outcome must stay
    // where it was built, and it has to be made right after the request, since signals sent
    // earlier would be lost.
    explicit Outcome(PendingText* pending) : text(pending) {
        QObject::connect(pending, &PendingText::snapshot,
                         [this](const QString& whole) { snapshots.append(whole); });
        QObject::connect(pending, &PendingText::finished, [this](const QString& t) {
            finished = t;
            ended = true;
        });
        QObject::connect(pending, &PendingText::failed, [this](PendingText::Failure f) {
            failure = f;
            ended = true;
        });
    }
    // True once the text has finished or failed, so callers still have to check which it was.
    // False means ten seconds passed without either.
    bool wait() {
        return QTest::qWaitFor([this] { return ended; }, 10000);
    }

    std::unique_ptr<PendingText> text;
    // Each entry is the whole text so far, not just the newly arrived part.
    QStringList snapshots;
    std::optional<QString> finished;
    std::optional<PendingText::Failure> failure;
    bool ended = false;
};

// The outer optional tells whether the callback has run, the inner one is its answer, where empty
// means available. After a timeout the result is DeviceNotEligible, which no test here expects, so
// it cannot pass for a real answer.
std::optional<Unavailable> availability(LanguageModel& model) {
    std::optional<std::optional<Unavailable>> answer;
    QObject context;
    model.availability(&context, [&](std::optional<Unavailable> a) { answer = a; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    return answer.value_or(Unavailable::DeviceNotEligible);
}

// The streamed format is one JSON object per line, so the line break is what marks the object as
// complete.
QByteArray line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + "\n";
}

// One chunk of a chat reply. The done flag marks the last one, and without it an answer counts as
// cut short.
QByteArray piece(const QString& content, bool done = false) {
    return line(
        {{"message", QJsonObject{{"role", "assistant"}, {"content", content}}}, {"done", done}});
}

// Address, model name and supported languages. The tests of the request body and of the model list
// rely on this very name.
LanguageModel::Server serverAt(const QUrl& address) {
    return {address, "llama3.2", {"en", "pl"}};
}

// Both the host and the scheme count: the whole 127 range, the IPv6 loopback and localhost in any
// case pass over http or https, but ftp to a loopback host does not. A name that merely begins
// with "localhost" must be refused, so comparing prefixes would not do.
TEST(LocalAddressTest, OnlyThisMachinesAddressesAreLocal) {
    for (const auto& [address, local] : std::vector<std::pair<const char*, bool>>{
             {"http://127.0.0.1:11434", true},
             {"http://localhost:5000/", true},
             {"https://LOCALHOST", true},
             {"http://127.8.9.10", true},
             {"http://[::1]:11434", true},
             {"http://192.168.1.5:11434", false},
             {"http://example.com", false},
             {"http://localhost.example.com", false},
             {"ftp://127.0.0.1", false},
             {"file:///tmp/x", false},
             {"", false},
         }) {
        EXPECT_EQ(LocalAddress::isLoopback(QUrl(address)), local) << address;
    }
}

TEST(OllamaLanguageModelTest, StreamedAnswerGrowsPieceByPiece) {
    LoopbackHttpServer server;
    // The final true keeps the reply open after its first piece, until finish is called. That lets
    // the test look at a half-received answer.
    server.route("/api/chat", {200, piece("Ala"), "application/x-ndjson", true});
    OllamaLanguageModel model;
    model.setServer(serverAt(server.baseUrl()));

    Outcome answer(model.respond("Summarize.", "Ala ma kota i psa.", true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.snapshots.isEmpty(); }, 10000));
    EXPECT_EQ(answer.snapshots, QStringList{"Ala"});
    EXPECT_FALSE(answer.ended);  // read before the server has finished

    // Three lines arrive in one go, yet each piece with text must still give a snapshot of its
    // own. The last one is empty and only ends the answer, so it adds none.
    server.send(piece(" ma") + piece(" kota.") + piece("", true));
    server.finish();
    ASSERT_TRUE(answer.wait());
    EXPECT_EQ(answer.snapshots, (QStringList{"Ala", "Ala ma", "Ala ma kota."}));
    EXPECT_EQ(answer.finished, "Ala ma kota.");

    ASSERT_EQ(server.requests.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(server.requests[0].body).object();
    EXPECT_EQ(body.value("model").toString(), "llama3.2");
    EXPECT_TRUE(body.value("stream").toBool());
    // The instructions travel as the system message and the text to work on as the message after
    // it, so the two are never joined into one string.
    const QJsonArray messages = body.value("messages").toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].toObject().value("role").toString(), "system");
    EXPECT_EQ(messages[0].toObject().value("content").toString(), "Summarize.");
    EXPECT_EQ(messages[1].toObject().value("content").toString(), "Ala ma kota i psa.");
}

TEST(OllamaLanguageModelTest, SingleAnswerAndFailedAnswers) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Response response;
        std::optional<QString> text;
    };
    // Only a reply that reaches a done piece counts. "cut short" has valid text but no such piece,
    // and "error line" arrives with status 200, so neither the status nor the presence of text is
    // enough to call an answer finished.
    for (const Case& c : {
             Case{"whole", {200, piece("Krótko.", true)}, "Krótko."},
             Case{"server error", {500, R"({"error":"out of memory"})"}, std::nullopt},
             Case{"error line", {200, line({{"error", "model not found"}})}, std::nullopt},
             Case{"cut short", {200, piece("Ala")}, std::nullopt},
             Case{"not json", {200, "<html>hello</html>\n", "text/html"}, std::nullopt},
         }) {
        LoopbackHttpServer server;
        server.route("/api/chat", c.response);
        OllamaLanguageModel model;
        model.setServer(serverAt(server.baseUrl()));
        Outcome answer(model.respond("Explain.", "Tekst", false));
        ASSERT_TRUE(answer.wait()) << c.name;
        // For the failing cases this also demands that no finished text was reported, not even the
        // partial "Ala".
        EXPECT_EQ(answer.finished, c.text) << c.name;
        if (!c.text) {
            EXPECT_EQ(answer.failure, PendingText::Failure::Failed) << c.name;
        }
    }
}

TEST(OllamaLanguageModelTest, SlowOrOversizedAnswersAreCutOff) {
    LoopbackHttpServer server;
    server.route("/api/chat", {200, piece("Ala"), "application/x-ndjson", true});
    OllamaLanguageModel::Limits limits;
    // The first number limits the time, the second the size. With 300 the model gives up on a
    // reply that stays open, long before the ten seconds of Outcome::wait.
    limits.answer = {300, 1000};
    OllamaLanguageModel model(limits);
    model.setServer(serverAt(server.baseUrl()));

    Outcome slow(model.respond("", "Tekst", true));
    ASSERT_TRUE(slow.wait());  // the server never finishes
    EXPECT_EQ(slow.snapshots, QStringList{"Ala"});
    EXPECT_EQ(slow.failure, PendingText::Failure::Failed);

    // The time limit is raised so that only the size can end this answer: the 2000 letters sent
    // below exceed the limit of 1000.
    limits.answer = {10000, 1000};
    OllamaLanguageModel capped(limits);
    capped.setServer(serverAt(server.baseUrl()));
    Outcome big(capped.respond("", "Tekst", true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !big.snapshots.isEmpty(); }, 10000));
    server.send(piece(QString(2000, 'a')));
    ASSERT_TRUE(big.wait());
    EXPECT_EQ(big.failure, PendingText::Failure::Failed);
    EXPECT_EQ(big.snapshots, QStringList{"Ala"});  // nothing of the oversized part
}

TEST(OllamaLanguageModelTest, CancelledAnswerEndsAtOnce) {
    LoopbackHttpServer server;
    server.route("/api/chat", {200, piece("Ala"), "application/x-ndjson", true});
    OllamaLanguageModel model;
    model.setServer(serverAt(server.baseUrl()));
    Outcome answer(model.respond("", "Tekst", true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.snapshots.isEmpty(); }, 10000));
    answer.text->cancel();
    // Checked without waiting, so cancel has to report the failure before it returns.
    EXPECT_EQ(answer.failure, PendingText::Failure::Cancelled);
    // A late piece from the server must no longer reach the cancelled text. The wait of zero below
    // gives pending events a turn, so that a stray snapshot would have a chance to show.
    server.send(piece(" ma kota", true));
    QTest::qWait(0);
    EXPECT_EQ(answer.snapshots, QStringList{"Ala"});
}

TEST(OllamaLanguageModelTest, AvailableOnceTheServerHoldsTheModel) {
    quint16 port;
    {
        // Binds a port just to learn its number. Leaving the block closes it, so the first
        // requests below are refused, and the later server can take the same port while the model
        // keeps its address.
        LoopbackHttpServer probe;  // a port nobody listens on afterwards
        port = probe.port();
    }
    OllamaLanguageModel model;
    model.setServer(serverAt(QUrl(QString("http://127.0.0.1:%1").arg(port))));
    EXPECT_EQ(availability(model), Unavailable::Other);
    Outcome unanswered(model.respond("", "Tekst", true));
    ASSERT_TRUE(unanswered.wait());
    // A refused connection gives Unavailable, unlike the bad replies of a running server, which
    // give Failed.
    EXPECT_EQ(unanswered.failure, PendingText::Failure::Unavailable);

    LoopbackHttpServer server(port);  // the server starts later
    server.route("/api/tags", {200, R"({"models":[{"name":"mistral:7b"}]})"});
    // The server answers now but lists only another model, so the reason changes from Other to
    // ModelNotReady.
    EXPECT_EQ(availability(model), Unavailable::ModelNotReady);
    // "llama3.2:latest" satisfies the configured name "llama3.2", which has no tag. The new answer
    // shows without another setServer, so the list is asked for on each check.
    server.route("/api/tags", {200, R"({"models":[{"name":"llama3.2:latest"}]})"});
    EXPECT_EQ(availability(model), std::nullopt);
}

TEST(OllamaLanguageModelTest, AnAddressElsewhereIsNeverAsked) {
    OllamaLanguageModel model;
    // The host is this machine's, but not by a loopback name.
    model.setServer(serverAt(QUrl("http://192.0.2.1:11434")));
    // NotEnabled rather than Other: the address itself is turned down, which is a different matter
    // from a local server that does not respond.
    EXPECT_EQ(availability(model), Unavailable::NotEnabled);
    Outcome answer(model.respond("", "Tajny tekst", true));
    ASSERT_TRUE(answer.wait());
    EXPECT_EQ(answer.failure, PendingText::Failure::Unavailable);
}

TEST(OllamaLanguageModelTest, SupportsLanguagesByTheirLanguagePart) {
    OllamaLanguageModel model;
    // Nothing has to listen at this address, because supports answers straight from the configured
    // languages. "zh" matches the entry "zh-Hans" since only the part before the hyphen is
    // compared.
    model.setServer({QUrl("http://127.0.0.1:1"), "m", {"en", "zh-Hans"}});
    EXPECT_TRUE(model.supports("en"));
    EXPECT_TRUE(model.supports("zh"));
    EXPECT_FALSE(model.supports("pl"));
}

// Targets are directed and need not be complete: Polish and Chinese each reach English but not one
// another, and German is absent altogether.
const char* const kLanguages = R"([
    {"code":"en","name":"English","targets":["en","pl","zh"]},
    {"code":"pl","name":"Polish","targets":["en","pl"]},
    {"code":"zh","name":"Chinese","targets":["en","zh"]}])";

TEST(LibreTranslateTranslatorTest, TranslatesWithTheServersLanguageCodes) {
    LoopbackHttpServer server;
    server.route("/languages", {200, kLanguages});
    server.route("/translate", {200, R"({"translatedText":"你好"})"});
    LibreTranslateTranslator translator;
    translator.setServer(server.baseUrl());

    // The app's code "zh-Hans" has to be sent as "zh", the form the server lists.
    Outcome known(translator.translate("Hello", QString("en"), "zh-Hans"));
    ASSERT_TRUE(known.wait());
    EXPECT_EQ(known.finished, "你好");
    // Without a source language the request says "auto" and leaves the detection to the server.
    // The canned reply is the same for both calls, so only the request is checked for this one.
    Outcome recognised(translator.translate("Cześć", std::nullopt, "en"));
    ASSERT_TRUE(recognised.wait());

    QList<QJsonObject> bodies;
    // The server has also recorded the request for its languages, which carries no translation and
    // is left out here.
    for (const auto& request : server.requests)
        if (request.url.path() == "/translate")
            bodies.append(QJsonDocument::fromJson(request.body).object());
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0].value("q").toString(), "Hello");
    EXPECT_EQ(bodies[0].value("source").toString(), "en");
    EXPECT_EQ(bodies[0].value("target").toString(), "zh");
    EXPECT_EQ(bodies[1].value("source").toString(), "auto");
    // The languages are asked once.
    EXPECT_EQ(server.requests.size(), 3);

    // Korean is not in the server's list. The server itself was reached, so this is Failed and not
    // Unavailable.
    Outcome unknown(translator.translate("Hello", QString("en"), "ko"));
    ASSERT_TRUE(unknown.wait());
    EXPECT_EQ(unknown.failure, PendingText::Failure::Failed);
}

TEST(LibreTranslateTranslatorTest, InstalledPairsFollowTheServersTargets) {
    LoopbackHttpServer server;
    server.route("/languages", {200, kLanguages});
    LibreTranslateTranslator translator;
    translator.setServer(server.baseUrl());
    // Polish to Chinese is false although the server knows both languages, because the targets of
    // the source decide. German has no entry, so it fails as a source.
    for (const auto& [from, to, installed] :
         std::vector<std::tuple<QString, QString, bool>>{{"pl", "en", true},
                                                         {"en", "zh-Hans", true},
                                                         {"pl", "zh", false},
                                                         {"de", "en", false}}) {
        std::optional<bool> answer;
        QObject context;
        translator.installed(from, to, &context, [&](bool there) { answer = there; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        EXPECT_EQ(*answer, installed) << from.toStdString() << ">" << to.toStdString();
    }
}

// Differs from kLanguages in two places: an entry for German and "de" among the targets of
// English. The second is the one that opens the pair from English to German.
const char* const kLanguagesWithGerman = R"([
    {"code":"en","name":"English","targets":["de","en","pl","zh"]},
    {"code":"de","name":"German","targets":["de","en"]},
    {"code":"pl","name":"Polish","targets":["en","pl"]},
    {"code":"zh","name":"Chinese","targets":["en","zh"]}])";

// Counts requests for the language list only, so translations sent in between do not blur how
// often it was fetched.
int listings(const LoopbackHttpServer& server) {
    int count = 0;
    for (const auto& request : server.requests) count += request.url.path() == "/languages";
    return count;
}

// English to German, as a translation and as the question whether the pair is
// installed: true when it went.
using PairUse = std::function<bool(LibreTranslateTranslator&)>;
// Running the same steps through both entry points shows that translate and installed follow the
// same rule for when the list is fetched again.
const std::pair<const char*, PairUse> kPairUses[] = {
    {"translate",
     [](LibreTranslateTranslator& translator) {
         Outcome answer(translator.translate("Hello", QString("en"), "de"));
         EXPECT_TRUE(answer.wait());
         return answer.finished.has_value();
     }},
    {"installed",
     [](LibreTranslateTranslator& translator) {
         std::optional<bool> answer;
         QObject context;
         translator.installed("en", "de", &context, [&](bool there) { answer = there; });
         EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
         // A timeout also gives false, but the EXPECT above has then already failed the test.
         return answer.value_or(false);
     }},
};

// A language the server gains while Brimlet runs is found without a
// restart, and a pair no server has does not ask for the list each time.
TEST(LibreTranslateTranslatorTest, ALanguageTheServerGainsIsFoundByAskingAgainNowAndThen) {
    for (const auto& [how, use] : kPairUses) {
        FakePlatform platform;
        LoopbackHttpServer server;
        server.route("/languages", {200, kLanguages});
        server.route("/translate", {200, R"({"translatedText":"Hallo"})"});
        LibreTranslateTranslator translator;
        translator.setServer(server.baseUrl());

        // The first use fetches the list and finds no German. The second must answer from that
        // same list, which is why the count is still one.
        EXPECT_FALSE(use(translator)) << how;
        EXPECT_FALSE(use(translator)) << how;
        EXPECT_EQ(listings(server), 1) << how;

        server.route("/languages", {200, kLanguagesWithGerman});
        // The new list alone changes nothing until the fake clock moves on. After the step the
        // missing pair makes the client ask once more, and the last use is served from that second
        // list, so the count ends at two.
        platform.clock.advance(60);
        EXPECT_TRUE(use(translator)) << how;
        EXPECT_TRUE(use(translator)) << how;
        EXPECT_EQ(listings(server), 2) << how;
    }
}

// A server that went away comes back with other languages: the list is
// asked for again at once.
TEST(LibreTranslateTranslatorTest, AServerThatCameBackIsAskedForItsLanguagesAgain) {
    // The clock is never moved in this test, so it is the failed request, not the passing of time,
    // that makes the client drop its list.
    FakePlatform platform;
    LibreTranslateTranslator translator;
    quint16 port;
    {
        // Lives only inside this block. Its end frees the port, and the next translation meets a
        // closed one although the languages are already known.
        LoopbackHttpServer server;
        port = server.port();
        server.route("/languages", {200, kLanguages});
        server.route("/translate", {200, R"({"translatedText":"Cześć"})"});
        translator.setServer(server.baseUrl());
        Outcome answer(translator.translate("Hello", QString("en"), "pl"));
        ASSERT_TRUE(answer.wait());
        EXPECT_EQ(answer.finished, "Cześć");
    }
    Outcome gone(translator.translate("Hello", QString("en"), "pl"));
    ASSERT_TRUE(gone.wait());
    EXPECT_EQ(gone.failure, PendingText::Failure::Unavailable);

    // Same port and no new setServer: the translator has to recover by itself. German was missing
    // from the first list, so "Hallo" can only come back if the list was fetched anew.
    LoopbackHttpServer server(port);
    server.route("/languages", {200, kLanguagesWithGerman});
    server.route("/translate", {200, R"({"translatedText":"Hallo"})"});
    Outcome answer(translator.translate("Hello", QString("en"), "de"));
    ASSERT_TRUE(answer.wait());
    EXPECT_EQ(answer.finished, "Hallo");
}

TEST(LibreTranslateTranslatorTest, NoServerOrOneElsewhereTranslatesNothing) {
    quint16 port;
    {
        LoopbackHttpServer probe;
        port = probe.port();
    }
    LibreTranslateTranslator translator;
    // One address is local with nobody listening, the other is not a loopback address. Both end as
    // Unavailable, so a caller need not tell them apart.
    for (const QString& address :
         {QString("http://127.0.0.1:%1").arg(port), QString("http://198.51.100.7:5000")}) {
        translator.setServer(QUrl(address));
        Outcome answer(translator.translate("Hello", QString("en"), "pl"));
        ASSERT_TRUE(answer.wait());
        EXPECT_EQ(answer.failure, PendingText::Failure::Unavailable) << address.toStdString();
    }

    LoopbackHttpServer server(port);  // appears later
    server.route("/languages", {200, kLanguages});
    server.route("/translate", {200, R"({"translatedText":"Cześć"})"});
    // Needed here because the loop left the translator pointing at the address elsewhere. The
    // earlier failures must not stick once a working server is set.
    translator.setServer(server.baseUrl());
    Outcome answer(translator.translate("Hello", QString("en"), "pl"));
    ASSERT_TRUE(answer.wait());
    EXPECT_EQ(answer.finished, "Cześć");
}

}  // namespace
