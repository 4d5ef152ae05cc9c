/*
 * Presents the shared ColorBook to QML and adds one piece of state of its own, the label of the
 * format just copied. Reads go to the book each time, and its changed() signal is passed on so
 * that bindings read again. Picking and adding go straight to the book, which answers through the
 * same signal.
 */
#include "companions/designers/ColorsPanelModel.h"

#include <QMimeData>

#include "companions/designers/ColorBook.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"

ColorsPanelModel::ColorsPanelModel(QObject* parent) : QObject(parent) {
    connect(&ColorBook::shared(), &ColorBook::changed, this, &ColorsPanelModel::changed);
}

QString ColorsPanelModel::selected() const {
    return ColorBook::shared().selected();
}

QColor ColorsPanelModel::selectedColor() const {
    return ColorBook::color(selected());
}

QVariantList ColorsPanelModel::formats() const {
    QVariantList list;
    for (const ColorBook::Format& format : ColorBook::formats(selected()))
        list.append(QVariantMap{{"label", format.label}, {"value", format.value}});
    return list;
}

QVariantList ColorsPanelModel::history() const {
    // Entries are matched by text; none is marked while the selected colour is not in the history.
    const QString current = selected();
    QVariantList list;
    for (const QString& hex : ColorBook::shared().history())
        list.append(QVariantMap{
            {"hex", hex}, {"color", ColorBook::color(hex)}, {"selected", hex == current}});
    return list;
}

QString ColorsPanelModel::statusText() const {
    return m_copied.isEmpty() ? "Kliknij format, żeby skopiować" : "Skopiowano: " + m_copied;
}

void ColorsPanelModel::pick() {
    ColorBook::shared().pick();
}

void ColorsPanelModel::add(const QString& hex) {
    ColorBook::shared().add(hex);
}

void ColorsPanelModel::copy(const QString& label) {
    // The formats are built afresh from the selected colour, so the copied value is the one on
    // show. An unknown label copies nothing and leaves the status as it was.
    for (const ColorBook::Format& format : ColorBook::formats(selected())) {
        if (format.label != label) continue;
        auto item = std::make_unique<QMimeData>();
        item->setText(format.value);
        Platform::get<Pasteboard>().write(std::move(item));
        setCopied(label);
        // A later copy of another format keeps its own label.
        Platform::get<Clock>().after(kCopiedFor, this, [this, label] {
            if (m_copied == label) setCopied({});
        });
        return;
    }
}

void ColorsPanelModel::setCopied(const QString& label) {
    // Copying the same format again while its label shows emits nothing.
    if (m_copied == label) return;
    m_copied = label;
    emit copiedChanged();
}
