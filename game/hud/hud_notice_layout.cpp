/*
 * Places one queue message and its banner in port pixels. It picks the queue's font and scale,
 * measures the text with them, then anchors text and banner by queue. DrawFront draws with the
 * returned scales and with the font left set here, so what is measured matches what is drawn.
 */
#include "game/hud/hud_notice_layout.h"

#include "game/hud/hud_gui_pass.h"
#include "game/registry/game_functions.h"

namespace vornak::game::hud {
namespace {

struct QueueText {
    // Id of the global that holds the font, not the font itself.
    int32_t font;
    double scale;
};

QueueText TextOf(NoticeQueue queue) {
    switch (queue) {
    case NoticeQueue::Popups:
    case NoticeQueue::Quests:
        return {var::font_popup, 0.75};
    case NoticeQueue::Lore:
        return {var::font_inventory_new, 1};
    }
    return {};
}

} // namespace

NoticeLayout NoticeLayout_Of(const GameCode& code, NoticeQueue queue, const Value& text, const Value& icon,
                             const Value& px, const Value& py) {
    const QueueText look = TextOf(queue);
    code.Call(builtin::draw_set_font, code.Global(look.font));
    NoticeLayout at;
    at.textXscale = look.scale * px;
    at.textYscale = look.scale * py;
    at.iconScale = 4 * px;
    // Measured at the final scales, so width and height already include the port scale and must
    // not be multiplied by it again.
    const Value size = code.Script(scr_draw_text_colors_get_data, 0, 0, text, -1, -1, -1, icon, at.textXscale,
                                   at.textYscale, at.iconScale);
    at.width = size.at(1);
    at.height = size.at(2);
    const Value centre = 1920 * px * 0.5;
    switch (queue) {
    case NoticeQueue::Popups: {
        const Value hport = code.Call(builtin::view_get_hport, 0);
        at.textX = centre - at.width / 2;
        // At port scale 1, height 1080 and a text 40 high, the text's top is 1080 - 148 = 932 and
        // the banner sits at 985.
        at.textY = hport - (128 * py + at.height / 2);
        at.bannerX = centre;
        at.bannerY = hport - (75 * py + at.height / 2);
        at.bannerXscale = px;
        at.bannerYscale = 0.8 * py;
        break;
    }
    case NoticeQueue::Quests:
        at.textX = centre - at.width / 2;
        at.textY = 128 * py + at.height / 2;
        at.bannerX = centre;
        at.bannerY = 181 * py + at.height / 2;
        at.bannerXscale = px;
        at.bannerYscale = 0.8 * py;
        break;
    case NoticeQueue::Lore: {
        const Value line = 1080 * py * 0.52;
        at.textX = 64 * px;
        at.textY = line + at.height / 2;
        at.bannerX = 64 * px + at.width / 2;
        at.bannerY = line + 25 * py + at.height / 2;
        // Makes the banner 1.125 times as wide as the text: 450 pixels behind a text of 400.
        at.bannerXscale = (at.width / 2 * 2.25) / code.Call(builtin::sprite_get_width, kBacking);
        at.bannerYscale = 0.4 * py;
        break;
    }
    }
    return at;
}

} // namespace vornak::game::hud
