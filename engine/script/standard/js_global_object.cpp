/*
 * Fills the global scope with its constants and functions and links it to the engine's built-ins.
 * parseInt and parseFloat share the conversion of their argument to text and the skipping of
 * blanks, then scan the text from the left and ignore what follows the number. JS_InitGlobalObject
 * needs the global scope object and objectPrototype in JS_Globals() beforehand. JS_Unimplemented
 * also serves other standard objects as the body of functions that exist but throw.
 */
#include "engine/script/standard/js_global_object.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/builtins/builtin.h"
#include "engine/core/gc/collector_link.h"
#include "engine/core/values/value_convert.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/convert/js_char_class.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/convert/number_parse.h"
#include "engine/script/objects/js_default_value.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/runtime/js_engine_builtins.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

constexpr JSMethod kGlobalFunctions[] = {
    {"isNaN", JS_IsNaN, 0},
    {"isFinite", JS_IsFinite, 0},
    {"parseInt", JS_ParseInt, 0},
    {"parseFloat", JS_ParseFloat, 0},
    {"decodeURI", JS_Unimplemented, 0},
    {"decodeURIComponent", JS_Unimplemented, 0},
    {"encodeURI", JS_Unimplemented, 0},
    {"encodeURIComponent", JS_Unimplemented, 0},
};

/// Tab, line feed, form feed, carriage return and space; not vertical tab.
const char* SkipBlanks(const char* p) {
    while (*p == '\t' || *p == '\n' || *p == '\f' || *p == '\r' || *p == ' ')
        ++p;
    return p;
}

bool HasHexPrefix(const char* p) {
    // p[1] is read only after a '0', so an empty text is not read past its end.
    return p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

/// Argument 0 as text in `text` (a free slot); false with `failure` thrown when it has none.
bool TextArgument(RValue* text, std::int32_t argc, RValue* argv, const char* failure) {
    const BuiltinArgs args(argc, argv);
    const int answer = JS_ToString(text, &args.Value(0));
    if (answer == JS_ANSWER_OK) return true;
    // Only a plain failure throws here; any other answer returns false without adding an error. On
    // success the caller must free text.
    if (answer == JS_ANSWER_FAILED) JS_ThrowTypeError(failure);
    return false;
}

double ParseInteger(const char* p, std::int32_t radix) {
    p = SkipBlanks(p);
    double sign = 1;
    if (*p == '-') {
        sign = -1;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    // The radix is checked after blanks and sign but before the prefix, where 0 still means that
    // the text decides.
    if (radix != 0 && (radix < 2 || radix > 36)) return JS_NaN();
    // "-0x1F" with radix 0 gives -31. With radix 10 the prefix is not skipped, so the same text
    // reads as zero, stopping at the x.
    if ((radix == 16 || radix == 0) && HasHexPrefix(p)) {
        p += 2;
        radix = 16;
    }
    if (radix == 0) radix = 10;
    // Without this test a text with no digits would give 0 instead of NaN; a bare "0x" ends here
    // too.
    if (!JS_IsDigitInRadix(static_cast<unsigned char>(*p), radix)) return JS_NaN();
    double value = 0;
    // A negative digit value ends the run, so "12px" gives 12. Adding up in a double lets long
    // runs lose precision instead of overflowing an integer.
    for (std::int32_t digit; (digit = JS_DigitValue(static_cast<unsigned char>(*p), radix)) >= 0; ++p)
        value = value * radix + digit;
    return sign * value;
}

} // namespace

VORNAK_BUILTIN(JS_ParseInt) {
    // NaN is stored first, so the early returns below leave it as the answer.
    result = RValue_MakeReal(JS_NaN());
    if (argc == 0) return;
    RValue text;
    if (!TextArgument(&text, argc, argv, "parseInt expects a string as the first argument")) return;
    std::int32_t radix = 0;
    if (argc > 1) {
        RValue number = RValue_MakeReal(0);
        // If the radix cannot be converted it stays 0, and the prefix decides between 16 and 10.
        if (JS_ToInt32(&number, &argv[1]) == JS_ANSWER_OK) radix = static_cast<std::int32_t>(number.real);
    }
    result = RValue_MakeReal(ParseInteger(RValue_GetCString(&text), radix));
    RValue_Free(&text);
}

VORNAK_BUILTIN(JS_ParseFloat) {
    result = RValue_MakeReal(JS_NaN());
    if (argc == 0) return;
    RValue text;
    if (!TextArgument(&text, argc, argv, "parseFloat expects a string as the first argument")) return;
    const char* start = SkipBlanks(RValue_GetCString(&text));
    char* end = nullptr;
    // errno is cleared because a successful strtod does not reset it, and an old ERANGE would be
    // taken for this call's.
    errno = 0;
    const double value = String_StrtodC(start, &end);
    // ERANGE also reports underflow, so the infinity test is needed: "1e999" gives NaN, while a
    // value too small is kept as strtod returned it.
    if (end != start && !(errno == ERANGE && std::isinf(value))) result = RValue_MakeReal(value);
    // start and end point into text, so it is freed only after their last use.
    RValue_Free(&text);
}

VORNAK_BUILTIN(JS_Unimplemented) {
    JS_ThrowError(JS_REFERENCE_ERROR, "unimplemented function");
}

void JS_InitGlobalObject() {
    WZObjectBase* global = JS_Globals().globalScope;
    if (global == nullptr) return;
    const RValue undefined = RValue_MakeEmpty(KIND_UNDEFINED);
    WZObjectBase_AddValueProperty(global, "undefined", &undefined, 0);
    WZObjectBase_AddRealProperty(global, "NaN", JS_NaN(), 0);
    WZObjectBase_AddRealProperty(global, "Infinity", std::numeric_limits<double>::infinity(), 0);
    JS_AddMethods(global, kGlobalFunctions);
    // Copies the pointer as it is now; replacing objectPrototype later would not reach the global
    // object.
    global->prototype = JS_Globals().objectPrototype;
    global->className = "Object";
    global->flags |= kObjectExtensible;
    JS_SetDefaultHooks(global);
    WZObjectBase* builtins = JS_NewEngineBuiltinsObject();
    WZObjectBase_AddObjectProperty(global, "tx", builtins, kPropEnumerable);
    WZObjectBase_AddObjectProperty(global, "global", global, kPropEnumerable);
    // A name the global scope does not hold is looked up among the engine's built-ins.
    global->outerScope = builtins;
    // outerScope is set by a plain store, so the collector is told here that global now refers to
    // builtins.
    g_collectorLink.writeBarrier(global, builtins);
}

} // namespace vornak
