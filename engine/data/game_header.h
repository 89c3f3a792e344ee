#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// The header chunk ("GEN8"; older files "GEN7" or "GENL"): the game as a whole. Texts view
/// the loaded file.
struct GameHeader {
    uint32_t tag = 0;
    uint8_t debuggerDisabled = 0;
    uint8_t bytecodeVersion = 0; ///< the data version: other chunks' layouts switch on it
    std::string_view fileName;
    std::string_view configName;
    int32_t lastInstanceId = 0;
    int32_t lastTileId = 0;
    int32_t gameId = 0;
    std::array<uint8_t, 16> guid{};
    std::string_view projectName;
    int32_t majorVersion = 0;
    int32_t windowWidth = 0;      ///< read only from bytecode version 8
    int32_t windowHeight = 0;     ///< read only from bytecode version 8
    uint32_t infoFlags = 0;       ///< the word at 68; it holds the window flags from bytecode version 8
    std::string_view displayName; ///< bytecode version 10 or more; empty data pointer when unset
    uint64_t functionClassification = ~uint64_t{0};
    uint32_t steamAppId = 0;
    std::vector<int32_t> roomOrder;
    std::optional<float> gameSpeed; ///< bytecode version 14 or more, version-2 format only

    bool HasWindowSettings() const { return bytecodeVersion >= 8; }
    /// Version-2 format: major version 2 or more.
    bool Version2() const { return majorVersion >= 2; }
    /// 800 for "GEN8", 700 for the older tags.
    int FormatNumber() const;
    /// Newer code, variable and function layouts.
    bool NewCodeLayout() const { return bytecodeVersion > 14; }
    bool GarbageCollection() const { return HasWindowSettings() && (infoFlags & kInfoGarbageCollection); }
    /// Textures are sampled with interpolation between pixels.
    bool InterpolatePixels() const { return (infoFlags & kInfoInterpolate) != 0; }
    /// Info bit 12 has the effect of the -steam switch whatever the bytecode version.
    bool SteamEffect() const { return (infoFlags & kInfoSteam) != 0; }

    static constexpr uint32_t kInfoInterpolate = 0x8;
    static constexpr uint32_t kInfoSteam = 0x1000;
    static constexpr uint32_t kInfoGarbageCollection = 0x8000;

    bool operator==(const GameHeader&) const = default;
};

/// The header's layout, shared by reader and writer.
namespace header_layout {
inline constexpr uint32_t kDebuggerDisabled = 0;
inline constexpr uint32_t kBytecodeVersion = 1;
inline constexpr uint32_t kFileName = 4;
inline constexpr uint32_t kConfigName = 8;
inline constexpr uint32_t kLastInstanceId = 12;
inline constexpr uint32_t kLastTileId = 16;
inline constexpr uint32_t kGameId = 20;
inline constexpr uint32_t kGuid = 24;
inline constexpr uint32_t kProjectName = 40;
inline constexpr uint32_t kMajorVersion = 44;
inline constexpr uint32_t kWindowWidth = 60;
inline constexpr uint32_t kWindowHeight = 64;
inline constexpr uint32_t kInfoFlags = 68;
inline constexpr uint32_t kDisplayName = 100;            // bytecode version 10 or more
inline constexpr uint32_t kFunctionClassification = 112; // 12 or more, low word first
inline constexpr uint32_t kSteamAppId = 120;             // 13 or more
inline constexpr uint32_t kUnusedWords = 40;             // after the room order, 14 or more
inline constexpr uint32_t kMinimumSize = kInfoFlags + 4;

/// Where the room count lies; the indices follow it.
uint32_t RoomCountOffset(uint8_t bytecodeVersion);
/// The game speed's offset for a room order of `roomCount` (bytecode version 14 or more).
uint32_t GameSpeedOffset(uint8_t bytecodeVersion, uint32_t roomCount);
/// The body size the writer gives a header of this version and room count.
uint32_t BodySize(uint8_t bytecodeVersion, uint32_t roomCount);
} // namespace header_layout

/// Reads the header chunk. Throws DataError.
GameHeader ReadGameHeader(const ChunkReader& chunk);

} // namespace vornak
