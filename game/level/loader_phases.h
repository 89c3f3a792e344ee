#pragma once

#include <cstdint>

#include "game/boot/data_slots.h"
#include "game/facade/game_code.h"

/// The level loader's phases, one of which runs in each of its level-room Steps, and what they
/// share: the progress rows they credit, the piece cursor and the refusal of a level that cannot
/// be loaded.
namespace vornak::game::loader {

/// Rows of the progress table `load_full`.
enum LoadRow : int32_t {
    kShadowsRow = 0,
    kMaskResetRow = 1,
    kMaskSaveRow = 2,
    kPrefetchGroundRow = 3,
    kAssetsRow = 4,
    kDrawnSolidsRow = 5,
    kGroundMaterialsRow = 6,
    kOpenEditRow = 7,
    kLoadEditRow = 8,
};
/// Columns of `load_full`.
enum LoadColumn : int32_t { kWeightColumn = 0, kDoneColumn = 1, kLabelColumn = 2 };

/// The phase numbers the phases jump to or test.
enum Phase : int32_t {
    kPhaseAssets = 4,
    kPhasePrefetchGround = 9,
    kPhaseEditorRequest = 10,
    kPhaseEditorOpen = 11,
    kPhaseEditorRecords = 12,
    kPhaseShadowCheck = 13,
    kPhaseWaitForPlayer = 15,
    kPhaseFadeOut = 17,
};

constexpr double kPieceSize = 2048;
/// What one piece of the level weighs in the progress bar.
constexpr double kPieceWeight = 10;
/// The batch of masks one Step saves or puts back.
constexpr double kMaskBatch = 50;
/// The Steps a phase asks a full file queue before the level is refused: 5 seconds at 60 Steps.
constexpr double kFullQueueSteps = 300;
/// The width the loading screen's hint wraps at, on the 1920 x 1080 design screen.
constexpr double kHintWrapWidth = 1152;

/// load_full[row, column] of the loader.
VariableRef Row(const GameCode& code, int32_t row, int32_t column = kDoneColumn);
/// The map of data-store slot `slot`.
Value DataSlot(const GameCode& code, int32_t slot);
/// Whether the game handler's new_level flag is set.
bool NewLevel(const GameCode& code);
/// Moves to the next phase in the next Step.
void NextPhase(const GameCode& code);

/// Moves the piece cursor (ground_x, ground_y) on by one piece, row by row; true once it has
/// passed the last piece, when it is back at (0, 0).
bool MovePieceCursor(const GameCode& code);

/// Gives up the load before anything of the level is made: the warning line, the black fade back
/// to the main menu and the loader gone.
void RefuseLevel(GameCode& code, const Value& warning);
/// Asks the file queue for `path` in the level's group: the request id, or -1 while the queue is
/// full, when the phase asks again in its next Step; a queue that stays full refuses the level.
Value RequestFile(GameCode& code, const Value& path);

void StartAmbience(GameCode& code);
void RestoreMasks(GameCode& code);
void RequestLevelFile(GameCode& code);
void OpenLevelFile(GameCode& code);
void CreateAssets(GameCode& code);
void CheckNewLevel(GameCode& code);
void SaveMasks(GameCode& code);
void LoadDrawnSolids(GameCode& code);
void LoadGroundMaterials(GameCode& code);
void PrefetchGround(GameCode& code);
void RequestEditorFile(GameCode& code);
void OpenEditorFile(GameCode& code);
void CreateEditorRecords(GameCode& code);
void CheckShadows(GameCode& code);
void Pause(GameCode& code);
void WaitForPlayer(GameCode& code);
void FinishLevel(GameCode& code);
void FadeOut(GameCode& code);

} // namespace vornak::game::loader
