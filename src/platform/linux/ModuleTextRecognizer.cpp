/*
 * Hands each picture to a recognizer that load() makes from the module on the first recognize().
 */
#include "platform/linux/ModuleTextRecognizer.h"

std::unique_ptr<TextRecognizer> TextRecognizer::createDefault() {
    return std::make_unique<ModuleTextRecognizer>(ModuleTextRecognizer::defaultCandidates());
}

ModuleTextRecognizer::ModuleTextRecognizer(QStringList candidates)
    : m_module(std::move(candidates)) {}

QStringList ModuleTextRecognizer::defaultCandidates() {
    return SharedModule::candidates("brimlet-ocr.so");
}

QString ModuleTextRecognizer::recognize(const QImage& image) const {
    const TextRecognizer* recognizer = load();
    return recognizer ? recognizer->recognize(image) : QString();
}

const TextRecognizer* ModuleTextRecognizer::load() const {
    // Threads that arrive together wait here until one has finished loading. A null result is kept
    // as well, so a failed load is not tried again.
    std::call_once(m_once, [this] {
        m_recognizer = m_module.create<TextRecognizer>("brimletCreateTextRecognizer");
    });
    return m_recognizer.get();
}
