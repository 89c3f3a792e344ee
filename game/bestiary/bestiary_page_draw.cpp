#include "game/bestiary/bestiary_browser.h"
#include "game/bestiary/bestiary_page.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The bestiary page's draw event: the backdrop, then, once the category is loaded, the portrait,
// the ribbon and the text panel, and at last the easing of the portrait's slide and fade-in.
namespace vornak::game {
namespace {

using namespace bestiary_browser;
using namespace bestiary_page;

constexpr double kBackdropScale = 3;
constexpr double kSlideEase = 0.35;
constexpr double kFadeStep = 0.25;

PageFrame FrameOf(const GameCode& code) {
    PageFrame frame{code.Call(builtin::view_get_wport, 0).real() / kPageWidth,
                    code.Call(builtin::view_get_hport, 0).real() / kPageHeight,
                    {},
                    {}};
    for (int32_t i = 0; i < kHaloDirections; ++i) {
        frame.xoff[i] = Value(code.Self(var::xoff, i)).real();
        frame.yoff[i] = Value(code.Self(var::yoff, i)).real();
    }
    return frame;
}

void EaseSlideAndFade(const GameCode& code) {
    const Value delta = code.Global(var::delta);
    if (code.Self(var::icon_offset_x) != 0)
        code.Self(var::icon_offset_x) -= code.Self(var::icon_offset_x) * kSlideEase * delta;
    if (code.Self(var::icon_fade) < 1) code.Self(var::icon_fade) += delta * kFadeStep;
}

} // namespace

void obj_bestiary_Draw_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bestiary_Draw_75", self, other);
    code.Line(1);
    const PageFrame frame = FrameOf(code);
    code.Line(2);
    code.Call(builtin::draw_sprite_ext, spr::spr_1666, 0, 0, 0, frame.scaleX * kBackdropScale,
              frame.scaleY * kBackdropScale, 0, kWhite, 0.75);
    code.Line(3);
    if (!code.Self(var::setup)) return;
    // A category without entries shows its empty ribbon only.
    const bool loaded = EntryLoaded(code);
    if (loaded) DrawPortrait(code, frame);
    code.Line(10);
    DrawRibbon(code, frame, RibbonAnchorsOf(code, frame));
    if (loaded) DrawTitleAndText(code, frame);
    code.Line(11);
    EaseSlideAndFade(code);
}

} // namespace vornak::game
