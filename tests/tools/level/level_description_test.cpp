/*
 * Tests the level reader on a small fixture, first as it is and then with one piece of its text
 * changed. Each Refusal row names an edit and a part of the message expected; Changed applies the
 * edit, and LevelRefusal expects a LevelError that points at the entry. The last test is the
 * counterpart of the overlap refusal, a change that must still be accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/level/level_fixture.h"
#include "tools/level/level_description.h"

namespace vornak::level::test {
namespace {

/// The fixture with `from` replaced by `to` (once).
std::string Changed(const std::string& from, const std::string& to) {
    std::string text = SmallLevel();
    // Finds the first occurrence only, so `from` must be long enough to hit the intended entry;
    // that is why some rows quote the piece together with the x after it. If the text is missing,
    // replace throws after the expectation has named it.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(LevelDescription, ReadsEveryPartOfTheFixture) {
    const LevelDescription level = LevelDescription_Read(SmallLevel());
    EXPECT_EQ(level.name, "Shore");
    // Two pieces of 2048 pixels side by side and one piece high.
    EXPECT_EQ(level.RoomWidth(), 4096);
    EXPECT_EQ(level.RoomHeight(), 2048);
    ASSERT_EQ(level.props.size(), 3u);
    EXPECT_TRUE(level.props[1].mirrored);
    EXPECT_EQ(level.props[2].pieceColumn, 1);
    ASSERT_EQ(level.records.size(), 3u);
    // Links and attachments are record indices counted from 0, so 0 is a real target and not a
    // sign for none.
    EXPECT_EQ(level.records[0].links, std::vector<size_t>{1});
    EXPECT_EQ(level.records[2].attached, 0u);
    ASSERT_TRUE(level.records[1].extra.has_value());
    EXPECT_EQ(level.records[1].extra->at(1), game::EditorListItem(std::string("Gate")));
}

// One edit of the fixture and the refusal it must cause. `what` also becomes the test's name, so
// it has to be unique among the rows.
struct Refusal {
    const char* what;
    const char* from;
    const char* to;
    const char* message; ///< a part of the message, with the entry's path
};

class LevelRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LevelRefusal, NamesTheEntry) {
    const Refusal& r = GetParam();
    // FAIL returns from the test instead of throwing, so the handler below does not see it. An
    // exception of another type passes the handler and fails the test.
    try {
        LevelDescription_Read(Changed(r.from, r.to));
        FAIL() << "accepted: " << r.what;
    } catch (const LevelError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(r.message)) << e.what();
    }
}

// Some rows sit right at a limit: 984 is 123 * 8 but 985 is off the grid, and 2040 is the last
// grid position in a piece while 2048 is already outside. Piece 10 also lies outside this level,
// so its row further fixes that the 0 to 9 range is reported first. Rows that give only a path
// leave the wording of the reason open.
INSTANTIATE_TEST_SUITE_P(
    Writer, LevelRefusal,
    ::testing::Values(
        Refusal{"apostrophe in an asset", "\"obj_58\"", "\"obj_5'8\"",
                "description.props[2].asset: \"obj_5'8\" holds an apostrophe"},
        Refusal{"apostrophe in extra data", "\"Gate\"", "\"Gate's\"", "description.records[1].extra[1]"},
        Refusal{"apostrophe in an object", "\"obj_mod_elite\"", "\"obj_mod_'elite\"",
                "description.records[2].object"},
        Refusal{"off-grid prop", "\"x\": 984", "\"x\": 985",
                "description.props[0]: the prop is off the 8-pixel grid"},
        Refusal{"prop outside its piece", "\"x\": 2040", "\"x\": 2048",
                "description.props[2]: the prop lies outside its piece"},
        Refusal{"piece index above 9", "\"piece\": [1, 0], \"x\": 0", "\"piece\": [10, 0], \"x\": 0",
                "description.props[1]: a piece index lies outside 0 to 9"},
        Refusal{"piece outside the level", "\"piece\": [1, 0], \"x\": 0", "\"piece\": [0, 1], \"x\": 0",
                "description.props[1]: the piece lies outside the level"},
        Refusal{"unknown level", "\"Shore\"", "\"Beach\"",
                "description.name: \"Beach\" is not a level the loader knows"},
        Refusal{"two props in a cell", "\"x\": 2040, \"y\": 2040", "\"x\": 0, \"y\": 0",
                "description.props[2]: another prop stands in this cell"},
        Refusal{"negative record position", "\"x\": 700", "\"x\": -700", "description.records[1].x"},
        Refusal{"fractional record position", "\"y\": 900", "\"y\": 900.5", "description.records[1].y"},
        Refusal{"unknown link", "\"links\": [1]", "\"links\": [3]",
                "description.records[0].links[0]: record 3 does not exist"},
        Refusal{"unknown attachment", "\"attached\": 0", "\"attached\": -1",
                "description.records[2].attached: record -1 does not exist"},
        Refusal{"overlapping materials", "[2048, 0, 512, 512]", "[2044, 1020, 8, 8]",
                "description.materials[1].areas[0]: the area overlaps material 2"},
        Refusal{"wall outside the level", "[100, 37, 1, 1]", "[4096, 37, 1, 1]",
                "description.walls[1]: the area lies outside the level"},
        Refusal{"mirroring mark in a name", "\"obj_58\"", "\"obj_5-8\"", "description.props[2]"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        // GoogleTest does not accept spaces or hyphens in a test name, so "off-grid prop" becomes
        // "off_grid_prop". Any other punctuation in `what` would need replacing here too.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ' || c == '-') c = '_';
        return name;
    });

TEST(LevelDescription, MaterialsOfOneCodeMayOverlapThemselves) {
    // The added area shares rows 256 to 511 with the first. Both belong to the same entry, so the
    // overlap leaves no doubt which material lies there.
    EXPECT_NO_THROW(LevelDescription_Read(
        Changed("{\"code\": 5, \"areas\": [[2048, 0, 512, 512]]}",
                "{\"code\": 5, \"areas\": [[2048, 0, 512, 512], [2048, 256, 512, 512]]}")));
}

} // namespace
} // namespace vornak::level::test
