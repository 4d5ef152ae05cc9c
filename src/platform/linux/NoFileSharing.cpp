/*
 * Supplies the default file sharing with an implementation whose share does nothing.
 */
#include "platform/linux/NoFileSharing.h"

std::unique_ptr<FileSharing> FileSharing::createDefault() {
    return std::make_unique<NoFileSharing>();
}
