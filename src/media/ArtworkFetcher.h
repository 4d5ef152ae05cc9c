#pragma once

#include <QByteArray>
#include <QImage>
#include <QUrl>
#include <optional>

// Blocking reads of artwork for worker queues: downloads over http and https
// only, local pictures only from regular files, both capped in size, and
// pictures decoded under a size limit.
class ArtworkFetcher {
public:
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    // The body within 5 s (6 s in all), or none after an error, a time-out,
    // an oversized body or, unless `anyStatus`, an HTTP status above 399.
    static std::optional<QByteArray> fetchData(const QUrl& url, bool anyStatus = false);
    // A picture's bytes from a file:// address, or a download of an http(s) one.
    static std::optional<QByteArray> read(const QUrl& url);
    static std::optional<QImage> decode(const QByteArray& bytes);
};
