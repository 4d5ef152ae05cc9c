#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QEasingCurve>
#include <QSet>

#include "activities/DriveInfo.h"

class TimedNotice;

// The drives tab: one entry per mounted drive in the monitor's order, and
// which tiles show their properties page. A tile's page belongs to its
// drive's path; a drive new to the list starts on the main page.
class DrivesViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QEasingCurve pageEasing READ pageEasing CONSTANT)
    Q_PROPERTY(int pageDuration READ pageDuration CONSTANT)
    // The desktop's disk tool is installed; the help of its button.
    Q_PROPERTY(bool diskUtilityAvailable READ diskUtilityAvailable NOTIFY diskUtilityChanged)
    Q_PROPERTY(QString diskUtilityHelp READ diskUtilityHelp NOTIFY diskUtilityChanged)
public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        NominalRole,
        VolumeRole,
        DetailRole,
        ShowsUsageRole,
        UsedFractionRole,
        FreeTextRole,
        StyleRole,
        PropertiesRole,
        ShowInfoRole,
        // Why the drive did not open, for a few seconds after the click.
        NoticeRole,
    };

    explicit DrivesViewModel(QObject* parent = nullptr);

    // Title, kind and connection, joined with " · ".
    static QString detailText(const DriveInfo& info);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_drives.size()); }

    // A tile turns between its pages with this spring.
    static QEasingCurve pageEasing();
    static int pageDuration();

    Q_INVOKABLE void setShowInfo(int row, bool show);
    Q_INVOKABLE void reveal(int row);
    Q_INVOKABLE void eject(int row) const;
    Q_INVOKABLE void openDiskUtility() const;
    static bool diskUtilityAvailable();
    static QString diskUtilityHelp();
    // Free space and properties afresh, each time the tab is put on screen,
    // and the disk tool, which may have been installed meanwhile.
    Q_INVOKABLE void refresh();

signals:
    void countChanged();
    void diskUtilityChanged();

private:
    void reload();

    QList<DriveInfo> m_drives;
    QSet<QString> m_showingInfo;  // paths
    TimedNotice* m_notice;
    QString m_noticePath;  // of the drive whose tile shows the notice
};
