#pragma once

#include <QByteArray>
#include <QImage>
#include <QUrl>
#include <functional>
#include <optional>

class QObject;

// Artwork reads: downloads over http and https only, local pictures only
// from regular files, both capped in size, and pictures decoded under a size
// limit.
class ArtworkFetcher {
public:
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    // A download that has sent nothing for this long, or is not done after
    // the second, gives up.
    static constexpr int kSilenceMs = 5000;
    static constexpr double kLongestSeconds = 6;

    using Done = std::function<void(std::optional<QByteArray>)>;

    // What a download brought: the body, or none. Only a failure of the
    // connection on the way (refused, dropped, timed out) may go otherwise
    // at another try; an oversized body, a redirect loop or an HTTP status
    // would come back the same.
    struct Fetched {
        std::optional<QByteArray> body;
        bool transportError = false;
    };
    using Answer = std::function<void(Fetched)>;

    // Starts a download on the calling thread, which runs an event loop (the
    // main thread); `done` follows there, unless `context` is gone, with the
    // body, or none after an error, a time-out, an oversized body or, unless
    // `anyStatus`, an HTTP status above 399.
    static void fetch(const QUrl& url, QObject* context, Answer done, bool anyStatus = false);
    static void fetchData(const QUrl& url, QObject* context, Done done, bool anyStatus = false);
    // A picture's bytes from a file:// address; blocks: on a worker queue.
    static std::optional<QByteArray> readFile(const QUrl& url);
    static std::optional<QImage> decode(const QByteArray& bytes);
};
