#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <ostream>

// Readable gtest failure messages for the Qt values that tests compare.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QSizeF& s, std::ostream* os) {
    *os << s.width() << " x " << s.height();
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgba(" << c.redF() << ", " << c.greenF() << ", " << c.blueF() << ", " << c.alphaF()
        << ")";
}
