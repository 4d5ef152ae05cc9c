#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

// Picks a colour from the screen where no desktop portal offers a picker:
// the pointer becomes a cross-hair, and the pixel under the next left click
// is the colour; another button or Escape cancels. One pick at a time: a
// second request while one runs answers none at once.
class X11ColorPicker : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<QColor> color)>;

    // Answers on the main thread while `context` exists; none at once when
    // there is no X display or the pointer cannot be taken.
    static void pick(QObject* context, Done done);

private:
    X11ColorPicker(QObject* context, Done done);
    bool grab();
    void finish(std::optional<QColor> color);

    QPointer<QObject> m_context;
    Done m_done;
    unsigned long m_cursor = 0;
};
