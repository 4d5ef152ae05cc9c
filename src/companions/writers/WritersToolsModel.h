#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QVariant>

#include "companions/common/CompanionToolsModel.h"
#include "companions/common/WorkTimer.h"
#include "companions/writers/WritersBridge.h"

// The writers tab's tool bar: the tools of the kind of document in front,
// the one chosen for each kind remembered in "writers.tools" as pairs such
// as "docs=dictionary,sheets=percent", and the document's word badge.
class WritersToolsModel : public CompanionToolsModel {
    Q_OBJECT
    QML_ELEMENT
    // The document's word count while a text document is in front, else null.
    Q_PROPERTY(QVariant wordBadge READ wordBadge NOTIFY wordBadgeChanged)
    // The noun after the badge's count: "słowo", "słowa" or "słów".
    Q_PROPERTY(QString wordBadgeUnit READ wordBadgeUnit NOTIFY wordBadgeChanged)
    Q_PROPERTY(WorkTimer* workTimer READ workTimer CONSTANT)
public:
    explicit WritersToolsModel(QObject* parent = nullptr);

    // The tools of a kind of document, in the bar's order; the first is the
    // kind's own.
    static std::span<const Tool> toolsForMode(WritersBridge::Mode mode);
    // The stored pairs as kind -> tool; pieces that are not one "a=b" pair
    // are skipped. Of a kind named twice the later pair wins.
    static QHash<QString, QString> storedTools(const QString& text);
    // The stored tool of the kind when it offers that tool, else its first.
    static QString currentTool(WritersBridge::Mode mode, const QString& text);

    QVariant wordBadge() const;
    QString wordBadgeUnit() const;
    WorkTimer* workTimer() const;

signals:
    void wordBadgeChanged();

protected:
    QString titleOf(const char* title) const override { return tr(title); }
    std::span<const Tool> offered() const override;
    QString selected() const override;
    void store(const QString& raw) const override;
};
