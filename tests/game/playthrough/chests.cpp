#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {

bool PlaythroughTest::Open(double x, double y, level::test::GateStage gates, int budget) {
    // How near a chest's place the player stands to open it.
    constexpr double kAtChest = 12;
    // Out of the activation window the chest sleeps: it is looked for once the player stands at it.
    if (!WalkTo(x, y, kAtChest, gates, budget)) return false;
    const int32_t chest = CallBuiltin("instance_nearest", x, y, obj::obj_interactable_loot).int32();
    const auto opened = [chest] { return static_cast<bool>(GetVariable(chest, var::looted)); };
    return chest >= 0 && Press(input::kKeyE, opened, budget);
}

bool PlaythroughTest::OpenStone(double x, double y, level::test::GateStage gates, int budget) {
    const auto potions = [] { return Script(scr_data_read, "player", "max_potions", 0, 2).real(); };
    const double before = potions();
    if (!Open(x, y, gates, budget) || potions() != before + 1) return false;
    Note("opened the stone of Dibrom at " + std::to_string(static_cast<int>(x)) + ", " +
         std::to_string(static_cast<int>(y)) + ": potions at most " +
         std::to_string(static_cast<int>(potions())));
    return true;
}

std::optional<Value> PlaythroughTest::Loot(double x, double y, level::test::GateStage gates, int budget) {
    // How near the loot's place the player stands to take it.
    constexpr double kOnLoot = 8;
    if (!Open(x, y, gates, budget)) return std::nullopt;
    // The chest's link throws its loot up at the player; it is taken once it has come down.
    const int32_t loot = CallBuiltin("instance_nearest", PlayerX(), PlayerY(), obj::obj_editor_loot).int32();
    const auto landed = [loot] { return static_cast<bool>(GetVariable(loot, var::my_glow)); };
    if (loot < 0 || !Wait(landed, budget)) return std::nullopt;
    const std::string name = GetVariable(loot, var::item_name).text();
    const Value item = GetVariable(loot, var::item);
    const auto taken = [loot] { return !static_cast<bool>(CallBuiltin("instance_exists", loot)); };
    if (!WalkTo(GetVariable(loot, var::x).real(), GetVariable(loot, var::y).real(), kOnLoot, gates, budget) ||
        !Press(input::kKeyE, taken, budget))
        return std::nullopt;
    Note("took " + name + " from the chest at " + std::to_string(static_cast<int>(x)) + ", " +
         std::to_string(static_cast<int>(y)));
    return item;
}

} // namespace vornak::game::testing
