/*
 * Takes a game-data file from raw bytes to checked records in three steps: opening indexes the
 * chunks, the first pass reads strings, header, code and variables, and the second reads the rest,
 * checks references and binds compiled functions. GameData owns the bytes, and code entries refer
 * back into them, so it must outlive whatever uses those views. Two flags in GameData enforce the
 * order of the passes. Reader errors are thrown as DataError and become a LoadStatus at the edge
 * of each step.
 */
#include "engine/data/game_data.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/chunk_tags.h"
#include "engine/data/cross_references.h"

#include <cstdio>
#include <new>

namespace vornak {

namespace {

// An absent chunk gives nullopt, which callers use to leave that part of GameData at its defaults.
// The string chunk's entry goes along with every reader and may be null.
std::optional<ChunkReader> Reader(const GameData& data, uint32_t tag) {
    const ChunkEntry* entry = data.chunks.Find(tag);
    if (!entry) return std::nullopt;
    return ChunkReader(data.block, *entry, data.chunks.Find(chunk::kStrg), &data.checkedStrings);
}

// Only DataError becomes a status; other exceptions, such as std::bad_alloc, pass through.
// Whatever the step stored before the throw stays in place.
template <class Step> LoadStatus Guarded(Step step) {
    try {
        step();
        return {};
    } catch (const DataError& e) {
        return {e.what()};
    }
}

void CheckLoadingImage(const GameData& data, const ChunkReader& options) {
    const uint32_t image = data.options.loadingImage;
    if (image == 0) return;
    const ChunkEntry* pages = data.chunks.Find(chunk::kTpag);
    // The upper bound is tested before the subtraction, which could otherwise wrap for an image
    // past the end. The last test asks for room for a whole entry, not just its first byte.
    if (!pages || image < pages->bodyOffset || image > pages->BodyEnd() ||
        pages->BodyEnd() - image < options_layout::kTexturePageEntrySize)
        options.Fail(options.Begin() + options_layout::kLoadingImage,
                     "loading image points at " + std::to_string(image) +
                         ", not at a texture-page entry in TPAG");
}

void ConvertLegacyCode(GameData& data, const ChunkReader& code) {
    for (CodeEntry& entry : data.code) {
        if (entry.bytecode.empty()) continue;
        // The entry's bytecode is a read-only view into data.block, so its offset is used to reach
        // the same bytes through the writable pointer. The conversion is done in place, and the
        // existing views show the new opcodes.
        const size_t at = static_cast<size_t>(entry.bytecode.data() - data.block.data());
        Code_ConvertLegacyOpcodes(std::span<uint8_t>(data.block.data() + at, entry.bytecode.size()), at,
                                  code);
    }
}

LoadStatus BindCompiledCode(GameData& data, const CompiledFunctionLookup& functions) {
    // compiledCode runs parallel to data.code, with the code id as index; null marks an empty slot
    // or an entry without a function.
    data.compiledCode.assign(data.code.size(), nullptr);
    std::string missing;
    size_t missingCount = 0;
    for (size_t id = 0; id < data.code.size(); ++id) {
        const CodeEntry& entry = data.code[id];
        if (entry.name.data() == nullptr) continue; // empty slot
        data.compiledCode[id] = functions.Find(entry.name, id);
        if (data.compiledCode[id]) continue;
        missing += missingCount++ ? ", " : "";
        missing += entry.name;
    }
    // A file where no entry binds and the entries carry bytecode runs in the interpreter.
    if (missingCount == 0 || GameData_IsBytecodeGame(data)) return {};
    // A partial match is an error even if the entries carry bytecode, because one bound function
    // makes GameData_IsBytecodeGame false. If only a binds among a, b and c, the message ends in
    // "2 code entries: b, c".
    return {"CODE chunk: no compiled game function for " + std::to_string(missingCount) +
            (missingCount == 1 ? " code entry: " : " code entries: ") + missing};
}

} // namespace

bool GameData_IsBytecodeGame(const GameData& data) {
    bool anyBytecode = false;
    for (size_t id = 0; id < data.code.size(); ++id) {
        // The size test allows the question before binding, while compiledCode is still empty; the
        // answer then rests on the bytecode alone.
        if (id < data.compiledCode.size() && data.compiledCode[id] != nullptr) return false;
        anyBytecode = anyBytecode || !data.code[id].bytecode.empty();
    }
    return anyBytecode;
}

LoadStatus GameData_Open(GameBytes bytes, std::unique_ptr<GameData>& out) {
    // Cleared first, so a failed open leaves out null and not holding an earlier game.
    out.reset();
    auto data = std::make_unique<GameData>();
    data->block = std::move(bytes);
    // The bytes are moved into GameData before indexing, so the index is built over the block it
    // will be used with.
    LoadStatus status = Guarded([&] { data->chunks = ChunkIndex::Build(data->block); });
    if (status.ok()) out = std::move(data);
    return status;
}

LoadStatus GameData_Open(std::vector<uint8_t> bytes, std::unique_ptr<GameData>& out) {
    return GameData_Open(GameBytes(std::move(bytes)), out);
}

LoadStatus GameData_ReadEarlyChunks(GameData& data) {
    if (data.earlyChunksRead) return {"game-data file: the first pass has already run"};
    LoadStatus status = Guarded([&] {
        if (auto strings = Reader(data, chunk::kStrg)) {
            // The record of checked strings is set up for the string chunk before ReadStrings,
            // which is handed it, and before the later readers that share it.
            data.checkedStrings.Reset(*data.chunks.Find(chunk::kStrg));
            data.strings = ReadStrings(*strings, data.checkedStrings);
        }
        data.header = ReadGameHeader(*Reader(data, chunk::kGen8));
        // The header has to be read before code and variables, since it decides which layout both
        // are read in.
        const bool newLayout = data.header.NewCodeLayout();
        const std::optional<ChunkReader> code = Reader(data, chunk::kCode);
        if (code) data.code = ReadCode(*code, newLayout);
        if (auto variables = Reader(data, chunk::kVari))
            data.variables = ReadVariables(*variables, newLayout, code ? &*code : nullptr);
    });
    // Set only on success, so the second pass refuses to run after a failed first one.
    data.earlyChunksRead = status.ok();
    return status;
}

LoadStatus GameData_ProcessChunks(GameData& data, const CompiledFunctionLookup* functions) {
    if (!data.earlyChunksRead || data.chunksProcessed)
        return {"game-data file: the second pass runs once, after the first"};
    LoadStatus status = Guarded([&] {
        const uint8_t version = data.header.bytecodeVersion;
        const bool newLayout = data.header.NewCodeLayout();
        const std::optional<ChunkReader> code = Reader(data, chunk::kCode);
        // The number of code slots from the first pass is the limit handed to each reader below
        // that meets code ids.
        const auto codeCount = static_cast<uint32_t>(data.code.size());
        if (auto options = Reader(data, chunk::kOptn)) {
            data.options = ReadGameOptions(*options, version);
            CheckLoadingImage(data, *options);
        }
        if (auto scripts = Reader(data, chunk::kScpt)) data.scripts = ReadScripts(*scripts, codeCount);
        if (auto glob = Reader(data, chunk::kGlob)) data.globalInitCode = ReadCodeIdList(*glob, codeCount);
        if (auto txen = Reader(data, chunk::kTxen)) data.gameEndCode = ReadCodeIdList(*txen, codeCount);
        if (auto paths = Reader(data, chunk::kPath)) data.paths = ReadPaths(*paths);
        if (auto timelines = Reader(data, chunk::kTmln))
            data.timelines = ReadTimelines(*timelines, codeCount);
        if (auto objects = Reader(data, chunk::kObjt))
            data.objects = ReadObjects(*objects, version, codeCount);
        if (auto rooms = Reader(data, chunk::kRoom)) data.rooms = ReadRooms(*rooms, version, codeCount);
        if (auto funcs = Reader(data, chunk::kFunc))
            data.functions = ReadFunctions(*funcs, newLayout, code ? &*code : nullptr);
        if (code && !newLayout) ConvertLegacyCode(data, *code);
        // Comes after the options chunk because the resource readers are given the options as well
        // as the header.
        data.resources =
            ReadResourceChunks(data.block, data.chunks, data.checkedStrings, data.header, data.options);
    });
    // Needs the complete set of records, as rooms and objects refer to sprites and backgrounds
    // read just above.
    if (status.ok()) status = GameData_CheckCrossReferences(data);
    // With null functions nothing is bound and no missing function is reported.
    if (status.ok() && functions) status = BindCompiledCode(data, *functions);
    // Reading the sprite records brought in the collision masks stored between them; a run
    // reads a mask again only when a collision tests it (the pieces of the level being loaded).
    if (const ChunkEntry* sprites = data.chunks.Find(chunk::kSprt))
        data.block.Forget(sprites->bodyOffset, sprites->bodySize);
    // Set on failure too, so a failed second pass cannot be repeated on half-filled data or
    // convert the same bytecode twice.
    data.chunksProcessed = true;
    return status;
}

LoadStatus GameData_Load(std::vector<uint8_t> bytes, const CompiledFunctionLookup* functions,
                         std::unique_ptr<GameData>& out) {
    std::unique_ptr<GameData> data;
    LoadStatus status = GameData_Open(std::move(bytes), data);
    if (status.ok()) status = GameData_ReadEarlyChunks(*data);
    if (status.ok()) status = GameData_ProcessChunks(*data, functions);
    // Unlike GameData_Open, this touches out only on success; after a failure it still holds what
    // it held before.
    if (status.ok()) out = std::move(data);
    return status;
}

LoadStatus GameData_ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return {"Unable to find game!!: " + path};
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return {"cannot seek in the game-data file " + path};
    const long size = std::ftell(file.get());
    // ftell gives -1 on failure, so the sign is tested before the cast to unsigned.
    if (size < 0 || static_cast<unsigned long>(size) > chunk::kMaxFileSize)
        return {"the game-data file " + path + " is larger than 4 GiB or cannot be measured"};
    std::rewind(file.get());
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return {"not enough memory to read the game-data file " + path};
    }
    // A short read counts as failure. An empty file passes, since 0 bytes are asked for and 0 are
    // read, whereas GameBytes::Map refuses one.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return {"FAILED to load File " + path};
    return {};
}

} // namespace vornak
