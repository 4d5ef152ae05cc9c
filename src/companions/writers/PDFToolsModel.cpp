/*
 * Runs PDF work on a serial queue and reports the outcome in one result line. filesChosen() sets
 * m_files; merge(), rotate() and compress() pass their work to write(), whose completion calls
 * finish(). These and copyText() share m_busy, which lets one of them run at a time, while page
 * counting uses the same queue without setting it. Each job works on its own copy of the file
 * list, so a new choice does not disturb it.
 */
#include "companions/writers/PDFToolsModel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QQmlEngine>

#include "companions/writers/OfficeClipboard.h"
#include "companions/writers/TextStats.h"
#include "companions/writers/WritersBridge.h"
#include "core/PolishNoun.h"
#include "core/ShownChoosers.h"
#include "platform/FileChooser.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

using Status = PdfFiles::Outcome::Status;

qint64 sizeOf(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

QString bytes(qint64 size) {
    // SI units step by 1000: 1,500,000 bytes are 1.5 MB, with the locale's decimal mark.
    return QLocale().formattedDataSize(size, 1, QLocale::DataSizeSIFormat);
}

}  // namespace

PDFToolsModel::PDFToolsModel() = default;

PDFToolsModel::~PDFToolsModel() {
    // Lets queued work finish before the members go.
    m_queue.drain();
}

PDFToolsModel& PDFToolsModel::shared() {
    return ServiceRegistry::get<PDFToolsModel>();
}

PDFToolsModel* PDFToolsModel::create(QQmlEngine*, QJSEngine*) {
    // QML would otherwise take ownership of the object returned here and delete the shared
    // instance with the engine.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

QString PDFToolsModel::summary() const {
    if (m_files.isEmpty()) return {};
    QStringList names;
    for (const QString& path : m_files) names.append(QFileInfo(path).fileName());
    return tr("%1 · %2 · %3")
        .arg(polish::files.counted(m_files.size()), polish::pages.counted(m_pages),
             names.join(", "));
}

// Returns at once; the choice arrives later in filesChosen().
void PDFToolsModel::chooseFiles() {
    FilesPanel* panel =
        Platform::get<FileChooser>().showPanel(tr("Wybierz pliki PDF"), tr("PDF (*.pdf *.PDF)"));
    ShownChoosers::shared().add(panel);
    connect(panel, &FilesPanel::completed, this, &PDFToolsModel::filesChosen);
}

// A cancelled choice keeps the earlier files. Either way the application used before the chooser
// is brought back to the front.
void PDFToolsModel::filesChosen(bool confirmed, const QList<QUrl>& files) {
    if (confirmed) {
        QStringList paths;
        for (const QUrl& url : files)
            if (url.isLocalFile()) paths.append(url.toLocalFile());
        m_files = paths;
        m_pages = 0;
        // Clears the message but keeps the last output, so reveal() still finds it.
        setResult({}, m_output);
        // Sent twice: now for the names, with 0 pages, and again once the pages are counted.
        // Counting opens each file and so runs on the queue.
        emit filesChanged();
        m_queue.run<int>(
            this,
            [paths] {
                int pages = 0;
                for (const QString& path : paths) pages += PdfFiles::pageCount(path).value_or(0);
                return pages;
            },
            [this, paths](int pages) {
                // Other files were chosen meanwhile; their own count follows.
                if (paths != m_files) return;
                m_pages = pages;
                emit filesChanged();
            });
    }
    const WritersBridge& bridge = WritersBridge::shared();
    if (const auto app = bridge.lastFrontApp() ? bridge.lastFrontApp() : bridge.targetApp())
        Platform::get<Workspace>().activate(app->pid);
}

void PDFToolsModel::merge() {
    if (m_files.size() < 2) return;
    // Translated here, so the worker gets a finished string.
    const QString suffix = tr("połączony");
    write(Operation::Merge,
          [suffix](const QStringList& files) { return PdfFiles::merge(files, suffix); });
}

// Works on the first chosen file only, as does compress().
void PDFToolsModel::rotate() {
    if (m_files.isEmpty()) return;
    const QString suffix = tr("obrócony");
    write(Operation::Rotate,
          [suffix](const QStringList& files) { return PdfFiles::rotate(files.first(), suffix); });
}

void PDFToolsModel::compress() {
    if (m_files.isEmpty()) return;
    const QString suffix = tr("mniejszy");
    write(Operation::Compress,
          [suffix](const QStringList& files) { return PdfFiles::compress(files.first(), suffix); });
}

// The callers have made sure that m_files is not empty, since first() needs an element. The size
// of that first file goes along for the compression message.
void PDFToolsModel::write(Operation operation, std::function<PdfFiles::Outcome(QStringList)> work) {
    // A request made during other work is dropped, not queued.
    if (m_busy) return;
    setBusy(true);
    const QStringList files = m_files;
    m_queue.run<std::pair<PdfFiles::Outcome, qint64>>(
        this, [files, work] { return std::pair(work(files), sizeOf(files.first())); },
        [this, operation](std::pair<PdfFiles::Outcome, qint64> result) {
            setBusy(false);
            finish(operation, result.first, result.second);
        });
}

void PDFToolsModel::finish(Operation operation, const PdfFiles::Outcome& outcome, qint64 before) {
    switch (outcome.status) {
        case Status::Written: {
            const QString name = QFileInfo(outcome.path).fileName();
            // Only a smaller copy shows sizes, the source's and the new file's.
            if (operation == Operation::Compress)
                setResult(tr("Zapisano: %1 (%2 → %3)")
                              .arg(name, bytes(before), bytes(sizeOf(outcome.path))),
                          outcome.path);
            else
                setResult(tr("Zapisano: %1").arg(name), outcome.path);
            return;
        }
        case Status::NothingOpened:
            // A merge of files none of which opens has failed; a turn or a
            // smaller copy of an unreadable file leaves the result line.
            if (operation == Operation::Merge)
                setResult(tr("Żaden z plików nie otworzył się jako PDF"), {});
            return;
        case Status::WriteFailed:
            // The empty output also leaves reveal() with nothing to show.
            setResult(tr("Nie udało się zapisać PDF"), {});
            return;
    }
}

void PDFToolsModel::copyText() {
    if (m_files.isEmpty() || m_busy) return;
    setBusy(true);
    const QStringList files = m_files;
    m_queue.run<QString>(
        this, [files] { return PdfFiles::text(files); },
        [this](const QString& text) {
            setBusy(false);
            // Done in the completion, so the pasteboard is used from this object's thread and not
            // the worker's.
            OfficeClipboard::copy(text);
            setResult(tr("Skopiowano tekst: %1").arg(polish::words.counted(textStats(text).words)),
                      {});
        });
}

void PDFToolsModel::reveal() {
    if (m_output.isEmpty()) return;
    // Without a file manager the result line says why nothing showed.
    Platform::get<Workspace>().revealFile(m_output, this,
                                          [this, output = m_output](const QString& why) {
                                              // The reason may come late; if a newer output has
                                              // replaced this one, its result line is left alone.
                                              if (m_output == output) setResult(why, output);
                                          });
}

void PDFToolsModel::waitForWork() {
    // Runs the queued jobs first; the completions they post are then delivered by hand, without an
    // event loop.
    m_queue.drain();
    QCoreApplication::sendPostedEvents(this);
}

// Message and output change together under one signal. The output passed in may be m_output
// itself, as in filesChosen(); assigning it to itself does no harm.
void PDFToolsModel::setResult(const QString& message, const QString& output) {
    if (m_message == message && m_output == output) return;
    m_message = message;
    m_output = output;
    emit resultChanged();
}

void PDFToolsModel::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    emit busyChanged();
}
