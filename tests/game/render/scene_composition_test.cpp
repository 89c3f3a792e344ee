/*
 * Runs the draw handler's draw event directly and judges the frame by the builtin calls it makes:
 * which surfaces are targeted, in what order, and with which blend, alpha-test and colour-mask
 * states. The fixture opens the conditions under which a frame is drawn and gives the handlers
 * what they need. A test then sets its variables, creates a CallRecorder, composes one frame and
 * compares the recorded arguments with surface ids read from the handlers. The later tests fill a
 * grid with effect rows and follow its cells into draw_sprite_ext.
 */
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/ds/ds_tables.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// Sprite indices as they arrive in the first argument of draw_sprite_ext; SpriteDraws picks the
// calls by them.
constexpr double kVignette = 1636;
constexpr double kBlindness = 1637;

/// A booted game whose draw handler composes view 0, unpaused, outside a loading screen.
class SceneCompositionTest : public ViewedGameTest {
  protected:
    void SetUp() override {
        ViewedGameTest::SetUp();
        SetVariable(obj::obj_draw_handler, var::active, 1);
        SetGlobal(var::pause, 0);
        SetGlobal(var::in_loading_screen, 0);
        // Done only if a blood handler exists. Each slot gets a surface of its own, so drawing
        // into one does not change the other.
        if (FirstOf(obj::obj_blood_handler) != nullptr) {
            for (const int32_t slot : {var::blood_surface, var::asset_surface}) {
                SetVariable(obj::obj_blood_handler, slot, CallBuiltin("surface_create", 64, 64));
            }
            SetVariable(obj::obj_blood_handler, var::surface_x, 0);
            SetVariable(obj::obj_blood_handler, var::surface_y, 0);
        }
        if (FirstOf(obj::obj_hud_effect_handler) == nullptr) {
            Instance_CreateDepth(obj::obj_hud_effect_handler, 0, 0, 0);
        }
        // Effect rows are off by default, so the draw_sprite_ext calls a test counts are not mixed
        // with rows; the effect tests turn them on themselves.
        SetVariable(obj::obj_hud_effect_handler, var::active_fx, 0);
    }
    // Draws one frame outside the step loop, so nothing runs between a test's writes and the draw.
    // The handler is passed as both self and other, and must exist.
    static void Compose() {
        CInstance* handler = FirstOf(obj::obj_draw_handler);
        obj_draw_handler_Draw_0(handler, handler);
    }
    static double Surface(int32_t slot) { return GetVariable(obj::obj_draw_handler, slot).real(); }
    // Unlike the other layers, the shadow surface belongs to the shadow handler, in its variable
    // pause_screen.
    static double ShadowSurface() { return GetVariable(obj::obj_shadow_handler, var::pause_screen).real(); }
    static Value Camera() { return CallBuiltin("view_get_camera", 0); }
    // A call without arguments gives -1, so the result keeps one entry for each call and its
    // order.
    static std::vector<double> FirstArguments(const std::vector<RecordedCall>& calls) {
        std::vector<double> firsts;
        for (const RecordedCall& call : calls) {
            firsts.push_back(call.args.empty() ? -1 : call.args[0].real());
        }
        return firsts;
    }
    static std::vector<std::vector<double>> AllArguments(const std::vector<RecordedCall>& calls) {
        std::vector<std::vector<double>> all;
        for (const RecordedCall& call : calls) {
            all.push_back(call.Numbers());
        }
        return all;
    }
    /// The calls of draw_sprite_ext that draw `sprite`.
    static std::vector<RecordedCall> SpriteDraws(const CallRecorder& recorder, double sprite) {
        std::vector<RecordedCall> draws;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            if (call.args[0].real() == sprite) draws.push_back(call);
        }
        return draws;
    }
};

// The corner 1234.6, 80.4 rounds to 1235, 80. The sprite queued at 1300, 200 is therefore drawn at
// 1300 - 1235 = 65 and 200 - 80 = 120.
TEST_F(SceneCompositionTest, TheViewCornerIsRoundedAndQueuedSpritesLandRelativeToIt) {
    CallBuiltin("camera_set_view_pos", Camera(), 1234.6, 80.4);
    CInstance* caller = Instance_CreateDepth(obj::obj_debugger, 1300, 200, 0);
    SetVariable(caller->id, var::sprite_index, spr::spr_13);
    // This only queues the sprite. The recorder is created afterwards, so the draw_sprite it finds
    // was made by Compose.
    RunAs(caller, scr_draw, 100);
    CallRecorder recorder{"draw_sprite", "surface_set_target", "surface_reset_target"};
    Compose();
    EXPECT_EQ(GetGlobal(var::camera_draw_x).real(), 1235);
    EXPECT_EQ(GetGlobal(var::camera_draw_y).real(), 80);
    const std::vector<RecordedCall>& calls = recorder.Calls();
    const auto drawn = std::find_if(calls.begin(), calls.end(),
                                    [](const RecordedCall& c) { return c.name == "draw_sprite"; });
    ASSERT_NE(drawn, calls.end());
    EXPECT_EQ(drawn->Numbers(), (std::vector<double>{13, 0, 65, 120}));
    // Searches backwards from the call just before the draw, so the first hit is the target most
    // recently set when the sprite was drawn.
    const auto target = std::find_if(std::make_reverse_iterator(drawn), calls.rend(),
                                     [](const RecordedCall& c) { return c.name == "surface_set_target"; });
    ASSERT_NE(target, calls.rend());
    EXPECT_EQ(target->args[0].real(), Surface(var::object_surface))
        << "the queue drains into the object layer";
}

TEST_F(SceneCompositionTest, AClosedGateDrawsNothingAndLeavesTheCornerAlone) {
    // Each pair holds a condition and the value that closes it: active closes when false,
    // in_loading_screen when true.
    const std::vector<std::pair<int32_t, bool>> closers{{var::active, false}, {var::in_loading_screen, true}};
    for (const auto& [slot, value] : closers) {
        SCOPED_TRACE(slot);
        // A value no view corner here would give, so that any write by the frame shows.
        SetGlobal(var::camera_draw_x, -7);
        // active is a variable of the draw handler while in_loading_screen is a global, hence the
        // two ways of setting them.
        if (slot == var::active) {
            SetVariable(obj::obj_draw_handler, var::active, value ? 1 : 0);
        } else {
            SetGlobal(slot, value ? 1 : 0);
        }
        CallRecorder recorder{"draw_surface", "draw_surface_ext", "draw_sprite_ext", "surface_set_target"};
        Compose();
        EXPECT_TRUE(recorder.Calls().empty());
        EXPECT_EQ(GetGlobal(var::camera_draw_x).real(), -7);
        // Opens both conditions again, so the next round tests its closer alone.
        SetVariable(obj::obj_draw_handler, var::active, 1);
        SetGlobal(var::in_loading_screen, 0);
    }
}

// Pins the sequence of state changes in one unpaused frame. Surfaces and states depend on what was
// set before them, so a reordered call can change the picture even if the same calls are made.
TEST_F(SceneCompositionTest, AFrameBuildsItsLayersInOrderWithTheirBlendPairsAndReferences) {
    CallRecorder recorder{"surface_set_target",    "draw_clear_alpha",     "draw_clear",
                          "gpu_set_blendmode_ext", "gpu_set_alphatestref", "gpu_set_colorwriteenable"};
    Compose();
    const double shadows = ShadowSurface();
    // Ten targets are set, three of them the same asset_shadow_surf: it is entered early and again
    // on either side of the inverted object layer.
    EXPECT_EQ(FirstArguments(recorder.CallsOf("surface_set_target")),
              (std::vector<double>{shadows, Surface(var::asset_shadow_surf), Surface(var::light_surf),
                                   Surface(var::object_surface), Surface(var::test2_surf),
                                   Surface(var::object_surface_light), Surface(var::test_surf),
                                   Surface(var::asset_shadow_surf), Surface(var::object_surface_inv),
                                   Surface(var::asset_shadow_surf)}));
    // Alpha is 0 in all six, so the cleared pixels are transparent but still hold a colour: white,
    // black or 0xFF00FF. With the two plain clears below that makes eight clears for ten targets,
    // so at least two targets are entered without one and keep what they held.
    EXPECT_EQ(AllArguments(recorder.CallsOf("draw_clear_alpha")),
              (std::vector<std::vector<double>>{
                  {16777215, 0}, {16777215, 0}, {0, 0}, {16711935, 0}, {16711935, 0}, {16777215, 0}}));
    EXPECT_EQ(AllArguments(recorder.CallsOf("draw_clear")), (std::vector<std::vector<double>>{{0}, {65280}}))
        << "the shadow surface black, the inverted object layer lime";
    EXPECT_EQ(AllArguments(recorder.CallsOf("gpu_set_blendmode_ext")),
              (std::vector<std::vector<double>>{{9, 5}, {9, 5}, {9, 2}, {8, 4}, {9, 5}, {9, 2}}));
    // Every reference above 0 is followed by a 0, so no threshold leaks into the draws that come
    // after it, and the frame ends on 0.
    EXPECT_EQ(FirstArguments(recorder.CallsOf("gpu_set_alphatestref")),
              (std::vector<double>{125, 0, 10, 0, 245, 0, 240, 0, 0, 245, 0, 0, 245, 0, 250, 0}));
    // The masks are red, green, blue, alpha: {0, 0, 0, 1} writes alpha alone and {1, 1, 1, 0}
    // colour alone. The last one opens all four channels again; a mask left narrow would damage
    // whatever is drawn next.
    EXPECT_EQ(AllArguments(recorder.CallsOf("gpu_set_colorwriteenable")),
              (std::vector<std::vector<double>>{{0, 0, 0, 1},
                                                {1, 1, 1, 1},
                                                {1, 1, 1, 1},
                                                {1, 1, 1, 0},
                                                {0, 0, 0, 1},
                                                {1, 1, 1, 1},
                                                {0, 0, 0, 1},
                                                {1, 1, 1, 1}}));
}

// Layer pixels past the view and its glow fringe never reach the view: layers are drawn into
// one another only as far as that, from their corners, whole once the view outgrows them.
TEST_F(SceneCompositionTest, LayersAreDrawnIntoOneAnotherOnlyAsFarAsTheViewShowsThem) {
    // The part is the view size rounded up plus 2, capped at the 800x450 surface: 700.5 gives 701
    // + 2 = 703 and 400.2 gives 401 + 2 = 403, while 900x600 is cut to 800x450.
    const struct {
        double width, height, partWidth, partHeight;
    } views[] = {{640, 360, 642, 362}, {700.5, 400.2, 703, 403}, {900, 600, 800, 450}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.width);
        CallBuiltin("camera_set_view_size", Camera(), v.width, v.height);
        CallRecorder recorder{"draw_surface_part", "draw_surface_part_ext"};
        Compose();
        ASSERT_EQ(recorder.Calls().size(), 14u) << "the shadows, the lit layers and the cut-outs";
        for (const RecordedCall& call : recorder.Calls()) {
            const std::vector<double> n = call.Numbers();
            // Skips the surface and compares left, top, width, height and the position. Both
            // corners are 0, 0, so a layer pixel lands on the same pixel of the next layer.
            EXPECT_EQ(std::vector<double>(n.begin() + 1, n.begin() + 7),
                      (std::vector<double>{0, 0, v.partWidth, v.partHeight, 0, 0}));
        }
    }
}

// With advanced_lights at 0 neither lit layer is a render target, and object_surface_light is not
// drawn either; test2_surf is still drawn once.
TEST_F(SceneCompositionTest, WithoutAdvancedLightsTheLitLayersAreNotTouched) {
    SetVariable(obj::obj_draw_handler, var::advanced_lights, 0);
    CallRecorder recorder{"surface_set_target", "draw_surface"};
    Compose();
    const std::vector<double> targets = FirstArguments(recorder.CallsOf("surface_set_target"));
    EXPECT_EQ(std::count(targets.begin(), targets.end(), Surface(var::test2_surf)), 0);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), Surface(var::object_surface_light)), 0);
    const std::vector<double> drawn = FirstArguments(recorder.CallsOf("draw_surface"));
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Surface(var::object_surface_light)), 0);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Surface(var::test2_surf)), 1)
        << "still laid into the view";
}

TEST_F(SceneCompositionTest, APausedFrameShowsTheLastShadowsAndRebuildsNoLayer) {
    SetGlobal(var::pause, 1);
    CallRecorder recorder{"surface_set_target", "draw_surface_ext", "draw_surface", "gpu_set_alphatestref",
                          "draw_sprite"};
    Compose();
    EXPECT_TRUE(recorder.CallsOf("surface_set_target").empty());
    EXPECT_TRUE(recorder.CallsOf("draw_sprite").empty()) << "the queue is not drained";
    // The view's corner is at 100, 100 here; the vignette test sees the same corner less its one
    // pixel of overlap.
    const double s = ShadowSurface(), cx = 100, cy = 100;
    // Collects both kinds of draw in one list so that their order relative to each other is
    // checked too. The entries differ in length: eight numbers for draw_surface_ext, three for
    // draw_surface.
    std::vector<std::vector<double>> shadowDraws;
    for (const RecordedCall& call : recorder.Calls()) {
        if ((call.name == "draw_surface" || call.name == "draw_surface_ext") && call.args[0].real() == s) {
            shadowDraws.push_back(call.Numbers());
        }
    }
    // Four half-transparent copies shifted one pixel along the diagonals come first, then three
    // plain ones on the corner itself.
    EXPECT_EQ(shadowDraws, (std::vector<std::vector<double>>{{s, cx - 1, cy - 1, 1, 1, 0, 16777215, 0.5},
                                                             {s, cx + 1, cy + 1, 1, 1, 0, 16777215, 0.5},
                                                             {s, cx + 1, cy - 1, 1, 1, 0, 16777215, 0.5},
                                                             {s, cx - 1, cy + 1, 1, 1, 0, 16777215, 0.5},
                                                             {s, cx, cy},
                                                             {s, cx, cy},
                                                             {s, cx, cy}}));
    // One raised reference and its reset are all that is left of the sixteen calls an unpaused
    // frame makes.
    EXPECT_EQ(FirstArguments(recorder.CallsOf("gpu_set_alphatestref")), (std::vector<double>{51, 0}));
}

// The expected alphas fit blindness / 200 capped at 1 and damage * 0.2 capped at 0.5: blindness
// 100 gives 0.5 and 300 gives 1; damage 1 gives 0.2, while 2.5 and 9 both give 0.5. An alpha of -1
// in a case means that the sprite is not drawn at all.
TEST_F(SceneCompositionTest, PlayerEffectsFollowBlindnessDamageAndTheDyingAnimation) {
    CInstance* player = Instance_CreateDepth(obj::obj_player, 300, 300, 0);
    SetVariable(player->id, var::sprite_index, spr::spr_13);
    struct Case {
        double blindness, damage, blindAlpha, damageAlpha;
    };
    for (const Case& c :
         {Case{100, 1, 0.5, 0.2}, Case{300, 2.5, 1, 0.5}, Case{0, 9, -1, 0.5}, Case{0, 0, -1, -1}}) {
        SCOPED_TRACE(c.blindness);
        SetVariable(player->id, var::blindness, c.blindness);
        SetVariable(player->id, var::damage_taken, c.damage);
        CallRecorder recorder{"draw_sprite_ext"};
        Compose();
        const std::vector<RecordedCall> blind = SpriteDraws(recorder, kBlindness);
        const std::vector<RecordedCall> vignettes = SpriteDraws(recorder, kVignette);
        ASSERT_EQ(blind.size(), c.blindAlpha < 0 ? 0u : 1u);
        if (!blind.empty()) {
            // Colours keep red in the lowest byte, so 50 is a dark red and the 255 of the damage
            // vignette a full one.
            EXPECT_EQ(blind[0].args[7].real(), 50) << "dark red";
            EXPECT_DOUBLE_EQ(blind[0].args[8].real(), c.blindAlpha);
        }
        ASSERT_EQ(vignettes.size(), c.damageAlpha < 0 ? 1u : 2u) << "the closing vignette is always drawn";
        // The damage vignette is drawn before the closing one, so it is the entry at index 0.
        if (c.damageAlpha >= 0) {
            EXPECT_EQ(vignettes[0].args[7].real(), 255);
            EXPECT_DOUBLE_EQ(vignettes[0].args[8].real(), c.damageAlpha);
        }
    }
}

// The expected numbers grow with the share of the animation played. Frame 2 of 4 is a half, which
// fits a darkness of 0.55 * 0.5 = 0.275 and a vignette alpha of 1 + 0.5 = 1.5.
TEST_F(SceneCompositionTest, TheDyingDarknessGrowsWithTheAnimation) {
    CInstance* player = Instance_CreateDepth(obj::obj_player, 300, 300, 0);
    // Any sprite of four frames stands in for the dying animation.
    SetVariable(player->id, var::sprite_index, spr::spr_1566);
    SetVariable(player->id, var::current_act, 11);
    // Blindness and damage are zero, so the first of the two vignettes below can only come from
    // dying. It is black, where the damage one is red.
    SetVariable(player->id, var::blindness, 0);
    SetVariable(player->id, var::damage_taken, 0);
    CInstance* ui = Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
    // Starts at 1 so that the 0 checked at the end shows that the dying frames lowered it.
    SetVariable(ui->id, var::ui_alpha_target, 1);
    for (const auto& [frame, darkness, vignette] :
         std::vector<std::tuple<double, double, double>>{{0, 0, 1}, {2, 0.275, 1.5}}) {
        SetVariable(player->id, var::image_index, frame);
        CallRecorder recorder{"draw_set_alpha", "draw_sprite_ext"};
        Compose();
        const std::vector<RecordedCall> alphas = recorder.CallsOf("draw_set_alpha");
        // Guards the index below: size() is unsigned, and size() - 2 would wrap around with fewer
        // than two calls.
        ASSERT_GE(alphas.size(), 2u);
        EXPECT_DOUBLE_EQ(alphas[alphas.size() - 2].args[0].real(), darkness)
            << "the last alpha set before the reset to 1";
        const std::vector<RecordedCall> vignettes = SpriteDraws(recorder, kVignette);
        ASSERT_EQ(vignettes.size(), 2u);
        EXPECT_EQ(vignettes[0].args[7].real(), 0);
        EXPECT_DOUBLE_EQ(vignettes[0].args[8].real(), vignette);
    }
    EXPECT_EQ(GetVariable(ui->id, var::ui_alpha_target).real(), 0);
}

// Drawn from 99, 99, one pixel before the corner, at 802 by 452 for a view of 800 by 450, so it
// reaches one pixel past each edge. The scales divide by the sprite's own size of 640x360.
TEST_F(SceneCompositionTest, TheVignetteOverlapsTheViewByAPixelAndNeverDropsBelowHalf) {
    CallBuiltin("camera_set_view_size", Camera(), 800, 450);
    // The setting is a lower-bounded alpha: 0 is raised to 0.5 and 0.8 is kept.
    for (const auto& [setting, alpha] : std::vector<std::pair<double, double>>{{0, 0.5}, {0.8, 0.8}}) {
        SetVariable(obj::obj_draw_handler, var::vignette_alpha, setting);
        CallRecorder recorder{"draw_sprite_ext"};
        Compose();
        const std::vector<RecordedCall> vignettes = SpriteDraws(recorder, kVignette);
        ASSERT_EQ(vignettes.size(), 1u);
        EXPECT_EQ(vignettes[0].Numbers(),
                  (std::vector<double>{kVignette, 0, 99, 99, 802.0 / 640, 452.0 / 360, 0, 0, alpha}));
    }
}

// Column 2 holds the sprite, and -1 there marks a free row. Rows 0 and 1 are drawn; row 3 holds a
// sprite too but lies behind the free row 2, so it is not reached.
TEST_F(SceneCompositionTest, EffectRowsAreDrawnUpToTheFirstFreeOne) {
    const int32_t effects = obj::obj_hud_effect_handler;
    const Value grid = CallBuiltin("ds_grid_create", 17, 4);
    for (const double row : {0.0, 1.0, 3.0}) {
        CallBuiltin("ds_grid_set", grid, 2, row, 13);
        CallBuiltin("ds_grid_set", grid, 0, row, 500 + row);
    }
    CallBuiltin("ds_grid_set", grid, 2, 2, -1);
    // Row 1's every drawn cell: the frame cut to an integer, the colour's low 32 bits.
    const double cells[][2] = {
        {1, 40}, {3, 2.7}, {7, 0.5}, {8, 2}, {9, 30}, {15, 0.25}, {16, 4294967296.0 + 255}};
    for (const auto& [column, value] : cells)
        CallBuiltin("ds_grid_set", grid, column, 1, value);
    // Row 0's x carries flags: it reaches the draw as its record, flags and all, as a cell of
    // another kind does; row 1's plain numbers reach it as theirs.
    DS_GridTable().Get(static_cast<int32_t>(grid.real()))->Cell(0, 0)->flags = kFlagsAssignedProperty;
    SetVariable(effects, var::fx, grid);
    // Covers all four rows, so it is the free row and not this limit that ends the drawing.
    SetVariable(effects, var::max_fx, 4);
    SetVariable(effects, var::active_fx, 1);
    CallRecorder recorder{"draw_sprite_ext"};
    Compose();
    const std::vector<RecordedCall> drawn = SpriteDraws(recorder, 13);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].args[2].real(), 500);
    EXPECT_EQ(drawn[0].args[2].raw()->flags, kFlagsAssignedProperty);
    // Shows which column feeds which argument: sprite 2, frame 3, x 0, y 1, scales 7 and 8, angle
    // 9, colour 16, alpha 15. The frame 2.7 arrives as 2 and the colour 4294967296 + 255 as 255.
    EXPECT_EQ(drawn[1].Numbers(), (std::vector<double>{13, 2, 501, 40, 0.5, 2, 30, 255, 0.25}));
    EXPECT_EQ(drawn[1].args[2].raw()->flags, 0u);
    // The handler's fx still names the grid after this, so no further frame may be composed in
    // this test.
    CallBuiltin("ds_grid_destroy", grid);
}

/// A draw_sprite_ext that counts the draws of sprite 13 and lowers the pool's max_fx to 1 with
/// each.
int g_loweringDraws = 0;
void DrawAndLowerTheRowCount(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    // Other sprites, such as the vignette, pass through this function as well and must neither
    // count nor change max_fx. Nothing is forwarded to the real draw.
    if (args[0].real != 13) return;
    ++g_loweringDraws;
    SetVariable(obj::obj_hud_effect_handler, var::max_fx, 1);
}

// A replaced draw may run anything: one that lowers max_fx ends the pool's rows where the
// script's loop, which reads max_fx before every row, ends them.
TEST_F(SceneCompositionTest, ADrawThatLowersTheRowCountEndsTheRowsThere) {
    const int32_t effects = obj::obj_hud_effect_handler;
    const Value grid = CallBuiltin("ds_grid_create", 17, 3);
    // Every row is drawable and none is free, so only the lowered max_fx can stop the loop after
    // row 0. A loop that read max_fx once would count 3.
    for (const double row : {0.0, 1.0, 2.0})
        CallBuiltin("ds_grid_set", grid, 2, row, 13);
    SetVariable(effects, var::fx, grid);
    SetVariable(effects, var::max_fx, 3);
    SetVariable(effects, var::active_fx, 1);
    int32_t draw = -1;
    ASSERT_TRUE(Function_Find("draw_sprite_ext", &draw));
    // Saved before the replacement and put back right after the frame, so that no later draw runs
    // the lowering function.
    const BuiltinFn own = Function_Record(draw)->function;
    g_loweringDraws = 0;
    Function_Replace("draw_sprite_ext", DrawAndLowerTheRowCount);
    Compose();
    Function_Replace("draw_sprite_ext", own);
    EXPECT_EQ(g_loweringDraws, 1);
    CallBuiltin("ds_grid_destroy", grid);
}

// The sprite, frame and colour cells of other kinds than a number are converted as any
// whole-number argument is.
TEST_F(SceneCompositionTest, EffectCellsOfEveryKindAreDrawnAsTheirConversionsGiveThem) {
    const int32_t effects = obj::obj_hud_effect_handler;
    const Value grid = CallBuiltin("ds_grid_create", 17, 1);
    SetVariable(effects, var::fx, grid);
    SetVariable(effects, var::max_fx, 1);
    SetVariable(effects, var::active_fx, 1);
    // The sprite's cell, then the frame's and the colour's.
    const std::pair<Value, Value> rows[] = {{Value::Int32(13), Value::Bool(true)},
                                            {Value::Int64(13), Value::Int32(3)},
                                            {Value("13"), Value::Int64(4294967296LL + 7)},
                                            {Value(13.9), Value("2")},
                                            {Value(13), Value(-2.5)}};
    for (const auto& [sprite, cell] : rows) {
        SCOPED_TRACE(cell.int64());
        CallBuiltin("ds_grid_set", grid, 2, 0, sprite);
        // The same cell goes into the frame and the colour column, since the two are converted
        // differently.
        for (const int32_t column : {3, 16})
            CallBuiltin("ds_grid_set", grid, column, 0, cell);
        CallRecorder recorder{"draw_sprite_ext"};
        Compose();
        const std::vector<RecordedCall> drawn = SpriteDraws(recorder, 13);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].args[1].real(), cell.int32());
        // The colour is the low 32 bits read as unsigned: 4294967296 + 7 gives 7, and a negative
        // cell wraps to a large number, as -2 would to 4294967294. The frame above stays signed.
        EXPECT_EQ(drawn[0].args[7].real(), static_cast<uint32_t>(cell.int64()));
    }
    CallBuiltin("ds_grid_destroy", grid);
}

} // namespace
} // namespace vornak::game::testing
