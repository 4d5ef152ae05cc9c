#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "platform/ScreenCapture.h"
#include "platform/SerialQueue.h"

class PlatformTimer;

// The one-tap tools of the quick controls widget: an area screenshot, text
// read from a screen area, screen recording, keeping the display awake,
// muting the sound and sampling a colour. Results without a state of their
// own show as short live activities.
class QuickControls : public QObject {
    Q_OBJECT
public:
    enum class Awake { Off, Hour, Always };
    Q_ENUM(Awake)
    enum class Tool { Screenshot, Text, Record, Awake, Colour };
    // The short result of a tool, shown for a few seconds.
    struct Notice {
        Tool tool;
        QString title;
        QString detail;
    };

    static QuickControls& shared();

    Awake awake() const { return m_awake; }
    // The end of the one-hour mode; none in the other modes.
    std::optional<QDateTime> awakeUntil() const { return m_awakeUntil; }
    // The output's mute state as last read.
    bool muted() const { return m_muted; }
    std::optional<QColor> lastColor() const { return m_lastColor; }
    // A screen-text capture is under way.
    bool readingText() const { return m_readingText; }
    const std::optional<Notice>& notice() const { return m_notice; }

    // Reads the mute state afresh.
    void refresh();
    // Ends the previous mode (its timer and display assertion), then holds
    // the display awake for an hour, for good, or not at all.
    void setAwake(Awake mode);
    // The next screenshot within a minute raises its activity even while
    // screenshot activities are off.
    void screenshotArea();
    void recordScreen();
    // Lets the user select an area, reads its text and copies it; ignored
    // while a capture is under way.
    void captureText();
    void toggleMute();
    void pickColor();
    void colorPicked(std::optional<QColor> color);

    // "#RRGGBB", each component rounded half away from zero.
    static QString hexText(const QColor& color);
    // What the text activity shows of a recognised text: at most 40
    // characters and "…", line feeds as spaces.
    static QString shortened(const QString& text);

signals:
    void awakeChanged();
    void mutedChanged();
    void lastColorChanged();
    void readingTextChanged();
    void noticeChanged();

private:
    friend class ServiceRegistry;
    QuickControls();
    void setReadingText(bool reading);
    void awakeRefused();
    void notify(Tool tool, const QString& icon, const QString& title, const QString& value,
                const QColor& tint);
    // The selection, and then the recognition, each end within 45 s.
    void armCaptureDeadline();
    void areaCaptured(quint64 capture, AreaPicture area);
    void textRead(const QString& text);

    Awake m_awake = Awake::Off;
    std::optional<QDateTime> m_awakeUntil;
    bool m_muted = false;
    std::optional<QColor> m_lastColor;
    bool m_readingText = false;
    quint32 m_assertion = 0;
    QPointer<PlatformTimer> m_awakeTimer;
    // Every keep-awake request has a number; a late refusal of an ended one is dropped.
    quint64 m_awakeRequest = 0;
    // Every text capture has a number; a late answer to an ended one is dropped.
    quint64 m_capture = 0;
    QPointer<PlatformTimer> m_captureDeadline;
    std::optional<Notice> m_notice;
    QPointer<PlatformTimer> m_noticeTimer;
    SerialQueue m_queue{"brimlet.textcapture"};
};
