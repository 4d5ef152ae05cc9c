#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

// The note of the notes widget: the setting "notes.text", written on every
// edit. A note too long to lay out at once is not put in the editor, where
// it would hold up the panel: it is kept as it is and a notice says so. An
// edit that would make the note that long, or the settings file bigger than
// it may be, is refused: the note keeps its text, still editable, and a
// notice says why. A notice also tells of bytes in the stored note that
// could not be read.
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
    // Ignored while the note is too long, so it is never cut. A refused edit
    // tells the editor to show the note again.
    void setText(const QString& text);
    bool tooLong() const;
    QString notice() const;
    // Whether a paste over `replaced` characters of the note may go in: a
    // paste that would make it too long is refused before the editor lays
    // it out, which would hold up the panel.
    Q_INVOKABLE bool takesPaste(int replaced);

signals:
    void textChanged();

private:
    void refuse(const QString& why);

    QString m_refused;  // why the last edit was refused
};
