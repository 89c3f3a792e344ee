#pragma once

#include <cstdint>

#include "game/facade/engine_variable_access.h"
#include "game/registry/game_variables.h"
#include "tests/engine/world/variables_fixture.h"

namespace vornak::game::test {

/// The room of the variables fixture with the game's variables, reached through the engine's
/// access as the program installs it, and the references var::x and var::y resolved as the load
/// resolves them; the previous access and ids are put back afterwards.
class EngineAccessTest : public vornak::test::VariablesTest {
  protected:
    EngineAccessTest() : m_previous(Game_VariableAccess()), m_x(var::x.id), m_y(var::y.id) {
        g_instanceVariableCount = var::kCount;
        Game_InstallEngineVariableAccess();
        var::x.id = Id("x");
        var::y.id = Id("y");
    }
    ~EngineAccessTest() override {
        Game_SetVariableAccess(m_previous);
        var::x.id = m_x;
        var::y.id = m_y;
    }

  private:
    GameVariableAccess m_previous;
    std::int32_t m_x, m_y;
};

} // namespace vornak::game::test
