/*
 * Supplies the default listening mode log with one that opens no stream.
 */
#include "platform/linux/NoListeningModeLog.h"

std::unique_ptr<ListeningModeLog> ListeningModeLog::createDefault() {
    return std::make_unique<NoListeningModeLog>();
}
