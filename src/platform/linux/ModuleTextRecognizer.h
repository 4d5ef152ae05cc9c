#pragma once

#include <QStringList>
#include <memory>
#include <mutex>

#include "platform/TextRecognizer.h"

class QLibrary;

// Reads text through the recognizer module, loaded on the first call: most
// sessions never read text, and the engine's libraries are large. Where the
// module cannot be loaded every picture reads empty, as a failed recognition.
class ModuleTextRecognizer : public TextRecognizer {
public:
    // The module's file, tried in this order.
    explicit ModuleTextRecognizer(QStringList candidates);
    ~ModuleTextRecognizer() override;

    QString recognize(const QImage& image) const override;

    // Next to the program first, then where the build put it.
    static QStringList defaultCandidates();

private:
    const TextRecognizer* load() const;

    const QStringList m_candidates;
    mutable std::once_flag m_once;
    mutable std::unique_ptr<QLibrary> m_library;
    mutable std::unique_ptr<TextRecognizer> m_recognizer;
};
