#pragma once

#include <cstdint>

namespace vornak {

/// Posts a pad's connection change as an asynchronous system event: its `async_load` map holds
/// "event_type" (the text) and "pad_index" (the slot). The gamepad system's event sink.
void Gamepad_PostSystemEvent(const char* eventType, int32_t slot);

} // namespace vornak
