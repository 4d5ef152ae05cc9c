/*
 * Tells a concealed copy by its format names alone; one match among them suffices.
 */
#include "platform/Pasteboard.h"

bool isConcealedCopy(const QStringList& formats) {
    for (const QString& format : formats)
        if (format.startsWith("org.nspasteboard.") || format.contains("onepassword") ||
            format == "x-kde-passwordManagerHint")
            return true;
    return false;
}
