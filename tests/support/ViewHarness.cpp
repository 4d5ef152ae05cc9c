/*
 * Shows one QML view in a window on the shared engine and lets a test search its items, change
 * them and take pictures of them. The constructor loads the view and waits for its layout; later
 * calls run events themselves so that their effects have a chance to arrive. Problems do not stop
 * the harness: they gather in m_warnings, and errors() reports them beside the view's load errors.
 * After a failed load root() is null, which find() and findAll() accept but set() and a grab()
 * without an item do not.
 */
#include "support/ViewHarness.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItemGrabResult>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "core/ViewEngine.h"

ViewHarness::ViewHarness(const QString& fileName, QSize size, const QVariantMap& properties)
    : ViewHarness(fileName, size, properties, 0) {}

// With a size of 200×100 and a margin of 10 the root sits at (10, 10) and a window of 220×120 is
// asked for.
ViewHarness::ViewHarness(const QString& fileName, QSize size, const QVariantMap& properties,
                         int margin)
    : m_view(std::make_unique<QQuickView>(ViewEngine::shared(), nullptr)), m_margin(margin) {
    // Connected before the source loads, to catch warnings from loading too. The engine is shared,
    // so warnings of other views on it arrive as well; with the view as context, the connection
    // ends with it.
    QObject::connect(m_view->engine(), &QQmlEngine::warnings, m_view.get(),
                     [this](const QList<QQmlError>& warnings) {
                         for (const QQmlError& w : warnings) m_warnings << w.toString();
                     });
    // With a margin the root keeps its own size and place in a larger window.
    m_view->setResizeMode(margin ? QQuickView::SizeViewToRootObject
                                 : QQuickView::SizeRootObjectToView);
    m_view->setColor(Qt::transparent);
    // Must precede setSource(), which creates the root object with these values.
    m_view->setInitialProperties(properties);
    m_view->setSource(ViewEngine::viewUrl(fileName));
    if (margin && root()) {
        root()->setSize(size);
        root()->setPosition(QPointF(margin, margin));
    }
    m_view->resize(size + QSize(2 * margin, 2 * margin));
    m_view->show();
    QCoreApplication::processEvents();
    // On X the window learns its size from the server: on a busy machine the
    // root is not laid out yet after one round of events.
    const bool laidOut =
        size.isEmpty() ||
        QTest::qWaitFor([&] { return !root() || root()->size() == QSizeF(size); }, 5000);
    // The wait also ends when there is no root, so a failed load costs no five seconds and shows
    // up through its own errors.
    if (!laidOut) m_warnings << QStringLiteral("the view was not laid out at its size");
}

QQuickItem* ViewHarness::root() const {
    return m_view->rootObject();
}

namespace {

// Repeater and Loader items belong to their delegate model, not to the item
// they are shown in, so the visual tree is searched as well.
QQuickItem* findItem(QQuickItem* item, const QString& objectName) {
    // Searches the whole QObject tree below the item first; the item itself is not matched, unlike
    // in collectItems().
    if (QQuickItem* child = item->findChild<QQuickItem*>(objectName)) return child;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == objectName) return child;
        if (QQuickItem* found = findItem(child, objectName)) return found;
    }
    return nullptr;
}

// Walks the visual tree only, parents before their children, and includes the starting item.
void collectItems(QQuickItem* item, const QString& objectName, QList<QQuickItem*>& found) {
    if (item->objectName() == objectName) found.append(item);
    for (QQuickItem* child : item->childItems()) collectItems(child, objectName, found);
}

}  // namespace

QQuickItem* ViewHarness::find(const QString& objectName) const {
    return root() ? findItem(root(), objectName) : nullptr;
}

QList<QQuickItem*> ViewHarness::findAll(const QString& objectName, QQuickItem* within) const {
    QList<QQuickItem*> found;
    if (QQuickItem* start = within ? within : root()) collectItems(start, objectName, found);
    return found;
}

// Items a Repeater has dropped may await deletion while still in the visual tree; they are deleted
// first so as not to be counted. An item under a hidden parent counts as not visible.
qsizetype ViewHarness::countShown(const QString& objectName) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QQuickItem*> items = findAll(objectName);
    return std::count_if(items.begin(), items.end(),
                         [](QQuickItem* item) { return item->isVisible(); });
}

// A name the root does not declare raises no error: QObject stores it as a dynamic property.
void ViewHarness::set(const char* property, const QVariant& value) {
    root()->setProperty(property, value);
    QCoreApplication::processEvents();
}

QQuickItem* ViewHarness::add(const QByteArray& qml, QQuickItem* parent) {
    QQmlComponent component(m_view->engine());
    component.setData("import QtQuick\n" + qml, QUrl());
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        m_warnings << component.errorString();
        return nullptr;
    }
    // The QObject parent owns the item and deletes it; the visual parent puts it into the scene.
    // Neither implies the other.
    item->setParent(parent);
    item->setParentItem(parent);
    QCoreApplication::processEvents();
    return item;
}

QImage ViewHarness::grab(QQuickItem* item) {
    // An item grab keeps the alpha channel that a window grab drops offscreen.
    QSharedPointer<QQuickItemGrabResult> result = (item ? item : root())->grabToImage();
    // The grab is asynchronous: the result must be held until ready arrives, and if it does not
    // come in time the image is null.
    if (!result) return {};
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    ready.wait(5000);
    return result->image().convertToFormat(QImage::Format_ARGB32);
}

// Reads the window's pixels back from the screen, where grab() renders an item by itself. The spy
// exists before the update is requested, so the swap cannot be missed.
QImage ViewHarness::shown() {
    QSignalSpy swapped(m_view.get(), &QQuickWindow::frameSwapped);
    m_view->update();
    swapped.wait(5000);
    return m_view->screen()
        ->grabWindow(m_view->winId())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Empty when nothing went wrong; reading does not clear the collected warnings.
QString ViewHarness::errors() const {
    QStringList out;
    for (const QQmlError& e : m_view->errors()) out << e.toString();
    out << m_warnings;
    return out.join('\n');
}
