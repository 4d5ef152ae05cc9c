#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

// Carries out the quick translation while its card is on screen: the card's
// request, and each new one, is handed to the quick translation with its
// languages, once per runner.
class QuickTranslationRunner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    explicit QuickTranslationRunner(QObject* parent = nullptr);

    bool shown() const { return m_shown; }
    void setShown(bool shown);

signals:
    void shownChanged();

private:
    void apply();

    bool m_shown = false;
    int m_id = 0;  // the last request this runner handed over
};
