#include "game/hud/hud_gui_pass.h"
#include "game/hud/hud_notice_layout.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The three message queues: pop-ups at the bottom centre, quest texts at the top centre, lore
// texts at the left. Each shows its front message, fades it in, holds it, fades it out and
// removes it; a lore text waits for the other two queues to empty.
namespace vornak::game::hud {
namespace {

struct Queue {
    int32_t texts, icons, alpha, target, timer;
    double fadeRate, holdTime;
    NoticeQueue layout;
};

constexpr Queue kPopups{
    var::popup_texts,    var::popup_icons, var::popup_alpha, var::popup_target, var::popup_timer, 0.25, 70,
    NoticeQueue::Popups,
};
constexpr Queue kQuests{
    var::quest_texts, -1, var::quest_alpha, var::quest_target, var::quest_timer, 0.5, 80, NoticeQueue::Quests,
};
constexpr Queue kLore{
    var::lore_texts, -1, var::lore_alpha, var::lore_target, var::lore_timer, 0.5, 80, NoticeQueue::Lore,
};

void DrawFront(GuiPass& pass, const Queue& queue) {
    GameCode& code = pass.code;
    const Value text = code.Call(builtin::ds_list_find_value, code.Self(queue.texts), 0);
    const Value icon =
        queue.icons < 0 ? Value(-1) : code.Call(builtin::ds_list_find_value, code.Self(queue.icons), 0);
    code.Call(builtin::draw_set_halign, 0);
    const NoticeLayout at =
        NoticeLayout_Of(code, queue.layout, text, icon, pass.port_xscale, pass.port_yscale);
    const Value alpha = code.Self(queue.alpha);
    code.Call(builtin::draw_set_alpha, alpha);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_sprite_ext, kBacking, 1, at.bannerX, at.bannerY, at.bannerXscale, at.bannerYscale,
              0, kBlack, alpha * 0.85);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Script(scr_draw_text_colors, at.textX, at.textY, text, -1, -1, -1, icon, at.textXscale,
                at.textYscale, at.iconScale);
    code.Call(builtin::draw_set_alpha, code.Self(var::ui_alpha));
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
    code.Call(builtin::draw_set_halign, 2);
    code.Call(builtin::draw_set_colour, kSilver);
}

// The hold counts down once the opacity is within a rounding of its target; a message that has
// faded out leaves the queue and the next one is held for the queue's hold time.
void Advance(GuiPass& pass, const Queue& queue) {
    GameCode& code = pass.code;
    code.Self(queue.alpha) = code.Call(builtin::lerp, code.Self(queue.alpha), code.Self(queue.target),
                                       queue.fadeRate * pass.delta);
    if (code.Call(builtin::round, code.Self(queue.alpha) * 10) !=
        code.Call(builtin::round, code.Self(queue.target) * 10)) {
        return;
    }
    code.Self(queue.timer) -= pass.delta;
    if (!(code.Self(queue.timer) <= 0)) return;
    if (code.Self(queue.target) != 0) {
        code.Self(queue.target) = 0;
        code.Self(queue.timer) = 0;
        return;
    }
    code.Self(queue.target) = 1;
    code.Call(builtin::ds_list_delete, code.Self(queue.texts), 0);
    if (queue.icons >= 0) code.Call(builtin::ds_list_delete, code.Self(queue.icons), 0);
    code.Self(queue.timer) = queue.holdTime;
}

bool Empty(GameCode& code, int32_t list) {
    return code.Call(builtin::ds_list_size, code.Self(list)) == 0;
}

void Run(GuiPass& pass, const Queue& queue) {
    DrawFront(pass, queue);
    if (!pass.paused) Advance(pass, queue);
}

} // namespace

void RunMessageQueues(GuiPass& pass) {
    GameCode& code = pass.code;
    if (!Empty(code, kPopups.texts)) Run(pass, kPopups);
    if (!Empty(code, kQuests.texts)) Run(pass, kQuests);
    if (!Empty(code, kLore.texts) &&
        (code.Self(kLore.alpha) > 0.1 || (Empty(code, kQuests.texts) && Empty(code, kPopups.texts)))) {
        Run(pass, kLore);
    }
}

} // namespace vornak::game::hud
