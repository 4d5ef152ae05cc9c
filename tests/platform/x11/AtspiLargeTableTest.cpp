#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "companions/browser/sites/ReactionSearch.h"
#include "companions/writers/DocumentReading.h"
#include "platform/linux/AtspiBrowser.h"
#include "platform/linux/AtspiSelection.h"
#include "support/AccessibilityBus.h"
#include "support/FakeAtspiApplication.h"
#include "support/OffThreadCall.h"
#include "support/QtPrinters.h"

namespace {

using Status = BrowserAutomation::Status;

constexpr QChar kEmbedded = QChar(0xfffc);

// Every reader of other applications' trees, against an application that
// holds a grid of a million cells, made as they are asked for, as a
// spreadsheet's sheet is; and a web page with a table of 100,000 rows that
// are all there. Next to each sits what the reader is after.
class AtspiLargeTableTest : public AccessibilityBusTest {
protected:
    void SetUp() override {
        AccessibilityBusTest::SetUp();
        auto& nodes = app.nodes;
        nodes["root"] = {"application", "soffice", {"calc", "browser"}};
        nodes["calc"] = {"frame", "Budżet.ods - LibreOffice Calc", {"pane"}};
        nodes["calc"].active = true;
        nodes["pane"] = {"root pane", "", {"menubar", "scroll", "status"}};
        nodes["menubar"] = {"menu bar", "", {}};
        nodes["scroll"] = {"scroll pane", "", {"sheet"}};
        nodes["sheet"] = {"document spreadsheet", "Budżet - LibreOffice Spreadsheets", {"grid"}};
        nodes["grid"] = {"table", "Sheet Sheet1", {}};
        nodes["grid"].cells = 1000000;
        nodes["grid"].managesDescendants = true;
        nodes["status"] = {"status bar", "", {"sum", "words"}};
        nodes["sum"] = {"label", "Suma=0", {}};
        nodes["words"] = {"label", "28 words, 177 characters", {}};
        app.focused = "grid";

        nodes["browser"] = {"frame", "Tabela — Chromium", {"tabs", "page"}};
        nodes["tabs"] = {"page tab list", "", {"tab1", "tab2"}};
        nodes["tab1"] = {"page tab", "Tabela", {}};
        nodes["tab1"].selected = true;
        nodes["tab2"] = {"page tab", "Inna", {}};
        nodes["page"] = {"document web",
                         "Tabela",
                         {"intro", "rows", "after"},
                         QString("Wstęp") + kEmbedded + kEmbedded + kEmbedded};
        nodes["page"].documentAttributes = {{"URI", "https://tabela.pl/"}};
        nodes["intro"] = {"paragraph", "", {}, QString(" Dane: ")};
        nodes["rows"] = {"table", "", {}};
        nodes["rows"].cells = 100000;
        nodes["after"] = {"push button", "Lubię to!", {}, QString(" Koniec.")};
        ASSERT_TRUE(app.registerOnBus());
    }

    FakeAtspiApplication app;
    std::unique_ptr<AccessibilityReader> reader = AccessibilityReader::createDefault();
};

TEST_F(AtspiLargeTableTest, EveryReaderFindsWhatIsBesideTheTablesInFewCalls) {
    const BrowserTarget browser{getpid(), std::nullopt, 10};
    // What each reader finds, or "" when it finds nothing; each as its
    // caller asks, with time enough for a busy machine.
    const auto withApp = [this](std::function<QString(const AccessibleObject&)> read) {
        return [this, read]() -> QString {
            const auto application = reader->application(getpid(), 10);
            return application ? read(*application) : QString("no application");
        };
    };
    const struct {
        const char* name;
        const char* front;  // the window in front of the application
        std::function<QString()> read;
        QString found;
        int maxCalls;
    } readers[] = {
        {"the document's counts", "calc", withApp([this](const AccessibleObject& a) {
             const auto counts = DocumentReading::readCounts(*reader, a);
             if (!counts) return QString();
             return QString("%1%2")
                 .arg(counts->document.value_or(-1))
                 .arg(counts->gaveUp ? " gave up" : "");
         }),
         "28", 300},
        {"the document's title", "calc", withApp([this](const AccessibleObject& a) {
             return DocumentReading::documentTitle(*reader, a).value_or(QString());
         }),
         "Budżet.ods - LibreOffice Calc", 300},
        {"the document's selection", "calc", withApp([this](const AccessibleObject& a) {
             return DocumentReading::readSelection(*reader, a).value_or("none");
         }),
         "", 300},
        {"the focused object", "calc", withApp([this](const AccessibleObject& a) {
             const auto object = reader->focusedObject(a);
             return object ? object->path.section(u'/', -1) : QString();
         }),
         "grid", 300},
        {"the assistant's selection", "calc",
         [] {
             const auto answer = AtspiSelection::read(QDeadlineTimer(10000));
             return answer.found ? answer.text.value_or("no text") : QString();
         },
         "no text", 300},
        {"the browser's page", "browser",
         [&browser] {
             AtspiBrowser atspi;
             const auto page = atspi.frontPage(browser);
             return page.status == Status::Done && page.value ? page.value->url : QString();
         },
         "https://tabela.pl/", 300},
        {"the browser's page text", "browser",
         [&browser] {
             AtspiBrowser atspi;
             const auto text = atspi.pageText(browser, 100000);
             return text.status == Status::TooLarge ? QString("too large")
                                                    : text.value.value_or(QString());
         },
         // Its rows are more than the read could get through: a part of
         // the page would read as the whole.
         "too large", 300},
        {"the browser's tabs", "browser",
         [&browser] {
             AtspiBrowser atspi;
             const auto tabs = atspi.tabs(browser);
             return tabs.value ? QString::number(tabs.value->size()) : QString();
         },
         "2", 300},
        {"a search of the page", "browser", withApp([this](const AccessibleObject& a) {
             const auto window = reader->focusedWindow(a);
             if (!window) return QString();
             const auto found =
                 ReactionSearch::search(*reader, *window, 15000, [this](const AccessibleObject& o) {
                     return ReactionSearch::isLikeButton(*reader, o);
                 });
             return found.isEmpty() ? QString() : found.first().path.section(u'/', -1);
         }),
         "after", 2000},
    };
    for (const auto& r : readers) {
        app.nodes["calc"].active = r.front == QString("calc");
        app.nodes["browser"].active = r.front == QString("browser");
        app.calls = 0;
        app.cellCalls = 0;
        app.listed.clear();
        EXPECT_EQ(callOffThread(r.read), r.found) << r.name;
        EXPECT_LT(app.calls, r.maxCalls) << r.name;
        // Neither table is ever asked for all its children; the grid's cells
        // are not made at all, the page's rows no more than a reader looks at.
        EXPECT_FALSE(app.listed.contains("grid")) << r.name;
        EXPECT_FALSE(app.listed.contains("rows")) << r.name;
        EXPECT_LE(app.cellCalls, 200 * 4) << r.name;
        EXPECT_FALSE(std::any_of(app.listed.begin(), app.listed.end(), [](const QString& id) {
            return id.contains(u'/');
        })) << r.name;
    }
}

// A tree that a read cannot finish within its calls: it stops at its bound,
// and says that it gave up rather than that there is no count.
TEST_F(AtspiLargeTableTest, AReadStopsAtItsBoundAndSaysSo) {
    const struct {
        int calls;
        bool gaveUp;
    } cases[] = {{30, true}, {2000, false}};
    for (const auto& c : cases) {
        app.calls = 0;
        const auto counts = callOffThread([&]() -> std::optional<WordCounts> {
            const auto application = reader->application(getpid(), 10, {c.calls, 10});
            if (!application) return std::nullopt;
            return DocumentReading::readCounts(*reader, *application);
        });
        ASSERT_TRUE(counts) << c.calls;
        EXPECT_EQ(counts->gaveUp, c.gaveUp) << c.calls;
        EXPECT_EQ(counts->document.has_value(), !c.gaveUp) << c.calls;
        EXPECT_LE(app.calls, c.calls) << c.calls;
    }
}

}  // namespace
