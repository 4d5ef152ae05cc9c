#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

// A saved destination folder of the send-to feature.
struct SendDestination {
    QUuid id;
    QString name;
    QString path;
    QByteArray bookmark;
    bool move = false;
    bool network = false;

    bool operator==(const SendDestination&) const = default;
};
