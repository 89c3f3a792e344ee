#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// The file request queue kept by the file handler: ten request slots, each holding one
// asynchronous save or load from the moment it is queued until its answer has been taken.
namespace vornak::game {

constexpr int32_t kFileSlotCount = 10;
/// Steps the handler waits after the latest request before it serves the queue, so a burst of
/// requests goes out together.
constexpr double kFileTimerSteps = 30;

/// The request id scr_file_save and scr_file_load answer when all ten slots are in use.
constexpr int32_t kFileRequestRefused = -1;

/// What a request slot holds (file_slot_state).
enum FileSlotState : int32_t {
    kFileSlotFree = 0,
    kFileSlotLoadQueued = 1,
    kFileSlotSaveQueued = 2,
    kFileSlotLoading = 3,
    kFileSlotSaving = 4,
    kFileSlotAnswered = 5, ///< a load's text waits for scr_file_open
};

/// Has the file handler log `line` once the save `request` (scr_file_save's id; nothing for -1)
/// has been written, and not at all when it fails.
void FileQueue_LogWhenSaved(const GameCode& code, const Value& request, const Value& line);

} // namespace vornak::game
