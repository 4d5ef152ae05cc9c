/*
 * Offers one catalogue of commands for several image editors and reads the front document from
 * GIMP. refreshDocument() takes what the window title tells, or asks the Script-Fu server when the
 * link is on; both ways end in applyDocument(), which signals real changes only. newDocument()
 * goes through the same server, reports by status or error text, and on success reads the document
 * again. Replies arrive later, so a running number tells the latest read from those it overtook.
 */
#include "companions/designers/PixelmatorBridge.h"

#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "companions/designers/GimpScripts.h"
#include "companions/designers/ScriptFuClient.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

using Shortcut = CompanionPeer::Shortcut;
using namespace Modifier;

// Compared with the peer's name in peerIsGimp() and used as a key in locativeOf(), so the peer
// must be made with this very constant.
const QString kGimp = "GIMP";

// GIMP's default shortcuts for the commands it has.
QHash<QString, Shortcut> gimpShortcuts() {
    // Keyed by the ids of catalogue(). px.subject, px.background, px.superres and px.enhance have
    // no entry. The label repeats the modifiers beside it, so change both together.
    return {
        {"px.arrange", {46, 0, "M"}},
        {"px.select", {15, 0, "R"}},
        {"px.paint", {35, 0, "P"}},
        {"px.erase", {14, shift, "Shift+E"}},
        {"px.type", {17, 0, "T"}},
        {"px.crop", {8, shift, "Shift+C"}},
        {"px.smaller", {33, 0, "["}},
        {"px.bigger", {30, 0, "]"}},
        {"px.undo", {6, command, "Ctrl+Z"}},
        {"px.redo", {16, command, "Ctrl+Y"}},
        {"px.layer", {45, command | shift, "Ctrl+Shift+N"}},
        {"px.duplicate", {2, command | shift, "Ctrl+Shift+D"}},
        {"px.invert", {34, command, "Ctrl+I"}},
        {"px.deselect", {0, command | shift, "Ctrl+Shift+A"}},
        {"px.fit", {38, command | shift, "Ctrl+Shift+J"}},
        {"px.actual", {18, 0, "1"}},
        {"px.zoomin", {24, shift, "+"}},
        {"px.zoomout", {27, 0, "−"}},
        {"px.rulers", {15, command | shift, "Ctrl+Shift+R"}},
        {"px.export", {14, command, "Ctrl+E"}},
    };
}

// Krita's default shortcuts for the commands it has. Its Ctrl+I inverts the
// colours and Ctrl+E merges the layer down; export has no key.
QHash<QString, Shortcut> kritaShortcuts() {
    // Undo and redo share a key here and differ by shift alone, unlike GIMP's pair, so the
    // modifiers are part of what tells two commands apart.
    return {
        {"px.arrange", {17, 0, "T"}},
        {"px.select", {15, command, "Ctrl+R"}},
        {"px.paint", {11, 0, "B"}},
        {"px.erase", {14, 0, "E"}},
        {"px.crop", {8, 0, "C"}},
        {"px.smaller", {33, 0, "["}},
        {"px.bigger", {30, 0, "]"}},
        {"px.undo", {6, command, "Ctrl+Z"}},
        {"px.redo", {6, command | shift, "Ctrl+Shift+Z"}},
        {"px.duplicate", {38, command, "Ctrl+J"}},
        {"px.invert", {34, command | shift, "Ctrl+Shift+I"}},
        {"px.deselect", {0, command | shift, "Ctrl+Shift+A"}},
        {"px.actual", {29, command, "Ctrl+0"}},
        {"px.zoomin", {24, command, "Ctrl+="}},
        {"px.zoomout", {27, command, "Ctrl+-"}},
    };
}

// Inkscape's default shortcuts for the commands it has.
QHash<QString, Shortcut> inkscapeShortcuts() {
    // Besides the four commands GIMP's table lacks, cropping and the two brush sizes have no entry
    // here.
    return {
        {"px.arrange", {1, 0, "S"}},
        {"px.select", {15, 0, "R"}},
        {"px.paint", {35, 0, "P"}},
        {"px.erase", {14, shift, "Shift+E"}},
        {"px.type", {17, 0, "T"}},
        {"px.undo", {6, command, "Ctrl+Z"}},
        {"px.redo", {6, command | shift, "Ctrl+Shift+Z"}},
        {"px.layer", {45, command | shift, "Ctrl+Shift+N"}},
        {"px.duplicate", {2, command, "Ctrl+D"}},
        {"px.invert", {18, shift, "!"}},
        {"px.deselect", {53, 0, "Esc"}},
        {"px.fit", {21, 0, "5"}},
        {"px.actual", {18, 0, "1"}},
        {"px.zoomin", {24, shift, "+"}},
        {"px.zoomout", {27, 0, "−"}},
        {"px.rulers", {15, command, "Ctrl+R"}},
        {"px.export", {14, command | shift, "Ctrl+Shift+E"}},
    };
}

// The names given here are more than labels: locativeOf() looks them up and the work timer is told
// them, so a renamed peer needs its entry there renamed too. Pixelmator Pro is the one peer
// without a shortcut table.
QList<CompanionPeer> imageEditors() {
    CompanionPeer pixelmator;
    pixelmator.name = "Pixelmator Pro";
    pixelmator.ids = {"com.apple.pixelmator", "com.pixelmatorteam.pixelmator.x"};
    pixelmator.launchId = "com.apple.pixelmator";

    CompanionPeer gimp = CompanionPeer::desktop(kGimp, {"Gimp"}, "gimp");
    gimp.ids.append("org.gimp.GIMP");
    gimp.shortcuts = gimpShortcuts();
    CompanionPeer inkscape = CompanionPeer::desktop(
        "Inkscape", {"Inkscape", "org.inkscape.Inkscape"}, "org.inkscape.Inkscape");
    inkscape.shortcuts = inkscapeShortcuts();
    CompanionPeer krita = CompanionPeer::desktop("Krita", {"krita"}, "org.kde.krita");
    krita.shortcuts = kritaShortcuts();
    return {pixelmator, gimp, inkscape, krita};
}

// GIMP's Script-Fu server while the user has turned the link on.
std::optional<quint16> scriptFuPort() {
    if (!Settings::designersScriptFu.value()) return std::nullopt;
    const qint64 port = Settings::designersScriptFuPort.value();
    // Checked in 64 bits before narrowing, as 65537 would otherwise turn into port 1. A bad port
    // gives the same answer as a link turned off, so callers have one case to handle.
    if (port <= 0 || port > 0xFFFF) return std::nullopt;
    return quint16(port);
}

// Where the texts say a new image was made: "w GIMP-ie".
QString locativeOf(const QString& peer) {
    static const QHash<QString, QString> forms = {{"Pixelmator Pro", "Pixelmatorze"},
                                                  {kGimp, "GIMP-ie"},
                                                  {"Inkscape", "Inkscapie"},
                                                  {"Krita", "Kricie"}};
    // A peer missing from the table keeps its plain name after the "w".
    return "w " + forms.value(peer, peer);
}

}  // namespace

PixelmatorBridge::PixelmatorBridge()
    : CompanionBridge(NotchTab::Tab::Designers, imageEditors()),
      m_workTimer(std::make_unique<WorkTimer>(
          Settings::designersWorkTime, kGimp,
          [this]() -> std::optional<QString> {
              // Asked at the time of the call, so the timer gets the name as last read. No
              // document gives none, while a document without a name gives an empty string; the
              // two stay distinct.
              if (!m_document) return std::nullopt;
              return m_document->name;
          },
          "Pixelmator Pro")) {
    // The poll need not know which editor is in front: refreshDocument() itself returns unless
    // GIMP is running as the current peer.
    pollWhileFront(kInfoInterval, 0, [this] { refreshDocument(); });
}

// Defined here, where WorkTimer.h is included, because destroying the owned timer needs its full
// type.
PixelmatorBridge::~PixelmatorBridge() = default;

PixelmatorBridge& PixelmatorBridge::shared() {
    return ServiceRegistry::get<PixelmatorBridge>();
}

const CompanionActionPages& PixelmatorBridge::catalogue() {
    // The pages stand in the order of pageTitles(), as the pad takes both by the same index. The
    // ear bar and the mini bar pick commands by these ids, so renaming one here drops it from
    // their lists.
    static const CompanionActionPages pages = {
        {
            {"px.arrange", "Przesuń", "arrow.up.and.down.and.arrow.left.and.right", 9, 0, "V"},
            {"px.select", "Zaznacz", "rectangle.dashed", 46, 0, "M"},
            {"px.paint", "Pędzel", "paintbrush.pointed.fill", 11, 0, "B"},
            {"px.erase", "Gumka", "eraser.fill", 14, 0, "E"},
            {"px.type", "Tekst", "textformat", 17, 0, "T"},
            {"px.crop", "Kadruj", "crop", 8, 0, "C"},
            {"px.smaller", "Pędzel −", "smallcircle.filled.circle", 33, 0, "["},
            {"px.bigger", "Pędzel +", "largecircle.fill.circle", 30, 0, "]"},
        },
        {
            {"px.undo", "Cofnij", "arrow.uturn.backward", 6, command, "Ctrl+Z"},
            {"px.redo", "Ponów", "arrow.uturn.forward", 6, shift | command, "Ctrl+Shift+Z"},
            {"px.layer", "Nowa warstwa", "square.stack.3d.up.fill", 45, shift | command,
             "Ctrl+Shift+N"},
            {"px.duplicate", "Duplikuj", "plus.square.on.square", 2, shift | command,
             "Ctrl+Shift+D"},
            {"px.subject", "Zaznacz obiekt", "person.crop.rectangle", 1, control, "Ctrl+S"},
            {"px.background", "Usuń tło", "person.and.background.dotted", 51, shift,
             "Shift+Backspace"},
            {"px.invert", "Odwróć zazn.", "circle.lefthalf.filled", 34, shift | command,
             "Ctrl+Shift+I"},
            {"px.deselect", "Odznacz", "xmark.square", 2, command, "Ctrl+D"},
        },
        {
            {"px.fit", "Dopasuj", "arrow.up.left.and.arrow.down.right", 29, command, "Ctrl+0"},
            {"px.actual", "100%", "1.square", 29, option | command, "Ctrl+Alt+0"},
            {"px.zoomin", "Powiększ", "plus.magnifyingglass", 24, command, "Ctrl++"},
            {"px.zoomout", "Pomniejsz", "minus.magnifyingglass", 27, command, "Ctrl+-"},
            {"px.rulers", "Linijki", "ruler", 15, command, "Ctrl+R"},
            {"px.superres", "Super rozdz.", "sparkles.rectangle.stack", 32, option | command,
             "Ctrl+Alt+U"},
            {"px.enhance", "Auto popraw", "wand.and.stars", 46, shift | command, "Ctrl+Shift+M"},
            {"px.export", "Eksportuj", "square.and.arrow.up", 14, command, "Ctrl+E"},
        },
    };
    return pages;
}

const QStringList& PixelmatorBridge::pageTitles() {
    // The pad counts its pages by this list, so a page added to catalogue() cannot be reached
    // until it has a title here.
    static const QStringList titles = {"Narzędzia", "Edycja", "Widok i eksport"};
    return titles;
}

CompanionActionPages PixelmatorBridge::actions() const {
    const CompanionPeer* peer = currentPeer();
    // Without a current editor the catalogue's own keys are shown, so the pad is not empty.
    return peer ? peer->actions(catalogue()) : catalogue();
}

QString PixelmatorBridge::editorLocative() const {
    const CompanionPeer* peer = currentPeer();
    // With no editor current the texts name GIMP: "w GIMP-ie".
    return locativeOf(peer ? peer->name : kGimp);
}

bool PixelmatorBridge::peerIsGimp() const {
    const CompanionPeer* peer = currentPeer();
    return peer && peer->name == kGimp;
}

void PixelmatorBridge::started() {
    m_workTimer->start();
}

void PixelmatorBridge::refreshed(bool front, std::optional<qint64> pid) {
    // The program is named before the timer is told it is active. When the editor leaves the front
    // the name is left alone, so the timer keeps the last one.
    if (const CompanionPeer* peer = currentPeer(); front && peer)
        m_workTimer->setProgram(peer->name);
    m_workTimer->setActiveWithPid(front, pid);
}

void PixelmatorBridge::refreshDocument() {
    const auto app = runningApp();
    // Only GIMP tells of its document here.
    if (!app || !peerIsGimp()) return;
    const auto front = Platform::get<Workspace>().frontApp();
    // A title counts only if the front window belongs to the same process. Otherwise it is empty,
    // which neither parses nor passes for GIMP's empty window, so without the link another program
    // in front never clears the document.
    const QString title = front && front->app.pid == app->pid ? front->title : QString();
    const auto parsed = GimpScripts::parseTitle(title);
    const auto port = scriptFuPort();
    // Without the link the title is the sole source. It holds no resolution, hence the 0, which
    // the labels leave out.
    if (!port) {
        if (parsed)
            applyDocument(
                DocumentInfo{parsed->name, parsed->width, parsed->height, 0, parsed->profile});
        else if (GimpScripts::isEmptyWindowTitle(title))
            applyDocument(std::nullopt);
        // Another title (a dialog in front): the document stays as it was.
        return;
    }
    // A title like "photo-3.0" names image 3, and that one is asked for; without a parsed title
    // the expression takes the first image of GIMP's list.
    const QString expression =
        GimpScripts::documentExpression(parsed ? std::optional(parsed->imageId) : std::nullopt);
    // Kept for the reply, since the expression asks for size, resolution and name but not for the
    // profile.
    const QString profile = parsed ? parsed->profile : QString();
    // Numbers the reads: if read 6 starts while 5 is still open, the answer to 5 finds 6 in the
    // counter and is dropped, whichever arrives first.
    const int read = ++m_documentReads;
    ++m_pendingScripts;
    ScriptFuClient::evaluate(*port, expression, kDocumentTimeout, this,
                             [this, profile, read](std::optional<ScriptFuClient::Reply> reply) {
                                 // Lowered before any of the early returns below, so that failed
                                 // and overtaken reads are counted off too.
                                 --m_pendingScripts;
                                 // A read that a later one overtook says nothing new; no answer
                                 // or an error: the document stays as it was.
                                 if (read != m_documentReads || !reply || !reply->ok) return;
                                 auto answer = GimpScripts::parseDocument(reply->text);
                                 if (answer.reading == GimpScripts::Reading::Unreadable) return;
                                 if (answer.reading == GimpScripts::Reading::NoDocument)
                                     return applyDocument(std::nullopt);
                                 // Set before the comparison in applyDocument(), or the same
                                 // document would look changed for want of its profile.
                                 answer.info.profile = profile;
                                 applyDocument(answer.info);
                             });
}

void PixelmatorBridge::applyDocument(const std::optional<DocumentInfo>& document) {
    // Repeated reads mostly bring the same document; two empty values also count as equal, so
    // listeners hear of real changes only.
    if (document == m_document) return;
    m_document = document;
    emit documentChanged();
}

void PixelmatorBridge::newDocument(int width, int height, int ppi) {
    // Both texts go first, so the outcome of an earlier attempt never stands beside that of this
    // one.
    setScriptError({});
    setStatus({});
    if (!peerIsGimp()) {
        setScriptError(QString("Nie udało się utworzyć obrazu %1.").arg(editorLocative()));
        return;
    }
    const auto port = scriptFuPort();
    if (!port) {
        setScriptError(
            "Pozwól Brimlet sterować GIMP-em: uruchom w nim serwer Script-Fu (Filtry › "
            "Script-Fu › Uruchom serwer) i włącz połączenie w ustawieniach.");
        return;
    }
    // newImageExpression() puts the numbers in unchecked, so the range is settled here: sides from
    // 1 to 524288, resolution from 1 to 65536.
    const bool valid = width > 0 && width <= DocumentInfo::kMaxSide && height > 0 &&
                       height <= DocumentInfo::kMaxSide && ppi > 0 && ppi <= DocumentInfo::kMaxPpi;
    if (!valid) {
        // Passed as answered but not ok: this picks the text for an image that could not be made,
        // not the one about a silent server, although the server was never asked.
        finishNewDocument(true, false, width, height);
        return;
    }
    const QString expression = GimpScripts::newImageExpression(width, height, ppi);
    ++m_pendingScripts;
    ScriptFuClient::evaluate(*port, expression, kNewDocumentTimeout, this,
                             [this, width, height](std::optional<ScriptFuClient::Reply> reply) {
                                 --m_pendingScripts;
                                 // No reply and a reply with an error are kept apart, because the
                                 // user is told something different for each.
                                 finishNewDocument(reply.has_value(), reply && reply->ok, width,
                                                   height);
                             });
}

void PixelmatorBridge::finishNewDocument(bool answered, bool ok, int width, int height) {
    if (!answered) {
        setScriptError(
            "Serwer Script-Fu nie odpowiada: uruchom go w GIMP-ie (Filtry › Script-Fu › Uruchom "
            "serwer).");
        return;
    }
    if (!ok) {
        setScriptError(QString("Nie udało się utworzyć obrazu %1.").arg(editorLocative()));
        return;
    }
    // For 1920 by 1080 in GIMP this reads "Utworzono 1920×1080 w GIMP-ie".
    const QString text = QString("Utworzono %1×%2 %3").arg(width).arg(height).arg(editorLocative());
    setStatus(text);
    Platform::get<Clock>().after(kStatusLifetime, this, [this, text] {
        // The text is compared first, so this timer does not wipe a different message set in the
        // meantime.
        if (m_status == text) setStatus({});
    });
    // Shows the new image without waiting for the next poll; when the link is on, its number also
    // overtakes any read still open from before.
    refreshDocument();
}

void PixelmatorBridge::setStatus(const QString& text) {
    if (m_status == text) return;
    m_status = text;
    emit statusChanged();
}

void PixelmatorBridge::setScriptError(const QString& text) {
    if (m_scriptError == text) return;
    m_scriptError = text;
    emit scriptErrorChanged();
}
