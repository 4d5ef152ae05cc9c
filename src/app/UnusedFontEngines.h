#pragma once

// Qt keeps the font engines of faces no text uses any more (each with its
// FreeType face, its mapped font file, its shaping tables and glyph caches)
// until its cache grows past a few megabytes, so the faces only one tab drew
// with (the calendar page's serif faces, a theme's face) stay after the tab
// went. Letting go of the engines nothing holds frees them; an engine a text,
// a font or a glyph run still holds stays in the cache and is found again as
// before, so what is still shown keeps sharing it.
namespace UnusedFontEngines {

// Frees the engines of the calling thread's font cache that nothing else
// holds; how many went.
int release();

}  // namespace UnusedFontEngines
