#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// An area capture's answer: the saved file, none when the user cancelled;
// `unavailable` says in Polish why this desktop cannot capture an area at all.
struct AreaCapture {
    std::optional<QString> file;
    QString unavailable;
};

// What a selected area shows: null when the user cancelled; `unavailable`
// says in Polish why there is no picture otherwise.
struct AreaPicture {
    QImage image;
    QString unavailable;
};

// The desktop's screen capture tools. The requests answer later, on the
// main thread, while `context` still exists; a colour of none means the user
// cancelled or the desktop has no picker.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    static std::unique_ptr<ScreenCapture> createDefault();

    // Lets the user select a screen area and saves it as a screenshot where
    // the desktop keeps them; answers with the file.
    virtual void captureArea(QObject* context, std::function<void(AreaCapture capture)> done) = 0;
    // Lets the user select a screen area and answers with what it shows. A
    // file the desktop saved on the way is the user's and stays.
    virtual void captureAreaPicture(QObject* context,
                                    std::function<void(AreaPicture picture)> done) = 0;
    // Lets the user pick a colour from the screen; answers with it in sRGB.
    virtual void pickColor(QObject* context,
                           std::function<void(std::optional<QColor> color)> done) = 0;
};
