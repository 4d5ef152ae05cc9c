#pragma once

#include <QHash>
#include <QStringList>

#include "platform/Translator.h"
#include "platform/linux/LocalHttp.h"

// Translations by a LibreTranslate-compatible server on this machine:
// "GET /languages" names the languages and the targets of each,
// "POST /translate" translates.
class LibreTranslateTranslator : public Translator {
public:
    struct Limits {
        LocalHttp::Limits translation{60'000, 1024 * 1024};
        LocalHttp::Limits listing{5'000, 256 * 1024};
    };

    LibreTranslateTranslator();
    explicit LibreTranslateTranslator(Limits limits);
    ~LibreTranslateTranslator() override;

    void setServer(const QUrl& address) override;
    void installed(const QString& from, const QString& to, QObject* context,
                   std::function<void(bool)> done) override;
    PendingText* translate(const QString& text, const std::optional<QString>& source,
                           const QString& target) override;

    // The server's targets of each of its languages.
    using Languages = QHash<QString, QStringList>;
    // The server's code for a language: the same code, else the one of the
    // same language ("zh" for "zh-Hans", or the other way round).
    static std::optional<QString> serverCode(const QString& code, const QStringList& codes);

private:
    // The server's languages, as listed before while the list holds what
    // `enough` looks for; listed anew when it does not and the last listing
    // is a while old (the server may have gained a language since).
    void languages(QObject* context, std::function<bool(const Languages&)> enough,
                   std::function<void(std::optional<Languages>)> done);

    Limits m_limits;
    QUrl m_address;
    std::optional<Languages> m_languages;
    double m_listedAt = 0;  // the clock's uptime of the last listing
    QObject m_owner;
    QNetworkAccessManager* m_network;
};
