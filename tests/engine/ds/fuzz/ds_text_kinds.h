#pragma once

#include <cstdint>

/// The first byte of every input of the data-structure text fuzz target: which reader the rest
/// of the input goes to. The seed writer and the target agree on it through this header.
namespace vornak::test {

enum class DsTextReader : std::uint8_t {
    Map,
    List,
    Stack,
    Queue,
    Grid,
    Priority,
    SecureMap,
    Count,
};

/// Bit 7 of the first byte asks for the legacy reading of a text.
constexpr std::uint8_t kDsTextLegacyBit = 0x80;

} // namespace vornak::test
