/*
 * Turns the language and extension chunks into plain records whose texts are views rather than
 * copies. Extensions nest three deep, from package to file to function, and each level is an
 * offset list whose reader calls the one below it. The language table is a flat grid instead, so
 * its size is worked out and checked once before its rows are read. Positions come from the
 * extension_layout constants, added to the start of the record or chunk.
 */
#include "engine/data/extension_chunks.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/record_reading.h"

#include <string>

namespace vornak {

namespace {

/// A nested offset list, whose slots may not be empty.
template <class Record, class ReadOne>
std::vector<Record> DenseList(const ChunkReader& chunk, size_t at, uint32_t minSize, std::string_view what,
                              ReadOne read) {
    auto slots =
        ReadBoundedOffsetList<Record>(chunk, at, minSize, what, [&](uint32_t r, size_t) { return read(r); });
    std::vector<Record> records;
    records.reserve(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        // The list is a count word followed by one offset word per slot, so the error points at
        // the offset word of the empty slot: slot 2 is at + 12.
        if (!slots[i]) chunk.Fail(at + 4 + 4 * i, std::string(what) + " offset is 0");
        records.push_back(std::move(*slots[i]));
    }
    return records;
}

ExtensionFunction ReadFunction(const ChunkReader& chunk, uint32_t at) {
    using namespace extension_layout;
    ExtensionFunction f;
    f.name = chunk.StringIn(at + kFunctionName, "extension function name");
    f.id = static_cast<int32_t>(chunk.Word(at + kFunctionId));
    f.callingKind = static_cast<int32_t>(chunk.Word(at + kFunctionCallingKind));
    f.returnType = static_cast<int32_t>(chunk.Word(at + kFunctionReturnType));
    f.externalName = chunk.StringIn(at + kFunctionExternalName, "extension function external name");
    const uint32_t count = chunk.Count(at + kFunctionArguments, 4, "extension function argument count");
    f.argumentCount = static_cast<int32_t>(count);
    // argumentCount keeps the stored number while only the first 16 types fit the array. A count
    // of 20 leaves argumentCount at 20 with 16 types filled, so code that walks argumentTypes must
    // stop at kMaxArguments too. With fewer arguments the remaining types stay 0.
    for (uint32_t i = 0; i < count && i < ExtensionFunction::kMaxArguments; ++i)
        f.argumentTypes[i] = static_cast<int32_t>(chunk.Word(at + kFunctionArguments + 4 + 4 * size_t{i}));
    return f;
}

ExtensionFile ReadFile(const ChunkReader& chunk, uint32_t at) {
    using namespace extension_layout;
    ExtensionFile f;
    f.fileName = chunk.StringIn(at + kFileName, "extension file name");
    f.finalFunction = chunk.StringIn(at + kFileFinal, "extension final function", true);
    f.initFunction = chunk.StringIn(at + kFileInit, "extension init function", true);
    f.kind = static_cast<int32_t>(chunk.Word(at + kFileKind));
    // The minimum record size, 20 + 4 = 24 bytes, covers the fixed fields and the argument count
    // but not the types that follow it.
    f.functions =
        DenseList<ExtensionFunction>(chunk, at + kFileFunctions, kFunctionArguments + 4, "extension function",
                                     [&](uint32_t r) { return ReadFunction(chunk, r); });
    return f;
}

} // namespace

// The chunk holds three words, then one name offset per entry, then one row per language made of
// name, region and one text per entry.
LanguageTable ReadLanguages(const ChunkReader& chunk) {
    using namespace extension_layout;
    LanguageTable table;
    const size_t b = chunk.Begin();
    table.unread = chunk.U32(b + kLangUnread, "language word");
    const uint32_t languages = chunk.U32(b + kLangCount, "language count");
    const uint32_t entries = chunk.Count(b + kLangEntryCount, 4, "language entry count");
    // Only the first word is filled in here; the entry names stay empty even if the chunk counts
    // some.
    if (languages == 0 || entries == 0) return table;
    const size_t first = b + kLangEntryNames + 4 * size_t{entries};
    // With 3 entries a row is (2 + 3) * 4 = 20 bytes and the rows start at b + 24, so language 1
    // begins at b + 44 and its last text is at b + 60.
    const uint64_t perLanguage = (2 + uint64_t{entries}) * 4;
    // Both counts come from the file, so the product is taken in 64 bits, and the check stands
    // before resize so that a huge language count is refused before memory is asked for.
    if (uint64_t{languages} * perLanguage > chunk.End() - first)
        chunk.Fail(b + kLangCount, std::to_string(languages) + " languages of " + std::to_string(entries) +
                                       " texts do not fit in the chunk");
    for (uint32_t e = 0; e < entries; ++e)
        table.entryNames.push_back(
            chunk.StringIn(b + kLangEntryNames + 4 * size_t{e}, "language entry name"));
    table.languages.resize(languages);
    for (uint32_t l = 0; l < languages; ++l) {
        const size_t at = first + l * perLanguage;
        LanguageTable::Language& lang = table.languages[l];
        lang.name = chunk.StringIn(at, "language name");
        lang.region = chunk.StringIn(at + 4, "language region", true);
        for (uint32_t e = 0; e < entries; ++e) {
            const size_t text = at + 8 + 4 * size_t{e};
            // The raw word is looked at first because 0 marks a missing text and must not be read
            // as a string offset.
            lang.texts.push_back(chunk.U32(text, "language text") == 0
                                     ? std::nullopt
                                     : std::optional(chunk.StringIn(text, "language text")));
        }
    }
    return table;
}

std::vector<std::optional<ExtensionPackage>> ReadExtensions(const ChunkReader& chunk) {
    using namespace extension_layout;
    // Packages keep their empty slots as nullopt, so package indices match the stored list; files
    // and functions go through DenseList, which refuses a gap.
    return ReadBoundedOffsetList<ExtensionPackage>(
        chunk, chunk.Begin(), kPackageFiles + 4, "extension package", [&](uint32_t at, size_t) {
            ExtensionPackage p;
            p.name = chunk.StringIn(at + kPackageName, "extension package name");
            p.text1 = chunk.StringIn(at + kPackageText1, "extension package text", true);
            p.text2 = chunk.StringIn(at + kPackageText2, "extension package text", true);
            p.files =
                DenseList<ExtensionFile>(chunk, at + kPackageFiles, kFileFunctions + 4, "extension file",
                                         [&](uint32_t r) { return ReadFile(chunk, r); });
            return p;
        });
}

} // namespace vornak
