#pragma once

#include <cstdint>

#include "game/enemies/gardens_undead/demon.h"

// One step of a demon, section by section; the states are in demon_states.cpp.
namespace vornak::game {

class DemonStep {
  public:
    DemonStep(GameCode& code, const DemonKind& kind) : m_code(code), m_kind(kind) {}
    void Run();

  private:
    void HitReaction();
    void DeathStart();
    void DeathBlast();
    void Facing();
    void KnockbackEntry();
    void SpeedEasing();
    void Movement();
    void RunState();
    void ShieldLoopSound();
    void DrawAndSight();

    void Idle();
    void IdleDecision();
    void Walk();
    void Wander();
    void Lunge();
    void Summon();
    void Ring();
    void Vanish();
    void Appear();
    void Knockback();
    void Dying();

    bool ActIs(int32_t act);
    void SetAct(int32_t act);
    /// Puts the state's sprite on from its first frame; true on the step it was put on.
    bool Enter(int32_t act);
    void Animate(double speed);
    bool AnimationEnded();
    Value Frame();
    /// One of the demon's sounds at its position, a little off in pitch, at a gain within [low, high].
    void Sound(const Value& sound, double gainLow, double gainHigh);

    GameCode& m_code;
    const DemonKind& m_kind;
};

} // namespace vornak::game
