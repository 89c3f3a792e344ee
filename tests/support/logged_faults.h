#pragma once

#include <array>
#include <string_view>

#include <gmock/gmock.h>

// What a whole run of the game must never log: the runtime's error reports, and the warnings that
// something the game still held on to (an instance, a surface) was gone.
namespace vornak::test {

inline constexpr std::array<std::string_view, 2> kLoggedFaults{"ERROR!!!", "didn't exist"};

/// A log text, or one line of it, that holds none of the faults.
MATCHER(LogsNoFault, "logs no error report and no warning that something held was gone") {
    for (std::string_view fault : kLoggedFaults) {
        if (std::string_view(arg).find(fault) != std::string_view::npos) {
            *result_listener << "it holds \"" << fault << "\"";
            return false;
        }
    }
    return true;
}

} // namespace vornak::test
