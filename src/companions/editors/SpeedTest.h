#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>
#include <string>

class FileOperations;

// One measurement of a volume's sequential speed: a new file of zero bytes
// written in large blocks past the page cache, read back the same way and
// removed before the answer is given. Blocks; run it off the main thread.
class SpeedTest {
public:
    struct Plan {
        std::string folder;  // on the volume measured
        std::string name;    // of the test file, new in `folder`
        size_t blockSize = size_t(8) << 20;
        int blocks = 128;
        // Left free on the volume once the file is written: a test never
        // fills a disk.
        qint64 reserve = qint64(1) << 30;
    };
    // In megabytes (10^6 bytes) a second.
    struct Result {
        double write = 0;
        double read = 0;
        bool operator==(const Result&) const = default;
    };

    // `now` is a clock in seconds; `reading` is called once the whole file
    // is written. None when any step failed: too little space, the name
    // taken, a short write, an error while reading or fewer bytes read back.
    static std::optional<Result> run(const Plan& plan, FileOperations& files,
                                     const std::function<double()>& now,
                                     const std::function<void()>& reading);
};
