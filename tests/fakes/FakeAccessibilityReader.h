#pragma once

#include <QHash>
#include <QMap>
#include <algorithm>
#include <limits>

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
    std::optional<AccessibleObject> application(qint64 pid, double timeout,
                                                AccessibleReadLimits limits = {}) override {
        if (!available || !applications.contains(pid)) return std::nullopt;
        lastTimeout = timeout;
        limits.calls = std::min(limits.calls, callsPerRead);
        AccessibleObject app{"fake", applications.value(pid), 0.4,
                             std::make_shared<AccessibleRead>(limits)};
        return app;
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
    std::optional<QList<AccessibleObject>> children(const AccessibleObject& object,
                                                    int limit) override {
        const Object* o = get(object);
        if (!o || !o->children) return std::nullopt;
        QList<AccessibleObject> list;
        for (const QString& path : o->children->first(
                 std::min<qsizetype>(std::min(limit, kMaxChildren), o->children->size())))
            list.append(ref(path, object));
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
        return ref(*o->parent, object);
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
    // The questions one read of an application answers; after them its
    // objects answer none, as the real reader's do once a read is spent.
    int callsPerRead = std::numeric_limits<int>::max();

private:
    // An object read from another belongs to the same read.
    static AccessibleObject ref(const QString& path, const AccessibleObject& from) {
        return {"fake", path, 0.4, from.read};
    }
    const Object* get(const AccessibleObject& object) {
        ++reads;
        if (object.read && !object.read->take()) return nullptr;
        const auto it = objects.constFind(object.path);
        return it == objects.constEnd() ? nullptr : &*it;
    }
    std::optional<AccessibleObject> find(const QHash<QString, QString>& table,
                                         const AccessibleObject& app) const {
        if (!table.contains(app.path) || (app.read && !app.read->take())) return std::nullopt;
        return ref(table.value(app.path), app);
    }
};
