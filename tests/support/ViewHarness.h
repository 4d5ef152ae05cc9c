#pragma once

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QVariantMap>
#include <memory>

// Loads one view of the "Brimlet" module into a window of its own, shows it
// (offscreen in tests) and gives its items and a picture of it.
class ViewHarness {
public:
    ViewHarness(const QString& fileName, QSize size, const QVariantMap& properties = {});
    // The view at `size` in the middle of a window `margin` larger on every
    // side: what it paints beyond its bounds shows in the window's picture.
    ViewHarness(const QString& fileName, QSize size, const QVariantMap& properties, int margin);

    QQuickItem* root() const;
    QQuickItem* find(const QString& objectName) const;
    // Every item of the visual tree under `within` (the root when null) with
    // this name, in tree order: the delegates of a Repeater, say.
    QList<QQuickItem*> findAll(const QString& objectName, QQuickItem* within = nullptr) const;
    // How many items of this name show, once the ones a Loader replaced are gone.
    qsizetype countShown(const QString& objectName);
    void set(const char* property, const QVariant& value);
    // Makes an item from QML text (QtQuick is imported) and lays it into
    // `parent` above its other children: a probe put into a view.
    QQuickItem* add(const QByteArray& qml, QQuickItem* parent);
    // A picture of the whole view, or of one item of it.
    QImage grab(QQuickItem* item = nullptr);
    // What the window's own frames left in its backing store once the next
    // frame is drawn: each frame repaints only what changed, over the last.
    // (Under the offscreen platform, whose screen reads that store.)
    QImage shown();
    // What failed to load, and what the engine warned of while the view
    // was shown (a component that could not be made, a broken binding).
    QString errors() const;

    int margin() const { return m_margin; }

private:
    std::unique_ptr<QQuickView> m_view;
    int m_margin = 0;
    QStringList m_warnings;
};
