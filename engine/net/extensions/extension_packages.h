#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/values/rvalue.h"
#include "engine/data/extension_chunks.h"

/// The game's extension packages: groups of library files whose functions game code calls like
/// built-ins (by the ids 500000 + their own numbers), with init functions run before the first
/// room and final functions at game end. Every function is bound to its file in the game folder
/// through the native-call layer. Main thread only.
namespace vornak {

class CExtensionPackage;

struct CExtensionFunction {
    static constexpr int32_t kStoredTypes = 16;
    static constexpr int32_t kString = 1;
    static constexpr int32_t kReal = 2;

    std::string name;
    std::string externalName;
    int32_t callType = 0;
    int32_t id = 0;
    int32_t argumentCount = -1;
    std::array<int32_t, kStoredTypes> argumentTypes{kReal, kReal, kReal, kReal, kReal, kReal, kReal, kReal,
                                                    kReal, kReal, kReal, kReal, kReal, kReal, kReal, kReal};
    int32_t resultType = kReal;
    const CExtensionPackage* owner = nullptr;

    /// The stored type of argument j; real past the stored ones.
    int32_t ArgumentType(int32_t j) const { return j >= 0 && j < kStoredTypes ? argumentTypes[j] : kReal; }
};

struct CExtensionConstant {
    std::string name;
    std::string value;
};

struct CExtensionFile {
    std::string fileName;
    int32_t kind = 0;
    std::string initName;
    std::string finalName;
    std::vector<CExtensionFunction> functions;
    std::vector<CExtensionConstant> constants;
};

class CExtensionPackage {
  public:
    std::string name;
    std::string folder;
    std::string third;
    std::vector<CExtensionFile> files;

    /// The first function of that exact name over the files in order; null when none.
    const CExtensionFunction* Find(std::string_view functionName) const;
};

/// Builds the packages from the game data's EXTN records (an empty record leaves its slot empty).
void Extension_AllocTables(const std::vector<std::optional<ExtensionPackage>>& records);
/// Drops the engine's own "WuzoGames" package, numbers the functions and defines each one in
/// its library; installs the name look-up and the call by id. Always true.
bool Extension_LoadAll();
/// Runs the init (final) functions, each a script of that name or else a function of its own
/// package; false after "Could not locate initialization (finalization) function" or a failed
/// script.
bool Extension_CallInits();
bool Extension_CallFinals();
/// The own number of the first function of that name, or -1.
int32_t Extension_FindFunction(const char* name);
/// Calls function `number`; false (result untouched) for a number without a function.
bool Extension_CallFunction(int32_t number, int32_t argc, const RValue* args, RValue* result);
/// The packages (an empty slot for one skipped or absent).
const std::vector<std::optional<CExtensionPackage>>& Extension_Packages();
/// Forgets every package (tests, a new game).
void Extension_Free();

/// The text without its leading and trailing bytes of value 32 or less when read as signed
/// bytes (white space, control bytes and every byte from 0x80).
std::string Constant_TrimValue(std::string_view text);

} // namespace vornak
