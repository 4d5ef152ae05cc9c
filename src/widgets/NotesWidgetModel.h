#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

// The note of the notes widget: the setting "notes.text", written on every
// edit. A note too long to lay out at once is not put in the editor, where
// it would hold up the panel: it is kept as it is and a notice says so. A
// notice also tells of bytes in the stored note that could not be read.
class NotesWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool tooLong READ tooLong NOTIFY textChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY textChanged)
public:
    static constexpr qsizetype kMaxEditableLength = 100000;

    explicit NotesWidgetModel(QObject* parent = nullptr);

    // "" while the note is too long to edit here.
    QString text() const;
    // Ignored while the note is too long, so it is never cut.
    void setText(const QString& text);
    bool tooLong() const;
    QString notice() const;

signals:
    void textChanged();
};
