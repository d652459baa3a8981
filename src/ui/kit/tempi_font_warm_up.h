// The faces that the pages use, made ready in idle turns soon after the window's first frame, so that no page's
// first frame pays for them: a face's first use asks the font configuration for it (some half a millisecond), and a
// glyph is drawn anew the first time that it is painted at each fraction of a pixel.
#pragma once

namespace tempi {

/// Begins it, once for the process: one face, or one placing of a face's glyphs, a turn.
void tempiWarmFontsWhenIdle();

} // namespace tempi
