/*
 * Saves a map as text bound to one machine and loads it back only where the same key can be
 * rebuilt. A save turns the map into JSON through the installed codec, then puts the key in front
 * of the encoded JSON; a load compares the key first and decodes only on a match. File and buffer
 * forms share SecureTextOfMap and MapOfSecureText, differing just in where the text goes or comes
 * from. The codec pair is the only shared state, and it has to be set before a save or load can
 * succeed.
 */
#include "engine/ds/ds_map_secure.h"

#include <cstdio>
#include <vector>

#include "engine/core/report/console.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/encoding/base64.h"
#include "engine/io/encoding/sha1.h"
#include "engine/io/files/load_save.h"
#include "platform/system/system.h"

namespace vornak {

namespace {

// The two 8-bit constants that mix the chosen identity character, by the parity of its place.
constexpr unsigned kEvenPlaceMask = 0x5A;
constexpr unsigned kOddPlaceMask = 0xC3;

// Both pointers are null until DS_SetMapJsonCodec runs, so each path tests the pointer it needs
// before calling it.
DsMapJsonCodec g_codec{};

/// This machine's identity as the platform reads it; "NOT SUPPORTED" when it has none to read.
std::string MachineIdentity() {
    PlatformResult<std::string> identity = System_Info().MachineId();
    return identity ? std::move(identity).Value() : std::string("NOT SUPPORTED");
}

// The digest words of `text` and its terminating zero byte.
void DigestWithTerminator(const std::string& text, std::uint32_t words[5]) {
    Sha1Context context;
    Sha1_Init(context);
    Sha1_Update(context, reinterpret_cast<const std::uint8_t*>(text.c_str()), text.size() + 1);
    Sha1_Final(context);
    for (int i = 0; i < 5; ++i) {
        words[i] = context.hash[i];
    }
}

} // namespace

// Hands back the replaced pair so that a caller can put it back later.
DsMapJsonCodec DS_SetMapJsonCodec(const DsMapJsonCodec& codec) {
    const DsMapJsonCodec previous = g_codec;
    g_codec = codec;
    return previous;
}

std::optional<std::string> DS_BuildSecureKey() {
    const std::string identity = MachineIdentity();
    const std::size_t length = identity.size();
    if (length == 0) {
        return std::nullopt; // every place below is taken modulo the length
    }
    // The character at index 2; in a shorter identity that is its terminator (0).
    const unsigned atTwo = length > 2 ? static_cast<unsigned char>(identity[2]) : 0u;
    // The modulo keeps the place inside the identity whatever the character is. For "NOT
    // SUPPORTED", 'T' is 84 and 84 % 13 = 6, which picks the first 'P'; 0x50 ^ 0x5A is 10, so the
    // code is "010".
    const std::size_t place = atTwo % length;
    const unsigned mixed =
        static_cast<unsigned char>(identity[place]) ^ (place % 2 == 0 ? kEvenPlaceMask : kOddPlaceMask);
    char code[8];
    std::snprintf(code, sizeof code, "%03u", mixed);

    const std::string codeText(code);
    // The code goes in before the chosen character, which stays: "NOT SU010PPORTED". Any change to
    // this order changes the key and makes existing saves unreadable.
    const std::string withCode = identity.substr(0, place) + codeText + identity.substr(place);
    std::uint32_t identityWords[5];
    std::uint32_t codeWords[5];
    DigestWithTerminator(withCode, identityWords);
    DigestWithTerminator(codeText, codeWords);

    std::string key;
    key.reserve(kDsSecureKeyLength);
    for (int i = 0; i < 5; ++i) {
        char words[24];
        // Each round adds eight digits from either digest, zero-padded, so five rounds give
        // exactly kDsSecureKeyLength digits.
        std::snprintf(words, sizeof words, "%08x%08x", identityWords[i], codeWords[i]);
        key += words;
    }
    return key;
}

// DsSecure_ParseText relies on the length test here: substr throws when its start lies past the
// end of the text.
bool DS_SecureKeyMatches(std::string_view text) {
    const std::optional<std::string> key = DS_BuildSecureKey();
    return key && text.size() >= kDsSecureKeyLength && text.substr(0, kDsSecureKeyLength) == *key;
}

std::optional<std::string> DsSecure_BuildText(std::string_view json) {
    std::optional<std::string> text = DS_BuildSecureKey();
    if (text) {
        std::vector<std::uint8_t> payload(json.begin(), json.end());
        payload.push_back(0);
        *text += Base64_Encode(payload.data(), payload.size());
    }
    return text;
}

std::optional<std::string> DsSecure_ParseText(std::string_view text) {
    if (!DS_SecureKeyMatches(text)) {
        return std::nullopt;
    }
    const std::string_view payload = text.substr(kDsSecureKeyLength);
    // The vector starts zeroed and is one byte longer than the reported decoded length, leaving a
    // terminator for the string built below when the payload brings none.
    std::vector<std::uint8_t> decoded(Base64_DecodedLength(payload) + 1);
    Base64_Decode(payload, decoded.size(), decoded.data(), true);
    // The JSON text ends at its own zero byte.
    return std::string(reinterpret_cast<const char*>(decoded.data()));
}

namespace {

// The secure-save text of a map, "{ }" standing for an index that names no live map.
std::optional<std::string> SecureTextOfMap(std::int32_t map) {
    if (g_codec.mapToJson == nullptr) {
        DebugConsole().Output("ds_map_secure_save: no JSON conversion installed, nothing saved\n");
        return std::nullopt;
    }
    std::string json;
    if (!g_codec.mapToJson(map, &json)) {
        // An index without a live map still produces a save, so only a missing codec or key stops
        // one.
        json = "{ }";
    }
    std::optional<std::string> text = DsSecure_BuildText(json);
    if (!text) {
        DebugConsole().Output("ds_map_secure_save: this machine has no identity, nothing saved\n");
    }
    return text;
}

// Answers -1 when the key does not match or no codec is installed; otherwise the codec's own
// answer passes through.
std::int32_t MapOfSecureText(std::string_view text) {
    const std::optional<std::string> json = DsSecure_ParseText(text);
    if (!json || g_codec.jsonToMap == nullptr) {
        return -1;
    }
    return g_codec.jsonToMap(json->c_str());
}

VORNAK_BUILTIN(SecureSave) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t map = args.Int32(0);
    const std::string name = args.String(1);
    if (const std::optional<std::string> text = SecureTextOfMap(map)) {
        LoadSave_WriteFile(name, reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    }
    // The result is 0 whether or not anything was written.
    Ds_SetReal(result, 0.0);
}

VORNAK_BUILTIN(SecureSaveBuffer) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t map = args.Int32(0);
    const std::int32_t buffer = args.Int32(1);
    const std::optional<std::string> text = SecureTextOfMap(map);
    Ds_SetReal(result, text ? Buffer_WriteValue(buffer, buffer_text, BufferValue::FromText(*text)) : -1);
}

VORNAK_BUILTIN(SecureLoad) {
    const BuiltinArgs args(argc, argv);
    const std::string path = LoadSave_MakeSavePath(args.String(0));
    const std::optional<std::vector<std::uint8_t>> bytes =
        path.empty() ? std::nullopt : LoadSave_ReadWholeFile(path);
    Ds_SetReal(result, bytes ? MapOfSecureText(std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                                                bytes->size()))
                             : -1);
}

VORNAK_BUILTIN(SecureLoadBuffer) {
    const BuiltinArgs args(argc, argv);
    IBuffer* buffer = Buffer_Get(args.Int32(0));
    // Fewer than 80 bytes cannot hold a key, and the test also keeps a negative size from reaching
    // the vector below.
    if (buffer == nullptr || buffer->Size() < static_cast<std::int32_t>(kDsSecureKeyLength)) {
        Ds_SetReal(result, -1);
        return;
    }
    // Differs from the script: from the current position on, at most the buffer's size and never
    // past its end.
    std::vector<char> text(static_cast<std::size_t>(buffer->Size()));
    const std::int32_t read = buffer->ReadRaw(text.data(), 1, buffer->Size());
    // Only the bytes really read count: a 200-byte buffer positioned at 150 yields at most 50, too
    // few for the key, so the answer is -1.
    Ds_SetReal(result, MapOfSecureText(std::string_view(text.data(), static_cast<std::size_t>(read))));
}

// Unlike the other map built-ins, these are registered without the Locked wrapper, because the
// codec functions take DsMutex themselves.
constexpr BuiltinEntry kSecureBuiltins[] = {
    {"ds_map_secure_save", SecureSave, 2},
    {"ds_map_secure_save_buffer", SecureSaveBuffer, 2},
    {"ds_map_secure_load", SecureLoad, 1},
    {"ds_map_secure_load_buffer", SecureLoadBuffer, 1},
};

} // namespace

void Ds_RegisterMapSecureBuiltins() {
    Builtins_AddAll(kSecureBuiltins);
}

} // namespace vornak
