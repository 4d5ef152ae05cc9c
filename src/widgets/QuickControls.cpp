/*
 * Runs the quick tools and keeps the state their tiles show. Most platform calls answer later
 * through callbacks, and notify puts a short result on both the notch and the tile. Reading text
 * passes through captureText, areaCaptured and textRead, with a deadline on each wait. Captures
 * and keep-awake requests are numbered, and raising the number makes answers to earlier ones void.
 */
#include "widgets/QuickControls.h"

#include <QImage>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "activities/Activity.h"
#include "activities/ActivityCenter.h"
#include "activities/ScreenshotWatcher.h"
#include "activities/VolumeService.h"
#include "core/SystemColors.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"
#include "platform/PowerAssertions.h"
#include "platform/ScreenCapture.h"
#include "platform/ScreenRecorder.h"
#include "platform/ServiceRegistry.h"
#include "platform/TextRecognizer.h"

namespace {

constexpr double kHourSeconds = 3600;
constexpr double kScreenshotForceSeconds = 60;
// Used twice in a text capture: for the selection and again for the recognition.
constexpr double kSelectionSeconds = 45;
constexpr double kNoticeSeconds = 3.5;
constexpr qsizetype kShownCharacters = 40;

QDateTime now() {
    return Platform::get<Clock>().now();
}

void copyText(const QString& text) {
    auto item = std::make_unique<QMimeData>();
    item->setText(text);
    Platform::get<Pasteboard>().write(std::move(item));
}

}  // namespace

QuickControls& QuickControls::shared() {
    return ServiceRegistry::get<QuickControls>();
}

QuickControls::QuickControls() = default;

void QuickControls::notify(Tool tool, const QString& icon, const QString& title,
                           const QString& value, const QColor& tint) {
    // The activity and the tile's notice last equally long, kNoticeSeconds each.
    ActivityCenter::shared().show(Activity(icon, title, value, tint), kNoticeSeconds);
    // The activity shows only while the notch is closed; the tile says it while the panel is open.
    delete m_noticeTimer;
    // The previous timer had to go first: left running, it would clear this newer notice too
    // early.
    m_notice = Notice{tool, title, value};
    m_noticeTimer = Platform::get<Clock>().after(kNoticeSeconds, this, [this] {
        m_notice.reset();
        emit noticeChanged();
    });
    emit noticeChanged();
}

// Emits only when the state differs from the last one read, so it can be called repeatedly without
// needless updates.
void QuickControls::refresh() {
    const bool muted = VolumeService::shared().isMuted();
    if (muted == m_muted) return;
    m_muted = muted;
    emit mutedChanged();
}

void QuickControls::setAwake(Awake mode) {
    // Raised before anything else, so a refusal that arrives for the previous request no longer
    // matches and cannot switch off the new mode.
    const quint64 request = ++m_awakeRequest;
    delete m_awakeTimer;
    auto& assertions = Platform::get<PowerAssertions>();
    // 0 stands for no assertion held. The old one is released even when the same mode is chosen
    // again, so choosing Hour twice starts a full new hour.
    if (m_assertion != 0) {
        assertions.release(m_assertion);
        m_assertion = 0;
    }
    m_awake = mode;
    m_awakeUntil.reset();
    if (mode != Awake::Off) {
        m_assertion = assertions.preventDisplaySleep(QStringLiteral("Brimlet: nie usypiaj"), this,
                                                     [this, request] {
                                                         if (request == m_awakeRequest)
                                                             awakeRefused();
                                                     });
        if (mode == Awake::Hour) {
            m_awakeUntil = now().addSecs(qint64(kHourSeconds));
            m_awakeTimer =
                Platform::get<Clock>().after(kHourSeconds, this, [this] { setAwake(Awake::Off); });
        }
    }
    emit awakeChanged();
}

void QuickControls::awakeRefused() {
    // The tile must not stay lit while the display can still sleep.
    m_assertion = 0;
    setAwake(Awake::Off);
    notify(Tool::Awake, "cup.and.saucer", tr("Nie można utrzymać ekranu"),
           tr("Brak wygaszacza do wstrzymania"), SystemColors::orange());
}

void QuickControls::screenshotArea() {
    // Set before the capture begins, so the minute also covers the time the user spends selecting.
    ScreenshotWatcher::shared().setForceUntil(now().addSecs(qint64(kScreenshotForceSeconds)));
    // The screenshot watcher announces the file where the desktop saves it.
    Platform::get<ScreenCapture>().captureArea(this, [this](const AreaCapture& capture) {
        if (!capture.unavailable.isEmpty())
            notify(Tool::Screenshot, "rectangle.dashed", tr("Zrzut niedostępny"),
                   capture.unavailable, SystemColors::orange());
    });
}

void QuickControls::recordScreen() {
    // Only a machine without any recorder gets the notice.
    Platform::get<ScreenRecorder>().open(this, [this](bool opened) {
        if (!opened)
            notify(Tool::Record, "record.circle", tr("Nagrywanie niedostępne"),
                   tr("Brak programu do nagrywania ekranu"), SystemColors::orange());
    });
}

void QuickControls::captureText() {
    // A second tap is ignored until the capture ends by an answer or by the deadline.
    if (m_readingText) return;
    setReadingText(true);
    const quint64 capture = ++m_capture;
    armCaptureDeadline();
    Platform::get<ScreenCapture>().captureAreaPicture(
        this, [this, capture](AreaPicture area) { areaCaptured(capture, std::move(area)); });
}

void QuickControls::armCaptureDeadline() {
    // Replacing the timer gives each stage its full time: a selection that took 40 s still leaves
    // recognition 45 s, not 5.
    delete m_captureDeadline;
    m_captureDeadline = Platform::get<Clock>().after(kSelectionSeconds, this, [this] {
        // Voids the pending answer. If capture 7 runs out, the number becomes 8, and a picture or
        // text that still arrives for 7 is dropped.
        ++m_capture;
        setReadingText(false);
    });
}

void QuickControls::areaCaptured(quint64 capture, AreaPicture area) {
    if (capture != m_capture) return;
    // No picture ends the capture. A notice appears only when a reason came with it; otherwise the
    // tile just becomes free.
    if (area.image.isNull()) {
        delete m_captureDeadline;
        setReadingText(false);
        if (!area.unavailable.isEmpty())
            notify(Tool::Text, "text.viewfinder", tr("Odczyt tekstu niedostępny"), area.unavailable,
                   SystemColors::orange());
        return;
    }
    // Recognition has a deadline of its own: a recogniser that never answers
    // leaves the tile free again.
    armCaptureDeadline();
    const TextRecognizer* recognizer = &Platform::get<TextRecognizer>();
    // The recognition lambda holds its own recogniser pointer and image and does not touch the
    // members; those are used only in the answer lambda. Copying the QImage is cheap because its
    // pixels are shared.
    m_queue.run<QString>(
        this, [recognizer, image = area.image] { return recognizer->recognize(image); },
        [this, capture, image = area.image](QString text) {
            // The deadline may have passed during recognition, and a newer capture may be running;
            // its state and the pasteboard must stay as they are.
            if (capture != m_capture) return;
            delete m_captureDeadline;
            // Without text the picture stays on the pasteboard.
            if (text.isEmpty()) {
                auto item = std::make_unique<QMimeData>();
                item->setImageData(image);
                Platform::get<Pasteboard>().write(std::move(item));
            }
            textRead(text);
        });
}

void QuickControls::textRead(const QString& text) {
    // Done before the branch, so the tile becomes free whether or not text was found.
    setReadingText(false);
    if (text.isEmpty()) {
        notify(Tool::Text, "text.viewfinder", tr("Nie znaleziono tekstu"), QString(),
               SystemColors::orange());
        return;
    }
    // The whole text is copied; only the notice gets the shortened form.
    copyText(text);
    notify(Tool::Text, "text.viewfinder", tr("Tekst skopiowany"), shortened(text),
           SystemColors::mint());
}

void QuickControls::toggleMute() {
    auto& volume = VolumeService::shared();
    // Toggles the service's current state, not m_muted, which may be out of date if the sound was
    // muted elsewhere. refresh then brings m_muted in line.
    volume.setMuted(!volume.isMuted());
    volume.showVolumeActivity();
    refresh();
}

void QuickControls::pickColor() {
    Platform::get<ScreenCapture>().pickColor(
        this, [this](std::optional<QColor> color) { colorPicked(color); });
}

void QuickControls::colorPicked(std::optional<QColor> color) {
    // Without a valid colour, the pasteboard and the last colour stay as they were.
    if (!color || !color->isValid()) return;
    const QColor rgb = color->toRgb();
    const QString hex = hexText(rgb);
    copyText(hex);
    m_lastColor = rgb;
    emit lastColorChanged();
    notify(Tool::Colour, "eyedropper.full", tr("Kolor skopiowany"), hex, rgb);
}

QString QuickControls::hexText(const QColor& color) {
    const auto byte = [](float component) {
        // Rounding comes before clamping: 0.5 gives 127.5, then 128, written 80. The clamp keeps
        // components outside 0 to 1 at two digits, so 1.2 gives 306, cut to 255, written FF.
        return int(std::clamp(std::round(component * 255.0f), 0.0f, 255.0f));
    };
    return QString::asprintf("#%02X%02X%02X", byte(color.redF()), byte(color.greenF()),
                             byte(color.blueF()));
}

QString QuickControls::shortened(const QString& text) {
    // Characters as the reader sees them: a letter with its marks, an emoji.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    qsizetype cut = -1;
    while (characters.toNextBoundary() != -1) {
        // The cut is noted at the 40th character, but only a 41st proves that it is needed: 40
        // characters are shown whole, 41 become 40 and the ellipsis. Stopping there also spares
        // walking through a long text.
        if (++count == kShownCharacters) cut = characters.position();
        if (count > kShownCharacters) break;
    }
    // cut is read only when count exceeds 40, so it has been set by then. An empty text comes back
    // empty.
    QString shown = count > kShownCharacters ? text.left(cut) + QChar(0x2026) : text;
    shown.replace('\n', ' ');
    return shown;
}

void QuickControls::setReadingText(bool reading) {
    if (m_readingText == reading) return;
    m_readingText = reading;
    emit readingTextChanged();
}
