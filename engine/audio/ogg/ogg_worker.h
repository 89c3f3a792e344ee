#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/threads/mutex.h"

namespace vornak {

struct SOggChannel;

/// What a stream thread and a sync-group thread share: the mutex that guards what the main
/// thread exchanges with them, and the error text the worker gathers for the main thread to print.
class OggWorker {
  public:
    OggWorker() = default;
    OggWorker(const OggWorker&) = delete;
    OggWorker& operator=(const OggWorker&) = delete;

    /// Appends a formatted message (at most 255 characters) to the error text, which never grows
    /// past 2047 characters. Worker thread.
    void ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Prints and empties pending error text, after "(%d): " with `prefixId` when `withPrefix`.
    void FlushErrorText(bool withPrefix, int32_t prefixId);
    /// The channel's sound has ended or was stopped: busy is cleared for the main thread.
    void ClearBusy(SOggChannel& channel);
    bool IsBusy(const SOggChannel& channel);

    Mutex& Lock() { return m_mutex; }

  protected:
    /// Both threads run a pass every 16 ms.
    static constexpr int64_t kPassMilliseconds = 16;

  private:
    static constexpr size_t kErrorTextSize = 2048;
    Mutex m_mutex{"OggMutex"};
    char m_errorText[kErrorTextSize] = {};
    size_t m_errorLength = 0;
    bool m_textPending = false;
};

} // namespace vornak
