#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

class PlatformTimer;

// The sizes tool: canvas presets in three groups. A preset makes a new image
// of its size in the running editor, else its size is copied as text; the
// preset pressed last is marked for 1.2 s. The header shows the editor's
// last confirmation or failure, else a hint.
class SizesPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {title, selected} per group.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // {id, title, width, height, size, help, copied} per preset of the shown group.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // "status", "error" or "hint": how the status line is coloured.
    Q_PROPERTY(QString statusKind READ statusKind NOTIFY changed)
public:
    static constexpr double kMarkFor = 1.2;

    explicit SizesPanelModel(QObject* parent = nullptr);

    QVariantList groups() const;
    QVariantList presets() const;
    QString statusText() const;
    QString statusKind() const;
    QString copied() const { return m_copied; }

    Q_INVOKABLE void chooseGroup(int index);
    Q_INVOKABLE void apply(const QString& id);

signals:
    void changed();

private:
    QString m_copied;
};
