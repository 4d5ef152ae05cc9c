// The yardstick of `make perf`: a plain Qt Quick window of the notch panel's
// size that runs one endless NumberAnimation across its whole area, so the
// panel's figures read as ratios on any machine.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <memory>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int width = args.size() > 1 ? args[1].toInt() : 1284;
    const int height = args.size() > 2 ? args[2].toInt() : 360;

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral(R"(
import QtQuick
Window {
    flags: Qt.FramelessWindowHint
    color: "transparent"
    visible: true
    Rectangle {
        width: parent.width
        height: parent.height
        radius: 24
        color: "black"
        NumberAnimation on opacity { from: 0.4; to: 1; duration: 2000; loops: Animation.Infinite }
    }
}
)"),
                      QUrl());
    std::unique_ptr<QObject> window(component.create());
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    if (!quick) {
        qWarning("%s", qPrintable(component.errorString()));
        return 1;
    }
    quick->setGeometry(0, 0, width, height);
    return app.exec();
}
