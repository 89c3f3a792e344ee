/*
 * Checks where gamepad mapping lines are loaded from and which source wins, using real files in a
 * temporary directory. A test writes its files, may set the environment variable, loads, and then
 * looks mappings up by GUID. The mapping list, the save area and the environment outlive a single
 * test, so setup and teardown both reset them.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/input/gamepad_mapping.h"
#include "engine/io/files/save_area.h"

namespace vornak {
namespace {

// GUIDs made here differ only in their first byte, which is enough for the lookup to treat them as
// separate devices.
std::array<uint8_t, 16> Guid(uint8_t first) {
    return {first, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'P', 'I', 'D', 'V', 'I', 'D'};
}

std::string GuidText(uint8_t first) {
    return GamepadMapping_GuidText(Guid(first));
}

/// A save root and a game folder under a temporary tree, installed as the save area.
class GamepadMappingSourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornak-pads-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the real
        // directory name can be copied to top only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top = pattern;
        save = top + "/save/";
        game = top + "/game/";
        std::filesystem::create_directories(save);
        std::filesystem::create_directories(game);
        SaveArea_Global().Configure({save, game, game, game});
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        GamepadMapping_ClearList();
    }
    void TearDown() override {
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        GamepadMapping_ClearList();
        SaveArea_Global().Configure({});
        std::error_code ignored;
        // The overload taking an error code keeps a failed removal from throwing out of the
        // teardown.
        std::filesystem::remove_all(top, ignored);
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string NameOf(uint8_t first) {
        const CGamepadMapping* found = GamepadMapping_Find(Guid(first));
        return found ? found->name : "<none>";
    }

    std::string top, save, game;
};

TEST_F(GamepadMappingSourcesTest, SaveAreaFileComesBeforeTheGameFolderAndTheEnvironmentLineIsNewest) {
    Write(save + "gamecontrollerdb.txt", GuidText(1) + ",Saved,a:b0\n");
    Write(game + "gamecontrollerdb.txt", GuidText(2) + ",Shipped,a:b0\n");
    // Uses the GUID of the save area's line with another name, so the name found tells which of
    // the two lines won.
    setenv("SDL_GAMECONTROLLERCONFIG", (GuidText(1) + ",From environment,a:b3").c_str(), 1);
    GamepadMapping_LoadStartupSources();
    EXPECT_EQ(NameOf(1), "From environment");
    EXPECT_EQ(NameOf(2), "<none>"); // the game folder's file is read only when the save area has none
    const std::array<uint8_t, 16> f710{0x6d, 0x04, 0x19, 0xc2, 0,   0,   0,   0,
                                       0,    0,    'P',  'I',  'D', 'V', 'I', 'D'};
    ASSERT_TRUE(GamepadMapping_Find(f710)); // the built-in lines come first
    EXPECT_EQ(GamepadMapping_Find(f710)->name, "Logitech F710 Gamepad");
}

TEST_F(GamepadMappingSourcesTest, GameFolderFileWhenTheSaveAreaHasNoneAndBadEnvironmentIsIgnored) {
    Write(game + "gamecontrollerdb.txt", "# shipped\n" + GuidText(2) + ",Shipped,a:b0\nbroken\n");
    setenv("SDL_GAMECONTROLLERCONFIG", "broken", 1);
    GamepadMapping_LoadStartupSources();
    EXPECT_EQ(NameOf(2), "Shipped");
    // A GUID prints as 32 hex digits, two for each of its 16 bytes. The list prints its newest
    // line first, so finding the shipped line at the front shows that the broken environment value
    // added nothing after it.
    EXPECT_EQ(GamepadMapping_ListText().substr(0, 32), GuidText(2));
}

TEST_F(GamepadMappingSourcesTest, LoadFileCountsTheLinesAddedAndRefusesPathsOutside) {
    // Two of these three lines count. Button 9000 is out of range, which refuses its whole line,
    // while the empty value in the last line only leaves that entry unset.
    Write(save + "pads.txt",
          GuidText(3) + ",One,a:b0\r\n" + GuidText(4) + ",Two,a:b9000\r\n" + GuidText(5) + ",Three,\r\n");
    EXPECT_EQ(GamepadMapping_LoadFile("pads.txt"), 2);
    EXPECT_EQ(NameOf(5), "Three");
    Write(top + "/outside.txt", GuidText(6) + ",Outside,a:b0\n");
    // Relative to the save folder this path names the file just written, so the 0 comes from
    // refusing the path and not from a missing file.
    EXPECT_EQ(GamepadMapping_LoadFile("../outside.txt"), 0);
    EXPECT_EQ(GamepadMapping_LoadFile(top + "/outside.txt"), 0);
    EXPECT_EQ(NameOf(6), "<none>");
}

} // namespace
} // namespace vornak
