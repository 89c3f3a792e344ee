/*
 * Posts notices by their text key and takes them frame by frame, as the menu would.
 * PlayerNotice_TakeFrame uses up one frame of display time with each call, so the tests count
 * calls and need no steps once the texts are loaded.
 */
#include <string>

#include "game/boot/player_notice.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game::testing {
namespace {

class PlayerNoticeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Bestiary data", 300)) << "the texts are loaded";
    }
    const GameCode m_code{"player_notice_test", nullptr, nullptr};
};

TEST_F(PlayerNoticeTest, IsShownForFiveSecondsOfMenuFramesFadingOutAndThenNeverAgain) {
    EXPECT_EQ(PlayerNotice_TakeFrame(m_code).alpha, 0) << "nothing to tell";
    PlayerNotice_Post(m_code, "settings_notice");
    // Frames 0 to 270 are 271 at full strength, and 271 to 299 are 29 that fade: 300 together,
    // five seconds at 60 a second.
    for (int frame = 0; frame <= 270; ++frame) {
        const PlayerNotice shown = PlayerNotice_TakeFrame(m_code);
        ASSERT_EQ(shown.alpha, 1) << frame;
        ASSERT_EQ(shown.text.text(),
                  "The settings file was damaged and has been kept aside. The default settings are used.");
    }
    double last = 1;
    for (int frame = 271; frame < 300; ++frame) {
        // Strictly between 0 and the previous alpha, so the fade neither stalls nor ends before
        // frame 299.
        const double alpha = PlayerNotice_TakeFrame(m_code).alpha;
        EXPECT_GT(alpha, 0) << frame;
        EXPECT_LT(alpha, last) << frame;
        last = alpha;
    }
    EXPECT_EQ(PlayerNotice_TakeFrame(m_code).alpha, 0);
    EXPECT_EQ(PlayerNotice_TakeFrame(m_code).alpha, 0) << "shown once";
}

TEST_F(PlayerNoticeTest, ALaterNoticeReplacesTheEarlierOne) {
    PlayerNotice_Post(m_code, "settings_notice");
    // One frame of the first notice is taken, so the second replaces a notice already on show.
    PlayerNotice_TakeFrame(m_code);
    PlayerNotice_Post(m_code, "damaged_notice");
    EXPECT_EQ(PlayerNotice_TakeFrame(m_code).text.text(),
              "This profile was damaged and has been kept aside. Choose it again to start a new game.");
}

} // namespace
} // namespace vornak::game::testing
