#pragma once

#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

// What the console's tests share: a console in a booted game, and typing as the window's text
// input types.
namespace vornak::game::testing {

/// Typing into a console made on top of the fixture `Base` (a booted game).
template <typename Base> class ConsoleOn : public Base {
  protected:
    /// Makes the console; the input's first step takes the window's state over, typed text and all.
    void MakeConsole() {
        IO_SetKeyboardString("");
        m_console = CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_debugger).int32();
        this->Step();
    }
    /// Types `text` as the window reports typed characters, then runs one step.
    void Type(std::string_view text) {
        for (char32_t ch : Characters(text))
            IO_WindowChar(ch);
        this->Step();
    }
    /// The characters of the UTF-8 text `text`.
    static std::u32string Characters(std::string_view text) {
        std::u32string characters;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte >= 0xC0 && i + 1 < text.size()) {
                characters.push_back(((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu));
            } else {
                characters.push_back(byte);
            }
        }
        return characters;
    }
    /// Opens the console with the backquote.
    void Open() { Type("`"); }
    /// Types `line` into the open console and submits it with Enter.
    void Submit(std::string_view line) {
        Type(line);
        this->TapKey(input::kKeyEnter);
    }
    Value Console(int32_t slot, int32_t index = kNoArrayIndex) const {
        return GetVariable(m_console, slot, index);
    }
    static std::string Typed() { return IO_GetKeyboardString(); }

    int32_t m_console = -1;
};

/// A booted game held in room 0 with one console in it.
class ConsoleTest : public ConsoleOn<GameTest> {
  protected:
    void SetUp() override {
        Boot();
        HoldBoot();
        MakeConsole();
    }
};

} // namespace vornak::game::testing
