#include <cmath>
#include <optional>

#include "engine/input/device_mouse.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/playthrough/arena_gates.h"
#include "tests/game/playthrough/playthrough_fixture.h"

namespace vornak::game::testing {

void PlaythroughTest::Strike(double x, double y) {
    // The mouse's window place over the room place, through the first view's camera.
    const Value camera = CallBuiltin("view_get_camera", 0);
    const double viewX = CallBuiltin("camera_get_view_x", camera).real();
    const double viewY = CallBuiltin("camera_get_view_y", camera).real();
    const double viewWidth = CallBuiltin("camera_get_view_width", camera).real();
    const double viewHeight = CallBuiltin("camera_get_view_height", camera).real();
    const double windowWidth = CallBuiltin("window_get_width").real();
    const double windowHeight = CallBuiltin("window_get_height").real();
    const auto wx = static_cast<int32_t>((x - viewX) * windowWidth / viewWidth);
    const auto wy = static_cast<int32_t>((y - viewY) * windowHeight / viewHeight);
    IO_WindowMouseMove(wx, wy);
    IO_WindowMouseDown(static_cast<int32_t>(input::kMouseLeft), wx, wy);
    m_strikeTimer = 2;
}

void PlaythroughTest::StrikeInTheWay() {
    const int32_t near = CallBuiltin("instance_nearest", PlayerX(), PlayerY(), obj::obj_enemy_parent).int32();
    if (near < 0) return;
    const double x = GetVariable(near, var::x).real(), y = GetVariable(near, var::y).real();
    if (std::hypot(x - PlayerX(), y - PlayerY()) < kStrikeRange) Strike(x, y);
}

std::function<bool()> PlaythroughTest::Fallen(int32_t object) {
    return [object] { return Defeated(object) && !Exists(object); };
}

std::function<bool()> PlaythroughTest::NoneLeft(int32_t object) {
    return [object] { return !Exists(object); };
}

bool PlaythroughTest::Fight(int32_t object, level::test::GateStage gates, int budget,
                            const std::function<bool()>& done) {
    // How near a foe the player comes before it strikes.
    constexpr double kTooNear = 40;
    const std::string name = CallBuiltin("object_get_name", object).text();
    Walk walk;
    const level::test::PathPoint start = m_map.PlaceOf(object);
    double fx = start.x, fy = start.y;
    // The health of a foe unaware of the player at the bot's last blow.
    std::optional<double> unawareHp;
    for (int i = 0; i < budget; ++i) {
        CInstance* foe = FirstOf(object);
        if (done()) {
            Hold({});
            Note("killed " + name);
            return true;
        }
        // A foe out of the activation window sleeps: the bot heads for where it was last seen.
        if (foe != nullptr) {
            fx = GetVariable(foe, var::x).real();
            fy = GetVariable(foe, var::y).real();
        }
        if (!Exists(obj::obj_player) || Exists(obj::obj_active_dialog)) {
            Hold({});
        } else if (std::hypot(fx - PlayerX(), fy - PlayerY()) > kStrikeRange) {
            if (!Head(walk, fx, fy, kStrikeRange - 40, {gates.questGatesShut, ArenaShut(m_map.Level())}))
                Towards(fx, fy, 3);
        } else if (std::hypot(fx - PlayerX(), fy - PlayerY()) < kTooNear) {
            // A blow lands in front of the player: one standing on the foe steps back first.
            Towards(2 * PlayerX() - fx, 2 * PlayerY() - fy, 0);
        } else {
            Hold({});
            // A blow that leaves an unaware foe's health as it was (a miniboss takes none before it
            // has seen the player) only makes a noise, which restarts the foe's sight timer: after
            // a blow on an unaware foe the bot strikes again once its health has changed or it has
            // noticed the player, and stands in its view meanwhile.
            const bool unaware = foe != nullptr && GetVariable(foe, var::seen_player).real() < 0.5;
            const double hp = foe != nullptr ? GetVariable(foe, var::hp).real() : 0;
            if (!unaware) unawareHp.reset();
            if (i % kStrikeEvery == 0 && !(unawareHp && *unawareHp == hp)) {
                Strike(fx, fy);
                if (unaware) unawareHp = hp;
            }
        }
        Frame();
    }
    Note(name + " still fights at " + std::to_string(static_cast<int>(fx)) + ", " +
         std::to_string(static_cast<int>(fy)) +
         (FirstOf(object) ? " with " + std::to_string(GetVariable(FirstOf(object), var::hp).int64()) + " hp"
                          : "") +
         ", the mouse over " + std::to_string(Window_GetDeviceMouseX(0)) + ", " +
         std::to_string(Window_GetDeviceMouseY(0)));
    return false;
}

} // namespace vornak::game::testing
