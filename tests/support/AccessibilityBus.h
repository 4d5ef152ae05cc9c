#pragma once

#include <gtest/gtest.h>

#include <QProcess>

// A private session bus with the session's accessibility bus launcher on it,
// which starts the accessibility bus and its registry; this process reads it
// through AT_SPI_BUS_ADDRESS. Peers are accessible applications started from
// a disabled test of the same binary.
class AccessibilityBusTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the disabled test `filter` in a process of its own, accessible,
    // on the X server, and waits until it prints "ready".
    void startPeer(const QString& filter);

    QString m_busName;
    QProcess m_launcher;
    QProcess m_peer;
};
