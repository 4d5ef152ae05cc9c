/*
 * Gives the QML view one row per drive, from a copy of the shared monitor's list taken at
 * construction and again at each drivesChanged. The view speaks in row numbers, but open
 * properties pages and the failure notice are remembered by volume path, so they stay with their
 * drive when rows shift. Reveal, eject and refresh are passed to the monitor, and a changed list
 * comes back through its signal and a model reset.
 */
#include "drives/DrivesViewModel.h"

#include "core/SpringCurve.h"
#include "core/TimedNotice.h"
#include "drives/DriveMonitor.h"

DrivesViewModel::DrivesViewModel(QObject* parent)
    : QAbstractListModel(parent), m_notice(new TimedNotice(this)) {
    // The notice may have moved from one tile to another, so all rows are told to read it again.
    // An empty model has no valid range to announce, hence the count check.
    connect(m_notice, &TimedNotice::changed, this, [this] {
        if (count() > 0) emit dataChanged(index(0), index(count() - 1), {NoticeRole});
    });
    connect(&DriveMonitor::shared(), &DriveMonitor::drivesChanged, this, &DrivesViewModel::reload);
    // No reset is needed for this first copy: no view can be attached before the constructor ends.
    m_drives = DriveMonitor::shared().drives();
}

QString DrivesViewModel::detailText(const DriveInfo& info) {
    QStringList parts{info.title, DriveInfo::kindText(info.kind)};
    if (info.connection) parts.append(*info.connection);
    // Empty parts go, so that no separator is left dangling: an empty title before two other texts
    // gives "kind · connection", not " · kind · connection".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

int DrivesViewModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, which is one of the rows, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant DrivesViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const DriveInfo& d = m_drives.at(index.row());
    switch (role) {
        case PathRole:
            return d.path;
        case NominalRole:
            return d.nominal;
        case VolumeRole:
            return d.volume;
        case DetailRole:
            return detailText(d);
        case ShowsUsageRole:
            return d.hasUsage();
        case UsedFractionRole:
            return d.usedFraction();
        case FreeTextRole:
            return d.freeText();
        case StyleRole:
            return QVariant::fromValue(d.style);
        case PropertiesRole: {
            QVariantList rows;
            for (const DriveInfo::Property& p : d.properties)
                rows.append(QVariantMap{{"title", p.title}, {"value", p.value}});
            return rows;
        }
        case ShowInfoRole:
            return m_showingInfo.contains(d.path);
        case NoticeRole:
            return d.path == m_noticePath ? m_notice->text() : QString();
        default:
            return {};
    }
}

QHash<int, QByteArray> DrivesViewModel::roleNames() const {
    return {{PathRole, "path"},
            {NominalRole, "nominal"},
            {VolumeRole, "volume"},
            {DetailRole, "detail"},
            {ShowsUsageRole, "showsUsage"},
            {UsedFractionRole, "usedFraction"},
            {FreeTextRole, "freeText"},
            {StyleRole, "driveStyle"},
            {PropertiesRole, "properties"},
            {ShowInfoRole, "showInfo"},
            {NoticeRole, "notice"}};
}

void DrivesViewModel::reload() {
    beginResetModel();
    m_drives = DriveMonitor::shared().drives();
    QSet<QString> present;
    for (const DriveInfo& d : m_drives) present.insert(d.path);
    // Forgets the pages of drives no longer listed, so a drive that goes and later returns starts
    // on its main page. Done inside the reset, so that views read the new rows and their pages
    // together.
    m_showingInfo &= present;
    endResetModel();
    emit countChanged();
}

void DrivesViewModel::setShowInfo(int row, bool show) {
    if (row < 0 || row >= count()) return;
    const QString& path = m_drives.at(row).path;
    if (m_showingInfo.contains(path) == show) return;
    if (show)
        m_showingInfo.insert(path);
    else
        m_showingInfo.remove(path);
    emit dataChanged(index(row), index(row), {ShowInfoRole});
    // The properties page names the disk tool as it is installed now.
    if (show) emit diskUtilityChanged();
}

void DrivesViewModel::reveal(int row) {
    if (row < 0 || row >= count()) return;
    const auto failure = DriveMonitor::shared().reveal(m_drives.at(row));
    if (!failure) return;
    // Set before the notice is shown, because data() compares this path with each row's when the
    // notice's change makes the views read again.
    m_noticePath = m_drives.at(row).path;
    m_notice->show(*failure);
}

void DrivesViewModel::eject(int row) const {
    if (row >= 0 && row < count()) DriveMonitor::shared().eject(m_drives.at(row));
}

void DrivesViewModel::openDiskUtility() const {
    DriveMonitor::shared().openDiskUtility();
}

bool DrivesViewModel::diskUtilityAvailable() {
    return DriveMonitor::diskUtility().has_value();
}

QString DrivesViewModel::diskUtilityHelp() {
    return DriveMonitor::diskUtilityHelp();
}

void DrivesViewModel::refresh() {
    DriveMonitor::shared().refresh();
    // Emitted without comparing: nothing about the disk tool is stored here, and both property
    // getters ask the monitor's class anew.
    emit diskUtilityChanged();
}

QEasingCurve DrivesViewModel::pageEasing() {
    return SpringCurve::fromResponse(0.32, 0.86).easingCurve();
}

int DrivesViewModel::pageDuration() {
    return SpringCurve::fromResponse(0.32, 0.86).durationMs();
}
