#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>

#include "support/TestSession.h"

Q_IMPORT_QML_PLUGIN(BrimletPlugin)

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();
    TestSession session(BRIMLET_TEST_PEERS);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
