#include "tests/game/enemies/grove_beasts/grove_test.h"

// The packed sprites of the musca, the thorn toad, the coleoptera, the rezidezesmonster and the
// lobs: each long enough to reach the frames their states act on before the last.
namespace vornak::game::testing {
namespace {

class MorphosisSpritesTest : public GroveTest {};

TEST_F(MorphosisSpritesTest, ThePackedSpritesReachTheFramesTheEnemiesAct) {
    const struct {
        double sprite;
        double frames;
        double actsAt;
    } sprites[] = {{1430, 10, 0},  {1431, 6, 0},  {1432, 8, 0},  {1433, 10, 7}, {1434, 8, 4}, {1435, 20, 17},
                   {1436, 14, 10}, {1426, 4, 0},  {1427, 6, 0},  {1420, 8, 0},  {1421, 6, 0}, {1422, 6, 0},
                   {1423, 8, 1},   {1424, 10, 6}, {1425, 10, 8}, {1428, 8, 5},  {1429, 5, 0}, {1384, 4, 0},
                   {1385, 8, 2},   {1386, 6, 0},  {1387, 6, 0},  {1388, 10, 7}, {1389, 10, 7}};
    for (const auto& s : sprites) {
        SCOPED_TRACE(::testing::Message() << "sprite " << s.sprite);
        const double frames = CallBuiltin("sprite_get_number", s.sprite).real();
        EXPECT_EQ(frames, s.frames);
        EXPECT_GT(frames - 1, s.actsAt) << "the frame is reached before the last";
    }
}

} // namespace
} // namespace vornak::game::testing
