/*
 * Supplies the default person segmentation with one that returns empty masks.
 */
#include "platform/linux/NoPersonSegmentation.h"

std::unique_ptr<PersonSegmentation> PersonSegmentation::createDefault() {
    return std::make_unique<NoPersonSegmentation>();
}
