/*
 * Turns a table of constant rows into the PreCreate, Create and Step handlers of the ambient
 * figures. A row says how a figure starts, how fast its frames advance and how it asks to be
 * drawn; FigureCreate applies the first, and FigureStep uses the other two on every step. The
 * macros near the end bind an object's name to its row. Two figures add a handler of their own:
 * the walking body has a Step that also moves it, and the fish man has a Draw for the request that
 * leaves the drawing to him.
 */
#include <array>

#include "game/dialogue/npcs/npc_walk.h"
#include "game/facade/script_constants.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The ambient figures: silent characters and creatures that stand and animate in their levels.
// One of them, the walking body, lurches at the player.
namespace vornak::game {
namespace {

// `fixed` keeps the frame and facing the instance already has, the random kinds change one of the
// two, and `engine_animated` also leaves image_speed alone.
enum class Start { fixed, random_frame, random_facing, engine_animated };
/// A plain request draws the sprite frame unscaled; a full one with the figure's scales.
enum class Request { plain, full, own_draw };

struct Figure {
    Start start;
    // Frames added per unit of delta; at 0 FigureStep leaves image_index untouched.
    double rate;
    Request request;
};

// With delta at 1 this shows a new frame every five steps (5 × 0.2 = 1).
constexpr double kFigureRate = 0.2;
constexpr double kMammothRate = 0.3;

constexpr Figure kPutrus{Start::fixed, kFigureRate, Request::plain};
constexpr Figure kVaduru{Start::fixed, kFigureRate, Request::plain};
// The random facing is stored in image_xscale, so the request has to be one that draws with the
// scales.
constexpr Figure kCloak{Start::random_facing, kFigureRate, Request::full};
constexpr Figure kMammoth{Start::fixed, kMammothRate, Request::plain};
constexpr Figure kBodyPartSeller{Start::fixed, kFigureRate, Request::plain};
constexpr Figure kYagaMoer{Start::fixed, kFigureRate, Request::plain};
constexpr Figure kCannibal{Start::random_frame, kFigureRate, Request::plain};
constexpr Figure kBurlow{Start::random_frame, kFigureRate, Request::full};
// The fish man draws himself, with the exclamation mark over his head.
constexpr Figure kFishMan{Start::random_frame, kFigureRate, Request::own_draw};
constexpr Figure kPig{Start::random_frame, kFigureRate, Request::full};
// The engine advances his frame by image_speed, unscaled by delta.
constexpr Figure kBroccoliath{Start::engine_animated, 0, Request::full};
// Walking flips image_xscale, hence the full request here too.
constexpr Figure kBody{Start::fixed, 0.3, Request::full};

/// The walking body's stride: it stands still on these frames.
constexpr std::array<double, 6> kStandingFrames{1, 2, 3, 9, 10, 11};
// Distance per unit of delta: at delta 0.5 a step covers 0.875.
constexpr double kBodyStep = 1.75;

// Each figure gets a shadow, which FigureStep then updates; the engine-animated one returns before
// image_speed is cleared, as that speed is what drives it.
void FigureCreate(GameCode& code, const Figure& figure) {
    code.Line(1);
    code.Script(scr_shadow_create);
    if (figure.start == Start::engine_animated) return;
    code.Line(2);
    // FigureStep advances image_index by hand, so the engine's own animation must stop or the two
    // would add up.
    code.Self(var::image_speed) = 0;
    if (figure.start == Start::random_frame)
        code.Self(var::image_index) = code.Call(builtin::random, code.Self(var::image_number));
    if (figure.start == Start::random_facing)
        code.Self(var::image_xscale) = code.Call(builtin::choose, -1, 1);
}

// All three requests share one priority built from y and x; they differ in what is queued under
// it. The extra argument 1 marks the request of a figure that has its own Draw handler.
void FigureQueue(GameCode& code, Request request) {
    const Value priority = DrawQueue_Key(code.Self(var::y), code.Self(var::x));
    if (request == Request::full)
        WorldObject_QueueSpriteAt(code, priority);
    else if (request == Request::own_draw)
        code.Script(scr_draw, priority, 1);
    else
        code.Script(scr_draw, priority);
}

void FigureStep(GameCode& code, const Figure& figure) {
    code.Line(1);
    // Scaling by delta keeps the animation's pace independent of the step rate.
    if (figure.rate > 0) code.Self(var::image_index) += Value(figure.rate) * code.Global(var::delta);
    code.Line(2);
    FigureQueue(code, figure.request);
    code.Line(3);
    code.Script(scr_shadow_step);
}

/// On its standing frames the body stands still.
void Lurch(GameCode& code) {
    code.Line(4);
    // The rate leaves fractions in image_index, so it is floored before the comparison: 2.7 counts
    // as frame 2 and stands, 4.2 as frame 4 and walks.
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    for (const double standing : kStandingFrames)
        if (frame == standing) return;
    code.Line(5);
    Npc_WalkAtPlayer(code, kBodyStep);
}

} // namespace

// Defines no Step handler, so that an object such as the walking body can supply its own.
#define VORNAK_FIGURE(name, row)                                                                             \
    void name##_PreCreate_0(CInstance* self, CInstance* other) {                                             \
        WorldObject_InheritPreCreate("wzl_Object_" #name "_PreCreate_0", self, other);                       \
    }                                                                                                        \
    void name##_Create_0(CInstance* self, CInstance* other) {                                                \
        GameCode code("wzl_Object_" #name "_Create_0", self, other);                                         \
        FigureCreate(code, row);                                                                             \
    }

// Adds the common Step handler; an object listed here must not define another, or the name would
// be defined twice.
#define VORNAK_STANDING_FIGURE(name, row)                                                                    \
    VORNAK_FIGURE(name, row)                                                                                 \
    void name##_Step_0(CInstance* self, CInstance* other) {                                                  \
        GameCode code("wzl_Object_" #name "_Step_0", self, other);                                           \
        FigureStep(code, row);                                                                               \
    }

VORNAK_STANDING_FIGURE(obj_dummy_putrus, kPutrus)
VORNAK_STANDING_FIGURE(obj_dummy_vaduru, kVaduru)
VORNAK_STANDING_FIGURE(obj_dummy_cloak, kCloak)
VORNAK_STANDING_FIGURE(obj_dummy_mammoth, kMammoth)
VORNAK_STANDING_FIGURE(obj_dummy_bodypartseller, kBodyPartSeller)
VORNAK_STANDING_FIGURE(obj_dummy_yagamoer, kYagaMoer)
VORNAK_STANDING_FIGURE(obj_dummy_cannibal, kCannibal)
VORNAK_STANDING_FIGURE(obj_dummy_burlow, kBurlow)
VORNAK_STANDING_FIGURE(obj_dummy_fishman, kFishMan)
VORNAK_STANDING_FIGURE(obj_dummy_pig, kPig)
VORNAK_STANDING_FIGURE(obj_dummy_broccoliath, kBroccoliath)
VORNAK_FIGURE(obj_dummy_body, kBody)

#undef VORNAK_STANDING_FIGURE
#undef VORNAK_FIGURE

void obj_dummy_body_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dummy_body_Step_0", self, other);
    // The frame advances before Lurch tests it, and the draw is queued before the body moves.
    FigureStep(code, kBody);
    Lurch(code);
}

// Drawn by the draw queue in its surfaces' coordinates: the figure, then an exclamation mark over
// its head, a black one under a yellow one a pixel up and left.
void obj_dummy_fishman_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dummy_fishman_Draw_0", self, other);
    constexpr double kYellow = 65535;
    code.Line(1);
    // The camera offset is kept in locals because the same amounts are added back at the end.
    const Value cx = code.Global(var::camera_draw_x), cy = code.Global(var::camera_draw_y);
    code.Self(var::x) -= cx;
    code.Self(var::y) -= cy;
    code.Line(2);
    // Taken after the shift, so the mark is placed in the same coordinates as the figure.
    const Value bx = code.Self(var::x) - 4, by = code.Self(var::y) - 2;
    code.Line(3);
    code.Call(builtin::draw_self);
    code.Line(4);
    code.Call(builtin::draw_set_colour, 0);
    // The dot, then the bar above it: with `by` at 98 the dot spans y 49 to 51 and the bar 35 to
    // 47.
    code.Call(builtin::draw_rectangle, bx, by - 47, bx + 2, by - 49, false);
    code.Call(builtin::draw_rectangle, bx, by - 51, bx + 2, by - 63, false);
    code.Line(5);
    code.Call(builtin::draw_set_colour, kYellow);
    code.Call(builtin::draw_rectangle, bx - 1, by - 48, bx + 1, by - 50, false);
    code.Call(builtin::draw_rectangle, bx - 1, by - 52, bx + 1, by - 64, false);
    code.Line(6);
    // The draw colour is global state; left yellow, it would tint later shapes and text.
    code.Call(builtin::draw_set_colour, kWhite);
    code.Line(7);
    // Returns the figure to its room position; otherwise it would shift by the camera offset at
    // each draw.
    code.Self(var::x) += cx;
    code.Self(var::y) += cy;
}

} // namespace vornak::game
