#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>
#include <utility>

#include "core/AppTheme.h"
#include "core/NotchState.h"

class PlatformTimer;

// The accent theme of the open tab. While a notch is open on a companion tab
// its accents take the colours of the application or web site that the tab
// serves; "appThemes" set to false turns this off. The chosen theme becomes
// AppTheme::current, which the accent rules of `Accent` read.
class AppThemeCenter : public QObject {
    Q_OBJECT
public:
    static AppThemeCenter& shared();

    // The chosen theme; `themeChanged` only when its id changes.
    const std::optional<AppTheme>& theme() const { return m_theme; }

    // What a notch shows: its selected tab while open, none while collapsed.
    // The theme follows the open notch that reported last, so a collapsed
    // notch on another screen does not take the accent away from an open one.
    void setTab(NotchState* notch, std::optional<NotchTab::Tab> tab);
    std::optional<NotchTab::Tab> tab() const;

    // Chooses the theme now, and copies it to AppTheme::current.
    void refresh();
    // The same from the event loop, after the change being announced is done.
    void refreshSoon();

    // The theme of a tab, from the application or page in front.
    static std::optional<AppTheme> themeFor(NotchTab::Tab tab);

    // Whether the page colours in the browser need sampling: on the browser
    // tab, for a page of no built-in site, with the themes on.
    bool needsSiteSampling() const;
    void sampleSiteIfNeeded();
    // Samples 0.6 s and 2.5 s from now, while the new page settles.
    void scheduleSiteSampling();

signals:
    void themeChanged();

private:
    friend class ServiceRegistry;
    AppThemeCenter();

    std::optional<AppTheme> m_theme;
    // Open notches and their tabs, the one that reported last at the end.
    QList<std::pair<QPointer<NotchState>, NotchTab::Tab>> m_openTabs;
    bool m_refreshQueued = false;
    // Runs only while the page colours need sampling.
    PlatformTimer* m_samplingTimer = nullptr;
};
