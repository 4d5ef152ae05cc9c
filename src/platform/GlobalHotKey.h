#pragma once

#include <QObject>
#include <Qt>
#include <memory>

// A key combination that reaches the application wherever the keyboard focus
// is, with Caps Lock and Num Lock in any state.
class GlobalHotKey : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<GlobalHotKey> createDefault();

    // Takes the key with exactly these modifiers; false when that cannot be
    // done (no display, no such key, or another program holds it).
    virtual bool grab(Qt::Key key, Qt::KeyboardModifiers modifiers) = 0;

signals:
    void pressed();
};
