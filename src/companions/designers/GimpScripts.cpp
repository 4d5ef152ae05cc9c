#include "companions/designers/GimpScripts.h"

#include <QRegularExpression>
#include <cmath>

#include "companions/designers/ScriptFuClient.h"

namespace GimpScripts {

namespace {

bool validSide(qint64 side) {
    return side > 0 && side <= DocumentInfo::kMaxSide;
}

}  // namespace

std::optional<Title> parseTitle(const QString& title) {
    static const QRegularExpression pattern(
        R"(^\*?(.*)-(\d{1,9})\.\d{1,9} \((.*)\) (\d{1,7})x(\d{1,7}) [–-] (GIMP|GNU Image Manipulation Program)$)");
    const auto match = pattern.match(title);
    if (!match.hasMatch()) return std::nullopt;
    Title parsed;
    parsed.name = match.captured(1).left(DocumentInfo::kMaxText);
    parsed.imageId = match.captured(2).toLongLong();
    parsed.width = match.captured(4).toInt();
    parsed.height = match.captured(5).toInt();
    if (!validSide(parsed.width) || !validSide(parsed.height)) return std::nullopt;
    // Type and precision, the profile, then the layers.
    const QStringList details = match.captured(3).split(", ");
    if (details.size() >= 3)
        parsed.profile = details.mid(1, details.size() - 2).join(", ").left(DocumentInfo::kMaxText);
    return parsed;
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
    info.name = parts.mid(3).join(' ').left(DocumentInfo::kMaxText);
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
