#include "game/audio/sfx_pool.h"

#include "game/boot/boot_handlers.h"

namespace vornak::game {

// The recycler frees one row a step, in order, and stays on a row until an effect has been
// started there and has ended: a burst of effects that outruns it leaves the rows behind it
// holding voices long ended, which only its next round would free. They are as good as free.
int32_t SfxPool_TakeableRow(const GameCode& code) {
    const int32_t rows = code.Self(var::sfx_max).Get().int32();
    for (int32_t row = 0; row < rows; ++row)
        if (SfxCell(code, row, kSfxVoiceColumn) == kSfxFreeRow) return row;
    for (int32_t row = 0; row < rows; ++row) {
        if (Boot_FlagIsTrue(code.Call(builtin::audio_is_playing, SfxCell(code, row, kSfxVoiceColumn))))
            continue;
        SfxPool_RecycleRow(code, row);
        return row;
    }
    return -1;
}

} // namespace vornak::game
