#include <string>

#include "tests/game/items/item_database_fixture.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// A drawn sprite's box, in the pixels of the drawing space.
struct SpriteBox {
    double left, top, right, bottom;
};

SpriteBox BoxOf(const std::vector<double>& draw) {
    const double left = draw[2] - CallBuiltin("sprite_get_xoffset", draw[0]).real();
    const double top = draw[3] - CallBuiltin("sprite_get_yoffset", draw[0]).real();
    return {left, top, left + CallBuiltin("sprite_get_width", draw[0]).real(),
            top + CallBuiltin("sprite_get_height", draw[0]).real()};
}

/// The fists, what the player fights with when no melee weapon is equipped: they lie in no
/// inventory, and their icon is the arm drawn over the player.
constexpr int32_t kFists = 51;

// Every item of the catalogue, drawn where its grid slot draws it (the centre of its cells) with
// each socket empty, covers its cells with its icon and keeps its icon and sockets inside them:
// nothing of it spills over a neighbouring cell or past the grid's edge.
TEST_F(ItemDatabaseTest, EveryItemDrawsItsIconOverItsCellsAndItsSocketsInsideThem) {
    const double cell = GetGlobal(var::inventory_cell_size).real();
    for (int32_t i = 0; i < RecordCount(); ++i) {
        const Value record = RecordAt(i);
        if (Property(record, 1) == kFists) continue;
        const std::string name =
            Property(record, 2).text() + " (id " + std::to_string(Property(record, 1).int32()) + ")";
        const Value item = Script(scr_item_create, record);
        const double halfWidth = Script(scr_item_get_width, item).real() * cell / 2;
        const double halfHeight = Script(scr_item_get_height, item).real() * cell / 2;
        CallRecorder recorder({"draw_sprite", "draw_sprite_ext"});
        Script(scr_item_draw, item, 0, 0, 1, 0);
        ASSERT_EQ(recorder.CallsOf("draw_sprite").size(), 1u) << name;
        const SpriteBox icon = BoxOf(recorder.CallsOf("draw_sprite")[0].Numbers());
        EXPECT_EQ(icon.left, -halfWidth) << name;
        EXPECT_EQ(icon.top, -halfHeight) << name;
        EXPECT_EQ(icon.right, halfWidth) << name;
        EXPECT_EQ(icon.bottom, halfHeight) << name;
        EXPECT_EQ(recorder.CallsOf("draw_sprite_ext").size(),
                  static_cast<size_t>(Script(scr_item_get_runeslots, item).real()))
            << name;
        for (const RecordedCall& socket : recorder.CallsOf("draw_sprite_ext")) {
            const SpriteBox box = BoxOf(socket.Numbers());
            EXPECT_GE(box.left, -halfWidth) << name;
            EXPECT_GE(box.top, -halfHeight) << name;
            EXPECT_LE(box.right, halfWidth) << name;
            EXPECT_LE(box.bottom, halfHeight) << name;
        }
    }
}

} // namespace
} // namespace vornak::game::testing
