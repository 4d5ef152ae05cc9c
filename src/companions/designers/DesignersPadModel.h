#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The image editor's command pad: one page of eight commands, the page kept
// in "designers.padPage" (a stored index out of range shows the nearest
// page and is left as it is until a page is chosen), and whether the
// editor runs.
class DesignersPadModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString keyNotice READ keyNotice NOTIFY keyNoticeChanged)
public:
    explicit DesignersPadModel(QObject* parent = nullptr);

    // The stored page, clamped to the pages there are.
    int page() const;
    static int pageCount();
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
