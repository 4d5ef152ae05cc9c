#pragma once

#include <QObject>
#include <memory>
#include <optional>

// How long ago the user last pressed a key and last used any input device.
// Only the moment of a key press is ever known, never which key. Key presses
// are watched only while someone needs them, since each one wakes the process.
class InputActivity : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<InputActivity> createDefault();

    // Seconds since the last key press seen while watched; none before the first.
    virtual std::optional<double> secondsSinceKeyDown() const = 0;
    // Seconds since the last input of any kind; none when the system cannot tell.
    virtual std::optional<double> secondsSinceInput() const = 0;

    void retainKeys() {
        if (m_keyUsers++ == 0) watchKeys(true);
    }
    void releaseKeys() {
        if (m_keyUsers > 0 && --m_keyUsers == 0) watchKeys(false);
    }
    bool watchesKeys() const { return m_keyUsers > 0; }

protected:
    virtual void watchKeys(bool on) = 0;

private:
    int m_keyUsers = 0;
};
