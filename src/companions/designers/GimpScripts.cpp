#include "companions/designers/GimpScripts.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "companions/designers/ScriptFuClient.h"

namespace GimpScripts {

namespace {

bool validSide(qint64 side) {
    return side > 0 && side <= DocumentInfo::kMaxSide;
}

}  // namespace

namespace {

// What GIMP writes after the name of an image it did not save as its own,
// in English and Polish.
const QStringList kFileStates = {"imported",      "exported",       "overwritten",
                                 "zaimportowany", "wyeksportowany", "zastąpiony"};

// The parts of `text` between ", " that lie outside every parenthesis.
QStringList splitOutsideParentheses(const QString& text) {
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')')
            depth = std::max(0, depth - 1);
        else if (depth == 0 && text[i] == ',' && i + 1 < text.size() && text[i + 1] == ' ') {
            parts.append(text.mid(start, i - start));
            start = i + 2;
        }
    }
    parts.append(text.mid(start));
    return parts;
}

// The image's name without the file's state and the brackets GIMP puts
// around the name of an image that is no file of its own.
QString documentName(QString name) {
    static const QRegularExpression state(R"( \(([^()]*)\)$)");
    for (auto match = state.match(name);
         match.hasMatch() && kFileStates.contains(match.captured(1)); match = state.match(name))
        name.chop(match.capturedLength());
    if (name.size() > 2 && name.startsWith('[') && name.endsWith(']'))
        name = name.mid(1, name.size() - 2);
    return name;
}

}  // namespace

std::optional<Title> parseTitle(const QString& title) {
    // The end: ") 1920x1080 – GIMP".
    static const QRegularExpression tail(
        R"(\) (\d{1,7})x(\d{1,7}) [–-] (GIMP|GNU Image Manipulation Program)$)");
    // Before the details: "*name-3.0 ".
    static const QRegularExpression head(R"(^\*?(.+)-(\d{1,9})\.\d{1,9} $)");
    if (title.size() > kMaxTitle) return std::nullopt;
    const auto end = tail.match(title);
    if (!end.hasMatch()) return std::nullopt;
    // The details run from the parenthesis that closes at the tail back to
    // the one that opens it; the type's precision may hold parentheses of
    // its own ("Kolory RGB 8-bitowa (gamma, stałoprzecinkowa)").
    const qsizetype close = end.capturedStart();
    qsizetype open = -1;
    int depth = 0;
    for (qsizetype i = close - 1; i >= 0 && open < 0; --i) {
        if (title[i] == ')')
            ++depth;
        else if (title[i] == '(' && depth-- == 0)
            open = i;
    }
    if (open < 0) return std::nullopt;
    const auto start = head.match(title.left(open));
    if (!start.hasMatch()) return std::nullopt;
    Title parsed;
    parsed.name = documentName(start.captured(1)).left(DocumentInfo::kMaxText);
    parsed.imageId = start.captured(2).toLongLong();
    parsed.width = end.captured(1).toInt();
    parsed.height = end.captured(2).toInt();
    if (!validSide(parsed.width) || !validSide(parsed.height)) return std::nullopt;
    // Type and precision, the profile, then the layers.
    const QStringList details = splitOutsideParentheses(title.mid(open + 1, close - open - 1));
    if (details.size() >= 3)
        parsed.profile = details.mid(1, details.size() - 2).join(", ").left(DocumentInfo::kMaxText);
    return parsed;
}

bool isEmptyWindowTitle(const QString& title) {
    // GIMP's window without an image, in English and Polish.
    return title == "GNU Image Manipulation Program" || title == "Edytor obrazów GIMP";
}

QString documentExpression(std::optional<qint64> imageId) {
    const QString image = imageId ? QString::number(*imageId)
                                  : QStringLiteral("(vector-ref (cadr (gimp-image-list)) 0)");
    return QStringLiteral(
               "(if (= (car (gimp-image-list)) 0) \"none\" "
               "(let* ((image %1)) "
               "(string-append (number->string (car (gimp-image-width image))) \" \" "
               "(number->string (car (gimp-image-height image))) \" \" "
               "(number->string (car (gimp-image-get-resolution image))) \" \" "
               "(car (gimp-image-get-name image)))))")
        .arg(image);
}

DocumentReply parseDocument(const QString& printed) {
    const QString text = ScriptFuClient::unquoted(printed);
    if (text == "none") return {Reading::NoDocument, {}};
    const QStringList parts = text.split(' ');
    if (parts.size() < 4) return {};
    bool okWidth = false, okHeight = false, okPpi = false;
    const qint64 width = parts[0].toLongLong(&okWidth);
    const qint64 height = parts[1].toLongLong(&okHeight);
    const double ppi = parts[2].toDouble(&okPpi);
    if (!okWidth || !okHeight || !okPpi || !validSide(width) || !validSide(height) ||
        !std::isfinite(ppi) || ppi < 0 || ppi > DocumentInfo::kMaxPpi)
        return {};
    DocumentInfo info;
    info.width = int(width);
    info.height = int(height);
    info.ppi = int(std::round(ppi));  // half away from zero
    // GIMP names an image that is no file of its own as its title does.
    info.name = documentName(parts.mid(3).join(' ')).left(DocumentInfo::kMaxText);
    return {Reading::Document, info};
}

QString newImageExpression(int width, int height, int ppi) {
    return QStringLiteral(
               "(let* ((image (car (gimp-image-new %1 %2 RGB))) "
               "(layer (car (gimp-layer-new image %1 %2 RGB-IMAGE \"Background\" 100 "
               "LAYER-MODE-NORMAL)))) "
               "(gimp-image-set-resolution image %3 %3) "
               "(gimp-image-insert-layer image layer 0 0) "
               "(gimp-drawable-fill layer FILL-WHITE) "
               "(gimp-display-new image) "
               "(gimp-image-clean-all image) "
               "image)")
        .arg(width)
        .arg(height)
        .arg(ppi);
}

}  // namespace GimpScripts
