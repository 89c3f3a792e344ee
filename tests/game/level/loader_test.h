#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/files/save_area.h"
#include "engine/world/rooms/room_requests.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

/// A level load driven as the game drives it: the game handler names the level, the game goes to
/// the transition room, whose loader then runs one phase per step.
namespace vornak::game::testing {

class LoaderRunTest : public LoaderGameTest {
  protected:
    static std::string GameFilePath(const std::string& name) {
        return SaveArea_Global().MakeSavePath(SaveArea_Global().Roots().workingDirectory + name, 4096);
    }
    /// A frame of 30 steps a second, in which delta is 1.
    static constexpr int64_t kDeltaOneFrame = 33333;

    /// Names the level and enters the transition room, where the room's loader is made.
    void StartLoad(const char* level, bool newLevel) {
        SetVariable(obj::obj_game_handler, var::current_level, Value(level));
        SetVariable(obj::obj_game_handler, var::new_level, newLevel ? 1 : 0);
        CallBuiltin("room_goto", room::rm_transition);
        Step();
    }
    static CInstance* Loader() { return FirstOf(obj::obj_level_loader); }
    static double Phase() { return GetVariable(Loader()->id, var::current_load_phase).real(); }
    static int32_t CurrentRoom() { return Room_CurrentIndex(); }

    /// Steps until the loader waits for the player; the phases seen, each once, in order.
    std::vector<double> StepToConfirm(int cap = 400) {
        std::vector<double> phases;
        for (int i = 0; i < cap && Loader() != nullptr && Phase() != 15; ++i) {
            Step();
            if (Loader() == nullptr) break;
            if (phases.empty() || phases.back() != Phase()) phases.push_back(Phase());
        }
        return phases;
    }
    /// Steps until the loader is gone; the steps it took.
    int StepToEnd(int cap = 200) {
        int steps = 0;
        while (Loader() != nullptr && steps < cap) {
            Step();
            ++steps;
        }
        return steps;
    }
    /// Puts a file of the game's folder (`working_directory`) where the game reads it first: in
    /// the save area.
    static void PutGameFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path(GameFilePath(name));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static void RemoveGameFile(const std::string& name) { std::filesystem::remove(GameFilePath(name)); }
    /// A level to be played as the game plays it: the experience counter, which the boot, held
    /// before it gets to it, has not made yet, and a profile that has seen the intro (its camera
    /// glide would start far from the player and the activation window put the level to sleep).
    static void PrepareToPlay() {
        if (InstanceCount(obj::obj_levelup_handler) == 0)
            Instance_CreateLayerByName(obj::obj_levelup_handler, 0, 0, "important_instances");
        Script(scr_data_write, "intro", "player", 1, 2);
    }
    /// The whole load of `level`, confirmed as soon as the loader waits.
    void LoadLevel(const char* level, bool newLevel) {
        StartLoad(level, newLevel);
        StepToConfirm();
        TapKey(input::kKeyEnter);
        Step();
        StepToEnd();
    }
};

} // namespace vornak::game::testing
