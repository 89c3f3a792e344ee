/*
 * Computes MD5 and SHA-1 digests of texts and files as lowercase hex, and converts texts to and
 * from base64. Md5 and Sha1 share one shape, Update then Hex, so each digest built-in is a
 * template over either. The text built-ins hash the bytes as given, the unicode ones hash the
 * two-byte units from Digest_Utf16Bytes, and the file ones go through FileDigest, which looks in
 * the save area before the game folder.
 */
#include "engine/net/platform/digest_builtins.h"

#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/core/strings/utf8_codec.h"
#include "engine/io/encoding/base64.h"
#include "engine/io/encoding/md5.h"
#include "engine/io/encoding/sha1.h"
#include "engine/io/files/load_save.h"

namespace vornak {
namespace {

constexpr size_t kFilePiece = 2048;

// Writes the highest digit first and keeps leading zeros: 0x1f gives "1f" with 2 digits and
// "0000001f" with 8.
void PutHex(std::string& out, uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i)
        out.push_back(kDigits[(value >> (4 * i)) & 0xF]);
}

struct Md5 {
    MD5Context context;
    Md5() { MD5_Init(context); }
    void Update(const void* bytes, size_t count) {
        MD5_Update(context, static_cast<const uint8_t*>(bytes), count);
    }
    std::string Hex() {
        // Finishing changes the context, so Hex is called once, after the last Update. The 16
        // digest bytes give 32 digits.
        MD5_Final(context);
        std::string out;
        for (uint8_t byte : context.digest)
            PutHex(out, byte, 2);
        return out;
    }
};

struct Sha1 {
    Sha1Context context;
    Sha1() { Sha1_Init(context); }
    void Update(const void* bytes, size_t count) {
        Sha1_Update(context, static_cast<const uint8_t*>(bytes), count);
    }
    std::string Hex() {
        Sha1_Final(context);
        std::string out;
        // The five 32-bit words are written highest digit first, giving 40 digits whatever the
        // machine's byte order.
        for (uint32_t word : context.hash)
            PutHex(out, word, 8);
        return out;
    }
};

/// The digest of a save-area file read in pieces, or of a game-folder file read whole; nothing
/// when the file is in neither or does not open.
template <typename Digest> std::optional<std::string> FileDigest(const char* name) {
    Digest digest;
    // A save file hides a game-folder file of the same name, even when it fails to open.
    if (LoadSave_SaveFileExists(name)) {
        std::ifstream file(LoadSave_MakeSavePath(name), std::ios::binary);
        if (!file) return std::nullopt;
        char piece[kFilePiece];
        // The last short read fails but still delivers bytes, so gcount keeps the loop going: 5000
        // bytes come as 2048, 2048 and 904, then 0 ends it.
        while (file.read(piece, sizeof piece) || file.gcount() > 0)
            digest.Update(piece, static_cast<size_t>(file.gcount()));
        return digest.Hex();
    }
    if (!LoadSave_BundleFileExists(name)) return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadBundleFile(name);
    if (!bytes) return std::nullopt;
    digest.Update(bytes->data(), bytes->size());
    return digest.Hex();
}

template <typename Digest> VORNAK_BUILTIN(TextDigest) {
    const std::string_view text = BuiltinArgs(argc, argv).String(0);
    Digest digest;
    digest.Update(text.data(), text.size());
    Builtin_SetText(result, digest.Hex());
}

template <typename Digest> VORNAK_BUILTIN(UnicodeDigest) {
    const std::string units = Digest_Utf16Bytes(BuiltinArgs(argc, argv).String(0));
    Digest digest;
    digest.Update(units.data(), units.size());
    Builtin_SetText(result, digest.Hex());
}

template <typename Digest> VORNAK_BUILTIN(FileDigestBuiltin) {
    const std::optional<std::string> hex = FileDigest<Digest>(BuiltinArgs(argc, argv).String(0));
    // A missing digest is passed on as null rather than as an empty text.
    RValue_SetString(&result, hex ? hex->c_str() : nullptr);
}

VORNAK_BUILTIN(Base64Encode) {
    const std::string_view text = BuiltinArgs(argc, argv).String(0);
    Builtin_SetText(result, Base64_Encode(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

VORNAK_BUILTIN(Base64Decode) {
    const std::string_view text = BuiltinArgs(argc, argv).String(0);
    // The vector starts as zeros with one byte to spare, so the text read from it below has an end
    // even when the decoded bytes hold no zero.
    std::vector<uint8_t> bytes(Base64_DecodedLength(text) + 1);
    Base64_Decode(text, bytes.size(), bytes.data(), true);
    // The decoded bytes as a text: up to the first zero byte.
    Builtin_SetText(result, reinterpret_cast<const char*>(bytes.data()));
}

constexpr BuiltinEntry kDigestBuiltins[] = {
    {"md5_string_utf8", TextDigest<Md5>, 1},
    {"md5_string_unicode", UnicodeDigest<Md5>, 1},
    {"md5_file", FileDigestBuiltin<Md5>, 1},
    {"sha1_string_utf8", TextDigest<Sha1>, 1},
    {"sha1_string_unicode", UnicodeDigest<Sha1>, 1},
    {"sha1_file", FileDigestBuiltin<Sha1>, 1},
    {"base64_encode", Base64Encode, 1},
    {"base64_decode", Base64Decode, 1},
};

} // namespace

std::string Digest_Utf16Bytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    // The low byte goes first: "A" becomes 41 00 and U+20AC becomes AC 20.
    auto put = [&out](uint32_t unit) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>((unit >> 8) & 0xFF));
    };
    // Utf8_Next moves pos itself, so the loop header has no step.
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t code = Utf8_Next(utf8, pos);
        put(code & 0xFFFF);
        if (code > 0xFFFF) put(code >> 16);
    }
    return out;
}

void Builtins_RegisterDigests() {
    Builtins_AddAll(kDigestBuiltins);
}

} // namespace vornak
