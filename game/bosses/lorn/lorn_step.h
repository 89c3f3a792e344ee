#pragma once

#include "game/facade/game_code.h"

// One run of Lorn's step event: the encounter around his state machine, in the order of its
// sections. His state machine runs only on the step on which his animation ends.
namespace vornak::game {

class LornStep {
  public:
    explicit LornStep(GameCode& code) : m_code(code) {}

    void Run();

  private:
    /// No player, or a recorded defeat that turned him into his corpse: the step ends.
    bool Guards();
    void Trigger();
    void Shadow();
    void Camera();
    void Decide();
    void Hearing();
    void Hit();
    void FinishingBlow();
    void Death();
    void DeathRewards();
    void DialogueOver();
    void LungeGlide();
    void Walk();
    void Plan();
    void Draw();

    GameCode& m_code;
};

} // namespace vornak::game
