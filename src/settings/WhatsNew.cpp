#include "settings/WhatsNew.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include "core/Accent.h"
#include "core/AppVersion.h"
#include "core/KeptWindow.h"
#include "core/Settings.h"
#include "core/TitledWindow.h"
#include "core/ViewEngine.h"
#include "core/WindowRoom.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "settings/InterfaceLanguage.h"

namespace {

constexpr double kShowDelay = 1.5;

// Tells a user who ran Brimlet before from a new installation.
bool isExistingUser() {
    return Settings::hasLaunchedBefore.isStored() || Settings::tabOrder.isStored() ||
           Settings::hiddenTabs.isStored();
}

// The next run of digits or of other characters from `i` on.
QStringView nextRun(const QString& text, qsizetype& i) {
    const qsizetype start = i;
    const bool digits = text[i].isDigit();
    while (i < text.size() && text[i].isDigit() == digits) ++i;
    return QStringView(text).mid(start, i - start);
}

QVariantList releaseRows(const QList<WhatsNew::Release>& releases) {
    const QString language = WhatsNew::language();
    QVariantList rows;
    for (const WhatsNew::Release& release : releases) {
        QVariantList items;
        for (const WhatsNew::Item& item : release.items)
            items << QVariantMap{{"icon", item.icon}, {"text", item.localizedText(language)}};
        rows << QVariantMap{{"heading", releases.size() >= 2 ? "Wersja " + release.version : ""},
                            {"items", items}};
    }
    return rows;
}

}  // namespace

QString WhatsNew::Item::localizedText(const QString& language) const {
    if (language.startsWith("pl")) return pl;
    return other.value(language, en);
}

int WhatsNew::compareVersions(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool numeric = a[i].isDigit() && b[j].isDigit();
        const QStringView left = nextRun(a, i);
        const QStringView right = nextRun(b, j);
        int order = 0;
        if (numeric) {
            // By value: leading zeros and length do not count.
            const auto trim = [](QStringView run) {
                while (run.size() > 1 && run.front() == '0') run = run.mid(1);
                return run;
            };
            const QStringView l = trim(left);
            const QStringView r = trim(right);
            order = l.size() != r.size() ? int(l.size() - r.size()) : l.compare(r);
        } else {
            order = left.compare(right);
        }
        if (order != 0) return order;
    }
    return int(a.size() - i) - int(b.size() - j);
}

void WhatsNew::checkOnLaunch() {
    const std::optional<QString> stored = Settings::whatsNewLastVersion.stored();
    const QString running = appShortVersion();
    // Stored first: the window is offered once per version, even when the
    // application ends before it opens.
    Settings::whatsNewLastVersion.set(running);
    if (!stored && !isExistingUser()) return;  // a new installation
    const QString since = stored ? *stored : previousRelease();
    if (compareVersions(since, running) >= 0 || releasesSince(since).isEmpty()) return;
    Platform::get<Clock>().after(kShowDelay, qApp, [since] { show(since); });
}

QString WhatsNew::previousRelease() {
    const QString running = appShortVersion();
    for (const Release& release : all())
        if (compareVersions(release.version, running) < 0) return release.version;
    return "0";
}

QList<WhatsNew::Release> WhatsNew::releasesSince(const QString& since) {
    const QString running = appShortVersion();
    QList<Release> releases;
    for (const Release& release : all())
        if (compareVersions(release.version, running) <= 0 &&
            compareVersions(release.version, since) > 0)
            releases << release;
    return releases;
}

void WhatsNew::show(const QString& since) {
    auto* view = new QQuickView(ViewEngine::shared(), nullptr);
    view->setTitle("Co nowego");
    // As tall as the notes, as long as the screen has the room below the
    // notch; the notes scroll in the rest.
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    const QScreen* screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
    const QRect room = WindowRoom::of(*screen);
    view->setInitialProperties({
        {"title", "Co nowego w Brimlet " + appShortVersion()},
        {"thanks", "Dzięki, że jesteś z Brimlet!"},
        {"buttonTitle", "Super!"},
        {"accent", Accent::accentColor()},
        {"releases", releaseRows(releasesSince(since))},
        {"maximumHeight", WindowRoom::maximumHeight(room)},
    });
    view->setSource(ViewEngine::viewUrl("WhatsNewView.qml"));
    // Kept above the other programs' windows, and below the notch.
    makeClosableOnly(view);
    keepBelowTheNotch(view);
    if (QQuickItem* root = view->rootObject())
        QObject::connect(root, SIGNAL(closeRequested()), view, SLOT(close()));
    // The newest window replaces the one before.
    KeptWindow<WhatsNew>::keep(view);
    view->setPosition(WindowRoom::centred(room, view->size()).topLeft());
    view->show();
    view->raise();
    view->requestActivate();
}

QString WhatsNew::language() {
    // Without a choice the interface speaks Polish, whatever the system's
    // locale is.
    return InterfaceLanguage::chosenLanguage().value_or("pl");
}

QQuickView* WhatsNew::window() {
    return KeptWindow<WhatsNew>::window();
}
