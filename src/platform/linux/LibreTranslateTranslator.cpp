/*
 * Translates text through an HTTP server on this machine, after asking which languages it knows.
 * translate() returns a pending text at once; languages() supplies the cached list or fetches a
 * new one, the wanted codes are matched to the server's, and only then is the text posted.
 * installed() answers from the same list. That list belongs to the current address and is dropped
 * when the address changes or a posted translation fails.
 */
#include "platform/linux/LibreTranslateTranslator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>

#include "platform/Clock.h"
#include "platform/LocalAddress.h"
#include "platform/Platform.h"

namespace {

// How old a listing of the server's languages is before a language missing
// from it sends for a new one: a pair no server has asks at most this often.
constexpr double kRelistAfter = 10;

class TranslationReply : public LocalHttp::PendingReply {
public:
    using PendingReply::PendingReply;

protected:
    void consume(const QByteArray& bytes) override { m_body += bytes; }
    void complete() override {
        // Malformed JSON gives an empty object here, so it ends in the same failure as a reply
        // without a "translatedText" string.
        const QJsonValue text = QJsonDocument::fromJson(m_body).object().value("translatedText");
        if (!text.isString()) return fail(Failure::Failed);
        succeed(text.toString());
    }

private:
    QByteArray m_body;
};

// Waits for the server's languages, then sends the translation.
class ListedTranslation : public PendingText {
public:
    // The reply becomes a child, so deleting the pending text also ends a request still running.
    void start(QNetworkReply* reply, LocalHttp::Limits limits) {
        m_reply = new TranslationReply(reply, limits);
        m_reply->setParent(this);
        connect(m_reply, &PendingText::finished, this, &ListedTranslation::succeed);
        connect(m_reply, &PendingText::failed, this, &ListedTranslation::fail);
    }
    using PendingText::fail;

protected:
    void abort() override {
        // Null while the languages are still being listed: there is no translation request to
        // cancel yet.
        if (m_reply) m_reply->cancel();
    }

private:
    TranslationReply* m_reply = nullptr;
};

}  // namespace

std::unique_ptr<Translator> Translator::createDefault() {
    return std::make_unique<LibreTranslateTranslator>();
}

LibreTranslateTranslator::LibreTranslateTranslator() : LibreTranslateTranslator(Limits{}) {}

LibreTranslateTranslator::LibreTranslateTranslator(Limits limits)
    : m_limits(limits), m_network(LocalHttp::makeNetwork(&m_owner)) {}

LibreTranslateTranslator::~LibreTranslateTranslator() = default;

void LibreTranslateTranslator::setServer(const QUrl& address) {
    if (address == m_address) return;
    m_address = address;
    m_languages.reset();
}

std::optional<QString> LibreTranslateTranslator::serverCode(const QString& code,
                                                            const QStringList& codes) {
    if (codes.contains(code)) return code;
    // Compares the part before the first hyphen: "pt-BR" against {"en", "pt"} gives "pt", and "pt"
    // against {"en", "pt-BR"} gives "pt-BR".
    const QString language = code.section('-', 0, 0);
    for (const QString& known : codes)
        if (known.section('-', 0, 0) == language) return known;
    return std::nullopt;
}

void LibreTranslateTranslator::languages(QObject* context,
                                         std::function<bool(const Languages&)> enough,
                                         std::function<void(std::optional<Languages>)> done) {
    const double now = Platform::get<Clock>().uptime();
    // A list that lacks the pair is still used while it is fresh. Listed at uptime 100, it answers
    // a request at 107, but one at 110 asks the server again, as 10 is not below the limit.
    if (m_languages && (enough(*m_languages) || now - m_listedAt < kRelistAfter)) {
        QMetaObject::invokeMethod(
            context, [done, languages = *m_languages] { done(languages); }, Qt::QueuedConnection);
        return;
    }
    const QUrl address = m_address;
    // m_owner guards the part that writes to the translator, the QPointer guards the caller's
    // callback. So a list is still cached when its caller has gone. A failed listing reports
    // nothing and leaves an older list in place.
    LocalHttp::getJson(
        *m_network, LocalHttp::endpoint(address, "/languages"), m_limits.listing, &m_owner,
        [this, address, now, guard = QPointer<QObject>(context),
         done](std::optional<QJsonDocument> list) {
            std::optional<Languages> languages;
            if (list && list->isArray()) {
                languages.emplace();
                for (const QJsonValue entry : list->array()) {
                    const QJsonObject language = entry.toObject();
                    QStringList targets;
                    for (const QJsonValue target : language.value("targets").toArray())
                        targets.append(target.toString());
                    languages->insert(language.value("code").toString(), targets);
                }
                // The address may have changed while the listing ran: the caller still gets the
                // answer, but it must not be cached for the new server.
                if (address == m_address) {
                    m_languages = languages;
                    m_listedAt = now;
                }
            }
            if (guard) done(languages);
        });
}

void LibreTranslateTranslator::installed(const QString& from, const QString& to, QObject* context,
                                         std::function<void(bool)> done) {
    // A server elsewhere is not contacted at all; the answer is queued so that the callback runs
    // after this method has returned.
    if (!LocalAddress::isLoopback(m_address)) {
        QMetaObject::invokeMethod(
            context, [done] { done(false); }, Qt::QueuedConnection);
        return;
    }
    const auto pair = [from, to](const Languages& languages) {
        // The target is looked up among the targets of the matched source, not among all languages
        // of the server.
        const auto source = serverCode(from, languages.keys());
        return source && serverCode(to, languages.value(*source)).has_value();
    };
    languages(context, pair, [pair, done](std::optional<Languages> languages) {
        done(languages && pair(*languages));
    });
}

PendingText* LibreTranslateTranslator::translate(const QString& text,
                                                 const std::optional<QString>& source,
                                                 const QString& target) {
    if (!LocalAddress::isLoopback(m_address)) return LocalHttp::refused();
    auto* pending = new ListedTranslation;
    // Fixed now, so that a later setServer() cannot send the text to a server whose languages were
    // not the ones checked.
    const QUrl url = LocalHttp::endpoint(m_address, "/translate");
    // The server's codes of the two languages, where it has both.
    const auto codes =
        [source, target](const Languages& languages) -> std::optional<std::pair<QString, QString>> {
        const QStringList known = languages.keys();
        const auto to = serverCode(target, known);
        // Without a source language the server is asked to detect it, and only the target has to
        // be known.
        const auto from = source ? serverCode(*source, known) : std::optional<QString>("auto");
        if (!to || !from) return std::nullopt;
        return std::pair{*from, *to};
    };
    languages(
        pending, [codes](const Languages& languages) { return codes(languages).has_value(); },
        [this, pending, url, text, codes](std::optional<Languages> languages) {
            // The pending text may have been cancelled during the listing; the text is then never
            // sent.
            if (pending->isFinished()) return;
            if (!languages) return pending->fail(PendingText::Failure::Unavailable);
            const auto pair = codes(*languages);
            if (!pair) return pending->fail(PendingText::Failure::Failed);
            const QJsonObject body{
                {"q", text}, {"source", pair->first}, {"target", pair->second}, {"format", "text"}};
            pending->start(LocalHttp::postJson(*m_network, url, QJsonDocument(body)),
                           m_limits.translation);
            // A server that is gone or refuses may come back with other
            // languages: the next request lists them anew.
            QObject::connect(pending, &PendingText::failed, &m_owner,
                             [this](PendingText::Failure failure) {
                                 // Cancelling says nothing about the server, so the list stays.
                                 // The two failures above come before this connection and keep it
                                 // as well, which leaves the relisting delay in force for an
                                 // unknown pair.
                                 if (failure != PendingText::Failure::Cancelled)
                                     m_languages.reset();
                             });
        });
    return pending;
}
