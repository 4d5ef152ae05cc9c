#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "core/NotchState.h"

// The reading tool: hands the text of the page in front to the assistant
// to be summarised, translated or explained, and switches the notch to the
// assistant, which shows the result. Says so when the text cannot be read.
class ReadPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {action, symbol, title} per tile, in the row's order.
    Q_PROPERTY(QVariantList actions READ actions CONSTANT)
    // Why the last read gave nothing; empty otherwise.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
public:
    // The assistant gets at most this many user-perceived characters.
    static constexpr qsizetype kMaxCharacters = 9000;

    using QObject::QObject;

    static QVariantList actions();
    // The first `count` user-perceived characters of a text.
    static QString firstCharacters(const QString& text, qsizetype count);

    QString failure() const;

    Q_INVOKABLE void run(int action, NotchState* state);

signals:
    void failureChanged();

private:
    void setFailed(bool failed);

    bool m_failed = false;
};
