#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QUrl>

#include "companions/writers/PdfFiles.h"
#include "platform/SerialQueue.h"

class QQmlEngine;
class QJSEngine;

// The PDF tools: the chosen PDF files, and the merge, text copy, smaller
// copy and quarter turn made of them, each written next to the first chosen
// file. One instance for the program, so the choice and the last result
// outlast the tool's panel. The work runs on a queue of its own.
class PDFToolsModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PDFTools)
    QML_SINGLETON
    Q_PROPERTY(int fileCount READ fileCount NOTIFY filesChanged)
    // "2 plików · 7 stron · a.pdf, b.pdf"; empty with no file chosen.
    Q_PROPERTY(QString summary READ summary NOTIFY filesChanged)
    // The result line; empty before any operation.
    Q_PROPERTY(QString message READ message NOTIFY resultChanged)
    Q_PROPERTY(bool hasOutput READ hasOutput NOTIFY resultChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    static PDFToolsModel& shared();
    static PDFToolsModel* create(QQmlEngine*, QJSEngine*);
    ~PDFToolsModel() override;

    QStringList files() const { return m_files; }
    int fileCount() const { return int(m_files.size()); }
    QString summary() const;
    QString message() const { return m_message; }
    QString output() const { return m_output; }
    bool hasOutput() const { return !m_output.isEmpty(); }
    bool busy() const { return m_busy; }

    // The open dialog; its answer goes to filesChosen.
    Q_INVOKABLE void chooseFiles();
    // A confirmed choice replaces the files and clears the message; in every
    // case the office application gets the focus back.
    void filesChosen(bool confirmed, const QList<QUrl>& files);

    Q_INVOKABLE void merge();
    Q_INVOKABLE void copyText();
    Q_INVOKABLE void compress();
    Q_INVOKABLE void rotate();
    Q_INVOKABLE void reveal();

    // The queued work has run and its result is published (tests).
    void waitForWork();

signals:
    void filesChanged();
    void resultChanged();
    void busyChanged();

private:
    friend class ServiceRegistry;
    PDFToolsModel();

    enum class Operation { Merge, Rotate, Compress };
    void write(Operation operation, std::function<PdfFiles::Outcome(QStringList)> work);
    void finish(Operation operation, const PdfFiles::Outcome& outcome, qint64 before);
    void setResult(const QString& message, const QString& output);
    void setBusy(bool busy);

    QStringList m_files;
    int m_pages = 0;
    QString m_message;
    QString m_output;
    bool m_busy = false;
    SerialQueue m_queue{"brimlet.writers.pdf"};
};
