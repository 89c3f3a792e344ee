#pragma once

#include <cstdint>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_variables.h"

// The effect pool of the audio handler: one row per emitter, column 0 the voice last started
// there (-1 when free), column 1 the emitter.
namespace vornak::game {

constexpr int32_t kSfxVoiceColumn = 0;
constexpr int32_t kSfxEmitterColumn = 1;
constexpr double kSfxFreeRow = -1;

/// sfx_array[row, column] of the instance `code` runs as.
inline VariableRef SfxCell(const GameCode& code, int32_t row, int32_t column) {
    return code.Self(var::sfx_array, ElementIndex(row, column));
}

/// Gives a pool emitter the pool's falloff (reference distance, maximum distance, factor).
inline void SfxPool_ApplyFalloff(const GameCode& code, const Value& emitter) {
    code.Call(builtin::audio_emitter_falloff, emitter, code.Self(var::sfx_falloff_ref_dist),
              code.Self(var::sfx_falloff_max_dist), code.Self(var::sfx_falloff_factor));
}

/// Row `row` becomes free with a new emitter carrying the pool's falloff.
inline void SfxPool_ResetRow(const GameCode& code, int32_t row) {
    const Value emitter = code.Call(builtin::audio_emitter_create);
    SfxCell(code, row, kSfxVoiceColumn) = kSfxFreeRow;
    SfxCell(code, row, kSfxEmitterColumn) = emitter;
    SfxPool_ApplyFalloff(code, emitter);
}

/// Row `row`, whose voice has ended, gives its emitter back and is free again with a fresh one.
inline void SfxPool_RecycleRow(const GameCode& code, int32_t row) {
    code.Call(builtin::audio_emitter_free, SfxCell(code, row, kSfxEmitterColumn));
    SfxPool_ResetRow(code, row);
}

/// The first of rows 0 to sfx_max - 1 that an effect may take: a free one, else one whose voice
/// has ended, which is recycled first; -1 while the voice of every row still plays.
int32_t SfxPool_TakeableRow(const GameCode& code);

} // namespace vornak::game
