#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

// Hands a translation request to the model that carries it out, but only
// while the view that shows the result is on screen (`shown`): translating
// for a view nobody sees would cost for nothing.
class OnScreenRunner : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    bool shown() const { return m_shown; }
    void setShown(bool shown);

signals:
    void shownChanged();

protected:
    explicit OnScreenRunner(QObject* parent) : QObject(parent) {}

    // Hands the current request over, if there is one to hand.
    virtual void apply() = 0;
    // Whether coming on screen hands the current request over.
    virtual bool appliesOnShow() const { return true; }
    // For a new request: handed over at once while on screen.
    void requestArrived() {
        if (m_shown) apply();
    }

private:
    bool m_shown = false;
};
