#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

// One file operation in progress that a program makes visible: a download,
// a file being received, a copy. Its readings change while it runs.
class FileProgress {
public:
    enum class Kind { downloading, receiving, copying, other };

    virtual ~FileProgress() = default;

    virtual Kind kind() const = 0;
    // The file the operation writes, when known.
    virtual std::optional<QUrl> fileUrl() const = 0;
    // A name to show in place of the file's own, when the program gives one.
    virtual std::optional<QString> displayName() const = 0;
    // How many files the operation moves, when known.
    virtual std::optional<qint64> fileTotalCount() const = 0;
    // 0 … 1; NaN while the total is not known.
    virtual double fractionCompleted() const = 0;
    virtual bool isCancelled() const = 0;
};

// Tells subscribers about the file operations in progress in a folder.
class FileProgressCenter {
public:
    // Called when the operation ends, however it ends.
    using Unpublished = std::function<void()>;
    // Called for each operation that starts; returns what to call at its end.
    using Published = std::function<Unpublished(std::shared_ptr<FileProgress>)>;
    using Token = quint64;

    virtual ~FileProgressCenter() = default;
    static std::unique_ptr<FileProgressCenter> createDefault();

    // False where no operation can ever be seen: subscriptions then hear nothing.
    virtual bool isAvailable() const = 0;
    // Both handlers may be called on any thread.
    virtual Token subscribe(const QString& folder, Published published) = 0;
    virtual void unsubscribe(Token token) = 0;
};
