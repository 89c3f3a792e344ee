/*
 * Steps the game for the bot, feeds it keys and mouse releases, and keeps the log. Hold only
 * records the wanted keys; Frame compares them with the keys already down, sends the differences,
 * steps the game and then brings the map up to date. Tap and Type go through Frame as well, so the
 * frame count in notes and failure messages covers their steps too.
 */
#include "tests/game/playthrough/playthrough_fixture.h"

#include <iostream>

#include "game/boot/data_slots.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"

namespace vornak::game::testing {

// Each call replaces the whole set, and the game hears of it only at the next Frame.
void PlaythroughTest::Hold(std::set<double> keys) {
    m_held = std::move(keys);
}

void PlaythroughTest::Frame() {
    // A step at delta 1, a thirtieth of a second: the game runs at 60 steps a second at delta 0.5,
    // so the bot plays in half the steps.
    constexpr int64_t kStepMicroseconds = 33333;
    // The loader's phase that waits for the player's confirm.
    constexpr double kLoaderWaits = 15;
    // A copy, so that an Enter added below lasts for this step and does not stay in the held keys.
    std::set<double> keys = m_held;
    // The loading screen waits for a confirm; a dialogue is read on line by line.
    const bool waiting = Exists(obj::obj_level_loader) &&
                         GetVariable(obj::obj_level_loader, var::current_load_phase).real() == kLoaderWaits;
    // Enter goes down on frames 0, 6, 12 and so on and is let go on the frame after, unless the
    // bot holds it itself, so each one is a new press.
    if ((waiting || Exists(obj::obj_active_dialog)) && m_frames % 6 == 0) keys.insert(input::kKeyEnter);
    // Only changes are sent: a key held over several steps gets one KeyDown, and releases go out
    // before new presses.
    for (double key : m_down)
        if (!keys.contains(key)) KeyUp(key);
    for (double key : keys)
        if (!m_down.contains(key)) KeyDown(key);
    m_down = keys;
    // Strike sets the timer to 2. The next Frame lowers it to 1 and steps with the button down;
    // the one after sends the release before its own step.
    if (m_strikeTimer == 1) IO_WindowMouseUp(static_cast<int32_t>(input::kMouseLeft), 0, 0);
    if (m_strikeTimer > 0) --m_strikeTimer;
    Step(1, kStepMicroseconds);
    ++m_frames;
    // This follows the step because the step may have changed the level.
    m_map.Enter(CurrentLevel());
    if (m_damagedValues.empty() &&
        Script(scr_data_read, "notice", "key", "", kTransientSlot) == Value("value_notice"))
        m_damagedValues = Script(scr_data_read, "notice", "detail", "", kTransientSlot).text();
}

void PlaythroughTest::Tap(double key) {
    Hold({key});
    Frame();
    // Without this released step, a second tap of the same key would look like one long hold and
    // send no new KeyDown.
    Hold({});
    Frame();
}

void PlaythroughTest::Type(const char* text) {
    // Each char is sent as one code point, so `text` has to be plain ASCII; all of it arrives
    // before the single step.
    for (const char* c = text; *c != '\0'; ++c)
        IO_WindowChar(static_cast<char32_t>(*c));
    Frame();
}

void PlaythroughTest::Note(const std::string& line) {
    m_notes.push_back(line + " (frame " + std::to_string(m_frames) + ")");
    std::cout << "[playthrough] " << m_notes.back() << std::endl;
}

std::string PlaythroughTest::Where(const std::string& step) const {
    std::string where =
        "stuck at \"" + step + "\" in " + CurrentLevel() + ", frame " + std::to_string(m_frames);
    // Each part is added only if its instance exists, so a message can also be built while there
    // is no player.
    if (Exists(obj::obj_player))
        where += ", the player at " + std::to_string(static_cast<int>(PlayerX())) + ", " +
                 std::to_string(static_cast<int>(PlayerY())) + " (act " +
                 std::to_string(GetVariable(obj::obj_player, var::current_act).int64()) + ", cut-scene " +
                 std::to_string(GetGlobal(var::in_cutscene).int64()) + ")";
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

} // namespace vornak::game::testing
