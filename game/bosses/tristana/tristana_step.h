#pragma once

#include "game/facade/game_code.h"

// One run of Tristana's step event: the encounter around her state machine, in the order of its
// sections. Her state machine runs only on the step on which her animation ends.
namespace vornak::game {

class TristanaStep {
  public:
    explicit TristanaStep(GameCode& code) : m_code(code) {}

    void Run();

  private:
    /// No player, or a recorded defeat that turned her into her corpse: the step ends.
    bool Guards();
    void WakeCue();
    void ScreamCue();
    void Lullaby();
    void FaceAndMove();
    void Activate();
    void ActiveOrWaiting();
    void DrawPlacenta();
    void HitReaction();
    void FinalBlow();
    void Defeat();
    void DialogueOver();

    GameCode& m_code;
    /// The player's distance this step.
    Value m_playerDistance;
};

} // namespace vornak::game
