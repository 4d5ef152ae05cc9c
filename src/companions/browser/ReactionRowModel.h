#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The social site's reactions as the ear bar and the pad offer them: shown
// while the row is open and the page in front is the site's, with the hint
// of a reaction that could not be placed. The like key of either opens and
// closes the row instead of typing its shortcut.
class ReactionRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // {id, emoji, title} per reaction, in the site's order; and split as
    // the ear bar shows them, four on the left and three on the right.
    Q_PROPERTY(QVariantList reactions READ reactions CONSTANT)
    Q_PROPERTY(QVariantList leftReactions READ leftReactions CONSTANT)
    Q_PROPERTY(QVariantList rightReactions READ rightReactions CONSTANT)
public:
    explicit ReactionRowModel(QObject* parent = nullptr);

    static QVariantList reactions();
    static QVariantList leftReactions() { return reactions().mid(0, 4); }
    static QVariantList rightReactions() { return reactions().mid(4); }
    bool showing() const;
    QString status() const;

    // Opens the row, or closes it and cancels its automatic close.
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void react(const QString& id);

    // A command key of the ear bar or the pad: the like key opens or closes
    // the row, any other types its shortcut into the browser.
    static void press(const QString& id);

signals:
    void changed();
};
