#pragma once

#include <QStringList>

// The machine's video device nodes: the "video*" entries of its device
// folder.
namespace VideoDeviceNodes {

// The names of the folder's video device nodes.
QStringList list(const QString& folder = QStringLiteral("/dev"));
// Whether the folder holds a video device node.
bool present(const QString& folder = QStringLiteral("/dev"));
// Whether the folder holds video device nodes and the user may open none.
bool allClosedToUser(const QString& folder = QStringLiteral("/dev"));

}  // namespace VideoDeviceNodes
