#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// LANG: entry names and, per language, its texts. Empty when either count is 0 (the
/// current language is then -1).
struct LanguageTable {
    struct Language {
        std::string_view name, region;
        /// One per entry name; a text stored as offset 0 is missing, which is not the empty text.
        std::vector<std::optional<std::string_view>> texts;
        bool operator==(const Language&) const = default;
    };
    uint32_t unread = 0; ///< the first word, kept as written
    std::vector<std::string_view> entryNames;
    std::vector<Language> languages;

    int32_t CurrentLanguage() const { return languages.empty() ? -1 : 0; }
    bool operator==(const LanguageTable&) const = default;
};

/// A native function of an extension file. Only recorded: nothing is loaded or called from
/// what the data file names.
struct ExtensionFunction {
    static constexpr size_t kMaxArguments = 16;
    std::string_view name;
    int32_t id = 0;
    int32_t callingKind = 0;
    int32_t returnType = 0;
    std::string_view externalName;
    int32_t argumentCount = 0; ///< as stored; only the first 16 types are kept
    std::array<int32_t, kMaxArguments> argumentTypes{};
    bool operator==(const ExtensionFunction&) const = default;
};

struct ExtensionFile {
    std::string_view fileName, finalFunction, initFunction;
    int32_t kind = 0;
    std::vector<ExtensionFunction> functions;
    bool operator==(const ExtensionFile&) const = default;
};

/// An extension package of EXTN. "WuzoGames" is the engine's own.
struct ExtensionPackage {
    std::string_view name, text1, text2;
    std::vector<ExtensionFile> files;
    bool operator==(const ExtensionPackage&) const = default;
};

/// The LANG and EXTN layouts, shared by reader and writer.
namespace extension_layout {
inline constexpr uint32_t kLangUnread = 0;
inline constexpr uint32_t kLangCount = 4;
inline constexpr uint32_t kLangEntryCount = 8;
inline constexpr uint32_t kLangEntryNames = 12;

inline constexpr uint32_t kPackageName = 0;
inline constexpr uint32_t kPackageText1 = 4;
inline constexpr uint32_t kPackageText2 = 8;
inline constexpr uint32_t kPackageFiles = 12; // count, then file record offsets

inline constexpr uint32_t kFileName = 0;
inline constexpr uint32_t kFileFinal = 4;
inline constexpr uint32_t kFileInit = 8;
inline constexpr uint32_t kFileKind = 12;
inline constexpr uint32_t kFileFunctions = 16; // count, then function record offsets

inline constexpr uint32_t kFunctionName = 0;
inline constexpr uint32_t kFunctionId = 4;
inline constexpr uint32_t kFunctionCallingKind = 8;
inline constexpr uint32_t kFunctionReturnType = 12;
inline constexpr uint32_t kFunctionExternalName = 16;
inline constexpr uint32_t kFunctionArguments = 20; // count, then the argument types
} // namespace extension_layout

LanguageTable ReadLanguages(const ChunkReader& chunk);
std::vector<std::optional<ExtensionPackage>> ReadExtensions(const ChunkReader& chunk);

} // namespace vornak
