/*
 * Runs the dictd client against a scripted local server and checks which text comes back, or that
 * none does. answering() builds the server's script, a ReplyCase pairs a greeting and a reply with
 * the expected definition, and the parameterised test sends each pair through DictServer. The
 * later tests cover a reply too long to keep, the quoting of the word, availability, and the chain
 * that asks several sources in turn.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>

#include "fakes/FakeWordDefinitions.h"
#include "platform/linux/ChainedDefinitions.h"
#include "platform/linux/DictdDefinitions.h"
#include "support/DictServer.h"
#include "support/QtPrinters.h"

namespace {

constexpr double kTimeout = 0.5;

// A server that answers every DEFINE with `reply` and says goodbye to QUIT.
DictServer::Answer answering(QByteArray reply) {
    // The reply is captured by value, so the function stays valid after answering() has returned.
    // Lines are compared without their CR LF.
    return [reply](const QByteArray& line) -> std::optional<QByteArray> {
        if (line == "QUIT") return QByteArray("221 bye\r\n");
        if (line.startsWith("DEFINE ")) return reply;
        return QByteArray("500 unknown command\r\n");
    };
}

struct ReplyCase {
    const char* name;
    QByteArray greeting;
    QByteArray reply;
    // std::nullopt means that define() must give nothing, whether the server refused, sent rubbish
    // or broke off.
    std::optional<QString> definition;
};

class DictdRepliesTest : public testing::TestWithParam<ReplyCase> {};

TEST_P(DictdRepliesTest, ReadsOnlyWholeWellFormedDefinitions) {
    const ReplyCase& c = GetParam();
    // The server comes first because the client needs the port it listens on.
    DictServer server(c.greeting, answering(c.reply));
    DictdDefinitions dictd(server.port(), kTimeout);
    EXPECT_EQ(dictd.define("kot"), c.definition);
}

const QByteArray kGreeting = DictServer::standardGreeting();
// 8000 bytes without a line break, used both for a status line that never ends and for a single
// line inside a finished definition. Neither may yield text.
const QByteArray kLongLine(8000, 'x');

// A body line "..kot" must come out as ".kot" and "..." as "..", while two definitions are joined
// with an empty line between them. Escape and bell are dropped but tabs and line breaks stay, so
// the colour sequence leaves its printable rest "[31m" behind. In AccessDenied and NoGreeting the
// reply does hold a definition, so the greeting alone must stop it from being used.
INSTANTIATE_TEST_SUITE_P(
    Replies, DictdRepliesTest,
    testing::Values(
        ReplyCase{"OneDefinition", kGreeting,
                  DictServer::found({"kot /kɔt/\r\n 1. cat\r\n 2. tomcat"}),
                  "kot /kɔt/\n 1. cat\n 2. tomcat"},
        ReplyCase{"DotStuffedLinesLoseOneDot", kGreeting,
                  DictServer::found({"..kot\r\n...\r\nend"}), ".kot\n..\nend"},
        ReplyCase{"EveryDefinitionOfTheFirstDatabase", kGreeting,
                  DictServer::found({"kot\r\n cat", "kot\r\n trap"}), "kot\n cat\n\nkot\n trap"},
        ReplyCase{"ControlCharactersDropped", kGreeting,
                  DictServer::found({"k\x1b[31mot\x07\r\n\tcat"}), "k[31mot\n\tcat"},
        ReplyCase{"NoMatch", kGreeting, "552 no match [d/m/c = 0/0/0]\r\n", std::nullopt},
        ReplyCase{"NoDatabases", kGreeting, "554 no databases present\r\n", std::nullopt},
        ReplyCase{"FoundButNothingSent", kGreeting, "150 1 definitions retrieved\r\n250 ok\r\n",
                  std::nullopt},
        ReplyCase{"DefinitionNeverEnds", kGreeting,
                  "150 1 definitions retrieved\r\n151 \"kot\" test \"Test\"\r\nkot\r\n cat\r\n",
                  std::nullopt},
        ReplyCase{"WholeFirstKeptWhenTheSecondBreaksOff", kGreeting,
                  "150 2 definitions retrieved\r\n151 \"kot\" a \"A\"\r\ncat\r\n.\r\n"
                  "151 \"kot\" b \"B\"\r\ntrap\r\n",
                  "cat"},
        ReplyCase{"NotAStatusLine", kGreeting, "kot: cat\r\n", std::nullopt},
        ReplyCase{"LineWithoutEnd", kGreeting, "150 1 " + kLongLine, std::nullopt},
        ReplyCase{"OverlongLineInADefinition", kGreeting, DictServer::found({kLongLine}),
                  std::nullopt},
        ReplyCase{"AccessDenied", "530 access denied\r\n", DictServer::found({"cat"}),
                  std::nullopt},
        ReplyCase{"NoGreeting", "", DictServer::found({"cat"}), std::nullopt},
        ReplyCase{"Silent", kGreeting, "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DictdDefinitionsTest, AnEndlessDefinitionIsCutAfterEnoughText) {
    QByteArray endless = "150 1 definitions retrieved\r\n151 \"kot\" test \"Test\"\r\n";
    // 20000 lines of 40 bytes make about 800 kB with no closing dot. Unlike DefinitionNeverEnds,
    // which must give nothing, this reply has to give its beginning, cut to under 5000 characters.
    for (int i = 0; i < 20000; ++i) endless += "a line of a definition that never ends\r\n";
    DictServer server(DictServer::standardGreeting(), answering(endless));
    const auto definition = DictdDefinitions(server.port(), kTimeout).define("kot");
    ASSERT_TRUE(definition);
    EXPECT_TRUE(definition->startsWith("a line of a definition"));
    EXPECT_LT(definition->size(), 5000);
}

TEST(DictdDefinitionsTest, TheWordIsOneQuotedArgumentOrIsNotSent) {
    // No command means the word is refused. A quote or backslash inside the word gets a backslash
    // before it, and a space needs none because the quotes hold the argument together. A line
    // break would end the command and start a second one, so such a word is refused and not
    // escaped.
    const struct {
        const char* word;
        std::optional<QByteArray> command;
    } cases[] = {
        {"kot", "DEFINE ! \"kot\"\r\n"},
        {"źdźbło", QByteArray("DEFINE ! \"") + QString("źdźbło").toUtf8() + "\"\r\n"},
        {"a\"b\\c d", "DEFINE ! \"a\\\"b\\\\c d\"\r\n"},
        {"kot\r\nSHOW SERVER", std::nullopt},
        {"kot\tpies", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DictdDefinitions::defineCommand(QString::fromUtf8(c.word)), c.command) << c.word;
    // Length alone refuses a word too: these are 300 plain letters.
    EXPECT_EQ(DictdDefinitions::defineCommand(QString(300, u'a')), std::nullopt);

    // The same rule seen through define(): the refused word must not even open a connection, so
    // the accepted one that follows is the first line in the server's record.
    DictServer server(DictServer::standardGreeting(), answering(DictServer::found({"cat"})));
    DictdDefinitions dictd(server.port(), kTimeout);
    EXPECT_EQ(dictd.define("kot\nSHOW SERVER"), std::nullopt);
    EXPECT_EQ(server.connections(), 0) << "a word that cannot be sent is never sent";
    EXPECT_EQ(dictd.define("a\"b"), "cat");
    EXPECT_EQ(server.lines().value(0), "DEFINE ! \"a\\\"b\"");
}

TEST(DictdDefinitionsTest, AvailableOnlyWhileAServerGreetsOnThePort) {
    quint16 freePort = 0;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, which
        // leaves a port number where nobody listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    DictdDefinitions nobody(freePort, kTimeout);
    EXPECT_FALSE(nobody.available());
    EXPECT_EQ(nobody.define("kot"), std::nullopt);

    // DEFINE has an empty reply here, so availability has to come from the greeting.
    DictServer server(DictServer::standardGreeting(), answering({}));
    EXPECT_TRUE(DictdDefinitions(server.port(), kTimeout).available());
    // This server accepts the connection but greets with 530, so a successful connection alone is
    // not enough.
    DictServer refusing("530 access denied\r\n", answering({}));
    EXPECT_FALSE(DictdDefinitions(refusing.port(), kTimeout).available());
}

TEST(ChainedDefinitionsTest, TheFirstSourceThatHasTheWordAnswers) {
    std::vector<std::unique_ptr<WordDefinitions>> sources;
    // The first source knows only "cat"; the second is unavailable but knows both words. "cat"
    // must therefore come from the first, and "kot" shows that a miss passes the question on, even
    // to a source that calls itself unavailable. One available source is enough to make the chain
    // available.
    sources.push_back(std::make_unique<FakeWordDefinitions>(
        true, QHash<QString, QString>{{"cat", "feline mammal"}}));
    sources.push_back(std::make_unique<FakeWordDefinitions>(
        false, QHash<QString, QString>{{"cat", "kot"}, {"kot", "cat"}}));
    ChainedDefinitions chain(std::move(sources));
    EXPECT_EQ(chain.define("cat"), "feline mammal");
    EXPECT_EQ(chain.define("kot"), "cat");
    EXPECT_EQ(chain.define("pies"), std::nullopt);
    EXPECT_TRUE(chain.available());

    std::vector<std::unique_ptr<WordDefinitions>> none;
    none.push_back(std::make_unique<FakeWordDefinitions>(false, QHash<QString, QString>{}));
    EXPECT_FALSE(ChainedDefinitions(std::move(none)).available());
}

}  // namespace
