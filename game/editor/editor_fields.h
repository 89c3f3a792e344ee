#pragma once

#include <optional>
#include <string_view>

/// The number pairs of an editor level file's records: "D" (sprite list position + 1 times the
/// mirroring, "." object list position + 1) and the positions "P", "CP" and "LP<i>" (x "." y).
/// The file carries whole numbers only, so a field that is not two whole numbers around one
/// "." is damaged and reads as nothing.
namespace vornak::game {

struct EditorPair {
    double first;
    double second;
};

/// Two whole numbers around the first "."; the first may be negative (a mirrored "D").
std::optional<EditorPair> EditorField_ReadPair(std::string_view text);

/// A non-negative whole number ("LA").
std::optional<double> EditorField_ReadCount(std::string_view text);

/// A "D" field as the record's list positions (from 0) and mirroring (1 or -1).
struct EditorNames {
    double spritePosition;
    double objectPosition;
    double xscale;
};
std::optional<EditorNames> EditorField_ReadNames(std::string_view text);

} // namespace vornak::game
