#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/devtools/console_test.h"
#include "tests/game/harness/game_harness.h"
#include "tests/game/playthrough/game_reads.h"
#include "tests/game/playthrough/level_map.h"
#include "tests/tools/level/reach/level_reach.h"

/// A player bot on the game harness: each step it reads where the player stands and what the level
/// shows through the game's variables, and presses the keys and the mouse a player would press. It
/// never sets an enemy's health, moves the player or writes the profile: it walks along ways it
/// plans over the level's collision, talks, loots and fights with the player's own blows.
/// Each of its jobs has its own file: the menus, walking, quests, chests, the inventory, fights,
/// boss fights, and death and the respawn point; this one's holds its hands on the keys and its log.
namespace vornak::game::testing {

class PlaythroughTest : public ConsoleOn<GameTest> {
  protected:
    void SetUp() override { Boot(); }

    // The menus.
    /// From the program's first room through the splash and the main menu, where the developer's
    /// access code is typed, to a new profile standing in Shore; then god mode from the console.
    void StartNewGame();
    /// From the splash screen, skipped with a confirm, to the main menu; whether it shows.
    bool ThroughTheSplash();
    /// Types `godmode` into the developer console, which turns god mode on or off; whether it is
    /// then as `on` asks.
    bool GodMode(bool on);
    /// Opens the pause menu with Escape, moves down to Quit and confirms it; whether the main menu
    /// shows after the black fade.
    bool QuitToTheMainMenu(int budget);
    /// From the main menu, Play and the profile the game played last: whether its saved level is
    /// entered and its player stands.
    bool ContinueTheGame(int budget);

    // Death and the respawn point.
    /// Turns god mode off, walks up to the first `foe` and stands beside it, holding no key, until
    /// the player lies dead.
    bool Die(int32_t foe, int budget);
    /// Confirms the death screen once its prompt shows, waits until the level has started again
    /// and its player stands, and turns god mode on again.
    bool Rise(int budget);
    /// Whether the player stands where the last prayer put him: 32 pixels below the level's shrine.
    bool AtTheShrinesFoot() const;
    /// Walks to the level's own start, where a player stands who has not prayed in it.
    bool WalkToTheStart(int budget);
    /// What the player has that a saved game keeps: the quests' states, the potions and the
    /// equipped melee weapon, in words.
    static std::string Belongings();
    /// The player's level and experience, in words.
    static std::string Experience();

    // Walking.
    /// Walks to a place within `reach` of (`x`, `y`) along a way planned over the level's walls,
    /// fences and the gates `gates` says are shut; whether it got there within `budget` steps.
    bool WalkTo(double x, double y, double reach, level::test::GateStage gates, int budget);
    /// Walks into the warp to `next` and waits until that level is entered and its player stands.
    bool TakeWarp(const char* next, level::test::GateStage gates, int budget);
    /// Walks to within `reach` of the first `object` of the level, where it stands or, out of the
    /// activation window, where the level places it, and presses the interact key until `done`
    /// answers true, reading every dialogue on the way.
    template <typename Done>
    bool Use(int32_t object, double reach, level::test::GateStage gates, Done done, int budget);

    // Quests.
    /// A quest's state once it is completed.
    static constexpr double kQuestCompleted = -1;
    /// Talks to `object`, a quest giver or what a quest has the player look at, until quest
    /// `quest` stands at `stage`, and notes it.
    bool Talk(int32_t object, int quest, double stage, level::test::GateStage gates, int budget);
    /// Picks up the quest item `object`, once it shows, until quest `quest` stands at `stage`, and
    /// notes it.
    bool PickUp(int32_t object, int quest, double stage, level::test::GateStage gates, int budget);
    /// Walks to the level's shrine and prays there, which moves Thalas's quest on from its start,
    /// and leaves the shrine's page with the back key.
    bool Pray(int budget);
    /// The state of quest `id` in the profile: 0 before it starts, -1 once it is completed.
    static double QuestState(int id);

    // Chests and the inventory.
    /// Walks to the chest that stands at (`x`, `y`) and opens it.
    bool Open(double x, double y, level::test::GateStage gates, int budget);
    /// Opens the stone of Dibrom that stands at (`x`, `y`); whether the player's potion maximum rose
    /// by one.
    bool OpenStone(double x, double y, level::test::GateStage gates, int budget);
    /// Opens the chest that stands at (`x`, `y`) and takes the loot it drops: the item taken.
    std::optional<Value> Loot(double x, double y, level::test::GateStage gates, int budget);
    /// Opens the inventory window with its key, moves the cursor onto the weapon `item` with the
    /// arrow keys, equips it with the equip key and closes the window again; whether the current
    /// set's melee weapon was another before and is `item` after, and the player's melee damage rose.
    bool Equip(const Value& item, int budget);
    /// The melee weapon of the current equipment set, -1 for the fists.
    static Value MeleeWeapon();

    // Fights.
    /// Fights the first instance of `object` until `done` answers true: walks to it and strikes at
    /// it. The quest gates stand as `gates` says, the arena gates as the game shows them.
    bool Fight(int32_t object, level::test::GateStage gates, int budget, const std::function<bool()>& done);
    /// A miniboss has fallen once the profile holds its defeat and it has left its corpse.
    static std::function<bool()> Fallen(int32_t object);
    /// A foe the profile does not record is down once none of its kind is left.
    static std::function<bool()> NoneLeft(int32_t object);

    // Boss fights.
    /// What a boss's arena does once the boss is down: its gates let go, or they hold for good.
    enum class Arena { kOpens, kHolds };
    /// Fights the boss `object` in its arena until `done`, and checks the arena: once the fight has
    /// raised one of the reversed gates the boss's record links, all of them stand raised and no
    /// warp of the level is in reach of the player, past the quest gates as they stand; when the arena
    /// opens after the kill, each of them opens. A fault fails the test naming the boss.
    bool FightBoss(int32_t object, Arena arena, int budget, const std::function<bool()>& done);
    /// A boss is down once the profile holds its defeat and its arena's gates have let go, which for
    /// some takes a finishing blow after the dying lines.
    static std::function<bool()> BossDown(int32_t object);
    /// Whether the boss `object` lies dead: the profile holds the place of its defeat.
    static bool Defeated(int32_t object);

    // The keys and the log.
    /// Taps `key` every few steps until `done` answers true; whether it did within `budget` steps.
    template <typename Done> bool Press(double key, Done done, int budget);
    /// Steps with no key held until `done` answers true; whether it did within `budget` steps.
    template <typename Done> bool Wait(Done done, int budget) {
        Hold({});
        for (int i = 0; i < budget && !done(); ++i)
            Frame();
        return done();
    }
    /// Notes a line of the playthrough's log, with the frame count.
    void Note(const std::string& line);
    /// What the bot is doing and where, for a failure's message.
    std::string Where(const std::string& step) const;

    int64_t Frames() const { return m_frames; }
    /// The values the damaged-values notice named when it first showed, empty while it never has.
    const std::string& DamagedValuesNotice() const { return m_damagedValues; }
    const std::vector<std::string>& Notes() const { return m_notes; }

  private:
    /// How near a foe the player stands to strike, and every how many steps a blow is struck.
    static constexpr double kStrikeRange = 96;
    static constexpr int kStrikeEvery = 10;
    /// A walk under way: its planned way, where from and to and with which gates it was planned,
    /// the turn it heads for, and how it gets unstuck.
    struct Walk {
        std::vector<level::test::PathPoint> way;
        level::test::PathPoint from{-1, -1}, to{-1, -1};
        level::test::GateStage gates;
        size_t next = 0;
        double lastX = -1, lastY = -1;
        int still = 0, stuckTimes = 0, sidestep = 0, asides = 0;
    };
    /// Holds this step's keys towards (`x`, `y`) along `walk`'s way, planned again when the place
    /// has moved off the way's end, the gates have changed or the player makes no headway; a
    /// player stuck twice steps aside. False when no way leads there.
    bool Head(Walk& walk, double x, double y, double reach, level::test::GateStage gates);
    /// Heads along the leg of `walk`'s way to the next turn the player has not come to yet.
    void Follow(Walk& walk);
    /// Holds the direction keys towards (`x`, `y`); whether the player stands there already.
    bool Towards(double x, double y, double slack);
    /// Strikes at the nearest foe when it stands within reach.
    void StrikeInTheWay();
    /// Moves the mouse over the room place (`x`, `y`) and clicks the left button.
    void Strike(double x, double y);
    /// One step of the game with the held keys; the loading screen and the dialogues are read on.
    void Frame();
    void Hold(std::set<double> keys);
    /// Presses `key` for one step and lets go of it for one.
    void Tap(double key);
    /// Types `text` as the window's text input types it, and steps once.
    void Type(const char* text);
    /// Waits until the menu object shows the menu its variable `menu` holds, moves the selection
    /// down onto `button` and confirms it.
    bool Choose(int32_t menu, const Value& button, int budget);

    LevelMap m_map;
    /// The warp the player heads for, none when empty.
    std::string m_warpTo;
    std::set<double> m_held, m_down;
    int64_t m_frames = 0;
    int m_strikeTimer = 0;
    std::vector<std::string> m_notes;
    std::string m_damagedValues;
};

template <typename Done>
bool PlaythroughTest::Use(int32_t object, double reach, level::test::GateStage gates, Done done, int budget) {
    const level::test::PathPoint place = m_map.PlaceOf(object);
    return WalkTo(place.x, place.y, reach, gates, budget) && Press(input::kKeyE, done, budget);
}

template <typename Done> bool PlaythroughTest::Press(double key, Done done, int budget) {
    for (int i = 0; i < budget; ++i) {
        if (done()) return true;
        Hold(i % 8 == 0 ? std::set<double>{key} : std::set<double>{});
        Frame();
    }
    return done();
}

} // namespace vornak::game::testing
