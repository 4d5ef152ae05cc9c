#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <span>

#include "core/Setting.h"

// A companion tab's tool bar: its tools in the bar's order, the chosen one
// stored in a setting. A stored name of no tool shows the fallback tool's
// panel (the first tool's unless a tab says otherwise) and highlights no chip.
class CompanionToolsModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // {raw, title, symbol, selected} per tool, in the bar's order.
    Q_PROPERTY(QVariantList tools READ tools NOTIFY changed)
    // The raw name of the tool whose panel shows.
    Q_PROPERTY(QString shown READ shown NOTIFY changed)
public:
    struct Tool {
        const char* raw;
        const char* title;
        const char* symbol;
    };

    QVariantList tools() const;
    QString shown() const;

    Q_INVOKABLE void choose(const QString& raw);

signals:
    void changed();

protected:
    CompanionToolsModel(std::span<const Tool> tools, const Setting<QString>& chosen,
                        QObject* parent);
    // A tool's title as the bar shows it.
    virtual QString titleOf(const char* title) const { return QString::fromUtf8(title); }
    // The tools on offer now, in the bar's order: the constructor's list.
    virtual std::span<const Tool> offered() const { return m_tools; }
    // The raw name the bar highlights: the stored one.
    virtual QString selected() const { return m_chosen.value(); }
    virtual void store(const QString& raw) const { m_chosen.set(raw); }
    // The tool shown when the stored one is not on offer.
    virtual QString fallback() const { return QString::fromLatin1(offered().front().raw); }

private:
    std::span<const Tool> m_tools;
    const Setting<QString>& m_chosen;
};
