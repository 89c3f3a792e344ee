/*
 * Implements replace in two variants: a plain search text replaces its first occurrence, a RegExp
 * its first match or, when global, every match. For a RegExp the matches are first gathered as
 * records of offsets, then the output is built by alternating untouched stretches of the subject
 * with replacements. A replacement is either a template whose "$" forms are expanded or the answer
 * of a called function. The result is assigned only once the whole output is ready, so a
 * conversion or call that throws leaves it untouched.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/values/value_text.h"
#include "engine/script/arrays/js_array_access.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_put.h"
#include "engine/script/strings/js_regexp.h"
#include "engine/script/strings/js_regexp_run.h"
#include "engine/script/strings/js_string_pattern.h"
#include "engine/script/strings/js_text.h"

namespace vornak {
namespace {

// Counts ints, not groups; a group needs two of them for its start and end.
constexpr std::int32_t kReplaceVectorSize = 100;

/// One match of a pattern: the offsets of the groups PCRE reported (-1 for a group that did not
/// take part), the whole match always among them. The texts are read from the subject when they
/// are needed.
struct MatchRecord {
    std::int32_t pairCount = 0;
    std::vector<int> offsets;

    // The vector is reused by the next run, so the offsets are copied. At least one pair is copied
    // even when the count is 0, which keeps Start and End readable.
    MatchRecord(const int* vector, std::int32_t pairs)
        : pairCount(pairs), offsets(vector, vector + 2 * std::max(pairs, 1)) {}

    std::int32_t Start() const { return offsets[0]; }
    std::int32_t End() const { return offsets[1]; }
    // Requires k below pairCount, or k = 0. The view points into the subject and is valid only as
    // long as that text lives.
    std::string_view Group(std::string_view subject, std::int32_t k) const {
        const int start = offsets[2 * k];
        return start < 0 ? std::string_view() : subject.substr(start, offsets[2 * k + 1] - start);
    }
};

/// What a template's "$" forms stand for at one match.
struct TemplateContext {
    std::string_view subject;
    std::size_t matchStart;
    std::size_t matchEnd;
    std::string_view matched;
    /// The groups of a pattern match; none for a search text, whose "$" and digit stay as they are.
    const MatchRecord* record;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Writes the group that "$" and the digits at `at` name and answers how many digits were used;
/// 0 when the "$" names no group and stays as it is.
std::size_t ExpandGroup(std::string& out, std::string_view pattern, std::size_t at,
                        const TemplateContext& context) {
    if (context.record == nullptr || !IsDigit(pattern[at])) return 0;
    std::int32_t group = pattern[at] - '0';
    std::size_t used = 1;
    // A second digit is read only when there are at least ten pairs, counting the whole match as
    // group 0. With 3 pairs "$11" is group 1 followed by a literal "1"; with 12 pairs it is group
    // 11.
    if (context.record->pairCount >= 10 && at + 1 < pattern.size() && IsDigit(pattern[at + 1])) {
        group = group * 10 + (pattern[at + 1] - '0');
        used = 2;
    }
    // A number at or above pairCount writes nothing, but its digits are still used up, so the "$"
    // form vanishes from the output.
    if (group < context.record->pairCount) out += context.record->Group(context.subject, group);
    return used;
}

void ExpandTemplate(std::string& out, std::string_view pattern, const TemplateContext& context) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A "$" as the last character is copied as it is; this test also guarantees that pattern[i
        // + 1] exists below.
        if (pattern[i] != '$' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const char next = pattern[i + 1];
        if (next == '$') {
            out += '$';
        } else if (next == '&') {
            out += context.matched;
        } else if (next == '`') {
            out += context.subject.substr(0, context.matchStart);
        } else if (next == '\'') {
            out += context.subject.substr(context.matchEnd);
        } else if (const std::size_t used = ExpandGroup(out, pattern, i + 1, context); used > 0) {
            // Stops on the last digit used; the loop's own step then moves past it. The other
            // forms are two characters long and take the extra step at the bottom instead.
            i += used;
            continue;
        } else {
            // An unknown form such as "$x" is kept whole, both characters.
            out += pattern.substr(i, 2);
        }
        ++i;
    }
}

RValue TextValue(std::string_view text) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&value, std::string(text).c_str());
    return value;
}

/// Calls the replacement function with the global scope object as this; false when it threw.
bool CallReplacer(const RValue& function, std::vector<RValue>& args, RValue* answer) {
    *answer = RValue_MakeEmpty(KIND_UNDEFINED);
    const int called = JS_CallIfCallable(JS_Globals().globalScope, answer, &function,
                                         static_cast<std::int32_t>(args.size()), args.data());
    // The arguments are freed whether or not the call threw, so callers must neither free nor
    // reuse them. The answer is the caller's to free after a success.
    for (RValue& arg : args)
        RValue_Free(&arg);
    return called != JS_ANSWER_EXCEPTION;
}

void ReplaceText(RValue& result, const std::string& text, const RValue& searchValue,
                 const RValue& replacement) {
    std::string search;
    if (!JS_TextOf(searchValue, &search)) return;
    const std::size_t at = text.find(search);
    if (at == std::string::npos || text.empty()) {
        RValue_SetString(&result, text.c_str());
        return;
    }
    std::string out = text.substr(0, at);
    if (JS_IsCallable(&replacement)) {
        // The function gets the matched text, its byte offset and the whole subject, the same
        // order as for a pattern without groups.
        std::vector<RValue> args{TextValue(search), RValue_MakeReal(static_cast<double>(at)),
                                 TextValue(text)};
        RValue answer;
        if (!CallReplacer(replacement, args, &answer)) return;
        std::string replaced;
        const bool converted = JS_TextOf(answer, &replaced);
        RValue_Free(&answer);
        if (!converted) return;
        out += replaced;
    } else {
        std::string pattern;
        if (!JS_TextOf(replacement, &pattern)) return;
        // Without a record, digits after "$" stay literal. Replacing "b" in "abcabc" by "[$&]"
        // gives "a[b]cabc": only the first occurrence changes.
        ExpandTemplate(out, pattern, TemplateContext{text, at, at + search.size(), search, nullptr});
    }
    out += std::string_view(text).substr(at + search.size());
    RValue_SetString(&result, out.c_str());
}

/// Every match of a global pattern (all of them: none is left unreplaced), or the first match.
std::vector<MatchRecord> FindMatches(WZObjectBase* regexp, const std::string& text) {
    std::vector<MatchRecord> records;
    const auto length = static_cast<std::int32_t>(text.size());
    std::array<int, kReplaceVectorSize> vector{};
    std::int32_t pairs = 0;
    if (!JS_RegExp_Flag(regexp, "global")) {
        if (JS_RegExp_MatchFrom(regexp, text.c_str(), length, vector.data(), kReplaceVectorSize, &pairs, 0) >=
            0)
            records.emplace_back(vector.data(), pairs);
        return records;
    }
    const RValue zero = RValue_MakeReal(0);
    JS_Put(regexp, &zero, "lastIndex", false);
    for (std::int32_t p = 0, previous = 0;;) {
        const std::int32_t end =
            JS_RegExp_MatchFrom(regexp, text.c_str(), length, vector.data(), kReplaceVectorSize, &pairs, p);
        if (end < 0) break;
        records.emplace_back(vector.data(), pairs);
        // An empty match at the previous position must push the start on by one, or it would be
        // found forever. On "ab", a pattern matching only the empty text is recorded at 0, 1 and
        // 2. The next start is 3, one past the end, and the loop relies on JS_RegExp_MatchFrom
        // answering below 0 there.
        p = end == previous ? end + 1 : end;
        previous = p;
    }
    return records;
}

/// The text of one match's replacement; false when the replacement function threw.
bool AppendReplacement(std::string& out, const std::string& text, const MatchRecord& record,
                       const RValue& replacement, const std::string* pattern) {
    const std::string_view subject(text);
    // A null pattern means the replacement is a function; otherwise it points to the template
    // text.
    if (pattern != nullptr) {
        ExpandTemplate(out, *pattern,
                       TemplateContext{subject, static_cast<std::size_t>(record.Start()),
                                       static_cast<std::size_t>(record.End()), record.Group(subject, 0),
                                       &record});
        return true;
    }
    std::vector<RValue> args;
    // Groups go in from 0, the whole match, upwards; one that took no part is passed as an empty
    // text.
    for (std::int32_t k = 0; k < record.pairCount; ++k)
        args.push_back(TextValue(record.Group(subject, k)));
    args.push_back(RValue_MakeReal(record.Start()));
    args.push_back(TextValue(text));
    RValue answer;
    if (!CallReplacer(replacement, args, &answer)) return false;
    StringBuilder builder;
    StringBuilder_AppendValue(&builder, &answer);
    RValue_Free(&answer);
    out.append(builder.text(), builder.length());
    return true;
}

void ReplacePattern(RValue& result, const std::string& text, WZObjectBase* regexp,
                    const RValue& replacement) {
    std::string pattern;
    const bool isFunction = JS_IsCallable(&replacement);
    // The template is converted once, before matching, and not again for each match.
    if (!isFunction && !JS_TextOf(replacement, &pattern)) return;
    const std::vector<MatchRecord> records = FindMatches(regexp, text);
    std::string out;
    std::size_t copied = 0;
    for (const MatchRecord& record : records) {
        // Relies on the records being in ascending order without overlap, so that Start is never
        // below copied. With "aab", a global a* and "-", the records 0..2, 2..2 and 3..3 give
        // "--b-".
        out.append(text, copied, record.Start() - copied);
        if (!AppendReplacement(out, text, record, replacement, isFunction ? nullptr : &pattern)) return;
        copied = record.End();
    }
    out.append(text, copied);
    RValue_SetString(&result, out.c_str());
}

} // namespace

VORNAK_BUILTIN(JS_String_Replace) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    const RValue& search = JS_ArrayArgument(argc, argv, 0);
    const RValue& replacement = JS_ArrayArgument(argc, argv, 1);
    // Any search value that is not a RegExp is taken literally, never compiled: "a.c" finds only
    // those three characters.
    if (JS_IsRegExp(search))
        ReplacePattern(result, text, search.obj, replacement);
    else
        ReplaceText(result, text, search, replacement);
}

} // namespace vornak
