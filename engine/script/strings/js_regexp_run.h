#pragma once

#include <cstdint>

/// Running a RegExp object's compiled pattern over the UTF-8 bytes of a subject. Every offset is
/// a byte offset. Main thread only.
namespace vornak {

class WZObjectBase;

/// PCRE's answers that the callers tell apart.
constexpr int kRegExpNoMatch = -1;

/// pcre_exec of the object's pattern (none for an object without one: PCRE's "null" error) from
/// `start`, with match and recursion limits so that a pathological pattern fails with an error
/// instead of running for ages or exhausting the native stack. Answers PCRE's pair count (0 when
/// `vector` is too small for every group), kRegExpNoMatch, or another negative error code.
int JS_RegExp_Run(WZObjectBase* regexp, const char* subject, std::int32_t length, std::int32_t start,
                  int* vector, std::int32_t vectorSize);

/// The debug-output text of a PCRE error code; `other` for the codes without a name of their own.
const char* JS_RegExp_ErrorText(int code, const char* other);
/// Writes that text to the debug output.
void JS_RegExp_ReportError(int code, const char* other);
/// The texts the match runner and `search` use for an unnamed code (the first as it has always
/// been spelt).
inline constexpr const char* kRegExpUnknownError = "unkown error\n";
inline constexpr const char* kSearchUnknownError = "unknown error\n";

/// The number of capture groups of the object's pattern; 0 without one.
std::int32_t JS_RegExp_GroupCount(WZObjectBase* regexp);

/// The first match at or after `start` found by trying each byte position up to `length`: writes
/// the end of the whole match into `lastIndex` (throw flag set), sets `pairCount` and answers the
/// end offset. Without a match, or after a PCRE error (reported), `lastIndex` becomes 0 (throw flag
/// clear) and the answer is -1.
std::int32_t JS_RegExp_MatchFrom(WZObjectBase* regexp, const char* subject, std::int32_t length, int* vector,
                                 std::int32_t vectorSize, std::int32_t* pairCount, std::int32_t start);

/// Releases a compiled pattern and its study data (either may be null); the object model's seam.
void JS_RegExp_Free(void* pattern, void* study);

} // namespace vornak
