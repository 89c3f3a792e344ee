#pragma once

#include "game/facade/engine_variable_access.h"
#include "game/registry/game_variables.h"
#include "tests/engine/world/variables_fixture.h"

namespace vornak::game::test {

/// The room of the variables fixture with the game's variables, reached through the engine's
/// access as the program installs it; the previous access is put back afterwards.
class EngineAccessTest : public vornak::test::VariablesTest {
  protected:
    EngineAccessTest() : m_previous(Game_VariableAccess()) {
        g_instanceVariableCount = var::kCount;
        Game_InstallEngineVariableAccess();
    }
    ~EngineAccessTest() override { Game_SetVariableAccess(m_previous); }

  private:
    GameVariableAccess m_previous;
};

} // namespace vornak::game::test
