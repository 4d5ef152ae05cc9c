#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "companions/common/CompanionBridge.h"
#include "companions/common/ReadBackOff.h"
#include "companions/writers/TextStats.h"
#include "companions/writers/WordCounts.h"
#include "platform/SerialQueue.h"

class QMimeData;

class WorkTimer;

// The bridge to word processors, spreadsheets, presentation programs and PDF
// viewers: which one is in front and the kind of its document, the word
// counts its status bar shows, the statistics of a selected or copied text,
// a writing session, and its commands as its own shortcuts.
class WritersBridge : public CompanionBridge {
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString appName READ appName NOTIFY appNameChanged)
    // Counts are null while unknown.
    Q_PROPERTY(QVariant documentWords READ documentWordsValue NOTIFY countsChanged)
    Q_PROPERTY(QVariant selectionWords READ selectionWordsValue NOTIFY countsChanged)
    Q_PROPERTY(StatsSource statsSource READ statsSource NOTIFY statsChanged)
    Q_PROPERTY(QString lastSelection READ lastSelection NOTIFY lastSelectionChanged)
    Q_PROPERTY(QVariant sessionWords READ sessionWordsValue NOTIFY sessionChanged)
public:
    // The kind of the front document, stored by its raw name.
    enum class Mode { Docs, Sheets, Slides, Pdf };
    Q_ENUM(Mode)
    // Where `stats` came from.
    enum class StatsSource { None, Selection, Clipboard };
    Q_ENUM(StatsSource)

    // A titled group of the command pad.
    struct CommandGroup {
        QString title;
        QList<CompanionAction> actions;
    };

    static WritersBridge& shared();
    ~WritersBridge() override;

    static QString rawName(Mode mode);
    static std::optional<Mode> modeFromRawName(const QString& raw);
    // The kind of document a window or tab title names: by its extension,
    // else by a word in it; docs otherwise.
    static Mode modeFromTitle(const QString& title);

    Mode mode() const { return m_mode; }
    QString appName() const { return m_appName; }
    std::optional<qint64> documentWords() const { return m_counts.document; }
    std::optional<qint64> selectionWords() const { return m_counts.selection; }
    // The last read of the counts gave up before it saw the whole window.
    bool countsGaveUp() const { return m_counts.gaveUp; }
    std::optional<TextStats> stats() const { return m_stats; }
    StatsSource statsSource() const { return m_statsSource; }
    QString lastSelection() const { return m_lastSelection; }
    // The last office application seen in front; kept after it leaves.
    std::optional<RunningApplication> lastFrontApp() const { return m_lastFrontApp; }
    // The application that commands and captures aim at: the last one in
    // front, else the one in front or the first running.
    std::optional<RunningApplication> targetApp() const;
    WorkTimer& workTimer() const { return *m_workTimer; }

    // Queues one read of the document (kind and counts) or of the selection.
    Q_INVOKABLE void pollDocument();
    // As pollDocument, then `done` once the read's result is published (at
    // once when there is no office application to read).
    void pollDocumentThen(std::function<void()> done);
    Q_INVOKABLE void pollSelection();
    // The reads queued so far have run and their results are published
    // (tests and shutdown).
    void waitForReads();

    // Takes the selection now: as the application offers it, else by
    // copying it (Control+C) and reading the clipboard, which gets the
    // user's contents back afterwards. `done` receives the captured text,
    // else the last one.
    Q_INVOKABLE void captureSelection();
    void captureSelectionThen(std::function<void(QString)> done);
    // Statistics of the text on the clipboard.
    Q_INVOKABLE void useClipboard();

    // A writing session: the document's count once read afresh, and words
    // added since.
    Q_INVOKABLE void startSession();
    Q_INVOKABLE void endSession();
    std::optional<qint64> sessionStart() const { return m_sessionStart; }
    std::optional<QDateTime> sessionStartedAt() const { return m_sessionStartedAt; }
    std::optional<qint64> sessionWords() const;

    // The command table, the pad's groups and the ear bar's two sides of a
    // kind of document, in the shortcuts of the application in use.
    static const QList<CompanionAction>& table();
    QList<CompanionAction> actions() const;
    QList<CommandGroup> commandGroups(Mode mode) const;
    std::pair<QList<CompanionAction>, QList<CompanionAction>> earActions(Mode mode) const;
    Q_INVOKABLE void performCommand(const QString& id);

    // Published by the tracking and the reads; tests set them directly.
    void setMode(Mode mode);
    void setAppName(const QString& name);
    void applyCounts(const WordCounts& counts);
    void applySelection(const QString& text);

signals:
    void modeChanged();
    void appNameChanged();
    void countsChanged();
    void statsChanged();
    void lastSelectionChanged();
    void sessionChanged();

protected:
    void refreshed(bool front, std::optional<qint64> pid) override;
    // With no office application to take it, a command does nothing: the
    // companion never starts one on its own.
    void commandWithoutTarget() override {}
    void started() override;

private:
    friend class ServiceRegistry;
    WritersBridge();

    QVariant documentWordsValue() const;
    QVariant selectionWordsValue() const;
    QVariant sessionWordsValue() const;
    void setStats(const std::optional<TextStats>& stats, StatsSource source);
    void setLastSelection(const QString& text);
    void copySelection(const RunningApplication& app, std::function<void(QString)> done);
    // After the copy shortcut was typed: the copied text, and the user's
    // clipboard back.
    void readCopy(bool wasFront, int countBefore, std::shared_ptr<QMimeData> kept,
                  std::function<void(QString)> done);
    std::optional<QString> projectName() const;

    Mode m_mode = Mode::Docs;
    QString m_appName;
    WordCounts m_counts;
    std::optional<TextStats> m_stats;
    StatsSource m_statsSource = StatsSource::None;
    QString m_lastSelection;
    std::optional<qint64> m_sessionStart;
    std::optional<QDateTime> m_sessionStartedAt;
    std::optional<RunningApplication> m_lastFrontApp;
    bool m_wasFront = false;
    SerialQueue m_axQueue{"brimlet.writers.ax"};
    // An office application whose reads keep being cut short is polled less.
    ReadBackOff m_documentBackOff;
    ReadBackOff m_selectionBackOff;
    std::unique_ptr<WorkTimer> m_workTimer;
};
