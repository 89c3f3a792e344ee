#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Gamepad mapping lines in the game-controller database format ("GUID,name,key:value,...") and the
/// hardware mapping list that start-up and game code fill. A mapping rebuilds a raw device's buttons
/// and axes into the standard order. Main thread only.
namespace vornak {

enum GamepadMappingKind : int32_t { kMappingNone = 0, kMappingAxis = 1, kMappingButton = 2, kMappingHat = 3 };

/// Platform numbers of the "platform" field; the running platform is 0.
enum GamepadMappingPlatform : int32_t {
    kPlatformWindows = 0,
    kPlatformMac = 1,
    kPlatformAndroid = 4,
    kPlatformLinux = 6
};

struct GamepadMappingEntry {
    int32_t kind = kMappingNone;
    int32_t index = -1;
    int32_t mask = -1; ///< hat direction bits, for hat entries
};

/// Entries in key order: a b x y leftshoulder rightshoulder lefttrigger righttrigger guide start
/// leftstick rightstick dpup dpdown dpleft dpright leftx lefty rightx righty back.
constexpr size_t kGamepadMappingEntryCount = 21;
constexpr size_t kMappedButtonCount = 17;
constexpr size_t kMappedAxisCount = 4;

/// Highest raw indices a line may name: the raw device state holds 128 buttons, 8 axes and 4 hats.
constexpr int32_t kMappingMaxButton = 127, kMappingMaxAxis = 7, kMappingMaxHat = 3;

struct CGamepadMapping {
    std::string guid;
    std::string name;
    int32_t platform = kPlatformWindows;
    bool inList = false; ///< owned by the hardware mapping list, never by a pad
    std::array<GamepadMappingEntry, kGamepadMappingEntryCount> entries{};
};

/// Parses one line; none when it lacks the GUID and name fields or names a raw index out of range.
/// Unreadable values go to the output console as "Unable to parse gamepad mapping value - %s" and
/// leave their entry empty.
std::unique_ptr<CGamepadMapping> GamepadMapping_Parse(std::string_view line);

/// The record as a line: GUID, name, platform, then every set entry in key order.
std::string GamepadMapping_ToText(const CGamepadMapping& mapping);

/// The 32 lower-case hexadecimal digits of a 16-byte GUID in memory order.
std::string GamepadMapping_GuidText(const std::array<uint8_t, 16>& guid);

/// Rebuilds raw controls through a mapping: the 17 mapped buttons then the raw buttons no entry
/// used, the 4 mapped axes then the raw axes no entry used. Entries naming a raw control the
/// device lacks read 0.
void GamepadMapping_Apply(const CGamepadMapping& mapping, const std::vector<float>& rawButtons,
                          const std::vector<float>& rawAxes, const std::vector<int32_t>& rawHats,
                          std::vector<float>& buttons, std::vector<float>& axes);

/// Adds a parsed record at the head of the hardware mapping list (it then hides older lines with
/// the same GUID) and returns it; the list owns it until the program ends.
const CGamepadMapping* GamepadMapping_AddToList(std::unique_ptr<CGamepadMapping> mapping);
/// Parses every non-comment line of a text block into the list; lines that do not parse go to the
/// debug console as "Unable to parse mapping string - %s\n". Returns the number added.
int32_t GamepadMapping_ParseBlock(const char* bytes, size_t length);
/// The newest list record for the running platform whose GUID text matches (without case).
const CGamepadMapping* GamepadMapping_Find(const std::array<uint8_t, 16>& productGuid);
/// Every list record as text, each followed by "\n", newest first.
std::string GamepadMapping_ListText();
/// Empties the list (shutdown; pads must have let go of list records first).
void GamepadMapping_ClearList();

/// Parses a file found in the save area, else in the game's folder, into the list; 0 when neither
/// can be read.
int32_t GamepadMapping_LoadFile(std::string_view name);
/// Start-up: the built-in lines, then "gamecontrollerdb.txt" from the save area or else the game's
/// folder, then the SDL_GAMECONTROLLERCONFIG environment variable as one line.
void GamepadMapping_LoadStartupSources();

/// The built-in mapping text.
std::string_view GamepadMapping_BuiltinText();

} // namespace vornak
