#pragma once

#include <QVariantList>

#include "companions/common/CompanionAction.h"

// Commands as the views read them: id, title, icon, hint, help and
// available, one map each.
QVariantList toVariantList(const QList<CompanionAction>& actions);
