/*
 * Lists what the owner of an X selection offers, then fetches a format's data only when it is
 * asked for. read() opens a private connection, converts the TARGETS target and keeps the names it
 * gets. retrieveData() picks one of those names for a MIME type and passes it to convert(), which
 * sends the request and relies on waitFor() to pick the answer out of the event queue. The waits
 * share the deadline given to read(), so a slow format leaves less time for the next.
 */
#include "platform/linux/X11SelectionContents.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <climits>

#include "platform/linux/X11Connection.h"

namespace {

// Text targets, best first; Qt offers text under all of these names.
const char* const kTextTargets[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                    "STRING"};

// Decides which targets formats() folds into "text/plain".
bool isTextTarget(const QString& name) {
    for (const char* target : kTextTargets)
        if (name == QLatin1String(target)) return true;
    return name == "TEXT" || name == "COMPOUND_TEXT";
}

}  // namespace

std::unique_ptr<X11SelectionContents> X11SelectionContents::read(QDeadlineTimer deadline,
                                                                 qsizetype maxBytes,
                                                                 Selection selection) {
    Display* display = X11Connection::openDisplay();
    if (!display) return nullptr;
    // From here the object owns the connection, so each early return below closes it through the
    // destructor.
    std::unique_ptr<X11SelectionContents> contents(
        new X11SelectionContents(display, deadline, maxBytes, selection));
    if (XGetSelectionOwner(display, contents->m_selection) == 0) return nullptr;
    const auto targets = contents->convert(contents->atom("TARGETS"));
    if (!targets) return nullptr;
    // Xlib hands 32-bit property items over as longs, the size of an Atom, so the bytes can be
    // read as an array: on a 64-bit system 40 bytes are 5 atoms.
    const auto* atoms = reinterpret_cast<const Atom*>(targets->constData());
    const qsizetype count = targets->size() / qsizetype(sizeof(Atom));
    // The cap bounds the work for an owner that offers an endless list, as looking up a name may
    // cost a round trip to the server.
    for (qsizetype i = 0; i < count && i < 1000; ++i) {
        char* name = XGetAtomName(display, atoms[i]);
        if (!name) continue;
        contents->m_targets.append(QString::fromLatin1(name));
        XFree(name);
    }
    return contents;
}

// m_selection is filled through atom(), which uses m_display, so m_display has to stay declared
// before it.
X11SelectionContents::X11SelectionContents(Display* display, QDeadlineTimer deadline,
                                           qsizetype maxBytes, Selection selection)
    : m_display(display),
      m_deadline(deadline),
      m_maxBytes(maxBytes),
      m_selection(atom(selection == Selection::Primary ? "PRIMARY" : "CLIPBOARD")) {
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Without this mask no PropertyNotify arrives, and convert() would wait for the pieces of
    // large data until the deadline.
    XSelectInput(display, m_window, PropertyChangeMask);
}

X11SelectionContents::~X11SelectionContents() {
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

Atom X11SelectionContents::atom(const char* name) const {
    return XInternAtom(m_display, name, False);
}

QStringList X11SelectionContents::formats() const {
    QStringList out;
    for (const QString& target : m_targets) {
        // UTF8_STRING, STRING and image/png come out as "text/plain" and "image/png"; the owner's
        // order is kept.
        const QString format = isTextTarget(target) ? QStringLiteral("text/plain") : target;
        if (!out.contains(format)) out.append(format);
    }
    return out;
}

bool X11SelectionContents::hasFormat(const QString& mimeType) const {
    return formats().contains(mimeType);
}

QVariant X11SelectionContents::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType != "text/plain") {
        if (!m_targets.contains(mimeType)) return {};
        // An offered format that is refused or times out gives an empty byte array, one not
        // offered an invalid variant.
        return convert(atom(mimeType.toLatin1().constData())).value_or(QByteArray());
    }
    for (const char* target : kTextTargets) {
        if (!m_targets.contains(QLatin1String(target))) continue;
        const auto bytes = convert(atom(target));
        // A text name the owner refuses is passed over for the next best one.
        if (!bytes) continue;
        // STRING is Latin-1; the rest UTF-8.
        if (qstrcmp(target, "STRING") == 0) return QString::fromLatin1(*bytes).toUtf8();
        return *bytes;
    }
    return {};
}

// Events that do not match are taken off the queue and dropped, so convert() has to wait for them
// in the order the owner causes them.
bool X11SelectionContents::waitFor(int type, XEvent* event) const {
    while (true) {
        // Xlib may already have read events into its own queue, where poll() on the socket would
        // not see them, so the queue is emptied before each wait.
        while (XPending(m_display) > 0) {
            XNextEvent(m_display, event);
            if (event->type != type) continue;
            if (type == SelectionNotify && event->xselection.requestor == m_window) return true;
            if (type == PropertyNotify && event->xproperty.window == m_window &&
                event->xproperty.state == PropertyNewValue)
                return true;
        }
        // A deadline that never expires gives -1, which poll() takes as no limit. A wait longer
        // than INT_MAX milliseconds is cut to that, and the loop then polls again.
        const qint64 left = m_deadline.remainingTime();
        if (left == 0) return false;
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        if (::poll(&fd, 1, int(std::min<qint64>(left, INT_MAX))) <= 0 && m_deadline.hasExpired())
            return false;
    }
}

std::optional<QByteArray> X11SelectionContents::convert(Atom target) const {
    const Atom property = atom("BRIMLET_SELECTION");
    // Clears what an earlier conversion left under the same property, so it cannot pass for this
    // answer.
    XDeleteProperty(m_display, m_window, property);
    XConvertSelection(m_display, m_selection, target, property, m_window, CurrentTime);
    XFlush(m_display);
    XEvent event;
    // A refusal names no property.
    if (!waitFor(SelectionNotify, &event) || event.xselection.property == None) return std::nullopt;

    // One read of the property, deleting it; its bytes as they sit in memory.
    const long maxLongs = long(std::min<qsizetype>(m_maxBytes / 4 + 2, LONG_MAX / 8));
    // The length is counted in units of 4 bytes: a limit of 1000 asks for 252 units, or 1008
    // bytes, enough to show that the limit was passed. The server deletes the property only when
    // the read reaches its end.
    auto take = [&](Atom* type) -> std::optional<QByteArray> {
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, m_window, property, 0, maxLongs, True, AnyPropertyType,
                               type, &format, &items, &after, &data) != Success)
            return std::nullopt;
        // A missing property has format 0, which makes the unit and the result empty.
        const qsizetype unit = format == 32 ? qsizetype(sizeof(long)) : format / 8;
        QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(items) * unit);
        if (data) XFree(data);
        if (after > 0) bytes.append('\0');  // more than the limit was offered
        return bytes;
    };

    Atom type = 0;
    auto first = take(&type);
    if (!first) return std::nullopt;
    // The extra byte marks an overrun: with a limit of 1000, 5000 bytes come back as 1001. For
    // INCR, the deletion in take() has already told the owner to send the first piece.
    if (type != atom("INCR")) return first->left(m_maxBytes + 1);
    // Large data comes in pieces, each announced by a new value of the property.
    QByteArray whole;
    while (whole.size() <= m_maxBytes) {
        if (!waitFor(PropertyNotify, &event)) return std::nullopt;
        const auto piece = take(&type);
        if (!piece) return std::nullopt;
        if (type == None) continue;  // an older notice; the piece is still to come
        // A piece of no length that still has a type ends the transfer.
        if (piece->isEmpty()) return whole;
        whole.append(*piece);
    }
    return whole.left(m_maxBytes + 1);
}
