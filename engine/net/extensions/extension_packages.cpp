/*
 * Turns the game data's extension records into packages, binds their functions to native libraries
 * and routes calls by number to them. Extension_AllocTables copies the records, then
 * Extension_LoadAll sizes the tables, defines the functions and installs the two hooks through
 * which the function table finds and calls them; the init functions can run only after that. One
 * static state holds the packages and two parallel tables indexed by a function's own id.
 * Extension_Free empties that state and removes the hooks.
 */
#include "engine/net/extensions/extension_packages.h"

#include <algorithm>
#include <string>

#include "engine/core/builtins/function_find_version.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/script_call.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/net/extensions/extension_call.h"
#include "engine/world/instances/instance.h"

namespace vornak {
namespace {

constexpr char kEngineFolder[] = "WuzoGames";
/// The call type of the original's C convention; every other call type used the other one.
constexpr int32_t kCdeclCallType = 12;

/// What an id names.
enum class FunctionKind : int32_t { Undefined = -1, Native = 0 };

// `nativeIndex` and `kinds` run in parallel, each with `highestId` + 1 entries once loading is
// done. With functions 2 and 5 alone there are six entries, and 0, 1, 3 and 4 stay Undefined.
struct ExtensionState {
    std::vector<std::optional<CExtensionPackage>> packages;
    int32_t highestId = 0;
    std::vector<int32_t> nativeIndex;
    std::vector<FunctionKind> kinds;
};

ExtensionState& Extensions() {
    static ExtensionState state;
    return state;
}

CExtensionFunction MakeFunction(const ExtensionFunction& record) {
    CExtensionFunction function;
    function.name = record.name;
    function.id = record.id;
    function.callType = record.callingKind;
    function.resultType = record.returnType;
    function.externalName = record.externalName;
    function.argumentCount = record.argumentCount;
    // Limits the copy to the stored types while `argumentCount` keeps the record's figure: a count
    // of 20 copies 16 types, and a negative one copies none. Types not copied keep their default,
    // real.
    const int32_t stored = std::clamp(record.argumentCount, 0, CExtensionFunction::kStoredTypes);
    std::copy_n(record.argumentTypes.begin(), stored, function.argumentTypes.begin());
    return function;
}

CExtensionPackage MakePackage(const ExtensionPackage& record) {
    // The record's `name` becomes the folder and its `text1` the name; the check in
    // Extension_LoadAll relies on the folder.
    CExtensionPackage package;
    package.folder = record.name;
    package.name = record.text1;
    package.third = record.text2;
    for (const ExtensionFile& fileRecord : record.files) {
        CExtensionFile& file = package.files.emplace_back();
        file.fileName = fileRecord.fileName;
        file.finalName = fileRecord.finalFunction;
        file.initName = fileRecord.initFunction;
        file.kind = fileRecord.kind;
        for (const ExtensionFunction& function : fileRecord.functions)
            file.functions.push_back(MakeFunction(function));
    }
    return package;
}

void Define(CExtensionFunction& function, const CExtensionPackage& package, const CExtensionFile& file) {
    ExtensionState& state = Extensions();
    // Points into the state's package list, so it holds only while that list is neither resized
    // nor replaced.
    function.owner = &package;
    // One entry longer than the argument limit; the last entry stays false.
    bool isString[kMaxExternalArguments + 1] = {};
    for (int32_t j = 0; j <= kMaxExternalArguments; ++j)
        isString[j] = j < kMaxExternalArguments && function.ArgumentType(j) == CExtensionFunction::kString;
    // Libraries are looked up in the game folder only (the native-call layer's rule).
    const int32_t index =
        DLL_Define(file.fileName, function.externalName, function.callType == kCdeclCallType ? 0 : 1,
                   function.argumentCount, isString, function.resultType == CExtensionFunction::kString);
    // The library function is defined before this test, so a negative id skips only the tables:
    // such a function is bound but cannot be called by number.
    if (function.id < 0 || function.id > state.highestId) return;
    // When two functions share an id, the one defined later takes the slot.
    state.nativeIndex[static_cast<size_t>(function.id)] = index;
    // Marked Native whatever index came back, so a call to an unbound function still counts as
    // handled.
    state.kinds[static_cast<size_t>(function.id)] = FunctionKind::Native;
}

// The call path hands over an array of pointers, while Extension_CallFunction wants the values
// side by side, so they are gathered into one block first.
bool CallByIdFromCallPath(int32_t number, int32_t count, RValue** args, RValue* result) {
    std::vector<RValue> values;
    // A negative count would turn into a huge size in the cast; raised to 0 it reserves nothing,
    // and the loop copies nothing.
    values.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        values.push_back(*args[i]);
    return Extension_CallFunction(number, count, values.data(), result);
}

int32_t FindForFunctionTable(const char* name) {
    return Extension_FindFunction(name);
}

/// Runs one init or final function: a script of that name first, else a function of the file's
/// own package. False after the error has been shown.
bool RunSpecial(const CExtensionPackage& package, const std::string& functionName,
                const char* missingMessage) {
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    const int32_t script = Script_FindByName(functionName.c_str());
    if (script >= 0) {
        // No instance exists yet: a temporary one is the script's self and other, so code that
        // reads or writes its instance's variables has one.
        CInstance temporary(0, 0, 0, -1, false);
        // An error flag left by earlier code would otherwise be read below as a failure of this
        // script.
        Code_ClearErrorFlag();
        const bool ran = Script_Execute(script, &temporary, &temporary, 0, &result, nullptr);
        // Freed ahead of the check so that both the failing and the succeeding path release it.
        RValue_Free(&result);
        // Either sign is enough: a script may report that it ran and still have raised an error.
        if (!ran || Code_ErrorFlag()) {
            Error_Show(SharedString_Text(Error_Last()), true);
            return false;
        }
        return true;
    }
    // Searches this package only; a function of the same name in another package does not count.
    const CExtensionFunction* function = package.Find(functionName);
    if (function == nullptr) {
        const std::string message = missingMessage + functionName;
        Error_Show(message.c_str(), true);
        return false;
    }
    (void)Extension_CallFunction(function->id, 0, nullptr, &result);
    // The function's answer is dropped, and the call's success is not looked at: only a missing
    // name fails here.
    RValue_Free(&result);
    return true;
}

// The member pointer picks which name of each file is run, so init and final functions share one
// walk in package and file order. The first failure ends the walk, and the names after it are not
// run.
bool CallSpecials(std::string CExtensionFile::*nameOf, const char* missingMessage) {
    for (const std::optional<CExtensionPackage>& package : Extensions().packages) {
        if (!package) continue;
        for (const CExtensionFile& file : package->files) {
            const std::string& name = file.*nameOf;
            if (!name.empty() && !RunSpecial(*package, name, missingMessage)) return false;
        }
    }
    return true;
}

} // namespace

const CExtensionFunction* CExtensionPackage::Find(std::string_view functionName) const {
    for (const CExtensionFile& file : files) {
        for (const CExtensionFunction& function : file.functions) {
            if (function.name == functionName) return &function;
        }
    }
    return nullptr;
}

void Extension_AllocTables(const std::vector<std::optional<ExtensionPackage>>& records) {
    ExtensionState& state = Extensions();
    // Starts from nothing, so packages and ids of an earlier game cannot mix with the new ones.
    // The id tables stay empty until Extension_LoadAll.
    state = ExtensionState{};
    // An absent record still takes a slot, which keeps package positions equal to record
    // positions.
    for (const std::optional<ExtensionPackage>& record : records)
        state.packages.push_back(record ? std::optional(MakePackage(*record)) : std::nullopt);
    // An installed finder now searches other packages.
    Function_FindMayChange();
}

bool Extension_LoadAll() {
    ExtensionState& state = Extensions();
    // The first pass finds the highest id, since the tables must have their full size before
    // Define writes to them. Starting at 0 means there is at least one entry even without
    // functions.
    state.highestId = 0;
    for (std::optional<CExtensionPackage>& package : state.packages) {
        // Reset rather than erased: the slot stays, and the later packages keep their positions.
        if (package && package->folder == kEngineFolder) package.reset();
        if (!package) continue;
        for (const CExtensionFile& file : package->files) {
            for (const CExtensionFunction& function : file.functions)
                state.highestId = std::max(state.highestId, function.id);
        }
    }
    state.nativeIndex.assign(static_cast<size_t>(state.highestId) + 1, -1);
    // Numbers that no function claims remain Undefined, which makes Extension_CallFunction refuse
    // them.
    state.kinds.assign(static_cast<size_t>(state.highestId) + 1, FunctionKind::Undefined);
    for (std::optional<CExtensionPackage>& package : state.packages) {
        if (!package) continue;
        for (CExtensionFile& file : package->files) {
            for (CExtensionFunction& function : file.functions)
                Define(function, *package, file);
        }
    }
    Function_SetExtensionFinder(FindForFunctionTable);
    Function_SetExtensionCaller(CallByIdFromCallPath);
    return true;
}

bool Extension_CallInits() {
    return CallSpecials(&CExtensionFile::initName, "Could not locate initialization function ");
}

bool Extension_CallFinals() {
    return CallSpecials(&CExtensionFile::finalName, "Could not locate finalization function ");
}

int32_t Extension_FindFunction(const char* name) {
    if (name == nullptr) return -1;
    // Packages are searched in order, so the first one holding the name wins over later ones.
    for (const std::optional<CExtensionPackage>& package : Extensions().packages) {
        if (!package) continue;
        if (const CExtensionFunction* function = package->Find(name)) return function->id;
    }
    return -1;
}

bool Extension_CallFunction(int32_t number, int32_t argc, const RValue* args, RValue* result) {
    const ExtensionState& state = Extensions();
    // The size test matters before loading: `highestId` is then 0 and lets number 0 through,
    // although `kinds` has no entries.
    if (number < 0 || number > state.highestId || static_cast<size_t>(number) >= state.kinds.size())
        return false;
    if (state.kinds[static_cast<size_t>(number)] != FunctionKind::Native) return false;
    // A function whose library or entry was not found answers real 0, as a refused call does.
    (void)External_Call(state.nativeIndex[static_cast<size_t>(number)], argc, args, result);
    return true;
}

const std::vector<std::optional<CExtensionPackage>>& Extension_Packages() {
    return Extensions().packages;
}

void Extension_Free() {
    Extensions() = ExtensionState{};
    // With the packages gone, the hooks would only search and call into empty tables.
    Function_SetExtensionFinder(nullptr);
    Function_SetExtensionCaller(nullptr);
}

std::string Constant_TrimValue(std::string_view text) {
    // Read as signed, a byte such as 0xC3 is -61 and so counts as white, while '!' (33) is the
    // lowest value kept.
    auto white = [](char c) { return static_cast<signed char>(c) <= 32; };
    const auto first = std::find_if_not(text.begin(), text.end(), white);
    // The reverse search's base() is one past the last kept byte, which makes `first` to `last` a
    // normal range.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), white).base();
    // For a text of white bytes only, `first` is the end and `last` the beginning, so the test
    // gives "" instead of a reversed range.
    return first < last ? std::string(first, last) : std::string();
}

} // namespace vornak
