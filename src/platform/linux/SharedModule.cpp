/*
 * Loads one library lazily from a list of candidate paths and looks up entry points in it. The
 * first resolve() settles the matter for the object's life: either one candidate is kept in
 * m_library, or none is and later calls return null without trying the paths again.
 */
#include "platform/linux/SharedModule.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/PlatformLog.h"

SharedModule::SharedModule(QStringList candidates) : m_candidates(std::move(candidates)) {}

QStringList SharedModule::candidates(const QString& fileName) {
    QStringList found;
    // applicationDirPath() needs an application object; without one only the build folder is
    // searched.
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        found.append(program.filePath(fileName));
        found.append(QDir::cleanPath(
            program.filePath(QStringLiteral(BRIMLET_MODULE_INSTALL_DIR "/") + fileName)));
    }
    found.append(QDir(QStringLiteral(BRIMLET_MODULE_BUILD_DIR)).filePath(fileName));
    found.removeDuplicates();
    return found;
}

QFunctionPointer SharedModule::resolve(const char* symbol) {
    std::call_once(m_once, [this] {
        for (const QString& path : m_candidates) {
            auto library = std::make_unique<QLibrary>(path);
            if (library->load()) {
                m_library = std::move(library);
                return;
            }
        }
        qCWarning(lcPlatform) << "No module of back ends in" << m_candidates
                              << "- what it serves is unavailable";
    });
    // Read without a lock: call_once has made every caller wait until the loading was over.
    if (!m_library) return nullptr;
    const QFunctionPointer entry = m_library->resolve(symbol);
    if (!entry) qCWarning(lcPlatform) << "The module" << m_library->fileName() << "lacks" << symbol;
    return entry;
}
