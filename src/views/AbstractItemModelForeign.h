#pragma once

#include <QtQml/qqml.h>

#include <QAbstractItemModel>

// Qt 6.4 declares no QML type for QAbstractItemModel, so qmllint cannot
// resolve the list models that views create (their base is unknown to it).
// Declaring the base here, without a name, makes it known to the tooling.
struct AbstractItemModelForeign {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};
