#pragma once

#include "game/facade/game_code.h"

// One run of Cornelius's step event: the encounter around his state machine, in the order of its
// sections. His state machine runs only on the step on which his animation ends.
namespace vornak::game {

class CorneliusStep {
  public:
    explicit CorneliusStep(GameCode& code) : m_code(code) {}

    void Run();

  private:
    /// No player, or a recorded defeat that turned him into his corpse: the step ends.
    bool Guards();
    void Face();
    void Speed();
    void Move();
    void Activate();
    void ActiveOrWaiting();
    void Breathe();
    void HitReaction();
    void FinalBlow();
    void Defeat();
    void CleanArena();
    void Bleed();
    void DialogueOver();

    GameCode& m_code;
};

} // namespace vornak::game
