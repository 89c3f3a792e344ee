#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/world/saved/saved_game_fixture.h"

/// The saved-game tests' world (two rooms of one object, two globals, two instance variables)
/// for the fuzz target and its seed writer, which run it outside the test runner.
namespace vornak::test {

class SavedGameWorld final : public SavedGameTest {
  public:
    void TestBody() override {}

    /// The running game as a saved stream.
    std::vector<std::uint8_t> Save() {
        IBuffer buffer(0, buffer_grow, 1);
        std::string error;
        if (!Game_WriteState(buffer, &error)) return {};
        return std::vector<std::uint8_t>(buffer.Data(), buffer.Data() + buffer.Position());
    }

    using SavedGameTest::Global;
    using SavedGameTest::SetVariable;
};

} // namespace vornak::test
