/*
 * Parses the words of a script's pad line into a PadEvent and plays such events on a virtual pad.
 * PadEvent_Parse checks names and ranges, so Apply passes the values on unchanged; the pad is made
 * only when an attach event arrives.
 */
#include "engine/app/frame/scripted_pad.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/core/report/console.h"

namespace vornak {

namespace {

// Names match exactly, including case. The array size must equal the number of entries, because a
// spare element would have an empty name that an empty word could match.
constexpr std::array<std::pair<std::string_view, VirtualPadButton>, 15> kButtons = {{
    {"a", VirtualPadButton::A},
    {"b", VirtualPadButton::B},
    {"x", VirtualPadButton::X},
    {"y", VirtualPadButton::Y},
    {"back", VirtualPadButton::Back},
    {"guide", VirtualPadButton::Guide},
    {"start", VirtualPadButton::Start},
    {"leftstick", VirtualPadButton::LeftStick},
    {"rightstick", VirtualPadButton::RightStick},
    {"leftshoulder", VirtualPadButton::LeftShoulder},
    {"rightshoulder", VirtualPadButton::RightShoulder},
    {"dpup", VirtualPadButton::DpadUp},
    {"dpdown", VirtualPadButton::DpadDown},
    {"dpleft", VirtualPadButton::DpadLeft},
    {"dpright", VirtualPadButton::DpadRight},
}};

constexpr std::array<std::pair<std::string_view, VirtualPadAxis>, 6> kAxes = {{
    {"leftx", VirtualPadAxis::LeftX},
    {"lefty", VirtualPadAxis::LeftY},
    {"rightx", VirtualPadAxis::RightX},
    {"righty", VirtualPadAxis::RightY},
    {"lefttrigger", VirtualPadAxis::LeftTrigger},
    {"righttrigger", VirtualPadAxis::RightTrigger},
}};

// `out` is written only on a match, so a failed search keeps the caller's value.
template <typename Table, typename Value> bool Find(const Table& table, std::string_view name, Value& out) {
    for (const auto& [entry, value] : table) {
        if (entry != name) continue;
        out = value;
        return true;
    }
    return false;
}

bool Number(std::string_view word, float& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so "0.5x" fails, and so does "1.5" by range. A NaN fails
    // too, as both comparisons are false for it.
    return error == std::errc() && end == word.data() + word.size() && value >= -1 && value <= 1;
}

} // namespace

// The word count is part of each form, so "attach now" falls through to the general complaint.
// After a complaint the event may be partly changed, for instance its axis set but not its value,
// and must not be played.
std::string PadEvent_Parse(const std::vector<std::string_view>& words, PadEvent& event) {
    const std::string_view what = words.empty() ? std::string_view() : words[0];
    if (words.size() == 1 && (what == "attach" || what == "detach")) {
        event.kind = what == "attach" ? PadEvent::Kind::Attach : PadEvent::Kind::Detach;
        return "";
    }
    if (words.size() == 2 && (what == "down" || what == "up")) {
        if (!Find(kButtons, words[1], event.button)) return "unknown pad button";
        event.kind = PadEvent::Kind::Button;
        event.down = what == "down";
        return "";
    }
    if (words.size() == 3 && what == "axis") {
        if (!Find(kAxes, words[1], event.axis)) return "unknown pad axis";
        if (!Number(words[2], event.value)) return "a pad axis takes a value from -1 to 1";
        event.kind = PadEvent::Kind::Axis;
        return "";
    }
    return "expected \"pad attach\", \"pad detach\", \"pad down|up <button>\" or \"pad axis <axis> <value>\"";
}

void ScriptedPad::Apply(const PadEvent& event) {
    switch (event.kind) {
    case PadEvent::Kind::Attach: {
        // The pad outlives a detach, so a later attach uses the same object instead of making
        // another.
        if (!m_pad) {
            PlatformResult<std::unique_ptr<VirtualPad>> made = VirtualPad_Make(GamepadBackend::Sdl2);
            if (!made) {
                ReleaseConsole().Output("Input script: no pad: %s\n", made.Message().c_str());
                // m_pad is still null here, so button and axis events are ignored and the next
                // attach tries to make a pad again.
                return;
            }
            m_pad = std::move(made.Value());
        }
        if (PlatformStatus attached = m_pad->Attach(); !attached)
            ReleaseConsole().Output("Input script: no pad: %s\n", attached.Message().c_str());
        return;
    }
    case PadEvent::Kind::Detach:
        // Detaching, pressing or moving before a pad has been made does nothing.
        if (m_pad) m_pad->Detach();
        return;
    case PadEvent::Kind::Button:
        if (m_pad) m_pad->SetButton(event.button, event.down);
        return;
    case PadEvent::Kind::Axis:
        if (m_pad) m_pad->SetAxis(event.axis, event.value);
        return;
    }
}

} // namespace vornak
