#pragma once

#include <QObject>

// Whether the application acts as a regular one, with its windows in the
// task bar, or as an accessory that only has its notch and status item.
// Ordinary windows hold a count while open; the last release returns to the
// accessory policy 0.3 s later unless another window took a count meanwhile.
class QWindow;

class ActivationPolicy : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool regular READ isRegular NOTIFY regularChanged)
public:
    static ActivationPolicy& shared();

    bool isRegular() const { return m_regular; }
    int count() const { return m_count; }

    void acquireRegularActivation();
    void releaseRegularActivation();
    // Holds one count for as long as `window` shows.
    void holdWhileVisible(QWindow* window);

signals:
    void regularChanged();

private:
    friend class ServiceRegistry;
    ActivationPolicy() = default;
    void setRegular(bool regular);

    int m_count = 0;
    bool m_regular = false;
};
