#pragma once

#include "game/facade/game_code.h"

// Where the display's message queues put a message and the banner behind it.
namespace vornak::game::hud {

/// The three queues: pop-ups at the bottom centre, quest texts at the top centre, lore texts at
/// the left.
enum class NoticeQueue { Popups, Quests, Lore };

/// A message laid out for the GUI: its text's box (the top left and the size the rich text
/// measures, inline icon included) and the transform of its banner, sub-image 1 of the backing.
struct NoticeLayout {
    Value textX, textY, width, height;
    Value bannerX, bannerY, bannerXscale, bannerYscale;
    Value textXscale, textYscale, iconScale;
};

/// Sets the queue's font and lays `text` (with the inline icon sprite `icon`, -1 for none) out at
/// the port scales `px` and `py`, as the queue draws it.
NoticeLayout NoticeLayout_Of(const GameCode& code, NoticeQueue queue, const Value& text, const Value& icon,
                             const Value& px, const Value& py);

} // namespace vornak::game::hud
