#include "send/FileIconItem.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <mutex>

namespace {

// The theme Debian installs with every desktop, which has an icon for each
// file kind.
const QString kShippedTheme = QStringLiteral("Adwaita");

bool installed(const QString& theme) {
    for (const QString& dir : QIcon::themeSearchPaths())
        if (QFileInfo::exists(QDir(dir).filePath(theme + "/index.theme"))) return true;
    return false;
}

// A desktop that names no icon theme (openbox, a bare X session) leaves Qt
// on hicolor, which holds application icons only: every file kind would come
// out blank. The shipped theme stands in then, and for a named theme that is
// not installed; a theme the desktop chose and has is kept.
void chooseIconTheme() {
    static std::once_flag once;
    std::call_once(once, [] {
        const QString current = QIcon::themeName();
        if (current != QLatin1String("hicolor") && !current.isEmpty() && installed(current)) return;
        if (installed(kShippedTheme)) QIcon::setThemeName(kShippedTheme);
    });
}

// Drawn where no theme on this machine has an icon: a page with a folded
// corner, or a folder, so the tile never stands empty.
void paintDrawnIcon(QPainter* painter, const QRectF& bounds, bool folder) {
    const qreal side = std::min(bounds.width(), bounds.height());
    const QRectF box(bounds.center() - QPointF(side, side) / 2, QSizeF(side, side));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (folder) {
        const QRectF body = box.adjusted(side * 0.06, side * 0.24, -side * 0.06, -side * 0.12);
        painter->setBrush(QColor(0x5e, 0x9c, 0xe0));
        painter->drawRoundedRect(QRectF(body.topLeft() - QPointF(0, side * 0.08),
                                        QSizeF(body.width() * 0.42, side * 0.16)),
                                 side * 0.04, side * 0.04);
        painter->setBrush(QColor(0x8c, 0xbc, 0xf0));
        painter->drawRoundedRect(body, side * 0.06, side * 0.06);
    } else {
        const QRectF page = box.adjusted(side * 0.16, side * 0.06, -side * 0.16, -side * 0.06);
        const qreal fold = page.width() * 0.32;
        QPainterPath outline;
        outline.moveTo(page.topLeft());
        outline.lineTo(page.right() - fold, page.top());
        outline.lineTo(page.right(), page.top() + fold);
        outline.lineTo(page.bottomRight());
        outline.lineTo(page.bottomLeft());
        outline.closeSubpath();
        painter->setBrush(QColor(0xf2, 0xf2, 0xf2));
        painter->drawPath(outline);
        QPainterPath corner;
        corner.moveTo(page.right() - fold, page.top());
        corner.lineTo(page.right() - fold, page.top() + fold);
        corner.lineTo(page.right(), page.top() + fold);
        corner.closeSubpath();
        painter->setBrush(QColor(0xb8, 0xb8, 0xb8));
        painter->drawPath(corner);
    }
    painter->restore();
}

}  // namespace

FileIconItem::FileIconItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

QIcon FileIconItem::iconFor(const QString& name, bool folder) {
    chooseIconTheme();
    if (folder) return QIcon::fromTheme("folder", QIcon::fromTheme("inode-directory"));
    // By name only: reading the file's head would block the view.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(),
                                                              QIcon::fromTheme("text-x-generic")));
}

void FileIconItem::setUrl(const QUrl& url) {
    if (url == m_url) return;
    m_url = url;
    m_icon = iconFor(url.fileName(), m_folder);
    emit urlChanged();
    update();
}

void FileIconItem::setFolder(bool folder) {
    if (folder == m_folder) return;
    m_folder = folder;
    m_icon = iconFor(m_url.fileName(), folder);
    emit urlChanged();
    update();
}

void FileIconItem::paint(QPainter* painter) {
    if (m_icon.isNull())
        paintDrawnIcon(painter, boundingRect(), m_folder);
    else
        m_icon.paint(painter, boundingRect().toAlignedRect());
}
