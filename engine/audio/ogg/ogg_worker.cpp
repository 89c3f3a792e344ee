/*
 * Gathers worker messages in one fixed buffer that FlushErrorText prints and empties, and guards
 * each channel's busy flag with the same mutex.
 */
#include "engine/audio/ogg/ogg_worker.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/audio/ogg/ogg_channel.h"
#include "engine/core/report/console.h"

namespace vornak {

void OggWorker::ReportError(const char* format, ...) {
    char message[256];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (written <= 0) return;
    // vsnprintf returns the length the whole text would have had: for 300 characters, only the 255
    // that were kept count.
    const size_t length = std::min(static_cast<size_t>(written), sizeof message - 1);
    const std::lock_guard hold(m_mutex);
    m_textPending = true;
    const size_t room = kErrorTextSize - 1 - m_errorLength;
    // One byte is kept for the terminator. With 2000 characters stored, 47 more fit and the rest
    // of the message is dropped.
    const size_t taken = std::min(length, room);
    std::memcpy(m_errorText + m_errorLength, message, taken);
    m_errorLength += taken;
    m_errorText[m_errorLength] = '\0';
}

void OggWorker::FlushErrorText(bool withPrefix, int32_t prefixId) {
    const std::lock_guard hold(m_mutex);
    if (!m_textPending) return;
    if (withPrefix) DebugConsole().Output("(%d): ", prefixId);
    DebugConsole().Output("%s", m_errorText);
    m_errorText[0] = '\0';
    m_errorLength = 0;
    m_textPending = false;
}

void OggWorker::ClearBusy(SOggChannel& channel) {
    const std::lock_guard hold(m_mutex);
    channel.busy = false;
}

bool OggWorker::IsBusy(const SOggChannel& channel) {
    const std::lock_guard hold(m_mutex);
    return channel.busy;
}

} // namespace vornak
