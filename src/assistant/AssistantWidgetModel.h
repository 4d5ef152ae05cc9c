#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

// What the assistant widget shows of the shared assistant: the text with
// where it came from, the four actions with the chosen one, the result
// panel and its language and copy buttons.
class AssistantWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString originSymbol READ originSymbol NOTIFY changed)
    Q_PROPERTY(QString originLabel READ originLabel NOTIFY changed)
    Q_PROPERTY(bool clearShown READ clearShown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString emptyHint READ emptyHint CONSTANT)
    Q_PROPERTY(QVariantList actions READ actions CONSTANT)
    Q_PROPERTY(QString selectedAction READ selectedAction NOTIFY changed)
    Q_PROPERTY(Panel panel READ panel NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    Q_PROPERTY(QString busyText READ busyText CONSTANT)
    Q_PROPERTY(QString idleText READ idleText CONSTANT)
    Q_PROPERTY(bool languageShown READ languageShown NOTIFY changed)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    Q_PROPERTY(bool copyShown READ copyShown NOTIFY changed)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
public:
    // What the result panel holds.
    enum class Panel { Message, Result, Busy, Idle };
    Q_ENUM(Panel)

    explicit AssistantWidgetModel(QObject* parent = nullptr);

    QString originSymbol() const;
    QString originLabel() const;
    bool clearShown() const;
    QString text() const;
    QString emptyHint() const { return "Zaznacz albo skopiuj tekst, upuść PDF na notch"; }
    // One entry per action: its raw name, symbol and label.
    QVariantList actions() const;
    // The raw name of the last action, empty when there is none.
    QString selectedAction() const;
    Panel panel() const;
    QString message() const;
    QString result() const;
    QString busyText() const { return "Myślę…"; }
    QString idleText() const { return "AI na Twoim komputerze – offline i prywatnie"; }
    // Shown while a translation is shown or there is no result.
    bool languageShown() const;
    // "→ PL": the language a shown translation went into, else the target.
    QString languageLabel() const;
    bool copyShown() const;
    bool copied() const { return m_copied; }
    QColor accent() const;

    Q_INVOKABLE void capture();
    Q_INVOKABLE void paste();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void run(const QString& action);
    Q_INVOKABLE void cycleTarget();
    // Copies the result and shows the copy button confirmed for 1.2 s.
    Q_INVOKABLE void copy();

signals:
    void changed();
    void copiedChanged();

private:
    void setCopied(bool copied);

    bool m_copied = false;
};
