/*
 * Turns the text of a stored level field into numbers, or into nothing when the text is damaged.
 * One parser reads a single whole number, the pair reader applies it to both sides of the dot, and
 * the names reader builds on the pair, so a refusal at the bottom passes up unchanged.
 */
#include "game/editor/editor_fields.h"

#include <charconv>
#include <cstdint>

namespace vornak::game {
namespace {

/// The largest whole number a field carries; beyond it a double no longer counts in ones.
constexpr int64_t kLargestWhole = int64_t{1} << 52;

// The whole text must be consumed, so "12a" and "1.2" are refused, as is a leading space or plus
// sign.
std::optional<double> ReadWhole(std::string_view text, bool signedAllowed) {
    if (text.empty() || (text[0] == '-' && !signedAllowed)) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value > kLargestWhole || value < -kLargestWhole) return std::nullopt;
    return static_cast<double>(value);
}

} // namespace

std::optional<EditorPair> EditorField_ReadPair(std::string_view text) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::optional<double> first = ReadWhole(text.substr(0, dot), true);
    // A second dot lands in this half and fails it: "1.2.3" leaves "2.3".
    const std::optional<double> second = ReadWhole(text.substr(dot + 1), false);
    if (!first || !second) return std::nullopt;
    return EditorPair{*first, *second};
}

std::optional<double> EditorField_ReadCount(std::string_view text) {
    return ReadWhole(text, false);
}

std::optional<EditorNames> EditorField_ReadNames(std::string_view text) {
    const std::optional<EditorPair> pair = EditorField_ReadPair(text);
    // Positions are stored one up, so zero is invalid; "-3.5" gives sprite 2, object 4, mirroring
    // -1.
    if (!pair || pair->first == 0 || pair->second < 1) return std::nullopt;
    const bool mirrored = pair->first < 0;
    return EditorNames{(mirrored ? -pair->first : pair->first) - 1, pair->second - 1, mirrored ? -1.0 : 1.0};
}

} // namespace vornak::game
