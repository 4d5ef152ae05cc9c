/*
 * Lets the work end once: succeed() and fail() set m_finished before they emit, and whatever
 * arrives afterwards is dropped.
 */
#include "platform/PendingText.h"

void PendingText::cancel() {
    fail(Failure::Cancelled);
}

void PendingText::update(const QString& whole) {
    if (!m_finished) emit snapshot(whole);
}

void PendingText::succeed(const QString& text) {
    if (m_finished) return;
    m_finished = true;
    emit finished(text);
}

void PendingText::fail(Failure failure) {
    if (m_finished) return;
    // Set before abort(), so a failure reported from inside it is ignored.
    m_finished = true;
    abort();
    emit failed(failure);
}

void PendingText::onEnd(QObject* context,
                        std::function<void(std::optional<QString>, Failure)> done) {
    connect(this, &PendingText::finished, context, [this, done](const QString& text) {
        // Deletion waits for the event loop, as the object is still emitting here.
        deleteLater();
        done(text, Failure::Failed);
    });
    connect(this, &PendingText::failed, context, [this, done](Failure failure) {
        deleteLater();
        done(std::nullopt, failure);
    });
}
