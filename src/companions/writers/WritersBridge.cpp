/*
 * Follows the office application in front and publishes its kind of document, word counts,
 * selection and keyboard commands. While one is in front, a poll queues accessibility reads on
 * m_axQueue, and the second function of each read applies the result through setters that signal
 * only real changes. A capture for other tools reads the selected text directly, then falls back
 * on typing Control+C and reading the clipboard, and last on the selection remembered before. The
 * table of offices decides which applications are followed, with which kind and which shortcuts.
 */
#include "companions/writers/WritersBridge.h"

#include <QCoreApplication>
#include <QMimeData>

#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "companions/writers/DocumentReading.h"
#include "core/Settings.h"
#include "platform/AccessibilityReader.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"
#include "platform/SelectedText.h"
#include "platform/ServiceRegistry.h"

namespace {

using Mode = WritersBridge::Mode;
using Shortcut = CompanionPeer::Shortcut;
using namespace Modifier;

constexpr double kPollInterval = 2.0;
// How long the application may take to answer one accessibility question.
constexpr double kReadTimeout = 0.4;
// After Control+C, the clipboard is read this much later.
constexpr double kCopyWait = 0.35;
// Longer, as the application had to be brought forward before the keys were typed.
constexpr double kCopyWaitAfterActivation = 0.6;
// In UTF-16 units after trimming. A longer text read directly counts as unread, so the capture
// goes on to the copy path.
constexpr qsizetype kMaxSelection = 8000;
// The clipboard kept aside while our copy passes through it.
constexpr qsizetype kMaxKeptClipboard = 16 * 1024 * 1024;
constexpr quint16 kKeyC = 8;

// One followed application. The mode is final for an ordinary one and only a starting value for a
// suite, whose title may replace it.
struct Office {
    CompanionPeer peer;
    Mode mode;
    // Edits documents of every kind: the kind is read from the front
    // window's title.
    bool suite = false;
};

CompanionPeer bundle(const QString& id) {
    CompanionPeer peer;
    peer.ids = {id};
    return peer;
}

// LibreOffice's own default shortcuts; it has none for zooming by key.
QHash<QString, Shortcut> libreOfficeShortcuts() {
    return {
        {"wr.bold", {11, command, "Ctrl+B"}},
        {"wr.italic", {34, command, "Ctrl+I"}},
        {"wr.underline", {32, command, "Ctrl+U"}},
        {"wr.link", {40, command, "Ctrl+K"}},
        {"wr.undo", {6, command, "Ctrl+Z"}},
        {"wr.redo", {16, command, "Ctrl+Y"}},
        {"wr.find", {3, command, "Ctrl+F"}},
        {"wr.save", {1, command, "Ctrl+S"}},
        {"wr.selectall", {0, command, "Ctrl+A"}},
        {"wr.copy", {8, command, "Ctrl+C"}},
        {"wr.pasteplain", {9, command | option | shift, "Ctrl+Alt+Shift+V"}},
        {"wr.paste", {9, command, "Ctrl+V"}},
        {"wr.cut", {7, command, "Ctrl+X"}},
        {"wr.new", {45, command, "Ctrl+N"}},
        {"wr.print", {35, command, "Ctrl+P"}},
    };
}

QHash<QString, Shortcut> onlyOfficeShortcuts() {
    // Built from LibreOffice's set, so a change there reaches this one too.
    QHash<QString, Shortcut> shortcuts = libreOfficeShortcuts();
    shortcuts.remove("wr.pasteplain");
    return shortcuts;
}

// The PDF viewers' shortcuts for what a viewer does.
QHash<QString, Shortcut> viewerShortcuts() {
    return {
        {"wr.zoomin", {24, command, "Ctrl++"}}, {"wr.zoomout", {27, command, "Ctrl+-"}},
        {"wr.find", {3, command, "Ctrl+F"}},    {"wr.copy", {8, command, "Ctrl+C"}},
        {"wr.print", {35, command, "Ctrl+P"}},
    };
}

CompanionPeer desktop(QString name, QString windowClass, QString launchId,
                      QHash<QString, Shortcut> shortcuts) {
    CompanionPeer peer =
        CompanionPeer::desktop(std::move(name), {std::move(windowClass)}, std::move(launchId));
    peer.shortcuts = std::move(shortcuts);
    return peer;
}

// The applications followed: those of the macOS table by their bundle ids,
// then their Linux counterparts by window class.
const QList<Office>& offices() {
    // Built on first use and not changed afterwards, so the pointers officeOf hands out stay valid
    // while the program runs.
    static const QList<Office> list = [] {
        QList<Office> offices;
        const QStringList suites = {"com.quirewick.app", "org.libreoffice.script",
                                    "asc.onlyoffice.ONLYOFFICE", "com.kingsoft.wpsoffice.mac"};
        const QList<std::pair<const char*, Mode>> bundles = {
            {"com.quirewick.app", Mode::Docs},
            {"com.microsoft.Word", Mode::Docs},
            {"com.apple.iWork.Pages", Mode::Docs},
            {"com.apple.TextEdit", Mode::Docs},
            {"org.libreoffice.script", Mode::Docs},
            {"asc.onlyoffice.ONLYOFFICE", Mode::Docs},
            {"com.kingsoft.wpsoffice.mac", Mode::Docs},
            {"com.ulyssesapp.mac", Mode::Docs},
            {"com.literatureandlatte.scrivener3", Mode::Docs},
            {"pro.writer.mac", Mode::Docs},
            {"net.shinyfrog.bear", Mode::Docs},
            {"com.nisus.NisusWriter", Mode::Docs},
            {"com.microsoft.Excel", Mode::Sheets},
            {"com.apple.iWork.Numbers", Mode::Sheets},
            {"com.microsoft.Powerpoint", Mode::Slides},
            {"com.apple.iWork.Keynote", Mode::Slides},
            {"com.apple.Preview", Mode::Pdf},
            {"com.adobe.Acrobat.Pro", Mode::Pdf},
            {"com.adobe.Reader", Mode::Pdf},
            {"com.readdle.PDFExpert-Mac", Mode::Pdf},
        };
        // Only the four ids listed above become suites; Word, for one, stays Docs whatever its
        // window title says.
        for (const auto& [id, mode] : bundles)
            offices.append({bundle(id), mode, suites.contains(id)});
        // LibreOffice names each module's windows by a class of their own,
        // so the kind follows the window.
        offices.append({desktop("LibreOffice Writer", "libreoffice-writer", "libreoffice-writer",
                                libreOfficeShortcuts()),
                        Mode::Docs});
        offices.append({desktop("LibreOffice Calc", "libreoffice-calc", "libreoffice-calc",
                                libreOfficeShortcuts()),
                        Mode::Sheets});
        offices.append({desktop("LibreOffice Impress", "libreoffice-impress", "libreoffice-impress",
                                libreOfficeShortcuts()),
                        Mode::Slides});
        // All its editors share one window class, so unlike LibreOffice's modules the kind has to
        // come from the title.
        offices.append({desktop("ONLYOFFICE", "DesktopEditors", "onlyoffice-desktopeditors",
                                onlyOfficeShortcuts()),
                        Mode::Docs, true});
        offices.append(
            {desktop("Evince", "Evince", "org.gnome.Evince", viewerShortcuts()), Mode::Pdf});
        offices.append(
            {desktop("Okular", "okular", "org.kde.okular", viewerShortcuts()), Mode::Pdf});
        return offices;
    }();
    return list;
}

QList<CompanionPeer> officePeers() {
    QList<CompanionPeer> peers;
    for (const Office& office : offices()) peers.append(office.peer);
    return peers;
}

// The first matching entry wins; null means the application is not followed.
const Office* officeOf(const RunningApplication& app) {
    for (const Office& office : offices())
        if (office.peer.matches(app)) return &office;
    return nullptr;
}

QString trimmedText(const QMimeData* data) {
    return data && data->hasText() ? data->text().trimmed() : QString();
}

// A copy of what the clipboard holds, to be put back.
std::unique_ptr<QMimeData> keepClipboard() {
    // The snapshot is given 250 ms and a size limit, so a slow or huge clipboard cannot hold up
    // the copy for long. The result may be null, which readCopy checks before using it.
    return Platform::get<Pasteboard>().snapshot(QDeadlineTimer(250), kMaxKeptClipboard);
}

}  // namespace

WritersBridge::WritersBridge()
    : CompanionBridge(NotchTab::Tab::Writers, officePeers()),
      m_workTimer(std::make_unique<WorkTimer>(Settings::writersWorkTime, "Pisanie",
                                              [this] { return projectName(); })) {
    pollWhileFront(kPollInterval, 0.2, [this] {
        // Document and selection have a back-off each, fed by whether their own last read was cut
        // short, so trouble with one does not hold back the other.
        if (m_documentBackOff.due()) pollDocument();
        if (m_selectionBackOff.due()) pollSelection();
    });
}

WritersBridge::~WritersBridge() {
    m_axQueue.drain();
}

WritersBridge& WritersBridge::shared() {
    return ServiceRegistry::get<WritersBridge>();
}

QString WritersBridge::rawName(Mode mode) {
    switch (mode) {
        case Mode::Docs:
            return "docs";
        case Mode::Sheets:
            return "sheets";
        case Mode::Slides:
            return "slides";
        case Mode::Pdf:
            return "pdf";
    }
    // Reached only by a value outside the enum.
    return "docs";
}

// The inverse of rawName, found by comparing its results; a new mode has to be added both to that
// switch and to this list.
std::optional<WritersBridge::Mode> WritersBridge::modeFromRawName(const QString& raw) {
    for (const Mode mode : {Mode::Docs, Mode::Sheets, Mode::Slides, Mode::Pdf})
        if (rawName(mode) == raw) return mode;
    return std::nullopt;
}

// Guesses the kind from a window title. A known file extension decides first, then telling words
// in English or Polish, and anything else counts as Docs. "Budget.v2.ods" is Sheets by its
// extension, "Nowa prezentacja" is Slides by its word.
WritersBridge::Mode WritersBridge::modeFromTitle(const QString& title) {
    const QString lower = title.toLower();
    // Only the part after the last slash is searched for a dot, so a folder such as "v1.2" does
    // not pass for an extension.
    const QString name = lower.section(u'/', -1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Without a dot the extension is empty, matches none of the lists and leaves the decision to
    // the words.
    const QString extension = dot >= 0 ? name.mid(dot + 1) : QString();
    if (QStringList{"xlsx", "xls", "csv", "ods", "numbers"}.contains(extension))
        return Mode::Sheets;
    if (QStringList{"pptx", "ppt", "odp", "key"}.contains(extension)) return Mode::Slides;
    if (extension == "pdf") return Mode::Pdf;
    const auto containsAny = [&lower](const QStringList& words) {
        return std::any_of(words.begin(), words.end(),
                           [&lower](const QString& word) { return lower.contains(word); });
    };
    if (containsAny({"spreadsheet", "arkusz", "sheets"})) return Mode::Sheets;
    if (containsAny({"presentation", "prezentacja", "slides"})) return Mode::Slides;
    if (lower.endsWith(" pdf") || lower == "pdf") return Mode::Pdf;
    return Mode::Docs;
}

// Picks the application that reads and commands go to: the office last seen in front, even while
// another program covers it, then a followed one in front now, then one that merely runs. Callers
// use officeOf on the result without a null check, so each source must yield only applications of
// the table.
std::optional<RunningApplication> WritersBridge::targetApp() const {
    if (m_lastFrontApp) return m_lastFrontApp;
    const auto front = Platform::get<Workspace>().frontApplication();
    if (front && officeOf(*front)) return front;
    return runningApp();
}

void WritersBridge::started() {
    m_workTimer->start();
}

void WritersBridge::refreshed(bool front, std::optional<qint64> pid) {
    // The whole application record is fetched below, so the process id alone is not needed.
    Q_UNUSED(pid);
    const auto frontApp = Platform::get<Workspace>().frontApplication();
    const auto candidate = front ? frontApp : runningApp();
    if (candidate) {
        const Office* office = officeOf(*candidate);
        // An application that reports no name is shown under the one from its table entry.
        setAppName(candidate->name.isEmpty() ? office->peer.name : candidate->name);
    }
    // One process may show several modules, each window with a class of its
    // own: the kind follows the window in front, not only the process.
    const bool otherWindow = front && m_wasFront && m_lastFrontApp != frontApp;
    // The comparison above needs the previous value, so it has to come before this assignment.
    // When no office is in front the old value stays, and targetApp() keeps pointing at it.
    if (front) m_lastFrontApp = frontApp;
    if (otherWindow) {
        // The table's kind applies at once; for a suite, the one from its title follows when the
        // queued read returns.
        setMode(officeOf(*frontApp)->mode);
        // A suite's kind and every window's counts come from the window itself.
        pollDocument();
    }
    // What follows runs only when an office gains or loses the front, so moving between two office
    // windows does not touch the work timer.
    if (front == m_wasFront) return;
    m_wasFront = front;
    if (front) setMode(officeOf(*frontApp)->mode);
    m_workTimer->setActiveWithPid(front, front ? std::optional(frontApp->pid) : std::nullopt);
}

void WritersBridge::pollDocument() {
    pollDocumentThen([] {});
}

// Reads kind and counts, then calls done. It is called when there is no target and also after a
// read that got nothing, because startSession has to go on in either case.
void WritersBridge::pollDocumentThen(std::function<void()> done) {
    const auto app = targetApp();
    if (!app) {
        done();
        return;
    }
    const Office* office = officeOf(*app);
    // The queued job gets these plain values and uses neither this object nor its members; results
    // reach the members only in the second function.
    const Mode tableMode = office->mode;
    const bool suite = office->suite;
    const qint64 pid = app->pid;
    // An empty optional around this means the application could not be reached at all; empty
    // counts inside it mean it was reached but showed none.
    struct Read {
        Mode mode;
        std::optional<WordCounts> counts;
        bool cut = false;  // a walk stopped at its read's bound
    };
    m_axQueue.run<std::optional<Read>>(
        this,
        [pid, tableMode, suite]() -> std::optional<Read> {
            AccessibilityReader& reader = Platform::get<AccessibilityReader>();
            // Each walk is a read of its own, so that the title's cannot
            // spend what the counts' may ask of the application.
            const auto element = reader.application(pid, kReadTimeout);
            if (!element) return std::nullopt;
            // The table's kind stands unless a suite's title can be read.
            Read read{tableMode, {}};
            if (suite)
                if (const auto title = DocumentReading::documentTitle(reader, *element))
                    read.mode = modeFromTitle(*title);
            // An ordinary application had no title walk, so its first element still has its full
            // allowance and is used again.
            const auto counted = suite ? reader.application(pid, kReadTimeout) : element;
            if (counted) read.counts = DocumentReading::readCounts(reader, *counted);
            // For a suite these are two separate reads, and either one stopping early marks the
            // poll as cut.
            read.cut = element->gaveUp() || (counted && counted->gaveUp());
            return read;
        },
        [this, done](std::optional<Read> read) {
            // A failed read leaves the back-off, kind and counts as they were.
            if (read) {
                m_documentBackOff.finished(read->cut);
                setMode(read->mode);
                if (read->counts) applyCounts(*read->counts);
            }
            done();
        });
}

// Queues a read of the selection alone. The job tells a selection it could not read, which changes
// nothing, from an empty one, which applySelection uses to clear the counts.
void WritersBridge::pollSelection() {
    const auto app = targetApp();
    if (!app) return;
    const qint64 pid = app->pid;
    struct Read {
        std::optional<QString> selection;
        bool cut = false;
    };
    m_axQueue.run<std::optional<Read>>(
        this,
        [pid]() -> std::optional<Read> {
            AccessibilityReader& reader = Platform::get<AccessibilityReader>();
            const auto element = reader.application(pid, kReadTimeout);
            if (!element) return std::nullopt;
            const auto selection = DocumentReading::readSelection(reader, *element);
            return Read{selection, element->gaveUp()};
        },
        [this](std::optional<Read> read) {
            if (!read) return;
            // The back-off hears of a cut read even when no selection came of it.
            m_selectionBackOff.finished(read->cut);
            if (read->selection) applySelection(*read->selection);
        });
}

void WritersBridge::waitForReads() {
    m_axQueue.drain();
    // The results are posted to this object as events; delivering them here means the members are
    // up to date on return, without waiting for the event loop.
    QCoreApplication::sendPostedEvents(this);
}

void WritersBridge::setMode(Mode mode) {
    // Polls mostly bring the same value again; returning early spares the views a needless
    // refresh.
    if (m_mode == mode) return;
    m_mode = mode;
    emit modeChanged();
}

void WritersBridge::applyCounts(const WordCounts& counts) {
    WordCounts next = counts;
    // While text is selected LibreOffice's status bar shows only the
    // selection's count: the document's last one still holds.
    if (!next.document && next.selection) next.document = m_counts.document;
    // A read that gave up did not see what it missed: the last counts hold.
    if (next.gaveUp) {
        if (!next.document) next.document = m_counts.document;
        if (!next.selection) next.selection = m_counts.selection;
    }
    if (next == m_counts) return;
    m_counts = next;
    emit countsChanged();
    // The words of a session are worked out from the document's count, so they may have changed
    // too.
    emit sessionChanged();
}

void WritersBridge::applySelection(const QString& text) {
    if (text.isEmpty()) {
        // Only counts that came from a selection are cleared; those of the clipboard stay. The
        // last selection is kept as well, since a capture falls back on it.
        if (m_statsSource == StatsSource::Selection) setStats(std::nullopt, StatsSource::None);
        return;
    }
    setStats(textStats(text), StatsSource::Selection);
    setLastSelection(text);
}

void WritersBridge::setStats(const std::optional<TextStats>& stats, StatsSource source) {
    // The source is compared too: equal counts from the clipboard and from a selection differ in
    // whether an empty selection clears them.
    if (m_stats == stats && m_statsSource == source) return;
    m_stats = stats;
    m_statsSource = source;
    emit statsChanged();
}

void WritersBridge::setLastSelection(const QString& text) {
    if (m_lastSelection == text) return;
    m_lastSelection = text;
    emit lastSelectionChanged();
}

void WritersBridge::setAppName(const QString& name) {
    if (m_appName == name) return;
    m_appName = name;
    emit appNameChanged();
}

void WritersBridge::captureSelection() {
    captureSelectionThen([](const QString&) {});
}

// Gets the selected text by the first way that works and hands it to done: a direct read, then a
// copy through the clipboard, then the selection remembered from before. That last one may be
// empty, so done has to cope with an empty text.
void WritersBridge::captureSelectionThen(std::function<void(QString)> done) {
    m_axQueue.run<std::optional<QString>>(
        this,
        []() -> std::optional<QString> {
            const auto text = Platform::get<SelectedText>().read();
            if (!text) return std::nullopt;
            const QString trimmed = text->trimmed();
            // Blank and overlong texts are reported as unread, which sends the capture on to the
            // copy.
            if (trimmed.isEmpty() || trimmed.size() > kMaxSelection) return std::nullopt;
            return trimmed;
        },
        [this, done](std::optional<QString> text) {
            if (text) {
                setLastSelection(*text);
                done(*text);
                return;
            }
            // The target is looked up only now, after the queued read, so it is the one current
            // when the copy starts.
            const auto app = targetApp();
            if (!app) {
                done(m_lastSelection);
                return;
            }
            copySelection(*app, done);
        });
}

void WritersBridge::copySelection(const RunningApplication& app,
                                  std::function<void(QString)> done) {
    Pasteboard& pasteboard = Platform::get<Pasteboard>();
    // The change count and the contents must both be taken before the keys are typed, as the copy
    // alters both.
    const int countBefore = pasteboard.changeCount();
    std::shared_ptr<QMimeData> kept = keepClipboard();
    // Asked before typing, which may itself bring the application forward; afterwards the answer
    // would no longer tell which wait is needed.
    const bool wasFront = frontmost();
    // The guarded path brings the application forward first and types
    // nothing when it does not come.
    KeyStrokes::shared().type({{kKeyC, command}}, app.pid, this,
                              [this, wasFront, countBefore, kept, done](bool typed) {
                                  if (!typed) {
                                      // Nothing was typed, so the clipboard is untouched and needs
                                      // no restoring.
                                      done(m_lastSelection);
                                      return;
                                  }
                                  readCopy(wasFront, countBefore, kept, done);
                              });
}

// Waits for the application to answer the copy, takes the text and puts the kept contents back.
// The change count tells whether a copy arrived at all, which comparing texts could not do when
// the same words were already on the clipboard.
void WritersBridge::readCopy(bool wasFront, int countBefore, std::shared_ptr<QMimeData> kept,
                             std::function<void(QString)> done) {
    Platform::get<Clock>().after(wasFront ? kCopyWait : kCopyWaitAfterActivation, this,
                                 [this, countBefore, kept, done] {
                                     Pasteboard& pasteboard = Platform::get<Pasteboard>();
                                     if (pasteboard.changeCount() == countBefore) {
                                         // With no new copy the clipboard still holds what it
                                         // held, so it is left alone.
                                         done(m_lastSelection);
                                         return;
                                     }
                                     // The text is taken out before the write below replaces the
                                     // contents.
                                     const QString text = trimmedText(pasteboard.current());
                                     // The user's clipboard comes back whatever the copy gave.
                                     auto restored = std::make_unique<QMimeData>();
                                     if (kept)
                                         for (const QString& format : kept->formats())
                                             restored->setData(format, kept->data(format));
                                     // The kept data is shared between callbacks, so its formats
                                     // were copied into a new object that can be given away here.
                                     pasteboard.write(std::move(restored));
                                     if (text.isEmpty()) {
                                         // Something without text was copied, a picture for
                                         // instance; the remembered selection serves instead.
                                         done(m_lastSelection);
                                         return;
                                     }
                                     setLastSelection(text);
                                     // The source is the selection although the text passed
                                     // through the clipboard, so a later poll that finds nothing
                                     // selected clears these counts.
                                     setStats(textStats(text), StatsSource::Selection);
                                     done(text);
                                 });
}

void WritersBridge::useClipboard() {
    const QString text = trimmedText(Platform::get<Pasteboard>().current());
    if (text.isEmpty()) return;
    // Marked as the clipboard's, these counts outlast polls that find nothing selected, until a
    // new selection replaces them.
    setStats(textStats(text), StatsSource::Clipboard);
    setLastSelection(text);
}

void WritersBridge::startSession() {
    // The start count is the document's as read now, not the last poll's.
    const QDateTime startedAt = Platform::get<Clock>().now();
    // The time was taken before this read, so waiting for it does not shorten the session.
    pollDocumentThen([this, startedAt] {
        // A read without a result leaves the last known count to start from. If there is none, the
        // session has a start time but sessionWords() gives nothing.
        m_sessionStart = m_counts.document;
        m_sessionStartedAt = startedAt;
        emit sessionChanged();
    });
}

void WritersBridge::endSession() {
    m_sessionStart.reset();
    m_sessionStartedAt.reset();
    emit sessionChanged();
}

std::optional<qint64> WritersBridge::sessionWords() const {
    if (!m_sessionStart || !m_counts.document) return std::nullopt;
    // From 1200 to 1350 words gives 150; cutting the text to 1100 gives 0, not -100. No value at
    // all means the start or the current count is unknown.
    return std::max<qint64>(0, *m_counts.document - *m_sessionStart);
}

std::optional<QString> WritersBridge::projectName() const {
    // The document's window title, as the window manager has it; a dialog's
    // names none.
    const auto front = Platform::get<Workspace>().frontApp();
    // The title is used only if the window in front belongs to the office last seen there, so
    // another program's title is not recorded as a project. Otherwise the application's name
    // stands in.
    if (front && m_lastFrontApp && front->app.pid == m_lastFrontApp->pid && !front->dialog &&
        !front->title.isEmpty())
        return front->title;
    if (!m_appName.isEmpty()) return m_appName;
    return std::nullopt;
}

QVariant WritersBridge::documentWordsValue() const {
    // An invalid QVariant keeps an unknown count apart from a real 0; the next two getters do the
    // same.
    return m_counts.document ? QVariant(*m_counts.document) : QVariant();
}

QVariant WritersBridge::selectionWordsValue() const {
    return m_counts.selection ? QVariant(*m_counts.selection) : QVariant();
}

QVariant WritersBridge::sessionWordsValue() const {
    const auto words = sessionWords();
    return words ? QVariant(*words) : QVariant();
}

// The general commands with their default keys. Their ids tie together the shortcut tables above
// and the groups below, so a renamed id has to change in each of them. Redo shows why peers have
// their own shortcuts: Ctrl+Shift+Z here, Ctrl+Y for LibreOffice.
const QList<CompanionAction>& WritersBridge::table() {
    static const QList<CompanionAction> actions = {
        {"wr.bold", "Pogrubienie", "bold", 11, command, "Ctrl+B"},
        {"wr.italic", "Kursywa", "italic", 34, command, "Ctrl+I"},
        {"wr.underline", "Podkreślenie", "underline", 32, command, "Ctrl+U"},
        {"wr.link", "Link", "link", 40, command, "Ctrl+K"},
        {"wr.undo", "Cofnij", "arrow.uturn.backward", 6, command, "Ctrl+Z"},
        {"wr.redo", "Ponów", "arrow.uturn.forward", 6, command | shift, "Ctrl+Shift+Z"},
        {"wr.find", "Znajdź", "magnifyingglass", 3, command, "Ctrl+F"},
        {"wr.save", "Zapisz", "square.and.arrow.down", 1, command, "Ctrl+S"},
        {"wr.selectall", "Zaznacz wszystko", "selection.pin.in.out", 0, command, "Ctrl+A"},
        {"wr.copy", "Kopiuj", "doc.on.doc", 8, command, "Ctrl+C"},
        {"wr.pasteplain", "Wklej czysty", "doc.on.clipboard", 9, command | option | shift,
         "Ctrl+Alt+Shift+V"},
        {"wr.paste", "Wklej", "doc.on.clipboard.fill", 9, command, "Ctrl+V"},
        {"wr.cut", "Wytnij", "scissors", 7, command, "Ctrl+X"},
        {"wr.new", "Nowy", "doc.badge.plus", 45, command, "Ctrl+N"},
        {"wr.zoomin", "Powiększ", "plus.magnifyingglass", 24, command, "Ctrl++"},
        {"wr.zoomout", "Pomniejsz", "minus.magnifyingglass", 27, command, "Ctrl+-"},
        {"wr.actual", "100%", "1.square", 29, command, "Ctrl+0"},
        {"wr.print", "Drukuj / PDF", "printer", 35, command, "Ctrl+P"},
        {"wr.home", "Start", "house", 4, command | shift, "Ctrl+Shift+H"},
    };
    return actions;
}

QList<CompanionAction> WritersBridge::actions() const {
    const auto app = targetApp();
    // Points into the static list of offices, so it outlives the local app.
    const CompanionPeer* peer = app ? &officeOf(*app)->peer : nullptr;
    // The table goes in as a single page, hence the first page of the result; without a target the
    // defaults are shown.
    return peer ? peer->actions({table()}).value(0) : table();
}

// Lays out the pad's pages for a kind of document. The groups name ids and look them up in the
// target application's current actions, so its own shortcuts apply. Each mode must return at least
// one group, because WriterPadModel limits its page by their number.
QList<WritersBridge::CommandGroup> WritersBridge::commandGroups(Mode mode) const {
    const CompanionActionPages current = {actions()};
    const auto group = [&current](const QString& title, const QStringList& ids) {
        return CommandGroup{title, actionsForIDs(ids, current)};
    };
    switch (mode) {
        case Mode::Docs:
            return {group("Formatowanie", {"wr.bold", "wr.italic", "wr.underline", "wr.link",
                                           "wr.undo", "wr.redo", "wr.find", "wr.save"}),
                    group("Dokument", {"wr.selectall", "wr.copy", "wr.pasteplain", "wr.new",
                                       "wr.zoomin", "wr.zoomout", "wr.actual", "wr.print"})};
        case Mode::Sheets:
            return {group("Komórki", {"wr.undo", "wr.redo", "wr.copy", "wr.paste", "wr.pasteplain",
                                      "wr.cut", "wr.bold", "wr.find"}),
                    group("Arkusz", {"wr.save", "wr.selectall", "wr.zoomin", "wr.zoomout",
                                     "wr.actual", "wr.print", "wr.new", "wr.home"})};
        case Mode::Slides:
            return {group("Slajdy", {"wr.undo", "wr.redo", "wr.bold", "wr.italic", "wr.underline",
                                     "wr.copy", "wr.paste", "wr.save"}),
                    group("Pokaz", {"wr.zoomin", "wr.zoomout", "wr.actual", "wr.find", "wr.print",
                                    "wr.selectall", "wr.new", "wr.home"})};
        case Mode::Pdf:
            return {group("PDF", {"wr.zoomin", "wr.zoomout", "wr.actual", "wr.find", "wr.copy",
                                  "wr.print", "wr.save", "wr.undo"})};
    }
    return {};
}

// Chooses the few commands shown beside the notch, four on the left and two on the right for each
// mode, looked up by id as in commandGroups.
std::pair<QList<CompanionAction>, QList<CompanionAction>> WritersBridge::earActions(
    Mode mode) const {
    const CompanionActionPages current = {actions()};
    const auto sides = [&current](const QStringList& left, const QStringList& right) {
        return std::pair(actionsForIDs(left, current), actionsForIDs(right, current));
    };
    switch (mode) {
        case Mode::Docs:
            return sides({"wr.bold", "wr.italic", "wr.underline", "wr.undo"},
                         {"wr.find", "wr.save"});
        case Mode::Sheets:
            return sides({"wr.undo", "wr.copy", "wr.paste", "wr.bold"}, {"wr.find", "wr.save"});
        case Mode::Slides:
            return sides({"wr.undo", "wr.bold", "wr.italic", "wr.copy"}, {"wr.paste", "wr.save"});
        case Mode::Pdf:
            return sides({"wr.zoomout", "wr.zoomin", "wr.actual", "wr.find"},
                         {"wr.copy", "wr.print"});
    }
    return {};
}

// The id is looked up in the target's actions at the moment of use, not in the general table, so
// the keys suit the application that gets them. An unknown id does nothing.
void WritersBridge::performCommand(const QString& id) {
    for (const CompanionAction& action : actions())
        if (action.id == id) {
            perform(action);
            return;
        }
}
