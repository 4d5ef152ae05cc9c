#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <optional>
#include <utility>

// An application on the accessibility bus whose accessible tree is held in
// memory, for tests of readers that walk other applications' trees: it
// answers the calls of the accessible, text, document, component, selection
// and action interfaces for its objects, and registers with the registry as
// an application of this process.
class FakeAtspiApplication : public QDBusVirtualObject {
public:
    struct Node {
        QString role{};
        QString name{};
        QStringList children{};  // ids
        std::optional<QString> text{};
        QMap<QString, QString> documentAttributes{};
        bool showing = true;
        bool active = false;
        bool selected = false;
        bool takesFocus = true;
        // Reports the focus while an object inside it has it, as LibreOffice's
        // frame around its document does.
        bool claimsFocus = false;
        QList<std::pair<int, int>> selections{};  // start, end
        // Children made as they are asked for, none of them held, as the
        // cells of a spreadsheet's grid: this many, "<id>/<n>" each, after
        // `children`.
        qint64 cells = 0;
        bool managesDescendants = false;
    };

    ~FakeAtspiApplication() override;
    // Connects to the bus the environment names and registers; false when
    // the registry did not take it.
    bool registerOnBus();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // By id; "root" is the application, its children its windows.
    QHash<QString, Node> nodes;
    QString focused;      // the id of the object with the keyboard focus
    QStringList actions;  // "GrabFocus id", "SelectChild id n", "DoAction id n"
    int calls = 0;        // the calls to its objects it has answered
    int cellCalls = 0;    // of them, the calls to made cells
    QStringList listed;   // the ids asked for all their children at once, in order
    qint64 textSent = 0;  // the characters of the names and texts it has answered with

private:
    std::optional<QDBusConnection> m_bus;
};
