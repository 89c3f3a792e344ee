/*
 * Fills the resource tables of a game description from its JSON sections, loading the named files
 * on the way. `ReadJsonResources` first reads the packing settings and the group of each sprite
 * and font, then passes the sections one by one to a `ResourceReader`. Each reader method checks
 * the keys, builds one record and appends it, so a record's index is its place in the JSON list.
 * Images go into one shared atlas while records are read. Texture groups come last, because they
 * look up pages that are known only once the atlas is finished.
 */
#include "tools/pack/json_resources.h"

#include "engine/glyphs/font_rasterizer.h"
#include "tools/pack/file_output.h"
#include "tools/pack/skeleton_sprite_writer.h"
#include "tools/pack/texture_atlas.h"

#include <map>
#include <set>
#include <string>

namespace vornak::pack {

namespace {

/// Glyph sheets are rendered at a fixed width; the page packer places them whole.
constexpr uint32_t kGlyphSheetWidth = 256;

/// Which texture group each sprite and font is listed in (by its place in the group list), so
/// that their images are packed onto that group's own pages. One in no list goes with the first.
struct PageGroups {
    // Keyed by the index in the sprite or font list; the value is the group's ordinal.
    std::map<size_t, uint32_t> sprites, fonts;

    // Runs before any sprite or font is read, since the group has to be known when an image enters
    // the atlas. The indexes cannot be checked against the tables yet; `TextureGroup` does that
    // later.
    static PageGroups Read(const Node& top) {
        PageGroups groups;
        const std::optional<Node> list = top.Optional("texture_groups");
        if (!list) return groups;
        uint32_t ordinal = 0;
        for (const Node& g : list->Items()) {
            // `emplace` keeps an existing entry, so the first group listing an index wins: a
            // sprite listed in groups 1 and 3 is packed with group 1.
            for (auto [key, table] :
                 {std::pair{"sprites", &groups.sprites}, std::pair{"fonts", &groups.fonts}})
                if (auto v = g.Optional(key))
                    for (const Node& i : v->Items())
                        table->emplace(static_cast<size_t>(i.Int(0, INT32_MAX)), ordinal);
            // Groups without members are counted too, which keeps the ordinal equal to the place
            // in the list.
            ++ordinal;
        }
        return groups;
    }
    static uint32_t Of(const std::map<size_t, uint32_t>& table, size_t index) {
        const auto found = table.find(index);
        return found == table.end() ? 0 : found->second;
    }
};

// Holds what the sections share: the description being filled, the folder for file names, the
// atlas and the group tables. The description is held by reference and must outlive the reader.
class ResourceReader {
  public:
    ResourceReader(GameDescription& d, std::string baseDir, const PackerSettings& settings, PageGroups groups)
        : m_d(d), m_baseDir(std::move(baseDir)), m_atlas(d.resources, settings), m_groups(std::move(groups)) {
    }

    // A failed read is reported at the node that names the file, so the message carries the JSON
    // path.
    std::vector<uint8_t> File(const Node& n) {
        const std::string name = n.Text();
        std::string text, error;
        if (!ReadTextFile(m_baseDir + "/" + name, text, error)) n.Fail(error);
        return {text.begin(), text.end()};
    }
    // `Text` returns a temporary string, so a record must not hold a view of it; the view stored
    // is the one `Keep` returns.
    std::string_view Kept(const Node& n) { return m_d.Keep(n.Text()); }

    RgbaImage Image(const Node& n) {
        RgbaImage image;
        const std::string error = Png_Decode(File(n), image);
        if (!error.empty()) n.Fail(error);
        return image;
    }

    // The record is built first and the optional keys are applied over it, so a given key replaces
    // whatever value the builder set, while an absent one leaves it alone.
    void Sprite(const Node& n) {
        n.OnlyKeys({"name", "frames", "skeleton", "origin", "precise", "bbox_mode", "bbox", "playback_speed",
                    "playback_speed_kind", "smooth", "preload"});
        SpriteRecord s = n.Optional("skeleton") ? SkeletonSprite(n) : BitmapSprite(n);
        if (auto v = n.Optional("origin")) {
            const std::vector<Node> xy = v->Items();
            if (xy.size() != 2) v->Fail("the origin is [x, y]");
            s.originX = xy[0].I32();
            s.originY = xy[1].I32();
        }
        if (auto v = n.Optional("bbox_mode")) s.bboxMode = v->I32();
        if (auto v = n.Optional("bbox")) {
            // All four sides are given together; a shorter or longer list is refused rather than
            // partly applied.
            const std::vector<Node> box = v->Items();
            if (box.size() != 4) v->Fail("the bounding box is [left, top, right, bottom]");
            s.bboxLeft = box[0].I32();
            s.bboxTop = box[1].I32();
            s.bboxRight = box[2].I32();
            s.bboxBottom = box[3].I32();
        }
        if (auto v = n.Optional("playback_speed")) s.playbackSpeed = static_cast<float>(v->Number());
        if (auto v = n.Optional("playback_speed_kind")) s.playbackSpeedKind = v->I32();
        if (auto v = n.Optional("smooth")) s.smooth = v->Bool();
        if (auto v = n.Optional("preload")) s.preload = v->Bool();
        m_d.resources.sprites.push_back(std::move(s));
    }

    SpriteRecord BitmapSprite(const Node& n) {
        std::vector<RgbaImage> frames;
        for (const Node& f : n.Field("frames").Items())
            frames.push_back(Image(f));
        const bool precise = n.Optional("precise") && n.Field("precise").Bool();
        // The record is appended only after this returns, so the present table size is the index
        // this sprite will get. After two entries, one of them null, it is 2, the number that
        // `texture_groups` uses for it.
        SpriteRecord s = MakeSprite(m_d, Kept(n.Field("name")), frames, m_atlas, precise,
                                    PageGroups::Of(m_groups.sprites, m_d.resources.sprites.size()));
        s.extended = m_d.header.Version2(); // the plain form holds bitmap sprites in older files
        return s;
    }

    // Takes its images from the `pages` files instead of `frames`, and does not use the reader's
    // atlas. `pages` may be left out, which passes an empty list.
    SpriteRecord SkeletonSprite(const Node& n) {
        if (n.Optional("frames")) n.Fail("a skeleton sprite has no frames");
        const Node skeleton = n.Field("skeleton");
        skeleton.OnlyKeys({"json", "atlas", "pages"});
        // Both buffers stay in named variables because the call below receives views into them.
        const std::vector<uint8_t> json = File(skeleton.Field("json"));
        const std::vector<uint8_t> atlas = File(skeleton.Field("atlas"));
        std::vector<SkeletonPagePng> pages;
        if (auto list = skeleton.Optional("pages"))
            for (const Node& page : list->Items())
                pages.push_back(File(page));
        return MakeSkeletonSprite(m_d, Kept(n.Field("name")),
                                  {reinterpret_cast<const char*>(json.data()), json.size()},
                                  {reinterpret_cast<const char*>(atlas.data()), atlas.size()}, pages);
    }

    void Background(const Node& n) {
        n.OnlyKeys({"name", "image", "smooth", "tile_width", "tile_height", "border_x", "border_y", "columns",
                    "frames_per_tile", "tile_count", "frame_time", "tile_ids"});
        BackgroundRecord bg;
        bg.name = Kept(n.Field("name"));
        if (auto v = n.Optional("image")) bg.entry = m_atlas.Add(Image(*v), false);
        if (auto v = n.Optional("smooth")) bg.smooth = v->Bool();
        // `tile_width` is what makes the background a tile set: `tile_height` is then required,
        // and the other tile keys are read only inside this branch.
        if (auto v = n.Optional("tile_width")) {
            if (!m_d.header.Version2())
                v->Fail("tile sets need the version-2 format (major_version 2 or more)");
            bg.tilesetVersion = 2;
            bg.tileWidth = v->I32();
            bg.tileHeight = n.Field("tile_height").I32();
            // Pairs each key with the member it fills, so the loop handles all five alike; a key
            // left out keeps the record's default.
            const std::pair<const char*, int32_t BackgroundRecord::*> words[] = {
                {"border_x", &BackgroundRecord::borderX},
                {"border_y", &BackgroundRecord::borderY},
                {"columns", &BackgroundRecord::columns},
                {"frames_per_tile", &BackgroundRecord::framesPerTile},
                {"tile_count", &BackgroundRecord::tileCount}};
            for (const auto& [key, field] : words)
                if (auto w = n.Optional(key)) bg.*field = w->I32();
            if (auto w = n.Optional("frame_time")) bg.frameTimeMicroseconds = w->Int(0, INT64_MAX);
            if (auto w = n.Optional("tile_ids"))
                for (const Node& id : w->Items())
                    bg.tileIds.push_back(id.I32());
        }
        m_d.resources.backgrounds.push_back(std::move(bg));
    }

    void Font(const Node& n) {
        n.OnlyKeys({"name", "display_name", "file", "size", "first", "last", "bold", "italic", "outline"});
        FontRecord f;
        f.name = Kept(n.Field("name"));
        f.displayName = n.Optional("display_name") ? Kept(n.Field("display_name")) : f.name;
        const auto size = static_cast<uint32_t>(n.Field("size").Int(1, 512));
        f.size = static_cast<float>(size);
        f.firstCharacter = static_cast<uint16_t>(n.Optional("first") ? n.Field("first").Int(0, 0xFFFF) : 32);
        // A given `last` is checked against `first`, so with `first` at 65 a `last` of 64 is
        // refused and 65 makes a range of one character.
        f.lastCharacter =
            static_cast<int32_t>(n.Optional("last") ? n.Field("last").Int(f.firstCharacter, 0xFFFF) : 126);
        if (auto v = n.Optional("bold")) f.bold = v->Bool();
        if (auto v = n.Optional("italic")) f.italic = v->Bool();
        const auto outline =
            static_cast<uint32_t>(n.Optional("outline") ? n.Field("outline").Int(0, kMaxGlyphOutline) : 0);
        const Node file = n.Field("file");
        // A size in pixels is that many points at 72 dots per inch. Packing runs once, so every
        // kerning pair of the range is looked up.
        GlyphSheet raster = Font_RasterizeFile(File(file), {.points = f.size,
                                                            .dotsPerInch = 72,
                                                            .first = f.firstCharacter,
                                                            .last = static_cast<uint32_t>(f.lastCharacter),
                                                            .sheetWidth = kGlyphSheetWidth,
                                                            .kerningBelow = 0x10000,
                                                            .outline = outline});
        if (!raster.error.empty()) file.Fail(raster.error);
        // A font short of some characters is refused as a whole, so missing glyphs show up while
        // packing and not in the running game.
        if (raster.droppedCharacters > 0)
            file.Fail(std::to_string(raster.droppedCharacters) + " characters do not fit one glyph sheet");
        f.glyphs = std::move(raster.glyphs);
        // As with sprites, the font is not yet in the table, so its size is the index to look up.
        f.entry = m_atlas.Add(std::move(raster.sheet), false,
                              PageGroups::Of(m_groups.fonts, m_d.resources.fonts.size()));
        m_d.resources.fonts.push_back(std::move(f));
    }

    // Both sources are stored as text, vertex in slot 0 and fragment in slot 1, and the attribute
    // names keep their listed order.
    void Shader(const Node& n) {
        n.OnlyKeys({"name", "vertex", "fragment", "attributes"});
        ShaderRecord s;
        s.name = Kept(n.Field("name"));
        s.type = 1;
        const std::vector<uint8_t> vertex = File(n.Field("vertex")), fragment = File(n.Field("fragment"));
        s.texts[0] = m_d.Keep(std::string(vertex.begin(), vertex.end()));
        s.texts[1] = m_d.Keep(std::string(fragment.begin(), fragment.end()));
        if (auto v = n.Optional("attributes"))
            for (const Node& a : v->Items())
                s.attributes.push_back(Kept(a));
        m_d.resources.shaders.push_back(std::move(s));
    }

    void Sound(const Node& n) {
        n.OnlyKeys({"name", "file", "storage", "gain", "group"});
        SoundRecord s;
        s.name = Kept(n.Field("name"));
        const Node file = n.Field("file");
        const std::string path = file.Text();
        // Only the part after the last slash is stored: "sfx/jump.ogg" gives "jump.ogg". Without a
        // slash, `npos` + 1 wraps to 0 and the whole name is taken.
        s.fileName = m_d.Keep(path.substr(path.find_last_of('/') + 1));
        s.storage = sound_storage::kCompressed;
        if (auto v = n.Optional("storage")) {
            const std::string kind = v->Text();
            const std::pair<const char*, int32_t> kinds[] = {{"streamed", sound_storage::kStreamed},
                                                             {"pcm", sound_storage::kPcmInMemory},
                                                             {"compressed", sound_storage::kCompressed},
                                                             {"decode", sound_storage::kDecodeAtLoad}};
            const auto found =
                std::find_if(std::begin(kinds), std::end(kinds), [&](auto& k) { return kind == k.first; });
            if (found == std::end(kinds))
                v->Fail("the storage is \"streamed\", \"pcm\", \"compressed\" or \"decode\"");
            s.storage = found->second;
        }
        if (auto v = n.Optional("gain")) s.gain = static_cast<float>(v->Number());
        if (auto v = n.Optional("group")) {
            s.group = static_cast<int32_t>(v->Int(0, INT32_MAX));
            // Group 0 is accepted even when `audio_groups` is absent, hence the minimum of 1. With
            // three names, 0 to 2 are accepted. The names must therefore be read before the
            // sounds.
            if (static_cast<size_t>(s.group) >= std::max<size_t>(m_d.resources.audioGroups.size(), 1))
                v->Fail("audio group " + std::to_string(s.group) + " is not in audio_groups");
        }
        // A streamed sound keeps -1, and its file is not opened here.
        s.dataIndex = -1;
        if (!s.Streamed()) {
            // Group 0 goes into the main data, any other group into a list of its own, created on
            // first use. The index counts within that list: the third embedded sound of group 2
            // gets 2, whatever the other groups hold.
            auto& list = s.group == 0 ? m_d.resources.audioData : m_d.audioGroupFiles[s.group];
            s.dataIndex = static_cast<int32_t>(list.size());
            list.push_back(m_d.Keep(File(file)));
        }
        m_d.resources.sounds.push_back(std::move(s));
    }

    // Call once all images are added and before the first `TextureGroup`.
    void Finish() { m_atlas.Finish(); }

    /// Read after Finish: a group's texture pages are those its sprites' frames and fonts'
    /// glyph sheets were packed onto.
    void TextureGroup(const Node& n) {
        n.OnlyKeys({"name", "sprites", "fonts"});
        vornak::TextureGroup g;
        g.name = Kept(n.Field("name"));
        // A set, so pages shared by several members are listed once and in ascending order: pages
        // 3, 1, 3 become 1, 3.
        std::set<uint32_t> pages;
        const auto page = [&](int32_t entry) {
            // A negative entry means there is no image, and so no page to add.
            if (entry >= 0)
                pages.insert(static_cast<uint32_t>(
                    m_d.resources.pageEntries.entries[static_cast<size_t>(entry)].texture));
        };
        // The members of one list, each checked against its table; `entries` gives its page entries.
        const auto members = [&](const char* key, const auto& table, const char* what,
                                 std::vector<uint32_t>& out, auto entries) {
            if (auto v = n.Optional(key))
                for (const Node& i : v->Items()) {
                    const auto index = static_cast<size_t>(i.Int(0, INT32_MAX));
                    // The bounds test has to come first, as the second test reads the slot. That
                    // one refuses places left empty by a null in the JSON.
                    if (index >= table.size() || !table[index])
                        i.Fail(std::string("no ") + what + " has this index");
                    out.push_back(static_cast<uint32_t>(index));
                    for (const int32_t entry : entries(*table[index]))
                        page(entry);
                }
        };
        // A sprite contributes one page entry per frame, so its group can span several pages.
        members("sprites", m_d.resources.sprites, "sprite", g.sprites,
                [](const SpriteRecord& s) { return s.frames; });
        members("fonts", m_d.resources.fonts, "font", g.fonts,
                [](const FontRecord& f) { return std::vector<int32_t>{f.entry}; });
        g.textures.assign(pages.begin(), pages.end());
        m_d.resources.textureGroups.push_back(std::move(g));
    }

  private:
    GameDescription& m_d;
    std::string m_baseDir;
    TextureAtlas m_atlas;
    PageGroups m_groups;
};

// Starts from the defaults of `PackerSettings` and replaces only what the `textures` section
// gives; without that section the defaults stand.
PackerSettings Settings(const Node& top) {
    PackerSettings settings;
    const std::optional<Node> n = top.Optional("textures");
    if (!n) return settings;
    n->OnlyKeys({"page_size", "shared_page_size", "border", "format"});
    if (auto v = n->Optional("page_size")) settings.pageSize = static_cast<uint32_t>(v->Int(16, 16384));
    if (auto v = n->Optional("shared_page_size"))
        settings.sharedPageSize = static_cast<uint32_t>(v->Int(16, 16384));
    if (auto v = n->Optional("border")) settings.border = static_cast<uint32_t>(v->Int(0, 64));
    if (auto v = n->Optional("format")) {
        const std::string format = v->Text();
        if (format == "png")
            settings.encoding = TextureEncoding::Png;
        else if (format == "raw32")
            settings.encoding = TextureEncoding::Raw32;
        else if (format == "raw16")
            settings.encoding = TextureEncoding::Raw16;
        else
            v->Fail("the format is \"png\", \"raw32\" or \"raw16\"");
    }
    return settings;
}

} // namespace

// The order of the sections matters. Audio groups precede sounds, which check their group number
// against them, and texture groups follow `Finish`. `texture_groups` is used twice: before the
// sprites to choose pages, and at the end to write the records.
void ReadJsonResources(const Node& top, GameDescription& d, const std::string& baseDir) {
    ResourceReader read(d, baseDir, Settings(top), PageGroups::Read(top));
    if (auto n = top.Optional("sprites")) {
        for (const Node& s : n->Items()) {
            // A null takes up a slot without a sprite, so later sprites keep their indexes: in [a,
            // null, b], b stays at 2.
            if (s.IsNull())
                d.resources.sprites.emplace_back();
            else
                read.Sprite(s);
        }
    }
    if (auto n = top.Optional("backgrounds"))
        for (const Node& s : n->Items())
            read.Background(s);
    if (auto n = top.Optional("fonts"))
        for (const Node& s : n->Items())
            read.Font(s);
    if (auto n = top.Optional("shaders"))
        for (const Node& s : n->Items())
            read.Shader(s);
    if (auto n = top.Optional("audio_groups"))
        for (const Node& s : n->Items())
            d.resources.audioGroups.push_back(read.Kept(s));
    if (auto n = top.Optional("sounds")) {
        for (const Node& s : n->Items()) {
            // Empty slots work as for sprites, and add no audio data.
            if (s.IsNull())
                d.resources.sounds.emplace_back();
            else
                read.Sound(s);
        }
    }
    // Needed even without texture groups, since the atlas is completed here for sprites,
    // backgrounds and fonts alike.
    read.Finish();
    if (auto n = top.Optional("texture_groups"))
        for (const Node& g : n->Items())
            read.TextureGroup(g);
}

} // namespace vornak::pack
