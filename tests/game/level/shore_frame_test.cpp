#include <vector>

#include "tests/game/level/loader_test.h"

// The demo level as the player first sees it: loaded from its files as the game loads it, one
// frame composed by the draw handler, followed through the drawing calls it makes.
namespace vornak::game::testing {
namespace {

constexpr double kViewTarget = -1;

/// A sprite drawn with draw_sprite_ext: where it went (a surface, or the view) and at what place.
struct SpriteDraw {
    double target;
    double sprite;
    double x, y;
};

/// The sprites drawn during one composed frame, each with the surface that was the target then.
std::vector<SpriteDraw> SpriteDrawsByTarget(const CallRecorder& recorder) {
    std::vector<SpriteDraw> draws;
    std::vector<double> targets{kViewTarget};
    for (const RecordedCall& call : recorder.Calls()) {
        if (call.name == "surface_set_target") targets.push_back(call.args[0].real());
        if (call.name == "surface_reset_target") targets.pop_back();
        if (call.name == "draw_sprite_ext") {
            draws.push_back({targets.back(), call.args[0].real(), call.args[2].real(), call.args[3].real()});
        }
    }
    return draws;
}

bool Drawn(const std::vector<SpriteDraw>& draws, double target, double sprite, double x, double y) {
    for (const SpriteDraw& draw : draws) {
        if (draw.target == target && draw.sprite == sprite && draw.x == x && draw.y == y) return true;
    }
    return false;
}

class ShoreTest : public LoaderRunTest {
  protected:
    /// A new game in Shore opens on the intro, whose camera pans in from far off; once it is over
    /// the view frames the player.
    void PlayPastTheIntro() {
        LoadLevel("Shore", true);
        ASSERT_EQ(InstanceCount(obj::obj_player), 1);
        constexpr double kActIntro = 17;
        for (int i = 0; i < 1800 && GetVariable(obj::obj_player, var::current_act).real() == kActIntro; ++i) {
            Step();
        }
        ASSERT_NE(GetVariable(obj::obj_player, var::current_act).real(), kActIntro);
        Step(60); // the camera settles on the player
    }
};

TEST_F(ShoreTest, ShoresFirstFrameShowsItsGroundAPropAndThePlayer) {
    ASSERT_NO_FATAL_FAILURE(PlayPastTheIntro());
    // The frame of the next step, drawn as the game draws it.
    CallRecorder recorder({"draw_sprite_ext", "surface_set_target", "surface_reset_target", "draw_surface"});
    Step();

    const double cx = GetGlobal(var::camera_draw_x).real(), cy = GetGlobal(var::camera_draw_y).real();
    const double objects = GetVariable(obj::obj_draw_handler, var::object_surface).real();
    const std::vector<SpriteDraw> draws = SpriteDrawsByTarget(recorder);
    const double ground = GetVariable(FirstOf(obj::obj_ground_handler)->id, var::ground_sprite, 0).real();
    EXPECT_TRUE(Drawn(draws, kViewTarget, ground, 0, 0)) << "the level's first ground piece, under the view";
    const CInstance* player = FirstOf(obj::obj_player);
    const double px = GetVariable(player->id, var::x).real(), py = GetVariable(player->id, var::y).real();
    EXPECT_GE(px - cx, 0);
    EXPECT_LT(px - cx, 640);
    EXPECT_GE(py - cy, 0);
    EXPECT_LT(py - cy, 360);
    EXPECT_TRUE(Drawn(draws, objects, GetVariable(player->id, var::sprite_index).real(), px - cx, py - cy))
        << "the player in the object layer, at its place in the view";
    // The prop the level places at (736, 880), beside the spawn point.
    const double prop = CallBuiltin("instance_nearest", 736, 880, obj::obj_breakable_asset).real();
    ASSERT_NE(prop, -4) << "a breakable prop stands in the level";
    EXPECT_TRUE(Drawn(draws, objects, GetVariable(static_cast<int32_t>(prop), var::sprite_index).real(),
                      736 - cx, 880 - cy))
        << "the prop in the object layer";
    bool layerShown = false;
    for (const RecordedCall& call : recorder.CallsOf("draw_surface")) {
        layerShown = layerShown || call.Numbers() == std::vector<double>{objects, cx, cy};
    }
    EXPECT_TRUE(layerShown) << "the object layer laid into the view at its corner";
}

// Surfaces live as long as their owners: once every frame the walk shows has had its shadow
// rendered (a shadow image is made for a frame's first sight), walking makes and frees none,
// while the shadows, the display and the layers are drawn every frame.
TEST_F(ShoreTest, WalkingAgainMakesAndFreesNoSurface) {
    ASSERT_NO_FATAL_FAILURE(PlayPastTheIntro());
    const auto walk = [&] {
        for (double key : {input::kKeyD, input::kKeyS, input::kKeyA, input::kKeyW}) {
            KeyDown(key);
            Step(75);
            KeyUp(key);
        }
    };
    walk();
    walk();
    const CallRecorder recorder({"surface_create", "surface_free", "surface_resize"});
    walk();
    for (const RecordedCall& call : recorder.Calls()) {
        ADD_FAILURE() << call.name << " (" << call.args[0].real() << ")";
    }
}

} // namespace
} // namespace vornak::game::testing
