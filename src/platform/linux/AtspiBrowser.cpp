#include "platform/linux/AtspiBrowser.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <limits>

#include "platform/linux/AtspiBus.h"
#include "platform/linux/DBusInput.h"

namespace {

using AtspiBus::Ref;
using Status = BrowserAutomation::Status;

// However large a page, a walk looks at no more objects than these: a
// page's text reaches a few thousand paragraphs with their links.
constexpr int kMaxSearched = 3000;
constexpr int kMaxTextObjects = 30000;
// A block of a page with no more children than these is asked for them in
// one call; an article's body holds its paragraphs side by side.
constexpr int kMaxListed = 5000;
constexpr int kMaxAncestors = 40;
constexpr char16_t kEmbeddedObject = u'\xfffc';
// Calls one read may make of the browser, whatever the page.
constexpr int kMaxCalls = 80000;

const QString kWindowRole = "frame";
const QString kDocumentRole = "document web";
const QString kTabListRole = "page tab list";
const QString kTabRole = "page tab";
// Parts of the browser's own window that hold no page.
const QSet<QString> kSkippedRoles = {"menu bar", "tool bar", "menu", "status bar"};
// The roles of fields that take typed keys.
const QSet<QString> kTextRoles = {"entry", "text", "password text", "combo box"};
// Objects that a page shows on lines of their own, and the cells of a row:
// their texts are kept apart, as the page shows them, not run together.
const QSet<QString> kBlockRoles = {"heading",          "paragraph",   "section",   "list",
                                   "list item",        "table",       "table row", "block quote",
                                   "article",          "caption",     "form",      "separator",
                                   "description list", "document web"};
const QSet<QString> kCellRoles = {"table cell", "column header", "row header"};
// Chromium's runs of text, listed as children beside the objects embedded
// in their parent's text.
const QSet<QString> kRunRoles = {"static", "text"};

// Puts `gap` at the end of `out` unless a break of the same kind or a
// wider one is there already.
void separate(QString& out, QChar gap, qsizetype maxChars) {
    if (out.isEmpty() || out.back() == u'\n' || out.size() >= maxChars) return;
    if (!out.back().isSpace())
        out.append(gap);
    else if (gap == u'\n')
        out.back() = gap;
}

QDeadlineTimer deadlineOf(const BrowserTarget& target) {
    return QDeadlineTimer(qint64(target.timeout * 1000));
}

QString nameOf(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
    const auto reply = AtspiBus::call(bus, object, "org.freedesktop.DBus.Properties", "Get",
                                      {AtspiBus::accessible, "Name"}, deadline);
    if (!reply || reply->isEmpty()) return {};
    return AtspiBus::textAnswer(reply->first().value<QDBusVariant>().variant(),
                                AtspiBus::kMaxNameChars)
        .value_or(QString());
}

// Every call of one read counts against its limits, as long as it lives.
struct Bounded {
    explicit Bounded(double seconds) : read({kMaxCalls, seconds}), scope(&read) {}
    bool gaveUp() const { return read.gaveUp(); }
    // Gives up now what the read cannot finish: `calls` more than it has left.
    bool affords(qint64 calls) {
        if (calls <= read.callsLeft()) return true;
        read.giveUp();
        return false;
    }
    // Why a read that did not finish stopped: the calls it may make were
    // spent (a page too large to read), or its time was.
    Status stopped() const { return read.calls() >= kMaxCalls ? Status::TooLarge : Status::Failed; }
    // Why no page was found: a browser that answered every question shows
    // none; one that failed to answer some is busy (rebuilding its tree for
    // a heavy page), not without accessibility.
    Status withoutDocument(QDeadlineTimer deadline) const {
        if (deadline.hasExpired() || gaveUp()) return stopped();
        return read.failures() > 0 ? Status::Busy : Status::Unavailable;
    }

    AccessibleRead read;
    AtspiBus::ReadScope scope;
};

// The objects embedded in one object's text, in the order its text holds
// them. Firefox lists just those as the object's children; Chromium lists
// the runs of text between them too, whose text the object's own text
// already holds, so those are passed over. They are asked for as the text
// reaches them: all in one call when they are not too many and no table's,
// else one at a time, and none once the read could not get through them all.
class EmbeddedObjects {
public:
    struct Object {
        Ref ref;
        QString role;  // empty when not read yet
    };

    // `text` is the object's own text; none: every child is one.
    EmbeddedObjects(QDBusConnection bus, Ref object, QString role,
                    const std::optional<QString>& text, QDeadlineTimer deadline, Bounded& bounded)
        : m_bus(bus),
          m_object(std::move(object)),
          m_role(std::move(role)),
          m_deadline(deadline),
          m_bounded(bounded) {
        if (!text) return;
        m_embedded = int(text->count(kEmbeddedObject));
        // Where each run would stand among the children if each piece of
        // text between the objects were one run.
        bool inRun = false;
        for (const QChar c : *text) {
            if (c == kEmbeddedObject) {
                m_pieces.append(true);
                inRun = false;
            } else if (!inRun) {
                m_pieces.append(false);
                inRun = true;
            }
        }
    }

    // The next embedded object; none once there are no more.
    std::optional<Object> next() {
        if (!m_count) start();
        while (m_index < *m_count) {
            const int index = m_index++;
            if (m_layout == Layout::OneRunAPiece && !m_pieces.at(index)) continue;
            const auto child = at(index);
            if (!child) continue;
            if (m_layout != Layout::RunsByRole) return Object{*child, {}};
            QString role = AtspiBus::roleName(m_bus, *child, m_deadline);
            if (!kRunRoles.contains(role)) return Object{*child, std::move(role)};
        }
        return std::nullopt;
    }

private:
    enum class Layout {
        // The children are the embedded objects.
        ObjectsOnly,
        // One run for each piece of text between them: where the objects
        // are is known without asking.
        OneRunAPiece,
        // Runs of their own number: each child's role tells.
        RunsByRole,
    };

    void start() {
        m_count = AtspiBus::childCount(m_bus, m_object, m_deadline).value_or(0);
        m_layout = *m_count <= m_embedded        ? Layout::ObjectsOnly
                   : *m_count == m_pieces.size() ? Layout::OneRunAPiece
                                                 : Layout::RunsByRole;
        // Each child costs at least a call for itself and one for its role:
        // a table of a hundred thousand rows is refused at once.
        if (*m_count > 0 && !m_bounded.affords(2LL * *m_count)) m_count = 0;
        // Any block of a page may make its children as they are asked for
        // (a div with aria-activedescendant): its state tells, whatever its role.
        if (*m_count > 0 &&
            AtspiBus::listsWhole(m_bus, m_object, *m_count, kMaxListed, m_deadline, m_role)) {
            const auto reply = AtspiBus::call(m_bus, m_object, AtspiBus::accessible, "GetChildren",
                                              {}, m_deadline);
            m_listed = reply && !reply->isEmpty() ? AtspiBus::refs(reply->first()) : QList<Ref>();
        }
    }

    std::optional<Ref> at(int index) const {
        if (m_listed)
            return index < m_listed->size() ? std::optional(m_listed->at(index)) : std::nullopt;
        return AtspiBus::childAt(m_bus, m_object, index, m_deadline);
    }

    QDBusConnection m_bus;
    Ref m_object;
    QString m_role;
    QDeadlineTimer m_deadline;
    Bounded& m_bounded;
    int m_embedded = std::numeric_limits<int>::max();
    QList<bool> m_pieces;  // true for an object, false for a run
    Layout m_layout = Layout::ObjectsOnly;
    std::optional<int> m_count;
    int m_index = 0;
    std::optional<QList<Ref>> m_listed;
};

// One browser process on the accessibility bus.
struct Session {
    QDBusConnection bus;
    Ref app;
    QDeadlineTimer deadline;

    // The browser's windows, in its order; its bubbles (Chromium's offer to
    // translate holds a tab list of languages) are none.
    QList<Ref> windows() const {
        QList<Ref> frames = AtspiBus::children(bus, app, deadline);
        frames.removeIf([this](const Ref& window) {
            return AtspiBus::roleName(bus, window, deadline) != kWindowRole;
        });
        return frames;
    }

    Ref activeWindow() const {
        const QList<Ref> all = windows();
        for (const Ref& window : all)
            if (AtspiBus::state(bus, window, deadline) & AtspiBus::activeState) return window;
        return all.value(0);
    }

    // Breadth first under `root`, past the browser's menus and tool bars:
    // the first object of the role that `accept` takes.
    std::optional<Ref> find(const Ref& root, const QString& role,
                            const std::function<bool(const Ref&)>& accept = {}) const {
        QList<Ref> queue = {root};
        VisitedObjects visited;
        visited.firstVisit(root.service, root.path);
        for (int searched = 0; !queue.isEmpty() && searched < kMaxSearched; ++searched) {
            if (deadline.hasExpired()) return std::nullopt;
            const Ref object = queue.takeFirst();
            const QString found = AtspiBus::roleName(bus, object, deadline);
            if (found == role && (!accept || accept(object))) return object;
            if (kSkippedRoles.contains(found)) continue;
            for (const Ref& child : AtspiBus::children(bus, object, deadline))
                if (visited.firstVisit(child.service, child.path)) queue.append(child);
        }
        return std::nullopt;
    }

    // The page shown in a window: its document that is on screen.
    std::optional<Ref> document(const Ref& window) const {
        return find(window, kDocumentRole, [this](const Ref& document) {
            return AtspiBus::state(bus, document, deadline) & AtspiBus::showingState;
        });
    }

    // The window's tab strip. Chromium keeps a second, empty tab list for
    // its vertical strip nearer the window's top, so the strip is the first
    // list that holds a tab.
    std::optional<Ref> tabStrip(const Ref& window) const {
        return find(window, kTabListRole, [this](const Ref& list) {
            const QList<Ref> children = AtspiBus::children(bus, list, deadline);
            return std::any_of(children.begin(), children.end(), [this](const Ref& child) {
                return AtspiBus::roleName(bus, child, deadline) == kTabRole;
            });
        });
    }

    // The document's address: Firefox names it "DocURL", Chromium "URI".
    QString address(const Ref& document) const {
        const auto reply =
            AtspiBus::call(bus, document, "org.a11y.atspi.Document", "GetAttributes", {}, deadline);
        if (!reply || reply->isEmpty()) return {};
        const auto attributes = DBusInput::read<QMap<QString, QString>>(reply->first())
                                    .value_or(QMap<QString, QString>());
        return attributes.value("DocURL", attributes.value("URI"));
    }

    // A walk through a page's text: how many objects it has read, and
    // whether it was cut short before the page's end.
    struct TextWalk {
        Bounded& bounded;
        qsizetype maxChars;
        int objects = 0;
        bool cut = false;
        QString out{};
        VisitedObjects visited{};

        bool full() const { return cut || out.size() >= maxChars; }
    };

    // A document on show that names no address and holds nothing yet is
    // one the browser is still taking in (a heavy page).
    bool holdsNothing(const Ref& document) const {
        return AtspiBus::childCount(bus, document, deadline).value_or(0) == 0;
    }

    // The text of an object with the objects embedded in it put in place,
    // as a reader goes through the page: each piece of text is taken once,
    // from the object whose text holds it.
    void appendText(const Ref& object, const QString& role, TextWalk& walk) const {
        // An object met again (a tree with a cycle) adds nothing.
        if (walk.full() || !walk.visited.firstVisit(object.service, object.path)) return;
        if (++walk.objects > kMaxTextObjects || deadline.hasExpired() || walk.bounded.gaveUp()) {
            walk.cut = true;
            return;
        }
        const auto own =
            AtspiBus::textOf(bus, object, int(walk.maxChars - walk.out.size()), deadline);
        if (!own) {
            // No text of its own: its children hold it, every one of them.
            EmbeddedObjects children(bus, object, role, std::nullopt, deadline, walk.bounded);
            while (!walk.full()) {
                const auto child = children.next();
                if (!child) break;
                appendEmbedded(*child, walk);
            }
        } else if (own->contains(kEmbeddedObject)) {
            EmbeddedObjects embedded(bus, object, role, own, deadline, walk.bounded);
            for (const QChar c : *own) {
                if (walk.full()) break;
                if (c != kEmbeddedObject) {
                    walk.out.append(c);
                } else if (const auto child = embedded.next()) {
                    appendEmbedded(*child, walk);
                }
            }
        } else {
            // A link or a paragraph without objects in it: its runs of text
            // are all in its own text already.
            walk.out.append(*own);
        }
        if (walk.bounded.gaveUp()) walk.cut = true;
    }

    // An object inside another's text: a block on lines of its own, a
    // cell apart from its neighbours, anything else (a link) in the line.
    void appendEmbedded(const EmbeddedObjects::Object& object, TextWalk& walk) const {
        const QString role =
            object.role.isEmpty() ? AtspiBus::roleName(bus, object.ref, deadline) : object.role;
        const QChar gap = kBlockRoles.contains(role)  ? QChar(u'\n')
                          : kCellRoles.contains(role) ? QChar(u' ')
                                                      : QChar();
        if (!gap.isNull()) separate(walk.out, gap, walk.maxChars);
        appendText(object.ref, role, walk);
        if (!gap.isNull()) separate(walk.out, gap, walk.maxChars);
    }
};

// The session of a process; `status` says why there is none.
std::optional<Session> open(qint64 pid, QDeadlineTimer deadline, Status& status) {
    const auto bus = AtspiBus::connect(deadline);
    status = Status::Unavailable;
    if (!bus) return std::nullopt;
    const auto app = AtspiBus::application(*bus, pid, deadline);
    if (!app) return std::nullopt;
    status = Status::Done;
    return Session{*bus, *app, deadline};
}

}  // namespace

QString AtspiBrowser::tabTitle(const QString& name) {
    // Chromium adds what it notes about the tab to its name.
    static const QRegularExpression notes(
        "( - (Audio playing|Audio muted|Memory usage - [0-9.,]+ [KMG]B))+$");
    return QString(name).remove(notes);
}

BrowserAutomation::Result<BrowserAutomation::Page> AtspiBrowser::frontPage(
    const BrowserTarget& target) {
    const Bounded bounded(target.timeout);
    Status status;
    const auto session = open(target.pid, deadlineOf(target), status);
    if (!session) return {status, {}};
    const auto document = session->document(session->activeWindow());
    if (!document) return {bounded.withoutDocument(session->deadline), {}};
    const QString url = session->address(*document);
    if (url.isEmpty())
        // A browser that keeps the page's address to itself cannot be followed.
        return {session->holdsNothing(*document) ? Status::Busy : Status::Unavailable, {}};
    return {Status::Done, Page{url, nameOf(session->bus, *document, session->deadline)}};
}

BrowserAutomation::Result<QString> AtspiBrowser::pageText(const BrowserTarget& target,
                                                          qsizetype maxChars) {
    Bounded bounded(target.timeout);
    Status status;
    const auto session = open(target.pid, deadlineOf(target), status);
    if (!session) return {status, {}};
    const auto document = session->document(session->activeWindow());
    if (!document) return {bounded.withoutDocument(session->deadline), {}};
    if (session->address(*document).isEmpty() && session->holdsNothing(*document))
        return {Status::Busy, {}};
    Session::TextWalk walk{bounded, maxChars};
    session->appendText(*document, kDocumentRole, walk);
    // Part of the page is not the page: its count would be wrong.
    if (walk.cut || session->deadline.hasExpired()) return {Status::TooLarge, {}};
    // A text that fills `maxChars` goes on: it is kept whole, for the
    // caller to tell.
    if (walk.out.size() >= maxChars) return {Status::Done, walk.out};
    return {Status::Done, walk.out.trimmed()};
}

BrowserAutomation::Result<QList<BrowserAutomation::Tab>> AtspiBrowser::tabs(
    const BrowserTarget& target) {
    const Bounded bounded(target.timeout);
    Status status;
    const auto session = open(target.pid, deadlineOf(target), status);
    if (!session) return {status, {}};
    QList<Tab> tabs;
    const QList<Ref> windows = session->windows();
    for (int w = 0; w < windows.size(); ++w) {
        const auto strip = session->tabStrip(windows[w]);
        if (!strip) continue;
        // Only the tab on show tells its address; its page gives its title
        // as the page has it.
        const auto document = session->document(windows[w]);
        const QString shown = document ? session->address(*document) : QString();
        const QString shownTitle =
            document ? nameOf(session->bus, *document, session->deadline) : QString();
        const QList<Ref> children = AtspiBus::children(session->bus, *strip, session->deadline);
        int index = 0;
        for (const Ref& child : children) {
            if (AtspiBus::roleName(session->bus, child, session->deadline) != kTabRole) continue;
            ++index;
            const bool selected =
                AtspiBus::state(session->bus, child, session->deadline) & AtspiBus::selectedState;
            const QString title = selected && !shownTitle.isEmpty()
                                      ? shownTitle
                                      : tabTitle(nameOf(session->bus, child, session->deadline));
            tabs.append({w + 1, index, title, selected ? shown : QString(), QString()});
        }
    }
    if (session->deadline.hasExpired() || bounded.gaveUp()) return {bounded.stopped(), {}};
    if (tabs.isEmpty()) return {Status::Unavailable, {}};
    return {Status::Done, tabs};
}

BrowserAutomation::Status AtspiBrowser::activateTab(const BrowserTarget& target, const Tab& tab) {
    const Bounded bounded(target.timeout);
    Status status;
    const auto session = open(target.pid, deadlineOf(target), status);
    if (!session) return status;
    const QList<Ref> windows = session->windows();
    if (tab.window < 1 || tab.window > windows.size()) return Status::Failed;
    const auto strip = session->tabStrip(windows[tab.window - 1]);
    if (!strip) return Status::Unavailable;
    int index = 0;
    int position = 0;
    for (const Ref& child : AtspiBus::children(session->bus, *strip, session->deadline)) {
        if (AtspiBus::roleName(session->bus, child, session->deadline) == kTabRole &&
            ++index == tab.index) {
            const auto selected = AtspiBus::call(session->bus, *strip, "org.a11y.atspi.Selection",
                                                 "SelectChild", {position}, session->deadline);
            // An answer that is no boolean says nothing was done.
            const auto done = [](const std::optional<QList<QVariant>>& reply) {
                return reply && !reply->isEmpty() &&
                       DBusInput::read<bool>(reply->first()).value_or(false);
            };
            if (done(selected)) return Status::Done;
            // Tabs that are not selectable are pressed.
            const auto pressed = AtspiBus::call(session->bus, child, "org.a11y.atspi.Action",
                                                "DoAction", {0}, session->deadline);
            return done(pressed) ? Status::Done : Status::Failed;
        }
        ++position;
    }
    return Status::Failed;
}

// The tree shows the address of the tab on show only, so it cannot tell
// which tabs repeat one: closing is left to the DevTools link.
BrowserAutomation::Status AtspiBrowser::closeTab(const BrowserTarget& target, const Tab& tab) {
    Q_UNUSED(target);
    Q_UNUSED(tab);
    return Status::Unavailable;
}

BrowserAutomation::Status AtspiBrowser::openTab(const BrowserTarget& target, const QUrl& url) {
    Q_UNUSED(target);
    Q_UNUSED(url);
    return Status::Unavailable;
}

BrowserAutomation::Result<std::optional<QString>> AtspiBrowser::callFunction(
    const BrowserTarget& target, const QString& function, const QJsonArray& arguments) {
    Q_UNUSED(target);
    Q_UNUSED(function);
    Q_UNUSED(arguments);
    return {Status::Unavailable, {}};
}

BrowserAutomation::FieldFocus AtspiBrowser::leaveTextField(qint64 pid, double timeout) {
    const Bounded bounded(timeout);
    const QDeadlineTimer deadline(qint64(timeout * 1000));
    Status status;
    const auto session = open(pid, deadline, status);
    if (!session) return FieldFocus::NotInField;
    const auto inField = [&session](const QList<Ref>& chain) {
        return !chain.isEmpty() && kTextRoles.contains(AtspiBus::roleName(
                                       session->bus, chain.last(), session->deadline));
    };
    const Ref window = session->activeWindow();
    const QList<Ref> chain = AtspiBus::focusedChain(session->bus, window, session->deadline);
    if (!inField(chain)) return FieldFocus::NotInField;
    // The nearest page around the field takes the focus; a field of the
    // browser's own window has none.
    for (qsizetype i = chain.size() - 2, steps = 0; i >= 0 && steps < kMaxAncestors; --i, ++steps) {
        if (AtspiBus::roleName(session->bus, chain[i], session->deadline) != kDocumentRole)
            continue;
        AtspiBus::call(session->bus, chain[i], "org.a11y.atspi.Component", "GrabFocus", {},
                       session->deadline);
        break;
    }
    return inField(AtspiBus::focusedChain(session->bus, window, session->deadline))
               ? FieldFocus::StillInField
               : FieldFocus::LeftField;
}
