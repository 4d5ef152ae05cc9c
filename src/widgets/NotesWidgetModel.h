#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

// The note of the notes widget: the setting "notes.text", written on every edit.
class NotesWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit NotesWidgetModel(QObject* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

signals:
    void textChanged();
};
