/*
 * Implements match, search and split, running a RegExp or a plain separator over the receiver's
 * text. The built-ins turn the receiver into text first and stop if that fails. Match and search
 * then make a RegExp of argument 0, while split takes either kind and hands the work to one of two
 * loops. Match goes through JS_RegExp_Exec and steers it by the RegExp's lastIndex between rounds;
 * search and split pass their own start offsets to JS_RegExp_Run.
 */
#include "engine/script/strings/js_string_pattern.h"

#include <array>
#include <string>

#include "engine/script/arrays/js_array_access.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_put.h"
#include "engine/script/strings/js_regexp.h"
#include "engine/script/strings/js_regexp_run.h"
#include "engine/script/strings/js_text.h"

namespace vornak {
namespace {

// Sizes count ints, not groups: group k uses entries 2k (start) and 2k + 1 (end).
constexpr std::int32_t kSearchVectorSize = 30;
constexpr std::int32_t kSplitVectorSize = 100;

/// Argument 0 when it is a RegExp, else a new RegExp of it alone; false when making one threw.
bool PatternOf(std::int32_t argc, const RValue* argv, RValue* pattern) {
    const RValue& argument = JS_ArrayArgument(argc, argv, 0);
    if (JS_IsRegExp(argument)) {
        *pattern = argument;
        return true;
    }
    // At most one argument is passed on, so a second argument of match or search is never taken as
    // RegExp flags.
    return JS_NewRegExp(*pattern, argc > 0 ? 1 : 0, argv);
}

// Scripts can store any value in lastIndex, so it goes through ToInt32; a failed conversion counts
// as 0.
std::int32_t LastIndexOf(WZObjectBase* regexp) {
    RValue lastIndex = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(regexp, &lastIndex, "lastIndex");
    RValue number = RValue_MakeReal(0);
    const std::int32_t value =
        JS_ToInt32(&number, &lastIndex) == JS_ANSWER_OK ? static_cast<std::int32_t>(number.real) : 0;
    RValue_Free(&lastIndex);
    return value;
}

void PutLastIndexQuietly(WZObjectBase* regexp, std::int32_t value) {
    const RValue number = RValue_MakeReal(value);
    JS_Put(regexp, &number, "lastIndex", false);
}

/// Appends a text as the next element of the Array in `array`.
void AppendElementText(const RValue& array, std::int32_t* count, std::string_view text) {
    // The text is copied into a std::string first because a string_view into the subject has no
    // terminator of its own. The count serves as the next index and is also what the split loops
    // compare with the limit.
    RValue element = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&element, std::string(text).c_str());
    const RValue key = RValue_MakeReal(*count);
    JS_Array_SetElement(&array, &key, &element);
    RValue_Free(&element);
    ++*count;
}

/// The split limit: -1 (none) unless argument 1 is given; ToUint32 read as a signed 32-bit number,
/// so 2^31 and above mean no limit as well. False when the conversion threw.
bool SplitLimit(std::int32_t argc, const RValue* argv, std::int32_t* limit) {
    *limit = -1;
    if (argc < 2 || RValue_Kind(&argv[1]) == KIND_UNDEFINED) return true;
    RValue number = RValue_MakeReal(0);
    if (JS_ToUint32(&number, &argv[1]) != JS_ANSWER_OK) return false;
    *limit = static_cast<std::int32_t>(static_cast<std::uint32_t>(number.real));
    return true;
}

// Here p is the start of the current piece and q the place being tested. For "a,b" and ",", the
// separator at q = 1 ends at 2, so "a" is added and p and q become 2; the loop then runs out and
// "b" is added as the rest.
void SplitByText(const RValue& array, const std::string& text, std::string_view separator,
                 std::int32_t limit) {
    std::int32_t count = 0;
    // The loop below would never run for an empty text, and the closing append would always add
    // one element. An empty separator must give an empty Array here, any other separator one empty
    // text.
    if (text.empty()) {
        if (!JS_SplitMatchString(text, 0, separator)) AppendElementText(array, &count, text);
        return;
    }
    std::size_t p = 0;
    for (std::size_t q = 0; q < text.size();) {
        const std::optional<std::size_t> end = JS_SplitMatchString(text, q, separator);
        // An empty separator matches right at p, which would give an empty piece and no progress.
        // Stepping q on makes "abc" split into "a", "b" and "c".
        if (!end || *end == p) {
            ++q;
            continue;
        }
        AppendElementText(array, &count, std::string_view(text).substr(p, q - p));
        // A limit of -1, or any other negative one, never equals the count and so never stops the
        // loop.
        if (count == limit) return;
        p = *end;
        q = p;
    }
    AppendElementText(array, &count, std::string_view(text).substr(p));
}

void SplitByPattern(const RValue& array, const std::string& text, WZObjectBase* regexp, std::int32_t limit) {
    std::array<int, kSplitVectorSize> vector{};
    const auto length = static_cast<std::int32_t>(text.size());
    const std::string_view view(text);
    std::int32_t count = 0;
    if (length == 0) {
        if (JS_RegExp_Run(regexp, text.c_str(), 0, 0, vector.data(), kSplitVectorSize) < 1)
            AppendElementText(array, &count, text);
        return;
    }
    std::int32_t p = 0;
    for (std::int32_t q = 0;;) {
        const int pairs = JS_RegExp_Run(regexp, text.c_str(), length, q, vector.data(), kSplitVectorSize);
        // Moves on before the result is looked at, so a failed or rejected attempt advances one
        // byte; an accepted match overwrites q with its end.
        ++q;
        // A match that ends where the current piece starts is rejected, as it would split off
        // nothing. For "a1b" and a captured digit, the match 1..2 adds "a", then the capture "1",
        // and "b" follows as the rest.
        if (pairs >= 1 && vector[1] != p) {
            AppendElementText(array, &count, view.substr(p, vector[0] - p));
            if (count == limit) return;
            q = vector[1];
            for (int group = 1; group < pairs; ++group) {
                const int start = vector[2 * group];
                // A group that took no part has start -1 and adds an empty text instead of being
                // skipped, so later captures keep their place. Captures count towards the limit
                // like pieces.
                AppendElementText(array, &count,
                                  start >= 0 ? view.substr(start, vector[2 * group + 1] - start) : "");
                if (count == limit) return;
            }
            p = q;
        }
        if (q >= length) {
            AppendElementText(array, &count, view.substr(p));
            return;
        }
    }
}

} // namespace

std::optional<std::size_t> JS_SplitMatchString(std::string_view text, std::size_t position,
                                               std::string_view separator) {
    // The length test must come first: compare throws when the position lies beyond the end of the
    // text.
    if (position + separator.size() > text.size() || text.compare(position, separator.size(), separator) != 0)
        return std::nullopt;
    return position + separator.size();
}

VORNAK_BUILTIN(JS_String_Match) {
    std::string text;
    RValue pattern = RValue_MakeEmpty(KIND_UNDEFINED);
    if (!JS_SelfText(self, &text) || !PatternOf(argc, argv, &pattern)) return;
    WZObjectBase* regexp = pattern.obj;
    RValue subject = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&subject, text.c_str());
    if (!JS_RegExp_Flag(regexp, "global")) {
        JS_RegExp_Exec(result, JS_SelfOf(regexp), other, 1, &subject);
        RValue_Free(&subject);
        return;
    }
    // A global match starts at the beginning of the text whatever lastIndex an earlier use left
    // behind.
    PutLastIndexQuietly(regexp, 0);
    RValue matches;
    JS_NewArrayObject(&matches, 0);
    std::int32_t count = 0;
    for (std::int32_t previous = 0;;) {
        RValue found = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_RegExp_Exec(found, JS_SelfOf(regexp), other, 1, &subject);
        if (RValue_Kind(&found) != KIND_OBJECT) break;
        std::int32_t lastIndex = LastIndexOf(regexp);
        // An unchanged lastIndex means an empty match, which would be found again forever. Moving
        // it on by one, in the RegExp as well as in previous, lets the next round start further
        // along.
        if (lastIndex == previous) PutLastIndexQuietly(regexp, ++lastIndex);
        previous = lastIndex;
        const RValue zero = RValue_MakeReal(0);
        RValue whole = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Array_GetElement(&found, &zero, &whole);
        const RValue key = RValue_MakeReal(count++);
        JS_Array_SetElement(&matches, &key, &whole);
        RValue_Free(&whole);
    }
    RValue_Free(&subject);
    result = count > 0 ? matches : RValue_MakeEmpty(KIND_NULL);
}

VORNAK_BUILTIN(JS_String_Search) {
    std::string text;
    RValue pattern = RValue_MakeEmpty(KIND_UNDEFINED);
    if (!JS_SelfText(self, &text)) return;
    // Set before the pattern is made, so -1 stands if that throws or if a run ends in an error.
    result = RValue_MakeReal(-1);
    if (!PatternOf(argc, argv, &pattern)) return;
    std::array<int, kSearchVectorSize> vector{};
    const auto length = static_cast<std::int32_t>(text.size());
    // The end offset itself is tried too, so a pattern that matches only the empty text can still
    // match there, even in an empty subject.
    for (std::int32_t i = 0; i <= length; ++i) {
        const int answer =
            JS_RegExp_Run(pattern.obj, text.c_str(), length, i, vector.data(), kSearchVectorSize);
        if (answer >= 0) {
            result = RValue_MakeReal(vector[0]);
            return;
        }
        if (answer != kRegExpNoMatch) {
            JS_RegExp_ReportError(answer, kSearchUnknownError);
            return;
        }
    }
}

VORNAK_BUILTIN(JS_String_Split) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    JS_NewArrayObject(&result, 0);
    std::int32_t limit = -1;
    if (!SplitLimit(argc, argv, &limit)) return;
    const RValue& separator = JS_ArrayArgument(argc, argv, 0);
    if (RValue_Kind(&separator) == KIND_UNDEFINED) {
        std::int32_t count = 0;
        AppendElementText(result, &count, text);
        return;
    }
    std::string separatorText;
    const bool isRegExp = JS_IsRegExp(separator);
    // The separator is converted before the limit of 0 is acted on, so a conversion that throws
    // does so whatever the limit is.
    if (!isRegExp && !JS_TextOf(separator, &separatorText)) return;
    if (limit == 0) return;
    if (isRegExp)
        SplitByPattern(result, text, separator.obj, limit);
    else
        SplitByText(result, text, separatorText, limit);
}

} // namespace vornak
