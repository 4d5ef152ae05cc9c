#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QVariantList>

// The editor's command pad: one page of eight commands at a time, the page
// buttons, whether the editor runs, and a line instead of the commands
// while no editor is installed.
class FinalCutPadModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool installed READ installed NOTIFY actionsChanged)
    Q_PROPERTY(QString notInstalledText READ notInstalledText CONSTANT)
    Q_PROPERTY(QString keyNotice READ keyNotice NOTIFY keyNoticeChanged)
public:
    explicit FinalCutPadModel(QObject* parent = nullptr);

    int page() const { return m_page; }
    static int pageCount();
    QString pageTitle() const;
    // The current page's commands in table order.
    QVariantList actions() const;
    bool running() const;
    // Read afresh at every redraw, so an editor installed meanwhile shows.
    bool installed() const;
    static QString notInstalledText() { return "Kdenlive nie jest zainstalowany"; }
    QString keyNotice() const;

    Q_INVOKABLE void choosePage(int page);
    Q_INVOKABLE void perform(const QString& id);

signals:
    void pageChanged();
    void actionsChanged();
    void runningChanged();
    void keyNoticeChanged();

private:
    int m_page = 0;
};
