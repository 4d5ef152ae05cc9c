#pragma once

#include <QList>
#include <QString>

// Parent links of the processes under a /proc tree.
class ProcessTree {
public:
    explicit ProcessTree(QString procRoot = "/proc");

    // The parent, its parent and so on, up to (not including) process 1;
    // empty when the process is gone.
    QList<qint64> ancestors(qint64 pid) const;
    qint64 parent(qint64 pid) const;  // 0 when unknown

private:
    QString m_root;
};
