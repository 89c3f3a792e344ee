/*
 * Keeps one pending notice as three entries of section "notice" in the transient slot: the key,
 * the detail and the frames left. Posting writes all three, adding an item rewrites them with a
 * longer detail, and drawing takes one frame off the count and looks the text up afresh.
 * PlayerNotice_Draw calls PlayerNotice_TakeFrame itself, so a second caller in the same frame
 * would shorten the notice's time.
 */
#include "game/boot/player_notice.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/boot/data_slots.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

/// Five seconds at the game's 60 frames a second, the last half second fading out.
constexpr double kShownFrames = 300;
constexpr double kFadeFrames = 30;
/// The band, in the 1920 x 1080 reference, and its text.
constexpr double kReferenceWidth = 1920;
constexpr double kReferenceHeight = 1080;
constexpr double kBandTop = 930;
constexpr double kBandBottom = 1010;
constexpr double kBandAlpha = 0.7;
// Measured before the text is scaled: 2400 * 0.75 is 1800 reference pixels, which fits the width
// of 1920.
constexpr double kWrapWidth = 2400;
constexpr double kTextScale = 0.75;
constexpr double kLineGap = 8;
/// A listing notice names this many items.
constexpr long kListedItems = 3;
constexpr std::string_view kMore = ", ...";

} // namespace

void PlayerNotice_Post(const GameCode& code, const char* key, const Value& detail) {
    // The key, not the text: the settings are read before the texts are loaded.
    code.Script(scr_data_write, "notice", "key", key, kTransientSlot);
    // Written even when empty, or the detail of an earlier notice would follow the new key's text.
    code.Script(scr_data_write, "notice", "detail", detail, kTransientSlot);
    code.Script(scr_data_write, "notice", "frames", kShownFrames, kTransientSlot);
}

void PlayerNotice_Add(const GameCode& code, const char* key, const Value& item) {
    // The key stays in the slot after a notice has run out, so only the frame count tells whether
    // it still shows.
    const bool listing = code.Script(scr_data_read, "notice", "frames", 0, kTransientSlot) > 0 &&
                         code.Script(scr_data_read, "notice", "key", "", kTransientSlot) == key;
    if (!listing) {
        PlayerNotice_Post(code, key, item);
        return;
    }
    // The band holds one line: the first items, and "..." for any more.
    std::string list = code.Script(scr_data_read, "notice", "detail", "", kTransientSlot).text();
    // Items are counted by their commas, so an item's own text should hold none. "a" grows to "a,
    // b" and "a, b, c"; a fourth item makes it "a, b, c, ...", and later ones leave it so.
    const auto items = std::count(list.begin(), list.end(), ',') + 1;
    if (items < kListedItems) {
        list += ", " + item.text();
    } else if (!list.ends_with(kMore)) {
        list += kMore;
    }
    PlayerNotice_Post(code, key, Value(std::string_view(list)));
}

PlayerNotice PlayerNotice_TakeFrame(const GameCode& code) {
    const double frames = code.Script(scr_data_read, "notice", "frames", 0, kTransientSlot).real();
    if (frames <= 0) return {};
    code.Script(scr_data_write, "notice", "frames", frames - 1, kTransientSlot);
    // The opacity uses the count before the subtraction: 300 gives 1, 15 gives 0.5, and the last
    // frame, 1, still gives 1/30.
    return {code.Script(scr_localization_get_text, "Pause",
                        code.Script(scr_data_read, "notice", "key", "", kTransientSlot)) +
                code.Script(scr_data_read, "notice", "detail", "", kTransientSlot),
            std::min(1.0, frames / kFadeFrames)};
}

void PlayerNotice_Draw(const GameCode& code) {
    const PlayerNotice notice = PlayerNotice_TakeFrame(code);
    if (notice.alpha <= 0) return;
    const Value width = code.Call(builtin::view_get_wport, 0);
    const Value sx = width / kReferenceWidth;
    const Value sy = code.Call(builtin::view_get_hport, 0) / kReferenceHeight;
    code.Call(builtin::draw_set_alpha, kBandAlpha * notice.alpha);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_rectangle, 0, kBandTop * sy, width, kBandBottom * sy, Value::Bool(false));
    code.Call(builtin::draw_set_alpha, notice.alpha);
    code.Call(builtin::draw_set_colour, kWhite);
    // The font has to be set before string_height below, which measures in the current font.
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
    code.Call(builtin::draw_set_halign, kAlignCentre);
    code.Call(builtin::draw_set_valign, kAlignMiddle);
    code.Call(builtin::draw_text_ext_transformed, width * 0.5, (kBandTop + kBandBottom) * 0.5 * sy,
              notice.text, code.Call(builtin::string_height, "AA") + kLineGap, kWrapWidth, kTextScale * sx,
              kTextScale * sy, 0);
    // The font is not put back; later drawing has to set its own.
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_halign, kAlignLeft);
    code.Call(builtin::draw_set_valign, kAlignTop);
}

} // namespace vornak::game
