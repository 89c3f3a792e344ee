/*
 * Runs the shadow handler's scripts on real instances and reads back the shared list of casters in
 * view. A caster gets its sprite and then its record from the create script; a step tests its
 * widened frame against the view and adds it to the list or removes it, and the destroy script
 * takes it out. The other tests follow the handler itself: the surfaces it registers, the atlas
 * reset after its page is lost in the level room, and what it frees when destroyed.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class ShadowHandlerTest : public ViewedGameTest {
  protected:
    static Value Handler(int32_t slot) { return GetVariable(obj::obj_shadow_handler, slot); }
    // Copies the ids in list order and keeps repeats, so a comparison with an exact vector catches
    // a caster that joined twice or in the wrong place.
    static std::vector<double> Entities() {
        std::vector<double> ids;
        const Value list = Handler(var::entity_list);
        const int32_t size = CallBuiltin("ds_list_size", list).int32();
        for (int32_t i = 0; i < size; ++i) {
            ids.push_back(CallBuiltin("ds_list_find_value", list, i).real());
        }
        return ids;
    }
    /// A caster with the corner sprite, its frame's top-left corner at (x, y).
    static CInstance* Caster(double x, double y) {
        CInstance* caster =
            Instance_CreateDepth(obj::obj_debugger, static_cast<float>(x), static_cast<float>(y), 0);
        SetVariable(caster->id, var::sprite_index, kCornerSprite);
        RunAs(caster, scr_shadow_create);
        return caster;
    }
    static void MoveTo(CInstance* caster, double x, double y) {
        SetVariable(caster->id, var::x, x);
        SetVariable(caster->id, var::y, y);
    }
};

TEST_F(ShadowHandlerTest, TheHandlerRegistersItsPageAndShadowSurface) {
    EXPECT_TRUE(Logged("Surface surface_page initialized"));
    EXPECT_TRUE(Logged("Surface pause_screen initialized"));
    const Value page = Handler(var::surface_page);
    EXPECT_EQ(CallBuiltin("surface_get_width", page).real(), 2048);
    EXPECT_EQ(CallBuiltin("surface_get_height", page).real(), 2048);
    EXPECT_EQ(CallBuiltin("surface_get_width", Handler(var::pause_screen)).real(), 800);
    EXPECT_EQ(Handler(var::reset_shadows).real(), 0);
}

// Elements 0 to 7 start at -1 and the key in element 9 starts empty, so a new caster holds no
// atlas place yet. The script's two optional arguments land in elements 10 and 11, and the first
// is 0 when left out.
TEST_F(ShadowHandlerTest, CreateSetsTheCastersRecord) {
    CInstance* plain = Caster(0, 0);
    EXPECT_EQ(GetVariable(plain->id, var::shadow_inview).real(), 0);
    EXPECT_EQ(GetVariable(plain->id, var::shadow_use_ram).real(), 1);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(GetVariable(plain->id, var::shadow_array, i).real(), -1) << i;
    }
    EXPECT_EQ(GetVariable(plain->id, var::shadow_array, 8).real(), 1);
    EXPECT_EQ(GetVariable(plain->id, var::shadow_array, 9).text(), "");
    EXPECT_EQ(GetVariable(plain->id, var::shadow_array, 10).real(), 0);
    CInstance* player = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
    RunAs(player, scr_shadow_create, -3, -3);
    EXPECT_EQ(GetVariable(player->id, var::shadow_array, 10).real(), -3);
    EXPECT_EQ(GetVariable(player->id, var::shadow_array, 11).real(), -3);
}

struct WideningCase {
    const char* name;
    double x, y, inview;
};

class ShadowWideningTest : public ShadowHandlerTest, public ::testing::WithParamInterface<WideningCase> {};

// The view covers (100, 100) to (740, 460); the frame is 640 x 360, widened 360 up and 1280 right.
TEST_P(ShadowWideningTest, TheFrameIsWidenedUpByItsHeightAndRightByTwiceItsWidth) {
    // At y 490 the widened top is 490 - 360 = 130, above the view's bottom at 460, so the caster
    // is in view. At y -290 the bottom stays at -290 + 360 = 70, short of the view's top at 100,
    // because nothing is added below. Likewise a right edge at -570 + 640 = 70 grows to 1350,
    // while a left edge at 770 stays past 740.
    CInstance* caster = Caster(GetParam().x, GetParam().y);
    EXPECT_EQ(RunAs(caster, scr_shadow_step).real(), GetParam().inview);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShadowWideningTest,
                         ::testing::Values(WideningCase{"TopThirtyBelowTheView", 200, 490, 1},
                                           WideningCase{"RightEdgeThirtyLeftOfTheView", -570, 200, 1},
                                           WideningCase{"BottomEdgeThirtyAboveTheView", 200, -290, 0},
                                           WideningCase{"LeftEdgeThirtyRightOfTheView", 770, 200, 0}),
                         [](const ::testing::TestParamInfo<WideningCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so a case name must be written without spaces.
                             return std::string(info.param.name);
                         });

TEST_F(ShadowHandlerTest, ACasterJoinsTheListOncePerEntryIntoView) {
    CInstance* first = Caster(200, 200);
    CInstance* second = Caster(300, 200);
    RunAs(first, scr_shadow_step);
    RunAs(first, scr_shadow_step);
    RunAs(second, scr_shadow_step);
    EXPECT_EQ(Entities(),
              (std::vector<double>{static_cast<double>(first->id), static_cast<double>(second->id)}));
    SetVariable(first->id, var::shadow_array, 5, 7);
    MoveTo(first, 5000, 5000);
    RunAs(first, scr_shadow_step);
    EXPECT_EQ(Entities(), std::vector<double>{static_cast<double>(second->id)});
    EXPECT_EQ(GetVariable(first->id, var::shadow_array, 7).real(), -1) << "the record is stale";
    // Coming back appends the id behind the casters that stayed, so the list follows the latest
    // entry into view.
    MoveTo(first, 200, 200);
    RunAs(first, scr_shadow_step);
    EXPECT_EQ(Entities(),
              (std::vector<double>{static_cast<double>(second->id), static_cast<double>(first->id)}));
    RunAs(second, scr_shadow_destroy);
    // Destroying a caster that has already left the list must not disturb the others.
    RunAs(second, scr_shadow_destroy);
    EXPECT_EQ(Entities(), std::vector<double>{static_cast<double>(first->id)});
}

// On Windows, which the platform query answers, the page as it came back is kept as a picture.
TEST_F(ShadowHandlerTest, ALostPageInTheLevelRoomResetsTheAtlasOnceThePageIsBack) {
    // A non-zero width is planted so that the 0 read at the end shows a real reset; otherwise the
    // packer could have been at 0 all along.
    CallBuiltin("ds_map_replace", Handler(var::shadow_info), "STPwidth", 300);
    CallBuiltin("room_goto", 5);
    StepWithRoomChanges(3);
    EXPECT_TRUE(LogStartingWith("SURF.CREATED").empty()) << "outside the level room a lost page sets no flag";
    EXPECT_EQ(Handler(var::reset_shadows).real(), 0);

    // Both flags read 0 again after these frames, so the log line, the packer's 0 and the saved
    // picture are what show that the reset took place.
    CallBuiltin("room_goto", 4);
    StepWithRoomChanges(4);
    EXPECT_EQ(LogStartingWith("SURF.CREATED"), std::vector<std::string>{"SURF.CREATED (Shadow page)"});
    EXPECT_EQ(Handler(var::reset_shadows).real(), 0);
    EXPECT_EQ(Handler(var::update_shadows).real(), 0)
        << "asked for, then consumed by the frame's shadow pass";
    EXPECT_EQ(RunAs(m_viewer, tp_width).real(), 0);
    EXPECT_EQ(CallBuiltin("ds_map_size", Handler(var::shadow_info)).real(), 7)
        << "emptied, then the packer zeroed";
    bool saved = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SaveRoot())) {
        saved = saved || entry.path().filename() == "shadow_page_reset.png";
    }
    EXPECT_TRUE(saved);
}

TEST_F(ShadowHandlerTest, DestroyingTheHandlerFreesItsSurfacesAndStructures) {
    // The ids have to be taken while the handler still exists, since they are read from its
    // variables.
    const Value page = Handler(var::surface_page);
    const Value list = Handler(var::entity_list);
    CallBuiltin("instance_destroy", FirstOf(obj::obj_shadow_handler)->id);
    EXPECT_TRUE(Logged("Clearing shadow data"));
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("surface_exists", page)));
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_exists", list, 2)));
}

} // namespace
} // namespace vornak::game::testing
