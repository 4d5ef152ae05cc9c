#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

// One shown panel in which the user picks a folder. It reports once, on the
// main thread, and then deletes itself.
class FolderPanel : public QObject {
    Q_OBJECT
signals:
    // `response` 1 when the user confirmed, 0 when cancelled; `folder` the
    // chosen folder, empty when there is none.
    void completed(int response, const QUrl& folder);
};

// Shows panels for choosing a folder.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    static std::unique_ptr<FolderChooser> createDefault();

    // A new panel in front of every other window that chooses one folder and
    // may create folders, with `prompt` on its confirm button and `message`
    // above the files, opened on `start` (the home folder when empty or
    // gone). Several panels may be shown together.
    virtual FolderPanel* showPanel(const QString& prompt, const QString& message,
                                   const QString& start) = 0;
};
