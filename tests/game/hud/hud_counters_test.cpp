/*
 * Checks where one GUI pass of the heads-up display draws its counters, its quick-use slots and
 * the death prompt. Each test sets the HUD variables first, then makes a CallRecorder and then
 * calls RunGui, since the recorder has to be in place before the draws it is to hold. Texts and
 * sprites are read back from their recorded arguments in draw order, so the expected lists fix the
 * order as well as the places.
 */
#include <gtest/gtest.h>

#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

class HudCountersTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeSurfaces();
        // The expected points are pixels of a 1920 by 1080 screen, so view port 0 is given that
        // size before the pass.
        CallBuiltin("view_set_wport", 0, 1920);
        CallBuiltin("view_set_hport", 0, 1080);
    }
    /// Where the texts went: {x, y, text}.
    static std::vector<std::pair<std::vector<double>, std::string>> Texts(const CallRecorder& recorder) {
        std::vector<std::pair<std::vector<double>, std::string>> texts;
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
            texts.push_back({{call.args[0].real(), call.args[1].real()}, call.args[2].text()});
        }
        return texts;
    }
};

TEST_F(HudCountersTest, TheEmblemPointsPotionsAndSlotsStandAtTheirLayoutPoints) {
    SetHud(var::level_points, 2);
    SetHud(var::player_health_potions, 4);
    for (int32_t slot : {9, 10, 11})
        Equip(slot, Weapon({{3, Value(6)}}));
    const CallRecorder recorder({"draw_sprite_ext", "draw_text_transformed"});
    RunGui();
    bool emblem = false;
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
        const std::vector<double> n = call.Numbers();
        if (n[0] != 1682 || n[1] != 0) continue;
        emblem = true;
        EXPECT_EQ(n[2], 136);
        EXPECT_EQ(n[3], 252);
    }
    EXPECT_TRUE(emblem);
    const auto texts = Texts(recorder);
    const std::vector<std::vector<double>> expected{{204, 236}, {204, 236}, {246, 1000},
                                                    {150, 904}, {246, 808}, {342, 904}};
    std::vector<std::vector<double>> counters;
    for (const auto& [at, text] : texts) {
        // What stays is the points text twice at one spot, the potion count and the three equipped
        // slots.
        if (at != std::vector<double>{324, 202}) counters.push_back(at); // the gas tanks
    }
    EXPECT_EQ(counters, expected);
    // Counted from the end, so texts drawn earlier don't shift it: with the gas tanks' text in
    // front there are 7 texts and index 3 is read, the potion count.
    EXPECT_EQ(texts[texts.size() - 6 + 2].second, "4");
}

TEST_F(HudCountersTest, EmptyQuickUseSlotsWriteOnlyThePotionCount) {
    SetHud(var::player_gas_tanks, 5);
    SetHud(var::player_health_potions, 7);
    const CallRecorder recorder({"draw_text_transformed"});
    RunGui();
    std::vector<std::string> written;
    for (const auto& [at, text] : Texts(recorder))
        written.push_back(text);
    EXPECT_EQ(written, (std::vector<std::string>{"5", "0", "0", "7"})) << "gas tanks, points twice, potions";
}

TEST_F(HudCountersTest, TheDeathPromptStandsAtTheBottomCentreWithItsShadowRows) {
    SetHud(var::death_button, 0.5);
    const CallRecorder recorder({"draw_sprite_ext", "draw_text_transformed"});
    RunGui();
    std::vector<double> rows;
    for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
        const double y = call.args[1].real();
        // The potion count at y 1000 falls just outside this open range, and neighbouring texts on
        // one row add that row once.
        if (y > 900 && y < 1000 && (rows.empty() || rows.back() != y)) rows.push_back(y);
    }
    EXPECT_EQ(rows, (std::vector<double>{988, 986, 984})) << "two black shadows, then the white line";
    std::vector<std::vector<double>> band;
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
        const std::vector<double> n = call.Numbers();
        // Position, colour and alpha. At a fade of 0.5 the black band has three quarters of it,
        // 0.375, and the red one (255, red being the low byte) half, 0.25.
        if (n[0] == 1679 && n[1] == 1) band.push_back({n[2], n[3], n[7], n[8]});
    }
    EXPECT_EQ(band, (std::vector<std::vector<double>>{{960, 1022, 0, 0.375}, {960, 1016, 255, 0.25}}));
}

TEST_F(HudCountersTest, NoDeathScreenWhileTheFadeIsWithinTheToleranceOfZero) {
    // Above zero, but only half of the 0.00001 within which GameMaker takes two numbers as equal
    // by default.
    SetHud(var::death_button, 0.000005);
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
        EXPECT_FALSE(call.Numbers()[0] == 1679 && call.Numbers()[1] == 1);
    }
}

} // namespace
} // namespace vornak::game::testing
