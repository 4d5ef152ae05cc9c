#include <QtQml/qqmlextensionplugin.h>

#include "app/BrimletApp.h"

Q_IMPORT_QML_PLUGIN(BrimletPlugin)

int main(int argc, char* argv[]) {
    BrimletApp app(argc, argv);
    return app.run();
}
