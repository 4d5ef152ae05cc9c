#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// What a browser panel copied last: the text or picture goes on the
// clipboard and its label shows for 1.5 s. A text copy's label clears only
// itself, so a later copy keeps its own full time; a picture's clears
// whatever shows by then.
class CopyConfirmation : public QObject {
    Q_OBJECT
public:
    static constexpr double kShownFor = 1.5;

    using QObject::QObject;

    // The label while it shows; empty otherwise.
    QString label() const { return m_label; }

    void copyText(const QString& text, const QString& label);
    void copyImage(const QImage& image, const QString& label);

signals:
    void changed();

private:
    void setLabel(const QString& label);

    QString m_label;
};
