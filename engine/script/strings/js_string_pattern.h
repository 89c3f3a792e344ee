#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/builtins/builtin_function.h"

/// The String methods that take a pattern: a RegExp object, or a search text. Every position here
/// (match positions, `lastIndex`, a replacement function's position argument, split points) is a
/// byte offset into the UTF-8 text. Main thread only.
namespace vornak {

/// The `exec` result of a non-global pattern; every whole match of a global one as an Array, or
/// null without any.
VORNAK_BUILTIN(JS_String_Match);
/// The byte offset of the first match, or -1; `lastIndex` and `global` play no part.
VORNAK_BUILTIN(JS_String_Search);
/// The first occurrence of a search text, or the first (every, for a global pattern) match,
/// replaced by a template's expansion or a function's result.
VORNAK_BUILTIN(JS_String_Replace);
/// The pieces between separators (a text, or a pattern whose captures are kept between the
/// pieces), up to a limit.
VORNAK_BUILTIN(JS_String_Split);

/// The end of `separator` when `text` holds its bytes at `position`; nothing otherwise.
std::optional<std::size_t> JS_SplitMatchString(std::string_view text, std::size_t position,
                                               std::string_view separator);

} // namespace vornak
