#pragma once

#include <cstdint>

namespace vornak {

/// Recording from capture devices: game code lists the devices, starts and stops a recorder on
/// one, and gets what it captured as recording events, each with a new buffer of signed 16-bit
/// mono samples at 16000 Hz. Main thread.

/// Re-reads the capture devices; their number. Until the first call there are none.
int32_t Audio_GetRecorderCount();
/// A new map describing device `index` of the last count, or -1 after a message.
int32_t Audio_GetRecorderInfo(int32_t index);
/// Starts recording on device `index`; the recorder's index, or -1 after a message.
int32_t Audio_StartRecording(int32_t index);
/// Stops and closes a recording recorder: 0, or -1 after a message.
int32_t Audio_StopRecording(int32_t recorder);
/// The audio tick's recording pass: a recorder with more than a tenth of a second waiting posts
/// it as one recording event.
void Audio_UpdateRecorders();
/// Closes every recorder and forgets the devices (shutdown).
void Audio_FreeRecorders();

} // namespace vornak
