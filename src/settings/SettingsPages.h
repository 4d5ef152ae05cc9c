#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

class QQmlEngine;
class QJSEngine;

// The six pages of the settings in sidebar order, each with its raw name,
// title, symbol and tint.
class SettingsPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList cases READ cases CONSTANT)
public:
    enum class Page { General, Look, Activities, Tabs, Reminders, About };

    static SettingsPages* create(QQmlEngine*, QJSEngine*);

    static const QList<Page>& allPages();
    static QString rawValue(Page page);
    static std::optional<Page> fromRawValue(const QString& raw);
    static QString title(Page page);
    static QString symbol(Page page);
    static QColor tint(Page page);
    // The page named by the developer switch "debugSettingsPage", else general.
    static Page initialPage();

    // Each page as {raw, title, symbol, tint}.
    QVariantList cases() const;
    Q_INVOKABLE QString titleOf(const QString& raw) const;
    Q_INVOKABLE QString symbolOf(const QString& raw) const;
    Q_INVOKABLE QColor tintOf(const QString& raw) const;

private:
    SettingsPages() = default;
};
