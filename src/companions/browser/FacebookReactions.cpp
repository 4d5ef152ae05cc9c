/*
 * Places a reaction on a Facebook post through the accessibility tree and the pointer, and holds
 * the open state and status text of the reaction bar. A like goes out as the site's own key where
 * the bridge offers it. Any other reaction runs on a queue: reactOnFocusedPost finds a like
 * button, hovers it until the picker appears and chooses the entry, and its result comes back to
 * placed, which clears the status or shows a hint. The work on the queue gets only the reaction
 * and a process id, so it shares no members with this object.
 */
#include "companions/browser/FacebookReactions.h"

#include <QCoreApplication>
#include <QRectF>
#include <array>
#include <cmath>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/sites/ReactionSearch.h"
#include "companions/common/KeyStroke.h"
#include "core/Settings.h"
#include "platform/AccessibilityReader.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/PointerSender.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kAutoClose = 8;
constexpr double kStatusShown = 3;
constexpr double kMessagingTimeout = 1.5;
// A reaction's searches of the page together, the picker's included.
constexpr AccessibleReadLimits kReactionLimits{100000, 10};
// Focus wait of the guard that keeps the pointer off other applications.
constexpr int kMaxAncestors = 30;
// The search limits grow with the part searched: one post, the window for like buttons, and the
// window again for picker entries.
constexpr int kPostLimit = 3000;
constexpr int kWindowLimit = 12000;
constexpr int kPickerLimit = 15000;
// Together with kPickerWait this bounds the wait for the picker: 12 attempts with 0.15 s before
// each make 1.8 s of pauses, the searches themselves not counted.
constexpr int kPickerAttempts = 12;
constexpr double kHoverStep = 0.06;
constexpr double kPickerWait = 0.15;
// Window edges where the browser's own bars and the page's headers sit.
constexpr double kEdgeMargin = 40;
constexpr double kMinButtonWidth = 24;
constexpr double kMinButtonHeight = 16;

// The label is the text shown to the user; pickerLabels are the names, Polish and English, by
// which the page's picker entry is recognised, so the two may differ.
struct ReactionInfo {
    const char* id;
    const char* label;
    QStringList pickerLabels;
};

// In the order of FacebookReactions::Reaction.
const std::array<ReactionInfo, 7>& reactionTable() {
    static const std::array<ReactionInfo, 7> table{{
        {"like", QT_TR_NOOP("Lubię to"), {"Lubię to!", "Like"}},
        {"love", QT_TR_NOOP("Super"), {"Super", "Love"}},
        {"care", QT_TR_NOOP("Trzymaj się"), {"Trzymaj się", "Care"}},
        {"haha", QT_TR_NOOP("Ha ha"), {"Ha ha", "Haha"}},
        {"wow", QT_TR_NOOP("Wow"), {"Wow"}},
        {"sad", QT_TR_NOOP("Przykro mi"), {"Przykro mi", "Sad"}},
        {"angry", QT_TR_NOOP("Wrrr"), {"Wrrr", "Angry"}},
    }};
    return table;
}

// The enum value is used as the index without a check, so the values have to run from 0 to 6 in
// the table's order.
const ReactionInfo& infoOf(FacebookReactions::Reaction reaction) {
    return reactionTable()[std::size_t(reaction)];
}

QString notFoundHint() {
    return QObject::tr("Nie znalazłem posta – zaznacz go klawiszem J albo K");
}

QPoint pointOf(double x, double y) {
    return QPoint(qRound(x), qRound(y));
}

// The article that holds the focused element, looking at most 30 elements
// up from it.
std::optional<AccessibleObject> focusedPost(AccessibilityReader& reader,
                                            const AccessibleObject& app) {
    std::optional<AccessibleObject> element = reader.focusedObject(app);
    for (int examined = 0; element && examined < kMaxAncestors; ++examined) {
        if (reader.role(*element) == u"article") return element;
        element = reader.parent(*element);
    }
    return std::nullopt;
}

// The window that has the focus; else, as Chromium marks none of its
// windows active on the accessibility bus, its first window.
std::optional<AccessibleObject> frontWindow(AccessibilityReader& reader,
                                            const AccessibleObject& app) {
    if (auto window = reader.focusedWindow(app)) return window;
    const auto windows = reader.children(app, 1);
    if (!windows || windows->isEmpty()) return std::nullopt;
    return windows->first();
}

struct Candidate {
    AccessibleObject object;
    QRectF frame;
};

// The like button to hover: of the visible ones (not in the window's top
// or bottom 40 pixels), preferably of a button's size, the one nearest to
// the middle of the window, the first of equals.
std::optional<Candidate> likeButtonToHover(AccessibilityReader& reader,
                                           const QList<AccessibleObject>& buttons,
                                           const QRectF& window) {
    // Only the top and bottom are drawn in. In a window from 0 to 1000, a button counts when its
    // centre lies between 40 and 960, even if part of it reaches outside.
    const QRectF visibleArea = window.adjusted(0, kEdgeMargin, 0, -kEdgeMargin);
    QList<Candidate> visible;
    for (const AccessibleObject& button : buttons) {
        const auto frame = reader.extents(button);
        if (frame && visibleArea.contains(QRectF(*frame).center()))
            visible.append({button, QRectF(*frame)});
    }
    QList<Candidate> large;
    for (const Candidate& candidate : visible)
        if (candidate.frame.width() >= kMinButtonWidth &&
            candidate.frame.height() >= kMinButtonHeight)
            large.append(candidate);
    // Small buttons are used only when no visible one reaches 24 by 16, so a window with nothing
    // but small ones still yields a target.
    const QList<Candidate>& pool = large.isEmpty() ? visible : large;
    std::optional<Candidate> best;
    for (const Candidate& candidate : pool) {
        const double distance = std::abs(candidate.frame.center().y() - window.center().y());
        // The strict comparison keeps the earlier button on a tie: with the middle at 500 and
        // centres at 450, 550 and 700, the distances are 50, 50 and 200, and the first wins.
        if (!best || distance < std::abs(best->frame.center().y() - window.center().y()))
            best = candidate;
    }
    return best;
}

}  // namespace

FacebookReactions& FacebookReactions::shared() {
    return ServiceRegistry::get<FacebookReactions>();
}

FacebookReactions::FacebookReactions() : m_open(Settings::debugReactions.value()) {}

QString FacebookReactions::id(Reaction reaction) {
    return QString::fromLatin1(infoOf(reaction).id);
}

// An unknown id gives none, and react then does nothing.
std::optional<FacebookReactions::Reaction> FacebookReactions::fromId(const QString& id) {
    for (Reaction reaction : allReactions)
        if (FacebookReactions::id(reaction) == id) return reaction;
    return std::nullopt;
}

QString FacebookReactions::label(Reaction reaction) {
    return QObject::tr(infoOf(reaction).label);
}

QStringList FacebookReactions::pickerLabels(Reaction reaction) {
    return infoOf(reaction).pickerLabels;
}

void FacebookReactions::setOpen(bool open) {
    if (m_open == open) return;
    m_open = open;
    emit openChanged();
}

void FacebookReactions::setStatus(const std::optional<QString>& status) {
    if (m_status == status) return;
    m_status = status;
    emit statusChanged();
}

// The pointer is cleared along with the timer, so calling this again, or with no timer running,
// does no harm.
void FacebookReactions::cancelAutoClose() {
    if (m_closeWork) {
        m_closeWork->stop();
        m_closeWork->deleteLater();
    }
    m_closeWork = nullptr;
}

// Each call starts the 8 seconds afresh. The old timer is cancelled even when the bar is closed,
// so none is left to close a bar opened later.
void FacebookReactions::armAutoClose() {
    cancelAutoClose();
    if (!m_open) return;
    m_closeWork = Platform::get<Clock>().after(kAutoClose, this, [this] {
        // The timer has fired, so the pointer is dropped before setOpen emits; a slot that cancels
        // or arms again then does not touch the finished timer.
        m_closeWork = nullptr;
        setOpen(false);
    });
}

void FacebookReactions::react(const QString& id) {
    if (const auto reaction = fromId(id)) react(*reaction);
}

// The bar closes and its timer stops at once, whatever becomes of the reaction.
void FacebookReactions::react(Reaction reaction) {
    setOpen(false);
    cancelAutoClose();
    BrowserBridge& bridge = BrowserBridge::shared();
    // The site's own like key exists only on its pages; elsewhere (a post
    // embedded in another page) the like goes the way of the others.
    if (reaction == Reaction::Like) {
        if (const auto like = bridge.actionForID(QStringLiteral("fb.like"))) {
            bridge.perform(*like);
            return;
        }
    }
    // The application last in front is preferred to the bridge's target. Only its process id goes
    // to the queue, which looks the application up again by it.
    const auto app = bridge.lastFrontApp() ? bridge.lastFrontApp() : bridge.targetApp();
    if (!app) return;
    const qint64 pid = app->pid;
    m_queue.run<bool>(
        this, [reaction, pid] { return reactOnFocusedPost(reaction, pid); },
        [this](bool success) { placed(success); });
}

void FacebookReactions::placed(bool success) {
    if (success) {
        setStatus(std::nullopt);
        return;
    }
    setStatus(notFoundHint());
    Platform::get<Clock>().after(kStatusShown, this, [this] { setStatus(std::nullopt); });
}

// Draining lets the queued work finish, but its result still waits as an event posted to this
// object. Delivering that event here means placed has run by the time this returns.
void FacebookReactions::waitForReactions() {
    m_queue.drain();
    QCoreApplication::sendPostedEvents(this);
}

// Gives up with false as soon as something is missing: the application, its window, the window's
// frame, a like button or the keyboard focus. All of these are checked before the pointer first
// moves, so such a failure leaves the pointer where it was.
bool FacebookReactions::reactOnFocusedPost(Reaction reaction, qint64 pid) {
    AccessibilityReader& reader = Platform::get<AccessibilityReader>();
    PointerSender& pointer = Platform::get<PointerSender>();
    const auto app = reader.application(pid, kMessagingTimeout, kReactionLimits);
    if (!app) return false;
    const auto post = focusedPost(reader, *app);
    const auto window = frontWindow(reader, *app);
    if (!window) return false;
    const auto windowFrame = reader.extents(*window);
    if (!windowFrame) return false;

    const auto isLike = [&reader](const AccessibleObject& o) {
        return ReactionSearch::isLikeButton(reader, o);
    };
    // Without a focused post the whole window is searched. The window is needed in either case,
    // since its frame decides which buttons count as visible.
    const QList<AccessibleObject> buttons =
        post ? ReactionSearch::search(reader, *post, kPostLimit, isLike)
             : ReactionSearch::search(reader, *window, kWindowLimit, isLike);
    const auto target = likeButtonToHover(reader, buttons, QRectF(*windowFrame));
    if (!target) return false;
    // The pointer moves only over the browser's own window.
    if (!KeyStrokes::shared().focus(pid)) return false;

    // Remembered before the first move, since each way out from here on returns the pointer to
    // this place; where the location is unknown, that is 0, 0.
    const QPoint home = pointer.location().value_or(QPoint(0, 0));
    const QPointF centre = target->frame.center();
    // Arrives 2 pixels below the centre and then moves onto it, so the button sees the pointer
    // move even if it already rested on the centre.
    pointer.move(pointOf(centre.x(), centre.y() + 2));
    pointer.pause(kHoverStep);
    pointer.move(pointOf(centre.x(), centre.y()));

    const QStringList labels = pickerLabels(reaction);
    const auto isEntry = [&reader, &labels](const AccessibleObject& o) {
        return ReactionSearch::isPickerEntry(reader, o, labels);
    };
    // The picker takes time to appear, so each attempt waits first and then searches afresh. It
    // looks through the window and not the post, which also finds a picker placed outside the
    // article.
    for (int attempt = 0; attempt < kPickerAttempts; ++attempt) {
        pointer.pause(kPickerWait);
        const QList<AccessibleObject> entries =
            ReactionSearch::search(reader, *window, kPickerLimit, isEntry);
        if (entries.isEmpty()) continue;
        // Pressing through accessibility comes first; a real click in the middle of the entry is
        // used only when that is refused.
        if (!reader.press(entries.first())) {
            const auto frame = reader.extents(entries.first());
            if (!frame) {
                // Neither pressed nor clicked: the picker refused the entry.
                pointer.pause(kPickerWait);
                pointer.move(home);
                return false;
            }
            const QPointF middle = QRectF(*frame).center();
            pointer.move(pointOf(middle.x(), middle.y()));
            pointer.button(true);
            pointer.button(false);
        }
        // The pointer rests for another 0.15 s before it leaves, so that the page can take the
        // choice while the picker is still hovered.
        pointer.pause(kPickerWait);
        pointer.move(home);
        return true;
    }
    pointer.move(home);
    return false;
}
