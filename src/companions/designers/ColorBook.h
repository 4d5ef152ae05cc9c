#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <optional>

// The designers' colour notebook: the colours picked from the screen (newest
// first, at most 14, kept in the settings), the selected colour, and the text
// and background colours of the contrast check with the well that the next
// colour goes to. Colours are hex texts; any text is taken and read by
// `readHex`, so the book never rejects one.
class ColorBook : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList history READ history NOTIFY changed)
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString background READ background NOTIFY changed)
    Q_PROPERTY(int activeWell READ activeWell WRITE setActiveWell NOTIFY changed)
public:
    static constexpr int kHistoryLimit = 14;
    static constexpr auto kDefaultColor = "#0A84FF";

    struct Rgb {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool operator==(const Rgb&) const = default;
    };
    struct Hsl {
        int hue = 0;
        int saturation = 0;
        int lightness = 0;
        bool operator==(const Hsl&) const = default;
    };
    struct Format {
        QString label;
        QString value;
        bool operator==(const Format&) const = default;
    };

    static ColorBook& shared();

    const QStringList& history() const { return m_history; }
    const QString& selected() const { return m_selected; }
    const QString& text() const { return m_text; }
    const QString& background() const { return m_background; }
    int activeWell() const { return m_activeWell; }
    void setActiveWell(int well);

    // Lets the user pick a colour from the screen; a picked colour is added
    // and its hex text copied.
    void pick();
    // Files `hex` as the newest colour, selected and in the active well.
    void add(const QString& hex);
    // Exchanges the text and background colours.
    void swap();

    // The first character dropped, the rest read as a signed 64-bit number in
    // base 16 (0 when it is not one); its low three bytes are red, green, blue.
    static Rgb readHex(const QString& hex);
    static QColor color(const QString& hex);
    // "#RRGGBB" of a colour in sRGB, channels rounded half away from zero.
    static std::optional<QString> hexString(const QColor& color);
    // Channels from 0 to 1; hue in degrees, saturation and lightness in percent.
    static Hsl hsl(double red, double green, double blue);
    // HEX, RGB, HSL, CSS and the code form, in that order.
    static QList<Format> formats(const QString& hex);
    // Relative luminance after WCAG 2, from 0 to 1.
    static double luminance(const QString& hex);

signals:
    void changed();

private:
    friend class ServiceRegistry;
    ColorBook();

    QStringList m_history;
    QString m_selected;
    QString m_text = "#FFFFFF";
    QString m_background;
    int m_activeWell = 0;
};
