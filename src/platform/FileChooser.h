#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <memory>

// One shown panel in which the user picks files. It reports once, on the
// main thread, and then deletes itself.
class FilesPanel : public QObject {
    Q_OBJECT
signals:
    // `confirmed` false when cancelled; `files` in the panel's order.
    void completed(bool confirmed, const QList<QUrl>& files);
};

// Shows panels for choosing existing files.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    static std::unique_ptr<FileChooser> createDefault();

    // A new panel in front of every other window that chooses one or more
    // files matching `nameFilter` ("PDF (*.pdf)"), with `message` as its
    // title.
    virtual FilesPanel* showPanel(const QString& message, const QString& nameFilter) = 0;
};
