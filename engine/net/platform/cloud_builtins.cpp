/*
 * Answers the cloud-save and achievement built-ins and turns a finished cloud request record into
 * an event map. The save built-ins begin with the answer 0, check their two arguments and, when
 * these pass, call an empty hook and answer a fresh request id. The achievement posts use the same
 * argument check, reach their hook only while AchievementService_Available is true, and answer 0
 * either way. CloudAsync_Completion stands apart: it reads a request record, logs it and builds
 * the map.
 */
#include "engine/net/platform/cloud_builtins.h"

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/ds/ds_map.h"
#include "engine/io/files/load_save.h"
#include "engine/net/platform/achievement_cache.h"

namespace vornak {
namespace {

/// The cloud service's hook: absent here, so no request is ever made.
void CloudHook() {}
/// The achievement service's hooks: reached only while the service is available.
void AchievementHook(const char*, float) {}
void ScoreHook(const char*, int32_t) {}

/// The two-argument checks of the cloud and achievement built-ins; false after the error.
bool CheckPair(const BuiltinArgs& args, uint32_t secondKind) {
    // The count comes first because the kinds of both arguments are read next.
    if (args.Count() != 2) {
        Error_ShowFatal("Illegal argument count", true);
        return false;
    }
    if (args.Kind(0) != KIND_STRING || args.Kind(1) != secondKind) {
        Error_ShowFatal("Illegal argument type", true);
        return false;
    }
    return true;
}

const char* ArgText(const BuiltinArgs& args, int32_t index) {
    const char* text = RValue_GetCString(&args.Value(index));
    return text != nullptr ? text : "";
}

VORNAK_BUILTIN(CloudFileSave) {
    const BuiltinArgs args(argc, argv);
    // 0 stays the answer on each early return below.
    result = RValue_MakeReal(0);
    if (!CheckPair(args, KIND_STRING)) return;
    const char* name = ArgText(args, 0);
    const std::string path = LoadSave_FindReadPath(name);
    if (path.empty()) {
        DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    // The contents are read only to show that the file can be read; they are not kept.
    if (!LoadSave_ReadWholeFile(path)) {
        DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    CloudHook();
    result = RValue_MakeReal(Async_NextRequestId());
}

VORNAK_BUILTIN(CloudStringSave) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    if (!CheckPair(args, KIND_STRING)) return;
    CloudHook();
    result = RValue_MakeReal(Async_NextRequestId());
}

VORNAK_BUILTIN(CloudSynchronise) {
    CloudHook();
    result = RValue_MakeReal(Async_NextRequestId());
}

VORNAK_BUILTIN(AchievementAvailable) {
    result = RValue_MakeReal(AchievementService_Available() ? 1 : 0);
}

template <bool Score> VORNAK_BUILTIN(AchievementPostBuiltin) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    // The argument check runs even without the service, so a bad call still raises the error.
    if (!CheckPair(args, KIND_NUMBER) || !AchievementService_Available()) return;
    // A score is passed as an integer, the other posts as a float.
    if constexpr (Score) {
        ScoreHook(ArgText(args, 0), args.Int32(1));
    } else {
        AchievementHook(ArgText(args, 0), args.Float(1));
    }
}

// The -1 entries check their own argument count through CheckPair.
constexpr BuiltinEntry kCloudBuiltins[] = {
    {"cloud_file_save", CloudFileSave, -1},
    {"cloud_string_save", CloudStringSave, -1},
    {"cloud_synchronise", CloudSynchronise, 0},
    {"Wuzo_AchievementsAvailable", AchievementAvailable, 0},
    {"achievement_available", AchievementAvailable, 0},
    {"Wuzo_PostAchievement", AchievementPostBuiltin<false>, -1},
    {"achievement_post", AchievementPostBuiltin<false>, -1},
    {"achievement_increment", AchievementPostBuiltin<false>, -1},
    {"Wuzo_PostScore", AchievementPostBuiltin<true>, -1},
    {"achievement_post_score", AchievementPostBuiltin<true>, -1},
};

} // namespace

int32_t CloudAsync_Completion(HTTP_REQ_CONTEXT* record, void*, int32_t* mapIndex) {
    // The smaller of the stated and the actual buffer size bounds the reads below.
    const int32_t size =
        std::min<int32_t>(record->bufferSize, static_cast<int32_t>(record->resultBuffer.size()));
    const int32_t received = std::clamp<int32_t>(record->bytesReceived.load(), 0, size);
    const char* buffer = reinterpret_cast<const char*>(record->resultBuffer.data());
    // The buffer ends in no zero byte: only the bytes received are logged.
    DebugConsole().Output("CloudFuncAsync. nDownloadBufferSize: %d. nDownloadOffset: %d. Buffer: %.*s.\n",
                          record->bufferSize, record->bytesReceived.load(), received, buffer);
    const std::string description(buffer, static_cast<size_t>(received));
    // The bytes received become the description and the rest of the buffer the result text: with
    // size 100 and 40 received, 40 and 60 bytes.
    const std::string resultText(buffer + received, static_cast<size_t>(size - received));
    const int32_t status = record->httpStatus.load();
    // The pairs hold pointers into description and resultText, so both strings must live until the
    // map is built.
    std::vector<DsMapPair> pairs;
    pairs.push_back({"id", static_cast<double>(record->id), nullptr});
    // Status -5 gives id, errorString and status; 0 gives id, resultString, status and
    // description; 200 gives id, status and description. The two result keys also need bytes
    // beyond those received.
    if (status < 0 && size > received) pairs.push_back({"errorString", 0, resultText.c_str()});
    if (status == 0 && size > received) pairs.push_back({"resultString", 0, resultText.c_str()});
    pairs.push_back({"status", static_cast<double>(status), nullptr});
    if (status >= 0) pairs.push_back({"description", 0, description.c_str()});
    *mapIndex = DS_CreateMapFromPairs(pairs.data(), static_cast<int32_t>(pairs.size()));
    return ev_cloud;
}

void Builtins_RegisterCloud() {
    Builtins_AddAll(kCloudBuiltins);
}

} // namespace vornak
