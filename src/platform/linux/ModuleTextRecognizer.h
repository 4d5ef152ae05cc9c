#pragma once

#include <QStringList>
#include <memory>
#include <mutex>

#include "platform/TextRecognizer.h"
#include "platform/linux/SharedModule.h"

// Reads text through the recognizer module, loaded on the first call: most
// sessions never read text, and the engine's libraries are large. Where the
// module cannot be loaded every picture reads empty, as a failed recognition.
class ModuleTextRecognizer : public TextRecognizer {
public:
    // The module's file, tried in this order.
    explicit ModuleTextRecognizer(QStringList candidates);

    QString recognize(const QImage& image) const override;

    static QStringList defaultCandidates();

private:
    const TextRecognizer* load() const;

    mutable SharedModule m_module;
    mutable std::once_flag m_once;
    mutable std::unique_ptr<TextRecognizer> m_recognizer;
};
