/*
 * Points the program's HTTP readers at a loopback server that sends without end, and checks that
 * each gives up near its byte cap. The server runs on its own thread and counts what its socket
 * accepted; the tests compare that count with the cap plus an allowance for socket buffers. Count
 * and stop flag are atomic because the test thread uses them while the server is sending. A last
 * test follows redirects on an ordinary loopback server and checks that a loop ends.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

#include "core/Settings.h"
#include "core/WebRequest.h"
#include "fakes/FakePlatform.h"
#include "media/ArtworkFetcher.h"
#include "media/StationDirectory.h"
#include "platform/BoundedReply.h"
#include "platform/SerialQueue.h"
#include "platform/linux/LibreTranslateTranslator.h"
#include "platform/linux/OllamaLanguageModel.h"
#include "support/LoopbackHttpServer.h"

namespace {

// What a reader may take beyond its cap before it stops: the socket buffers
// of both ends on loopback, which the peer fills before it is held back.
constexpr qint64 kSocketSlack = 16 * 1024 * 1024;

// Answers every request on its own thread with a body without end, or with
// one that announces a gigabyte, and counts the bytes the reader let through.
class FloodingServer {
public:
    explicit FloodingServer(bool announced) : m_announced(announced) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so the kernel picks a free one and getsockname() below reads it back.
        // Several servers can thus follow each other without a clash.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(m_listener, 8), 0);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, when listener and port are set, as serve() uses the listener at once.
        m_thread = std::thread([this] { serve(); });
    }
    ~FloodingServer() {
        // The flag is set before join(), or the thread would go on waiting for clients. The
        // listener is closed after join(), so the thread can't poll a descriptor that is gone.
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    QUrl url(const QString& path) const {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    // Bytes the socket accepted, not bytes the reader took: those still in the buffers count too,
    // hence kSocketSlack in the comparisons.
    qint64 sent() const { return m_sent; }

private:
    // Polls in steps of 50 ms so that a stop is noticed soon. False means a stop or a connection
    // that failed or was hung up, and that is how the sending loop learns that the reader has
    // given up.
    bool ready(int fd, short events) const {
        pollfd p{fd, events, 0};
        while (!m_stop)
            if (::poll(&p, 1, 50) > 0) return !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
        return false;
    }
    void serve() {
        // Serves one connection at a time; the next is accepted after the current one has ended.
        while (ready(m_listener, POLLIN)) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            QByteArray request;
            char buffer[4096];
            // The request may come in several pieces, so it is collected up to the blank line that
            // ends its headers.
            while (!request.contains("\r\n\r\n") && ready(client, POLLIN)) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, n);
            }
            // Without Content-Length the body lasts until the connection closes, so the reader
            // can't know its size beforehand. With it, 1073741824 bytes (1024 * 1024 * 1024) are
            // announced before the first one is sent.
            const QByteArray header =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n" +
                (m_announced ? QByteArray("Content-Length: 1073741824\r\n") : QByteArray()) +
                "\r\n";
            ::send(client, header.constData(), size_t(header.size()), MSG_NOSIGNAL);
            const QByteArray block(64 * 1024, ' ');
            while (ready(client, POLLOUT)) {
                // POLLOUT promises some room, not 64 KiB of it. A blocking send could hang where
                // m_stop is not looked at, so a full buffer gives EAGAIN and leads back to
                // ready(). A short send counts the `n` bytes taken.
                const ssize_t n = ::send(client, block.constData(), size_t(block.size()),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0 && errno == EAGAIN) continue;
                if (n <= 0) break;
                m_sent += n;
            }
            ::close(client);
        }
    }

    bool m_announced;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};

class FloodingPeerTest : public ::testing::Test {
public:
    FakePlatform platform;
};

// Each reader asks the flooding server once and must fail, having let
// through little more than its own cap.
TEST_F(FloodingPeerTest, EveryReaderStopsNearItsCap) {
    struct Case {
        const char* name;
        qint64 cap;
        // True when the reader reported a failure; an answer that never came gives false.
        std::function<bool(const FloodingServer&)> failsAgainst;
    } cases[] = {
        {"the radio directory", StationDirectory::kMaxBytes,
         [](const FloodingServer& server) {
             // Set before the directory object is made and asked, so that its request goes to the
             // flooding server.
             Settings::radioDirectory.set(server.url("/json/").toString());
             SerialQueue parsing("brimlet.radio");
             StationDirectory directory(parsing);
             // The outer optional is empty until the callback comes, the inner one is empty when
             // the reader failed. `answer && !*answer` therefore holds for a reported failure and
             // not for silence.
             std::optional<std::optional<QList<RadioStation>>> answer;
             QObject::connect(&directory, &StationDirectory::finished,
                              [&](const auto& stations) { answer = stations; });
             EXPECT_TRUE(directory.fetch("stations/search", {}));
             EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
             return answer && !*answer;
         }},
        {"artwork", ArtworkFetcher::kMaxBytes,
         [](const FloodingServer& server) {
             std::optional<std::optional<QByteArray>> answer;
             QObject context;
             ArtworkFetcher::fetchData(server.url("/cover.png"), &context,
                                       [&](std::optional<QByteArray> body) { answer = body; });
             EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
             return answer && !*answer;
         }},
        {"the model's list", OllamaLanguageModel::Limits{}.listing.maxBytes,
         [](const FloodingServer& server) {
             OllamaLanguageModel model;
             model.setServer({server.url(""), "llama3.2", {}});
             // The inner value works the other way round here: it holds the reason why the model
             // is unavailable, so failure is `answer && *answer`.
             std::optional<std::optional<LanguageModel::Unavailable>> answer;
             QObject context;
             model.availability(&context, [&](auto a) { answer = a; });
             EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
             return answer && *answer;
         }},
        {"the translator's languages", LibreTranslateTranslator::Limits{}.listing.maxBytes,
         [](const FloodingServer& server) {
             LibreTranslateTranslator translator;
             translator.setServer(server.url(""));
             std::unique_ptr<PendingText> pending(translator.translate("Hello", {}, "pl"));
             QSignalSpy failed(pending.get(), &PendingText::failed);
             // The spy is attached after translate() returns, so the failure has to arrive through
             // the event loop.
             return failed.wait(30000);
         }},
    };
    for (const Case& c : cases) {
        for (const bool announced : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (announced ? ", a gigabyte announced" : ""));
            // A new server for each run, so sent() starts from 0 and no bytes of an earlier case
            // are counted.
            FloodingServer server(announced);
            EXPECT_TRUE(c.failsAgainst(server));
            EXPECT_LT(server.sent(), c.cap + kSocketSlack);
        }
    }
}

// Without a time-out to end it, a body without end still ends at the cap,
// whichever place in the stream the cap falls on.
TEST_F(FloodingPeerTest, AWebRequestIsCutOffAtItsCapWithoutWaitingForATimeOut) {
    QNetworkAccessManager network;
    // The first cap equals one block of the server, 64 * 1024 bytes, and the second lies one byte
    // past the directory's own cap.
    for (const qint64 cap :
         {qint64(64 * 1024), StationDirectory::kMaxBytes + 1, ArtworkFetcher::kMaxBytes}) {
        SCOPED_TRACE(cap);
        FloodingServer server(false);
        std::unique_ptr<QNetworkReply> reply(WebRequest::get(network, server.url("/"), cap, {}, 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 30000))
            << "held back short of the cap";
        // A reply cut off at the cap yields no body at all, not the part that had arrived.
        EXPECT_TRUE(WebRequest::body(reply.get(), cap).isEmpty());
        EXPECT_LT(server.sent(), cap + kSocketSlack);
    }
}

TEST_F(FloodingPeerTest, WebRequestsFollowAFewRedirectsAndNoLoop) {
    LoopbackHttpServer server;
    // A chain in which each hop leads to the next. If kMaxRedirects were 3, /hop1 to /hop3 would
    // redirect and /hop4 would answer "[]": 3 redirects, 4 requests.
    for (int hop = 1; hop <= BoundedReply::kMaxRedirects; ++hop)
        server.route(QString("/hop%1").arg(hop),
                     {302, {}, "text/plain", false, QString("/hop%1").arg(hop + 1).toLatin1()});
    server.route(QString("/hop%1").arg(BoundedReply::kMaxRedirects + 1), {200, "[]"});
    server.route("/loop", {302, {}, "text/plain", false, "/loop"});
    QNetworkAccessManager network;
    struct Case {
        const char* path;
        bool arrives;
        int requests;
    } cases[] = {
        {"/hop1", true, BoundedReply::kMaxRedirects + 1},
        {"/loop", false, BoundedReply::kMaxRedirects + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The server is shared by both cases, so the count has to start afresh.
        server.requests.clear();
        std::unique_ptr<QNetworkReply> reply(
            WebRequest::get(network, server.baseUrl().resolved(QUrl(c.path)), 1024));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
        EXPECT_EQ(WebRequest::body(reply.get(), 1024) == "[]", c.arrives);
        // Both cases end at the same count. The loop gets its first request and kMaxRedirects
        // followed ones, and the redirect after that is refused.
        EXPECT_EQ(server.requests.size(), c.requests);
    }
}

}  // namespace
