/*
 * Wraps pcre_exec with fixed limits and builds the search, error output, group count and release
 * of patterns around it. JS_RegExp_Run is a single attempt that changes nothing on the object;
 * JS_RegExp_MatchFrom repeats it and records the outcome in the object's `lastIndex`, which is
 * where the next global exec picks up.
 */
#include "engine/script/strings/js_regexp_run.h"

#include <pcre.h>

#include "engine/core/objects/object_base.h"
#include "engine/core/report/console.h"
#include "engine/script/objects/js_put.h"

namespace vornak {
namespace {

// Far above what any sensible pattern needs on a game's texts, far below what blows the stack
// (PCRE recurses on the native stack) or stalls a frame.
constexpr unsigned long kMatchLimit = 1000000;
constexpr unsigned long kRecursionLimit = 4000;

void PutLastIndex(WZObjectBase* regexp, std::int32_t value, bool throwFlag) {
    const RValue number = RValue_MakeReal(value);
    JS_Put(regexp, &number, "lastIndex", throwFlag);
}

} // namespace

int JS_RegExp_Run(WZObjectBase* regexp, const char* subject, std::int32_t length, std::int32_t start,
                  int* vector, std::int32_t vectorSize) {
    // Works on a local copy so the limits never get written into the object's own study data;
    // without study data the zeroed struct carries just the limits. The flag bits matter, as PCRE
    // ignores a limit whose bit isn't set.
    pcre_extra limits{};
    if (regexp->regexStudy != nullptr) limits = *static_cast<const pcre_extra*>(regexp->regexStudy);
    limits.flags |= PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION;
    limits.match_limit = kMatchLimit;
    limits.match_limit_recursion = kRecursionLimit;
    return pcre_exec(static_cast<const pcre*>(regexp->regex), &limits, subject, length, start, 0, vector,
                     vectorSize);
}

const char* JS_RegExp_ErrorText(int code, const char* other) {
    switch (code) {
    case PCRE_ERROR_NULL:
        return "PCRE_ERROR_NULL error\n";
    case PCRE_ERROR_BADOPTION:
        return "PCRE_ERROR_BADOPTION error\n";
    case PCRE_ERROR_BADMAGIC:
        return "PCRE_ERROR_BADMAGIC error\n";
    case PCRE_ERROR_UNKNOWN_NODE:
        return "PCRE_ERROR_UNKNOWN_NODE error\n";
    case PCRE_ERROR_NOMEMORY:
        return "PCRE_ERROR_NOMEMORY error\n";
    default:
        // Hitting the match or recursion limit lands here too, so it prints the caller's text.
        return other;
    }
}

void JS_RegExp_ReportError(int code, const char* other) {
    DummyOutput().Output("%s", JS_RegExp_ErrorText(code, other));
}

std::int32_t JS_RegExp_GroupCount(WZObjectBase* regexp) {
    int count = 0;
    if (regexp->regex == nullptr || pcre_fullinfo(static_cast<const pcre*>(regexp->regex),
                                                  static_cast<const pcre_extra*>(regexp->regexStudy),
                                                  PCRE_INFO_CAPTURECOUNT, &count) != 0)
        return 0;
    return count;
}

std::int32_t JS_RegExp_MatchFrom(WZObjectBase* regexp, const char* subject, std::int32_t length, int* vector,
                                 std::int32_t vectorSize, std::int32_t* pairCount, std::int32_t start) {
    for (std::int32_t i = start; i >= 0 && i <= length; ++i) {
        const int answer = JS_RegExp_Run(regexp, subject, length, i, vector, vectorSize);
        if (answer >= 0) {
            // With /a/g on "aXa", successive calls store 1, then 3, then 0 with the answer -1. A
            // zero-length match stores its own start, so the next global exec can find it again.
            PutLastIndex(regexp, vector[1], true);
            *pairCount = answer;
            return vector[1];
        }
        if (answer != kRegExpNoMatch) {
            JS_RegExp_ReportError(answer, kRegExpUnknownError);
            break;
        }
    }
    PutLastIndex(regexp, 0, false);
    return -1;
}

void JS_RegExp_Free(void* pattern, void* study) {
    // Study data has its own release function; pcre_free is for the pattern alone.
    if (study != nullptr) pcre_free_study(static_cast<pcre_extra*>(study));
    if (pattern != nullptr) pcre_free(pattern);
}

} // namespace vornak
