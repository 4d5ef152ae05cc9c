/*
 * Asks a model server on the loopback interface for chat answers, and whether it holds the wanted
 * model. Both requests check the address first and send nothing to one that is not loopback. An
 * answer is a ChatReply, which cuts the arriving bytes into lines and grows its text until a line
 * says done. The server settings are read at each call, so setServer affects only later requests.
 */
#include "platform/linux/OllamaLanguageModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>

#include "platform/LocalAddress.h"

namespace {

// One chat answer: lines of JSON, each with the next piece of the message,
// the last one marked done.
class ChatReply : public LocalHttp::PendingReply {
public:
    using PendingReply::PendingReply;

protected:
    // Network pieces do not respect line ends: a chunk holding one and a half lines yields one
    // line now, and the half stays in the buffer until the rest arrives.
    void consume(const QByteArray& bytes) override {
        m_buffer += bytes;
        qsizetype end;
        // Checked each round because takeLine may finish the reply; lines behind the final one are
        // then left unread.
        while (!isFinished() && (end = m_buffer.indexOf('\n')) >= 0) {
            takeLine(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
        }
    }
    // The last line may come without a newline, so what is left in the buffer is parsed as a line
    // as well.
    void complete() override {
        takeLine(m_buffer);
        // A body that ends before its last line was cut short.
        if (!isFinished()) fail(Failure::Failed);
    }

private:
    void takeLine(const QByteArray& line) {
        if (line.trimmed().isEmpty()) return;
        const QJsonDocument document = QJsonDocument::fromJson(line);
        const QJsonObject object = document.object();
        // Text that is not JSON gives a null document, which isObject rejects too.
        if (!document.isObject() || object.contains("error")) return fail(Failure::Failed);
        const QString piece = object.value("message").toObject().value("content").toString();
        if (!piece.isEmpty()) {
            m_answer += piece;
            // Passes the whole text so far, not the new piece: "Hel" followed by "lo" reports
            // "Hel" and then "Hello".
            update(m_answer);
        }
        // Tested after the piece is added, since the final line may carry text itself.
        if (object.value("done").toBool()) succeed(m_answer);
    }

    QByteArray m_buffer;
    QString m_answer;
};

// A wanted name without a tag also matches its "latest" listing: "abc" accepts "abc:latest", while
// "abc:7b" accepts only itself.
bool namesModel(const QString& listed, const QString& wanted) {
    return listed == wanted || (!wanted.contains(':') && listed == wanted + ":latest");
}

}  // namespace

std::unique_ptr<LanguageModel> LanguageModel::createDefault() {
    return std::make_unique<OllamaLanguageModel>();
}

OllamaLanguageModel::OllamaLanguageModel() : OllamaLanguageModel(Limits{}) {}

OllamaLanguageModel::OllamaLanguageModel(Limits limits)
    : m_limits(limits), m_network(LocalHttp::makeNetwork(&m_owner)) {}

OllamaLanguageModel::~OllamaLanguageModel() = default;

void OllamaLanguageModel::setServer(const Server& server) {
    m_server = server;
}

void OllamaLanguageModel::availability(QObject* context,
                                       std::function<void(std::optional<Unavailable>)> done) {
    if (!LocalAddress::isLoopback(m_server.address)) {
        QMetaObject::invokeMethod(
            context, [done] { done(Unavailable::NotEnabled); }, Qt::QueuedConnection);
        return;
    }
    // Copied because setServer may change the model while the listing is under way.
    const QString model = m_server.model;
    LocalHttp::getJson(
        *m_network, LocalHttp::endpoint(m_server.address, "/api/tags"), m_limits.listing, context,
        [model, done](std::optional<QJsonDocument> listing) {
            if (!listing) return done(Unavailable::Other);
            for (const QJsonValue entry : listing->object().value("models").toArray()) {
                if (namesModel(entry.toObject().value("name").toString(), model))
                    return done(std::nullopt);
            }
            // The server runs but has not fetched the model yet.
            done(Unavailable::ModelNotReady);
        });
}

// Compares only the part before the first hyphen, so a listed "en-US" also supports "en-GB".
bool OllamaLanguageModel::supports(const QString& language) const {
    const QString code = language.section('-', 0, 0);
    for (const QString& known : m_server.languages)
        if (known.section('-', 0, 0) == code) return true;
    return false;
}

PendingText* OllamaLanguageModel::respond(const QString& instructions, const QString& prompt,
                                          bool streamed) {
    if (!LocalAddress::isLoopback(m_server.address)) return LocalHttp::refused();
    QJsonArray messages;
    // Empty instructions send no system message at all.
    if (!instructions.isEmpty())
        messages.append(QJsonObject{{"role", "system"}, {"content", instructions}});
    messages.append(QJsonObject{{"role", "user"}, {"content", prompt}});
    const QJsonObject body{{"model", m_server.model}, {"messages", messages}, {"stream", streamed}};
    return new ChatReply(
        LocalHttp::postJson(*m_network, LocalHttp::endpoint(m_server.address, "/api/chat"),
                            QJsonDocument(body)),
        m_limits.answer);
}
