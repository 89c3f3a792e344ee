/*
 * Turns the bodies of STRG, CODE, VARI and FUNC into tables whose names and bytecode are views of
 * the loaded file, so the file must outlive them. ReadStrings marks the records it has checked,
 * and later readers given the same CheckedStrings can then resolve string references without
 * checking them again. The variable and function readers also walk each entry's occurrence chain
 * through CODE, so they need that chunk's reader once an entry has occurrences. Legacy opcode
 * conversion stands apart and edits a writable span supplied by the caller.
 */
#include "engine/data/code_chunks.h"

#include "engine/data/chunk_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace vornak {

bool CodeEntry::operator==(const CodeEntry& other) const {
    // A span has no equality of its own, so the bytecode is compared byte by byte; entries viewing
    // two different files can be equal.
    return name == other.name && std::ranges::equal(bytecode, other.bytecode) && locals == other.locals &&
           arguments == other.arguments && extra == other.extra;
}

namespace {

/// Checks every link of an occurrence chain: each occurrence is an instruction word and its
/// operand inside the CODE chunk, and the operand's low `distanceBits` bits (all 32 when
/// `distanceBits` is 32) give the signed distance to the next one. Patching the ids in later
/// follows the same links, so they must all hold now.
void CheckOccurrenceChain(const ChunkReader& owner, size_t entryAt, const ChunkReader* code, uint32_t first,
                          uint32_t count, unsigned distanceBits) {
    using namespace code_layout;
    // Without occurrences `first` is never looked at, so it may hold any value, and the CODE chunk
    // may be absent.
    if (count == 0) return;
    if (!code) owner.Fail(entryAt, "names occurrences in code, but the file has no CODE chunk");
    // Bounds the walk before it starts: a CODE body of 800 bytes admits at most 100 occurrences.
    if (count > code->Size() / kInstructionSize)
        owner.Fail(entryAt, std::to_string(count) + " occurrences cannot fit in the CODE chunk");
    // Signed and 64 bits wide, so that a backward distance leading below zero fails the range
    // check instead of wrapping around.
    int64_t pos = first;
    for (uint32_t i = 0; i < count; ++i) {
        if (pos < static_cast<int64_t>(code->Begin()) ||
            pos > static_cast<int64_t>(code->End()) - kInstructionSize)
            owner.Fail(entryAt, "occurrence " + std::to_string(i) + " at " + std::to_string(pos) +
                                    " lies outside the CODE chunk");
        const uint32_t operand = code->U32(static_cast<size_t>(pos) + 4, "occurrence operand");
        int64_t distance = static_cast<int32_t>(operand);
        // Sign-extends the low bits by hand, as the bits above them are not part of the distance.
        // With 28 bits, raw 0x0FFFFFF8 has bit 27 set and gives 268435448 - 268435456 = -8.
        if (distanceBits < 32) {
            const uint32_t mask = (1u << distanceBits) - 1;
            const uint32_t raw = operand & mask;
            distance = (raw & (1u << (distanceBits - 1)))
                           ? static_cast<int64_t>(raw) - (int64_t{1} << distanceBits)
                           : raw;
        }
        // Distances count from the instruction word, not from its operand. The last occurrence's
        // distance is added too but never checked, so it need not lead anywhere valid.
        pos += distance;
    }
}

// Indexed by the old five-bit opcode. Old 17 to 22 all become 0x15, so the conversion has to keep
// their difference elsewhere in the word.
constexpr std::array<uint8_t, 32> kLegacyOpcodes{
    0x00, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13,
    0x14, 0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1F};
constexpr uint8_t kCompare = 0x15;

// Bytes that follow the instruction word: none unless bit 30 is set, otherwise chosen by bits 16
// to 19. 0x40000000 gives 8, 0x40050000 gives 4 and 0x400F0000 gives 0.
uint32_t OperandSize(uint32_t word) {
    if (!(word & 0x40000000u)) return 0;
    switch ((word >> 16) & 0xF) {
    case 0:
    case 3:
        return 8;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
        return 4;
    default:
        return 0;
    }
}

} // namespace

std::vector<std::string_view> ReadStrings(const ChunkReader& chunk, CheckedStrings& checked) {
    const size_t b = chunk.Begin();
    const uint32_t count = chunk.Count(b, 4, "string count");
    std::vector<std::string_view> strings(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = b + 4 + 4 * static_cast<size_t>(i);
        const uint32_t record = chunk.Word(at); // inside the list that Count checked
        // An empty slot keeps its default view, so the positions of the strings after it do not
        // shift.
        if (record == 0) continue;
        strings[i] = chunk.CheckString(record, at, "string record");
        // Only after CheckString: Mark has no range check of its own and relies on the record
        // lying inside STRG. `checked` must have been Reset for this same chunk.
        checked.Mark(record);
    }
    return strings;
}

std::vector<CodeEntry> ReadCode(const ChunkReader& chunk, bool newLayout) {
    using namespace code_layout;
    const size_t b = chunk.Begin();
    const uint32_t count = chunk.Count(b, 4, "code count");
    std::vector<CodeEntry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t slot = b + 4 + 4 * static_cast<size_t>(i);
        const uint32_t at =
            chunk.RecordOffset(slot, newLayout ? kNewEntrySize : kLegacyBytecode, "code entry offset");
        // The entry stays default but keeps its place, as code ids are indexes into this list.
        if (at == 0) continue;
        // RecordOffset checked the whole fixed part of the entry.
        CodeEntry& e = entries[i];
        e.name = chunk.StringIn(at + kEntryName, "code entry name");
        const uint32_t length = chunk.Word(at + kEntryLength);
        size_t bytecodeAt = at + kLegacyBytecode;
        if (newLayout) {
            e.locals = chunk.Half(at + kEntryLocals);
            e.arguments = chunk.Half(at + kEntryArguments);
            // The stored word is signed and relative to its own field. For an entry at 1000 the
            // field is at 1012, so a stored -500 puts the bytecode at 512.
            const int64_t target = static_cast<int64_t>(at) + kEntryBytecodeOffset +
                                   static_cast<int32_t>(chunk.Word(at + kEntryBytecodeOffset));
            if (target < 0) chunk.Fail(at + kEntryBytecodeOffset, "bytecode offset points before the file");
            bytecodeAt = static_cast<size_t>(target);
            e.extra = chunk.Word(at + kEntryExtra);
        }
        // The position is compared with the end first, so the subtraction cannot wrap. Empty
        // bytecode exactly at the end passes.
        if (bytecodeAt < chunk.Begin() || bytecodeAt > chunk.End() || length > chunk.End() - bytecodeAt)
            chunk.Fail(newLayout ? at + kEntryBytecodeOffset : at + kEntryLength,
                       "the bytecode of " + std::string(e.name) + " (" + std::to_string(length) +
                           " bytes at " + std::to_string(bytecodeAt) + ") lies outside the chunk");
        e.bytecode = {chunk.File() + bytecodeAt, length};
    }
    return entries;
}

VariableTable ReadVariables(const ChunkReader& chunk, bool newLayout, const ChunkReader* code) {
    using namespace code_layout;
    VariableTable table;
    const size_t b = chunk.Begin();
    if (!newLayout) {
        // With whole entries only, the loop below lands exactly on the end of the body.
        if (chunk.Size() % kChainEntrySize != 0)
            chunk.Fail(b,
                       "body of " + std::to_string(chunk.Size()) + " bytes is not a whole number of entries");
        table.entries.reserve(chunk.Size() / kChainEntrySize);
        for (size_t at = b; at < chunk.End(); at += kChainEntrySize) {
            VariableEntry& e = table.entries.emplace_back();
            e.name = chunk.String(at + kChainName, "variable name");
            e.occurrences = chunk.U32(at + kChainOccurrences, "occurrence count");
            e.firstOccurrence = chunk.U32(at + kChainFirst, "first occurrence");
            CheckOccurrenceChain(chunk, at, code, e.firstOccurrence, e.occurrences, 29);
        }
        return table;
    }
    // The counts and one entry take 12 + 20 = 32 bytes. A smaller body leaves all counts at 0, the
    // instance count included, as the change from 0 to 2 comes later.
    if (chunk.Size() < kVariMinimumSize) return table; // too small to hold a variable: ignored
    table.globalCount = chunk.I32(b + kVariGlobalCount, "global variable count");
    table.instanceCount = chunk.I32(b + kVariInstanceCount, "instance variable count");
    if (table.instanceCount == 0) table.instanceCount = 2;
    table.localCount = chunk.I32(b + kVariLocalCount, "local variable count");
    table.entries.reserve((chunk.Size() - kVariCounts) / kNewVariableSize);
    // `at` advances only past an entry that fitted, so it never exceeds the end and the
    // subtraction cannot wrap. Fewer than 20 trailing bytes are ignored.
    for (size_t at = b + kVariCounts; chunk.End() - at >= kNewVariableSize; at += kNewVariableSize) {
        // The loop condition keeps the whole entry inside the body.
        if (chunk.Word(at + kVariableName) == 0) break; // a null name ends the list
        VariableEntry& e = table.entries.emplace_back();
        e.name = chunk.StringIn(at + kVariableName, "variable name");
        e.kind = static_cast<int32_t>(chunk.Word(at + kVariableKind));
        e.id = static_cast<int32_t>(chunk.Word(at + kVariableId));
        e.occurrences = chunk.Word(at + kVariableOccurrences);
        e.firstOccurrence = chunk.Word(at + kVariableFirst);
        CheckOccurrenceChain(chunk, at, code, e.firstOccurrence, e.occurrences, 28);
    }
    return table;
}

FunctionTable ReadFunctions(const ChunkReader& chunk, bool newLayout, const ChunkReader* code) {
    using namespace code_layout;
    FunctionTable table;
    const size_t b = chunk.Begin();
    size_t at = b;
    size_t entriesEnd = chunk.End();
    if (newLayout) {
        const uint32_t count = chunk.Count(b, kChainEntrySize, "function count");
        at = b + 4;
        entriesEnd = at + static_cast<size_t>(count) * kChainEntrySize;
    } else if (chunk.Size() % kChainEntrySize != 0) {
        chunk.Fail(b, "body of " + std::to_string(chunk.Size()) + " bytes is not a whole number of entries");
    }
    table.entries.reserve((entriesEnd - at) / kChainEntrySize);
    for (; at < entriesEnd; at += kChainEntrySize) {
        FunctionEntry& e = table.entries.emplace_back();
        e.name = chunk.String(at + kChainName, "function name");
        e.occurrences = chunk.U32(at + kChainOccurrences, "occurrence count");
        e.firstOccurrence = chunk.U32(at + kChainFirst, "first occurrence");
        CheckOccurrenceChain(chunk, at, code, e.firstOccurrence, e.occurrences, 32);
    }
    if (!newLayout) return table;

    // The loop above has left `at` at the end of the function entries, where the code-locals count
    // stands.
    const uint32_t lists = chunk.Count(at, kLocalsHeadSize, "code-locals count");
    at += 4;
    table.codeLocals.resize(lists);
    for (CodeLocals& locals : table.codeLocals) {
        const uint32_t names = chunk.U32(at + kLocalsCount, "local count");
        locals.codeName = chunk.String(at + kLocalsCodeName, "code name");
        const size_t head = at;
        at += kLocalsHeadSize;
        // Checked before the resize, so a bad count cannot ask for a huge allocation. The product
        // needs 64 bits: 0x20000000 names of 8 bytes would wrap to 0 in 32.
        if (static_cast<uint64_t>(names) * kLocalSize > chunk.End() - at)
            chunk.Fail(head, "local count of " + std::to_string(names) + " does not fit in the chunk");
        locals.localNames.resize(names);
        for (std::string_view& name : locals.localNames) {
            name = chunk.String(at + kLocalName, "local name");
            at += kLocalSize;
        }
    }
    return table;
}

// Must run just once per bytecode, as the old and new numbers overlap: old 1 becomes 5, and a
// second run would make that 9. When it throws, the instructions before the bad one are already
// converted.
void Code_ConvertLegacyOpcodes(std::span<uint8_t> bytecode, size_t at, const ChunkReader& code) {
    size_t pos = 0;
    while (pos < bytecode.size()) {
        if (bytecode.size() - pos < 4) code.Fail(at + pos, "instruction cut off by the end of its bytecode");
        uint32_t word;
        std::memcpy(&word, bytecode.data() + pos, 4);
        const uint32_t old = (word >> 24) & 0x1F;
        const uint32_t opcode = kLegacyOpcodes[old];
        uint32_t converted = (word & ~(0x1Fu << 24)) | opcode << 24;
        // Moves the kind of comparison into bits 8 to 15 as 1 to 6: 0x13000000 is old 19 and
        // becomes 0x15000300.
        if (opcode == kCompare) converted = (converted & ~0xFF00u) | (old - 16) << 8;
        const uint32_t step = 4 + OperandSize(word);
        if (step > bytecode.size() - pos) code.Fail(at + pos, "operand runs past the end of its bytecode");
        std::memcpy(bytecode.data() + pos, &converted, 4);
        pos += step;
    }
}

} // namespace vornak
