#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

// The musicians' tempo tool: one stored tempo ("musicians.bpm") set by
// typing, tapping, nudging or fetching it from the workstation, written back
// into it, and turned into delay times of six note values.
class TempoPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double bpm READ bpm NOTIFY bpmChanged)
    Q_PROPERTY(QString bpmText READ bpmText WRITE setBpmText NOTIFY bpmTextChanged)
    // {name, straight, dotted, triplet} per note value, longest first.
    Q_PROPERTY(QVariantList delays READ delays NOTIFY bpmChanged)
    Q_PROPERTY(QString frequencyText READ frequencyText NOTIFY bpmChanged)
    // The workstation's tempo can be fetched and sent, and the help texts of
    // the two buttons, which name it.
    Q_PROPERTY(bool workstationTempo READ workstationTempo NOTIFY workstationChanged)
    Q_PROPERTY(QString fetchHint READ fetchHint NOTIFY workstationChanged)
    Q_PROPERTY(QString sendHint READ sendHint NOTIFY workstationChanged)
    // Null until a send has answered, then for 2 s whether it arrived.
    Q_PROPERTY(QVariant sentOK READ sentOK NOTIFY sentOKChanged)
public:
    static constexpr int kMaxTaps = 8;
    static constexpr double kTapPause = 2;  // s
    static constexpr double kLowest = 20;
    static constexpr double kHighest = 400;

    explicit TempoPanelModel(QObject* parent = nullptr);

    double bpm() const;
    QString bpmText() const { return m_bpmText; }
    // A text of a tempo within 20…400 ("128,5" too) is stored; any other is
    // kept as typed and stores nothing.
    void setBpmText(const QString& text);
    QVariantList delays() const;
    QString frequencyText() const;
    bool workstationTempo() const;
    QString fetchHint() const;
    QString sendHint() const;
    QVariant sentOK() const;

    Q_INVOKABLE void tap();
    Q_INVOKABLE void nudge(int step);
    Q_INVOKABLE void fetch();
    Q_INVOKABLE void send();
    // The panel came on screen.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void copy(const QString& text);

    // 120 for a whole tempo, else one decimal ("127.7").
    static QString tempoText(double bpm);
    // "%.0f ms" of a note `beats` long.
    static QString delayText(double bpm, double beats);
    static std::optional<double> typedTempo(const QString& text);
    // Taps (uptime seconds, oldest first) to a tempo with one decimal; none
    // for fewer than two.
    static std::optional<double> tappedTempo(const QList<double>& taps);

signals:
    void bpmChanged();
    void bpmTextChanged();
    void workstationChanged();
    void sentOKChanged();

private:
    void store(double bpm, bool showText);
    void setSentOK(std::optional<bool> sent);

    QString m_bpmText;
    QList<double> m_taps;
    std::optional<bool> m_sentOK;
    int m_sends = 0;
};
