#pragma once

#include <sys/stat.h>

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FileOperations;
class TransferContext;

// A failed file operation: the errno read right after the call, and a text of
// our own where the system has none.
struct TransferError {
    int code = 0;
    QString text;

    QString describe() const;
};

// Copies one dropped item (a file, a folder tree or a link, never following
// links) into a folder under the first free form of its name, creating every
// entry exclusively. The copy is made under a hidden temporary name in that
// folder and renamed into place only once whole and on disk, so that a copy
// cut short (a crash, a kill, a power cut) never looks like a whole file;
// what such a copy leaves is removed by `removeLeftovers`. It remembers what
// it created, so that a failed or cancelled copy removes only that, and what
// it copied, so that a move deletes only those source entries, and only when
// they are unchanged.
class TreeCopy {
public:
    TreeCopy(FileOperations& fs, TransferContext& context);

    std::optional<TransferError> run(const std::string& source, const std::string& folder);
    // The path created for the item, once created.
    const std::string& target() const { return m_target; }
    // Every entry's mode and times were carried over.
    bool complete() const { return m_complete; }

    void removeCreated();
    // Deletes the copied source entries, each only when it is still the
    // entry that was copied; stops at the first that cannot go.
    std::optional<TransferError> removeSource();

    // The first free name in `folder` for `name`: the name itself, then
    // "stem 2.ext", "stem 3.ext" … Creating it is left to `create`, which
    // returns 0 or -1 with errno, so that a clash takes the next name.
    static std::optional<TransferError> createUnique(
        const std::string& folder, const std::string& name,
        const std::function<int(const std::string& path)>& create, std::string* created);
    static std::string candidateName(const std::string& name, int n);

    // Removes the temporaries that copies of earlier runs on this machine
    // left in `folder` when they were cut short.
    static void removeLeftovers(FileOperations& fs, const std::string& folder);

    // Ordinary files, folders and links; FIFOs, sockets and devices are refused.
    static bool isTransferable(mode_t mode);
    static TransferError refused(const std::string& path);

private:
    struct Copied {
        std::string path;
        struct stat st;
    };

    std::optional<TransferError> copyEntry(const std::string& source, const struct stat& st,
                                           const std::string& target, int fd);
    std::optional<TransferError> create(const std::string& source, const struct stat& st,
                                        const std::string& target, int* fd);
    std::optional<TransferError> copyFile(const std::string& source, const struct stat& st, int out,
                                          const std::string& target);
    std::optional<TransferError> copyData(int in, int out);
    std::optional<TransferError> copyChildren(const std::string& source, const std::string& target);
    void carryMetadata(const std::string& source, const struct stat& st, const std::string& target);
    // Gives the whole copy its name: the first free one.
    std::optional<TransferError> place(const std::string& staged, const std::string& folder,
                                       const std::string& name, bool isFolder);
    static void removeTree(FileOperations& fs, const std::string& path);

    FileOperations& m_fs;
    TransferContext& m_context;
    bool m_complete = true;
    std::string m_target;
    std::vector<std::string> m_created;  // in creation order
    std::vector<Copied> m_copied;        // children before their folder
};
