#pragma once

#include <QObject>

// The panels shown now that choose folders, files or applications. The
// desktop places them at the top of the screen, under the open notch, which
// stays above every window: the notch folds while one shows.
class ShownChoosers : public QObject {
    Q_OBJECT
public:
    static ShownChoosers& shared();

    // Counts `panel` as shown until it is destroyed.
    void add(QObject* panel);
    bool any() const { return m_count > 0; }

signals:
    // The first one came or the last one went.
    void anyChanged();

private:
    friend class ServiceRegistry;
    ShownChoosers() = default;

    int m_count = 0;
};
