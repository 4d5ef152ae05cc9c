#pragma once

#include <QHash>
#include <QMap>

#include "platform/AccessibilityReader.h"

// An accessible tree held in memory: objects by path, each with its texts,
// role, classes and children. A path missing from `objects` reads as an
// object that does not answer.
class FakeAccessibilityReader : public AccessibilityReader {
public:
    struct Object {
        QMap<Attribute, QString> texts{};
        QString role{};
        std::optional<QStringList> classes{};
        std::optional<QStringList> children{};  // paths; none: the read fails
        std::optional<QString> selection{};     // none: holds no text
        std::optional<QString> parent{};        // path
        std::optional<QRect> extents{};
        bool refusesPress = false;
    };

    bool isAvailable() override { return available; }
    std::optional<AccessibleObject> application(qint64 pid, double timeout) override {
        if (!available || !applications.contains(pid)) return std::nullopt;
        lastTimeout = timeout;
        return ref(applications.value(pid));
    }
    std::optional<AccessibleObject> focusedWindow(const AccessibleObject& app) override {
        return find(focusedWindows, app);
    }
    std::optional<AccessibleObject> focusedObject(const AccessibleObject& app) override {
        return find(focusedObjects, app);
    }
    std::optional<QString> text(const AccessibleObject& object, Attribute attribute) override {
        const Object* o = get(object);
        if (!o || !o->texts.contains(attribute)) return std::nullopt;
        return o->texts.value(attribute);
    }
    std::optional<QList<AccessibleObject>> children(const AccessibleObject& object) override {
        const Object* o = get(object);
        if (!o || !o->children) return std::nullopt;
        QList<AccessibleObject> list;
        for (const QString& path : *o->children) list.append(ref(path));
        return list;
    }
    std::optional<QString> role(const AccessibleObject& object) override {
        const Object* o = get(object);
        return o ? std::optional(o->role) : std::nullopt;
    }
    std::optional<QStringList> classList(const AccessibleObject& object) override {
        const Object* o = get(object);
        return o ? o->classes : std::nullopt;
    }
    std::optional<QString> selectedText(const AccessibleObject& object) override {
        const Object* o = get(object);
        return o ? o->selection : std::nullopt;
    }

    std::optional<AccessibleObject> parent(const AccessibleObject& object) override {
        const Object* o = get(object);
        if (!o || !o->parent) return std::nullopt;
        return ref(*o->parent);
    }
    std::optional<QRect> extents(const AccessibleObject& object) override {
        const Object* o = get(object);
        return o ? o->extents : std::nullopt;
    }
    bool press(const AccessibleObject& object) override {
        const Object* o = get(object);
        if (!o || o->refusesPress) return false;
        pressed.append(object.path);
        return true;
    }

    bool available = true;
    QHash<qint64, QString> applications;     // pid -> path of its application object
    QHash<QString, QString> focusedWindows;  // application path -> window path
    QHash<QString, QString> focusedObjects;  // application path -> object path
    QHash<QString, Object> objects;
    QStringList pressed;  // paths, in order
    int reads = 0;        // objects asked about
    double lastTimeout = 0;

private:
    static AccessibleObject ref(const QString& path) { return {"fake", path, 0.4}; }
    const Object* get(const AccessibleObject& object) {
        ++reads;
        const auto it = objects.constFind(object.path);
        return it == objects.constEnd() ? nullptr : &*it;
    }
    std::optional<AccessibleObject> find(const QHash<QString, QString>& table,
                                         const AccessibleObject& app) const {
        if (!table.contains(app.path)) return std::nullopt;
        return ref(table.value(app.path));
    }
};
