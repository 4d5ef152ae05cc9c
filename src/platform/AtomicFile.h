#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Replaces `path` with `data` in one step, making its folder first; a reader
// sees the old file or the new one, never half of it. The write counts only
// when every byte, the sync to disk and the rename succeeded: otherwise the
// old file stays as it was and the reason (in Polish) is returned. A link at
// `path` is written through when it leads to a regular file, which is then
// replaced in its own folder; anything else in its place (a folder, a
// device, a FIFO, a link to one of them) is refused and left alone.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& data);
// As above, but `stillCurrent` is asked right before the file is replaced,
// once the new bytes are on disk: when it says the file changed since `data`
// was made from it, nothing is replaced, `overtaken` is set and none is
// returned. With `replaced`, a write that succeeded leaves there a descriptor
// of the file it replaced, open for reading (-1 when there was none), for the
// caller to close: a program that opened that file before it was replaced
// may still write into it.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& data,
                                           const std::function<bool()>& stillCurrent,
                                           bool* overtaken, int* replaced = nullptr);

// The mode the user's umask gives a new file.
mode_t newFileMode();
