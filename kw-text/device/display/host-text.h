// Names from the host (file names, paths, environment values) on a screen with a code
// page. Where the locale is UTF-8 a name that is valid UTF-8 is shown through the
// screen's code page: each character as the glyph that shows it, one replacement glyph
// for a character the page lacks; text typed on the screen goes back to UTF-8. A name
// that is not valid UTF-8, and every name in another locale, stays as its bytes. The
// name on disk is always the one used: these texts are for showing and for reading
// what was typed, never for turning a shown name back into a path.
#pragma once

#include <string>
#include <string_view>

// The glyph shown for a character the page lacks: a small square, at the same byte in
// both code pages.
inline constexpr char kHostTextReplacement = '\xFE';

// Whether host names are UTF-8 (the terminal sets it from the locale; off until then).
void SetHostTextUtf8(bool fUtf8);
bool HostTextIsUtf8();

// A host name as the screen shows it.
std::string HostToScreen(std::string_view svHost);
// Text typed on the screen (code page bytes) as the host spells it.
std::string ScreenToHost(std::string_view svScreen);
