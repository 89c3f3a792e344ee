#pragma once

#include <array>
#include <string_view>

#include <gmock/gmock.h>

// What a whole run of the game must never log: the runtime's error reports, and the warnings that
// something the game still held on to (an instance, a surface) was gone.
namespace vornak::test {

inline constexpr std::array<std::string_view, 2> kLoggedFaults{"ERROR!!!", "didn't exist"};

/// What a run that plays the game's own files as it wrote them logs neither: a stored value refused
/// as it is read, and a sound effect dropped for want of a free row.
inline constexpr std::array<std::string_view, 3> kRefusedOrDropped{"Data store: ", "SFX Limit too low",
                                                                   "Couldn't play SFX!"};

/// The first of `faults` that `text` holds, empty when it holds none.
template <size_t N>
std::string_view FirstFaultIn(std::string_view text, const std::array<std::string_view, N>& faults) {
    for (std::string_view fault : faults)
        if (text.find(fault) != std::string_view::npos) return fault;
    return {};
}

/// A log text, or one line of it, that holds none of the faults.
MATCHER(LogsNoFault, "logs no error report and no warning that something held was gone") {
    const std::string_view fault = FirstFaultIn(arg, kLoggedFaults);
    if (!fault.empty()) *result_listener << "it holds \"" << fault << "\"";
    return fault.empty();
}

/// A log text, or one line of it, that holds no refused value and no dropped sound.
MATCHER(LogsNoRefusalNorDroppedSound, "logs no refused stored value and no dropped sound effect") {
    const std::string_view fault = FirstFaultIn(arg, kRefusedOrDropped);
    if (!fault.empty()) *result_listener << "it holds \"" << fault << "\"";
    return fault.empty();
}

} // namespace vornak::test
