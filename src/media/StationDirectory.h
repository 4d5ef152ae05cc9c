#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <optional>

#include "media/RadioStation.h"
#include "platform/SerialQueue.h"

class QNetworkReply;

// The client of the station directory web service, at the address stored in
// "radio.directoryURL" (ending in "/json/"): one request at a time, a newer
// one replacing the one in flight, whose answer is then dropped.
class StationDirectory : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    using Query = QList<QPair<QString, QString>>;

    // Answers are parsed on `parsing`.
    explicit StationDirectory(SerialQueue& parsing, QObject* parent = nullptr);

    // Asks for `path` below the directory's address with the query's values
    // percent-encoded. False, and nothing changes, when that makes no usable
    // address.
    bool fetch(const QString& path, const Query& query);
    void cancel();

signals:
    // The stations of the answer, or none when the request failed or the
    // answer was no list of stations.
    void finished(const std::optional<QList<RadioStation>>& stations);

private:
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    // Only the latest request's answer counts.
    int m_request = 0;
    SerialQueue& m_parsing;
};
