/*
 * Checks the message given when the X11 display cannot be reached, under several settings of the
 * platform and display variables. Each case puts both into the process environment and asks
 * DisplayServer::problem(); Environment then restores the old values before the next case.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include "platform/DisplayServer.h"

namespace {

// Sets environment variables for the test's duration.
class Environment {
    struct Saved {
        const char* name;
        QByteArray value;
        // Kept apart from the value because a variable set to nothing differs from one that is not
        // set.
        bool wasSet;
    };

public:
    void set(const char* name, const QByteArray& value) {
        m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        // A null value removes the variable, while an empty one sets it to nothing; the cases use
        // both.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Environment() {
        for (const auto& [name, value, wasSet] : m_saved) {
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

private:
    QList<Saved> m_saved;
};

TEST(DisplayServerTest, AnUnreachableX11DisplayIsNamedInOneLine) {
    struct Case {
        QByteArray platform;
        QByteArray display;
        std::optional<QString> contains;  // none: no problem
    } cases[] = {
        {{}, ":987", QString("„:987”")},
        {"xcb", ":987", QString("„:987”")},
        {{}, "", QString("DISPLAY nie jest ustawiona")},
        {"offscreen", ":987", std::nullopt},
    };
    for (const Case& c : cases) {
        Environment env;
        env.set("QT_QPA_PLATFORM", c.platform);
        env.set("DISPLAY", c.display);
        const auto problem = DisplayServer::problem();
        // Once this holds, a missing problem means that none was expected, and the expected text
        // can be read below.
        ASSERT_EQ(problem.has_value(), c.contains.has_value()) << c.display.constData();
        if (!problem) continue;
        EXPECT_TRUE(problem->contains(*c.contains)) << problem->toStdString();
        EXPECT_TRUE(problem->contains("X11"));
        EXPECT_FALSE(problem->contains('\n'));
    }
}

}  // namespace
