#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// --input-script: keyboard and mouse events played into chosen steps, so a run without a
/// display can be driven as a player drives it. Main thread only.
namespace vornak {

/// The events of one script, one a line: "<step> down|up|tap <input>", "<step> mouse <x> <y>" or
/// "<step> type <text>" (the UTF-8 text after the blank that follows "type", typed character by
/// character as the window's text input types it: it presses no key).
/// Steps count from 1 (the first step of the pass, which takes no input, so events start at
/// step 2); the input is a vk_ constant name, a letter
/// or digit, a decimal virtual-key code 0..255, or mb_left / mb_right / mb_middle. Empty lines
/// and lines starting with "#" are skipped.
class InputScript {
  public:
    /// Replaces the events with those of `text`. On a malformed line the script is left empty,
    /// `error` names the line and false is returned.
    bool Parse(std::string_view text, std::string& error);
    /// Parse on the file's contents; a file that cannot be read is an error too.
    bool Load(const std::string& path, std::string& error);
    void Clear() { m_events.clear(); }

    /// Hands the events of `step` to the window side, in the order the script gives them, as
    /// the window's message handler hands real input over: the step then reads them.
    void Feed(int64_t step) const;

  private:
    enum class Action : uint8_t { Down, Up, Tap, Move, Type };
    struct Event {
        int64_t step = 0;
        Action action = Action::Down;
        int32_t key = 0;    ///< virtual-key code, or 0 for a mouse button
        int32_t button = 0; ///< 1..3 for a mouse button
        int32_t x = 0;
        int32_t y = 0;
        std::string text; ///< typed text
    };
    static void Apply(const Event& event);

    std::vector<Event> m_events; ///< ordered by step, file order within a step
};

/// The script of the running program (empty unless --input-script was given).
InputScript& Runner_InputScript();

} // namespace vornak
