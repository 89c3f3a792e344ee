/*
 * Serialises parsed game records into chunk bodies, one free function per chunk kind, each
 * returning a self-contained ChunkBuilder. Layout constants give the field positions, and the
 * bytecode version or the `newLayout` flag picks between the older and newer shapes. Names go in
 * as string fixups, so no writer needs to know where the strings end up. WriteCode can also report
 * where each entry's bytecode landed, which is what the chain linking needs afterwards to patch
 * operands and table entries in these bodies.
 */
#include "tools/pack/chunk_writers.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/record_writing.h"

#include <string>

namespace vornak::pack {

namespace {

/// A name and its occurrence chain: a function entry or a legacy variable entry.
template <class Entry> void ChainEntry(ChunkBuilder& c, const Entry& e) {
    using namespace code_layout;
    // Both occurrence words are copied as they stand in the entry. For functions that came from
    // assembly, LinkAssembledChains overwrites them once the code positions are known.
    const size_t at = NewRecord(c, kChainEntrySize);
    c.StringAt(at + kChainName, e.name);
    c.U32At(at + kChainOccurrences, e.occurrences);
    c.U32At(at + kChainFirst, e.firstOccurrence);
}

} // namespace

ChunkBuilder WriteHeader(const GameHeader& h) {
    using namespace header_layout;
    const uint8_t v = h.bytecodeVersion;
    // Up to version 7 the room count shares its word with the end of the GUID.
    if (v <= 7 && (!h.roomOrder.empty() || h.guid[12] || h.guid[13] || h.guid[14] || h.guid[15]))
        throw PackError(
            "a header of bytecode version 7 or less holds no room order, and its GUID ends in zeros");
    ChunkBuilder c(h.tag);
    // The body gets its size for this version and room count up front, so a field that is skipped
    // below, such as an unset game speed, stays zero.
    c.ZeroFillTo(BodySize(v, static_cast<uint32_t>(h.roomOrder.size())));
    c.U8At(kDebuggerDisabled, h.debuggerDisabled);
    c.U8At(kBytecodeVersion, v);
    c.StringAt(kFileName, h.fileName);
    c.StringAt(kConfigName, h.configName);
    c.U32At(kLastInstanceId, static_cast<uint32_t>(h.lastInstanceId));
    c.U32At(kLastTileId, static_cast<uint32_t>(h.lastTileId));
    c.U32At(kGameId, static_cast<uint32_t>(h.gameId));
    // In version 7 or less the last four GUID bytes share the room count's word. The check at the
    // top has made sure both are zero there, so the later count write changes nothing.
    for (size_t i = 0; i < h.guid.size(); ++i)
        c.U8At(kGuid + i, h.guid[i]);
    c.StringAt(kProjectName, h.projectName);
    c.U32At(kMajorVersion, static_cast<uint32_t>(h.majorVersion));
    c.U32At(kInfoFlags, h.infoFlags);
    if (v >= 8) {
        c.U32At(kWindowWidth, static_cast<uint32_t>(h.windowWidth));
        c.U32At(kWindowHeight, static_cast<uint32_t>(h.windowHeight));
    }
    if (v >= 10) c.StringAt(kDisplayName, h.displayName);
    // The 64-bit mask is stored as two words, low half first: 0x0000000100000002 becomes the words
    // 2 and 1.
    if (v >= 12) {
        c.U32At(kFunctionClassification, static_cast<uint32_t>(h.functionClassification));
        c.U32At(kFunctionClassification + 4, static_cast<uint32_t>(h.functionClassification >> 32));
    }
    if (v >= 13) c.U32At(kSteamAppId, h.steamAppId);
    const uint32_t countAt = RoomCountOffset(v);
    c.U32At(countAt, static_cast<uint32_t>(h.roomOrder.size()));
    // The room ids follow the count word directly, so the third room (i = 2) lies at countAt + 12.
    for (size_t i = 0; i < h.roomOrder.size(); ++i)
        c.U32At(countAt + 4 + 4 * i, static_cast<uint32_t>(h.roomOrder[i]));
    // The position of the speed depends on the number of rooms, so it is computed from the same
    // count that was written above.
    if (v >= 14 && h.gameSpeed)
        c.F32At(GameSpeedOffset(v, static_cast<uint32_t>(h.roomOrder.size())), *h.gameSpeed);
    return c;
}

ChunkBuilder WriteOptions(const GameOptions& o, uint8_t dataVersion) {
    using namespace options_layout;
    ChunkBuilder c(chunk::kOptn);
    size_t countAt = kConstantCount;
    if (o.layout == GameOptions::Layout::New) {
        c.ZeroFillTo(kConstantCount);
        c.U32At(kMarker, 0x80000000u);
        c.U32At(kLayoutVersion, kSupportedLayoutVersion);
        c.U32At(kBits, o.bits);
        c.U32At(kScale, o.scale);
        c.U32At(kWindowColour, o.windowColour);
        c.U32At(kColourDepth, o.colourDepth);
        c.U32At(kResolution, o.resolution);
        c.U32At(kFrequency, o.frequency);
        c.U32At(kVertexSync, o.vertexSync);
        c.U32At(kPriority, o.priority);
        c.U32At(kLoadingImage, o.loadingImage);
        c.U32At(kLoadingImageAlpha, o.loadingImageAlpha ? 1 : 0);
    } else {
        // The old layout has no fixed offsets: words are appended in table order. Each kind must
        // therefore emit exactly one word, even the unread one, or all later words and the
        // constant count would shift.
        for (const OldWord& word : OldWords(dataVersion)) {
            switch (word.kind) {
            case OldWord::Kind::Bit:
                c.U32(o.Bit(word.bit) ? 1 : 0);
                break;
            case OldWord::Kind::Field:
                c.U32(o.*word.field);
                break;
            case OldWord::Kind::Alpha:
                c.U32(o.loadingImageAlpha ? 1 : 0);
                break;
            case OldWord::Kind::Unread:
                c.U32(0);
                break;
            }
        }
        countAt = c.Size();
    }
    // From here both layouts agree: the count, then two string references (8 bytes) per constant.
    // In the old layout `countAt` is the current end, so this write appends.
    c.U32At(countAt, static_cast<uint32_t>(o.entries.size()));
    for (const OptionConstant& entry : o.entries) {
        c.String(entry.name);
        c.String(entry.value);
    }
    return c;
}

ChunkBuilder WriteCode(std::span<const CodeEntry> entries, bool newLayout, std::vector<size_t>* bytecodeAt) {
    using namespace code_layout;
    ChunkBuilder c(chunk::kCode);
    // Holds the position of each entry's bytecode offset field. Zero marks an entry that got no
    // record.
    std::vector<size_t> placed(entries.size(), 0);
    OffsetList(c, entries, [&](const CodeEntry& e) {
        // An empty slot leaves before anything is written, so it has no record and its `placed`
        // value stays 0.
        if (e.name.data() == nullptr) return false;
        const size_t at = NewRecord(c, newLayout ? kNewEntrySize : kLegacyBytecode);
        c.StringAt(at + kEntryName, e.name);
        c.U32At(at + kEntryLength, static_cast<uint32_t>(e.bytecode.size()));
        // In the legacy layout the bytecode sits right behind its own entry header, so it needs no
        // offset field and no second pass.
        if (!newLayout) {
            c.Append(e.bytecode);
            return true;
        }
        c.U16At(at + kEntryLocals, e.locals);
        c.U16At(at + kEntryArguments, e.arguments);
        c.U32At(at + kEntryExtra, e.extra);
        // The index is worked out from the element's address, so this callback must be given
        // references into `entries`, not copies.
        placed[&e - entries.data()] = at + kEntryBytecodeOffset; // filled in below
        return true;
    });
    if (!newLayout) return c;
    // The bytecode follows all entries, each entry's offset relative to its own field.
    if (bytecodeAt != nullptr) bytecodeAt->assign(entries.size(), 0);
    // The second pass runs once all records exist. With the offset field at 100 and the bytecode
    // starting at 400, the field gets 300. An empty slot is skipped and reports position 0 to the
    // caller.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (placed[i] == 0) continue;
        if (bytecodeAt != nullptr) (*bytecodeAt)[i] = c.Size();
        c.U32At(placed[i], static_cast<uint32_t>(c.Size() - placed[i]));
        c.Append(entries[i].bytecode);
    }
    return c;
}

ChunkBuilder WriteVariables(const VariableTable& t, bool newLayout) {
    using namespace code_layout;
    ChunkBuilder c(chunk::kVari);
    if (!newLayout) {
        for (const VariableEntry& e : t.entries)
            ChainEntry(c, e);
        return c;
    }
    // The three counts come first and the entries follow in table order. LinkAssembledChains finds
    // an entry by multiplying its index by the entry size, so nothing may be put between them.
    c.ZeroFillTo(kVariCounts);
    c.U32At(kVariGlobalCount, static_cast<uint32_t>(t.globalCount));
    c.U32At(kVariInstanceCount, static_cast<uint32_t>(t.instanceCount));
    c.U32At(kVariLocalCount, static_cast<uint32_t>(t.localCount));
    for (const VariableEntry& e : t.entries) {
        const size_t at = NewRecord(c, kNewVariableSize);
        c.StringAt(at + kVariableName, e.name);
        c.U32At(at + kVariableKind, static_cast<uint32_t>(e.kind));
        c.U32At(at + kVariableId, static_cast<uint32_t>(e.id));
        c.U32At(at + kVariableOccurrences, e.occurrences);
        c.U32At(at + kVariableFirst, e.firstOccurrence);
    }
    return c;
}

ChunkBuilder WriteFunctions(const FunctionTable& t, bool newLayout) {
    using namespace code_layout;
    ChunkBuilder c(chunk::kFunc);
    // The new layout starts with an entry count, which is the 4 bytes LinkAssembledChains skips.
    // The legacy layout has no count.
    if (newLayout) c.U32(static_cast<uint32_t>(t.entries.size()));
    for (const FunctionEntry& e : t.entries)
        ChainEntry(c, e);
    // Code locals have no place in the legacy layout, so a table that carries them is refused
    // instead of being written without them.
    if (!newLayout) {
        if (!t.codeLocals.empty()) throw PackError("the legacy function layout has no code-locals list");
        return c;
    }
    c.U32(static_cast<uint32_t>(t.codeLocals.size()));
    for (const CodeLocals& locals : t.codeLocals) {
        const size_t head = NewRecord(c, kLocalsHeadSize);
        c.U32At(head + kLocalsCount, static_cast<uint32_t>(locals.localNames.size()));
        c.StringAt(head + kLocalsCodeName, locals.codeName);
        // A local's index is its position in the name list, so reordering the names renumbers the
        // locals.
        for (size_t i = 0; i < locals.localNames.size(); ++i) {
            const size_t at = NewRecord(c, kLocalSize);
            c.U32At(at + kLocalIndex, static_cast<uint32_t>(i));
            c.StringAt(at + kLocalName, locals.localNames[i]);
        }
    }
    return c;
}

ChunkBuilder WriteScripts(std::span<const std::optional<ScriptRecord>> scripts) {
    ChunkBuilder c(chunk::kScpt);
    // A script without a value returns before a record is made, which leaves an empty slot, so the
    // scripts after it keep their indices.
    OffsetList(c, scripts, [&](const std::optional<ScriptRecord>& s) {
        if (!s) return false;
        const size_t at = NewRecord(c, script_layout::kRecordSize);
        c.StringAt(at + script_layout::kName, s->name);
        c.U32At(at + script_layout::kCodeId, static_cast<uint32_t>(s->codeId));
        return true;
    });
    return c;
}

ChunkBuilder WriteCodeIdList(uint32_t tag, std::span<const int32_t> ids) {
    ChunkBuilder c(tag);
    c.U32(static_cast<uint32_t>(ids.size()));
    for (int32_t id : ids)
        c.I32(id);
    return c;
}

} // namespace vornak::pack
