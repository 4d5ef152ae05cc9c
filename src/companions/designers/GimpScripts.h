#pragma once

#include <QString>
#include <optional>

#include "companions/designers/DocumentInfo.h"

// What GIMP tells of its front image, and the Script-Fu expressions that
// read an image and make a new one.
namespace GimpScripts {

// GIMP's window title with its default format: "*[Untitled]-3.0 (RGB color
// 8-bit gamma integer, GIMP built-in sRGB, 1 layer) 1920x1080 – GIMP", or in
// Polish "[photo] (zaimportowany)-1.0 (Kolory RGB 16-bitowa (gamma,
// stałoprzecinkowa), GIMP built-in sRGB, 1 warstwa) 3024x1512 – GIMP". The
// name comes without the brackets and the file's state ("(imported)").
struct Title {
    QString name;
    qint64 imageId = 0;
    int width = 0;
    int height = 0;
    QString profile;
    bool operator==(const Title&) const = default;
};
std::optional<Title> parseTitle(const QString& title);
// The title GIMP's window has without an image.
bool isEmptyWindowTitle(const QString& title);
// A longer title is none of GIMP's.
constexpr qsizetype kMaxTitle = 4096;

// Reads an image's resolution, size and name; the newest image when `imageId`
// is none.
QString documentExpression(std::optional<qint64> imageId);
// The answer to it: "none" without an image, else the width, height and
// resolution, then the name after the third space.
enum class Reading { Document, NoDocument, Unreadable };
struct DocumentReply {
    Reading reading = Reading::Unreadable;
    DocumentInfo info;
};
DocumentReply parseDocument(const QString& printed);

// Makes a white image of the size and resolution and shows it.
QString newImageExpression(int width, int height, int ppi);

}  // namespace GimpScripts
