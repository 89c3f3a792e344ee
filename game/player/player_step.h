#pragma once

#include "game/facade/game_code.h"

// One run of the player's step event. The sections run in a fixed order, each a method; what
// the input asks for is decided once, in the intents, which the later sections read and may clear.
namespace vornak::game {

/// The per-step intent flags: alive for one run of the step event.
struct PlayerIntents {
    bool inventory_open = false;
    bool input_blocked = false;
    bool wants_move = false;
    bool wants_run = false;
    bool wants_dodge = false;
    bool wants_heavy_combo = false;
    bool wants_basic_combo = false;
    bool wants_aim = false;
    bool wants_shoot = false;
    bool wants_sneak = false;
    bool wants_parry = false;
    bool wants_loot_or_pray = false;
    bool wants_interact = false;
    bool wants_inventory = false;
    /// Whether a dodge roll may start in this step (the roll rule that closes the melee section).
    bool roll_permitted = false;
};

class PlayerStep {
  public:
    explicit PlayerStep(GameCode& code);

    /// Runs the sections in their order; a dead player's step is the death branch alone.
    void Run();

  private:
    /// Bookkeeping, cutscene rule, regeneration, clamps, blindness, hitbox; false when the
    /// player is dead and the rest of the step must not run.
    bool Prologue();
    void Regenerate();
    void UpdateHitbox();

    void InputAndBuffers();
    void DebounceFacing();
    void BlockInput();
    void CountAttackBuffers();
    void DecideIntents();
    void RequestQuickUse();
    void KeepDodgeAndParryBuffers();

    void SpeedsAndAcceleration();
    void ToggleSneak();
    void ChooseMovementAct();
    void ChooseSneakOrWalk();
    void ChooseAimingSpeeds();

    void DecideRollPermission();
    void DodgeRollAndSprite();
    void KeepRolling();
    void StartRoll();
    void UpdateSprite();

    void Movement();
    void UpdateGridPosition();
    void MoveWithCollision(const Value& distance, Value& direction);
    /// The sprite whose box is the player's collision box: its mask, or its sprite without one.
    Value CollisionSprite() const;
    void ClampToRoom();
    void FaceTravelDirection();

    void NoiseStaminaFootsteps();
    void MakeNoise();
    void KeepStamina();
    void PlayFootsteps();

    // Acts 4 and 5 (melee combos), 13 (parry and riposte), 9, 10 and 16 (damage intake), 11 (death).
    void ParryAndRiposte();
    void Riposte();
    void StartParry();
    void KeepParrying();
    void DamageIntake();
    void DrainPendingHeal();
    void ReactToHurt();
    void StartHurtAct();
    void PushBack();
    void TakeDamage();
    void MeleeAttacks();
    void StartAttack();
    void ContinueCombo(const Value& animationBeforeAdvance);
    /// Starts the attack at index `progress` of the combo array `combo`; every attack start delays
    /// stamina regeneration.
    void StartComboAttack(int32_t combo, const Value& progress);
    void DeathTrigger();
    void DeathBranch();
    void AdvanceDeathAnimation();
    void ConfirmDeath();

    void DrawRequest();
    void CameraAndEndOfStep();
    Value EaseCamera();
    void PlaceCamera(const Value& zoom);
    void UpdateDisplayPrompts();

    // Acts 6, 12, 14, 15, 17, 18 and 19: the intro, the interactions, quick use, aiming and firing.
    void Intro();
    void GlideIntroCamera();
    void AdvanceIntroPhase();
    void Interactions();
    void KeepInventoryAct();
    void KeepPraying();
    void QuickUse();
    void StartItemUse();
    void ApplyItemUse();
    Value ConsumeUsedItem();
    void ApplyQuickUseEffect(const Value& quseId);
    void AimAndFire();
    bool AimBlockRuns() const;
    void EnterAim();
    void RunPoseCounter();
    Value ReadAim();
    void SolveArms(const Value& aimDirection);
    void Fire();
    void FireShot();
    void CreateBullets(const Value& muzzleX, const Value& muzzleY);
    /// Starts an act in which the player stands: it stops, and is not free until the act ends.
    void StartStandingAct(int32_t act);
    /// The frame a wait for `frame` ends on: the last of the sprite's `frames` when it has fewer.
    Value FrameReached(double frame, const Value& frames) const;

    /// The act as a number, and the act compared with one of the act numbers.
    Value Act() const;
    bool ActIs(int32_t act) const;
    /// True when an action as urgent as act `act` may cut into the current act.
    bool MayInterruptWith(int32_t act) const;
    /// The visible flag of `instance`, 0 when it does not exist.
    Value VisibleOf(const Value& instance) const;
    /// Acrobat or shadow: 1 + (level + 1) x step with the card equipped, else 1.
    Value CardDivisor(double card, double step) const;

    GameCode& m_code;
    PlayerIntents m_intents;
    Value m_delta;
    /// The cutscene flag as the step began; a flag no cutscene has set yet reads as none.
    bool m_inCutscene;
    /// move_speed x acceleration of this step, as the movement computed it.
    Value m_baseSpeed{0};
    /// image_index before this step's frame advance.
    Value m_oldImageIndex{0};
    bool m_moving = false;
};

} // namespace vornak::game
