#include "tests/game/playthrough/playthrough_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "engine/input/device_mouse.h"
#include "engine/world/rooms/room_requests.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tools/level/level_description.h"

namespace vornak::game::testing {
namespace {

bool Exists(int32_t object) {
    return Instance_Count(object) > 0;
}

} // namespace

double PlaythroughTest::PlayerX() {
    return GetVariable(obj::obj_player, var::x).real();
}
double PlaythroughTest::PlayerY() {
    return GetVariable(obj::obj_player, var::y).real();
}
std::string PlaythroughTest::CurrentLevel() {
    return Exists(obj::obj_game_handler) ? GetVariable(obj::obj_game_handler, var::current_level).text() : "";
}
bool PlaythroughTest::MainMenuShows() {
    return Exists(obj::obj_pause_menu) && static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)) &&
           GetVariable(obj::obj_pause_menu, var::current_menu) ==
               GetVariable(obj::obj_pause_menu, var::main_menu) &&
           !static_cast<bool>(GetVariable(obj::obj_pause_menu, var::fadeout));
}

bool PlaythroughTest::InPlay() {
    return Exists(obj::obj_player) && !Exists(obj::obj_level_loader) && !Exists(obj::obj_active_dialog);
}

void PlaythroughTest::Note(const std::string& line) {
    m_notes.push_back(line + " (frame " + std::to_string(m_frames) + ")");
    std::cout << "[playthrough] " << m_notes.back() << std::endl;
}

std::string PlaythroughTest::Where(const std::string& step) const {
    std::string where =
        "stuck at \"" + step + "\" in " + CurrentLevel() + ", frame " + std::to_string(m_frames);
    if (Exists(obj::obj_player))
        where += ", the player at " + std::to_string(static_cast<int>(PlayerX())) + ", " +
                 std::to_string(static_cast<int>(PlayerY()));
    if (Exists(obj::obj_player))
        where += " (act " + std::to_string(GetVariable(obj::obj_player, var::current_act).int64()) +
                 ", cut-scene " + std::to_string(GetGlobal(var::in_cutscene).int64()) + ")";
    if (Exists(obj::obj_level_loader))
        where += ", loading (phase " +
                 std::to_string(GetVariable(obj::obj_level_loader, var::current_load_phase).int64()) + ")";
    if (Exists(obj::obj_active_dialog)) where += ", in a dialogue";
    for (int32_t gates : {obj::obj_shortcut_spikes, obj::obj_shortcut_spikes_reversed})
        for (int32_t n = 0; n < Instance_Count(gates); ++n) {
            CInstance* gate = Instance_Find(nullptr, nullptr, gates, n);
            where += std::string(", ") + (gates == obj::obj_shortcut_spikes ? "a gate" : "a reversed gate") +
                     " at " + std::to_string(static_cast<int>(GetVariable(gate, var::x).real())) + ", " +
                     std::to_string(static_cast<int>(GetVariable(gate, var::y).real()));
        }
    return where;
}

void PlaythroughTest::Hold(std::set<double> keys) {
    m_held = std::move(keys);
}

void PlaythroughTest::Frame() {
    // A step of the game's own rate: delta 1, as the game runs at 30 steps a second.
    constexpr int64_t kStepMicroseconds = 33333;
    // The loader's phase that waits for the player's confirm.
    constexpr double kLoaderWaits = 15;
    std::set<double> keys = m_held;
    // The loading screen waits for a confirm; a dialogue is read on line by line.
    const bool waiting = Exists(obj::obj_level_loader) &&
                         GetVariable(obj::obj_level_loader, var::current_load_phase).real() == kLoaderWaits;
    if ((waiting || Exists(obj::obj_active_dialog)) && m_frames % 6 == 0) keys.insert(input::kKeyEnter);
    for (double key : m_down)
        if (!keys.contains(key)) KeyUp(key);
    for (double key : keys)
        if (!m_down.contains(key)) KeyDown(key);
    m_down = keys;
    if (m_strikeTimer == 1) IO_WindowMouseUp(static_cast<int32_t>(input::kMouseLeft), 0, 0);
    if (m_strikeTimer > 0) --m_strikeTimer;
    Step(1, kStepMicroseconds);
    ++m_frames;
    ReadLevel();
}

void PlaythroughTest::ReadLevel() {
    const std::string name = CurrentLevel();
    if (name.empty() || name == m_levelName) return;
    std::ifstream in(std::string(VORNAK_LEVEL_FOLDER) + "/" + name + ".json");
    m_level = level::LevelDescription_Read(std::string(std::istreambuf_iterator<char>(in), {}));
    m_levelName = name;
    m_reaches.clear();
}

level::test::PathPoint PlaythroughTest::PlaceOf(int32_t object) const {
    if (CInstance* first = FirstOf(object))
        return {GetVariable(first, var::x).real(), GetVariable(first, var::y).real()};
    const level::Record& record = RecordOf(CallBuiltin("object_get_name", object).text());
    return {record.x, record.y};
}

const level::Record& PlaythroughTest::RecordOf(const std::string& object) const {
    if (m_level)
        for (const level::Record& r : m_level->records)
            if (r.object == object) return r;
    throw std::runtime_error("no " + object + " in " + m_levelName);
}

bool PlaythroughTest::Towards(double x, double y, double slack) {
    // The player walks in eight directions: the one nearest the place's, the axis alone when the
    // place lies within 22.5 degrees of it.
    const double kNearAxis = std::tan(std::numbers::pi / 8);
    std::set<double> keys;
    const double dx = x - PlayerX(), dy = y - PlayerY();
    const bool across = std::fabs(dx) > slack && std::fabs(dx) >= kNearAxis * std::fabs(dy);
    const bool down = std::fabs(dy) > slack && std::fabs(dy) >= kNearAxis * std::fabs(dx);
    if (across) keys.insert(dx > 0 ? input::kKeyD : input::kKeyA);
    if (down) keys.insert(dy > 0 ? input::kKeyS : input::kKeyW);
    const bool there = keys.empty();
    // God mode keeps the stamina full, so the bot runs wherever it walks.
    if (!there) keys.insert(input::kKeyShift);
    Hold(std::move(keys));
    return there;
}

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

void PlaythroughTest::Tap(double key) {
    Hold({key});
    Frame();
    Hold({});
    Frame();
}

bool PlaythroughTest::ThroughTheSplash() {
    // How long the splash may take to come up, and the main menu after its skip.
    constexpr int kSplashSteps = 600, kMenuSteps = 120;
    if (!Wait([] { return Exists(obj::obj_SplashScreen); }, kSplashSteps)) return false;
    Frame();
    Tap(input::kKeyEnter);
    return Wait(MainMenuShows, kMenuSteps);
}

void PlaythroughTest::StrikeInTheWay() {
    const int32_t near = CallBuiltin("instance_nearest", PlayerX(), PlayerY(), obj::obj_enemy_parent).int32();
    if (near < 0) return;
    const double x = GetVariable(near, var::x).real(), y = GetVariable(near, var::y).real();
    if (std::hypot(x - PlayerX(), y - PlayerY()) < kStrikeRange) Strike(x, y);
}

void PlaythroughTest::StartNewGame() {
    constexpr const char* kAccessCode = "hatsoncrinkle";
    const auto showing = [](int32_t menu) {
        return Exists(obj::obj_pause_menu) &&
               GetVariable(obj::obj_pause_menu, var::current_menu) ==
                   GetVariable(obj::obj_pause_menu, menu) &&
               !static_cast<bool>(GetVariable(obj::obj_pause_menu, var::fadeout));
    };
    const auto type = [&](const char* text) {
        for (const char* c = text; *c != '\0'; ++c)
            IO_WindowChar(static_cast<char32_t>(*c));
        Frame();
    };
    ASSERT_TRUE(ThroughTheSplash()) << Where("the splash to the main menu");
    type(kAccessCode);
    ASSERT_TRUE(Wait([] { return Exists(obj::obj_debugger); }, 30)) << Where("the access code");
    Tap(input::kKeyEnter);
    ASSERT_TRUE(Wait([&] { return showing(var::load_menu); }, 120)) << Where("Play");
    Tap(input::kKeyEnter);
    ASSERT_TRUE(Wait([] { return CurrentLevel() == "Shore" && InPlay(); }, 3000)) << Where("the new profile");
    Note("entered Shore with a new profile");
    // God mode, typed into the console as a tester types it.
    type("`");
    type("godmode");
    Tap(input::kKeyEnter);
    type("`");
    ASSERT_EQ(GetVariable(obj::obj_debugger, var::godmode).real(), 1) << Where("god mode");
    Note("god mode on");
}

void PlaythroughTest::Follow(Walk& walk) {
    // How near the player comes to a turn before heading for the next, and how far ahead along
    // the way's leg it heads, so that it keeps to the leg rather than cutting across.
    constexpr double kTurnReach = 10, kLookAhead = 24;
    const std::vector<level::test::PathPoint>& way = walk.way;
    while (walk.next + 1 < way.size() &&
           std::hypot(way[walk.next].x - PlayerX(), way[walk.next].y - PlayerY()) < kTurnReach)
        ++walk.next;
    const level::test::PathPoint from = walk.next == 0 ? walk.from : way[walk.next - 1], to = way[walk.next];
    const double legX = to.x - from.x, legY = to.y - from.y, length = std::hypot(legX, legY);
    if (length == 0) {
        Towards(to.x, to.y, 3);
        return;
    }
    const double along = ((PlayerX() - from.x) * legX + (PlayerY() - from.y) * legY) / length;
    const double ahead = std::clamp(along + kLookAhead, 0.0, length) / length;
    Towards(from.x + legX * ahead, from.y + legY * ahead, 3);
}

std::vector<level::test::PathPoint> PlaythroughTest::Plan(double x, double y, double reach,
                                                          level::test::GateStage gates) const {
    // The slack a planned way leaves between the player's mask and the solids, where it can.
    constexpr double kWayMargin = 10;
    std::vector<level::test::PathPoint> way =
        Reach(gates, kWayMargin).PathTo(PlayerX(), PlayerY(), x, y, reach);
    if (way.empty()) way = Reach(gates, 0).PathTo(PlayerX(), PlayerY(), x, y, reach);
    return way;
}

const level::test::LevelReach& PlaythroughTest::Reach(level::test::GateStage gates, double margin) const {
    // How far the player's centre keeps off a warp's line it does not head for, and how far apart
    // the line's points are that it keeps off.
    constexpr double kWarpKeepOff = 64, kWarpLineStep = 16;
    const auto key = std::tuple{gates.questGatesShut, gates.arenaGatesShut, margin, m_warpTo};
    auto found = m_reaches.find(key);
    if (found != m_reaches.end()) return found->second;
    level::test::LevelReach reach(*m_level, gates, margin);
    for (const level::Record& warp : m_level->records) {
        if (warp.object.rfind("obj_warpto_", 0) != 0 || warp.object == m_warpTo) continue;
        const level::Record& line = m_level->records.at(warp.links.at(0));
        const double length = std::hypot(line.x - warp.x, line.y - warp.y);
        for (double along = 0; along <= length; along += kWarpLineStep)
            reach.KeepOff(warp.x + (line.x - warp.x) * along / length,
                          warp.y + (line.y - warp.y) * along / length, kWarpKeepOff);
    }
    return m_reaches.emplace(key, std::move(reach)).first->second;
}

bool PlaythroughTest::Head(Walk& walk, double x, double y, double reach, level::test::GateStage gates) {
    // After how many steps without headway the way is planned again, how long the player steps
    // aside when planning again did not help, and how far the place may move from the way's end.
    constexpr int kStuckSteps = 30, kSidestepSteps = 12;
    constexpr double kMovedOff = 32;
    static const std::set<double> kAside[] = {{input::kKeyW, input::kKeyA},
                                              {input::kKeyS, input::kKeyD},
                                              {input::kKeyW, input::kKeyD},
                                              {input::kKeyS, input::kKeyA}};
    // Whatever the player is stuck against is struck down.
    if ((walk.stuckTimes > 0 || walk.sidestep > 0) && m_frames % kStrikeEvery == 0) StrikeInTheWay();
    if (walk.sidestep > 0) {
        --walk.sidestep;
        Hold(kAside[walk.asides % 4]);
        return true;
    }
    if (++walk.still >= kStuckSteps) {
        const bool stuck = std::hypot(PlayerX() - walk.lastX, PlayerY() - walk.lastY) < 4;
        walk.still = 0;
        walk.lastX = PlayerX();
        walk.lastY = PlayerY();
        if (stuck) {
            walk.way.clear();
            if (++walk.stuckTimes >= 2) {
                walk.stuckTimes = 0;
                walk.sidestep = kSidestepSteps;
                ++walk.asides;
            }
        } else {
            walk.stuckTimes = 0;
        }
    }
    const bool moved = std::hypot(x - walk.to.x, y - walk.to.y) > kMovedOff;
    const bool gatesChanged = gates.questGatesShut != walk.gates.questGatesShut ||
                              gates.arenaGatesShut != walk.gates.arenaGatesShut;
    if (walk.way.empty() || moved || gatesChanged) {
        walk.way = Plan(x, y, reach, gates);
        walk.from = {PlayerX(), PlayerY()};
        walk.to = {x, y};
        walk.gates = gates;
        walk.next = 0;
        if (walk.way.empty()) return false;
    }
    Follow(walk);
    return true;
}

bool PlaythroughTest::WalkTo(double x, double y, double reach, level::test::GateStage gates, int budget) {
    Walk walk;
    const std::string here = m_levelName;
    for (int i = 0; i < budget && m_levelName == here; ++i) {
        if (!InPlay()) {
            Hold({});
        } else if (std::hypot(PlayerX() - x, PlayerY() - y) <= reach) {
            Hold({});
            return true;
        } else if (!Head(walk, x, y, reach, gates)) {
            // Where no planned way leads, a place within a blow's reach (an item that fell by a
            // fence or a warp the way keeps off) is walked at straight, as a player would.
            if (std::hypot(PlayerX() - x, PlayerY() - y) > kStrikeRange) {
                Note("no way leads to " + std::to_string(static_cast<int>(x)) + ", " +
                     std::to_string(static_cast<int>(y)));
                return false;
            }
            Towards(x, y, 0);
        }
        Frame();
    }
    Hold({});
    return false;
}

bool PlaythroughTest::TakeWarp(const char* next, level::test::GateStage gates, int budget) {
    const std::string warp = std::string("obj_warpto_") + next;
    const level::Record& record = RecordOf(warp);
    const level::Record& line = m_level->records.at(record.links.at(0));
    // The warp takes the player somewhere on the way to its line, beyond the warp; the way there
    // keeps off every other warp.
    const std::string here = m_levelName;
    m_warpTo = warp;
    WalkTo(line.x, line.y, 48, gates, budget);
    m_warpTo.clear();
    for (int i = 0; i < budget; ++i) {
        // The player stands at the way back's arrival once the level has placed it.
        if (m_levelName == next && InPlay()) {
            const level::Record& back = RecordOf("obj_warpto_" + here);
            const level::Record& arrival = m_level->records.at(back.links.at(1));
            if (std::hypot(PlayerX() - arrival.x, PlayerY() - arrival.y) < 64) {
                Note(std::string("entered ") + next);
                return true;
            }
        }
        if (m_levelName == here && InPlay())
            Towards(line.x, line.y, 0);
        else
            Hold({});
        Frame();
    }
    return false;
}

CInstance* PlaythroughTest::GateAt(const level::Record& gate) {
    // How near a raised spike gate stands to the reversed gate's place.
    constexpr double kAtGate = 8;
    for (int32_t n = 0; n < Instance_Count(obj::obj_shortcut_spikes); ++n) {
        CInstance* spikes = Instance_Find(nullptr, nullptr, obj::obj_shortcut_spikes, n);
        if (std::hypot(gate.x - GetVariable(spikes, var::x).real(),
                       gate.y - GetVariable(spikes, var::y).real()) < kAtGate)
            return spikes;
    }
    return nullptr;
}

bool PlaythroughTest::RaisedAt(const level::Record& gate) {
    return GateAt(gate) != nullptr;
}

bool PlaythroughTest::LetGo(const level::Record& gate) {
    // The sprite of a gate that retracts its spikes.
    constexpr int32_t kOpening = spr::spr_1738;
    CInstance* spikes = GateAt(gate);
    return spikes == nullptr || static_cast<bool>(GetVariable(spikes, var::die)) ||
           GetVariable(spikes, var::sprite_index).int32() == kOpening;
}

bool PlaythroughTest::ArenaShut() const {
    return std::ranges::any_of(m_level->records, [](const level::Record& r) {
        return r.object == "obj_shortcut_spikes_reversed" && RaisedAt(r);
    });
}

std::vector<level::Record> PlaythroughTest::ArenaGates(int32_t object) const {
    std::vector<level::Record> gates;
    for (const size_t link : RecordOf(CallBuiltin("object_get_name", object).text()).links)
        if (m_level->records.at(link).object == "obj_shortcut_spikes_reversed")
            gates.push_back(m_level->records.at(link));
    return gates;
}

std::string PlaythroughTest::ArenaLeak(const std::vector<level::Record>& gates) const {
    // How far around the player the search may start when its mask stands at a solid's edge.
    constexpr double kStartAround = 8;
    const auto place = [](const level::Record& r) {
        return std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y));
    };
    std::string leak;
    for (const level::Record& gate : gates)
        if (!RaisedAt(gate)) leak += "the reversed gate at " + place(gate) + " is not raised; ";
    // A passage's quest gate that still stands may close the arena too: the gate slaves open theirs
    // only once the bosses are dead.
    const bool questGatesShut = std::ranges::any_of(m_level->records, [](const level::Record& r) {
        return r.object == "obj_shortcut_spikes" && RaisedAt(r);
    });
    level::test::LevelReach reach(*m_level, {questGatesShut, true});
    for (const double dy : {0.0, -kStartAround, kStartAround})
        for (const double dx : {0.0, -kStartAround, kStartAround})
            reach.WalkFrom(PlayerX() + dx, PlayerY() + dy);
    for (const level::Record& warp : m_level->records)
        if (warp.object.rfind("obj_warpto_", 0) == 0 && reach.Reaches(warp, level::test::kTalkReach))
            leak += "the player can walk out to " + warp.object + " at " + place(warp) + "; ";
    return leak;
}

bool PlaythroughTest::Talk(int32_t object, int quest, double stage, level::test::GateStage gates,
                           int budget) {
    // How near a figure's place the player stands to talk.
    constexpr double kTalkPlace = 48;
    if (!Use(
            object, kTalkPlace, gates, [&] { return QuestState(quest) == stage; }, budget))
        return false;
    const std::string name = CallBuiltin("object_get_name", object).text();
    Note(stage == kQuestCompleted ? "finished the quest " + std::to_string(quest) + " of " + name
                                  : "the quest " + std::to_string(quest) + " at stage " +
                                        std::to_string(static_cast<int>(stage)) + " through " + name);
    return true;
}

bool PlaythroughTest::PickUp(int32_t object, int quest, double stage, level::test::GateStage gates,
                             int budget) {
    // How near an item's place the player stands to take it, its mask over the item's; and how long a hidden
    // item may take to come out once what keeps it has fallen.
    constexpr double kOnItem = 20;
    constexpr int kComingOut = 30;
    if (!Wait([object] { return Exists(object) && static_cast<bool>(GetVariable(object, var::active)); },
              kComingOut))
        return false;
    if (!Use(
            object, kOnItem, gates, [&] { return QuestState(quest) == stage; }, budget))
        return false;
    Note("picked up " + CallBuiltin("object_get_name", object).text() + ", the quest " +
         std::to_string(quest) + " at stage " + std::to_string(static_cast<int>(stage)));
    return true;
}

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

bool PlaythroughTest::Pray(int budget) {
    // How near the shrine's place the way leads, and how long the player then walks up to it until
    // it may pray there.
    constexpr double kNearShrine = 96;
    constexpr int kWalkUp = 60;
    constexpr int kMeetThalas = 1;
    constexpr double kPrayed = 2;
    const level::test::PathPoint shrine = PlaceOf(obj::obj_shrine);
    const auto canPray = [] { return static_cast<bool>(GetVariable(obj::obj_player, var::can_pray)); };
    const auto shrinePage = [] {
        return Exists(obj::obj_pause_menu) &&
               static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)) &&
               GetVariable(obj::obj_pause_menu, var::current_menu) ==
                   GetVariable(obj::obj_pause_menu, var::menu_shrine);
    };
    const auto left = [] {
        return !static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)) && InPlay();
    };
    if (!WalkTo(shrine.x, shrine.y, kNearShrine, {true, false}, budget)) return false;
    for (int i = 0; i < kWalkUp && !canPray(); ++i) {
        Towards(shrine.x, shrine.y, 0);
        Frame();
    }
    // The prayer moves Thalas's quest on, and at its prayer frame opens the shrine's page, which
    // the back key leaves.
    if (!Press(
            input::kKeyE, [&] { return QuestState(kMeetThalas) == kPrayed && shrinePage(); }, budget) ||
        !Press(input::kKeyEscape, left, budget))
        return false;
    Note("prayed at the shrine: the quest 1 at stage 2");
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

Value PlaythroughTest::MeleeWeapon() {
    const int32_t window = FirstOf(obj::obj_inventory_window)->id;
    const int32_t set = GetGlobal(var::player_equipment_set).int32();
    const Value entry = GetVariable(GetVariable(window, var::melee_slot, set).int32(), var::player_equipment);
    return CallBuiltin("ds_list_find_value", GetGlobal(var::player_equipment), entry);
}

bool PlaythroughTest::Equip(const Value& item, int budget) {
    CInstance* window = FirstOf(obj::obj_inventory_window);
    const auto shows = [window] { return static_cast<bool>(GetVariable(window, var::visible)); };
    const auto damage = [] { return GetVariable(obj::obj_player, var::melee_damage_total).real(); };
    const double fists = damage();
    const Value before = MeleeWeapon();
    if (before == item || !Press(input::kKeyTab, shows, budget)) return false;
    // The grid cell that holds the item's top-left corner is the one the cursor selects it by.
    int32_t cell = -1;
    for (int32_t n = 0; n < Instance_Count(obj::obj_inventory_slot); ++n) {
        CInstance* slot = Instance_Find(nullptr, nullptr, obj::obj_inventory_slot, n);
        if (GetVariable(slot, var::item) == item) cell = slot->id;
    }
    if (cell < 0) return false;
    // One arrow key at a time, along the axis on which the cell lies farther off the cursor.
    int moves = 0;
    for (; moves < budget && GetVariable(window, var::current_UI_slot).int32() != cell; ++moves) {
        const int32_t cursor = GetVariable(window, var::current_UI_slot).int32();
        const double dx = GetVariable(cell, var::center_x).real() - GetVariable(cursor, var::center_x).real();
        const double dy = GetVariable(cell, var::center_y).real() - GetVariable(cursor, var::center_y).real();
        if (std::fabs(dx) >= std::fabs(dy))
            Tap(dx > 0 ? input::kKeyRight : input::kKeyLeft);
        else
            Tap(dy > 0 ? input::kKeyDown : input::kKeyUp);
    }
    if (!Press(
            input::kKeyE, [item] { return MeleeWeapon() == item; }, budget) ||
        !Press(
            input::kKeyTab, [&] { return !shows() && InPlay(); }, budget))
        return false;
    // The player's blows are the weapon's from here on.
    if (damage() <= fists) return false;
    Note("equipped " + Script(scr_item_get_name, item).text() + " through the inventory, the cursor moved " +
         std::to_string(moves) + " times: melee damage " + std::to_string(static_cast<int>(fists)) +
         " became " + std::to_string(static_cast<int>(damage())));
    return true;
}

double PlaythroughTest::QuestState(int id) {
    return Script(scr_data_read, "Quest", std::to_string(id), 0, 2).real();
}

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

std::function<bool()> PlaythroughTest::Fallen(int32_t object) {
    return [object] { return Defeated(object) && !Exists(object); };
}

std::function<bool()> PlaythroughTest::NoneLeft(int32_t object) {
    return [object] { return !Exists(object); };
}

bool PlaythroughTest::FightBoss(int32_t object, Arena arena, int budget, const std::function<bool()>& done) {
    // How long the arena may take to let go of its gates once the boss is down.
    constexpr int kLettingGo = 30;
    const std::string name = CallBuiltin("object_get_name", object).text();
    const std::vector<level::Record> gates = ArenaGates(object);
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
            leak = ArenaLeak(gates);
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

bool PlaythroughTest::Fight(int32_t object, level::test::GateStage gates, int budget,
                            const std::function<bool()>& done) {
    // How near a foe the player comes before it strikes.
    constexpr double kTooNear = 40;
    const std::string name = CallBuiltin("object_get_name", object).text();
    Walk walk;
    const level::test::PathPoint start = PlaceOf(object);
    double fx = start.x, fy = start.y;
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
            if (!Head(walk, fx, fy, kStrikeRange - 40, {gates.questGatesShut, ArenaShut()}))
                Towards(fx, fy, 3);
        } else if (std::hypot(fx - PlayerX(), fy - PlayerY()) < kTooNear) {
            // A blow lands in front of the player: one standing on the foe steps back first.
            Towards(2 * PlayerX() - fx, 2 * PlayerY() - fy, 0);
        } else {
            Hold({});
            if (i % kStrikeEvery == 0) Strike(fx, fy);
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
