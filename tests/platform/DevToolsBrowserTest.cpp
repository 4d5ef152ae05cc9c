/*
 * Checks the client that lists, opens, activates, closes and scripts browser tabs over the
 * DevTools port. Most tests run it against a server inside the test, which keeps a list of pages,
 * answers evaluated expressions and records each request, so both the results and what was sent
 * can be compared. The client's calls run on another thread while this one serves them. The last
 * fixture starts a real headless Chromium in its own process and calls the client directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <limits>

#include "platform/linux/DevToolsBrowser.h"
#include "support/ChildProcesses.h"
#include "support/DevToolsServer.h"
#include "support/OffThreadCall.h"
#include "support/QtPrinters.h"

namespace {

using Status = BrowserAutomation::Status;
using Page = BrowserAutomation::Page;

// The list holds three pages and a service worker placed between them. A1 reports itself hidden,
// B2 and C3 visible, so B2 is the front page until a test replaces evaluate.
class DevToolsBrowserTest : public testing::Test {
protected:
    DevToolsBrowserTest() {
        server.setPages({{"A1", "W tle", "https://a.pl/"},
                         {"worker", "Worker", "https://a.pl/sw.js", "service_worker"},
                         {"B2", "Na wierzchu", "https://b.pl/"},
                         {"C3", "Inne okno", "https://c.pl/"}});
        server.evaluate = [this](const DevToolsServer::Page& page,
                                 const QString& expression) -> std::optional<QJsonValue> {
            if (expression == "document.visibilityState")
                return QJsonValue(page.id == "A1" ? "hidden" : "visible");
            // An expression without a prepared answer yields undefined, which is still a value.
            // Returning std::nullopt would instead mean that the page threw.
            return answers.value(expression, QJsonValue(QJsonValue::Undefined));
        };
    }

    BrowserTarget target(double timeout = 3) const { return {77, server.port(), timeout}; }

    // Runs a call of the client off this thread while the server answers here.
    template <class F>
    auto call(F f) {
        return callOffThread(f);
    }

    DevToolsServer server;
    QHash<QString, QJsonValue> answers;
    DevToolsBrowser browser;
};

TEST_F(DevToolsBrowserTest, TheFrontPageIsTheFirstVisibleOneOfTheList) {
    const auto page = call([&] { return browser.frontPage(target()); });
    EXPECT_EQ(page.status, Status::Done);
    EXPECT_EQ(page.value, (Page{"https://b.pl/", "Na wierzchu"}));
    // Workers are not asked; pages are asked in the list's order until one shows.
    QStringList asked;
    for (const auto& [id, expression] : server.evaluated) asked.append(id);
    // C3 is visible as well, but the search ended at B2 and never reached it.
    EXPECT_EQ(asked, (QStringList{"A1", "B2"}));
}

TEST_F(DevToolsBrowserTest, TabsCloseByTheirOwnIdsOnly) {
    // Title and address are left empty: the id in the last field is all that closing goes by.
    EXPECT_EQ(call([&] { return browser.closeTab(target(), {1, 3, "", "", "C3"}); }), Status::Done);
    QStringList paths;
    for (const auto& request : server.http().requests) paths.append(request.url.path());
    EXPECT_TRUE(paths.contains("/json/close/C3")) << paths.join(' ').toStdString();
    const qsizetype requests = server.http().requests.size();
    // Put into a path, this id could resolve to B2's. It is refused before anything is sent, which
    // the unchanged request count shows.
    EXPECT_EQ(call([&] {
                  return browser.closeTab(target(), {1, 1, "", "", "A1/../B2"});
              }),
              Status::Failed);
    EXPECT_EQ(server.http().requests.size(), requests);
    // This id is well formed, so it is the lack of such a page that makes the close fail.
    EXPECT_EQ(call([&] {
                  return browser.closeTab(target(), {1, 1, "", "", "gone"});
              }),
              Status::Failed);
    // With no port there is nothing to ask, so this call needs no server and runs on the test's
    // own thread.
    EXPECT_EQ(browser.closeTab({77, std::nullopt, 1}, {1, 1, "", "", "A1"}), Status::Unavailable);
}

TEST_F(DevToolsBrowserTest, AClosedTabHasLeftTheListWhenItsCloseReturns) {
    const auto titles = [&] {
        const auto tabs = call([&] { return browser.tabs(target()); });
        QStringList titles;
        for (const auto& tab : tabs.value.value_or(QList<BrowserAutomation::Tab>{}))
            titles.append(tab.title);
        return titles;
    };
    // The browser confirms the close and lists the page twice more.
    server.listsAfterClose = 2;
    EXPECT_EQ(call([&] { return browser.closeTab(target(), {1, 3, "", "", "C3"}); }), Status::Done);
    // A close that returned on the confirmation alone would still show "Inne okno" here.
    EXPECT_EQ(titles(), (QStringList{"W tle", "Na wierzchu"}));

    // A page that stays listed holds the close no longer than its time.
    server.listsAfterClose = std::numeric_limits<int>::max();
    EXPECT_EQ(call([&] {
                  return browser.closeTab(target(0.3), {1, 1, "", "", "A1"});
              }),
              Status::Done);
    // A1 is still missing from neither the server nor the list's rules by its close alone; the
    // titles are compared to show what the list holds once the call has come back.
    EXPECT_EQ(titles(), (QStringList{"W tle", "Na wierzchu"}));
}

TEST_F(DevToolsBrowserTest, TabsListPagesOnlyAndActivateByTheirOwnIds) {
    const auto tabs = call([&] { return browser.tabs(target()); });
    ASSERT_EQ(tabs.status, Status::Done);
    ASSERT_EQ(tabs.value->size(), 3);
    // The second field counts pages from 1 and skips the worker: B2 is third in the server's list
    // but second here.
    EXPECT_EQ(tabs.value->at(1),
              (BrowserAutomation::Tab{1, 2, "Na wierzchu", "https://b.pl/", "B2"}));

    EXPECT_EQ(call([&] { return browser.activateTab(target(), tabs.value->at(2)); }), Status::Done);
    EXPECT_EQ(server.http().requests.last().url.path(), "/json/activate/C3");
    // A handle that is no target id never reaches the port.
    const qsizetype requests = server.http().requests.size();
    EXPECT_EQ(call([&] {
                  return browser.activateTab(target(), {1, 1, "", "", "../../json/close/A1"});
              }),
              Status::Failed);
    EXPECT_EQ(server.http().requests.size(), requests);
}

TEST_F(DevToolsBrowserTest, FunctionsGetTheirArgumentsAsJsonAndTheirValuesBack) {
    const QString function = "function(a,n){return a}";
    // The first argument holds a quote and brackets that would end the call and start another if
    // pasted in unescaped.
    const QJsonArray arguments{"\"); alert(1); (\"", 3};
    // The function is wrapped in brackets and applied to a compact JSON array, where the inner
    // quotes stay escaped and the text stays one argument.
    const QString expression = R"((function(a,n){return a}).apply(null, ["\"); alert(1); (\"",3]))";
    struct Case {
        std::optional<QJsonValue> value;  // none: the page throws
        Status status;
        std::optional<QString> text;
    };
    // Strings come back as they are, and numbers and objects as JSON text: 2.5 gives "2.5". Null
    // and undefined succeed without text; only a throwing page fails.
    const Case cases[] = {
        {QJsonValue("tekst"), Status::Done, "tekst"},
        {QJsonValue(QJsonValue::Null), Status::Done, std::nullopt},
        {QJsonValue(QJsonValue::Undefined), Status::Done, std::nullopt},
        {QJsonValue(2.5), Status::Done, "2.5"},
        {QJsonValue(QJsonObject{{"a", 1}}), Status::Done, R"({"a":1})"},
        {std::nullopt, Status::Failed, std::nullopt},
    };
    for (const Case& c : cases) {
        server.evaluate = [&c, expression](const DevToolsServer::Page& page,
                                           const QString& asked) -> std::optional<QJsonValue> {
            // The front page is looked up before the function runs. All pages answer visible here,
            // so the first, A1, gets the call.
            if (asked == "document.visibilityState") return QJsonValue("visible");
            EXPECT_EQ(page.id, "A1");
            EXPECT_EQ(asked, expression);
            return c.value;
        };
        const auto result =
            call([&] { return browser.callFunction(target(), function, arguments); });
        EXPECT_EQ(result.status, c.status);
        // The value is an optional inside an optional. Flattening makes a failure and a null
        // result look alike, so the status above has to tell them apart.
        EXPECT_EQ(result.value.value_or(std::nullopt), c.text);
    }
}

TEST_F(DevToolsBrowserTest, PageTextIsCappedByThePageAndAgainHere) {
    server.evaluate = [](const DevToolsServer::Page&,
                         const QString& asked) -> std::optional<QJsonValue> {
        if (asked == "document.visibilityState") return QJsonValue("visible");
        // The limit travels to the page as the function's only argument.
        EXPECT_TRUE(asked.endsWith(".apply(null, [5])")) << asked.toStdString();
        return QJsonValue("Ala ma kota");
    };
    const auto text = call([&] { return browser.pageText(target(), 5); });
    // The page ignores the limit and returns 11 characters; the client cuts them to the first 5,
    // "Ala m".
    EXPECT_EQ(text.value, "Ala m");
}

TEST_F(DevToolsBrowserTest, APortWithoutBrowserIsNoLinkAndABadOneIsAFailure) {
    {
        // Listening and closing again yields a port number on which connections are refused, which
        // counts as having no browser.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        const auto page = call([&] { return browser.frontPage({77, port, 2}); });
        EXPECT_EQ(page.status, Status::Unavailable);
    }
    EXPECT_EQ(call([&] {
                  return browser.frontPage({77, std::nullopt, 2});
              }).status,
              Status::Unavailable);

    // Something answers on the port in each of these cases, so the result is Failed and not
    // Unavailable. The last body is a well-formed list whose only page has a malformed id.
    const std::pair<int, QByteArray> hostile[] = {
        {200, "not json"},
        {500, "[]"},
        {200, "[]"},  // no page at all
        {200, QByteArray(5 * 1024 * 1024, ' ')},
        {200, R"([{"id":"../x","type":"page","title":"t","url":"u"}])"},
    };
    for (const auto& [status, body] : hostile) {
        server.http().route("/json/list", {status, body});
        EXPECT_EQ(call([&] { return browser.frontPage(target()); }).status, Status::Failed)
            << body.left(40).toStdString();
    }

    // A port that takes the request and never answers fails when its time is up.
    server.http().route("/json/list", {200, "[", "application/json", true});
    EXPECT_EQ(call([&] { return browser.frontPage(target(0.3)); }).status, Status::Failed);
    server.http().finish();
}

// Chromium itself, headless, on a port of its choosing in a profile of the
// test's: the link is tried against the browser the users run.
class ChromiumDevToolsTest : public testing::Test {
protected:
    // Port 0 lets Chromium pick a free port, so the number has to be read from its profile before
    // any call can be made.
    void SetUp() override {
        ASSERT_TRUE(profile.isValid());
        QStringList arguments = {"--headless",
                                 "--disable-gpu",
                                 "--no-first-run",
                                 "--disable-background-networking",
                                 "--disable-component-update",
                                 "--disable-sync",
                                 "--remote-debugging-port=0",
                                 "--user-data-dir=" + profile.path(),
                                 "about:blank"};
        // Chromium will not start as root with its sandbox on.
        if (geteuid() == 0) arguments.prepend("--no-sandbox");
        chromium.start("chromium", arguments);
        ASSERT_TRUE(chromium.waitForStarted(10000)) << "chromium is not installed";
        // The port it took is the first line of this file once it listens.
        QFile active(profile.filePath("DevToolsActivePort"));
        // The file may be missing, or there but still empty. An empty line converts to 0, so both
        // cases lead to another try.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (!active.open(QIODevice::ReadOnly)) return false;
                port = active.readLine().trimmed().toUShort();
                active.close();
                return port != 0;
            },
            20000));
    }
    void TearDown() override { ChildProcesses::end(chromium); }

    // Chromium answers from its own process, so the client may block this thread. A failed listing
    // gives an empty list.
    QStringList openAddresses() {
        const BrowserTarget target{chromium.processId(), port, 5};
        QStringList list;
        const auto tabs = browser.tabs(target);
        for (const auto& tab : tabs.value.value_or(QList<BrowserAutomation::Tab>()))
            list.append(tab.url);
        return list;
    }

    // Declared before the process, so the folder is removed after the process object is gone.
    QTemporaryDir profile;
    QProcess chromium;
    quint16 port = 0;
    DevToolsBrowser browser;
};

TEST_F(ChromiumDevToolsTest, AnAddressOpensAsANewTabWithItsQueryAndFragmentWhole) {
    const BrowserTarget target{chromium.processId(), port, 5};
    // Nothing listens on the discard port: the tab opens without the network.
    const QUrl address("http://127.0.0.1:9/a b?x=1&y=2#part");
    // The count is taken first, as Chromium has its own starting page open.
    const qsizetype before = openAddresses().size();
    EXPECT_EQ(browser.openTab(target, address), Status::Done);
    // The new tab names its address once its navigation has begun, which a
    // busy machine may take a moment to get to.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return openAddresses().contains("http://127.0.0.1:9/a%20b?x=1&y=2#part"); }, 10000))
        << openAddresses().join(", ").toStdString();

    // Addresses of these two schemes are refused, and the count below shows that only the http
    // address added a tab.
    EXPECT_EQ(browser.openTab(target, QUrl("file:///etc/passwd")), Status::Failed);
    EXPECT_EQ(browser.openTab(target, QUrl("javascript:alert(1)")), Status::Failed);
    EXPECT_EQ(openAddresses().size(), before + 1);
    EXPECT_EQ(browser.openTab({chromium.processId(), std::nullopt, 5}, address),
              Status::Unavailable);
}

}  // namespace
