/*
 * Works out the contrast of the shared ColorBook's text and background colours for QML. It keeps
 * no state: each getter reads the book, setters write to it, and the book's changed() signal is
 * passed on to refresh the bindings.
 */
#include "companions/designers/ContrastBoxModel.h"

#include <algorithm>

#include "companions/designers/ColorBook.h"

const QList<ContrastBoxModel::Grade>& ContrastBoxModel::grades() {
    static const QList<Grade> list = {{"AA", 4.5}, {"AAA", 7}, {"Duży", 3}};
    return list;
}

ContrastBoxModel::ContrastBoxModel(QObject* parent) : QObject(parent) {
    connect(&ColorBook::shared(), &ColorBook::changed, this, &ContrastBoxModel::changed);
}

QColor ContrastBoxModel::textColor() const {
    return ColorBook::color(ColorBook::shared().text());
}

QColor ContrastBoxModel::backgroundColor() const {
    return ColorBook::color(ColorBook::shared().background());
}

double ContrastBoxModel::ratio(const QString& text, const QString& background) {
    const double a = ColorBook::luminance(text);
    const double b = ColorBook::luminance(background);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1. The added
    // 0.05 also keeps the divisor above zero for black.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QString ContrastBoxModel::ratioText() const {
    const ColorBook& book = ColorBook::shared();
    return QString::asprintf("%.2f:1", ratio(book.text(), book.background()));
}

QVariantList ContrastBoxModel::badges() const {
    const ColorBook& book = ColorBook::shared();
    const double value = ratio(book.text(), book.background());
    QVariantList list;
    // A ratio of 4.499 shows as "4.50:1" in ratioText() but does not pass AA.
    for (const Grade& grade : grades())
        list.append(QVariantMap{{"text", QString::fromUtf8(grade.badge)},
                                {"passed", value >= grade.threshold}});
    return list;
}

int ContrastBoxModel::activeWell() const {
    return ColorBook::shared().activeWell();
}

void ContrastBoxModel::setActiveWell(int well) {
    ColorBook::shared().setActiveWell(well);
}

void ContrastBoxModel::swap() {
    ColorBook::shared().swap();
}
