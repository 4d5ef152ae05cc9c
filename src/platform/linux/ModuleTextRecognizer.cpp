#include "platform/linux/ModuleTextRecognizer.h"

#include <QCoreApplication>
#include <QLibrary>

#include "platform/PlatformLog.h"

std::unique_ptr<TextRecognizer> TextRecognizer::createDefault() {
    return std::make_unique<ModuleTextRecognizer>(ModuleTextRecognizer::defaultCandidates());
}

ModuleTextRecognizer::ModuleTextRecognizer(QStringList candidates)
    : m_candidates(std::move(candidates)) {}

// The recognizer comes from the module's code: it goes before the module.
ModuleTextRecognizer::~ModuleTextRecognizer() {
    m_recognizer.reset();
}

QStringList ModuleTextRecognizer::defaultCandidates() {
    return {QCoreApplication::applicationDirPath() + "/" BRIMLET_OCR_MODULE_NAME,
            QStringLiteral(BRIMLET_OCR_MODULE_PATH)};
}

QString ModuleTextRecognizer::recognize(const QImage& image) const {
    const TextRecognizer* recognizer = load();
    return recognizer ? recognizer->recognize(image) : QString();
}

const TextRecognizer* ModuleTextRecognizer::load() const {
    std::call_once(m_once, [this] {
        using Create = TextRecognizer* (*)();
        for (const QString& path : m_candidates) {
            auto library = std::make_unique<QLibrary>(path);
            const auto create =
                reinterpret_cast<Create>(library->resolve("brimletCreateTextRecognizer"));
            if (!create) continue;
            m_recognizer.reset(create());
            m_library = std::move(library);
            return;
        }
        qCWarning(lcPlatform) << "Text recognition is unavailable: no recognizer module in"
                              << m_candidates;
    });
    return m_recognizer.get();
}
