#include <gtest/gtest.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <future>

#include "platform/linux/AtspiBrowser.h"
#include "support/AccessibilityBus.h"
#include "support/FakeAtspiApplication.h"
#include "support/OffThreadCall.h"
#include "support/QtPrinters.h"

namespace {

using Status = BrowserAutomation::Status;
using Page = BrowserAutomation::Page;
using Focus = BrowserAutomation::FieldFocus;
using Node = FakeAtspiApplication::Node;

constexpr QChar kEmbedded = QChar(0xfffc);

// A browser's tree: two windows, the first in front as Firefox shows it,
// with its tool bar (the address field), its tab strip, the page on show
// and a page of a tab behind it; the second as Chromium shows it.
class AtspiBrowserTest : public AccessibilityBusTest {
protected:
    void SetUp() override {
        AccessibilityBusTest::SetUp();
        auto& nodes = app.nodes;
        nodes["root"] = {"application", "Firefox", {"w1", "w2", "bubble"}};
        nodes["w1"] = {"frame", "Strona A — Firefox", {"toolbar", "tabs", "hidden", "doc"}};
        nodes["w1"].active = true;
        nodes["toolbar"] = {"tool bar", "", {"urlbar"}};
        nodes["urlbar"] = {"entry", "Adres", {}, QString("a.pl")};
        nodes["tabs"] = {"page tab list", "", {"tab1", "tab2"}};
        nodes["tab1"] = {"page tab", "Strona A", {}};
        nodes["tab1"].selected = true;
        nodes["tab2"] = {"page tab", "Strona B", {}};
        nodes["hidden"] = {"document web", "Strona B", {}};
        nodes["hidden"].showing = false;
        nodes["hidden"].documentAttributes = {{"DocURL", "https://b.pl/"}};
        nodes["doc"] = {"document web",
                        "Strona A",
                        {"heading", "form"},
                        QString("Tytuł") + kEmbedded + "koniec" + kEmbedded};
        nodes["doc"].documentAttributes = {{"DocURL", "https://a.pl/"}, {"MimeType", "text/html"}};
        nodes["heading"] = {"paragraph", "", {}, QString(" Ala ma kota. ")};
        nodes["form"] = {"section", "", {"field", "link"}, QString(kEmbedded) + kEmbedded};
        nodes["field"] = {"entry", "Komentarz", {}, QString("[wpisane]")};
        nodes["link"] = {"link", "Więcej", {}, QString("[link]")};
        // Chromium's window: its tab strip sits deep in panels, below an
        // empty tab list of the vertical strip that is nearer the top.
        nodes["w2"] = {"frame", "Okno drugie", {"top", "vertical", "doc2"}};
        nodes["top"] = {"panel", "", {"stripHolder"}};
        nodes["stripHolder"] = {"panel", "", {"tabs2"}};
        nodes["vertical"] = {"page tab list", "", {"newTab"}};
        nodes["newTab"] = {"push button", "New tab", {}};
        nodes["tabs2"] = {"page tab list", "", {"tab3"}};
        // Chromium adds its notes to the tab's name.
        nodes["tab3"] = {"page tab", "Trzecia - Audio playing - Memory usage - 31.5 MB", {}};
        nodes["tab3"].selected = true;
        // Chromium names the address differently.
        nodes["doc2"] = {"document web", "Trzecia", {}, QString()};
        nodes["doc2"].documentAttributes = {{"URI", "https://c.pl/"}};
        // Chromium's offer to translate the page, a window of its own
        // whose languages are tabs.
        nodes["bubble"] = {"alert", "Translate this page?", {"languages"}};
        nodes["languages"] = {"page tab list", "", {"polish", "english"}};
        nodes["polish"] = {"page tab", "Polish", {}};
        nodes["english"] = {"page tab", "English", {}};
        ASSERT_TRUE(app.registerOnBus());
    }

    BrowserTarget target(qint64 pid = getpid()) const { return {pid, std::nullopt, 3}; }

    // Runs a read off this thread, which answers for the application.
    template <class F>
    auto call(F f) {
        return callOffThread(f);
    }

    FakeAtspiApplication app;
    AtspiBrowser browser;
};

TEST_F(AtspiBrowserTest, ReadsThePageOnShowOfTheWindowInFront) {
    const auto page = call([&] { return browser.frontPage(target()); });
    EXPECT_EQ(page.status, Status::Done);
    EXPECT_EQ(page.value, (Page{"https://a.pl/", "Strona A"}));

    const auto text = call([&] { return browser.pageText(target(), 1000); });
    // Blocks on lines of their own, a link in its line.
    EXPECT_EQ(text.value, "Tytuł\n Ala ma kota.\nkoniec\n[wpisane][link]");
    EXPECT_EQ(call([&] { return browser.pageText(target(), 9); }).value, "Tytuł\n Al");

    // No script runs through this link.
    EXPECT_EQ(call([&] { return browser.callFunction(target(), "function(){}", {}); }).status,
              Status::Unavailable);
}

TEST_F(AtspiBrowserTest, ListsTheTabsOfEveryWindowAndSwitchesThem) {
    const auto tabs = call([&] { return browser.tabs(target()); });
    ASSERT_EQ(tabs.status, Status::Done);
    const QList<BrowserAutomation::Tab> expected = {
        {1, 1, "Strona A", "https://a.pl/", ""},
        {1, 2, "Strona B", "", ""},
        {2, 1, "Trzecia", "https://c.pl/", ""},
    };
    EXPECT_EQ(*tabs.value, expected);

    EXPECT_EQ(call([&] { return browser.activateTab(target(), expected[1]); }), Status::Done);
    EXPECT_EQ(app.actions, QStringList{"SelectChild tabs 1"});
    EXPECT_TRUE(app.nodes["tab2"].selected);
    EXPECT_EQ(call([&] { return browser.activateTab(target(), expected[2]); }), Status::Done);
    EXPECT_EQ(app.actions.last(), "SelectChild tabs2 0");
    EXPECT_EQ(call([&] {
                  return browser.activateTab(target(), {3, 1, "", "", ""});
              }),
              Status::Failed);
}

TEST(AtspiBrowserTabTitleTest, ChromiumsNotesLeaveTheTitle) {
    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"Strona - Memory usage - 22.4 MB", "Strona"},
        {"Film - YouTube - Audio playing - Memory usage - 31.5 MB", "Film - YouTube"},
        {"Cisza - Audio muted", "Cisza"},
        {"Memory usage - tytuł", "Memory usage - tytuł"},
        {"Zwykła karta", "Zwykła karta"},
    };
    for (const auto& c : cases) EXPECT_EQ(AtspiBrowser::tabTitle(c.name), c.title) << c.name;
}

TEST_F(AtspiBrowserTest, AFieldOfThePageGivesTheFocusToThePage) {
    struct Case {
        QString focused;
        bool pageTakesFocus;
        Focus expected;
        QStringList actions;
    };
    const Case cases[] = {
        {"link", true, Focus::NotInField, {}},
        {"field", true, Focus::LeftField, {"GrabFocus doc"}},
        {"field", false, Focus::StillInField, {"GrabFocus doc"}},
        // The browser's own address field has no page around it.
        {"urlbar", true, Focus::StillInField, {}},
    };
    for (const Case& c : cases) {
        app.focused = c.focused;
        app.nodes["doc"].takesFocus = c.pageTakesFocus;
        app.actions.clear();
        EXPECT_EQ(call([&] { return browser.leaveTextField(getpid(), 3); }), c.expected)
            << c.focused.toStdString();
        EXPECT_EQ(app.actions, c.actions) << c.focused.toStdString();
    }
}

// A page longer than one object's first children is read to its end, one
// child at a time where it has many; one that the read cannot get through
// says so rather than give a part of it; one the browser is still taking in
// is not yet readable.
TEST_F(AtspiBrowserTest, ALongPageIsReadWholeOrSaysItWasCutShort) {
    const QString words =
        "jeden dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć jedenaście";
    const auto paragraphs = [&](const QString& holder, int count) {
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            const QString id = QString("%1_p%2").arg(holder).arg(i);
            app.nodes[id] = {"paragraph", "", {}, words};
            ids.append(id);
        }
        return ids;
    };
    const struct {
        const char* name;
        std::function<void()> page;
        Status status;
        qsizetype words;
        const char* unlisted = "rows";  // never asked for all its children at once
    } cases[] = {
        {"400 paragraphs in the page itself",
         [&] {
             app.nodes["doc"].children = paragraphs("doc", 400);
             app.nodes["doc"].text = QString(400, kEmbedded);
         },
         Status::Done, 4400},
        {"400 paragraphs in a container without text of its own",
         [&] {
             app.nodes["doc"].children = {"body"};
             app.nodes["doc"].text = QString(kEmbedded);
             app.nodes["body"] = {"section", "", paragraphs("body", 400)};
         },
         Status::Done, 4400},
        {"a section that makes its children as they are asked for",
         [&] {
             app.nodes["doc"].children = {"body"};
             app.nodes["doc"].text = QString(kEmbedded);
             app.nodes["body"] = {"section", "", paragraphs("body", 3)};
             app.nodes["body"].managesDescendants = true;
         },
         Status::Done, 33, "body"},
        {"a table of 100,000 rows",
         [&] {
             app.nodes["doc"].children = {"intro", "rows"};
             app.nodes["doc"].text = QString(2, kEmbedded);
             app.nodes["intro"] = {"paragraph", "", {}, QString("Wstęp do tabeli")};
             app.nodes["rows"] = {"table", "", {}};
             app.nodes["rows"].cells = 100000;
         },
         Status::TooLarge, 0},
    };
    for (const auto& c : cases) {
        c.page();
        app.calls = 0;
        app.cellCalls = 0;
        app.listed.clear();
        const auto text = call([&] { return browser.pageText(target(), 200000); });
        EXPECT_EQ(text.status, c.status) << c.name;
        EXPECT_EQ(text.value.value_or(QString())
                      .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)
                      .size(),
                  c.words)
            << c.name;
        // However large, a table is not read row by row past the read's
        // bound, and never listed whole.
        EXPECT_LT(app.calls, 5000) << c.name;
        EXPECT_EQ(app.cellCalls, 0) << c.name;
        EXPECT_FALSE(app.listed.contains(c.unlisted)) << c.name;
    }

    // Chromium shows a heavy page it is still taking in as an empty
    // document without an address.
    app.nodes["doc"].children.clear();
    app.nodes["doc"].text = QString();
    app.nodes["doc"].documentAttributes.clear();
    EXPECT_EQ(call([&] { return browser.frontPage(target()); }).status, Status::Busy);
    EXPECT_EQ(call([&] { return browser.pageText(target(), 1000); }).status, Status::Busy);
    // While it rebuilds its tree, objects it still lists no longer answer.
    app.nodes["w1"].children = {"toolbar", "tabs", "gone"};
    EXPECT_EQ(call([&] { return browser.frontPage(target()); }).status, Status::Busy);
}

// An article of paragraphs with links in them, as each browser shows it:
// Firefox lists only the links as a paragraph's children, Chromium lists
// the runs of text beside them, and the runs of a link under the link.
// Either way each word is read once.
TEST_F(AtspiBrowserTest, AnArticleWithLinksIsReadOnceInEitherBrowsersTree) {
    enum class Shape { Firefox, Chromium };
    const auto article = [&](Shape shape, int paragraphs, int links) {
        app.nodes["doc"].children.clear();
        app.nodes["doc"].text = QString(paragraphs, kEmbedded);
        for (int p = 0; p < paragraphs; ++p) {
            const QString id = QString("p%1").arg(p);
            app.nodes["doc"].children.append(id);
            Node paragraph{"paragraph", "", {}, QString()};
            // Chromium's runs: one for each piece of text between the links,
            // or, as styles split them, more.
            QString run;
            const auto endRun = [&] {
                if (shape == Shape::Chromium && !run.isEmpty()) {
                    const QString runId = QString("%1_r%2").arg(id).arg(paragraph.children.size());
                    app.nodes[runId] = {"static", "", {}, run};
                    paragraph.children.append(runId);
                }
                run.clear();
            };
            const auto say = [&](const QString& text) {
                *paragraph.text += text;
                run += text;
            };
            say(QString("Akapit numer %1 mówi").arg(p));
            if (p % 2) endRun();
            for (int l = 0; l < links; ++l) {
                say(" o ");
                endRun();
                const QString linkId = QString("%1_l%2").arg(id).arg(l);
                const QString name = QString("odnośnik %1").arg(l);
                app.nodes[linkId] = {"link", name, {}, name};
                if (shape == Shape::Chromium) {
                    app.nodes[linkId + "_r"] = {"static", "", {}, name};
                    app.nodes[linkId].children = {linkId + "_r"};
                }
                *paragraph.text += kEmbedded;
                paragraph.children.append(linkId);
            }
            say(" i kończy się.");
            endRun();
            app.nodes[id] = paragraph;
        }
        // "Akapit numer N mówi", "o odnośnik L" per link, "i kończy się."
        return qsizetype(paragraphs) * (4 + 3 * links + 3);
    };
    const struct {
        const char* name;
        Shape shape;
        int paragraphs;
        int links;
    } cases[] = {
        {"Firefox, no links", Shape::Firefox, 50, 0},
        {"Firefox, links", Shape::Firefox, 50, 2},
        {"Chromium, no links", Shape::Chromium, 50, 0},
        {"Chromium, links", Shape::Chromium, 50, 2},
        {"Chromium, a long linked article", Shape::Chromium, 1500, 2},
    };
    for (const auto& c : cases) {
        const qsizetype words = article(c.shape, c.paragraphs, c.links);
        app.calls = 0;
        // The read's bound in calls is tested, not how fast this bus is.
        const BrowserTarget patient{getpid(), std::nullopt, 60};
        const auto text = call([&] { return browser.pageText(patient, 2000000); });
        ASSERT_EQ(text.status, Status::Done) << c.name;
        const QStringList read = text.value->split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        EXPECT_EQ(read.size(), words) << c.name;
        EXPECT_EQ(read.mid(0, 8).join(' '), c.links ? "Akapit numer 0 mówi o odnośnik 0 o"
                                                    : "Akapit numer 0 mówi i kończy się. Akapit")
            << c.name;
    }
}

TEST_F(AtspiBrowserTest, ABrowserThatShowsNoPageOrIsNotThereIsUnavailable) {
    EXPECT_EQ(call([&] { return browser.frontPage(target(12345678)); }).status,
              Status::Unavailable);
    EXPECT_EQ(call([&] { return browser.leaveTextField(12345678, 1); }), Focus::NotInField);
    // Chromium started without its accessibility switch shows no page.
    app.nodes["w1"].children = {"toolbar", "tabs"};
    EXPECT_EQ(call([&] { return browser.frontPage(target()); }).status, Status::Unavailable);
}

}  // namespace
