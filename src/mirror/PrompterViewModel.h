#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include "core/NotchState.h"

class PlatformTimer;

// The prompter tab: a script scrolled upward at an adjustable speed, read
// aloud while looking at the top of the screen. The script, speed and type
// size are settings shared by every screen; editing, playing and how far the
// script has scrolled belong to this view. While it scrolls, the notch is
// pinned open. The 60-a-second tick runs only while the script scrolls.
class PrompterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    Q_PROPERTY(bool running READ running NOTIFY stateChanged)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    // The laid-out script's height, reported by the reading area.
    Q_PROPERTY(double textHeight READ textHeight WRITE setTextHeight NOTIFY textHeightChanged)
    Q_PROPERTY(QString speedText READ speedText NOTIFY speedChanged)
    Q_PROPERTY(QString fontSizeText READ fontSizeText NOTIFY fontSizeChanged)
    Q_PROPERTY(QString playSymbol READ playSymbol NOTIFY stateChanged)
    Q_PROPERTY(QString playHelp READ playHelp NOTIFY stateChanged)
    Q_PROPERTY(QString editSymbol READ editSymbol NOTIFY stateChanged)

public:
    static constexpr double kMinSpeed = 10;
    static constexpr double kMaxSpeed = 160;
    static constexpr double kDefaultSpeed = 30;
    static constexpr double kMinFontSize = 12;
    static constexpr double kMaxFontSize = 40;
    static constexpr double kTicksPerSecond = 60;
    // How far past its own height the script runs before it has left the area.
    static constexpr double kEndMargin = 20;

    explicit PrompterViewModel(QObject* parent = nullptr);
    // A view that goes stops its script and lets the notch go.
    ~PrompterViewModel() override;

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);

    QString text() const;
    void setText(const QString& text);
    double speed() const;
    void setSpeed(double speed);
    double fontSize() const;
    bool editing() const { return m_editing; }
    bool running() const { return m_running; }
    double offset() const { return m_offset; }
    double textHeight() const { return m_textHeight; }
    void setTextHeight(double height);

    QString speedText() const;
    QString fontSizeText() const;
    QString playSymbol() const;
    QString playHelp() const;
    QString editSymbol() const;

    Q_INVOKABLE void tick();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void toggleEdit();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void adjustSpeed(double delta);
    Q_INVOKABLE void adjustFontSize(double delta);

signals:
    void notchStateChanged();
    void textChanged();
    void speedChanged();
    void fontSizeChanged();
    void stateChanged();
    void offsetChanged();
    void textHeightChanged();

private:
    void setRunning(bool running);
    void setOffset(double offset);
    void setPinned(bool pinned);

    QPointer<NotchState> m_state;
    bool m_editing = true;
    bool m_running = false;
    double m_offset = 0;
    double m_textHeight = 0;
    PlatformTimer* m_ticker = nullptr;
};
