#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/audio/audio_test_support.h"

// What the music tests share: handlers made for a level, events run at a chosen delta, and
// playlists read back row by row.
namespace vornak::game::testing {

class MusicTest : public AudioTest {
  protected:
    /// A handler `object` created in the current room as the level loader makes it, for `level`.
    static void CreateForLevel(int32_t object, const char* level) {
        SetVariable(obj::obj_game_handler, var::current_level, Value(level));
        CallBuiltin(builtin::instance_create_layer, 0, 0, "important_instances", object);
    }
    /// A player with `hp` and `sanity`, of a profile that has seen the intro: a new profile's
    /// player in "Shore" would begin it, with the inventory window of a started game.
    static void CreatePlayer(double hp, double sanity) {
        Script(scr_data_write, "intro", "player", 1, 2);
        CallBuiltin(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_player);
        SetVariable(obj::obj_player, var::player_hp, Value(hp));
        SetVariable(obj::obj_player, var::player_sanity, Value(sanity));
    }
    /// Runs `event` on every instance of `object` with global delta 1, as a step at 30 steps a
    /// second would.
    static void RunEvent(int32_t object, void (*event)(CInstance*, CInstance*), int count = 1) {
        SetGlobal(var::delta, Value(1));
        GameCode code("music_test", nullptr, nullptr);
        for (int i = 0; i < count; ++i)
            code.With(object, [&] { event(code.SelfInstance(), code.SelfInstance()); });
    }
    /// Row `row` of a playlist, layer by layer.
    static std::vector<double> PlaylistRow(const Value& playlist, int32_t row) {
        std::vector<double> layers;
        const int32_t count = CallBuiltin(builtin::array_length_2d, playlist, row).int32();
        for (int32_t i = 0; i < count; ++i)
            layers.push_back(game::Element(playlist, ElementIndex(row, i)).real());
        return layers;
    }
    static std::vector<std::vector<double>> PlaylistRows(const Value& playlist) {
        std::vector<std::vector<double>> rows;
        const int32_t height = CallBuiltin(builtin::array_height_2d, playlist).int32();
        for (int32_t row = 0; row < height; ++row)
            rows.push_back(PlaylistRow(playlist, row));
        return rows;
    }
    /// The layer factor the audio handler keeps for `sound`.
    static double LayerFactor(double sound) {
        return CallBuiltin(builtin::ds_map_find_value, Handler(var::audio_layer_data), sound).real();
    }
};

} // namespace vornak::game::testing
