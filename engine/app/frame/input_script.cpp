/*
 * Turns a script's text into events and when lines, then plays them into the window side of the
 * input as the steps go by. Parse builds both lists aside and stores them only if no line fails.
 * Feed, given a step's number, first lets a when line fire and then applies the events whose step
 * has come. An event names its when line by index, so the two lists belong together and are
 * replaced and cleared together.
 */
#include "engine/app/frame/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/strings/utf8_codec.h"
#include "engine/data/constant_table.h"
#include "engine/input/input.h"

namespace vornak {
namespace {

constexpr int32_t kHighestKeyCode = 255;

// The words are views into `line` and live only as long as its text; TypedText relies on them
// pointing into it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        const size_t start = at;
        while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The whole word must be the number: "12x", an empty word and a value too large for the type all
// give nothing. A leading minus is read, so callers that need a range check it themselves.
template <typename Number> std::optional<Number> Decimal(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// A button of 0 means the input is a key, so key code 0 still counts as a key.
struct Input {
    int32_t key = 0;
    int32_t button = 0;
};

/// The text after the blank that follows the word "type" of `line`, or nothing when there is none.
std::optional<std::string_view> TypedText(std::string_view line, std::string_view typeWord) {
    // In "5 type  hi" the word ends at 6 and the text starts at 7, so the second blank is typed
    // too.
    const size_t after = static_cast<size_t>(typeWord.data() + typeWord.size() - line.data());
    if (after >= line.size()) return std::nullopt;
    std::string_view text = line.substr(after + 1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    return text;
}

// One digit is the key of that character, so "5" gives code 53, while "05" and "13" are read as
// the codes 5 and 13. An unknown vk_ name or a code above 255 gives nothing.
std::optional<Input> ParseInput(std::string_view word) {
    if (word == "mb_left" || word == "mb_right" || word == "mb_middle")
        return Input{0, static_cast<int32_t>(*BuiltinConstantNames().Lookup(word))};
    if (word.starts_with("vk_")) {
        const double* code = BuiltinConstantNames().Lookup(word);
        if (code == nullptr) return std::nullopt;
        return Input{static_cast<int32_t>(*code), 0};
    }
    // A letter or digit is its key: their virtual-key codes are the upper-case characters.
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0])))
        return Input{std::toupper(static_cast<unsigned char>(word[0])), 0};
    const std::optional<int32_t> code = Decimal<int32_t>(word);
    if (!code || *code < 0 || *code > kHighestKeyCode) return std::nullopt;
    return Input{*code, 0};
}

} // namespace

// `first` is the index of the action word: 1 after a step, 4 after a when line's value. A refused
// event may be partly filled; ParseLine then drops it.
std::string InputScript::ParseEvent(std::string_view line, const std::vector<std::string_view>& words,
                                    size_t first, Event& event) {
    if (words.size() <= first) return "expected down, up, tap, mouse, type or pad after the step";
    const std::string_view action = words[first];
    const size_t arguments = words.size() - first - 1;
    if (action == "pad") {
        event.action = Action::Pad;
        return PadEvent_Parse(std::vector<std::string_view>(
                                  words.begin() + static_cast<std::ptrdiff_t>(first) + 1, words.end()),
                              event.pad);
    }
    if (action == "type") {
        // Taken from the line and not from the words, which have lost the blanks between them.
        const std::optional<std::string_view> text = TypedText(line, action);
        if (!text) return "expected \"<step> type <text>\"";
        event.action = Action::Type;
        event.text = std::string(*text);
        return "";
    }
    if (action == "mouse") {
        // The count is tested first, so a missing word is not read.
        const std::optional<int32_t> x = arguments == 2 ? Decimal<int32_t>(words[first + 1]) : std::nullopt;
        const std::optional<int32_t> y = arguments == 2 ? Decimal<int32_t>(words[first + 2]) : std::nullopt;
        if (!x || !y) return "expected \"<step> mouse <x> <y>\"";
        event.action = Action::Move;
        event.x = *x;
        event.y = *y;
        return "";
    }
    if (action == "down") {
        event.action = Action::Down;
    } else if (action == "up") {
        event.action = Action::Up;
    } else if (action == "tap") {
        event.action = Action::Tap;
    } else {
        return "expected down, up, tap, mouse, type or pad after the step";
    }
    const std::optional<Input> input = arguments == 1 ? ParseInput(words[first + 1]) : std::nullopt;
    if (!input) return "expected one key (vk_ name, letter, digit or code 0..255) or mouse button";
    event.key = input->key;
    event.button = input->button;
    return "";
}

// `words` must not be empty. With "when obj.hp = 0 tap a" as the first when line, trigger 0 is
// added and the event gets trigger 0 and step 0, so it plays in the very step the line fires.
std::string InputScript::ParseLine(std::string_view line, const std::vector<std::string_view>& words,
                                   std::vector<Event>& events, std::vector<Trigger>& triggers) {
    Event event;
    size_t first = 1;
    if (words[0] == "when") {
        // when <obj>.<var> = <value> [<event>]
        Trigger trigger;
        if (words.size() < 4 || words[2] != "=" || !trigger.variable.SetName(words[1]))
            return "expected \"when <obj>.<var> = <value> [<event>]\"";
        // The value is a single word, so a text with blanks in it cannot be waited for.
        trigger.value = std::string(words[3]);
        // Added before the event is read; if that fails, Parse drops both lists.
        triggers.push_back(std::move(trigger));
        if (words.size() == 4) return "";
        event.trigger = static_cast<int32_t>(triggers.size()) - 1;
        first = 4;
    } else if (words[0].starts_with("+")) {
        const std::optional<int64_t> after = Decimal<int64_t>(words[0].substr(1));
        if (!after || *after < 0) return "the steps after a when line must be a whole number from 0";
        if (triggers.empty()) return "a \"+<n>\" step counts from a when line above it";
        event.trigger = static_cast<int32_t>(triggers.size()) - 1;
        event.step = *after;
    } else {
        const std::optional<int64_t> step = Decimal<int64_t>(words[0]);
        // The first step starts the window side from the step's own state, so it takes no input.
        if (!step || *step < 2) return "the step must be a whole number from 2";
        event.step = *step;
    }
    std::string complaint = ParseEvent(line, words, first, event);
    if (complaint.empty()) events.push_back(std::move(event));
    return complaint;
}

bool InputScript::Parse(std::string_view text, std::string& error) {
    Clear();
    std::vector<Event> events;
    std::vector<Trigger> triggers;
    size_t lineNumber = 0;
    size_t at = 0;
    // `at` ends one past the text, with or without a newline on the last line; after a final
    // newline one more empty line is read and skipped.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].starts_with("#")) continue;
        const std::string complaint = ParseLine(line, words, events, triggers);
        if (!complaint.empty()) {
            error =
                "line " + std::to_string(lineNumber) + ": " + complaint + ": \"" + std::string(line) + "\"";
            return false;
        }
    }
    m_events = std::move(events);
    m_triggers = std::move(triggers);
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    // Done before the file is opened, so an unreadable file leaves no events of an earlier script
    // behind.
    Clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    if (!Parse(contents.str(), error)) {
        error = "\"" + path + "\" " + error;
        return false;
    }
    return true;
}

void InputScript::Clear() {
    m_events.clear();
    m_triggers.clear();
}

// At most one when line fires in a call: the loop passes over the fired ones, tests the first that
// is left and returns either way. If one fired in step 40, the next can fire from 41 on.
void InputScript::FireDueTrigger(int64_t step) {
    // The first when line that has not fired, once the one before it fired in an earlier step.
    int64_t previous = 0;
    for (Trigger& trigger : m_triggers) {
        if (trigger.firedAt >= 0) {
            previous = trigger.firedAt;
            continue;
        }
        if (previous < step && step >= 2 && trigger.variable.Current() == trigger.value)
            trigger.firedAt = step;
        return;
    }
}

// An event whose when line has not fired gets -1, which matches no step. If the line fired in step
// 40, "+5" comes in step 45.
int64_t InputScript::StepOf(const Event& event) const {
    if (event.trigger < 0) return event.step;
    const int64_t fired = m_triggers[static_cast<size_t>(event.trigger)].firedAt;
    return fired < 0 ? -1 : fired + event.step;
}

// The when line goes first, so its event with 0 steps to wait is played in this same call. The
// step must match exactly: events of a step that is not fed are not made up for later.
void InputScript::Feed(int64_t step) {
    FireDueTrigger(step);
    for (const Event& event : m_events)
        if (StepOf(event) == step) Apply(event);
}

void InputScript::Apply(const Event& event) {
    if (event.action == Action::Pad) return m_pad.Apply(event.pad);
    if (event.action == Action::Type) {
        // Utf8_Next moves `at` past the character it reads; the loop has no advance of its own.
        for (size_t at = 0; at < event.text.size();)
            IO_WindowChar(Utf8_Next(event.text, at));
        return;
    }
    const InputState& state = IO_State();
    // Button lines carry no position, so a press or release happens where the window side has the
    // mouse at this moment.
    const int32_t x = state.window.mouseX;
    const int32_t y = state.window.mouseY;
    const bool press = event.action == Action::Down || event.action == Action::Tap;
    const bool release = event.action == Action::Up || event.action == Action::Tap;
    if (event.action == Action::Move) IO_WindowMouseMove(event.x, event.y);
    // A tap runs this and the release below in one call, the press first.
    if (press)
        event.button != 0 ? IO_WindowMouseDown(event.button, x, y) : IO_WindowKeyDown(event.key, false);
    if (release) event.button != 0 ? IO_WindowMouseUp(event.button, x, y) : IO_WindowKeyUp(event.key);
}

InputScript& Runner_InputScript() {
    static InputScript script;
    return script;
}

} // namespace vornak
