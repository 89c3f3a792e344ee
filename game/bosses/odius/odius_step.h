#pragma once

#include "game/facade/game_code.h"

// One run of Odius's step event: the encounter around his state machine, in the order of its
// sections. His state machine runs only on the step on which his animation ends.
namespace vornak::game {

class OdiusStep {
  public:
    explicit OdiusStep(GameCode& code) : m_code(code) {}

    void Run();

  private:
    /// No player, or a recorded defeat that turned him into his corpse: the step ends.
    bool Guards();
    void Face();
    void Speed();
    void Move();
    void Activate();
    void ActiveOrWaiting();
    void Hit();
    void Rise();
    void FinalBlow();
    void Camera();
    void Regenerate();
    void Death();
    void FakeDeath();
    void RealDeath();
    /// What both deaths share after their own part: the camera on him and the box of his lines.
    void HoldTheScene(const Value& tree);
    void ClearTheArena();
    void DialogueOver();
    void MiasmaRing();

    GameCode& m_code;
};

} // namespace vornak::game
