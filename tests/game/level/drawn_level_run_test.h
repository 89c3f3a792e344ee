#pragma once

#include <cstdint>

#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/level/loader_test.h"

/// A level played as the program plays it, drawn offscreen at 640 x 360 so that a test can leave
/// a screenshot: a profile that has seen the intro, with the blessing cards and the experience
/// counter the boot, held before them, has not made yet.
namespace vornak::game::testing {

class DrawnLevelRunTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        WriteFile(SaveGameFolder(SaveRoot()) / "settings.vsav",
                  R"({"settings|language": 17, "settings|fullscreen": 1.0, "settings|vsync": 1.0,)"
                  R"("settings|resolution_w": 640.0, "settings|resolution_h": 360.0})");
        Boot(true);
        ASSERT_TRUE(BootToItemRecords());
        MakeBlessingCards();
        Instance_CreateLayerByName(obj::obj_levelup_handler, 0, 0, "important_instances");
        Script(scr_data_write, "intro", "player", 1, 2);
    }
    static int32_t Player() { return FirstOf(obj::obj_player)->id; }
};

} // namespace vornak::game::testing
