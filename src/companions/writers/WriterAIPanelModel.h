#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "assistant/AssistantModel.h"
#include "core/NotchState.h"

// The assistant tool: hands the office application's selection to the
// assistant with an action (correct, summarise, translate, explain) and
// switches the notch to the assistant, which shows the result.
class WriterAIPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {action, symbol, title} per tile, in the row's order.
    Q_PROPERTY(QVariantList actions READ actions CONSTANT)
    // "Zaznaczenie: 3 słów", or that nothing is selected.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
public:
    // Reads the selection afresh.
    explicit WriterAIPanelModel(QObject* parent = nullptr);

    static QVariantList actions();
    QString status() const;

    // Captures the selection, then hands it over.
    Q_INVOKABLE void run(int action, NotchState* state);
    // Nothing for an empty text.
    static void sendToAssistant(const QString& text, AssistantModel::Action action,
                                NotchState* state);

signals:
    void statusChanged();
};
