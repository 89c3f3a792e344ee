#include <gtest/gtest.h>

#include "game/hud/hud_inventory_prompts.h"
#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kKindMelee = 2;
constexpr double kKindConsumable = 6;

class HudInventoryOverlayTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeSurfaces();
    }
    static Value Item(double kind, const char* text = "Flavour") {
        return Weapon({{10, Value(kind)}, {2, Value("Flask")}, {3, Value(text)}});
    }
    /// The localised text of an inventory action, as the lookup gives it.
    static std::string T(const char* key) {
        return Script(scr_localization_get_text, "Inventory_Actions", key).text();
    }
    /// The prompt line the window's row would show, built as the GUI pass builds it.
    std::string PromptLine(int32_t window) const {
        CInstance* self = Instance_Find(nullptr, nullptr, window, 0);
        GameCode code("wzl_Object_obj_UI_Draw_74", self, Hud());
        hud::GuiPass pass(code);
        pass.prompt_line = "";
        hud::BuildPromptLine(pass);
        return pass.prompt_line.text();
    }
};

TEST_F(HudInventoryOverlayTest, CarryingAnItemOverAFreeRegionOffersPlaceAndInspect) {
    const int32_t window = OpenWindow(Element(-1, 1));
    SetVariable(window, var::hold_item, Item(kKindMelee));
    EXPECT_EQ(PromptLine(window),
              " " + std::string("[SPACE] ") + T("place") + "#reset!  " + "[F1] " + T("inspect") + "  ");
}

TEST_F(HudInventoryOverlayTest, APadOverAConsumableOffersSelectUseEquipDropAndInspect) {
    SetGlobal(var::input_type, 1);
    const struct {
        bool swapped;
        const char* select;
    } cases[] = {{false, "#icon00"}, {true, "#icon01"}};
    for (const auto& c : cases) {
        SetGlobal(var::AB_switch, Value::Bool(c.swapped));
        const int32_t window = OpenWindow(Element(Item(kKindConsumable), 1));
        EXPECT_EQ(PromptLine(window), c.select + T("select") + "  " + " " + "#icon02" + T("use") + "  " +
                                          "#icon12" + T("equip") + "  " + "#icon03" + T("drop") + "  " +
                                          "#icon09" + T("inspect") + "  ")
            << c.swapped;
    }
}

TEST_F(HudInventoryOverlayTest, AnEmptyElementLeavesTheLineEmpty) {
    EXPECT_EQ(PromptLine(OpenWindow(Element(-1, 1))), "");
}

// -1 would name the window itself: its own item and type must not stand in for an element.
TEST_F(HudInventoryOverlayTest, NoElementUnderTheCursorOffersNothingToSelectAndGreysThePlace) {
    const int32_t window = OpenWindow(-1);
    SetVariable(window, var::item, Item(kKindConsumable));
    SetVariable(window, var::type, kKindMelee);
    EXPECT_EQ(PromptLine(window), "") << "empty hands";
    SetGlobal(var::color_hex_invalid, "#AAAAAA");
    SetVariable(window, var::hold_item, Item(kKindMelee));
    EXPECT_EQ(PromptLine(window), std::string("#AAAAAA") + " " + "[SPACE] " + T("place") + "#reset!  " +
                                      "[F1] " + T("inspect") + "  ")
        << "carrying";
}

TEST_F(HudInventoryOverlayTest, AnInspectedItemWithoutTextClosesThePanelItself) {
    const int32_t window = OpenWindow(Element(-1, 1));
    SetVariable(window, var::inspect_item, Item(kKindMelee, ""));
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    EXPECT_EQ(GetVariable(window, var::inspect_item).real(), -1);
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
        EXPECT_NE(call.Numbers()[0], 1835) << "no panel";
    }
}

TEST_F(HudInventoryOverlayTest, AnInspectedItemShowsThePanelWithItsTiltedGlowingIcon) {
    const int32_t window = OpenWindow(Element(-1, 1));
    SetVariable(window, var::inspect_item, Item(kKindMelee));
    const CallRecorder recorder({"draw_sprite_ext", "gpu_set_fog"});
    RunGui();
    size_t panels = 0, tilted = 0;
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
        const std::vector<double> n = call.Numbers();
        panels += n[0] == 1835 ? 1 : 0;
        tilted += n[6] == 15 ? 1 : 0;
    }
    EXPECT_EQ(panels, 1u);
    EXPECT_EQ(tilted, 16u * 4 + 1) << "sixteen directions at four distances, then the icon";
    ASSERT_EQ(recorder.CallsOf("gpu_set_fog").size(), 2u);
    EXPECT_FALSE(static_cast<bool>(recorder.CallsOf("gpu_set_fog")[1].args[0]));
}

// The inspect panel is drawn over the top of the window where the game puts it (x 336, y 0): its
// plate hides the player's statistics (at 22, 31 in the window, 112 x 99) and the item data panel
// (at 146, 31, 132 wide, its lines down to the statistics' bottom), holds the icon, the name and
// the first lines of the flavour text, and ends above the item grid (its top at 219), where the
// cursor stays in sight. In window pixels, which the panel is drawn in at the window scale.
TEST_F(HudInventoryOverlayTest, TheInspectPanelsPlateHidesWhatItIsDrawnOverAndNotTheGrid) {
    const int32_t window = OpenWindow(Element(-1, 1));
    const double left = 336, top = 0;
    SetVariable(window, var::x, left);
    SetVariable(window, var::y, top);
    SetVariable(window, var::inspect_item, Item(kKindMelee));
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    std::vector<std::vector<double>> plates;
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext"))
        if (call.Numbers()[0] == 1835) plates.push_back(call.Numbers());
    ASSERT_EQ(plates.size(), 1u);
    const std::vector<double>& n = plates[0];
    const double x0 = n[2] / n[4] - CallBuiltin("sprite_get_xoffset", 1835).real();
    const double y0 = n[3] / n[5] - CallBuiltin("sprite_get_yoffset", 1835).real();
    const double x1 = x0 + CallBuiltin("sprite_get_width", 1835).real();
    const double y1 = y0 + CallBuiltin("sprite_get_height", 1835).real();
    EXPECT_LE(x0, left + 22) << "the statistics' left";
    EXPECT_GE(x1, left + 146 + 132) << "the data panel's right";
    EXPECT_LE(y0, top + 31) << "the statistics' and the data panel's top";
    EXPECT_GE(y1, top + 31 + 99) << "the statistics' bottom";
    EXPECT_GE(y1, top + 8 + 100 + 24) << "two lines of flavour text";
    EXPECT_LE(y1, top + 219) << "the grid's top";
}

TEST_F(HudInventoryOverlayTest, TheHudSurfacesFollowTheBrightnessOnceMore) {
    const struct { double brightness, colour, alpha; } cases[] = {{100, 16777215, 0.5}, {0, 0, 0.375}};
    for (const auto& c : cases) {
        SetGlobal(var::brightness, c.brightness);
        const CallRecorder recorder({"draw_surface_ext"});
        RunGui();
        const auto calls = recorder.CallsOf("draw_surface_ext");
        ASSERT_GE(calls.size(), 2u);
        const std::vector<double> bars = calls[calls.size() - 2].Numbers(), panel = calls.back().Numbers();
        EXPECT_EQ(bars[0], HudReal(var::healthbar_surf));
        EXPECT_EQ(panel[0], HudReal(var::new_ui));
        EXPECT_EQ(panel[6], c.colour);
        EXPECT_DOUBLE_EQ(panel[7], c.alpha);
    }
}

} // namespace
} // namespace vornak::game::testing
