#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vornak {

/// Differs from the script: json-c holds an integer beyond 64 bits at the largest one it can, so
/// a 5,000-digit member reads as 2^64 and no reader can tell. The text is given back with every
/// such integer (outside strings and comments) spelled as a real number, which reads as the
/// nearest double, or as an infinite one beyond the double range; none when it holds no such
/// integer.
std::optional<std::string> Json_OverlongIntegersAsReals(std::string_view text);

} // namespace vornak
