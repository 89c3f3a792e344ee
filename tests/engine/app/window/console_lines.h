#pragma once

#include "engine/core/report/console.h"

#include <string>
#include <string_view>
#include <vector>

namespace vornak::test {

/// Keeps every message either console prints while it lives (through the system debugger copy).
class ConsoleLines {
  public:
    ConsoleLines() {
        Lines().clear();
        Console_SetSystemDebugOutput([](const char* text) { Lines().emplace_back(text); });
        Console_SetSystemDebugCopy(true);
    }
    ~ConsoleLines() {
        Console_SetSystemDebugCopy(false);
        Console_SetSystemDebugOutput(nullptr);
    }
    ConsoleLines(const ConsoleLines&) = delete;
    ConsoleLines& operator=(const ConsoleLines&) = delete;

    /// How many messages contain `part`.
    static int Count(std::string_view part) {
        int count = 0;
        for (const std::string& line : Lines())
            count += line.find(part) != std::string::npos;
        return count;
    }

  private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
};

} // namespace vornak::test
