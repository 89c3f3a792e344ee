#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The machine-bound map save: an 80-digit key derived from this machine's identity, followed
/// by the Base64 of the map's JSON text and its zero byte.
///
/// This obscures a save; it does not protect it. The key comes from a machine identity that any
/// program on the machine can read, the derivation is fixed, and the payload is only encoded:
/// anyone with the file and the machine can read or forge it. It binds a save to a machine, no
/// more.
namespace vornak {

inline constexpr std::size_t kDsSecureKeyLength = 80;

/// The 80 lower-case hexadecimal digits of this machine's key, computed afresh from the
/// platform's machine id (System_Info; "NOT SUPPORTED" when the machine has none to read);
/// nothing when the identity is empty (no key can be derived from it).
std::optional<std::string> DS_BuildSecureKey();
/// True when `text` holds at least 80 characters and they are this machine's key.
bool DS_SecureKeyMatches(std::string_view text);

/// The secure-save text of a JSON text: key + Base64(JSON and its zero byte); nothing without
/// a key.
std::optional<std::string> DsSecure_BuildText(std::string_view json);
/// The JSON text inside a secure-save text; nothing when it is shorter than the key or was made
/// on another machine.
std::optional<std::string> DsSecure_ParseText(std::string_view text);

/// The JSON conversion of maps, which lives above the data structures and installs itself at
/// start-up. MapToJson: false when the index names no live map. JsonToMap: a new map's index,
/// or -1 when the text does not parse. Both take DsMutex themselves.
struct DsMapJsonCodec {
    bool (*mapToJson)(std::int32_t map, std::string* json);
    std::int32_t (*jsonToMap)(const char* json);
};
DsMapJsonCodec DS_SetMapJsonCodec(const DsMapJsonCodec& codec);

/// Registers ds_map_secure_save, ds_map_secure_load and their buffer forms.
void Ds_RegisterMapSecureBuiltins();

} // namespace vornak
