#pragma once

#include <cstdint>

/// How a fuzz_script_text input is laid out. Bit 0 of byte 0 picks the reader; for a pattern, byte 1
/// holds the flags (bit 0 "g", bit 1 "i", bit 2 "m", bit 3 an unknown flag) and the rest is the
/// pattern, a zero byte, then the subject.
namespace vornak::test {

enum ScriptTextMode : std::uint8_t {
    kScriptTextRegExp = 0,
    kScriptTextJson = 1,
};

} // namespace vornak::test
