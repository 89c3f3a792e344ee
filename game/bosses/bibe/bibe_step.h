#pragma once

#include "game/facade/game_code.h"

// One run of Bibe's step event, in the order of its sections: the encounter around his state
// machine, which runs only on the step on which his animation ends.
namespace vornak::game {

class BibeStep {
  public:
    explicit BibeStep(GameCode& code) : m_code(code) {}

    void Run();

  private:
    /// No player, or a recorded defeat that turned him into his corpse: the step ends.
    bool Guards();
    void EncounterStart();
    void ActiveOrWaiting();
    void HitReaction();
    void Camera();
    void HealthFromMinions();
    void Waves();
    void FireWave();
    void Death();
    void ClearTheStage();

    GameCode& m_code;
};

} // namespace vornak::game
