/*
 * Keeps the fixed look of each device category in one table: raw name, title, symbol and gradient
 * colours. The per-category getters go through row(), which indexes the table by enum value, while
 * categoryFromRawName() and allCategories() walk it from the top. A new category therefore needs
 * an enumerator and a row at the same position.
 */
#include "activities/DeviceInfo.h"

#include <QCoreApplication>

#include "core/SystemColors.h"

namespace {

// Holds only plain pointers to literals and functions; QString and QColor values are made when a
// getter asks for them.
struct CategoryRow {
    DeviceInfo::Category category;
    const char* raw;
    const char* title;
    const char* symbol;
    // The gradient ends are stored as functions, called in gradient() and not while the table is
    // being set up.
    QColor (*top)();
    QColor (*bottom)();
};

using C = DeviceInfo::Category;
namespace S = SystemColors;

// Row order must equal the order of DeviceInfo::Category. QT_TRANSLATE_NOOP leaves the title as it
// is and only marks it for the translation tools; the lookup happens in title().
const CategoryRow kRows[] = {
    {C::iphone, "iphone", QT_TRANSLATE_NOOP("DeviceInfo", "iPhone"), "iphone", S::blue, S::indigo},
    {C::ipad, "ipad", QT_TRANSLATE_NOOP("DeviceInfo", "iPad"), "ipad.landscape", S::blue,
     S::indigo},
    {C::phone, "phone", QT_TRANSLATE_NOOP("DeviceInfo", "Telefon"), "smartphone", S::blue,
     S::indigo},
    {C::keyboard, "keyboard", QT_TRANSLATE_NOOP("DeviceInfo", "Klawiatura"), "keyboard.fill",
     S::white, S::lightGray},
    {C::mouse, "mouse", QT_TRANSLATE_NOOP("DeviceInfo", "Mysz"), "computermouse.fill", S::white,
     S::lightGray},
    {C::trackpad, "trackpad", QT_TRANSLATE_NOOP("DeviceInfo", "Trackpad"),
     "rectangle.and.hand.point.up.left.fill", S::white, S::lightGray},
    {C::gamepad, "gamepad", QT_TRANSLATE_NOOP("DeviceInfo", "Kontroler do gier"),
     "gamecontroller.fill", S::purple, S::pink},
    {C::webcam, "webcam", QT_TRANSLATE_NOOP("DeviceInfo", "Kamera internetowa"), "web.camera.fill",
     S::teal, S::blue},
    {C::camera, "camera", QT_TRANSLATE_NOOP("DeviceInfo", "Aparat"), "camera.fill", S::teal,
     S::blue},
    {C::microphone, "microphone", QT_TRANSLATE_NOOP("DeviceInfo", "Mikrofon"), "mic.fill",
     S::orange, S::red},
    {C::audio, "audio", QT_TRANSLATE_NOOP("DeviceInfo", "Interfejs audio"), "hifispeaker.fill",
     S::orange, S::red},
    {C::headset, "headset", QT_TRANSLATE_NOOP("DeviceInfo", "Słuchawki"), "headphones", S::orange,
     S::red},
    {C::midi, "midi", QT_TRANSLATE_NOOP("DeviceInfo", "Kontroler MIDI"), "pianokeys", S::orange,
     S::red},
    {C::printer, "printer", QT_TRANSLATE_NOOP("DeviceInfo", "Drukarka"), "printer.fill", S::green,
     S::teal},
    {C::display, "display", QT_TRANSLATE_NOOP("DeviceInfo", "Monitor"), "display", S::cyan,
     S::blue},
    {C::security, "security", QT_TRANSLATE_NOOP("DeviceInfo", "Klucz bezpieczeństwa"), "key.fill",
     S::yellow, S::orange},
    {C::network, "network", QT_TRANSLATE_NOOP("DeviceInfo", "Karta sieciowa"), "network", S::green,
     S::teal},
    {C::bluetooth, "bluetooth", QT_TRANSLATE_NOOP("DeviceInfo", "Adapter Bluetooth"),
     "antenna.radiowaves.left.and.right", S::green, S::teal},
    {C::serial, "serial", QT_TRANSLATE_NOOP("DeviceInfo", "Płytka / port szeregowy"), "cpu.fill",
     S::green, S::teal},
    {C::hub, "hub", QT_TRANSLATE_NOOP("DeviceInfo", "Hub USB"), "cable.connector.horizontal",
     S::green, S::teal},
    {C::charger, "charger", QT_TRANSLATE_NOOP("DeviceInfo", "Ładowanie"), "bolt.fill", S::green,
     S::teal},
    {C::generic, "generic", QT_TRANSLATE_NOOP("DeviceInfo", "Urządzenie USB"), "cable.connector",
     S::green, S::teal},
};

const CategoryRow& row(DeviceInfo::Category category) {
    // Category::keyboard has the value 3 and so picks the fourth row. A row out of place would
    // give its neighbours the wrong title and symbol, with no error.
    return kRows[static_cast<int>(category)];
}

}  // namespace

QString DeviceInfo::title(Category category) {
    // The context must stay "DeviceInfo", the same as in the table's markers, or no translation is
    // found and the source text is returned.
    return QCoreApplication::translate("DeviceInfo", row(category).title);
}

QString DeviceInfo::symbol(Category category) {
    return QString::fromLatin1(row(category).symbol);
}

DeviceInfo::Gradient DeviceInfo::gradient(Category category) {
    const auto& r = row(category);
    return {r.top(), r.bottom()};
}

QString DeviceInfo::rawName(Category category) {
    return QString::fromLatin1(row(category).raw);
}

std::optional<DeviceInfo::Category> DeviceInfo::categoryFromRawName(const QString& raw) {
    for (const auto& r : kRows) {
        // The match is exact and case-sensitive: "iphone" is found, "iPhone" gives nullopt.
        if (raw == QLatin1String(r.raw)) return r.category;
    }
    return std::nullopt;
}

const QList<DeviceInfo::Category>& DeviceInfo::allCategories() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<Category> all = [] {
        QList<Category> list;
        for (const auto& r : kRows) list.append(r.category);
        return list;
    }();
    return all;
}
