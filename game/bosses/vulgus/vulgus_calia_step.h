#pragma once

#include "game/facade/game_code.h"

// One run of Vulgus Calia's step event: the encounter around her state machine, in the order of
// its sections. Her state machine runs only on the step on which her animation ends a cycle.
namespace vornak::game {

class VulgusCaliaStep {
  public:
    explicit VulgusCaliaStep(GameCode& code) : m_code(code) {}

    void Run();

  private:
    /// No player, or a recorded defeat that turned her into her corpse: the step ends.
    bool Guards();
    void EncounterStart();
    void ActiveOrWaiting();
    void Hurt();
    void Death();
    void EndTheFight();

    GameCode& m_code;
};

} // namespace vornak::game
