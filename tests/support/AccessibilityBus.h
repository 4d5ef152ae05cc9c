#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QProcess>
#include <QString>
#include <memory>

// What accessible applications ask the session's accessibility bus
// launcher: where the accessibility bus is.
class AccessibilityBusLauncher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")
public:
    explicit AccessibilityBusLauncher(QString address) : m_address(std::move(address)) {}

public slots:
    Q_SCRIPTABLE QString GetAddress() const { return m_address; }

private:
    QString m_address;
};

// A private session bus beside an accessibility bus of the test's own, which
// starts the registry of accessible applications; this process reads it
// through AT_SPI_BUS_ADDRESS, the peers through the session bus. Peers are
// accessible applications started from a disabled test of the same binary.
class AccessibilityBusTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the disabled test `filter` in a process of its own, accessible,
    // on the X server, and waits until it prints "ready".
    void startPeer(const QString& filter);

    QProcess m_bus;
    std::unique_ptr<AccessibilityBusLauncher> m_launcher;
    QString m_sessionName;
    QProcess m_peer;
};
