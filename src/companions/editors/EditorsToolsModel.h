#pragma once

#include <QtQml/qqmlregistration.h>

#include "companions/common/CompanionToolsModel.h"

// The editors tab's tool bar: six tools, the chosen one stored in
// "editors.tool"; loudness first.
class EditorsToolsModel : public CompanionToolsModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit EditorsToolsModel(QObject* parent = nullptr);
};
