#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/code/script_call.h"
#include "game/animation/callback_call.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Frame callbacks: a script number and its arguments, fixed when an animation is built and run on
// the animated instance whenever playback reaches the frame that holds them.
namespace vornak::game {
namespace {

constexpr int32_t kMaxCallbackElements = 11;
constexpr const char* kInvalidCallback = "log_callback_execute: invalid callback!";
constexpr const char* kWrongArgumentCount = "log_callback_execute: Wrong number of arguments!";

} // namespace

// scr_callback(script, argument1, ...): [script, argument1, ...]
RValue& scr_callback(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_callback", self, other, argc, args);
    code.Line(1);
    Value callback = code.Call(builtin::array_create, 0);
    callback.set(0, code.Argument(0));
    code.Line(2);
    for (int32_t i = 1; i < code.ArgumentCount(); ++i) {
        callback.set(i, code.Argument(i));
    }
    return code.Return(result, callback);
}

// scr_callback_execute(callback): runs the callback's script on self with its arguments and
// gives back the script's result.
// Differs from the script: a script number that names no compiled script gets the
// invalid-callback line and -1 instead of a call; the boss tables name scripts that are built
// later, and a bad number must not reach the script table unchecked.
RValue& scr_callback_execute(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_callback_execute", self, other, argc, args);
    code.Line(1);
    return code.Return(result,
                       Callback_Run(code, code.Argument(0), kMaxCallbackElements,
                                    [](const GameCode&, int32_t) { return Value(kInvalidCallback); }));
}

Value Callback_Run(GameCode& code, const Value& callback, int32_t maxElements,
                   InvalidScriptLine invalidScript) {
    constexpr int32_t kMostArguments = 10;
    code.Line(2);
    if (callback == -1) {
        code.Script(scr_log_error, kInvalidCallback);
        return Value(-1);
    }
    code.Line(3);
    const Value script = Element(callback, 0);
    const int32_t elements = code.Call(builtin::array_length_1d, callback).int32();
    code.Line(4);
    if (elements < 1 || elements > std::min(maxElements, kMostArguments + 1)) {
        code.Script(scr_log_error, kWrongArgumentCount);
        return Value(0);
    }
    const auto index = static_cast<int32_t>(std::trunc(script.real()));
    if (!code.Call(builtin::script_exists, index)) {
        code.Script(scr_log_error, invalidScript(code, index));
        return Value(-1);
    }
    code.Line(5);
    std::array<Value, kMostArguments> arguments;
    std::array<RValue*, kMostArguments> pointers{};
    const int32_t count = elements - 1;
    for (int32_t i = 0; i < count; ++i) {
        arguments[static_cast<size_t>(i)] = callback.at(i + 1);
        pointers[static_cast<size_t>(i)] = arguments[static_cast<size_t>(i)].raw();
    }
    Value called;
    Script_CallByIndex(code.SelfInstance(), code.OtherInstance(), *called.raw(), count, index,
                       pointers.data());
    return called;
}

} // namespace vornak::game
