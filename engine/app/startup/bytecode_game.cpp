/*
 * Prepares a game whose code is bytecode for the interpreter. Linking first turns the chains of
 * variable and function occurrences in the game block into ids, then builds a buffer for each
 * named code entry, attaches debug data if a companion file exists, and finally publishes the
 * lookup and installs the interpreter. The buffers and their side data live in one static record
 * that LookUp reads by code index and release empties. Functions must be registered before
 * linking, because their names are resolved through the function table.
 */
#include "engine/app/startup/bytecode_game.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/frame/shell.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_mode.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/report/runtime_error.h"
#include "engine/data/game_data.h"
#include "engine/vm/bytecode/debug_companion.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/stack/vm_locals.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

// The three vectors run parallel by code index, so an empty slot still takes a place in each. The
// buffers' line tables point into debug, which must therefore outlive them.
struct Bytecode {
    std::vector<std::unique_ptr<VMBuffer>> buffers; ///< by code index; null for empty slots
    std::vector<std::string> names;
    std::vector<uint32_t> parentOffsets; ///< the code entries' offset words
    DebugCompanion debug;
};

Bytecode& Loaded() {
    static Bytecode loaded;
    return loaded;
}

// An index out of range answers null and leaves both outputs untouched; an empty slot answers null
// with them set. The name pointer stays good until the next link or release.
VMBuffer* LookUp(int32_t index, const char** name, uint32_t* parentOffset) {
    Bytecode& loaded = Loaded();
    if (index < 0 || static_cast<size_t>(index) >= loaded.buffers.size()) return nullptr;
    *name = loaded.names[static_cast<size_t>(index)].c_str();
    *parentOffset = loaded.parentOffsets[static_cast<size_t>(index)];
    return loaded.buffers[static_cast<size_t>(index)].get();
}

uint32_t ReadWord(const GameData& game, size_t at) {
    uint32_t word;
    std::memcpy(&word, game.block.data() + at, 4);
    return word;
}

void WriteWord(GameData& game, size_t at, uint32_t word) {
    std::memcpy(game.block.data() + at, &word, 4);
}

/// Writes `id` into each occurrence's operand and steps by the distance the operand held;
/// `distanceBits` bits of the operand hold the distance and are replaced by the id.
void PatchChain(GameData& game, uint32_t first, uint32_t count, uint32_t id, unsigned distanceBits) {
    // Each occurrence holds its operand four bytes in, and distances count from the occurrence's
    // start. With 28 bits, operand 0xA0000010 and id 5 become 0xA0000005 and the walk moves 16
    // bytes on. The id overwrites the distance, so a chain can be walked only once.
    int64_t at = first;
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    const uint32_t mask = distanceBits == 32 ? ~0u : (1u << distanceBits) - 1;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t operandAt = static_cast<size_t>(at) + 4;
        const uint32_t operand = ReadWord(game, operandAt);
        const uint32_t raw = operand & mask;
        // Extends the sign of a narrow distance: with 28 bits, 0x0FFFFFF0 is 268435440, and taking
        // off 268435456 gives -16.
        int64_t distance = raw;
        if (distanceBits < 32 && (raw & (1u << (distanceBits - 1))) != 0)
            distance -= int64_t{1} << distanceBits;
        if (distanceBits == 32) distance = static_cast<int32_t>(raw);
        WriteWord(game, operandAt, (operand & ~mask) | (id & mask));
        at += distance;
    }
}

[[noreturn]] void LoadError(const std::string& text) {
    Error_ShowFatal(text.c_str(), true);
    Process_Exit(1);
}

void BindVariables(GameData& game, bool newLayout) {
    const VariableTable& table = game.variables;
    if (newLayout) CodeVariable_Reset(table.globalCount, table.instanceCount);
    for (const VariableEntry& entry : table.entries) {
        const std::string name(entry.name);
        // The new layout resolves by name, kind and stored id, with -6 passed in place of the kind
        // when the id is -6; the old one goes by name alone. Patching keeps the operand's top four
        // bits in the new layout and the top three in the old.
        const int32_t id =
            newLayout ? CodeVariable_Resolve(name.c_str(), entry.id == -6 ? -6 : entry.kind, entry.id)
                      : CodeVariable_FindOrAddName(name.c_str());
        if (id < 0) LoadError("Error on load\nUnable to find variable " + name + "\n");
        PatchChain(game, entry.firstOccurrence, entry.occurrences, static_cast<uint32_t>(id),
                   newLayout ? 28 : 29);
    }
}

void BindFunctions(GameData& game) {
    for (const FunctionEntry& entry : game.functions.entries) {
        const std::string name(entry.name);
        int32_t id = -1;
        if (!Function_Find(name.c_str(), &id) || id < 0)
            LoadError("Error on load\nUnable to find function " + name + "\n");
        PatchChain(game, entry.firstOccurrence, entry.occurrences, static_cast<uint32_t>(id), 32);
    }
}

/// Gives the buffers the position tables and sources of the debug companion beside the game
/// file, when there is one. A damaged companion is reported and ignored: the game runs, its
/// errors without line numbers.
void AttachDebugCompanion(Bytecode& loaded) {
    const std::string& gameFile = Shell_State().gameFile;
    if (gameFile.empty()) return;
    const std::string path = DebugCompanion_PathFor(gameFile);
    std::ifstream file(path, std::ios::binary);
    if (!file) return;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    if (!DebugCompanion_Load(std::move(bytes), &loaded.debug, &error)) {
        ReleaseConsole().Output("Debug information %s ignored: %s\n", path.c_str(), error.c_str());
        return;
    }
    for (size_t i = 0; i < loaded.buffers.size(); ++i) {
        VMBuffer* buffer = loaded.buffers[i].get();
        if (buffer == nullptr) continue;
        // The companion may cover fewer entries than the game has; buffers past its end get no
        // lines or source from it.
        if (i < loaded.debug.positions.size())
            buffer->lines = {loaded.debug.positions[i].data(),
                             static_cast<int32_t>(loaded.debug.positions[i].size())};
        if (i < loaded.debug.sources.size()) buffer->source = loaded.debug.sources[i];
    }
}

} // namespace

bool BytecodeGame_Is(const GameData& game) {
    return GameData_IsBytecodeGame(game);
}

bool BytecodeGame_Link(GameData& game) {
    Code_SetCompiledMode(false);
    CCode_SetGameDataHasBytecode(true);
    // Version 14 still uses the old layout; 15 is the first with the new.
    const bool newLayout = game.header.bytecodeVersion > 14;
    BindVariables(game, newLayout);
    BindFunctions(game);
    VM_SetStringTable(game.strings);
    VM_SetGameLocalsCount(game.variables.localCount);

    Bytecode& loaded = Loaded();
    loaded.buffers.clear();
    loaded.names.clear();
    loaded.parentOffsets.clear();
    std::string refused;
    for (const CodeEntry& entry : game.code) {
        loaded.names.emplace_back(entry.name);
        loaded.parentOffsets.push_back(entry.extra);
        if (entry.name.data() == nullptr) {
            loaded.buffers.push_back(nullptr);
            continue;
        }
        auto buffer = std::make_unique<VMBuffer>(entry.bytecode, entry.locals, entry.arguments);
        // Faults are gathered over the whole loop, so one message lists every refused entry; the
        // lookup and the interpreter are then not installed.
        if (!VMBuffer_Prepare(buffer.get())) refused += std::string(entry.name) + ": " + buffer->fault + "\n";
        loaded.buffers.push_back(std::move(buffer));
    }
    if (!refused.empty()) {
        Error_ShowFatal(("Bytecode refused\n" + refused).c_str(), true);
        return false;
    }
    AttachDebugCompanion(loaded);
    CCode_SetBytecodeLookup(&LookUp);
    VM_Install();
    return true;
}

void BytecodeGame_Release() {
    // The lookup is withdrawn before the record it reads is emptied, and the line tables' owner is
    // reset last.
    CCode_SetBytecodeLookup(nullptr);
    Loaded().buffers.clear();
    Loaded().names.clear();
    Loaded().parentOffsets.clear();
    Loaded().debug = DebugCompanion{};
}

} // namespace vornak
