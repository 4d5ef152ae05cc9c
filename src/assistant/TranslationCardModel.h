#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointer>

#include "core/NotchState.h"

// What the quick-translation card under the collapsed notch shows: the
// language pair, the result, the waiting row or the error, and its copy and
// close buttons. The translation itself is the shared QuickTranslation's.
class TranslationCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(double topPadding READ topPadding NOTIFY notchStateChanged)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(double bodyHeight READ bodyHeight NOTIFY changed)
    Q_PROPERTY(QFont resultFont READ resultFont CONSTANT)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
    Q_PROPERTY(QString copySymbol READ copySymbol NOTIFY copiedChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QString failedText READ failedText CONSTANT)
    Q_PROPERTY(QString waitingText READ waitingText CONSTANT)
    Q_PROPERTY(QString copyHelp READ copyHelp CONSTANT)
    Q_PROPERTY(QString closeHelp READ closeHelp CONSTANT)
public:
    enum class Body { Failed, Result, Waiting };
    Q_ENUM(Body)

    explicit TranslationCardModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    // 12 under the system island or a screen without a drawn notch, else
    // the notch height plus 6.
    double topPadding() const;

    QString languageLabel() const;
    QString result() const;
    Body body() const;
    double bodyHeight() const;
    QFont resultFont() const;
    bool copied() const { return m_copied; }
    QString copySymbol() const { return m_copied ? "checkmark" : "doc.on.doc"; }
    QColor accent() const;
    QString failedText() const;
    QString waitingText() const { return "Tłumaczę…"; }
    QString copyHelp() const { return "Kopiuj wynik"; }
    QString closeHelp() const { return "Zamknij"; }

    // Copies the result and shows the copy button confirmed for 1.2 s.
    Q_INVOKABLE void copy();
    Q_INVOKABLE void close();

signals:
    void notchStateChanged();
    void changed();
    void copiedChanged();

private:
    void setCopied(bool copied);

    QPointer<NotchState> m_state;
    bool m_copied = false;
};
