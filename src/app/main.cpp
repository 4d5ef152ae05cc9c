#include <QtQml/qqmlextensionplugin.h>

#include "app/BrimletApp.h"
#include "platform/SceneGraphBackend.h"

Q_IMPORT_QML_PLUGIN(BrimletPlugin)

int main(int argc, char* argv[]) {
    SceneGraphBackend::choose();
    BrimletApp app(argc, argv);
    return app.run();
}
