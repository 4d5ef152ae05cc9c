/*
 * Measures a volume by writing a file of equal blocks, reading it back and timing both halves with
 * the caller's clock. The call blocks until it is done. A failed step gives no result rather than
 * a partial one, and once the test file exists every return passes through finish(), which removes
 * it.
 */
#include "companions/editors/SpeedTest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/FileOperations.h"

namespace {

// Aligned for unbuffered transfers.
constexpr size_t kAlignment = 4096;

struct FreeDeleter {
    // Memory from std::aligned_alloc must go back through std::free, not delete.
    void operator()(void* p) const { std::free(p); }
};

}  // namespace

std::optional<SpeedTest::Result> SpeedTest::run(const Plan& plan, FileOperations& files,
                                                const std::function<double()>& now,
                                                const std::function<void()>& reading) {
    const qint64 total = qint64(plan.blockSize) * plan.blocks;
    const std::optional<qint64> space = files.availableSpace(plan.folder.c_str());
    // The reserve must still be free with the whole file written. The block size has to be a
    // multiple of the alignment for both the allocation and the unbuffered transfers.
    if (!space || *space < total + plan.reserve || plan.blockSize % kAlignment != 0)
        return std::nullopt;

    // Allocated and touched page by page before the clock starts.
    std::unique_ptr<char, FreeDeleter> buffer(
        static_cast<char*>(std::aligned_alloc(kAlignment, plan.blockSize)));
    if (!buffer) return std::nullopt;
    std::memset(buffer.get(), 0, plan.blockSize);

    const std::string path = plan.folder + '/' + plan.name;
    // Never follows a link nor takes over a file that is there already.
    const int out = files.createExclusive(path.c_str(), 0600);
    if (out < 0) return std::nullopt;
    auto finish = [&](std::optional<Result> result) {
        files.unlink(path.c_str());
        return result;
    };

    // Past the cache where the file system allows it, else flushed and dropped.
    const bool directWrite = files.bypassCache(out) == 0;
    const double t0 = now();
    bool written = true;
    for (int i = 0; i < plan.blocks && written; ++i)
        written = files.write(out, buffer.get(), plan.blockSize) == ssize_t(plan.blockSize);
    // The call stands before "&& written", so the file is flushed, and closed below, even after a
    // failed write. Both fall inside the timed span, so data still waiting in the cache counts as
    // writing time.
    written = files.sync(out) == 0 && written;
    if (!directWrite) files.dropCache(out);
    written = files.close(out) == 0 && written;
    const double t1 = now();
    if (!written) return finish(std::nullopt);

    // Called between the two timed spans, so the time the callback takes burdens neither speed.
    reading();
    const int in = files.openForReading(path.c_str());
    if (in < 0) return finish(std::nullopt);
    // Without this the blocks just written could come from memory instead of the volume.
    if (files.bypassCache(in) != 0) files.dropCache(in);
    const double t2 = now();
    qint64 read = 0;
    bool failed = false;
    for (;;) {
        const ssize_t n = files.read(in, buffer.get(), plan.blockSize);
        if (n < 0) failed = true;
        // Zero marks the end of the file. Short reads are fine, as they add up; a file that ends
        // early is caught by the comparison with the total.
        if (n <= 0) break;
        read += n;
    }
    files.close(in);
    const double t3 = now();
    if (failed || read != total) return finish(std::nullopt);

    // Decimal megabytes: 1,000,000,000 bytes in 0.4 s give 2500. The floor of a millisecond avoids
    // division by zero when the clock has not advanced.
    const double megabytes = double(total) / 1e6;
    return finish(Result{megabytes / std::max(0.001, t1 - t0),
                         double(read) / 1e6 / std::max(0.001, t3 - t2)});
}
