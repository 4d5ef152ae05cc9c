#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Programs, services and key glyphs of another desktop that no shown text
// may name here.
const QRegularExpression kForeign(QStringLiteral(
    "AirDrop|Finder|Final Cut|Pixelmator|\\bLogic\\b|FL Studio|Safari(?!/\\d)|Spotlight|"
    "\\bDock\\b|\\bMac(a|u|iem)?\\b|Ustawienia systemowe|pasku menu|[⌘⌥⌃⇧]"));

// Texts that are no shown words: the names of the other desktop's own
// programs, shown only while one of them runs, and what goes to the web.
const QSet<QString> kPeerNames = {
    "Final Cut Pro", "Pixelmator Pro",           "Pixelmatorze", "Logic Pro", "FL Studio",
    " - FL Studio",  "Song.FLP - FL Studio 2024"};

// A path, or a literal without a space that holds a dot, a slash or a colon:
// an id, a path, an address or a function's name.
bool isIdentifier(const QString& text) {
    if (text.startsWith('/')) return true;
    return !text.contains(' ') && (text.contains('.') || text.contains('/') || text.contains(':'));
}

struct Found {
    QString where;
    QString text;
};

QList<Found> foreignTexts() {
    // Literals, and the code of a line before a comment.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QList<Found> found;
    QDirIterator files(BRIMLET_SOURCE_DIR, {"*.cpp", "*.h", "*.qml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The release notes are history, shown as they were written.
        if (path.endsWith("/WhatsNewReleases.cpp")) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        int number = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            ++number;
            const QString code = line.trimmed();
            // The web pages' user agent names the browser it stands for.
            if (code.startsWith("//") || code.startsWith('*') || code.startsWith("#include") ||
                code.contains("Macintosh"))
                continue;
            for (const auto& match : literal.globalMatch(line)) {
                const QString text = match.captured(1);
                if (kPeerNames.contains(text) || isIdentifier(text)) continue;
                if (text.contains(kForeign))
                    found.append(
                        {path.mid(path.indexOf("/src/")) + ':' + QString::number(number), text});
            }
        }
    }
    return found;
}

TEST(ShownWordsTest, NoTextNamesAnotherDesktopsProgramsOrKeys) {
    const QList<Found> found = foreignTexts();
    for (const Found& f : found)
        ADD_FAILURE() << f.where.toStdString() << ": " << f.text.toStdString();
    EXPECT_TRUE(found.isEmpty());
}

TEST(ShownWordsTest, TheScanCatchesWhatItLooksFor) {
    for (const char* text :
         {"Pokaż w Finderze", "Liczę – Final Cut na wierzchu", "Z Logic", "Folder na Macu",
          "Ctrl ⌘R", "Zwierzak zeskoczy na Dock", "Wyślij przez AirDrop"})
        EXPECT_TRUE(QString::fromUtf8(text).contains(kForeign)) << text;
    for (const char* text : {"Pokaż w menedżerze plików", "Ctrl+Shift+V", "Alt+←",
                             "MacBook Pro 14″", "Logical", "petDockRow"})
        EXPECT_FALSE(QString::fromUtf8(text).contains(kForeign)) << text;
}

}  // namespace
