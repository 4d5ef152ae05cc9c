#pragma once

// Page functions the browser companion calls in the front tab. Each is the
// source of one JavaScript function; values go in as its JSON arguments.
namespace BrowserScripts {

// Takes the focus out of the page's focused element: "blur" when it did,
// "ok" when the page itself had it.
inline constexpr char blurFunction[] =
    "function(){var e=document.activeElement;if(e&&e!==document.body){e.blur();return 'blur'}"
    "return 'ok'}";

}  // namespace BrowserScripts
