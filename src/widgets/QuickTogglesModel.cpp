/*
 * Turns the state of the shared QuickControls into six tile maps for QML, and a tapped tile's
 * index back into a call on those controls. No tile is cached: tiles() rebuilds the list through
 * currentTiles() on each read, and a change signal from the controls only tells QML to read again.
 * A tile is known by its position alone, so the list in currentTiles(), the table kTileOf and the
 * cases of trigger() have to keep the same order.
 */
#include "widgets/QuickTogglesModel.h"

#include "core/SystemColors.h"
#include "widgets/QuickControls.h"

namespace {

QuickControls& controls() {
    return QuickControls::shared();
}

QString awakeTitle(QuickControls::Awake awake) {
    switch (awake) {
        case QuickControls::Awake::Off:
            return QuickTogglesModel::tr("Nie usypiaj");
        case QuickControls::Awake::Hour:
            return QuickTogglesModel::tr("1 godz.");
        case QuickControls::Awake::Always:
            return QuickTogglesModel::tr("Zawsze");
    }
    return {};
}

// Steps Off, Hour, Always and back to Off, so three taps on the tile return to the start.
QuickControls::Awake nextAwake(QuickControls::Awake awake) {
    switch (awake) {
        case QuickControls::Awake::Off:
            return QuickControls::Awake::Hour;
        case QuickControls::Awake::Hour:
            return QuickControls::Awake::Always;
        case QuickControls::Awake::Always:
            break;
    }
    return QuickControls::Awake::Off;
}

}  // namespace

QuickTogglesModel::QuickTogglesModel(QObject* parent) : QObject(parent) {
    // The signals can share one loop because their member pointers have the same type. Whichever
    // of them fires, QML reads all six tiles again.
    for (auto signal : {&QuickControls::awakeChanged, &QuickControls::mutedChanged,
                        &QuickControls::lastColorChanged, &QuickControls::readingTextChanged,
                        &QuickControls::noticeChanged})
        connect(&controls(), signal, this, &QuickTogglesModel::tilesChanged);
}

QList<QuickTogglesModel::Tile> QuickTogglesModel::currentTiles() {
    const auto& c = controls();
    const bool awake = c.awake() != QuickControls::Awake::Off;
    QList<Tile> tiles{
        {tr("Zrzut"), "rectangle.dashed", SystemColors::cyan(), false},
        {c.readingText() ? tr("Zaznacz…") : tr("Tekst"), "text.viewfinder", SystemColors::mint(),
         c.readingText()},
        {tr("Nagraj"), "record.circle", SystemColors::pink(), false},
        {awakeTitle(c.awake()), awake ? "cup.and.saucer.fill" : "cup.and.saucer",
         SystemColors::orange(), awake},
        {tr("Wycisz"), c.muted() ? "speaker.slash.fill" : "speaker.wave.2.fill",
         SystemColors::red(), c.muted()},
        {tr("Pipeta"), "eyedropper.halffull", c.lastColor().value_or(SystemColors::pink()), false},
    };
    if (const auto& notice = c.notice()) {
        // The tiles in reading order; muting shows its own state.
        static const int kTileOf[] = {0, 1, 2, 3, 5};
        // The tool's integer value picks the tile: 3 gives tile 3, but 4 gives tile 5, as the mute
        // tile at 4 takes no notice. The table has five entries, so a new tool needs one here as
        // well as its tile above.
        Tile& tile = tiles[kTileOf[int(notice->tool)]];
        tile.notice = notice->title;
        tile.detail = notice->detail;
    }
    return tiles;
}

QVariantList QuickTogglesModel::tiles() const {
    QVariantList list;
    for (const Tile& tile : currentTiles())
        list.append(QVariantMap{{"title", tile.title},
                                {"symbol", tile.symbol},
                                {"tint", tile.tint},
                                {"active", tile.active},
                                {"notice", tile.notice},
                                {"detail", tile.detail}});
    return list;
}

void QuickTogglesModel::appeared() {
    controls().refresh();
}

// The index is the tile's position in currentTiles(); a number outside 0 to 5 does nothing.
void QuickTogglesModel::trigger(int index) {
    auto& c = controls();
    switch (index) {
        case 0:
            c.screenshotArea();
            break;
        case 1:
            c.captureText();
            break;
        case 2:
            c.recordScreen();
            break;
        case 3:
            // The next mode is worked out from the controls' present one, not from the title the
            // tile showed when tapped.
            c.setAwake(nextAwake(c.awake()));
            break;
        case 4:
            c.toggleMute();
            break;
        case 5:
            c.pickColor();
            break;
        default:
            break;
    }
}
