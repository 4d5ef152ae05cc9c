#include "platform/linux/PrimarySelection.h"

#include "platform/linux/X11SelectionContents.h"

namespace {

// How long the selecting application may take to answer, and how much of its
// selection is read: enough to tell a selection over the assistant's limit.
constexpr int kAnswerMs = 250;
constexpr qsizetype kMaxBytes = 64 * 1024;

}  // namespace

std::optional<QString> PrimarySelection::read() const {
    const auto contents = X11SelectionContents::read(QDeadlineTimer(kAnswerMs), kMaxBytes,
                                                     X11SelectionContents::Selection::Primary);
    if (!contents || !contents->hasText()) return std::nullopt;
    const QString text = contents->text();
    if (text.isEmpty()) return std::nullopt;
    return text;
}
