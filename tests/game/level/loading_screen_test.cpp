/*
 * Calls the loader's draw event by hand and compares the recorded drawing calls with the expected
 * positions, sizes and opacities. The fixture starts a real load, then fixes the timer and the
 * alphas, so each test starts from the same state and overrides only the variables it is about.
 * The event changes the loader as it runs, so the order and number of drawn frames matter. A test
 * sets its variables before it draws, and its recorder has to exist by then.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/level/loader_test.h"

// The loading screen as the loader's GUI draw event draws it on the 1920 x 1080 port, followed
// through the drawing calls it makes, frame by frame.
namespace vornak::game::testing {
namespace {

// Colours are packed as blue * 65536 + green * 256 + red, so 4210752 is 64 in each channel and 255
// is pure red.
constexpr double kWhite = 16777215;
constexpr double kDarkGrey = 4210752;
constexpr double kRed = 255;
constexpr double kPromptBackdrop = spr::spr_loading_prompt_backdrop;

class LoadingScreenTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        StartLoad("Shore", true);
        Step(2); // the surface pool makes the hint's surface
        // With 30 here and the flag below at 0, the hint is rendered in the thirtieth drawn frame.
        // Tests of the finished layout set the flag to 1 instead of drawing their way there.
        SetVariable(Loader()->id, var::draw_surface_timer, 30);
        SetVariable(Loader()->id, var::drawn_on_surface, 0);
        // The cover's alpha runs above 1: at 2 the content is fully opaque, at 1.5 it is at half
        // opacity.
        SetVariable(Loader()->id, var::black_alpha, 2);
        SetVariable(Loader()->id, var::loading_text_alpha, 1);
        SetVariable(Loader()->id, var::loading_bar_alpha, 1);
        SetVariable(Loader()->id, var::continue_text_alpha, 1);
    }
    // No game step runs between two calls, so only the event itself changes the loader's
    // variables.
    static void DrawFrame() { obj_level_loader_Draw_64(Loader(), Loader()); }
    // True if a recorded call of that name has `first` as its first argument, which is the surface
    // or sprite id in the calls asked about here. The argument is read unchecked, so the call must
    // take at least one.
    static bool AnyOn(const CallRecorder& recorder, const char* name, double first) {
        for (const RecordedCall& call : recorder.CallsOf(name)) {
            if (call.args[0].real() == first) return true;
        }
        return false;
    }
};

// Rendering into the surface and showing it fall in different frames: frame 30 only sets it as
// target, frame 31 draws it along with the name and the band.
TEST_F(LoadingScreenTest, TheHintIsRenderedInTheThirtiethFrameAndShownFromTheNext) {
    const double surface = GetVariable(Loader()->id, var::loading_surface).real();
    CallRecorder recorder(
        {"surface_set_target", "draw_surface_ext", "draw_text_transformed", "draw_line_width"});
    for (int frame = 1; frame <= 31; ++frame) {
        SCOPED_TRACE(frame);
        // Without this, the calls of frame 30 would still be found in frame 31.
        recorder.Clear();
        DrawFrame();
        EXPECT_EQ(AnyOn(recorder, "surface_set_target", surface), frame == 30);
        EXPECT_EQ(AnyOn(recorder, "draw_surface_ext", surface), frame == 31);
        bool named = false;
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed"))
            named = named || call.args[2].text() == GetVariable(Loader()->id, var::level_name_shown).text();
        EXPECT_EQ(named, frame == 31) << "the level name";
        // Up to frame 30 the list must be empty, in frame 31 it must not be.
        EXPECT_EQ(recorder.CallsOf("draw_line_width").empty(), frame != 31) << "the band";
    }
}

// A cover alpha and the content opacity expected with it, which is blackAlpha - 1 in both rows
// used.
struct Opacity {
    double blackAlpha;
    double content;
};

TEST_F(LoadingScreenTest, TheDesignLayoutFillsThePortAndFadesWithTheCover) {
    SetVariable(Loader()->id, var::drawn_on_surface, 1);
    SetVariable(Loader()->id, var::load_percentage,
                GetVariable(Loader()->id, var::load_percentage_full).real() / 2);
    // Phase 15 is the one in which the prompt is drawn, and its backdrop is checked below.
    SetVariable(Loader()->id, var::current_load_phase, 15);
    const double hintHeight = GetVariable(Loader()->id, var::loading_text_data, 2).real();
    const std::string name = GetVariable(Loader()->id, var::level_name_shown).text();
    for (const Opacity opacity : {Opacity{2, 1}, Opacity{1.5, 0.5}}) {
        SCOPED_TRACE(opacity.blackAlpha);
        SetVariable(Loader()->id, var::black_alpha, opacity.blackAlpha);
        CallRecorder recorder({"draw_text_transformed", "draw_line_width", "draw_surface_ext",
                               "draw_surface_part_ext", "draw_sprite_ext"});
        DrawFrame();

        std::vector<std::vector<double>> names;
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
            if (call.args[2].text() == name) names.push_back({call.args[0].real(), call.args[1].real()});
        }
        // An assertion that stops the test, because the lines below index the first, tenth and
        // last entry.
        ASSERT_EQ(names.size(), 11u) << "ten shadow copies and the name";
        // The copies start at y 68 and the tenth lies at 68 + 9 = 77. The name comes last, at y
        // 70, so it covers them.
        EXPECT_EQ(names.front(), (std::vector<double>{960, 68}));
        EXPECT_EQ(names[9], (std::vector<double>{960, 77}));
        EXPECT_EQ(names.back(), (std::vector<double>{960, 70}));

        const std::vector<RecordedCall> lines = recorder.CallsOf("draw_line_width");
        ASSERT_EQ(lines.size(), 2u);
        // The band ends at y 960 and is as high as the hint, so its upper line moves with the
        // hint's height.
        EXPECT_EQ(lines[0].Numbers(), (std::vector<double>{0, 960 - hintHeight, 1920, 960 - hintHeight, 3}));
        EXPECT_EQ(lines[1].Numbers(), (std::vector<double>{0, 960, 1920, 960, 3}));

        const std::vector<RecordedCall> fill = recorder.CallsOf("draw_surface_part_ext");
        ASSERT_EQ(fill.size(), 1u);
        const double capsule = fill[0].args[0].real();
        // The arguments are surface, left, top, width, height, x, y, both scales, colour and
        // alpha. Half the load gives 1280 / 2 = 640, the bar is centred by (1920 - 1280) / 2 =
        // 320, and 1020 - 14 / 2 = 1013 is its top.
        EXPECT_EQ(fill[0].Numbers(),
                  (std::vector<double>{capsule, 0, 0, 640, 14, 320, 1013, 1, 1, kWhite, opacity.content}))
            << "half the bar of 1280 from x 320, around y 1020";
        bool track = false;
        for (const RecordedCall& call : recorder.CallsOf("draw_surface_ext")) {
            // The track is the same capsule surface drawn whole in grey at half the content's
            // opacity, so 0.25 in the second round.
            track = track ||
                    call.Numbers() ==
                        std::vector<double>{capsule, 320, 1013, 1, 1, 0, kDarkGrey, opacity.content * 0.5};
        }
        EXPECT_TRUE(track) << "the whole track, to x 1600";

        std::vector<std::vector<double>> backdrop;
        bool picture = false;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            const std::vector<double> n = call.Numbers();
            // Keeps x, y and colour of each draw of the backdrop's subimage 1.
            if (n[0] == kPromptBackdrop && n[1] == 1) backdrop.push_back({n[2], n[3], n[7]});
            const double sprite = GetVariable(Loader()->id, var::loading_sprite).real();
            // The width alone sets the scale of both axes, so the picture keeps its proportions.
            const double scale = 1920 / CallBuiltin("sprite_get_width", sprite).real();
            picture = picture ||
                      n == std::vector<double>{sprite, 0, 0, 0, scale, scale, 0, kWhite, opacity.content};
        }
        EXPECT_TRUE(picture) << "the level's picture over the whole port";
        // The order counts: two black draws, 8 pixels apart, and then the red one on top of them.
        EXPECT_EQ(backdrop,
                  (std::vector<std::vector<double>>{{960, 1028, 0}, {960, 1020, 0}, {960, 1020, kRed}}))
            << "the prompt's backdrop above its bottom edge at y 1036";
    }
}

// Both ports are 16:9. The hint has not been rendered yet in these frames, so this also shows that
// the picture does not wait for it.
TEST_F(LoadingScreenTest, TheLevelsPictureCoversThePortAtEverySize) {
    const double sprite = GetVariable(Loader()->id, var::loading_sprite).real();
    const double artWidth = CallBuiltin("sprite_get_width", sprite).real();
    const double artHeight = CallBuiltin("sprite_get_height", sprite).real();
    for (const auto& [width, height] : {std::pair{640.0, 360.0}, std::pair{1920.0, 1080.0}}) {
        SCOPED_TRACE(width);
        CallBuiltin("view_set_wport", 0, width);
        CallBuiltin("view_set_hport", 0, height);
        CallRecorder recorder({"draw_sprite_ext"});
        DrawFrame();
        bool covered = false;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            const std::vector<double> n = call.Numbers();
            covered = covered || (n[0] == sprite && n[2] == 0 && n[3] == 0 && n[4] * artWidth == width &&
                                  n[5] * artHeight == height);
        }
        EXPECT_TRUE(covered) << "the picture from the corner to the far edges";
    }
}

// The phases on either side of 15 are tried too, so a prompt that comes early or stays too long
// fails.
TEST_F(LoadingScreenTest, ThePromptIsDrawnOnlyWhileTheLoaderWaitsForThePlayer) {
    SetVariable(Loader()->id, var::drawn_on_surface, 1);
    for (const double phase : {14.0, 15.0, 16.0}) {
        SetVariable(Loader()->id, var::current_load_phase, phase);
        CallRecorder recorder({"draw_sprite_ext"});
        DrawFrame();
        EXPECT_EQ(AnyOn(recorder, "draw_sprite_ext", kPromptBackdrop), phase == 15) << phase;
    }
}

TEST_F(LoadingScreenTest, TheBarsCapsuleIsMadeOnceWhileTheScreenShowsAndFreedWithTheLoader) {
    SetVariable(Loader()->id, var::drawn_on_surface, 1);
    double capsule = -1;
    {
        CallRecorder recorder({"surface_create", "draw_surface_part_ext"});
        for (int frame = 0; frame < 100; ++frame)
            DrawFrame();
        // At most one rather than exactly one, so a capsule that already existed before the
        // recording passes as well.
        EXPECT_LE(recorder.CallsOf("surface_create").size(), 1u) << "one capsule for 100 frames";
        // A set keeps each id once, so a size of 1 means that every recorded fill used the same
        // surface.
        std::set<double> capsules;
        for (const RecordedCall& fill : recorder.CallsOf("draw_surface_part_ext"))
            capsules.insert(fill.args[0].real());
        ASSERT_EQ(capsules.size(), 1u);
        capsule = *capsules.begin();
    }
    ASSERT_TRUE(static_cast<bool>(CallBuiltin("surface_exists", capsule)));
    // Surfaces are volatile and can vanish while the game runs. Freeing the capsule behind the
    // loader's back imitates that, and the next frame has to notice it.
    CallBuiltin("surface_free", capsule);
    {
        CallRecorder recorder({"surface_create"});
        DrawFrame();
        EXPECT_EQ(recorder.CallsOf("surface_create").size(), 1u) << "a lost capsule is made again";
    }
    // Read again because the new capsule need not have the old id.
    capsule = GetVariable(Loader()->id, var::capsule_surface).real();
    CallBuiltin("instance_destroy", Loader()->id);
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("surface_exists", capsule)));
}

} // namespace
} // namespace vornak::game::testing
