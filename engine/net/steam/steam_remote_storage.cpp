/*
 * Gives game code its built-ins for Steam's cloud files: querying, writing, reading, deleting and
 * sharing them. Each built-in makes sure that Steam is running before it calls Storage(), which
 * dereferences the interface without a check. Both write built-ins end in WriteCloudFile, so text
 * from the game and the bytes of a local file are stored the same way. Answers are immediate
 * except for a share, whose outcome arrives later in an object that frees itself.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/io/files/load_save.h"
#include "engine/net/steam/steam_call_handler.h"
#include "engine/net/steam/steam_callbacks.h"
#include "engine/net/steam/steam_families.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/net/steam/steam_local_file.h"

namespace vornak {
namespace {

constexpr int32_t kAllPlatforms = -1;

steam::RemoteStorageInterface& Storage() {
    return *Steam_Interfaces().SteamRemoteStorage();
}

/// A share's result, which only reaches the debug console.
class CFileShareResultHandler final : public SteamCallHandler {
  public:
    // The handler is bound to `this`, so the object has to be on the heap and stay at one address
    // until OnResult runs.
    explicit CFileShareResultHandler(steam::CallHandle call) {
        m_result.Set(call, this, &CFileShareResultHandler::OnResult);
    }

  private:
    void OnResult(steam::RemoteStorageFileShareResult_t* shared, bool ioFailure) {
        tagIConsole& log = DebugConsole();
        // The failure flag is tested first, since after an I/O failure the result structure holds
        // nothing to rely on.
        if (ioFailure)
            log.Output("File share failed : IO Failure\n");
        else if (shared->result != steam::kResultOk)
            log.Output("File share failed with error: %d\n", shared->result);
        else
            log.Output("File share success\n");
        // The object owns itself: steam_file_share keeps no pointer to it, so it is freed here,
        // and no member may be touched after this line.
        delete this;
    }

    CCallResult<CFileShareResultHandler, steam::RemoteStorageFileShareResult_t,
                steam::kRemoteStorageFileShareResult, 280>
        m_result;
};

/// Made by the family start and freed by its teardown; nothing binds it.
class RemoteStorageCallbacks {
  public:
    void OnPublished(steam::RemoteStoragePublishFileResult_t*, bool) {}

  private:
    CCallResult<RemoteStorageCallbacks, steam::RemoteStoragePublishFileResult_t,
                steam::kRemoteStoragePublishFileResult, 24>
        m_published;
};

std::unique_ptr<RemoteStorageCallbacks>& Callbacks() {
    static std::unique_ptr<RemoteStorageCallbacks> callbacks;
    return callbacks;
}

// True means that the bytes were written. The results of the forget and of the platform setting
// are dropped, so a name with nothing to forget is still written. When the write is refused, the
// forget has already run.
bool WriteCloudFile(const char* name, const uint8_t* bytes, int32_t size) {
    steam::RemoteStorageInterface& storage = Storage();
    (void)storage.FileForget(name);
    if (!storage.FileWrite(name, bytes, size)) return false;
    storage.SetSyncPlatforms(name, kAllPlatforms);
    return true;
}

template <bool (steam::RemoteStorageInterface::*Query)()> VORNAK_BUILTIN(CloudFlag) {
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal((Storage().*Query)() ? 1.0 : 0.0);
}

// Both quota built-ins make the same call and differ in the figure they return: with a total of
// 1000 and 400 available, Quota<true> answers 1000 and Quota<false> answers 400.
template <bool Total> VORNAK_BUILTIN(Quota) {
    if (Steam_AnswerAbsent(result, -1)) return;
    int32_t total = 0, available = 0;
    Storage().GetQuota(&total, &available);
    result = RValue_MakeReal(Total ? total : available);
}

// The member called need not be a pure query: steam_file_delete runs through here too, and its 1
// or 0 is Steam's answer to the deletion.
template <bool (steam::RemoteStorageInterface::*Query)(const char*)> VORNAK_BUILTIN(FileFlag) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const char* name = BuiltinArgs(argc, argv).String(0);
    result = RValue_MakeReal((Storage().*Query)(name) ? 1.0 : 0.0);
}

VORNAK_BUILTIN(steam_file_size) {
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal(Storage().GetFileSize(BuiltinArgs(argc, argv).String(0)));
}

VORNAK_BUILTIN(steam_file_write) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    // The data is taken as C text, so bytes after a zero byte are out of reach. With "hello", a
    // length of 2 writes "he" and a length of 9 writes all 5 bytes.
    const char* data = args.String(1);
    // A length beyond the text's own bytes writes the text; a negative one goes to the service,
    // which refuses it.
    const int32_t size = std::min(args.Int32(2), static_cast<int32_t>(std::strlen(data)));
    result = RValue_MakeReal(WriteCloudFile(name, reinterpret_cast<const uint8_t*>(data), size) ? 1.0 : 0.0);
}

VORNAK_BUILTIN(steam_file_write_file) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* cloudName = args.String(0);
    const char* localName = args.String(1);
    const std::optional<std::string> path = SteamLocalFile_Find(localName);
    if (!path) {
        DebugConsole().Output("Failed to find local file %s\n", localName);
        result = RValue_MakeReal(0);
        return;
    }
    // The local file is read whole before the cloud is touched, so one that cannot be opened
    // leaves the cloud copy as it was.
    const std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadWholeFile(*path);
    if (!bytes) {
        DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", path->c_str());
        result = RValue_MakeReal(0);
        return;
    }
    const bool written = WriteCloudFile(cloudName, bytes->data(), static_cast<int32_t>(bytes->size()));
    result = RValue_MakeReal(written ? 1.0 : 0.0);
}

VORNAK_BUILTIN(steam_file_read) {
    // This built-in returns text, so the absence of Steam is answered with an empty string instead
    // of -1, the same as for a missing file.
    if (!g_bSteamInitialised) {
        Builtin_SetText(result, "");
        return;
    }
    const char* name = BuiltinArgs(argc, argv).String(0);
    steam::RemoteStorageInterface& storage = Storage();
    if (!storage.FileExists(name)) {
        DebugConsole().Output("File read failed: file does not exist\n");
        Builtin_SetText(result, "");
        return;
    }
    const int32_t size = storage.GetFileSize(name);
    std::string content;
    // An empty file skips the read, and a read that yields fewer bytes than the size is dropped
    // whole instead of being passed on in part.
    if (size > 0) {
        content.resize(static_cast<size_t>(size));
        if (storage.FileRead(name, content.data(), size) < size) content.clear();
    }
    // The content is text: it ends at its first zero byte.
    content.resize(std::strlen(content.c_str()));
    Builtin_SetText(result, content);
}

VORNAK_BUILTIN(steam_file_share) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const char* name = BuiltinArgs(argc, argv).String(0);
    tagIConsole& log = DebugConsole();
    steam::UserInterface* user = Steam_Interfaces().SteamUser();
    if (user == nullptr || !user->BLoggedOn()) {
        log.Output("File share failed: must be logged on\n");
        result = RValue_MakeReal(0);
        return;
    }
    if (!Storage().FileExists(name)) {
        log.Output("File share failed: \"%s\" does not exist, must write first\n", name);
        result = RValue_MakeReal(0);
        return;
    }
    log.Output("Uploading %s to cloud...\n", name);
    // The handler frees itself when the result comes. The 1 below says only that the request was
    // made; the upload can still fail.
    new CFileShareResultHandler(Storage().FileShare(name));
    result = RValue_MakeReal(1);
}

constexpr BuiltinEntry kRemoteStorageBuiltins[] = {
    {"steam_is_cloud_enabled_for_app", CloudFlag<&steam::RemoteStorageInterface::IsCloudEnabledForApp>, 0},
    {"steam_is_cloud_enabled_for_account",
     CloudFlag<&steam::RemoteStorageInterface::IsCloudEnabledForAccount>, 0},
    {"steam_get_quota_total", Quota<true>, 0},
    {"steam_get_quota_free", Quota<false>, 0},
    {"steam_file_exists", FileFlag<&steam::RemoteStorageInterface::FileExists>, 1},
    {"steam_file_persisted", FileFlag<&steam::RemoteStorageInterface::FilePersisted>, 1},
    {"steam_file_size", steam_file_size, 1},
    {"steam_file_delete", FileFlag<&steam::RemoteStorageInterface::FileDelete>, 1},
    {"steam_file_write", steam_file_write, 3},
    {"steam_file_write_file", steam_file_write_file, 2},
    {"steam_file_read", steam_file_read, 1},
    {"steam_file_share", steam_file_share, 1},
};

} // namespace

void Steam_RemoteStorage_Init() {
    Callbacks() = std::make_unique<RemoteStorageCallbacks>();
}

void Steam_RemoteStorage_Shutdown() {
    Callbacks().reset();
}

void Steam_RemoteStorage_Register() {
    Builtins_AddAll(kRemoteStorageBuiltins);
}

} // namespace vornak
