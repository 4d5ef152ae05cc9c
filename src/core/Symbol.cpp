#include "core/Symbol.h"

#include <QQmlEngine>
#include <QtDebug>

#include "core/SymbolGlyphs.h"
#include "core/ViewsLog.h"

Symbol* Symbol::create(QQmlEngine*, QJSEngine*) {
    return new Symbol;
}

std::optional<QString> Symbol::glyph(const QString& name) {
    return SymbolGlyphs::glyph(name);
}

QStringList Symbol::names() {
    return SymbolGlyphs::names();
}

QString Symbol::fontFamily() {
    return SymbolGlyphs::fontFamily();
}

QString Symbol::text(const QString& name) const {
    // No symbol given, or none yet: a binding may read the name before the
    // view that sets it has done so.
    if (name.isEmpty()) return QString();
    if (const auto g = glyph(name)) return *g;
    qCWarning(lcViews) << "Symbol: no glyph for" << name;
    return QString(QChar(0xe8fd));  // help_outline: visibly not the intended icon
}
