#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

// Carries out the assistant's translations while the assistant widget is on
// screen: each new translation request, and on coming on screen the request
// the assistant is still busy with, is handed to the assistant with its
// languages.
class TranslationRunner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    explicit TranslationRunner(QObject* parent = nullptr);

    bool shown() const { return m_shown; }
    void setShown(bool shown);

signals:
    void shownChanged();

private:
    void apply();

    bool m_shown = false;
};
