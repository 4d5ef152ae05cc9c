/*
 * Copies rectangles of a window into images and images back into the window, as raw 32-bit pixels.
 * The constructor borrows Qt's connection and notes the largest request it takes; without one,
 * reads come back empty and writes fail. Both read() and write() first ask depthOf(), whose cached
 * answer says whether the server's pixel layout matches a 32-bit QImage, so that pixels need no
 * conversion between the two.
 */
#include "platform/linux/X11WindowPixels.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

// X11 last: its macros clash with Qt names.
#include <xcb/xcb.h>

namespace {

// Room for a put-image request's own fields beside its pixels.
constexpr size_t kRequestHeader = 24;

// Whether pixels of `depth` travel as 32 bits each in the server's order,
// which is the order of a 32-bit image in this process's memory.
bool takesArgb32(const xcb_setup_t* setup, quint8 depth) {
    // In the other byte order the channels of each pixel would come out reversed.
    if (setup->image_byte_order != (QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                        ? XCB_IMAGE_ORDER_LSB_FIRST
                                        : XCB_IMAGE_ORDER_MSB_FIRST))
        return false;
    // Depth says how many bits count, not how many are sent: a server may pack depth 24 into 24
    // bits per pixel, which a plain copy cannot handle.
    xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup);
    for (; format.rem; xcb_format_next(&format))
        if (format.data->depth == depth) return format.data->bits_per_pixel == 32;
    return false;
}

}  // namespace

std::unique_ptr<WindowPixels> WindowPixels::createDefault() {
    return std::make_unique<X11WindowPixels>();
}

X11WindowPixels::X11WindowPixels() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    m_connection = x11->connection();
    // The length is given in units of 4 bytes, so 65535 means 262140 bytes.
    m_maxRequestBytes = size_t(xcb_get_maximum_request_length(m_connection)) * 4;
}

quint8 X11WindowPixels::depthOf(QWindow* window) {
    // Asking for winId() would create a native window where there is none, so the handle is
    // checked first.
    if (!m_connection || !window || !window->handle()) return 0;
    // A stored 0 is an answer too: a window that cannot be used is not asked about again. A failed
    // geometry request is not stored and is retried on the next call.
    if (const auto known = m_depths.constFind(window->winId()); known != m_depths.cend())
        return *known;
    const auto cookie = xcb_get_geometry(m_connection, xcb_window_t(window->winId()));
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_connection, cookie, nullptr);
    if (!geometry) return 0;
    const quint8 depth = geometry->depth;
    std::free(geometry);
    const bool drawable =
        (depth == 24 || depth == 32) && takesArgb32(xcb_get_setup(m_connection), depth);
    // A window destroyed and another made under its number is rare enough.
    if (m_depths.size() > 64) m_depths.clear();
    return m_depths[window->winId()] = drawable ? depth : 0;
}

QList<QImage> X11WindowPixels::read(QWindow* window, const QList<QRect>& rects) {
    const quint8 depth = depthOf(window);
    if (!depth) return {};
    const auto id = xcb_window_t(window->winId());
    // Every request first, then every answer: one wait for the lot.
    QList<xcb_get_image_cookie_t> cookies;
    for (const QRect& rect : rects)
        cookies << xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, qint16(rect.x()),
                                 qint16(rect.y()), quint16(rect.width()), quint16(rect.height()),
                                 ~0u);
    QList<QImage> images;
    bool failed = false;
    // The loop goes on after a failure because each request's reply has to be collected and freed;
    // left alone, it would stay queued on the connection.
    for (qsizetype i = 0; i < rects.size(); ++i) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(m_connection, cookies[i], nullptr);
        const QRect& rect = rects[i];
        const size_t bytes = size_t(rect.width()) * size_t(rect.height()) * 4;
        // A 10 by 4 rectangle has to bring exactly 160 bytes. The server refuses a rectangle that
        // reaches outside the window, which shows here as no reply.
        if (!reply || size_t(xcb_get_image_data_length(reply)) != bytes) {
            failed = true;
            std::free(reply);
            continue;
        }
        QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
        // One copy is enough because rows of 32-bit pixels have no padding on either side.
        std::memcpy(image.bits(), xcb_get_image_data(reply), bytes);
        std::free(reply);
        // A window without an alpha channel leaves those bits undefined.
        if (depth == 24) {
            auto* pixel = reinterpret_cast<quint32*>(image.bits());
            // Makes the pixel opaque: 0x00112233 becomes 0xff112233.
            for (size_t p = 0; p < bytes / 4; ++p) pixel[p] |= 0xff000000u;
        }
        images << image;
    }
    // All or nothing, so the images of a successful read match the rectangles by index.
    if (failed) return {};
    return images;
}

// An image that cannot be sent is skipped and the others are still drawn, so false may mean partly
// written. True means the requests were sent; errors the server reports for them are not waited
// for.
bool X11WindowPixels::write(QWindow* window, const QList<std::pair<QPoint, QImage>>& images) {
    const quint8 depth = depthOf(window);
    if (!depth) return false;
    const auto id = xcb_window_t(window->winId());
    const xcb_gcontext_t gc = xcb_generate_id(m_connection);
    xcb_create_gc(m_connection, gc, id, 0, nullptr);
    bool written = true;
    for (const auto& [at, picture] : images) {
        const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const size_t bytes = size_t(image.width()) * size_t(image.height()) * 4;
        // With a limit of 262140 bytes, a 255 by 255 image (260100 bytes) fits and a 256 by 256
        // one (262144) does not. Images are not split.
        if (image.isNull() || bytes + kRequestHeader > m_maxRequestBytes ||
            image.bytesPerLine() != image.width() * 4) {
            written = false;
            continue;
        }
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, gc, quint16(image.width()),
                      quint16(image.height()), qint16(at.x()), qint16(at.y()), 0, depth,
                      quint32(bytes), image.constBits());
    }
    xcb_free_gc(m_connection, gc);
    // Pushes the queued requests out now, ahead of anything sent on this connection later.
    xcb_flush(m_connection);
    return written;
}
