#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

// One setting of the assistant's servers as the settings page edits it: the
// address of the model server or of the translator, the model's name, or
// the languages the model writes well. A text is stored only when it passes
// its check; a refused text leaves the stored value in place and says why.
class ServerSettingField : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "ai.modelURL", "ai.model", "ai.modelLanguages" or "ai.translatorURL".
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    // Why the last text was refused; empty after a stored one.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    explicit ServerSettingField(QObject* parent = nullptr);

    QString key() const { return m_key; }
    void setKey(const QString& key);
    QString error() const { return m_error; }

    // Stores `text` (without surrounding spaces) when it passes; false when
    // it is refused.
    Q_INVOKABLE bool submit(const QString& text);

    // Why `text` may not be stored under `key`; empty when it may.
    static QString refusal(const QString& key, const QString& text);

signals:
    void keyChanged();
    void errorChanged();

private:
    void setError(const QString& error);

    QString m_key;
    QString m_error;
};
