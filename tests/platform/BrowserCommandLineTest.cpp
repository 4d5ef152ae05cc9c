/*
 * Checks how a running browser's command line is turned into the arguments for handing it an
 * address. Splitting takes the raw text, either separated by NUL bytes or as one run with spaces,
 * and the hand-off keeps what picks the profile and environment, then puts the address last. In
 * the run with spaces, "My Profile" stays one value because the next piece starts no option or
 * address.
 */
#include <gtest/gtest.h>

#include "platform/linux/BrowserCommandLine.h"
#include "support/QtPrinters.h"

namespace {

TEST(BrowserCommandLineTest, TheRunningProfileAndFlagsComeAlongAndNothingItOpened) {
    const QString address = "https://example.org/a?b=1";
    // Pages, files, site windows and everything after "--" are dropped, since they would be opened
    // again; "--class" stays although the app options beside it go.
    const struct {
        const char* name;
        QStringList running;
        QStringList expected;
    } cases[] = {
        {"Chromium as root in a profile of its own",
         {"--no-sandbox", "--user-data-dir=/tmp/p", "--profile-directory=Work",
          "https://start.example/"},
         {"--no-sandbox", "--user-data-dir=/tmp/p", "--profile-directory=Work", address}},
        {"a site's window and files after the terminator",
         {"--app-id=abc", "--app=https://x.example/", "--class=Web", "--", "--not-an-option"},
         {"--class=Web", address}},
        {"Firefox's profile folder by name and by path",
         {"-P", "work", "--profile", "/home/u/ff", "-no-remote", "--new-instance", "page.html"},
         {"-P", "work", "--profile", "/home/u/ff", address}},
        {"nothing but the program", {}, {address}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserCommandLine::handOff(c.running, address), c.expected) << c.name;
    // An address never becomes an option.
    EXPECT_TRUE(BrowserCommandLine::handOff({}, "--user-data-dir=/tmp/x").isEmpty());
    // The length is given because the text contains NUL bytes and would otherwise end after the
    // program: 17 + 3 + 8 + 2 = 30, each part counted with its NUL.
    EXPECT_EQ(BrowserCommandLine::split(QByteArray("/usr/bin/firefox\0-P\0my work\0x\0", 30)),
              (QStringList{"/usr/bin/firefox", "-P", "my work", "x"}));
    // Chromium's own, as it leaves it: one text.
    EXPECT_EQ(BrowserCommandLine::split("/usr/lib/chromium/chromium --no-sandbox "
                                        "--user-data-dir=/home/u/My Profile --load-extension "
                                        "https://start.example/ notes.txt"),
              (QStringList{"/usr/lib/chromium/chromium", "--no-sandbox",
                           "--user-data-dir=/home/u/My Profile", "--load-extension",
                           "https://start.example/", "notes.txt"}));
}

}  // namespace
