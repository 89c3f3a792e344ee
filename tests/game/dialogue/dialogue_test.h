#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/code/script_table.h"
#include "game/facade/script_constants.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

/// The game booted and held in its first room, where a dialogue box can be opened, with trees
/// built through the model's own scripts.
namespace vornak::game::testing {

inline bool Alive(int32_t box) {
    return CallBuiltin("instance_exists", box).real() > 0.5;
}
inline bool IsMap(const Value& map) {
    return CallBuiltin(builtin::ds_exists, map, 1).real() > 0.5;
}
/// How many of the first `count` map numbers name a map (the loaded texts take thousands).
inline int32_t MapsInUse(int32_t count = 1 << 16) {
    int32_t maps = 0;
    for (int32_t i = 0; i < count; ++i)
        maps += IsMap(i) ? 1 : 0;
    return maps;
}

class DialogueTest : public GameTest {
  protected:
    /// The number of a compiled script in the game data's script table.
    static int32_t ScriptNumber(const char* name) { return Script_FindByName(name); }

    void SetUp() override {
        Boot();
        HoldBoot();
        SetGlobal(var::delta, 1);
        // The run-time fonts are set later in the boot; the box draws with the HUD's font.
        SetGlobal(var::font_hud, font::font_hud_numbers);
        // The run's very first step sees no key tapped in it; the tests start one step in.
        Step();
    }

    /// A verse of the lines.
    static Value Verse(std::initializer_list<const char*> lines) {
        const Value verse = Script(scr_dialog_verse_create);
        for (const char* line : lines)
            Script(scr_dialog_verse_add_line, verse, line);
        return verse;
    }
    /// A tree with one verse of the lines under verse number 0.
    static Value OneVerseTree(std::initializer_list<const char*> lines) {
        const Value tree = Script(scr_dialog_tree_create);
        Script(scr_dialog_tree_add_verse, tree, Verse(lines));
        return tree;
    }
    /// A callback that writes `line` to the debug log when it runs.
    static Value LogCallback(const char* line) {
        return Script(scr_dialog_callback_create, ScriptNumber("scr_log_error"), line);
    }
    /// A visibility callback that answers `answer`: the data store's default for a key never written.
    static Value Answering(const Value& answer) {
        return Script(scr_dialog_callback_create, ScriptNumber("scr_data_read"), "dialogue test", "never",
                      answer);
    }
    /// A choice leading to `next` that logs `line` when picked, visible as `visibility` answers.
    static Value Choice(const char* text, double next, const Value& visibility, const char* line) {
        return Script(scr_dialog_choice_create, text, next, visibility, LogCallback(line));
    }

    /// A variable of a box: one of the game's (var::<name> slot) or a built-in one.
    template <typename Variable> static Value Box(int32_t box, const Variable& variable) {
        return GetVariable(box, variable);
    }
    template <typename Variable> static double BoxReal(int32_t box, const Variable& variable) {
        return GetVariable(box, variable).real();
    }
};

} // namespace vornak::game::testing
