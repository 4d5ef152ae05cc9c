#pragma once

#include <QtQml/qqmlregistration.h>

#include <QVariantList>

#include "companions/writers/TalkTimeModel.h"
#include "core/NotchState.h"

// The speech-timer tool: the shared stopwatch against the planned minutes,
// the choice of minutes, how long the copied text takes to say, and the way
// to the prompter tab while that tab is shown.
class TalkPanelModel : public TalkTimeModel {
    Q_OBJECT
    QML_ELEMENT
    // {minutes, selected} per choice.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
    // "65 słów ≈ 30 s"; empty until the clipboard is counted.
    Q_PROPERTY(QString speech READ speech NOTIFY speechChanged)
    Q_PROPERTY(bool prompterShown READ prompterShown NOTIFY prompterShownChanged)
public:
    explicit TalkPanelModel(QObject* parent = nullptr);

    static QVariantList choices();
    QString speech() const { return m_speech; }
    static bool prompterShown();

    Q_INVOKABLE void chooseMinutes(qint64 minutes);
    Q_INVOKABLE void countClipboard();
    Q_INVOKABLE static void openPrompter(NotchState* state);

signals:
    void speechChanged();
    void prompterShownChanged();

private:
    QString m_speech;
};
