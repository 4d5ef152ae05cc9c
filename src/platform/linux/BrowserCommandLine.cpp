#include "platform/linux/BrowserCommandLine.h"

namespace BrowserCommandLine {

namespace {

// Options whose value is the next argument (Firefox's profile, GTK's window
// class); Chromium writes its values after "=".
bool takesValue(const QString& option) {
    static const QStringList options = {"-profile", "--profile", "-P",     "--P",      "-class",
                                        "--class",  "-name",     "--name", "-display", "--display"};
    return options.contains(option);
}

// Options that start a browser beside the running one instead of reaching
// it, and those that name what to open (a site's application window).
bool isLeftOut(const QString& option) {
    static const QStringList options = {"-no-remote", "--no-remote", "-new-instance",
                                        "--new-instance"};
    return options.contains(option) || option.startsWith(u"--app=") ||
           option.startsWith(u"--app-id=");
}

}  // namespace

QStringList handOff(const QStringList& running, const QString& address) {
    if (address.isEmpty() || address.startsWith(u'-')) return {};
    QStringList arguments;
    for (qsizetype i = 0; i < running.size(); ++i) {
        const QString& argument = running[i];
        if (argument == u"--") break;  // what follows are addresses and files
        if (!argument.startsWith(u'-') || isLeftOut(argument)) continue;
        arguments.append(argument);
        if (takesValue(argument) && i + 1 < running.size()) arguments.append(running[++i]);
    }
    arguments.append(address);
    return arguments;
}

QStringList split(const QByteArray& procCmdline) {
    QStringList arguments;
    for (const QByteArray& part : procCmdline.split('\0'))
        if (!part.isEmpty()) arguments.append(QString::fromLocal8Bit(part));
    if (arguments.size() != 1 || !arguments.first().contains(u' ')) return arguments;
    // Chromium rewrites its command line as one text, its arguments joined
    // by spaces: a word that is neither an option nor an address continues
    // the value of the option before it (a folder with a space in its name).
    QStringList words;
    for (const QString& word : arguments.first().split(u' ', Qt::SkipEmptyParts)) {
        if (!words.isEmpty() && !word.startsWith(u'-') && !word.contains(u"://") &&
            words.last().startsWith(u'-') && words.last().contains(u'='))
            words.last() += u' ' + word;
        else
            words.append(word);
    }
    return words;
}

}  // namespace BrowserCommandLine
