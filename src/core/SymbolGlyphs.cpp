#include "core/SymbolGlyphs.h"

#include <QFont>
#include <QHash>

namespace {

// System symbol name → code point in Material Icons.
const QHash<QString, char16_t>& table() {
    static const QHash<QString, char16_t> symbols = {
        // opening animations
        {"drop.fill", 0xe798},                        // water_drop
        {"arrow.up.and.down.circle", 0xe5d7},         // unfold_more
        {"arrow.left.and.right", 0xe8d4},             // swap_horiz
        {"arrow.up.and.down", 0xe8d5},                // swap_vert
        {"circle.hexagongrid.fill", 0xeaa6},          // hive
        {"circle.fill", 0xef4a},                      // circle
        {"plus.magnifyingglass", 0xe8ff},             // zoom_in
        {"cloud.fog.fill", 0xe818},                   // foggy
        {"rotate.3d", 0xe84d},                        // 3d_rotation
        {"rectangle.topthird.inset.filled", 0xe069},  // web_asset
        {"dot.radiowaves.up.forward", 0xe1e2},        // wifi_tethering
        {"book.pages.fill", 0xe666},                  // auto_stories
        {"aqi.medium", 0xe6dd},                       // bubble_chart
        // theme previews
        {"play.fill", 0xe037},       // play_arrow
        {"house.fill", 0xe88a},      // home
        {"gearshape.fill", 0xe8b8},  // settings
        // tabs
        {"calendar", 0xe935},                       // calendar_today
        {"sparkles", 0xe65f},                       // auto_awesome
        {"externaldrive.fill", 0xe1db},             // storage
        {"switch.2", 0xe9f6},                       // toggle_on
        {"dot.radiowaves.left.and.right", 0xe51e},  // sensors
        {"film.stack", 0xe43a},                     // movie_filter
        {"paintpalette.fill", 0xe40a},              // palette
        {"pianokeys", 0xe521},                      // piano
        {"briefcase.fill", 0xe8f9},                 // work
        {"globe", 0xe80b},                          // public
        {"tray.fill", 0xe156},                      // inbox
        {"tray.and.arrow.up.fill", 0xef5f},         // outbox
        {"doc.on.clipboard.fill", 0xe14f},          // content_paste
        {"wrench.and.screwdriver.fill", 0xf10b},    // handyman
        {"person.crop.square.fill", 0xe416},        // portrait
        {"text.alignleft", 0xe236},                 // format_align_left
        // drives
        {"folder.fill", 0xe2c7},       // folder
        {"eject.fill", 0xe8fb},        // eject
        {"info.circle.fill", 0xe88e},  // info
        {"stethoscope", 0xf109},       // medical_services
        {"sdcard.fill", 0xe623},       // sd_card
        // tab strip, header and player
        {"pin", 0xf10d},            // push_pin
        {"pin.fill", 0xf10d},       // push_pin
        {"pencil", 0xe3c9},         // edit
        {"checkmark", 0xe5ca},      // check
        {"backward.fill", 0xe045},  // skip_previous
        {"forward.fill", 0xe044},   // skip_next
        {"pause.fill", 0xe034},     // pause
        {"music.note", 0xe405},     // music_note
        // batteries
        {"laptopcomputer", 0xe31e},                         // laptop
        {"battery.75percent", 0xe1a5},                      // battery_std
        {"airpodspro.chargingcase.wireless.fill", 0xf004},  // earbuds_battery
        {"airpodsmax", 0xf01f},                             // headphones
        {"airpodspro", 0xf003},                             // earbuds
        {"airpods", 0xf003},                                // earbuds
        {"beats.headphones", 0xf01f},                       // headphones
        {"magicmouse.fill", 0xe323},                        // mouse
        {"rectangle.and.hand.point.up.left.fill", 0xe913},  // touch_app
        {"keyboard.fill", 0xe312},                          // keyboard
        {"gamecontroller.fill", 0xea28},                    // sports_esports
        {"applewatch", 0xe334},                             // watch
        {"iphone", 0xe325},                                 // phone_iphone
        {"ipad", 0xe331},                                   // tablet_mac
        {"applepencil", 0xe3c9},                            // edit
        {"hifispeaker.fill", 0xe32d},                       // speaker
        {"bolt.fill", 0xea0b},                              // bolt
        // headphones, their cases and batteries
        {"airpods.gen3", 0xf003},                             // earbuds
        {"airpods.gen4", 0xf003},                             // earbuds
        {"airpods.pro", 0xf003},                              // earbuds
        {"airpods.max", 0xf01f},                              // headphones
        {"beats.earphones", 0xf003},                          // earbuds
        {"beats.powerbeats", 0xf003},                         // earbuds
        {"beats.powerbeats.pro", 0xf003},                     // earbuds
        {"beats.studiobuds", 0xf003},                         // earbuds
        {"beats.fitpro", 0xf003},                             // earbuds
        {"beats.solobuds", 0xf003},                           // earbuds
        {"headphones", 0xf01f},                               // headphones
        {"earbuds", 0xf003},                                  // earbuds
        {"airpods.chargingcase.wireless.fill", 0xf004},       // earbuds_battery
        {"airpods.gen3.chargingcase.wireless.fill", 0xf004},  // earbuds_battery
        {"airpods.gen4.chargingcase.wireless.fill", 0xf004},  // earbuds_battery
        {"airpods.pro.chargingcase.wireless.fill", 0xf004},   // earbuds_battery
        {"beats.powerbeatspro.chargingcase.fill", 0xf004},    // earbuds_battery
        {"beats.fitpro.chargingcase.fill", 0xf004},           // earbuds_battery
        // Bluetooth devices and listening modes
        {"keyboard", 0xe312},                      // keyboard
        {"computermouse", 0xe323},                 // mouse
        {"person.fill", 0xe7fd},                   // person
        {"person.crop.circle.fill", 0xe853},       // account_circle
        {"person.wave.2.fill", 0xe91f},            // record_voice_over
        {"person.and.background.dotted", 0xe3a5},  // blur_on
        // privacy pill
        {"mic.fill", 0xe029},        // mic
        {"mic.slash.fill", 0xe02b},  // mic_off
        {"video.fill", 0xe04b},      // videocam
        // screenshots
        {"camera.viewfinder", 0xf056},      // screenshot
        {"checkmark.circle.fill", 0xe86c},  // check_circle
        {"minus.circle.fill", 0xe15c},      // remove_circle
        // network widget
        {"wifi", 0xe63e},              // wifi
        {"wifi.slash", 0xe648},        // wifi_off
        {"cable.connector", 0xefe6},   // cable
        {"lock.shield.fill", 0xe62f},  // vpn_lock
        {"arrow.down", 0xe5db},        // arrow_downward
        {"arrow.up", 0xe5d8},          // arrow_upward
        // gauges and the statistics widget
        {"cpu", 0xe322},         // memory
        {"memorychip", 0xe30d},  // developer_board
        // about window
        {"checkmark.seal.fill", 0xef76},            // verified
        {"exclamationmark.triangle.fill", 0xe002},  // warning
        {"arrow.down.circle.fill", 0xf181},         // arrow_circle_down
        {"waveform", 0xe1b8},                       // graphic_eq
        {"play.rectangle.fill", 0xf06a},            // smart_display
        {"clock.fill", 0xe8b5},                     // schedule
        {"rectangle.split.2x1.fill", 0xe949},       // vertical_split
        // release notes
        {"hand.draw.fill", 0xe9ec},                             // swipe
        {"rectangle.2.swap", 0xe8d4},                           // swap_horiz
        {"text.line.first.and.arrowtriangle.forward", 0xe8ee},  // view_headline
        {"pawprint.fill", 0xe91d},                              // pets
        {"swatchpalette.fill", 0xe40a},                         // palette
        {"rectangle.compress.vertical", 0xe94d},                // compress
        {"light.max", 0xe518},                                  // light_mode
        {"computermouse.fill", 0xe323},                         // mouse
        {"playpause.fill", 0xe1c4},                             // play_circle
        {"radio.fill", 0xe03e},                                 // radio
        // weather
        {"sun.max.fill", 0xe430},          // wb_sunny
        {"moon.stars.fill", 0xe3a8},       // brightness_3
        {"moon.fill", 0xe3a7},             // brightness_2
        {"cloud.moon.fill", 0xea46},       // nights_stay
        {"cloud.fill", 0xe2bd},            // cloud
        {"cloud.drizzle.fill", 0xe798},    // water_drop
        {"cloud.snow.fill", 0xe810},       // cloudy_snowing
        {"cloud.bolt.rain.fill", 0xebdb},  // thunderstorm
        {"location.slash.fill", 0xe0c7},   // location_off
        // quick-translation card
        {"character.bubble.fill", 0xe8e2},  // translate
        {"doc.on.doc", 0xe14d},             // content_copy
        {"xmark.circle.fill", 0xe5c9},      // cancel
        // clipboard widget
        {"doc.on.clipboard", 0xe14f},  // content_paste
        {"trash", 0xe872},             // delete
        // widget catalogue and board edit mode
        {"cloud.sun.fill", 0xe3dd},              // filter_drama
        {"checklist", 0xe6b1},                   // checklist
        {"list.bullet.rectangle", 0xe0ee},       // list_alt
        {"timer", 0xe425},                       // timer
        {"note.text", 0xf1fc},                   // sticky_note_2
        {"square.grid.2x2.fill", 0xe9b0},        // grid_view
        {"speaker.wave.2.fill", 0xe050},         // volume_up
        {"calendar.day.timeline.left", 0xe8df},  // today
        {"network", 0xeb2f},                     // lan
        {"chevron.left", 0xe5cb},                // chevron_left
        {"chevron.right", 0xe5cc},               // chevron_right
        {"xmark", 0xe5cd},                       // close
        {"plus", 0xe145},                        // add
        // calendar and reminders
        {"bell.fill", 0xe7f4},                      // notifications
        {"person.crop.circle.badge.plus", 0xe7fe},  // person_add
        // focus timer
        {"cup.and.saucer.fill", 0xe541},     // local_cafe
        {"minus", 0xe15b},                   // remove
        {"arrow.counterclockwise", 0xe042},  // replay
        // quick controls
        {"rectangle.dashed", 0xe3c2},     // crop_free
        {"text.viewfinder", 0xe5fa},      // document_scanner
        {"record.circle", 0xe837},        // radio_button_checked
        {"cup.and.saucer", 0xeb44},       // free_breakfast
        {"speaker.slash.fill", 0xe04f},   // volume_off
        {"eyedropper.halffull", 0xe3b8},  // colorize
        {"eyedropper.full", 0xe3b8},      // colorize
        // volume and to-do widgets
        {"speaker.wave.1.fill", 0xe04d},  // volume_down
        {"speaker.wave.3.fill", 0xe050},  // volume_up
        {"circle", 0xe836},               // radio_button_unchecked
        // settings
        {"power", 0xe8ac},                              // power_settings_new
        {"cursorarrow.motionlines", 0xe323},            // mouse
        {"cursorarrow", 0xe569},                        // near_me
        {"paperclip", 0xe226},                          // attach_file
        {"hand.tap.fill", 0xe913},                      // touch_app
        {"photo.fill", 0xe410},                         // photo
        {"paintbrush.fill", 0xe3ae},                    // brush
        {"gift.fill", 0xe8f6},                          // card_giftcard
        {"speaker.zzz.fill", 0xe04e},                   // volume_mute
        {"rectangle.bottomhalf.inset.filled", 0xe8aa},  // picture_in_picture
        {"film", 0xe02c},                               // movie
        {"battery.25percent", 0xe19c},                  // battery_alert
        {"arrow.left.arrow.right", 0xe915},             // compare_arrows
        {"bell", 0xe7f5},                               // notifications_none
        {"textformat", 0xe165},                         // text_format
        {"character.cursor.ibeam", 0xe262},             // text_fields
        {"chevron.up", 0xe5ce},                         // expand_less
        {"chevron.down", 0xe5cf},                       // expand_more
        {"chevron.up.chevron.down", 0xe5d7},            // unfold_more
        {"rectangle.3.group.fill", 0xe8f0},             // view_module
        {"arrow.uturn.backward", 0xe166},               // undo
        // editors' tools and exports
        {"photo", 0xe410},                                         // photo
        {"airplayaudio", 0xe055},                                  // airplay
        {"folder.badge.plus", 0xe2cc},                             // create_new_folder
        {"rectangle.portrait.on.rectangle.portrait", 0xe3c5},      // crop_portrait
        {"internaldrive.fill", 0xe875},                            // dns
        {"clock.badge.checkmark", 0xe858},                         // alarm_on
        {"speedometer", 0xe9e4},                                   // speed
        {"eye.fill", 0xe8f4},                                      // visibility
        {"eye.slash.fill", 0xe8f5},                                // visibility_off
        {"arrow.up.left.and.down.right.magnifyingglass", 0xe56b},  // zoom_out_map
        // musicians' tools and commands
        {"tuningfork", 0xe1b8},                                         // graphic_eq
        {"metronome.fill", 0xe01b},                                     // av_timer
        {"metronome", 0xe01b},                                          // av_timer
        {"repeat", 0xe040},                                             // repeat
        {"repeat.circle", 0xe041},                                      // repeat_one
        {"scissors", 0xe14e},                                           // content_cut
        {"link", 0xe157},                                               // link
        {"slider.vertical.3", 0xe429},                                  // tune
        {"sidebar.left", 0xe949},                                       // vertical_split
        {"sidebar.right", 0xe949},                                      // vertical_split
        {"info.circle", 0xe88e},                                        // info
        {"plus.rectangle.on.rectangle", 0xe02e},                        // library_add
        {"plus.square.on.square", 0xe02e},                              // library_add
        {"plus.square", 0xe146},                                        // add_box
        {"pianokeys.inverse", 0xe521},                                  // piano
        {"rectangle.grid.1x2", 0xe8e9},                                 // view_agenda
        {"square.grid.4x3.fill", 0xe5c3},                               // apps
        {"puzzlepiece.extension", 0xe87b},                              // extension
        {"doc.badge.plus", 0xe89c},                                     // note_add
        {"waveform.badge.mic", 0xe029},                                 // mic
        {"square.grid.3x1.below.line.grid.1x2", 0xe3ec},                // grid_on
        {"point.topleft.down.to.point.bottomright.curvepath", 0xe922},  // timeline
        {"arrow.up.circle", 0xe255},                                    // publish
        // designers' tools and commands
        {"aspectratio.fill", 0xe85b},                            // aspect_ratio
        {"ruler.fill", 0xe41c},                                  // straighten
        {"ruler", 0xe41c},                                       // straighten
        {"arrow.up.and.down.and.arrow.left.and.right", 0xe89f},  // open_with
        {"paintbrush.pointed.fill", 0xe3ae},                     // brush
        {"eraser.fill", 0xe664},                                 // auto_fix_normal
        {"crop", 0xe3be},                                        // crop
        {"smallcircle.filled.circle", 0xe836},                   // radio_button_unchecked
        {"largecircle.fill.circle", 0xe3a6},                     // brightness_1
        {"square.stack.3d.up.fill", 0xe53b},                     // layers
        {"person.crop.rectangle", 0xe7ff},                       // person_outline
        {"circle.lefthalf.filled", 0xeb37},                      // contrast
        {"xmark.square", 0xebb6},                                // deselect
        {"1.square", 0xe400},                                    // looks_one
        {"minus.magnifyingglass", 0xe900},                       // zoom_out
        {"sparkles.rectangle.stack", 0xe65f},                    // auto_awesome
        {"wand.and.stars", 0xe663},                              // auto_fix_high
        // pet badges, picker and Dock row
        {"thermometer.high", 0xe1ff},    // thermostat
        {"nosign", 0xe14b},              // block
        {"dock.rectangle", 0xe30e},      // dock
        {"arrow.down.to.line", 0xe258},  // vertical_align_bottom
        // radio
        {"star", 0xe83a},                  // star_border
        {"star.fill", 0xe838},             // star
        {"flame.fill", 0xe80e},            // whatshot
        {"magnifyingglass", 0xe8b6},       // search
        {"wifi.exclamationmark", 0xe648},  // wifi_off
        {"stop.fill", 0xe047},             // stop
        {"speaker.fill", 0xe04e},          // volume_mute
        // prompter
        {"tortoise.fill", 0xe536},            // directions_walk
        {"hare.fill", 0xe566},                // directions_run
        {"textformat.size.smaller", 0xeadd},  // text_decrease
        {"textformat.size.larger", 0xeae2},   // text_increase
        {"backward.end.fill", 0xe045},        // skip_previous
        // mirror
        {"light.min", 0xe51c},     // dark_mode
        {"sun.min.fill", 0xe1ad},  // brightness_low
        {"video", 0xe04b},         // videocam
        {"video.slash", 0xe04c},   // videocam_off
        // devices
        {"antenna.radiowaves.left.and.right", 0xe8bf},  // settings_input_antenna
        {"cable.connector.horizontal", 0xefe6},         // cable
        {"camera.fill", 0xe412},                        // photo_camera
        {"cpu.fill", 0xe322},                           // memory
        {"display", 0xe30c},                            // desktop_windows
        {"ipad.landscape", 0xe32f},                     // tablet
        {"key.fill", 0xe73c},                           // key
        {"printer.fill", 0xe8ad},                       // print
        {"smartphone", 0xe32c},                         // smartphone
        {"web.camera.fill", 0xe04b},                    // videocam
        // files and transfers
        {"arrow.down.circle", 0xf181},                           // arrow_circle_down
        {"arrow.right.doc.on.clipboard", 0xea8e},                // content_paste_go
        {"externaldrive.connected.to.line.below.fill", 0xe1e0},  // usb
        {"externaldrive.fill.badge.checkmark", 0xf091},          // download_done
        {"folder.fill.badge.plus", 0xe2cc},                      // create_new_folder
        {"square.and.arrow.down", 0xe2c4},                       // file_download
        {"square.and.arrow.up", 0xe6b8},                         // ios_share
        {"tray.and.arrow.down", 0xe168},                         // move_to_inbox
        {"tray.and.arrow.down.fill", 0xe168},                    // move_to_inbox
        {"ellipsis.circle.fill", 0xef64},                        // pending
        // assistant
        {"arrow.clockwise", 0xe5d5},         // refresh
        {"character.bubble", 0xe8e2},        // translate
        {"checkmark.seal", 0xef76},          // verified
        {"doc.text", 0xe873},                // description
        {"exclamationmark.bubble", 0xe87f},  // feedback
        {"selection.pin.in.out", 0xef52},    // highlight_alt
        {"text.append", 0xea20},             // post_add
        // office tools
        {"number", 0xe9ef},                              // tag
        {"target", 0xe8e1},                              // track_changes
        {"character.book.closed.fill", 0xea19},          // menu_book
        {"sum", 0xe24a},                                 // functions
        {"function", 0xea5f},                            // calculate
        {"percent", 0xeb58},                             // percent
        {"doc.richtext", 0xe415},                        // picture_as_pdf
        {"text.cursor", 0xe262},                         // text_fields
        {"doc.on.doc.fill", 0xe173},                     // file_copy
        {"text.quote", 0xe244},                          // format_quote
        {"arrow.down.right.and.arrow.up.left", 0xe94d},  // compress
        {"rotate.right", 0xe41a},                        // rotate_right
        {"folder", 0xe2c7},                              // folder
        {"book", 0xe865},                                // book
        {"lightbulb", 0xe0f0},                           // lightbulb
        {"arrow.right", 0xe5c8},                         // arrow_forward
        {"bold", 0xe238},                                // format_bold
        {"italic", 0xe23f},                              // format_italic
        {"underline", 0xe249},                           // format_underlined
        {"printer", 0xe8ad},                             // print
        {"house", 0xe88a},                               // home
        // editing tools
        {"arrow.right.to.line", 0xe5dd},                 // last_page
        {"arrow.up.left.and.arrow.down.right", 0xf1ce},  // open_in_full
        {"arrow.uturn.forward", 0xe15a},                 // redo
        {"chart.bar.fill", 0xe26b},                      // bar_chart
        {"delete.left", 0xe14a},                         // backspace
        {"diamond.fill", 0xead5},                        // diamond
        {"eye.slash", 0xe8f5},                           // visibility_off
        {"rectangle.split.2x1", 0xe949},                 // vertical_split
        {"waveform.path", 0xe1b8},                       // graphic_eq
        // reactions and weather
        {"hand.thumbsup.fill", 0xe8dc},  // thumb_up
        {"heart.fill", 0xe87d},          // favorite
        {"sunrise.fill", 0xe1c6},        // wb_twilight
        {"sunset.fill", 0xe1c6},         // wb_twilight
        // browser and site shortcuts
        {"arrow.uturn.backward.square", 0xe166},              // undo
        {"arrow.clockwise.circle", 0xe863},                   // autorenew
        {"square.grid.2x2", 0xe9b0},                          // grid_view
        {"doc.plaintext", 0xef42},                            // article
        {"gobackward.10", 0xe059},                            // replay_10
        {"goforward.10", 0xe056},                             // forward_10
        {"gobackward.5", 0xe05b},                             // replay_5
        {"goforward.5", 0xe058},                              // forward_5
        {"forward.end.fill", 0xe044},                         // skip_next
        {"captions.bubble", 0xe01c},                          // closed_caption
        {"rectangle.expand.vertical", 0xe94f},                // expand
        {"forward.frame.fill", 0xe01f},                       // fast_forward
        {"arrowshape.turn.up.left", 0xe15e},                  // reply
        {"arrowshape.turn.up.right", 0xe154},                 // forward
        {"arrow.2.squarepath", 0xe040},                       // repeat
        {"square.and.pencil", 0xe150},                        // create
        {"doc.text.magnifyingglass", 0xe880},                 // find_in_page
        {"chevron.left.forwardslash.chevron.right", 0xe86f},  // code
        {"arrow.triangle.branch", 0xe0b6},                    // call_split
        {"person.text.rectangle", 0xea67},                    // badge
        {"hand.thumbsup", 0xe8dc},                            // thumb_up
        {"bubble.left", 0xe0ca},                              // chat_bubble
        {"arrow.up.to.line", 0xe25a},                         // vertical_align_top
        {"pip", 0xe911},                                      // picture_in_picture_alt
        {"tortoise", 0xe068},                                 // slow_motion_video
        {"hare", 0xe9e4},                                     // speed
        {"heart", 0xe87e},                                    // favorite_border
        // browser tab and its panels
        {"square.on.square", 0xe3e0},         // filter_none
        {"square.on.square.dashed", 0xe8d9},  // tab_unselected
        {"text.book.closed", 0xea19},         // menu_book
        {"qrcode", 0xef6b},                   // qr_code
        {"text.badge.plus", 0xea20},          // post_add
        {"clock.arrow.circlepath", 0xe889},   // history
        {"book.closed.fill", 0xe865},         // book
        {"terminal", 0xeb8e},                 // terminal
        {"exclamationmark.circle", 0xe001},   // error_outline
        {"arrow.triangle.pull", 0xe0b3},      // call_merge
        {"shippingbox", 0xe1a1},              // inventory_2
        {"play.circle", 0xe039},              // play_circle_outline
        {"person.2.fill", 0xe7fb},            // people
        {"person.3", 0xf233},                 // groups
        {"play.tv", 0xe639},                  // live_tv
        {"storefront", 0xe8d1},               // store
        {"message", 0xe0b7},                  // chat
        {"safari", 0xe87a},                   // explore
        {"paperplane", 0xe163},               // send
        {"at", 0xe0e6},                       // alternate_email
        {"bookmark", 0xe867},                 // bookmark_border
    };
    return symbols;
}

// Symbols Material Icons has no glyph for, from the Material Design Icons
// font, which stands in for it wherever it lacks a code point.
const QHash<QString, char16_t>& standInTable() {
    static const QHash<QString, char16_t> symbols = {
        {"cloud.rain.fill", 0xf597},       // weather-rainy
        {"cloud.heavyrain.fill", 0xf596},  // weather-pouring
    };
    return symbols;
}

}  // namespace

namespace SymbolGlyphs {

std::optional<QString> glyph(const QString& name) {
    for (const QHash<QString, char16_t>* symbols : {&table(), &standInTable()}) {
        const auto it = symbols->constFind(name);
        if (it != symbols->constEnd()) return QString(QChar(*it));
    }
    return std::nullopt;
}

QStringList names() {
    return table().keys() + standInTable().keys();
}

QString fontFamily() {
    static const QString family = [] {
        const QString main = QStringLiteral("Material Icons");
        QFont::insertSubstitution(main, standInFontFamily());
        return main;
    }();
    return family;
}

QString standInFontFamily() {
    return QStringLiteral("Material Design Icons");
}

bool fromStandIn(const QString& name) {
    return standInTable().contains(name);
}

}  // namespace SymbolGlyphs
