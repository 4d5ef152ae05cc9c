#pragma once

#include <QObject>
#include <QString>
#include <memory>

// The entries through which other applications hand the user's selected text
// to Brimlet: "translateInNotch" and "summarizeInNotch". Each request carries
// the text as it was selected, untrimmed.
class ServicesProvider : public QObject {
    Q_OBJECT
public:
    // Longer texts are refused with an error to the caller.
    static constexpr int kMaxTextLength = 100000;

    static std::unique_ptr<ServicesProvider> createDefault();

    // Starts taking requests; false when no other application can reach us.
    virtual bool publish() = 0;

signals:
    // `message` is "translateInNotch" or "summarizeInNotch".
    void requested(const QString& message, const QString& text);
};
