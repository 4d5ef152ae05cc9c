#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>
#include <optional>

// The units tool: a length converted between px, mm, cm, in and pt at a
// resolution, and a proportions calculator that reduces a width and height
// to a ratio and gives the height of a new width. Every input is a stored
// setting; the results are computed from them on every read.
class UnitsPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(QString ratioW READ ratioW WRITE setRatioW NOTIFY changed)
    Q_PROPERTY(QString ratioH READ ratioH WRITE setRatioH NOTIFY changed)
    Q_PROPERTY(QString newW READ newW WRITE setNewW NOTIFY changed)
    // {label, selected} per unit and per resolution preset.
    Q_PROPERTY(QVariantList units READ units NOTIFY changed)
    Q_PROPERTY(QVariantList resolutions READ resolutions NOTIFY changed)
    // {value, unit} for every unit but the current one.
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(QString ratioText READ ratioText NOTIFY changed)
    Q_PROPERTY(QString newHeightText READ newHeightText NOTIFY changed)
public:
    enum class Unit { Px, Mm, Cm, Inch, Pt };
    static const QList<Unit>& allUnits();
    static QString raw(Unit unit);
    // The stored unit name's unit; mm for a name that is none.
    static Unit unitNamed(const QString& raw);
    // Inches in one unit; none for px at a resolution that is not positive.
    static std::optional<double> inchesPerUnit(Unit unit, double ppi);

    // The number a length text spells, a comma read as a point: POSIX
    // strtod's reading of the whole text; 0 when it is not one.
    static double parseLength(const QString& text);
    // `value` in `from` as every other unit shows it; "–" where there is no
    // such number (a resolution that is not positive, a value out of range).
    static QString convert(const QString& value, Unit from, Unit to, double ppi);
    // px and pt rounded half away from zero, mm and cm "%.1f", in "%.3f".
    static QString formatResult(Unit unit, double length);
    // "16:9" while both reduced terms are at most 50, else "%.2f:1"; "–"
    // unless both are whole positive numbers.
    static QString ratioText(const QString& width, const QString& height);
    // height × newWidth ÷ width, rounded half away from zero; "–" when one
    // does not parse or the width is not positive.
    static QString newHeightText(const QString& width, const QString& height,
                                 const QString& newWidth);

    explicit UnitsPanelModel(QObject* parent = nullptr);

    QString value() const;
    void setValue(const QString& text);
    QString ratioW() const;
    void setRatioW(const QString& text);
    QString ratioH() const;
    void setRatioH(const QString& text);
    QString newW() const;
    void setNewW(const QString& text);
    QVariantList units() const;
    QVariantList resolutions() const;
    QVariantList results() const;
    QString ratioText() const;
    QString newHeightText() const;

    Q_INVOKABLE void chooseUnit(const QString& raw);
    Q_INVOKABLE void chooseResolution(int ppi);

signals:
    void changed();
};
