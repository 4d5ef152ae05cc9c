#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QVariantList>

// A picker of a translation language: the assistant's target language, or
// the second language ("ai.target2", which falls back to `secondDefault`).
// It offers the assistant's languages plus the current choice, by name.
class TranslationLanguagePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool second READ second WRITE setSecond NOTIFY selectionChanged)
    Q_PROPERTY(
        QString secondDefault READ secondDefault WRITE setSecondDefault NOTIFY selectionChanged)
    Q_PROPERTY(QString selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionName READ selectionName NOTIFY selectionChanged)
    // The rows as {code, name}, by name.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY selectionChanged)
public:
    explicit TranslationLanguagePickerModel(QObject* parent = nullptr);

    bool second() const { return m_second; }
    void setSecond(bool second);
    QString secondDefault() const { return m_secondDefault; }
    void setSecondDefault(const QString& code);
    QString selection() const;
    QString selectionName() const;
    QVariantList rows() const;
    // The codes of the rows: `codes` and, when they lack it, the selection,
    // sorted by their names in the locale's order (stable).
    static QStringList rowCodes(QStringList codes, const QString& selection);

    Q_INVOKABLE void choose(const QString& code);

signals:
    void selectionChanged();

private:
    bool m_second = false;
    QString m_secondDefault;
};
