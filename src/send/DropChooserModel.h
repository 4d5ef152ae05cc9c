#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "core/NotchState.h"

// Where the files of a drag onto the notch go: the shelf, the assistant, a saved
// destination (after the copy-or-move question) or a new destination. While
// a question or a folder panel of this chooser is pending the notch stays
// open on it; its end closes the chooser on the send widget's tab.
class DropChooserModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)

public:
    explicit DropChooserModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);

    Q_INVOKABLE void dropOnShelf(const QList<QUrl>& urls);
    // The first file is summarised by the assistant, on its tab.
    Q_INVOKABLE void dropOnAssistant(const QList<QUrl>& urls);
    Q_INVOKABLE void dropOnDestination(const QList<QUrl>& urls, const QString& id);
    // Dropped folders become destinations; anything else asks for a folder first.
    Q_INVOKABLE void dropOnNewPlace(const QList<QUrl>& urls);

signals:
    void notchStateChanged();

private:
    // The end of a send question: the chooser closes on the send widget's tab.
    std::function<void()> doneSteps();

    QPointer<NotchState> m_state;
};
