#include "engine/app/frame/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/utf8_codec.h"
#include "engine/data/constant_table.h"
#include "engine/input/input.h"

namespace vornak {
namespace {

constexpr int32_t kHighestKeyCode = 255;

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

template <typename Number> std::optional<Number> Decimal(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

struct Input {
    int32_t key = 0;
    int32_t button = 0;
};

/// The text after the blank that follows the word "type" of `line`, or nothing when there is none.
std::optional<std::string_view> TypedText(std::string_view line, std::string_view typeWord) {
    const size_t after = static_cast<size_t>(typeWord.data() + typeWord.size() - line.data());
    if (after >= line.size()) return std::nullopt;
    std::string_view text = line.substr(after + 1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    return text;
}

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

bool InputScript::Parse(std::string_view text, std::string& error) {
    m_events.clear();
    std::vector<Event> events;
    size_t lineNumber = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].starts_with("#")) continue;

        auto malformed = [&](const char* why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": \"" + std::string(line) + "\"";
            return false;
        };
        const std::optional<int64_t> step = Decimal<int64_t>(words[0]);
        // The first step starts the window side from the step's own state, so it takes no input.
        if (!step || *step < 2) return malformed("the step must be a whole number from 2");
        if (words.size() < 2) return malformed("expected down, up, tap, mouse or type after the step");
        Event event;
        event.step = *step;
        if (words[1] == "type") {
            const std::optional<std::string_view> text = TypedText(line, words[1]);
            if (!text) return malformed("expected \"<step> type <text>\"");
            event.action = Action::Type;
            event.text = std::string(*text);
        } else if (words[1] == "mouse") {
            const std::optional<int32_t> x = words.size() == 4 ? Decimal<int32_t>(words[2]) : std::nullopt;
            const std::optional<int32_t> y = words.size() == 4 ? Decimal<int32_t>(words[3]) : std::nullopt;
            if (!x || !y) return malformed("expected \"<step> mouse <x> <y>\"");
            event.action = Action::Move;
            event.x = *x;
            event.y = *y;
        } else {
            if (words[1] == "down") {
                event.action = Action::Down;
            } else if (words[1] == "up") {
                event.action = Action::Up;
            } else if (words[1] == "tap") {
                event.action = Action::Tap;
            } else {
                return malformed("expected down, up, tap, mouse or type after the step");
            }
            const std::optional<Input> input = words.size() == 3 ? ParseInput(words[2]) : std::nullopt;
            if (!input)
                return malformed("expected one key (vk_ name, letter, digit or code 0..255) or mouse button");
            event.key = input->key;
            event.button = input->button;
        }
        events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.step < b.step; });
    m_events = std::move(events);
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    m_events.clear();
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

void InputScript::Feed(int64_t step) const {
    const auto first = std::lower_bound(m_events.begin(), m_events.end(), step,
                                        [](const Event& event, int64_t at) { return event.step < at; });
    for (auto event = first; event != m_events.end() && event->step == step; ++event)
        Apply(*event);
}

void InputScript::Apply(const Event& event) {
    if (event.action == Action::Type) {
        for (size_t at = 0; at < event.text.size();)
            IO_WindowChar(Utf8_Next(event.text, at));
        return;
    }
    const InputState& state = IO_State();
    const int32_t x = state.window.mouseX;
    const int32_t y = state.window.mouseY;
    const bool press = event.action == Action::Down || event.action == Action::Tap;
    const bool release = event.action == Action::Up || event.action == Action::Tap;
    if (event.action == Action::Move) IO_WindowMouseMove(event.x, event.y);
    if (press)
        event.button != 0 ? IO_WindowMouseDown(event.button, x, y) : IO_WindowKeyDown(event.key, false);
    if (release) event.button != 0 ? IO_WindowMouseUp(event.button, x, y) : IO_WindowKeyUp(event.key);
}

InputScript& Runner_InputScript() {
    static InputScript script;
    return script;
}

} // namespace vornak
