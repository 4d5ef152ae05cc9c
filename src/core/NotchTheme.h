#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// One of the six looks of the notch, stored by raw name in "notch.theme".
class NotchTheme {
public:
    enum Case { Classic, Neon, Bubble, Terminal, Luxe, Galaxy };
    enum class FontDesign { Default, Rounded, Monospaced, Serif };

    constexpr NotchTheme(Case c = Classic) : m_case(c) {}

    // Exact, case-sensitive match of a raw name; anything else is no theme.
    static std::optional<NotchTheme> fromRawName(const QString& raw);
    // How every reader resolves a stored value: unknown or absent is classic.
    static NotchTheme resolve(const std::optional<QString>& stored);
    // The stored setting, resolved.
    static NotchTheme current();
    static QList<NotchTheme> allCases();

    Case value() const { return m_case; }
    QString rawName() const;
    // Picker texts.
    QString title() const;
    QString summary() const;

    // Neon follows the current accent colour, which the caller passes in.
    QColor tint(const QColor& accent) const;
    FontDesign fontDesign() const;
    // The font family that stands for the theme's design on this system.
    QString fontFamily() const;
    static QString familyOf(FontDesign design);

    friend bool operator==(NotchTheme a, NotchTheme b) { return a.m_case == b.m_case; }
    friend size_t qHash(NotchTheme t, size_t seed = 0) { return ::qHash(int(t.m_case), seed); }

private:
    Case m_case;
};
