#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The state of one settings view, in the window or in the notch's settings
// tab: the selected page, the login item's status as last read, the default
// of the second translation language as it was when the view was made, and
// the actions of the general and look pages. Every other value lives in the
// settings, bound by the pages with SettingBinding.
//
// While it lives it also reacts to three changes of settings, wherever they
// are made: either screenshot switch re-applies the system's screenshot
// thumbnail, and turning the volume activities on starts the media keys.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(QString secondLanguageDefault READ secondLanguageDefault CONSTANT)
    Q_PROPERTY(QString versionFooter READ versionFooter CONSTANT)
    // The pointing device can give haptic feedback: without it the switch
    // for it is left out.
    Q_PROPERTY(bool hapticsAvailable READ hapticsAvailable CONSTANT)
    // The system has a screenshot thumbnail Brimlet can switch off: without
    // it the switch for hiding it is left out.
    Q_PROPERTY(bool systemThumbnailSwitchable READ systemThumbnailSwitchable CONSTANT)
    // The colour skins in picker order: {raw, help, accent, second}.
    Q_PROPERTY(QVariantList skins READ skins CONSTANT)
public:
    explicit SettingsViewModel(QObject* parent = nullptr);

    QString page() const { return m_page; }
    void setPage(const QString& page);
    bool launchAtLogin() const { return m_launchAtLogin; }
    QString secondLanguageDefault() const { return m_secondLanguageDefault; }
    QString versionFooter() const;
    static bool hapticsAvailable();
    static bool systemThumbnailSwitchable();
    QVariantList skins() const;

    // The first switch of the general page: remembers the choice for the
    // next launches, then registers or unregisters the login item; the
    // switch then shows what the system reports.
    Q_INVOKABLE void setLaunchAtLogin(bool on);
    Q_INVOKABLE void refreshLaunchAtLogin();
    // A cut-out button: stores a new style and has the notch windows rebuilt.
    Q_INVOKABLE void setCutoutStyle(const QString& value);
    Q_INVOKABLE void selectSkin(const QString& raw);
    // Ends Brimlet for good: the keep-alive agent does not start it again.
    Q_INVOKABLE void quitCompletely();

signals:
    void pageChanged();
    void launchAtLoginChanged();

private:
    QString m_page;
    bool m_launchAtLogin = false;
    QString m_secondLanguageDefault;
};
