#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>

#include "platform/EmojiFallback.h"
#include "support/ExitWatchdog.h"
#include "support/TestSession.h"

Q_IMPORT_QML_PLUGIN(BrimletPlugin)

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();
    int result = 1;
    {
        TestSession session(BRIMLET_TEST_PEERS);
        // As the program does at its start.
        EmojiFallback::installAhead();
        {
            QApplication app(argc, argv);
            EmojiFallback::install();
            result = RUN_ALL_TESTS();
            // What follows waits on threads, peers and exit handlers: none
            // of them may keep the binary from ending.
            ExitWatchdog::arm(result);
            ExitWatchdog::phase("closing the application object");
        }
        ExitWatchdog::phase("ending the test's peers");
    }
    ExitWatchdog::phase("running the exit handlers and static destructors");
    return result;
}
