#pragma once

#include <QtGlobal>

class QNetworkReply;
class QNetworkRequest;

// Caps on what a peer may send. Qt reads a reply ahead on its own thread
// into a buffer without bound, far past any check made when the bytes reach
// the main thread; these bound that buffer, so a server that streams without
// end is held back by the connection itself and cut off near the cap.
namespace BoundedReply {

// Redirects followed before a request fails.
constexpr int kMaxRedirects = 5;

// Follows at most kMaxRedirects redirects, none to a less safe scheme.
void limitRedirects(QNetworkRequest& request);
// Bytes Qt reads ahead of the reply's reader.
constexpr qint64 kReadAhead = 256 * 1024;

// Aborts `reply` once its body passes `maxBytes`, or at once when its
// headers announce more. Its read buffer holds at most kReadAhead bytes, so
// its reader takes the body as it comes (readyRead); a reply left unread
// waits for its time-out.
void limitBody(QNetworkReply* reply, qint64 maxBytes);

}  // namespace BoundedReply
