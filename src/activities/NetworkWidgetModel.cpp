/*
 * Presents the shared monitor's values as texts, symbols and colours for a view. The getters ask
 * the monitor afresh and cache nothing; its `sampled` signal is passed on as `changed`, which
 * tells bindings to read them again. The one piece of state here is `m_active`, which pairs this
 * object's `start` and `stop` calls on the monitor.
 */
#include "activities/NetworkWidgetModel.h"

#include <QCoreApplication>

#include "activities/NetworkMonitor.h"
#include "core/Accent.h"
#include "core/SystemColors.h"

NetworkWidgetModel::NetworkWidgetModel(QObject* parent) : QObject(parent) {
    connect(&NetworkMonitor::shared(), &NetworkMonitor::sampled, this,
            &NetworkWidgetModel::changed);
}

NetworkWidgetModel::~NetworkWidgetModel() {
    // Gives back the monitor use if the widget is destroyed while active; otherwise the user count
    // would never fall to zero. An inactive model does nothing here.
    setActive(false);
}

QString NetworkWidgetModel::rateText(double bytesPerSecond) {
    const double bits = bytesPerSecond * 8;
    // The unit is chosen before rounding. 12,000,000 bytes per second are 96,000,000 bits and give
    // "96.0 Mb/s", 12,500,000 give "100 Mb/s" without a decimal, and 124,950 give "1000 kb/s",
    // since 999,600 bits are still below the Mb limit.
    if (bits >= 1e9) return QString::number(bits / 1e9, 'f', 1) + " Gb/s";
    if (bits >= 1e8) return QString::number(bits / 1e6, 'f', 0) + " Mb/s";
    if (bits >= 1e6) return QString::number(bits / 1e6, 'f', 1) + " Mb/s";
    if (bits >= 1e3) return QString::number(bits / 1e3, 'f', 0) + " kb/s";
    return "0 kb/s";
}

void NetworkWidgetModel::setActive(bool active) {
    // Setting the same value twice must not reach the monitor, or its user count would no longer
    // match.
    if (active == m_active) return;
    m_active = active;
    if (active)
        NetworkMonitor::shared().start();
    else
        NetworkMonitor::shared().stop();
    emit activeChanged();
}

QString NetworkWidgetModel::symbol() const {
    const auto& net = NetworkMonitor::shared();
    // Being offline is tested first; the cable symbol then stands for every online link not marked
    // as Wi-Fi, a tunnel included.
    if (!net.online()) return "wifi.slash";
    return net.wifi() ? "wifi" : "cable.connector";
}

QColor NetworkWidgetModel::symbolColor() const {
    return NetworkMonitor::shared().online() ? accent() : SystemColors::red();
}

QString NetworkWidgetModel::title() const {
    const QString network = NetworkMonitor::shared().network();
    return network.isEmpty() ? QCoreApplication::translate("Brimlet", "Brak połączenia") : network;
}

bool NetworkWidgetModel::vpn() const {
    return NetworkMonitor::shared().vpn();
}
QString NetworkWidgetModel::downText() const {
    return rateText(NetworkMonitor::shared().down());
}
QString NetworkWidgetModel::upText() const {
    return rateText(NetworkMonitor::shared().up());
}
QList<double> NetworkWidgetModel::history() const {
    return NetworkMonitor::shared().history();
}
QColor NetworkWidgetModel::accent() const {
    return Accent::accentColor();
}
QColor NetworkWidgetModel::uploadColor() {
    return SystemColors::orange();
}
QColor NetworkWidgetModel::vpnColor() {
    return SystemColors::green();
}
