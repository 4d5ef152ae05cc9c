#pragma once

#include <QString>
#include <optional>

// Page functions the browser companion calls in the front tab. Each is the
// source of one JavaScript function; values go in as its JSON arguments.
namespace BrowserScripts {

// Takes the focus out of the page's focused element: "blur" when it did,
// "ok" when the page itself had it.
inline constexpr char blurFunction[] =
    "function(){var e=document.activeElement;if(e&&e!==document.body){e.blur();return 'blur'}"
    "return 'ok'}";

// The page's video: "time;duration;rate" in seconds, "" without a video.
inline constexpr char videoStateFunction[] =
    "function(){var v=document.querySelector('video');"
    "return v?[v.currentTime,v.duration,v.playbackRate].join(';'):''}";
// The whole second the video is at, "" without a video.
inline constexpr char videoMomentFunction[] =
    "function(){var v=document.querySelector('video');"
    "return v?String(Math.floor(v.currentTime)):''}";

struct VideoState {
    double time = 0;      // seconds played
    double duration = 0;  // seconds in all; 0 while unknown and for streams
    double rate = 1;      // playback rate
    bool operator==(const VideoState&) const = default;
};
// The state in an answer of `videoStateFunction`: the numbers among its
// ";"-separated pieces ("NaN" and "Infinity" included), none unless there
// are exactly three. A length that is not finite (no metadata yet, a live
// stream) reads as 0.
std::optional<VideoState> videoState(const QString& answer);
// The second in an answer of `videoMomentFunction`: a whole number with an
// optional sign; none for anything else.
std::optional<qint64> videoMoment(const QString& answer);

}  // namespace BrowserScripts
