/*
 * Collects buffer saves and loads as pending requests, turns them into one BufferAsyncWork and
 * does its file work when the queue asks for it. BufferAsync_Save and BufferAsync_Load pass
 * through BufferToQueue and Queue; without an open group a request is submitted at once, otherwise
 * it waits in the shared Pending lists until BufferAsync_GroupEnd. Submit hands the work to
 * g_submitter, whose queue calls Process first and Complete after it. A load raises its buffer's
 * in-use count when queued, and a refused Submit or Complete lowers it again.
 */
#include "engine/io/buffers/buffer_async.h"

#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/files/load_save.h"
#include "engine/io/files/save_area.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace vornak {
namespace {

/// What lies between buffer_async_group_begin and buffer_async_group_end.
struct PendingGroup {
    std::optional<std::string> name; ///< open while set
    std::vector<BufferAsyncRequest> saves;
    std::vector<BufferAsyncRequest> loads;
};

// The one group under construction, shared by all callers. It is created on the first call and
// never deleted, so no destructor runs for it at exit.
PendingGroup& Pending() {
    static PendingGroup* pending = new PendingGroup();
    return *pending;
}

BufferAsyncSubmitter g_submitter = nullptr;

// Gives back one hold taken by BufferAsync_Load. The buffer is looked up again by index, since
// requests keep no pointer; a bad or vanished index is only logged, so the other loads of a list
// are still released.
void ReleaseBuffer(int32_t index) {
    if (index < 0 || index >= Buffer_Capacity()) {
        DebugConsole().Output("Attempting to dec buffer ref count on buffer with invalid index %d\n", index);
        return;
    }
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) {
        DebugConsole().Output("Attempting to dec buffer ref count on buffer that doesn't exist index: %d\n",
                              index);
        return;
    }
    buffer->Release();
}

void ReleaseBuffers(const std::vector<BufferAsyncRequest>& loads) {
    for (const BufferAsyncRequest& request : loads)
        ReleaseBuffer(request.bufferIndex);
}

/// Reads a file from the save area when it is there, else from the game folder.
std::optional<std::vector<uint8_t>> ReadFromEitherRoot(std::string_view name) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name);
    return LoadSave_ReadBundleFile(name);
}

/// Submits a list (newest first) and empties both pending lists.
int32_t Submit(bool isSave, std::vector<BufferAsyncRequest> requests, std::string groupName, bool grouped) {
    PendingGroup& pending = Pending();
    pending.saves.clear();
    pending.loads.clear();
    // A group of loads must come wholly from the bundle or have no file there. With 3 files, 0 or
    // 3 bundle files pass, while 1 or 2 refuse the whole group. A file that exists nowhere counts
    // as not in the bundle, so it too can cause the refusal. A single load cannot be mixed and
    // skips the check.
    if (!isSave && requests.size() > 1) {
        int32_t inBundle = 0;
        for (const BufferAsyncRequest& request : requests) {
            DebugConsole().Output("LOAD: checking file %s\n", request.fileName.c_str());
            inBundle += LoadSave_BundleFileExists(request.fileName) ? 1 : 0;
        }
        auto count = static_cast<int32_t>(requests.size());
        DebugConsole().Output("LOAD: numFiles %d, numBundleFiles %d\n", count, inBundle);
        if (inBundle > 0 && inBundle < count) {
            ReleaseBuffers(requests); // refused loads must not keep their buffers from being deleted
            Code_RuntimeError("Do not mix buffer loads from bundle and savedata in one group.");
            return -1;
        }
    }
    if (g_submitter == nullptr) {
        // Without a submitter no work object exists and Complete will not run, so the holds are
        // dropped here. Saves carry their own bytes and hold no buffer.
        if (!isSave) ReleaseBuffers(requests);
        return -1;
    }
    return g_submitter(
        std::make_unique<BufferAsyncWork>(isSave, std::move(requests), std::move(groupName), grouped));
}

/// Prepends a request to a pending list and submits it at once when no group is open.
int32_t Queue(bool isSave, BufferAsyncRequest request) {
    PendingGroup& pending = Pending();
    std::vector<BufferAsyncRequest>& list = isSave ? pending.saves : pending.loads;
    // Inserting at the front gives the newest-first order that Submit and BufferAsyncWork expect:
    // queuing a, b, c yields c, b, a, and the earliest request is processed last.
    list.insert(list.begin(), std::move(request));
    // In an open group the request only waits. The -1 means that there is no request id yet, and
    // is the same value a failed submission gives.
    if (pending.name) return -1;
    // The move builds Submit's parameter before its body clears the pending lists, so the requests
    // survive that clearing. The "default" name becomes the folder for ungrouped files.
    return Submit(isSave, std::move(list), "default", false);
}

/// The buffer a save or load is queued for; null, after the runtime error, when the other
/// direction is already queued in the group or the index is invalid.
IBuffer* BufferToQueue(int32_t index, const std::vector<BufferAsyncRequest>& otherDirection) {
    // Keeps the rule that at most one pending list has entries. A refused request leaves the group
    // open with what it already holds.
    if (!otherDirection.empty()) {
        Code_RuntimeError("mixing async save and loads in the same group");
        return nullptr;
    }
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) Code_RuntimeError("Illegal Buffer Index %d", index);
    return buffer;
}

} // namespace

BufferAsyncWork::BufferAsyncWork(bool isSave, std::vector<BufferAsyncRequest> newestFirst,
                                 std::string groupName, bool grouped)
    : m_isSave(isSave), m_requests(std::move(newestFirst)), m_groupName(std::move(groupName)),
      m_grouped(grouped) {}

void BufferAsyncWork::Process() {
    if (m_isSave) {
        SaveAll();
    } else {
        LoadAll();
    }
}

void BufferAsyncWork::SaveAll() {
    std::string folder = LoadSave_MakeSavePath(m_groupName, kLoadSaveGroupPathCapacity);
    for (const BufferAsyncRequest& request : m_requests) {
        // Cleared for each file so that an errno left by an earlier call is not taken for this
        // file's failure.
        errno = 0;
        // Differs from the script: a refused group folder fails every file rather than letting
        // the names stand alone (written unqualified).
        if (!folder.empty() &&
            LoadSave_WriteFile(folder + "/" + request.fileName, request.data.data(), request.data.size())) {
            continue;
        }
        // The save area refuses a path without setting errno.
        const int failure = folder.empty() || errno == 0 ? EACCES : errno;
        // The status is still 1 only at the first failure, so that cause is kept. If the first
        // file fails with ENOSPC and a later one with EACCES, the error stays ENOSPC. The status
        // must therefore be set to 0 after this test, not before.
        if (m_status == 1) {
            m_error = failure;
            m_errorMessage = std::strerror(failure);
        }
        m_status = 0;
    }
}

void BufferAsyncWork::LoadAll() {
    for (const BufferAsyncRequest& request : m_requests) {
        IBuffer* buffer = Buffer_Get(request.bufferIndex);
        // A vanished buffer is no failure: the status stays as it is.
        if (buffer == nullptr) continue;
        std::string inGroup = m_groupName + "/" + request.fileName;
        std::optional<std::vector<uint8_t>> bytes;
        // The search order is the group folder in the save area, the group folder in the bundle,
        // then the bare name in the save area and in the bundle. A save file found in the group
        // folder settles the choice: if reading it fails, the other places are not tried.
        if (LoadSave_SaveFileExists(inGroup)) {
            bytes = LoadSave_ReadSaveFile(inGroup);
        } else {
            bytes = LoadSave_ReadBundleFile(inGroup);
            if (!bytes) bytes = ReadFromEitherRoot(request.fileName);
        }
        // The size is tested before it is narrowed to int32_t for CopyIn. A missing or oversized
        // file fails on its own and the loop goes on.
        if (!bytes || bytes->size() > static_cast<size_t>(IBuffer::kMaxSize)) {
            m_status = 0;
            continue;
        }
        // An empty file counts as a success and leaves the buffer untouched.
        if (bytes->empty()) continue;
        buffer->CopyIn(bytes->data(), static_cast<int32_t>(bytes->size()), 0, request.size, request.offset);
    }
}

// Must run once for each submitted work: the request list is not emptied, so a second call would
// release the same holds again.
void BufferAsyncWork::Complete() {
    if (!m_isSave) ReleaseBuffers(m_requests);
}

// Returns the previous submitter, so a caller can put it back later.
BufferAsyncSubmitter BufferAsync_SetSubmitter(BufferAsyncSubmitter submitter) {
    BufferAsyncSubmitter previous = g_submitter;
    g_submitter = submitter;
    return previous;
}

int32_t BufferAsync_Save(int32_t bufferIndex, std::string_view fileName, int32_t offset, int32_t size) {
    IBuffer* buffer = BufferToQueue(bufferIndex, Pending().loads);
    if (buffer == nullptr) return -1;
    // Only bytes inside the buffer are ever taken.
    int64_t from = std::clamp<int64_t>(offset, 0, buffer->Size());
    // The upper bound cannot be negative because `from` is at most the buffer's size. For a buffer
    // of 100 bytes, offset 90 and size 20 copy 10 bytes; offset -5 starts at 0 without shortening
    // the size; a negative size copies nothing.
    int64_t count = std::clamp<int64_t>(size, 0, buffer->Size() - from);
    std::vector<uint8_t> data(buffer->Data() + from, buffer->Data() + from + count);
    // The offset is already applied to the copied bytes, so the request carries 0.
    return Queue(true, {bufferIndex, std::string(fileName), std::move(data), static_cast<int32_t>(count), 0});
}

int32_t BufferAsync_Load(int32_t bufferIndex, std::string_view fileName, int32_t offset, int32_t size) {
    IBuffer* buffer = BufferToQueue(bufferIndex, Pending().saves);
    if (buffer == nullptr) return -1;
    // The hold must be taken before Queue, which may submit at once and, on refusal, release it
    // again.
    ++buffer->InUseCount();
    return Queue(false, {bufferIndex, std::string(fileName), {}, size, offset});
}

void BufferAsync_GroupBegin(std::string_view groupName) {
    PendingGroup& pending = Pending();
    if (pending.name) {
        Code_RuntimeError("only one buffer group at a time");
        return;
    }
    // The name becomes a folder in the file paths. A refused name opens no group, so requests that
    // follow are submitted one by one.
    if (groupName.find_first_of(" \t\r\n\\/") != std::string_view::npos) {
        Code_RuntimeError("Group name should not contain whitespace or slash characters.");
        return;
    }
    pending.name = std::string(groupName);
}

int32_t BufferAsync_GroupEnd() {
    PendingGroup& pending = Pending();
    if (!pending.name) {
        Code_RuntimeError("no matching buffer_group_begin");
        return -1;
    }
    // The group is closed before its content is looked at, so even an empty group that ends in the
    // error below lets a new one begin.
    std::string name = std::move(*pending.name);
    pending.name.reset();
    if (!pending.loads.empty()) return Submit(false, std::move(pending.loads), std::move(name), true);
    if (!pending.saves.empty()) return Submit(true, std::move(pending.saves), std::move(name), true);
    Code_RuntimeError("no content in group to save");
    return -1;
}

// Acts at once and stores nothing in the pending group, so it has the same effect whether or not a
// group is open.
int32_t BufferAsync_GroupOption(std::string_view name, const BufferValue& value) {
    if (name == "subtitle" || name == "slottitle" || name == "showdialog") return 1;
    if (name == "temprloc") {
        // The one option with an effect here: a folder the group may write below.
        if (value.kind == BufferValueKind::Text && value.text.data() != nullptr) {
            SaveArea_Global().AddSaveAllowedPath(std::string(value.text), true);
        }
        return 0;
    }
    // These names are accepted silently without effect; other names are logged, and both give 0.
    if (name != "savepadindex" && name != "saveslotsize" && name != "vita_outofspace_msg" &&
        name != "accountindex") {
        DebugConsole().Output("unknown option %.*s passed to F_BUFFER_Async_Group_Option\n",
                              static_cast<int>(name.size()), name.data());
    }
    return 0;
}

} // namespace vornak
