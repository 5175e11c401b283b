#pragma once

#include "Draw.h"

#include <string>

namespace art {

// Each draws one picture into a canvas of its drawn size (the canvas holds it at twice that size).
void DrawHelp(Canvas& canvas);
void DrawMakerLogo(Canvas& canvas);
void DrawMadeWith(Canvas& canvas, bool dark);
void DrawStoreBadge(Canvas& canvas, const std::string& lead, const std::string& name);
void DrawProTitle(Canvas& canvas, bool dark);
void DrawProInfo(Canvas& canvas);

} // namespace art
