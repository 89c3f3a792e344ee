/*
 * Fills a constant table with the built-in names or with a game's own and looks them up again.
 * Entries keep the order in which they were added, and a lookup ignores case and prefers the
 * latest entry of a name. Two switches choose which built-in groups are registered. Names defined
 * by a game are trimmed and checked before they are added.
 */
#include "engine/data/constant_table.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

ConstantTable Builtins(bool version2 = true, bool steam = false) {
    ConstantTable table;
    table.RegisterBuiltins(version2, steam);
    return table;
}

TEST(ConstantTable, BuiltinsHaveTheirValues) {
    const ConstantTable table = Builtins();
    EXPECT_EQ(table.NameAt(0), "self");
    // Many of these are the ends of a run: `vk_numpad0` to `vk_numpad9` is 96 to 105, and
    // `ev_user0` to `ev_user15` is 10 to 25. A name lost or added inside a run that is numbered in
    // sequence would shift its end.
    const std::pair<const char*, double> expected[] = {
        {"noone", -4},
        {"local", -7},
        {"pr_trianglefan", 6},
        {"c_orange", 4235519},
        {"bm_src_alpha_sat", 11},
        {"mip_markedonly", 2},
        {"audio_3d", 2},
        {"fa_bottom", 2},
        {"vk_f1", 112},
        {"vk_f12", 123},
        {"vk_numpad0", 96},
        {"vk_numpad9", 105},
        {"vk_ralt", 165},
        {"gp_axisrv", 32788},
        {"ev_pre_create", 14},
        {"ev_global_release", 13},
        {"ev_joystick1_button8", 28},
        {"ev_joystick2_button1", 36},
        {"ev_global_middle_release", 58},
        {"ev_user0", 10},
        {"ev_user15", 25},
        {"ev_step_end", 2},
        {"ev_gesture_rotate_end", 12},
        {"ev_global_gesture_tap", 64},
        {"ev_global_gesture_rotate_end", 76},
        {"ev_system_event", 75},
        {"dll_stdcall", 1},
        {"fa_archive", 32},
        {"cr_size_all", -22},
        {"pt_shape_snow", 13},
        {"ef_snow", 11},
        {"display_portrait_flipped", 3},
        {"os_ios", 3},
        {"os_uwp", 18},
        {"os_tvos", 20},
        {"phy_joint_reaction_torque", 6},
        {"phy_joint_frequency", 18},
        {"ugc_query_RankedByTextSearch", 11},
        {"ugc_match_ControllerBindings", 11},
        {"buffer_text", 13},
        {"buffer_seek_end", 2},
        {"buffer_surface_copy", 0},
    };
    for (const auto& [name, value] : expected) {
        const double* found = table.Lookup(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(*found, value) << name;
    }
    EXPECT_EQ(table.NameAt(table.Size() - 1), "buffer_surface_copy");
}

TEST(ConstantTable, PiIsSinglePrecisionPiWidened) {
    // The double nearest to pi, 3.141592653589793, would fail this exact comparison; the expected
    // value is the nearest float converted to double.
    EXPECT_EQ(*Builtins().Lookup("pi"), 3.1415927410125732);
}

TEST(ConstantTable, LookupIgnoresCase) {
    const ConstantTable table = Builtins();
    EXPECT_EQ(*table.Lookup("C_RED"), 255);
    EXPECT_EQ(*table.Lookup("Vk_Enter"), 13);
    // The whole name has to match; `c_red` as a prefix is not enough.
    EXPECT_EQ(table.Lookup("c_reddish"), nullptr);
}

TEST(ConstantTable, TheFormatAndSteamSwitchesChooseGroups) {
    // Both switches are opposite in the two tables. A name may be missing from one of them, but a
    // shared one such as `os_ios` must keep its value.
    const ConstantTable v1 = Builtins(false, true);
    const ConstantTable v2 = Builtins(true, false);
    EXPECT_EQ(*v1.Lookup("os_psp"), 2);
    EXPECT_EQ(v2.Lookup("os_psp"), nullptr);
    EXPECT_EQ(*v1.Lookup("os_ios"), *v2.Lookup("os_ios"));
    for (const char* name : {"tf_linear", "ev_gesture", "ev_gesture_tap", "ev_cleanup"}) {
        EXPECT_EQ(v1.Lookup(name), nullptr) << name;
        EXPECT_NE(v2.Lookup(name), nullptr) << name;
    }
    EXPECT_EQ(v1.Lookup("dll_cdecl"), nullptr);
    EXPECT_NE(v2.Lookup("dll_cdecl"), nullptr);
}

TEST(ConstantTable, ALaterDefinitionHidesAnEarlierOne) {
    ConstantTable table = Builtins();
    const size_t size = table.Size();
    std::string error;
    ASSERT_TRUE(table.Define("c_red", "12", error));
    EXPECT_EQ(*table.Lookup("C_RED"), 0) << "game constants take the value 0 whatever their text";
    // The new entry is added beside the built-in one, which stays in the table but is no longer
    // found.
    EXPECT_EQ(table.Size(), size + 1);
    EXPECT_EQ(*table.Lookup("c_blue"), 16711680);
}

TEST(ConstantTable, DefinedNamesAreTrimmedAndChecked) {
    ConstantTable table;
    std::string error;
    EXPECT_TRUE(table.Define(" \tMAX_HP\r\n", "", error));
    EXPECT_EQ(table.NameAt(0), "MAX_HP");
    EXPECT_TRUE(table.Define("_x9", "", error));
    // Each pair holds the name given and the name the message shows. Two spaces are trimmed to
    // nothing, so that message shows an empty name.
    const std::pair<const char*, const char*> invalid[] = {
        {"9lives", "9lives"}, {"my-const", "my-const"}, {"  ", ""}, {"a b", "a b"}};
    for (const auto& [name, shown] : invalid) {
        EXPECT_FALSE(table.Define(name, "", error)) << name;
        EXPECT_EQ(error, std::string("Constant name ") + shown + "  is not valid.");
    }
    // The four refused names added nothing; only `MAX_HP` and `_x9` are there.
    EXPECT_EQ(table.Size(), 2u);
}

TEST(ConstantTable, PrepareStopsAtTheFirstInvalidName) {
    ConstantTable table;
    std::string error;
    const std::vector<OptionConstant> constants = {{"ONE", "1"}, {"2BAD", "2"}, {"THREE", "3"}};
    EXPECT_FALSE(table.Prepare(constants, error));
    EXPECT_EQ(error, "Constant name 2BAD  is not valid.");
    // Entries before the invalid name stay defined after the failure, until `Free` empties the
    // table.
    EXPECT_NE(table.Lookup("one"), nullptr);
    EXPECT_EQ(table.Lookup("three"), nullptr);
    table.Free();
    EXPECT_EQ(table.Size(), 0u);
}

} // namespace
} // namespace vornak
