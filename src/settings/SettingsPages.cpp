/*
 * Builds the list of settings pages that the sidebar shows and maps raw page names to pages and
 * back. The static functions work on the enum; cases() packs their results into maps for QML, and
 * titleOf, symbolOf and tintOf first turn a raw name into a page through fromRawValue. Nothing
 * here changes after construction, so there is no state to keep in step.
 */
#include "settings/SettingsPages.h"

#include <QQmlEngine>

#include "core/Settings.h"
#include "core/SystemColors.h"

// Each call makes a new object and leaves its ownership as it is, so the QML engine that asked for
// it owns and deletes it.
SettingsPages* SettingsPages::create(QQmlEngine*, QJSEngine*) {
    return new SettingsPages;
}

// Sets the sidebar order and also which pages exist for lookups: a page missing here would be
// absent from cases(), and fromRawValue would not find it.
const QList<SettingsPages::Page>& SettingsPages::allPages() {
    static const QList<Page> pages{Page::General, Page::Look,      Page::Activities,
                                   Page::Tabs,    Page::Reminders, Page::About};
    return pages;
}

QString SettingsPages::rawValue(Page page) {
    switch (page) {
        case Page::General:
            return "general";
        case Page::Look:
            return "look";
        case Page::Activities:
            return "activities";
        case Page::Tabs:
            return "tabs";
        case Page::Reminders:
            return "reminders";
        case Page::About:
            return "about";
    }
    return {};
}

// Compares against rawValue of each page, so the names are spelled in one place only. "tabs" fails
// on the first three pages and matches the fourth; the match is exact, so "Tabs" gives nullopt.
std::optional<SettingsPages::Page> SettingsPages::fromRawValue(const QString& raw) {
    for (Page page : allPages())
        if (rawValue(page) == raw) return page;
    return std::nullopt;
}

QString SettingsPages::title(Page page) {
    switch (page) {
        case Page::General:
            return "Ogólne";
        case Page::Look:
            return "Wygląd";
        case Page::Activities:
            return "Aktywności";
        case Page::Tabs:
            return "Zakładki";
        case Page::Reminders:
            return "Przypomnienia";
        case Page::About:
            return "O Brimlet";
    }
    return {};
}

QString SettingsPages::symbol(Page page) {
    switch (page) {
        case Page::General:
            return "gearshape.fill";
        case Page::Look:
            return "paintpalette.fill";
        case Page::Activities:
            return "bolt.fill";
        case Page::Tabs:
            return "rectangle.3.group.fill";
        case Page::Reminders:
            return "bell.fill";
        case Page::About:
            return "info.circle.fill";
    }
    return {};
}

QColor SettingsPages::tint(Page page) {
    switch (page) {
        case Page::General:
            return SystemColors::gray();
        case Page::Look:
            return SystemColors::pink();
        case Page::Activities:
            return SystemColors::orange();
        case Page::Tabs:
            return SystemColors::blue();
        case Page::Reminders:
            return SystemColors::red();
        case Page::About:
            return SystemColors::indigo();
    }
    return {};
}

// A stored "look" opens the look page; a text that names no page falls back to general.
SettingsPages::Page SettingsPages::initialPage() {
    return fromRawValue(Settings::debugSettingsPage.value()).value_or(Page::General);
}

QVariantList SettingsPages::cases() const {
    QVariantList list;
    for (Page page : allPages())
        list << QVariantMap{{"raw", rawValue(page)},
                            {"title", title(page)},
                            {"symbol", symbol(page)},
                            {"tint", tint(page)}};
    return list;
}

QString SettingsPages::titleOf(const QString& raw) const {
    const auto page = fromRawValue(raw);
    return page ? title(*page) : QString();
}

QString SettingsPages::symbolOf(const QString& raw) const {
    const auto page = fromRawValue(raw);
    return page ? symbol(*page) : QString();
}

// An unknown name gives an invalid QColor, as titleOf and symbolOf give an empty string.
QColor SettingsPages::tintOf(const QString& raw) const {
    const auto page = fromRawValue(raw);
    return page ? tint(*page) : QColor();
}
