#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The musicians' command pad: one page of the workstation's commands, the
// page stored in "musicians.padPage" for both kinds of workstation.
class LogicPadModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The stored page brought within the pages; the stored value stays.
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY actionsChanged)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString keyNotice READ keyNotice NOTIFY keyNoticeChanged)
public:
    explicit LogicPadModel(QObject* parent = nullptr);

    int page() const;
    static int pageCount() { return 3; }
    QString pageTitle() const;
    QVariantList actions() const;
    bool running() const;
    QString keyNotice() const;

    Q_INVOKABLE void choosePage(int page);
    Q_INVOKABLE void perform(const QString& id);

signals:
    void pageChanged();
    void actionsChanged();
    void runningChanged();
    void keyNoticeChanged();
};
