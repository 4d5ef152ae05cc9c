#include "platform/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/PlatformLog.h"

namespace {

const char* const kFormat = "brimlet-defaults-1";

// Settings values keep one of eight types; everything else is refused.
QVariant normalized(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Double:
        case QMetaType::QString:
        case QMetaType::QStringList:
        case QMetaType::QByteArray:
            return value;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            return QVariant::fromValue<qint64>(value.toLongLong());
        case QMetaType::Float:
            return QVariant(value.toDouble());
        case QMetaType::QVariantMap: {
            QVariantMap out;
            const QVariantMap in = value.toMap();
            for (auto it = in.begin(); it != in.end(); ++it) {
                const QVariant v = normalized(it.value());
                if (v.isValid()) out.insert(it.key(), v);
            }
            return out;
        }
        case QMetaType::QVariantList: {
            QVariantList out;
            for (const QVariant& item : value.toList()) {
                const QVariant v = normalized(item);
                if (v.isValid()) out.append(v);
            }
            return out;
        }
        default:
            return {};
    }
}

QJsonObject encode(const QVariant& value) {
    QJsonObject o;
    switch (value.typeId()) {
        case QMetaType::Bool:
            o["t"] = "bool";
            o["v"] = value.toBool();
            break;
        case QMetaType::LongLong:
            o["t"] = "int";
            o["v"] = value.toLongLong();
            break;
        case QMetaType::Double:
            o["t"] = "double";
            o["v"] = value.toDouble();
            break;
        case QMetaType::QString:
            o["t"] = "string";
            o["v"] = value.toString();
            break;
        case QMetaType::QStringList:
            o["t"] = "strings";
            o["v"] = QJsonArray::fromStringList(value.toStringList());
            break;
        case QMetaType::QByteArray:
            o["t"] = "data";
            o["v"] = QString::fromLatin1(value.toByteArray().toBase64());
            break;
        case QMetaType::QVariantMap: {
            QJsonObject inner;
            const QVariantMap map = value.toMap();
            for (auto it = map.begin(); it != map.end(); ++it) inner[it.key()] = encode(it.value());
            o["t"] = "dict";
            o["v"] = inner;
            break;
        }
        case QMetaType::QVariantList: {
            QJsonArray inner;
            for (const QVariant& item : value.toList()) inner.append(encode(item));
            o["t"] = "array";
            o["v"] = inner;
            break;
        }
        default:
            break;
    }
    return o;
}

std::optional<QVariant> decode(const QJsonValue& json) {
    if (!json.isObject()) return std::nullopt;
    const QJsonObject o = json.toObject();
    const QString t = o.value("t").toString();
    const QJsonValue v = o.value("v");
    if (t == "bool" && v.isBool()) return QVariant(v.toBool());
    if (t == "int" && v.isDouble()) return QVariant::fromValue<qint64>(v.toInteger());
    if (t == "double" && v.isDouble()) return QVariant(v.toDouble());
    if (t == "string" && v.isString()) return QVariant(v.toString());
    if (t == "data" && v.isString())
        return QVariant(QByteArray::fromBase64(v.toString().toLatin1()));
    if (t == "strings" && v.isArray()) {
        QStringList list;
        for (const QJsonValue& item : v.toArray()) {
            if (!item.isString()) return std::nullopt;
            list.append(item.toString());
        }
        return QVariant(list);
    }
    if (t == "dict" && v.isObject()) {
        QVariantMap map;
        const QJsonObject inner = v.toObject();
        for (auto it = inner.begin(); it != inner.end(); ++it) {
            auto item = decode(it.value());
            if (!item) return std::nullopt;
            map.insert(it.key(), *item);
        }
        return QVariant(map);
    }
    if (t == "array" && v.isArray()) {
        QVariantList list;
        for (const QJsonValue& element : v.toArray()) {
            auto item = decode(element);
            if (!item) return std::nullopt;
            list.append(*item);
        }
        return QVariant(list);
    }
    return std::nullopt;
}

bool isNumber(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
}

}  // namespace

std::unique_ptr<UserDefaults> UserDefaults::createDefault() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<UserDefaults>(dir + "/Brimlet/settings.json");
}

UserDefaults::UserDefaults(QString filePath) : m_path(std::move(filePath)) {
    load();
}

void UserDefaults::registerDefaults(const QVariantMap& values) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant v = normalized(it.value());
        if (v.isValid()) m_registered.insert(it.key(), v);
    }
}

QVariant UserDefaults::value(const QString& key) const {
    auto it = m_stored.constFind(key);
    if (it != m_stored.constEnd()) return *it;
    return m_registered.value(key);
}

bool UserDefaults::hasStoredValue(const QString& key) const {
    return m_stored.contains(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& value) {
    if (!value.isValid()) {
        remove(key);
        return;
    }
    const QVariant v = normalized(value);
    if (!v.isValid()) {
        qCWarning(lcPlatform).noquote()
            << "Brimlet ustawienia: nieobsługiwany typ wartości dla" << key;
        return;
    }
    auto it = m_stored.constFind(key);
    if (it != m_stored.constEnd() && it->typeId() == v.typeId() && *it == v) return;
    m_stored.insert(key, v);
    save();
    emit changed(key);
}

void UserDefaults::remove(const QString& key) {
    if (m_stored.remove(key) == 0) return;
    save();
    emit changed(key);
}

bool UserDefaults::boolValue(const QString& key, bool fallback) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isNumber(v)) return v.toDouble() != 0.0;
    return fallback;
}

qint64 UserDefaults::intValue(const QString& key, qint64 fallback) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    if (v.typeId() == QMetaType::Double) return static_cast<qint64>(v.toDouble());
    return fallback;
}

double UserDefaults::doubleValue(const QString& key, double fallback) const {
    const QVariant v = value(key);
    return isNumber(v) ? v.toDouble() : fallback;
}

QString UserDefaults::stringValue(const QString& key, const QString& fallback) const {
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : fallback;
}

std::optional<QString> UserDefaults::optionalString(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString) return v.toString();
    return std::nullopt;
}

QStringList UserDefaults::stringList(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QStringList) return v.toStringList();
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const QVariant& item : v.toList()) {
            if (item.typeId() != QMetaType::QString) return {};
            out.append(item.toString());
        }
        return out;
    }
    return {};
}

QByteArray UserDefaults::data(const QString& key) const {
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QVariantMap UserDefaults::dictionary(const QString& key) const {
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QVariantList UserDefaults::array(const QString& key) const {
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QVariantList) return v.toList();
    if (v.typeId() == QMetaType::QStringList) {
        QVariantList out;
        for (const QString& s : v.toStringList()) out.append(s);
        return out;
    }
    return {};
}

bool UserDefaults::isOn(const QString& key) const {
    const QVariant v = value(key);
    return !(v.typeId() == QMetaType::Bool && !v.toBool());
}

void UserDefaults::load() {
    if (m_path.isEmpty()) return;
    QFile file(m_path);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform).noquote() << "Brimlet ustawienia: nie można odczytać" << m_path;
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    bool ok = error.error == QJsonParseError::NoError && doc.isObject() &&
              doc.object().value("format").toString() == kFormat &&
              doc.object().value("values").isObject();
    QVariantMap values;
    if (ok) {
        const QJsonObject o = doc.object().value("values").toObject();
        for (auto it = o.begin(); it != o.end() && ok; ++it) {
            auto v = decode(it.value());
            if (v)
                values.insert(it.key(), *v);
            else
                ok = false;
        }
    }
    if (ok) {
        m_stored = values;
        return;
    }
    // Keep the damaged file for the user instead of overwriting it.
    const QString stamp = Platform::get<Clock>().now().toUTC().toString("yyyyMMdd-HHmmss");
    QString aside = m_path + ".corrupt-" + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = m_path + ".corrupt-" + stamp + "-" + QString::number(n);
    QFile::rename(m_path, aside);
    qCWarning(lcPlatform).noquote()
        << "Brimlet ustawienia: uszkodzony plik przeniesiony do" << aside;
}

void UserDefaults::save() const {
    if (m_path.isEmpty()) return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QJsonObject values;
    for (auto it = m_stored.begin(); it != m_stored.end(); ++it)
        values[it.key()] = encode(it.value());
    QJsonObject root;
    root["format"] = kFormat;
    root["values"] = values;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        qCWarning(lcPlatform).noquote()
            << "Brimlet ustawienia: zapis nieudany –" << file.errorString();
    }
}
