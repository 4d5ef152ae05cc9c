#pragma once

#include <QObject>
#include <QString>

// The quick-translation card of the collapsed notch.
class QuickTranslation : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(QString result READ result NOTIFY resultChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
public:
    static QuickTranslation& shared();

    // The card shows in the collapsed notch.
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    QString result() const { return m_result; }
    void setResult(const QString& result);
    // A translation is running.
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    bool failed() const { return m_failed; }
    void setFailed(bool failed);

    // The height of the card's text: the result laid out in the 424-point
    // text column, at most 128; 18 while there is no result to show.
    double cardHeight() const;

signals:
    void visibleChanged();
    void resultChanged();
    void busyChanged();
    void failedChanged();

private:
    QuickTranslation() = default;
    bool m_visible = false;
    QString m_result;
    bool m_busy = false;
    bool m_failed = false;
};
