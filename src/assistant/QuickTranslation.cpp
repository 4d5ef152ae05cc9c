#include "assistant/QuickTranslation.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

QuickTranslation& QuickTranslation::shared() {
    static auto* translation = new QuickTranslation;
    return *translation;
}

void QuickTranslation::setVisible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    emit visibleChanged();
}

void QuickTranslation::setResult(const QString& result) {
    if (m_result == result) return;
    m_result = result;
    emit resultChanged();
}

void QuickTranslation::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    emit busyChanged();
}

void QuickTranslation::setFailed(bool failed) {
    if (m_failed == failed) return;
    m_failed = failed;
    emit failedChanged();
}

double QuickTranslation::cardHeight() const {
    if (m_busy || m_failed || m_result.isEmpty()) return 18;
    static const QFont font = [] {
        QFont f;
        f.setPointSizeF(12.5 * 72 / 96);  // 12.5 device-independent pixels
        return f;
    }();
    const QRectF text =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, 424, 1e6), Qt::TextWordWrap, m_result);
    return std::min(128.0, std::ceil(text.height()) + 2);
}
