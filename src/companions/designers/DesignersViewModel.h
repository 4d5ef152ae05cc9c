#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>

#include "companions/editors/ExportWatcher.h"
#include "companions/editors/WorkTimePanelModel.h"
#include "core/NotchState.h"

// The designers tab: which presentation shows (the mini bar while the
// compact one is asked for on a screen where it is not the ear bar, else the
// full tab), the tool bar with the chosen tool stored in "designers.tool",
// the front document's label or the card of a fresh image export, and the
// mini bar's commands and eyedropper.
class DesignersViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(bool mini READ mini NOTIFY notchStateChanged)
    // {raw, title, symbol, selected} per tool, in the bar's order.
    Q_PROPERTY(QVariantList tools READ tools NOTIFY toolChanged)
    // The raw name of the tool whose panel shows: colours for a stored name of no tool.
    Q_PROPERTY(QString shownTool READ shownTool NOTIFY toolChanged)
    Q_PROPERTY(bool hasDocument READ hasDocument NOTIFY documentChanged)
    Q_PROPERTY(QString documentName READ documentName NOTIFY documentChanged)
    Q_PROPERTY(QString documentDetail READ documentDetail NOTIFY documentChanged)
    Q_PROPERTY(QString documentHelp READ documentHelp NOTIFY documentChanged)
    Q_PROPERTY(bool hasFreshExport READ hasFreshExport NOTIFY exportChanged)
    Q_PROPERTY(QUrl exportUrl READ exportUrl NOTIFY exportChanged)
    Q_PROPERTY(QString exportFileName READ exportFileName NOTIFY exportChanged)
    Q_PROPERTY(bool exportHasThumbnail READ exportHasThumbnail NOTIFY exportChanged)
    Q_PROPERTY(QImage exportThumbnail READ exportThumbnail NOTIFY exportChanged)
    Q_PROPERTY(QVariantList miniActions READ miniActions NOTIFY actionsChanged)
    Q_PROPERTY(QString selectedHex READ selectedHex NOTIFY colorChanged)
    Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY colorChanged)
public:
    explicit DesignersViewModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    bool mini() const;
    QVariantList tools() const;
    QString shownTool() const;
    bool hasDocument() const;
    QString documentName() const;
    QString documentDetail() const;
    QString documentHelp() const;
    bool hasFreshExport() const { return m_export.has_value(); }
    QUrl exportUrl() const;
    QString exportFileName() const;
    bool exportHasThumbnail() const;
    QImage exportThumbnail() const;
    QVariantList miniActions() const;
    QString selectedHex() const;
    QColor selectedColor() const;

    Q_INVOKABLE void choose(const QString& raw);
    Q_INVOKABLE void perform(const QString& id);
    Q_INVOKABLE void pick();
    // The tool bar came on screen: the document is read afresh.
    Q_INVOKABLE void refreshDocument();
    // Shows the image editor's work time on a work-time panel.
    Q_INVOKABLE static void showWorkTime(WorkTimePanelModel* panel);

signals:
    void notchStateChanged();
    void toolChanged();
    void documentChanged();
    void exportChanged();
    void actionsChanged();
    void colorChanged();

private:
    void updateExport();

    QPointer<NotchState> m_state;
    std::optional<ExportWatcher::Export> m_export;
};
