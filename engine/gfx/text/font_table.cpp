#include "engine/gfx/text/font_table.h"

#include "engine/core/report/assert.h"
#include "engine/core/report/console.h"
#include "engine/data/game_data.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/glyphs/font_rasterizer.h"
#include "engine/io/files/load_save.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vornak {

namespace {

constexpr float kDefaultFontPoints = 12.0f;
/// Largest size in points a font file is rendered at.
constexpr float kMaxFontPoints = 256.0f;
/// Font files are rendered at the dots per inch of a desktop screen.
constexpr uint32_t kFontDotsPerInch = 96;

/// A font made from a file that nothing has drawn or measured yet: most of a language's fonts
/// are not needed before the menu, and rendering every glyph of their files is most of the
/// boot's work, so each is rendered the first time it is looked up.
struct Unrendered {
    std::vector<uint8_t> file;
    std::string name;
};

struct FontTable {
    std::vector<std::unique_ptr<CFontTX>> fonts;
    std::unique_ptr<CFontTX> defaultFont;
    std::unordered_map<int32_t, Unrendered> unrendered; ///< by font index
};

FontTable g_fonts;

std::unique_ptr<CFontTX> FromRecord(const FontRecord& record, const GameResources& resources,
                                    std::span<const int32_t> pageTextures) {
    auto font = std::make_unique<CFontTX>();
    font->name = std::string(record.name);
    font->displayName = std::string(record.displayName);
    font->size = record.size;
    font->bold = record.bold;
    font->italic = record.italic;
    font->first = record.firstCharacter;
    font->last = record.lastCharacter;
    font->scaleX = record.scaleX;
    font->scaleY = record.scaleY;
    const std::vector<TexturePageEntry>& entries = resources.pageEntries.entries;
    if (record.entry >= 0 && static_cast<size_t>(record.entry) < entries.size()) {
        font->entry = entries[static_cast<size_t>(record.entry)];
        font->entryIndex = record.entry;
        const auto page = static_cast<size_t>(font->entry.texture);
        font->entry.texture = static_cast<int16_t>(page < pageTextures.size() ? pageTextures[page] : -1);
    }
    font->SetGlyphs(record.glyphs);
    return font;
}

constexpr const char* kSizeRefused = "font size must be above 0 and at most 256 points";

bool RenderableSize(float points) {
    return points > 0.0f && points <= kMaxFontPoints;
}

/// Every character the file maps, at the font's size.
GlyphSheet RenderFile(std::span<const uint8_t> file, float points) {
    if (!RenderableSize(points)) {
        GlyphSheet refused;
        refused.error = kSizeRefused;
        return refused;
    }
    return Font_RasterizeFile(file, {.points = points, .dotsPerInch = kFontDotsPerInch});
}

/// Why RenderFile would give no sheet, found without rendering; empty when it would render.
std::string RenderError(std::span<const uint8_t> file, float points) {
    if (!RenderableSize(points)) return kSizeRefused;
    return Font_FileError(file, {.points = points, .dotsPerInch = kFontDotsPerInch});
}

std::optional<std::vector<uint8_t>> ReadFontFile(std::string_view name) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name);
    if (LoadSave_BundleFileExists(name)) return LoadSave_ReadBundleFile(name);
    return std::nullopt;
}

/// Reads a font's file again.
using FontFileReader = std::function<std::optional<std::vector<uint8_t>>()>;

/// A glyph sheet's grey-and-alpha texels, made in place of its pixels (a sheet can be tens of
/// megabytes): its pixels are grey, so these sample as they do.
std::vector<uint8_t> GreyAlpha(RgbaImage sheet) {
    std::vector<uint8_t>& texels = sheet.pixels;
    for (size_t i = 0, o = 0; i < texels.size(); i += 4, o += 2) {
        VORNAK_ASSERT(texels[i] == texels[i + 1] && texels[i] == texels[i + 2]);
        texels[o] = texels[i];
        texels[o + 1] = texels[i + 3];
    }
    texels.resize(texels.size() / 2);
    return std::move(texels);
}

/// The texels of a font's sheet for its texture: the sheet rendered when the font was made, the
/// first time; after a texture flush, its file read and rendered again (the same sheet), so that
/// a font no frame draws any more holds neither a texture nor a copy of its file.
class SheetPixels {
  public:
    SheetPixels(std::vector<uint8_t> first, FontFileReader read, float points)
        : m_state(std::make_shared<State>(State{std::move(first), std::move(read), points})) {}
    std::vector<uint8_t> operator()() const {
        if (!m_state->first.empty()) return std::exchange(m_state->first, {});
        const std::optional<std::vector<uint8_t>> file = m_state->read();
        return file ? GreyAlpha(std::move(RenderFile(*file, m_state->points).sheet)) : std::vector<uint8_t>();
    }

  private:
    struct State {
        std::vector<uint8_t> first;
        FontFileReader read;
        float points;
    };
    std::shared_ptr<State> m_state; // a pixel source is copied; the first sheet is taken once
};

/// Gives `font` the glyphs and a texture, made now, of a sheet rendered from the file `read`
/// gives; the sheet entry covers it whole.
void TakeSheet(CFontTX& font, GlyphSheet sheet, FontFileReader read) {
    const auto w = static_cast<int16_t>(sheet.sheet.width), h = static_cast<int16_t>(sheet.sheet.height);
    font.ownTexture = -1;
    if (!sheet.glyphs.empty()) {
        // The null device never asks for pixels: a headless run keeps no sheet for it.
        const gpu::GpuDevice* device = GR_Device();
        const bool keepsPixels = device == nullptr || device->Backend() != gpu::GpuBackend::Null;
        font.ownTexture = Texture_CreateDeferred(
            w, h,
            SheetPixels(keepsPixels ? GreyAlpha(std::move(sheet.sheet)) : std::vector<uint8_t>(),
                        std::move(read), font.size),
            gpu::TextureFormat::GreyAlpha8);
        (void)Texture_DeviceHandle(font.ownTexture);
    }
    font.entry = TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(font.ownTexture)};
    font.SetGlyphs(std::move(sheet.glyphs));
}

void ReportMissingFile(std::string_view what) {
    DebugConsole().Output("FreeType :: unable to find font file %.*s\n", static_cast<int>(what.size()),
                          what.data());
}

void ReportNotRendered(std::string_view what, const std::string& error) {
    DebugConsole().Output("FreeType :: font file %.*s not rendered: %s\n", static_cast<int>(what.size()),
                          what.data(), error.c_str());
}

/// Renders `file` into `font`; `read` reads it again after a texture flush.
void RenderSheet(CFontTX& font, std::span<const uint8_t> file, const FontFileReader& read,
                 std::string_view what) {
    GlyphSheet sheet = RenderFile(file, font.size);
    if (!sheet.error.empty()) {
        ReportNotRendered(what, sheet.error);
        return;
    }
    if (sheet.droppedCharacters > 0)
        DebugConsole().Output("FreeType :: %u characters of font file %.*s do not fit its glyph sheet\n",
                              sheet.droppedCharacters, static_cast<int>(what.size()), what.data());
    TakeSheet(font, std::move(sheet), read);
}

/// Renders the file `read` gives into `font`.
void RenderInto(CFontTX& font, const FontFileReader& read, std::string_view what) {
    const std::optional<std::vector<uint8_t>> file = read();
    if (!file) {
        ReportMissingFile(what);
        return;
    }
    RenderSheet(font, *file, read, what);
}

FontFileReader SaveAreaOrGameFile(std::string name) {
    return [name = std::move(name)] { return ReadFontFile(name); };
}

CFontTX* Slot(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_fonts.fonts.size()) return nullptr;
    return g_fonts.fonts[static_cast<size_t>(index)].get();
}

/// Renders the font at `index` when it is still waiting for its first use.
void RenderWhenUnrendered(int32_t index, CFontTX& font) {
    auto waiting = g_fonts.unrendered.extract(index);
    if (waiting.empty()) return;
    Unrendered& unrendered = waiting.mapped();
    RenderSheet(font, unrendered.file, SaveAreaOrGameFile(unrendered.name), unrendered.name);
}

} // namespace

void Font_Init() {
    g_fonts.fonts.clear();
    g_fonts.defaultFont.reset();
    g_fonts.unrendered.clear();
}

void Fonts_LoadFromGameData(const GameData& data, std::span<const int32_t> pageTextures) {
    g_fonts.fonts.clear();
    g_fonts.unrendered.clear();
    for (const std::optional<FontRecord>& record : data.resources.fonts)
        g_fonts.fonts.push_back(record ? FromRecord(*record, data.resources, pageTextures) : nullptr);
}

int32_t Font_AddFromFile(std::string_view name, float size, bool bold, bool italic, int32_t first,
                         int32_t last) {
    auto font = std::make_unique<CFontTX>();
    const auto index = static_cast<int32_t>(g_fonts.fonts.size());
    font->name = "__newfont" + std::to_string(index);
    font->displayName = std::string(name);
    font->size = size;
    font->bold = bold;
    font->italic = italic;
    font->first = std::max(first, 0);
    font->last = std::min(last, 255);
    std::optional<std::vector<uint8_t>> file = ReadFontFile(name);
    if (!file) {
        ReportMissingFile(name);
    } else if (const std::string error = RenderError(*file, font->size); !error.empty()) {
        ReportNotRendered(name, error);
    } else {
        g_fonts.unrendered.emplace(index, Unrendered{std::move(*file), std::string(name)});
    }
    g_fonts.fonts.push_back(std::move(font));
    return index;
}

CFontTX* Font_Get(int32_t index) {
    CFontTX* font = Slot(index);
    if (font != nullptr && !g_fonts.unrendered.empty()) RenderWhenUnrendered(index, *font);
    return font;
}

bool Font_Exists(int32_t index) {
    return Slot(index) != nullptr;
}

bool Font_Delete(int32_t index) {
    if (!Font_Exists(index)) return false;
    g_fonts.fonts[static_cast<size_t>(index)].reset();
    g_fonts.unrendered.erase(index);
    return true;
}

int32_t Font_Count() {
    return static_cast<int32_t>(g_fonts.fonts.size());
}

int32_t Font_CountUsed() {
    int32_t used = 0;
    for (const auto& font : g_fonts.fonts)
        used += font != nullptr ? 1 : 0;
    return used;
}

CFontTX& Font_Default() {
    // A default font first rendered before the graphics device existed has no texture yet.
    const bool needsTexture = g_fonts.defaultFont && g_fonts.defaultFont->ownTexture < 0 &&
                              !g_fonts.defaultFont->Glyphs().empty() && GR_Device() != nullptr;
    if (!g_fonts.defaultFont || needsTexture) {
        g_fonts.defaultFont = std::make_unique<CFontTX>();
        CFontTX& font = *g_fonts.defaultFont;
        font.name = "__defaultfont";
        font.size = kDefaultFontPoints;
        font.last = 255;
        RenderInto(
            font, [] { return LoadSave_ReadWholeFile(kDefaultFontFile); }, kDefaultFontFile);
    }
    return *g_fonts.defaultFont;
}

CFontTX& Font_ForDrawing(int32_t index) {
    CFontTX* font = Font_Get(index);
    return font != nullptr ? *font : Font_Default();
}

} // namespace vornak
