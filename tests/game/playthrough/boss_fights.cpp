#include <algorithm>

#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/playthrough/arena_gates.h"
#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {

bool PlaythroughTest::Defeated(int32_t object) {
    const Value key = CallBuiltin("object_get_name", object) + Value("x");
    return Script(scr_data_read, "enemy", key, -1, 2).real() != -1;
}

std::function<bool()> PlaythroughTest::BossDown(int32_t object) {
    return [object] {
        return Defeated(object) && (!Exists(object) || InPlay()) &&
               Instance_Count(obj::obj_shortcut_spikes_reversed) == 0;
    };
}

bool PlaythroughTest::FightBoss(int32_t object, Arena arena, int budget, const std::function<bool()>& done) {
    // How long the arena may take to let go of its gates once the boss is down.
    constexpr int kLettingGo = 30;
    const std::string name = CallBuiltin("object_get_name", object).text();
    const std::vector<level::Record> gates = ArenaGates(m_map.Level(), m_map.RecordOf(name));
    if (gates.empty()) {
        ADD_FAILURE() << name << "'s record links no reversed gate";
        return false;
    }
    bool shut = false;
    std::string leak;
    // The arena is looked at once, on the first step that shows one of its gates raised.
    const auto watched = [&] {
        if (!shut && std::ranges::any_of(gates, RaisedAt)) {
            shut = true;
            leak = ArenaLeak(m_map.Level(), gates, PlayerX(), PlayerY());
            if (leak.empty()) Note(name + "'s arena shut");
        }
        return done();
    };
    if (!Fight(object, {true, true}, budget, watched)) return false;
    if (!shut) {
        ADD_FAILURE() << name << "'s arena never shut";
        return false;
    }
    if (!leak.empty()) {
        ADD_FAILURE() << name << "'s arena leaks: " << leak;
        return false;
    }
    if (arena == Arena::kHolds) return true;
    // A gate out of view finishes its spikes' idle swing, and so starts to open, only once the
    // player comes to see it: the way out, which leads through one of them, shows that it does.
    if (!Wait([&] { return std::ranges::all_of(gates, LetGo); }, kLettingGo)) {
        ADD_FAILURE() << name << "'s arena holds its gates after the kill";
        return false;
    }
    Note(name + "'s arena lets go");
    return true;
}

} // namespace vornak::game::testing
