/*
 * Formats debug messages into one shared queue, which the debugger link later writes out in the
 * order they were added. Nothing is added while queueing is off. Sending empties the queue and
 * resets the overflow mark along with it, so a caller that wants to report dropped messages must
 * read the mark before the send.
 */
#include "engine/vm/debug/debug_messages.h"

#include <cstdarg>
#include <cstdio>

#include "engine/vm/debug/debug_wire.h"

namespace vornak {
namespace {

struct MessageQueue {
    bool queueing = false;
    bool overflowed = false;
    std::vector<DebugMessage> messages;
};

MessageQueue& Queue() {
    static MessageQueue queue;
    return queue;
}

} // namespace

void DebugMessage_SetQueueing(bool on) {
    // Turning this off stops new messages but keeps those already queued.
    Queue().queueing = on;
}

void DebugMessage_Add(int32_t kind, const char* format, ...) {
    MessageQueue& queue = Queue();
    if (!queue.queueing) return;
    // When full, the new message is dropped and the older ones stay.
    if (queue.messages.size() >= kDebugMessageLimit) {
        queue.overflowed = true;
        return;
    }
    if (queue.messages.capacity() == 0) queue.messages.reserve(64);
    char text[kDebugMessageTextLimit + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    queue.messages.push_back({kind, text});
}

const std::vector<DebugMessage>& DebugMessage_Queue() {
    return Queue().messages;
}

bool DebugMessage_Overflowed() {
    return Queue().overflowed;
}

void DebugMessage_Send(DebugWriter& writer) {
    MessageQueue& queue = Queue();
    // The limit of 4096 keeps this count well within 16 bits.
    writer.U16(static_cast<uint32_t>(queue.messages.size()));
    for (const DebugMessage& message : queue.messages) {
        writer.U16(static_cast<uint32_t>(message.kind));
        writer.Text(std::string_view(message.text));
    }
    DebugMessage_Clear();
}

void DebugMessage_Clear() {
    Queue().messages.clear();
    Queue().overflowed = false;
}

} // namespace vornak
