/*
 * Builds RegExp objects from pattern and flags texts and runs them for exec, test and toString. A
 * construction reads the arguments, checks the flags, compiles and studies the pattern, and only
 * then adds the script-visible properties. exec and test both go through PrepareMatch for the
 * receiver, subject and start; exec then searches with JS_RegExp_MatchFrom, which moves
 * `lastIndex`, while test uses AnyMatch. The compiled pattern belongs to the object and is
 * released through the object runtime's freeRegex link, so JS_InitRegExp has to run before scripts
 * make patterns.
 */
#include "engine/script/strings/js_regexp.h"

#include <pcre.h>

#include <array>
#include <string>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/objects/object_runtime_link.h"
#include "engine/script/arrays/js_array_access.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_put.h"
#include "engine/script/standard/js_standard.h"
#include "engine/script/strings/js_regexp_run.h"

namespace vornak {
namespace {

constexpr int kJavaScriptCompatible = 0x02000000;
constexpr const char* kSubjectFailure = "Could not convert pattern argument to a string in new RegExp";
/// exec's vector: 33 pairs; test's: 10.
constexpr std::int32_t kExecVectorSize = 100;
// PCRE takes two thirds of the vector for start and end pairs and the rest as work space: 30 ints
// give 10 pairs, and of 100 it uses 99, for 33.
constexpr std::int32_t kTestVectorSize = 30;

constexpr JSMethod kRegExpMethods[] = {
    {"toString", JS_RegExp_ToString, 0},
    {"exec", JS_RegExp_Exec, 1},
    {"test", JS_RegExp_Test, 1},
};

struct Flags {
    bool global = false;
    bool ignoreCase = false;
    bool multiline = false;
};

// Reads the properties rather than a stored text, so the order is fixed whatever the script wrote:
// flags given as "mg" come back as "gm".
std::string FlagsText(WZObjectBase* regexp) {
    std::string text;
    if (JS_RegExp_Flag(regexp, "global")) text += 'g';
    if (JS_RegExp_Flag(regexp, "ignoreCase")) text += 'i';
    if (JS_RegExp_Flag(regexp, "multiline")) text += 'm';
    return text;
}

/// ToString into `text`; false when it failed, with `failure` thrown unless an exception is
/// already propagating.
bool ConvertedText(const RValue& value, std::string* text, const char* failure) {
    RValue converted;
    const int answer = JS_ToString(&converted, &value);
    if (answer == JS_ANSWER_FAILED) JS_ThrowTypeError(failure);
    if (answer != JS_ANSWER_OK) return false;
    text->assign(RValue_GetCString(&converted));
    RValue_Free(&converted);
    return true;
}

// Picks the field for each letter and fails on an unknown letter or one already set: "gi" passes,
// "gg" and "gx" do not. Empty text leaves all three false.
bool ParseFlags(const std::string& text, Flags* flags) {
    for (const char c : text) {
        bool* flag = c == 'g'   ? &flags->global
                     : c == 'i' ? &flags->ignoreCase
                     : c == 'm' ? &flags->multiline
                                : nullptr;
        if (flag == nullptr || *flag) return false;
        *flag = true;
    }
    return true;
}

/// The source and flags texts of the constructor's arguments; false with the error thrown.
bool SourceAndFlags(std::int32_t argc, const RValue* argv, std::string* source, std::string* flags) {
    const RValue& pattern = JS_ArrayArgument(argc, argv, 0);
    const RValue& flagsArgument = JS_ArrayArgument(argc, argv, 1);
    // An explicit undefined counts as no flags argument.
    const bool noFlags = RValue_Kind(&flagsArgument) == KIND_UNDEFINED;
    if (JS_IsRegExp(pattern)) {
        if (!noFlags) {
            JS_ThrowTypeError("flags is not undefined at RegExp construction");
            return false;
        }
        RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Get(pattern.obj, &text, "source");
        const bool converted = ConvertedText(text, source, kSubjectFailure);
        RValue_Free(&text);
        *flags = FlagsText(pattern.obj);
        return converted;
    }
    // An undefined pattern leaves `source` empty, and the empty pattern compiles and matches at
    // any position.
    if (RValue_Kind(&pattern) != KIND_UNDEFINED && !ConvertedText(pattern, source, kSubjectFailure))
        return false;
    return noFlags ||
           ConvertedText(flagsArgument, flags, "Could not convert flags argument to a string in new RegExp");
}

// The class check guards the natives, because a script can call them on another receiver. Callers
// must stop on null, since the TypeError is already thrown.
WZObjectBase* RegExpOf(CInstance* self) {
    WZObjectBase* object = JS_ObjectOf(self);
    if (object != nullptr && JS_HasClass(object, "RegExp")) return object;
    JS_ThrowTypeError("NoMessage");
    return nullptr;
}

/// What exec and test share: the receiver, the subject and where the search starts.
struct MatchStart {
    WZObjectBase* regexp = nullptr;
    std::string subject;
    std::int32_t position = 0;
};

bool PrepareMatch(CInstance* self, std::int32_t argc, const RValue* argv, MatchStart* start) {
    start->regexp = RegExpOf(self);
    if (start->regexp == nullptr ||
        !ConvertedText(JS_ArrayArgument(argc, argv, 0), &start->subject, kSubjectFailure))
        return false;
    // Without `global` the search starts at 0 and a stored `lastIndex` is not even read.
    if (!JS_RegExp_Flag(start->regexp, "global")) return true;
    RValue lastIndex = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(start->regexp, &lastIndex, "lastIndex");
    start->position = Arg_GetInt32(&lastIndex, 0);
    RValue_Free(&lastIndex);
    return true;
}

/// Whether there is a match at or after the start position (a PCRE error is reported and ends the
/// search), leaving `lastIndex` alone.
bool AnyMatch(const MatchStart& start, int* vector, std::int32_t vectorSize) {
    const auto length = static_cast<std::int32_t>(start.subject.size());
    // A position equal to the length is still tried, since a pattern such as /$/ can match there;
    // a negative or larger start skips the loop and gives no match.
    for (std::int32_t i = start.position; i >= 0 && i <= length; ++i) {
        const int answer = JS_RegExp_Run(start.regexp, start.subject.c_str(), length, i, vector, vectorSize);
        // 0 counts as a match too: PCRE answers it when the groups outnumber the vector's pairs,
        // and test has no use for the groups.
        if (answer >= 0) return true;
        if (answer != kRegExpNoMatch) {
            JS_RegExp_ReportError(answer, kRegExpUnknownError);
            break;
        }
    }
    return false;
}

void PutNumber(WZObjectBase* object, const char* name, double number, bool throwFlag) {
    const RValue value = RValue_MakeReal(number);
    JS_Put(object, &value, name, throwFlag);
}

void MatchArray(RValue& result, const MatchStart& start, const int* vector, int pairCount) {
    JS_NewArrayObject(&result, 0);
    WZObjectBase* array = result.obj;
    WZObjectBase_AddRealProperty(array, "index", vector[0], kPropAttributes);
    WZObjectBase_AddStringProperty(array, "input", start.subject.c_str(), kPropAttributes);
    const std::int32_t groups = JS_RegExp_GroupCount(start.regexp);
    PutNumber(array, "length", groups + 1, false);
    for (std::int32_t k = 0; k <= groups; ++k) {
        RValue element = RValue_MakeEmpty(KIND_UNDEFINED);
        // PCRE's answer counts pairs only up to the last group that took part. For /(a)|(b)/ on
        // "a" it is 2, so element 2 stays undefined; on "b" it is 3 and group 1 has offset -1,
        // which gives an empty string.
        if (k < pairCount) {
            const bool taken = vector[2 * k] >= 0;
            const std::string text =
                taken ? start.subject.substr(vector[2 * k], vector[2 * k + 1] - vector[2 * k])
                      : std::string();
            RValue_SetString(&element, text.c_str());
        }
        const RValue key = RValue_MakeReal(k);
        JS_Array_SetElement(&result, &key, &element);
        RValue_Free(&element);
    }
}

// `new` and a plain call end in the same native; the receiver is passed as null because
// JS_NewRegExp looks only at the arguments.
void ConstructForNew(RValue& result, CScriptRef*, CInstance* other, std::int32_t argc, RValue* args) {
    JS_RegExp_Construct(result, nullptr, other, argc, args);
}

} // namespace

bool JS_RegExp_Flag(WZObjectBase* regexp, const char* name) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(regexp, &value, name);
    const bool truth = JS_ToBoolean(&value);
    RValue_Free(&value);
    return truth;
}

bool JS_IsRegExp(const RValue& value) {
    return RValue_Kind(&value) == KIND_OBJECT && value.obj != nullptr && JS_HasClass(value.obj, "RegExp");
}

bool JS_NewRegExp(RValue& result, std::int32_t argc, const RValue* argv) {
    WZObjectBase* regexp = JS_NewPlainObject();
    regexp->className = "RegExp";
    regexp->prototype = JS_Globals().regExpPrototype;
    // Stored before anything can throw, so a failed construction leaves an object with class and
    // prototype but no `source` or flag properties of its own.
    result = JS_ObjectValue(regexp);
    std::string source;
    std::string flagsText;
    if (!SourceAndFlags(argc, argv, &source, &flagsText)) return false;
    Flags flags;
    if (!ParseFlags(flagsText, &flags)) {
        JS_ThrowSyntaxError("malformed flags in RegExp");
        return false;
    }
    // `global` has no PCRE option: it decides at match time whether exec and test start at
    // `lastIndex`.
    const int options = kJavaScriptCompatible | (flags.ignoreCase ? PCRE_CASELESS : 0) |
                        (flags.multiline ? PCRE_MULTILINE : 0);
    const char* error = nullptr;
    int errorOffset = 0;
    pcre* compiled = pcre_compile(source.c_str(), options, &error, &errorOffset, nullptr);
    if (compiled == nullptr) {
        JS_ThrowSyntaxError(error);
        return false;
    }
    const char* studyError = nullptr;
    regexp->regex = compiled;
    // Study data is null when PCRE finds nothing to speed up, and JS_RegExp_Run copes with that.
    regexp->regexStudy = pcre_study(compiled, 0, &studyError);
    WZObjectBase_AddStringProperty(regexp, "source", source.c_str(), 0);
    WZObjectBase_AddBoolProperty(regexp, "global", flags.global, 0);
    WZObjectBase_AddBoolProperty(regexp, "ignoreCase", flags.ignoreCase, 0);
    WZObjectBase_AddBoolProperty(regexp, "multiline", flags.multiline, 0);
    // Unlike the four above, this one is writable, because exec stores the end of each match in
    // it.
    WZObjectBase_AddRealProperty(regexp, "lastIndex", 0, kPropWritable);
    return true;
}

VORNAK_BUILTIN(JS_RegExp_Construct) {
    JS_NewRegExp(result, argc, argv);
}

VORNAK_BUILTIN(JS_RegExp_Forward) {
    JS_RegExp_Construct(result, self, other, argc, argv);
}

VORNAK_BUILTIN(JS_RegExp_Exec) {
    MatchStart start;
    if (!PrepareMatch(self, argc, argv, &start)) return;
    std::array<int, kExecVectorSize> vector{};
    std::int32_t pairCount = 0;
    // A negative answer covers both no match and a reported PCRE error; MatchFrom has put 0 into
    // `lastIndex` by then.
    if (JS_RegExp_MatchFrom(start.regexp, start.subject.c_str(),
                            static_cast<std::int32_t>(start.subject.size()), vector.data(), kExecVectorSize,
                            &pairCount, start.position) < 0) {
        result = RValue_MakeEmpty(KIND_NULL);
        return;
    }
    MatchArray(result, start, vector.data(), pairCount);
}

VORNAK_BUILTIN(JS_RegExp_Test) {
    MatchStart start;
    if (!PrepareMatch(self, argc, argv, &start)) return;
    std::array<int, kTestVectorSize> vector{};
    result = RValue_MakeBool(AnyMatch(start, vector.data(), kTestVectorSize));
}

VORNAK_BUILTIN(JS_RegExp_ToString) {
    WZObjectBase* regexp = RegExpOf(self);
    if (regexp == nullptr) return;
    RValue source = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(regexp, &source, "source");
    std::string sourceText;
    const bool converted = ConvertedText(source, &sourceText, "NoMessage");
    RValue_Free(&source);
    if (!converted) return;
    RValue_SetString(&result, ("/" + sourceText + "/" + FlagsText(regexp)).c_str());
}

CScriptRef* JS_InitRegExp() {
    // Starts from a copy of the current link so that only freeRegex changes and the other hooks
    // stay in place.
    ObjectRuntimeLink link = g_objectRuntimeLink;
    link.freeRegex = JS_RegExp_Free;
    ObjectRuntime_SetLink(link);
    WZObjectBase* prototype = JS_NewStandardPrototype("RegExp", JS_Globals().objectPrototype);
    // JS_NewRegExp takes the prototype from here, so it must be set before the first RegExp is
    // made.
    JS_Globals().regExpPrototype = prototype;
    JS_AddMethods(prototype, kRegExpMethods);
    CScriptRef* constructor = JS_NewStandardConstructor(JS_RegExp_Forward, ConstructForNew, 2, prototype, 0);
    JS_AddGlobal("RegExp", constructor);
    return constructor;
}

} // namespace vornak
