#pragma once

#include <sys/stat.h>

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <string>

#include "send/SendDestination.h"
#include "send/TransferOutcome.h"
#include "send/TreeCopy.h"

class FileOperations;
class TransferContext;

// The worker of one send job: copies or moves the dropped items into the
// destination's folder, one after another, on a worker thread. A file is
// never overwritten: every target is created under a free name; moves on one
// file system are renames that refuse to replace, other moves copy first and
// delete only the source entries that were copied whole.
class SendTransfer {
public:
    SendTransfer(FileOperations& fs, TransferContext& context);

    TransferOutcome run(const QList<QUrl>& urls, const SendDestination& destination, bool move);

    // Bytes of the regular files of an item, its whole tree for a folder,
    // without following links; 0 when unreadable.
    qint64 itemSize(const std::string& path);

private:
    enum class Placement { Elsewhere, InPlace };

    Placement placement(const std::string& source, const struct stat& st);
    std::optional<TransferError> moveByRename(const std::string& source, bool* crossDevice);
    std::optional<TransferError> copy(const std::string& source, bool move, int index,
                                      TransferOutcome* outcome);

    FileOperations& m_fs;
    TransferContext& m_context;
    std::string m_folder;
    std::string m_folderReal;
    struct stat m_folderStat {};
    QString m_kept;  // why a copied source was left in place, for the first such item
};
