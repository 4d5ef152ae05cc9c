#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "companions/writers/DocumentReading.h"
#include "support/AccessibilityBus.h"
#include "support/FakeAtspiApplication.h"
#include "support/OffThreadCall.h"
#include "support/QtPrinters.h"

namespace {

// A word processor's window whose tree costs a reader more than it should:
// objects that list an ancestor among their children, names of a megabyte,
// a paragraph of twenty. Each read stays within a few calls and a bounded
// number of characters, and says when it gave up.
class AtspiCostlyTreeTest : public AccessibilityBusTest {
protected:
    void SetUp() override {
        AccessibilityBusTest::SetUp();
        plainTree();
        ASSERT_TRUE(app.registerOnBus());
    }

    void plainTree() {
        auto& nodes = app.nodes;
        nodes.clear();
        nodes["root"] = {"application", "soffice", {"frame"}};
        nodes["frame"] = {"frame", "Raport.odt - LibreOffice Writer", {"pane"}};
        nodes["frame"].active = true;
        nodes["pane"] = {"root pane", "", {"panel", "document", "status"}};
        nodes["panel"] = {"panel", "", {}};
        nodes["document"] = {"document text", "", {"p1", "p2"}};
        nodes["p1"] = {"paragraph", "", {}, QString("Ala ma kota.")};
        nodes["p1"].selections = {{0, 3}};
        nodes["p2"] = {"paragraph", "", {}, QString("Kot ma Alę.")};
        nodes["status"] = {"status bar", "", {"words"}};
        nodes["words"] = {"label", "28 words, 177 characters", {}};
        app.focused = "p1";
    }

    FakeAtspiApplication app;
    std::unique_ptr<AccessibilityReader> reader = AccessibilityReader::createDefault();
};

TEST_F(AtspiCostlyTreeTest, ReadsOfACostlyTreeStayBounded) {
    const struct {
        const char* name;
        std::function<void(QHash<QString, FakeAtspiApplication::Node>&)> tree;
        // What the reads find: the document's count ("gave up" when the
        // read stopped at its bound) and the selection ("none" when none).
        QString counts;
        QString selection;
        int maxCalls;
    } cases[] = {
        {"a plain tree", [](auto&) {}, "28", "Ala", 100},
        {"objects listing their ancestors among their children",
         [](auto& nodes) {
             nodes["panel"].children = {"pane", "frame", "panel"};
             nodes["p2"].children = {"document", "pane"};
         },
         "28", "Ala", 200},
        {"labels named with a megabyte each",
         [](auto& nodes) {
             for (int i = 0; i < 40; ++i) {
                 const QString id = QString("big%1").arg(i);
                 nodes[id] = {"label", QString(1 << 20, u'x'), {}};
                 nodes["panel"].children.append(id);
             }
         },
         "gave up", "Ala", 300},
        // Part of the selection would read as the whole of it.
        {"a paragraph of twenty megabytes, selected whole",
         [](auto& nodes) {
             nodes["p1"].text = QString(20 << 20, u'a');
             nodes["p1"].selections = {{0, 20 << 20}};
         },
         "28", "none", 100},
    };
    for (const auto& c : cases) {
        plainTree();
        c.tree(app.nodes);
        app.calls = 0;
        app.textSent = 0;
        const auto read = [this](std::function<QString(const AccessibleObject&)> what) {
            return callOffThread([this, what]() -> QString {
                const auto application = reader->application(getpid(), 10, {2000, 10});
                return application ? what(*application) : QString("no application");
            });
        };
        const QString counts = read([this](const AccessibleObject& a) {
            const auto found = DocumentReading::readCounts(*reader, a);
            if (!found) return QString("none");
            return found->gaveUp ? QString("gave up")
                                 : QString::number(found->document.value_or(-1));
        });
        EXPECT_EQ(counts, c.counts) << c.name;
        EXPECT_LT(app.calls, c.maxCalls) << c.name;
        const int countCalls = app.calls;
        const QString selection = read([this](const AccessibleObject& a) {
            const QString found = DocumentReading::readSelection(*reader, a).value_or("none");
            // A long one by its length, not its text.
            return found.size() > 40 ? QString("%1 characters").arg(found.size()) : found;
        });
        EXPECT_EQ(selection, c.selection) << c.name;
        EXPECT_LT(app.calls - countCalls, c.maxCalls) << c.name;
        // Whatever the application holds, a read takes in about a megabyte.
        EXPECT_LT(app.textSent, 2 << 20) << c.name;
    }
}

}  // namespace
