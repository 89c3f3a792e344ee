#pragma once

#include "game/facade/game_code.h"

// One run of Putrus's step event: the encounter around his state machine, in the order of its
// sections. His state machine runs only on the step on which his animation ends.
namespace vornak::game {

class PutrusStep {
  public:
    explicit PutrusStep(GameCode& code) : m_code(code) {}

    void Run();

  private:
    /// No player, or a recorded defeat that turned him into his corpse: the step ends.
    bool Guards();
    void TrackTarget();
    void Slide();
    void StartEncounter();
    void ActiveOrWaiting();
    void HitReaction();
    void Camera();
    void Death();
    void ClearTheFight();

    GameCode& m_code;
};

} // namespace vornak::game
