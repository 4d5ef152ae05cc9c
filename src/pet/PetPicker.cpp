/*
 * Backs the choice of a pet: the tiles that pick an animal, the row about the Dock, and the
 * picture of one animal. The models keep no copy of the settings; they read them on demand and
 * emit their signal when followPetSettings() sees one of the two keys change. Whether the Dock
 * application runs is the exception: m_running holds it and refreshRunning() renews it.
 */
#include "pet/PetPicker.h"

#include <QPainter>
#include <functional>

#include "core/Settings.h"
#include "pet/PetArt.h"
#include "pet/PetDockBridge.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

constexpr double kPictureSize = 40;
const char* kNoPet = "off";

// Calls `emitChange` on every change of "pet.kind" or "pet.inDock".
void followPetSettings(QObject* receiver, const std::function<void()>& emitChange) {
    // With receiver as context, the connection ends when that object is destroyed.
    QObject::connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, receiver,
                     [emitChange](const QString& key) {
                         if (key == Settings::petKind.key() || key == Settings::petInDock.key())
                             emitChange();
                     });
}

}  // namespace

PetPickerModel::PetPickerModel(QObject* parent) : QObject(parent) {
    followPetSettings(this, [this] { emit selectedChanged(); });
}

QVariantList PetPickerModel::entries() {
    // The order must match the numeric values of NotchPet::Kind, which index this list below; a
    // new kind needs a label here.
    const QStringList labels{tr("Lis"), tr("Kot"), tr("Panda"), tr("Żaba"), tr("Królik")};
    QVariantList list;
    for (NotchPet::Kind kind : NotchPet::allKinds())
        list << QVariantMap{
            {"value", NotchPet::rawValue(kind)}, {"label", labels.at(int(kind))}, {"isKind", true}};
    list << QVariantMap{{"value", kNoPet}, {"label", tr("Wyłączony")}, {"isKind", false}};
    return list;
}

QString PetPickerModel::selected() {
    const QString stored = Settings::petKind.value();
    return NotchPet::kindFromRawValue(stored) ? stored : QString::fromLatin1(kNoPet);
}

void PetPickerModel::choose(const QString& value) {
    // No signal from here: the tiles follow once UserDefaults reports the change.
    Settings::petKind.set(value);
}

PetDockRowModel::PetDockRowModel(QObject* parent)
    : QObject(parent), m_running(PetDockBridge::isDockAppRunning()) {
    followPetSettings(this, [this] { emit changed(); });
}

bool PetDockRowModel::inDock() const {
    return Settings::petInDock.value();
}

QString PetDockRowModel::symbol() const {
    return inDock() ? QStringLiteral("dock.rectangle") : QStringLiteral("arrow.down.to.line");
}

QString PetDockRowModel::text() const {
    return inDock() ? tr("Zwierzak mieszka teraz w Wharfkin – przeciągnij go do notcha, aby "
                         "wrócił.")
                    : tr("Zwierzak może zamieszkać na Wharfkin.");
}

bool PetDockRowModel::sendEnabled() const {
    // A stored value that names no animal leaves nothing to send, so the button stays disabled
    // even while the application runs.
    return m_running && NotchPet::kindFromRawValue(Settings::petKind.value()).has_value();
}

QString PetDockRowModel::sendTooltip() const {
    return m_running ? tr("Zwierzak zeskoczy z notcha do Wharfkin") : tr("Uruchom Wharfkin");
}

void PetDockRowModel::refreshRunning() {
    const bool running = PetDockBridge::isDockAppRunning();
    // The state is as fresh as the last call, and the signal goes out just when it differs.
    if (running == m_running) return;
    m_running = running;
    emit changed();
}

void PetDockRowModel::send() {
    sendPetToDock();
}

PetPicture::PetPicture(QQuickItem* parent) : PaintedItem(parent) {}

void PetPicture::setKind(const QString& kind) {
    if (kind == m_kind) return;
    m_kind = kind;
    emit kindChanged();
    update();
}

void PetPicture::paint(QPainter* painter) {
    const auto kind = NotchPet::kindFromRawValue(m_kind);
    if (!kind) return;
    const QImage picture = PetArt::image(*kind, kPictureSize);
    if (picture.isNull()) return;  // an empty picture, the label stays
    // The picture is asked for at size 40 and stretched to the item, so it is scaled smoothly.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), picture);
}
