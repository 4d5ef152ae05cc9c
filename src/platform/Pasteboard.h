#pragma once

#include <QDeadlineTimer>
#include <QMimeData>
#include <QObject>
#include <QStringList>
#include <memory>

// The general pasteboard (the clipboard).
class Pasteboard : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<Pasteboard> createDefault();

    // Replaces the pasteboard's contents with one item.
    virtual void write(std::unique_ptr<QMimeData> item) = 0;
    // What the pasteboard holds now; nullptr when it is empty. The owner is
    // asked on the calling thread and may take long to answer: main thread
    // only, for our own writes and quick looks.
    virtual const QMimeData* current() const = 0;
    // The contents for a worker thread: data are asked of their owner as they
    // are read, each answer waited for until `deadline` at most, and no format
    // gives more than `maxBytes` + 1 bytes. Callable from any thread; the
    // result is used on the thread that asked. nullptr when empty.
    virtual std::unique_ptr<QMimeData> snapshot(QDeadlineTimer deadline,
                                                qsizetype maxBytes) const = 0;
    // Grows with every change of the contents, ours or another application's;
    // a write has counted by the time it returns.
    virtual int changeCount() const = 0;

signals:
    // The contents changed, ours or another application's; on the main thread.
    void changed();
};

// Whether the copying application marked the copy as concealed, transient or
// generated (password managers do), so that no one else keeps or reads it.
bool isConcealedCopy(const QStringList& formats);
