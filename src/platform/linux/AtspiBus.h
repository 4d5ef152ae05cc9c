#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/AccessibilityReader.h"

// The session's accessibility bus and the calls made on it.
namespace AtspiBus {

inline const QString registry = "org.a11y.atspi.Registry";
inline const QString rootPath = "/org/a11y/atspi/accessible/root";
inline const QString accessible = "org.a11y.atspi.Accessible";
inline const QString text = "org.a11y.atspi.Text";

// Bits of the first word of an object's state set.
inline constexpr uint activeState = 1u << 1;
inline constexpr uint focusedState = 1u << 12;
inline constexpr uint selectedState = 1u << 23;
inline constexpr uint showingState = 1u << 25;
inline constexpr uint managesDescendantsState = 1u << 31;

// While one is alive, every call made on its thread counts against its read
// and waits no longer than the read's deadline; a read that is spent makes
// no more calls. Scopes nest, the innermost counts.
class ReadScope {
public:
    explicit ReadScope(AccessibleRead* read);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    AccessibleRead* m_outer;
};

// The read of the innermost scope of this thread; none outside any.
AccessibleRead* currentRead();

struct Ref {
    QString service;
    QString path;
};

// However long a name or a description, no more of it is kept.
inline constexpr int kMaxNameChars = 4096;

// An answer that is a text: cut to `maxChars` and counted against the bytes
// of this thread's read; none for an answer of another type, and once the
// read's bytes are spent.
std::optional<QString> textAnswer(const QVariant& answer, qsizetype maxChars);

// The bus whose address the session's "org.a11y.Bus" gives unless the
// environment names it; one connection per address, shared by every reader.
std::optional<QDBusConnection> connect(QDeadlineTimer deadline);

// One method call, waited for until the deadline; none on any failure.
std::optional<QList<QVariant>> call(QDBusConnection bus, const Ref& object,
                                    const QString& interface, const QString& method,
                                    const QList<QVariant>& args, QDeadlineTimer deadline);

// The object reference of an answer such as a Parent property, and those of
// a GetChildren-like answer, without the registry's null objects.
std::optional<Ref> ref(const QVariant& answer);
QList<Ref> refs(const QVariant& answer);

// The application object of a process; none when it has not registered.
std::optional<Ref> application(QDBusConnection bus, qint64 pid, QDeadlineTimer deadline);
// The first `limit` children of an object (at most
// AccessibilityReader::kMaxChildren), read without harm to the application:
// a table's, and those of an object with more children than the limit, one
// by one; none of an object that makes its children as it is asked for them
// when it has more than the limit (a spreadsheet's grid of every cell).
QList<Ref> children(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline,
                    int limit = AccessibilityReader::kMaxChildren);
// How many children an object says it has; none when unread.
std::optional<int> childCount(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline);
// The child at `index`, asked for alone.
std::optional<Ref> childAt(QDBusConnection bus, const Ref& object, int index,
                           QDeadlineTimer deadline);
// Whether children are listed whole (one call) rather than asked for one by
// one: only for an object of at most `limit` children that is no table and
// makes none as they are asked for. `role` is the object's, when known.
bool listsWhole(QDBusConnection bus, const Ref& object, int count, int limit,
                QDeadlineTimer deadline, const QString& role = {});
// The role by its name ("entry", "document web" …); empty when unread.
QString roleName(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline);
// The text a text object holds, at most `maxChars` of it.
std::optional<QString> textOf(QDBusConnection bus, const Ref& object, int maxChars,
                              QDeadlineTimer deadline);
// The first word of the object's state set; 0 when it cannot be read.
uint state(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline);
// The object with the keyboard focus under `object`, depth first, looking at
// no more than a few thousand objects; inside a focused object that holds no
// text, a focused one within it.
std::optional<Ref> focused(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline);
// The same, with the objects on the way: `object` first, the focused one last;
// empty when nothing under it has the focus.
QList<Ref> focusedChain(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline);
// The selected ranges of a text object, one a line; none when nothing is
// selected or the object holds no text.
std::optional<QString> selection(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline);

}  // namespace AtspiBus
