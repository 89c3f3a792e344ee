/*
 * Loads shared libraries from the game folder, binds their functions to integer ids and calls them
 * with script values. A definition checks the argument types, opens the library, looks up the
 * symbol and appends an entry; a call finds the entry by id, converts the arguments by its text
 * mask and turns the native result back into a script value. The tables are process-wide and have
 * no lock. Entries point at their library, so they are reset or dropped before it is closed.
 */
#include "engine/net/extensions/extension_call.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value_convert.h"
#include "engine/io/files/save_area.h"
#include "engine/net/extensions/native_call.h"
#include "engine/net/extensions/native_callbacks.h"

namespace vornak {

namespace {

struct LibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

struct ExternalLibrary {
    std::string path; ///< resolved in the game folder
    LibraryHandle handle;
};

struct ExternalFunction {
    void* address = nullptr; ///< null once its library was freed
    const ExternalLibrary* library = nullptr;
    std::int32_t count = 0;
    // Bit i is set when argument i is a text: text, real, text gives 1 + 4 = 5.
    std::uint32_t textMask = 0;
    bool resultIsString = false;
};

struct ExternalTables {
    // Held by pointer, so that growth of the vector leaves each library at the address that the
    // function entries keep.
    std::vector<std::unique_ptr<ExternalLibrary>> libraries;
    std::vector<ExternalFunction> functions; ///< ids are positions; never reused
};

ExternalTables& Tables() {
    static ExternalTables tables;
    return tables;
}

/// The canonical form of an existing path, "" when it cannot be resolved.
std::string RealPath(const std::string& path) {
    // With a null buffer realpath allocates the result by malloc, so it has to go back through
    // free.
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved != nullptr ? std::string(resolved.get()) : std::string();
}

// True when a whole component is "..", with both slashes as separators: "a/../b" climbs out,
// "a..b" and "..." do not.
bool ClimbsOut(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

/// The loaded library of a resolved path, loaded now when it is not; null (with the loader's
/// line) when it cannot be.
ExternalLibrary* OpenLibrary(const std::string& path) {
    // Paths are canonical here, so two names that lead to the same file share one load.
    for (auto& library : Tables().libraries) {
        if (library->path == path) return library.get();
    }
    errno = 0;
    // RTLD_NOW makes a library with unresolved functions fail here and not in the middle of a
    // later call; RTLD_LOCAL keeps its symbols from serving libraries loaded after it.
    LibraryHandle handle(path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (handle == nullptr) {
        DebugConsole().Output("LoadLibraryA failed with error code %d\n", errno);
        return nullptr;
    }
    Tables().libraries.push_back(std::make_unique<ExternalLibrary>(ExternalLibrary{path, std::move(handle)}));
    return Tables().libraries.back().get();
}

constexpr char kRegisterCallbacks[] = "RegisterCallbacks";

} // namespace

bool& ExternalCallsDisabled() {
    static bool disabled = false;
    return disabled;
}

bool& NativeCalls_Suppressed() {
    static bool suppressed = false;
    return suppressed;
}

// Differs from the script: libraries load only from the game's own folder; absolute names, "..",
// links leading outside and the writable save area (where save files could plant one) are refused.
std::string External_ResolveLibrary(const std::string& dll) {
    // A zero byte would end the name early in the C calls below, which would then look up another
    // name than the one checked here.
    if (dll.empty() || dll.front() == '/' || dll.front() == '\\' || dll.find('\0') != std::string::npos ||
        ClimbsOut(dll)) {
        return "";
    }
    const std::string folder = RealPath(SaveArea_Global().Roots().gameFolder);
    if (folder.empty()) return "";
    // The name's own folders may be links: only where the file really lies counts.
    const std::string path = RealPath(folder + "/" + dll);
    // The folder is compared with its slash, so for /game the path /game2/a.so is refused and
    // /game/a.so passes. The size test refuses the folder itself.
    if (path.size() <= folder.size() + 1 || path.compare(0, folder.size() + 1, folder + "/") != 0) return "";
    struct stat info {};
    // Only a regular file counts; a folder or a device is refused.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
    return path;
}

std::int32_t DLL_Define(const std::string& dll, const std::string& name, std::int32_t, std::int32_t n,
                        const bool* argIsString, bool resultIsString) {
    // Keeps each stored count within the fixed arrays of External_Call and gives each argument its
    // own bit in the mask.
    if (n > kMaxExternalArguments) {
        DebugConsole().Output(
            "ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n", name.c_str(),
            n);
        return -1;
    }
    std::uint32_t mask = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (argIsString[i]) mask |= 1u << i;
    }
    if (!NativeCall_IsSupported(n, mask)) {
        DebugConsole().Output(
            "ERROR :: DLL_Define :: function %s has more than 4 parameters and they are not all numbers\n",
            name.c_str());
        return -1;
    }
    ExternalLibrary* library = OpenLibrary(External_ResolveLibrary(dll));
    if (library == nullptr) return -1;
    // Libraries of this platform export plain C names only: the decorated names of the
    // original's other calling convention cannot exist in them.
    void* address = dlsym(library->handle.get(), name.c_str());
    // The library stays loaded when the symbol is missing, and the next definition from it finds
    // it in the table.
    if (address == nullptr) return -1;
    auto& functions = Tables().functions;
    functions.push_back({address, library, n, mask, resultIsString});
    if (name.find(kRegisterCallbacks) != std::string::npos) NativeCallbacks_Register(address);
    return static_cast<std::int32_t>(functions.size() - 1);
}

bool External_Call(std::int32_t id, std::int32_t argc, const RValue* args, RValue* result) {
    // Set before the checks, so a refused call leaves real 0 as well.
    RValue_Free(result);
    *result = RValue_MakeReal(0);
    auto& functions = Tables().functions;
    if (id < 0 || static_cast<std::size_t>(id) >= functions.size()) return false;
    const ExternalFunction& function = functions[static_cast<std::size_t>(id)];
    if (function.address == nullptr || argc != function.count) return false;
    // Comes after the checks, so a suppressed call still fails for a wrong id or count.
    if (NativeCalls_Suppressed()) return true;
    NativeArg native[kMaxExternalArguments];
    // Holds the texts until the function returns, because `native` carries only pointers into
    // them.
    std::string texts[kMaxExternalArguments];
    for (std::int32_t i = 0; i < argc; ++i) {
        if ((function.textMask >> i) & 1u) {
            // A value that is not a string is passed as an empty text, never as a null pointer.
            const char* text = RValue_Kind(&args[i]) == KIND_STRING ? RValue_GetCString(&args[i]) : nullptr;
            texts[i] = text != nullptr ? text : "";
            native[i].text = texts[i].c_str();
        } else {
            native[i].real = RValue_GetReal(&args[i]);
        }
    }
    if (function.resultIsString) {
        const char* text = NativeCall_Text(function.address, function.count, function.textMask, native);
        RValue_SetString(result, text); // a null text stays a string without text
    } else {
        *result =
            RValue_MakeReal(NativeCall_Real(function.address, function.count, function.textMask, native));
    }
    return true;
}

void External_Free(const std::string& dll) {
    const std::string path = External_ResolveLibrary(dll);
    auto& libraries = Tables().libraries;
    for (auto it = libraries.begin(); it != libraries.end(); ++it) {
        if (path.empty() || (*it)->path != path) continue;
        for (ExternalFunction& function : Tables().functions) {
            // The entry is blanked and not removed, since removal would shift the later ids. It
            // must happen before the erase, which closes the library and deletes the object
            // compared here.
            if (function.library == it->get()) function = ExternalFunction{};
        }
        libraries.erase(it);
        // The erase has invalidated `it`, and OpenLibrary keeps each path only once, so there is
        // nothing more to find.
        return;
    }
}

void External_FreeAll() {
    // Functions go first, so that no entry outlives its library. Ids start at 0 again afterwards,
    // so none may be kept across this call.
    Tables().functions.clear();
    Tables().libraries.clear();
}

VORNAK_BUILTIN(Builtin_ExternalDefine) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    // Five fixed arguments (library, function, call type, result type, count) precede one type per
    // parameter, so a count of 2 needs exactly 7. The first test keeps a short call from reading
    // the count.
    if (argc < 5 || argc != args.Int32(4) + 5) {
        Code_RuntimeError("Wrong number of arguments to external_define()");
        return;
    }
    const std::int32_t n = argc - 5;
    // Must precede the loop, which writes into an array of 16 flags.
    if (n > kMaxExternalArguments) {
        Code_RuntimeError("DLL functions can have at most 16 arguments");
        return;
    }
    bool argIsString[kMaxExternalArguments] = {};
    bool anyString = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t type = args.Int32(5 + i);
        argIsString[i] = type == 1;
        // A type other than 0 and 1 is passed as a real, yet counts as a text for the limit below.
        anyString = anyString || type != 0;
    }
    if (n > kMaxMixedArguments && anyString) {
        Code_RuntimeError("DLL functions with more than 4 arguments cannot have string arguments");
        return;
    }
    const std::string dll = args.String(0);
    const std::string name = args.String(1);
    const std::int32_t callType = args.Int32(2);
    const bool resultIsString = args.Int32(3) == 1;
    const std::int32_t id = DLL_Define(dll, name, callType, n, argIsString, resultIsString);
    if (id == -1) {
        Code_RuntimeError("Error defining an external function.");
        return;
    }
    result = RValue_MakeReal(id);
}

VORNAK_BUILTIN(Builtin_ExternalCall) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    if (argc < 1) return;
    const std::int32_t id = args.Int32(0);
    // A negative id, such as the -1 of a failed definition, answers -1 without raising an error.
    if (id < 0) return;
    // Differs from the script: the arguments after the id must fit the function; more, or an
    // unknown or freed id, are a runtime error, and nothing is written past the argument block.
    if (!External_Call(id, argc - 1, argv + 1, &result)) {
        // External_Call has already put real 0 here, so the failure value is set again.
        result = RValue_MakeReal(-1);
        Code_RuntimeError("external_call: wrong arguments for external function %d", id);
    }
}

VORNAK_BUILTIN(Builtin_ExternalFree) {
    const BuiltinArgs args(argc, argv);
    if (argc < 1 || args.Kind(0) != KIND_STRING) return;
    const char* dll = RValue_GetCString(&args.Value(0));
    if (dll != nullptr) External_Free(dll);
}

} // namespace vornak
