#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

// One entry of the clipboard history; entries are told apart by id alone.
struct ClipItem {
    QUuid id;
    QString text;
    QDateTime date;

    bool operator==(const ClipItem& other) const { return id == other.id; }
};
