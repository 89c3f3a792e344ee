#pragma once

#include "engine/io/buffers/buffer_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Asynchronous saves and loads of buffers, alone or in named groups. A save copies its bytes
// when it is queued; a load holds its buffer (its in-use count) until the completion. Each
// submitted group becomes one request of the asynchronous request queue, which does the file
// work in a later step and then raises the save/load event with the request's id and status.
// Files lie in the save area in a folder named after the group ("default" without a group).
// Everything here runs on the game thread.
namespace vornak {

/// One queued save or load.
struct BufferAsyncRequest {
    int32_t bufferIndex;
    std::string fileName;
    std::vector<uint8_t> data; ///< saves: the bytes, taken when queued
    int32_t size;              ///< loads: bytes to copy from the file, -1 for all of it
    int32_t offset;            ///< loads: where the bytes go in the buffer
};

/// The file work of one submitted group, done whole in one step.
class BufferAsyncWork {
  public:
    BufferAsyncWork(bool isSave, std::vector<BufferAsyncRequest> newestFirst, std::string groupName,
                    bool grouped);

    /// Writes or reads every file, newest first; a file that fails sets the status to 0 and the
    /// others go on. Loads into buffers freed in the meantime are skipped.
    void Process();
    /// Releases the loads' hold on their buffers; called when the completion event is raised.
    void Complete();

    bool IsSave() const { return m_isSave; }
    bool Grouped() const { return m_grouped; }
    const std::string& GroupName() const { return m_groupName; }
    /// 1 while every file succeeded, else 0; the event's "status".
    int32_t Status() const { return m_status; }
    /// Differs from the script: a save that could not be written gives why, the errno of the
    /// first file that failed as the event's "error" and the system's text for it as its
    /// "error_message", where the script gives 0 and nothing: a failed save could only be told
    /// without its cause, next to an "error 0" that reads as none. Loads, whose files may well be
    /// missing, keep 0 and "".
    int32_t Error() const { return m_error; }
    const std::string& ErrorMessage() const { return m_errorMessage; }

  private:
    void SaveAll();
    void LoadAll();

    bool m_isSave;
    std::vector<BufferAsyncRequest> m_requests;
    std::string m_groupName;
    bool m_grouped;
    int32_t m_status = 1;
    int32_t m_error = 0;
    std::string m_errorMessage;
};

/// Hands a submitted group to the asynchronous request queue and returns the request's id. The
/// queue calls Process in a later step and Complete when it raises the event.
using BufferAsyncSubmitter = int32_t (*)(std::unique_ptr<BufferAsyncWork> work);
/// Installs the queue's submitter (nullptr: none, and submissions fail with -1).
BufferAsyncSubmitter BufferAsync_SetSubmitter(BufferAsyncSubmitter submitter);

/// buffer_save_async: queues a copy of `size` bytes from `offset` (clipped to the buffer).
/// Returns the request id when submitted at once (no group open), else -1.
int32_t BufferAsync_Save(int32_t bufferIndex, std::string_view fileName, int32_t offset, int32_t size);
/// buffer_load_async: queues a load of the file into the buffer at `offset`.
int32_t BufferAsync_Load(int32_t bufferIndex, std::string_view fileName, int32_t offset, int32_t size);
/// buffer_async_group_begin and buffer_async_group_end (the request id, or -1).
void BufferAsync_GroupBegin(std::string_view groupName);
int32_t BufferAsync_GroupEnd();
/// buffer_async_group_option: 1 for "subtitle", "slottitle" and "showdialog", else 0.
int32_t BufferAsync_GroupOption(std::string_view name, const BufferValue& value);

} // namespace vornak
