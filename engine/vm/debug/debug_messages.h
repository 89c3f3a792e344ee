#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The queue of debug messages that the debugger's next update carries. It fills whether or not
/// a debugger is attached, up to a fixed size, and notes when messages were dropped. Main thread
/// only.
namespace vornak {

class DebugWriter;

struct DebugMessage {
    int32_t kind = 0;
    std::string text;
};

inline constexpr size_t kDebugMessageLimit = 4096;
inline constexpr size_t kDebugMessageTextLimit = 512;

/// Whether the game's messages are queued at all: only for version-2 game data that leaves the
/// debugger enabled.
void DebugMessage_SetQueueing(bool on);

/// Queues a printf-formatted message (at most 512 characters) of `kind`; 1 for the game's own.
void DebugMessage_Add(int32_t kind, const char* format, ...) __attribute__((format(printf, 2, 3)));

const std::vector<DebugMessage>& DebugMessage_Queue();
bool DebugMessage_Overflowed();
/// Writes the queued messages (u16 count, then u16 kind and a text each) and empties the queue.
void DebugMessage_Send(DebugWriter& writer);
void DebugMessage_Clear();

} // namespace vornak
