#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

// Pictures of a video downloaded from the video site: the first of the
// addresses whose server answers 200 with a picture, at most kMaxBytes of
// it and decoded no larger than kMaxSize; a null image when none does.
namespace ThumbnailFetch {

inline constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
inline constexpr QSize kMaxSize{1920, 1080};

void firstPicture(QNetworkAccessManager& network, QList<QUrl> addresses, QObject* context,
                  std::function<void(QImage)> done);

}  // namespace ThumbnailFetch
