#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/frame/scripted_pad.h"
#include "engine/app/frame/watched_variable.h"

/// --input-script: keyboard and mouse events played into chosen steps, so a run without a
/// display can be driven as a player drives it. Main thread only.
namespace vornak {

/// The events of one script, one a line: "<step> down|up|tap <input>", "<step> mouse <x> <y>",
/// "<step> type <text>" (the UTF-8 text after the blank that follows "type", typed character by
/// character as the window's text input types it: it presses no key) or "<step> pad ..." (a
/// virtual game pad, scripted_pad.h).
/// Steps count from 1 (the first step of the pass, which takes no input, so events start at
/// step 2); the input is a vk_ constant name, a letter
/// or digit, a decimal virtual-key code 0..255, or mb_left / mb_right / mb_middle. Empty lines
/// and lines starting with "#" are skipped.
/// A line may wait for the game instead of naming its step: "when <obj>.<var> = <value> [<event>]"
/// fires once, in the first step that starts with the variable showing that text (read as
/// --watch reads it: "noone" while the object has no instance); the when lines fire in their
/// order, each from the step after the one before it fired. "+<n> <event>" comes n steps after
/// the when line above it fired.
class InputScript {
  public:
    /// Replaces the events with those of `text`. On a malformed line the script is left empty,
    /// `error` names the line and false is returned.
    bool Parse(std::string_view text, std::string& error);
    /// Parse on the file's contents; a file that cannot be read is an error too.
    bool Load(const std::string& path, std::string& error);
    void Clear();

    /// Fires the when line due in `step` if its variable shows its value now, then hands the
    /// events of `step` to the window side, in the order the script gives them, as the window's
    /// message handler hands real input over: the step then reads them.
    void Feed(int64_t step);

  private:
    enum class Action : uint8_t { Down, Up, Tap, Move, Type, Pad };
    struct Event {
        int64_t step = 0;     ///< the step, or the steps after its when line fired
        int32_t trigger = -1; ///< the when line it counts from; -1 for a numbered step
        Action action = Action::Down;
        int32_t key = 0;    ///< virtual-key code, or 0 for a mouse button
        int32_t button = 0; ///< 1..3 for a mouse button
        int32_t x = 0;
        int32_t y = 0;
        std::string text; ///< typed text
        PadEvent pad;
    };
    struct Trigger {
        WatchedVariable variable;
        std::string value;
        int64_t firedAt = -1; ///< the step it fired in; -1 until then
    };
    /// The complaint about the event of `words` from word `first` on, or "" once it is read into
    /// `event`.
    static std::string ParseEvent(std::string_view line, const std::vector<std::string_view>& words,
                                  size_t first, Event& event);
    /// The complaint about one line, or "" once its event (and when line) is added.
    static std::string ParseLine(std::string_view line, const std::vector<std::string_view>& words,
                                 std::vector<Event>& events, std::vector<Trigger>& triggers);
    void FireDueTrigger(int64_t step);
    int64_t StepOf(const Event& event) const;
    void Apply(const Event& event);

    std::vector<Event> m_events; ///< in file order
    std::vector<Trigger> m_triggers;
    ScriptedPad m_pad;
};

/// The script of the running program (empty unless --input-script was given).
InputScript& Runner_InputScript();

} // namespace vornak
