#pragma once

#include <array>

#include "game/facade/game_code.h"

// The stretches of the bestiary page's draw event: the portrait, the entry ribbon, and the title
// and text panel, each drawn over the one before it in design units scaled to the port of view 0.
namespace vornak::game::bestiary_page {

inline constexpr int32_t kHaloDirections = 16;

/// What every stretch reads of the frame: the page's scales and the browser's halo directions.
struct PageFrame {
    double scaleX;
    double scaleY;
    std::array<double, kHaloDirections> xoff;
    std::array<double, kHaloDirections> yoff;
};

/// Where the ribbon stands on the screen: its centre, its unit of length and the offset of its
/// first mark from the centre.
struct RibbonAnchors {
    double x;
    double y;
    double step;
    double start;
};

/// The portrait, with its halo, as a silhouette while locked and with the reveal of a newly
/// discovered entry.
void DrawPortrait(GameCode& code, const PageFrame& frame);
RibbonAnchors RibbonAnchorsOf(const GameCode& code, const PageFrame& frame);
/// The marks of the category's entries between two rails, with an arrow at each end.
void DrawRibbon(GameCode& code, const PageFrame& frame, const RibbonAnchors& ribbon);
/// The entry's name, its description in the scrolled panel, and the scroll bar.
void DrawTitleAndText(GameCode& code, const PageFrame& frame);

} // namespace vornak::game::bestiary_page
