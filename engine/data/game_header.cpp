/*
 * Turns the header chunk into a GameHeader and computes the offsets that vary with the bytecode
 * version. ReadGameHeader takes that version from byte 1 before reading anything that depends on
 * it; fields a version lacks keep their GameHeader defaults. GameSpeedOffset and BodySize build on
 * RoomCountOffset, so a change there moves reading and sizing together.
 */
#include "engine/data/game_header.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/chunk_tags.h"

#include <algorithm>

namespace vornak {

namespace header_layout {

uint32_t RoomCountOffset(uint8_t v) {
    if (v <= 7) return 36;
    if (v <= 9) return 100;
    if (v == 10) return 104;
    if (v == 11) return 112;
    if (v == 12) return 120;
    if (v == 13) return 124;
    return 128;
}

// The game speed shifts with the length of the room order: version 14 with 3 rooms gives 128 + 4 +
// 12 + 40 = 184.
uint32_t GameSpeedOffset(uint8_t v, uint32_t roomCount) {
    return RoomCountOffset(v) + 4 + 4 * roomCount + kUnusedWords;
}

uint32_t BodySize(uint8_t v, uint32_t roomCount) {
    const uint32_t roomOrderEnd = RoomCountOffset(v) + 4 + 4 * roomCount;
    uint32_t fieldsEnd = kMinimumSize;
    if (v >= 10) fieldsEnd = kDisplayName + 4;
    if (v >= 12) fieldsEnd = kFunctionClassification + 8;
    if (v >= 13) fieldsEnd = kSteamAppId + 4;
    const uint32_t end = v >= 14 ? GameSpeedOffset(v, roomCount) + 4 : roomOrderEnd;
    // Up to version 7 the room count lies at 36, ahead of other fixed fields: an order of 2 rooms
    // ends at 48, but the body still needs 72 bytes.
    return std::max(end, fieldsEnd);
}

} // namespace header_layout

int GameHeader::FormatNumber() const {
    return tag == chunk::kGen8 ? 800 : 700;
}

GameHeader ReadGameHeader(const ChunkReader& chunk) {
    using namespace header_layout;
    const size_t b = chunk.Begin();
    GameHeader h;
    h.tag = chunk.Tag();
    chunk.Require(b, kMinimumSize, "header");
    h.debuggerDisabled = chunk.U8(b + kDebuggerDisabled, "debugger-disabled byte");
    h.bytecodeVersion = chunk.U8(b + kBytecodeVersion, "bytecode version");
    const uint8_t v = h.bytecodeVersion;
    h.fileName = chunk.String(b + kFileName, "file name", true);
    h.configName = chunk.String(b + kConfigName, "configuration name");
    h.lastInstanceId = chunk.I32(b + kLastInstanceId, "last instance id");
    h.lastTileId = chunk.I32(b + kLastTileId, "last tile id");
    h.gameId = chunk.I32(b + kGameId, "game id");
    // Copied straight from the file bytes, so it relies on the Require above: the 16 bytes end at
    // offset 40 of the 72 required.
    std::copy_n(chunk.File() + b + kGuid, h.guid.size(), h.guid.begin());
    h.projectName = chunk.String(b + kProjectName, "project name");
    h.majorVersion = chunk.I32(b + kMajorVersion, "major version");
    h.infoFlags = chunk.U32(b + kInfoFlags, "info flags");
    if (v >= 8) {
        h.windowWidth = chunk.I32(b + kWindowWidth, "window width");
        h.windowHeight = chunk.I32(b + kWindowHeight, "window height");
    }
    if (v >= 10) h.displayName = chunk.String(b + kDisplayName, "display name", true);
    if (v >= 12) {
        // The low word is sign-extended before the high word is merged in, as the engine always did.
        const auto low = static_cast<uint64_t>(
            static_cast<int64_t>(chunk.I32(b + kFunctionClassification, "function classification")));
        const uint64_t high = chunk.U32(b + kFunctionClassification + 4, "function classification");
        // With the low word's top bit set, the upper half is all ones whatever the high word
        // holds: low 0x80000000 and high 1 give 0xFFFFFFFF80000000.
        h.functionClassification = low | high << 32;
    }
    if (v >= 13) h.steamAppId = chunk.U32(b + kSteamAppId, "Steam application id");
    const uint32_t countAt = RoomCountOffset(v);
    const uint32_t rooms = chunk.Count(b + countAt, 4, "room count");
    h.roomOrder.resize(rooms);
    for (uint32_t i = 0; i < rooms; ++i)
        h.roomOrder[i] = chunk.I32(b + countAt + 4 + 4 * i, "room index");
    if (v >= 14 && h.Version2()) h.gameSpeed = chunk.F32(b + GameSpeedOffset(v, rooms), "game speed");
    return h;
}

} // namespace vornak
