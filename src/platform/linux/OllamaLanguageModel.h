#pragma once

#include "platform/LanguageModel.h"
#include "platform/linux/LocalHttp.h"

// A language model served on this machine through the chat interface of an
// Ollama-compatible server: "GET /api/tags" lists the models it holds,
// "POST /api/chat" answers, streamed as one JSON object per line.
class OllamaLanguageModel : public LanguageModel {
public:
    struct Limits {
        LocalHttp::Limits answer{180'000, 1024 * 1024};
        LocalHttp::Limits listing{5'000, 1024 * 1024};
    };

    OllamaLanguageModel();
    explicit OllamaLanguageModel(Limits limits);
    ~OllamaLanguageModel() override;

    void setServer(const Server& server) override;
    void availability(QObject* context,
                      std::function<void(std::optional<Unavailable>)> done) override;
    bool supports(const QString& language) const override;
    PendingText* respond(const QString& instructions, const QString& prompt,
                         bool streamed) override;

private:
    Limits m_limits;
    Server m_server;
    QObject m_owner;  // parent of the network on the main thread
    QNetworkAccessManager* m_network;
};
