#pragma once

#include <string_view>

#include "platform/draw/Box.h"
#include "platform/draw/Painter.h"

namespace draw {

class Fonts;

// The pictures of the user interface, drawn from shapes by sprite name: the helm wheel, the
// sheet's rope and knob, the pause, wind, alert and close signs, panels and buttons. tint is
// the image's colour (its alpha hides a picture). Returns false for a name it does not know.
bool DrawIcon(Painter& p, Fonts* fonts, std::string_view sprite, const Box& box,
              const engine::Color& tint, float time);

// A button's caption made from its sprite or object name: "ButtonPlay" -> "Play",
// "CloseResults" -> "Close Results". Written into out (size n), returns its length.
int CaptionFromName(std::string_view name, char* out, int n);

// Colour multiplied by a tint.
engine::Color Tinted(const engine::Color& c, const engine::Color& tint);

}  // namespace draw
