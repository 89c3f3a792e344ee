#include <string>

#include "game/facade/array_element.h"
#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

/// The credits' music as the main menu's Credits button and the game end start them.
class CreditsMusicTest : public PauseMenuTest {
  protected:
    /// A one-track playlist of `sound`, played through the audio handler.
    static void PlayMusic(int32_t sound) {
        Script(scr_audio_playlist_play,
               Script(scr_audio_playlist_create, Script(scr_audio_track_create, sound)));
    }
    /// The first layer of the playlist's first track: the music that plays.
    static double Playing() {
        return Element(GetVariable(obj::obj_audio_handler, var::audio_playlist), ElementIndex(0, 0)).real();
    }
    static void CreateCredits() {
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_credits);
    }
};

TEST_F(CreditsMusicTest, CreditsInTheMainMenuRestartTheMusicWithTheCreditsTrack) {
    PlayMusic(snd::snd_0);
    ASSERT_EQ(Playing(), snd::snd_0);
    SetVariable(obj::obj_audio_handler, var::fade_target, Value(0), kNoArrayIndex);
    CreateCredits();
    EXPECT_EQ(Playing(), snd::snd_42);
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_target).real(), 1);
    EXPECT_TRUE(LogStartingWith("Error: cannot play").empty());
}

TEST_F(CreditsMusicTest, CreditsElsewhereLeaveTheRunningMusicAlone) {
    EnterRoom(room::rm_empty);
    PlayMusic(snd::snd_0);
    CreateCredits();
    EXPECT_EQ(Playing(), snd::snd_0);
}

} // namespace
} // namespace vornak::game::testing
