/*
 * Builds the game descriptions that the resource tests pack and load. PatternImage makes pictures
 * whose pixels can be recognised, ResourceGame spreads them over atlas and raw pages and fills the
 * resource tables around them, and FrameFromPage cuts a frame back out of a decoded page for
 * comparison. The tables refer to each other by index, so the order in which they are filled is
 * part of the result.
 */
#include "tests/engine/data/resource_fixture.h"

#include "tools/pack/texture_atlas.h"

namespace vornak::test {

// Draws a pattern inside a transparent border of margin pixels. Pixel (1, 1) with seed 1 gets 34,
// 68, 17, 68. Alpha runs from 17 to 255 and is never 0 inside the border, so cropping transparent
// edges stops exactly at the margin.
RgbaImage PatternImage(uint32_t w, uint32_t h, uint32_t margin, uint8_t seed) {
    RgbaImage image{w, h, std::vector<uint8_t>(size_t{w} * h * 4, 0)};
    // Adding the margin on the left avoids h - margin, which would wrap around for a margin larger
    // than the image; such an image stays fully transparent.
    for (uint32_t y = margin; y + margin < h; ++y)
        for (uint32_t x = margin; x + margin < w; ++x) {
            uint8_t* p = &image.pixels[(size_t{y} * w + x) * 4];
            // Multiples of 17 survive the 16-bit raw form unchanged.
            p[0] = static_cast<uint8_t>(17 * ((x + seed) % 16));
            p[1] = static_cast<uint8_t>(17 * ((y * 3 + seed) % 16));
            p[2] = static_cast<uint8_t>(17 * ((x ^ y ^ seed) % 16));
            p[3] = static_cast<uint8_t>(17 * (1 + (x + y + seed) % 15));
        }
    return image;
}

// The page must be the decoded image that the entry names. The cropped part is copied one to one
// to its place in the frame; everything around it stays transparent.
RgbaImage FrameFromPage(const TexturePageEntry& e, const RgbaImage& page) {
    RgbaImage frame{static_cast<uint32_t>(e.frameWidth), static_cast<uint32_t>(e.frameHeight), {}};
    frame.pixels.assign(size_t{frame.width} * frame.height * 4, 0);
    for (int y = 0; y < e.cropHeight; ++y)
        for (int x = 0; x < e.cropWidth; ++x)
            for (int c = 0; c < 4; ++c)
                frame.pixels[((size_t(y + e.cropY) * frame.width) + size_t(x + e.cropX)) * 4 + c] =
                    page.pixels[((size_t(y + e.y) * page.width) + size_t(x + e.x)) * 4 + c];
    return frame;
}

pack::GameDescription ResourceGame(uint8_t version, int32_t majorVersion) {
    pack::GameDescription g = SmallGame(version);
    g.header.majorVersion = majorVersion;
    // The major version must be set before this, since Version2 is asked here and again for the
    // choices below.
    if (!g.header.Version2()) g.header.gameSpeed.reset();
    GameResources& r = g.resources;
    const bool version2 = g.header.Version2();

    pack::TextureAtlas atlas(r, {64, 2, TextureEncoding::Png});
    // Margins of 1, 3 and 0 leave 10 x 8, 6 x 4 and 12 x 10 visible pixels, so the frames are
    // cropped differently although their full size is the same.
    const std::vector<RgbaImage> frames = {PatternImage(12, 10, 1, 1), PatternImage(12, 10, 3, 2),
                                           PatternImage(12, 10, 0, 3)};
    SpriteRecord walk = pack::MakeSprite(g, "spr_walk", frames, atlas, true);
    walk.originX = 6;
    walk.originY = 9;
    walk.extended = version2; // the plain form otherwise
    walk.playbackSpeed = version2 ? 12.5f : 30.0f;
    walk.playbackSpeedKind = version2 ? 1 : 0;
    const int32_t sheet = atlas.Add(PatternImage(20, 8, 0, 9));
    const int32_t backdrop = atlas.Add(PatternImage(40, 30, 2, 4));
    atlas.Finish();

    // Two raw pages, each with one entry covering it.
    for (TextureEncoding encoding : {TextureEncoding::Raw32, TextureEncoding::Raw16}) {
        TexturePage& page = r.texturePages.emplace_back();
        page.encoding = encoding;
        page.flags = 1;
        page.mip = version2 ? 3 : 0;
        // The seed is the page count, which has already grown by this page, so the two raw pages
        // get different patterns.
        page.image = PatternImage(16, 8, 0, static_cast<uint8_t>(r.texturePages.size()));
        const auto index = static_cast<int16_t>(r.texturePages.size() - 1);
        // The entry covers the whole 16 x 8 page and crops nothing. Entry and page numbers come
        // from the current table sizes, which is why the raw pages are added after the atlas is
        // finished.
        r.pageEntries.entries.push_back({0, 0, 16, 8, 0, 0, 16, 8, 16, 8, index});
    }
    const auto rawEntry = static_cast<int32_t>(r.pageEntries.entries.size() - 1);

    SpriteRecord plain;
    plain.name = "spr_plain";
    plain.width = 16;
    plain.height = 8;
    // The 16-bit page comes first and the 32-bit page second, the reverse of their order in the
    // table, so a reader that merely counts up would be noticed.
    plain.frames = {rawEntry, rawEntry - 1};
    SpriteRecord skeleton;
    skeleton.name = "spr_bones";
    skeleton.extended = true;
    skeleton.kind = SpriteKind::Skeleton;
    skeleton.kindVersion = 2;
    skeleton.skeletonPageCount = 3;
    // The two texts and the data below have lengths 2, 3 and 4, so mixed-up lengths cannot go
    // unseen.
    skeleton.skeletonText = g.Keep(std::vector<uint8_t>{'{', '}'});
    skeleton.atlasText = g.Keep(std::vector<uint8_t>{'a', 't', 'l'});
    skeleton.kindData = g.Keep(std::vector<uint8_t>{1, 2, 3, 4});
    SpriteRecord vector;
    vector.name = "spr_vector";
    vector.extended = true;
    vector.kind = SpriteKind::Vector;
    vector.kindVersion = 8;
    vector.frames = {rawEntry};
    vector.kindData = g.Keep(std::vector<uint8_t>{9, 8, 7, 6, 5, 4, 3, 2});
    if (version2) {
        skeleton.playbackSpeed = vector.playbackSpeed = 30.0f;
    }
    // Tests rely on these positions: the walking sprite is 0, slot 1 is empty and the skeleton is
    // 3. New sprites belong at the end.
    r.sprites = {walk, std::nullopt, plain, skeleton, vector};

    BackgroundRecord bg;
    bg.name = "bg_sky";
    bg.entry = backdrop;
    bg.smooth = true;
    BackgroundRecord tiles;
    tiles.name = "ts_ground";
    tiles.entry = backdrop;
    tiles.tilesetVersion = version2 ? 2 : 0;
    if (version2) {
        tiles.tileWidth = tiles.tileHeight = 8;
        tiles.borderX = tiles.borderY = 2;
        tiles.columns = 4;
        tiles.framesPerTile = 2;
        tiles.tileCount = 3;
        // Needs more than 32 bits: a reader that drops the high word would get 2.
        tiles.frameTimeMicroseconds = 0x100000002LL;
        // One id for each frame of each tile, 2 * 3 = 6 in all, so the list must change along with
        // framesPerTile or tileCount.
        tiles.tileIds = {0, 0, 1, 2, 3, 3};
    }
    BackgroundRecord empty;
    empty.name = "bg_none";
    r.backgrounds = {bg, tiles, empty};

    FontRecord font;
    font.name = "fnt_main";
    font.displayName = "DejaVu Sans";
    font.size = 12;
    font.bold = true;
    font.firstCharacter = 32;
    font.charset = 1;
    font.antiAliasPlusOne = 2;
    font.lastCharacter = 127;
    font.entry = sheet;
    font.scaleX = 1.5f;
    // Set only from version 17 on; for earlier versions it is 0, so that the description still
    // equals what is read back.
    font.extra = version >= 17 ? 7u : 0u;
    // The glyphs carry lists of one, two and no pairs, so their records differ in length and each
    // must be found by its own offset or size.
    font.glyphs = {{'A', 0, 0, 6, 8, 7, 0, {{'V', -1}}},
                   {'V', 6, 0, 6, 7, 7, 1, {{'A', -2}, {'T', -1}}},
                   {' ', 12, 0, 1, 1, 4, 0, {}}};
    r.fonts = {font};

    ShaderRecord shader;
    shader.name = "sh_tint";
    shader.type = 1;
    shader.texts[0] = "#version 330 core\nvoid main() {}\n";
    shader.texts[1] = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    shader.attributes = {"in_Position", "in_Colour"};
    ShaderRecord extended = shader;
    // Starts as a copy, so apart from its name the second shader differs only in the extended form
    // and its version.
    extended.name = "sh_ext";
    extended.extended = true;
    extended.version = 2;
    r.shaders = {shader, std::nullopt, extended};

    r.audioGroups = {"audiogroup_default", "music"};
    r.audioData = {g.Keep(std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0}),
                   g.Keep(std::vector<uint8_t>{'O', 'g', 'g', 'S'})};
    // Group 1 has its own data outside the main file, so index 1 means a different sound in each
    // group: snd_coin uses the main file's entry and mus_theme the group's. The streamed sound has
    // -1, no data at all.
    g.audioGroupFiles[1] = {g.Keep(std::vector<uint8_t>{'O', 'g', 'g', 'S', 1}),
                            g.Keep(std::vector<uint8_t>{'O', 'g', 'g', 'S', 2})};
    r.sounds = {SoundRecord{"snd_jump", sound_storage::kPcmInMemory, "jump.wav", 0.5f, 0, 0},
                SoundRecord{"snd_coin", sound_storage::kDecodeAtLoad, "coin.ogg", 1.0f, 0, 1}, std::nullopt,
                SoundRecord{"mus_theme", sound_storage::kCompressed, "theme.ogg", 0.8f, 1, 1},
                SoundRecord{"mus_stream", sound_storage::kStreamed, "stream.ogg", 1.0f, 1, -1}};

    r.languages.entryNames = {"greeting", "farewell"};
    // Each language lists its texts in the order of entryNames and needs as many of them.
    r.languages.languages = {{"English", "GB", {"Hello", "Goodbye"}},
                             {"Deutsch", "DE", {"Hallo", "Tschuess"}}};

    ExtensionFunction fn;
    fn.name = "ext_call";
    fn.id = 3;
    fn.callingKind = 12;
    fn.returnType = 2;
    fn.externalName = "ExtCall";
    fn.argumentCount = 20; // only the first 16 types are kept
    for (size_t a = 0; a < fn.argumentTypes.size(); ++a)
        fn.argumentTypes[a] = 1 + static_cast<int32_t>(a % 2);
    r.extensions = {
        ExtensionPackage{"WuzoGames", "", "", {}}, std::nullopt,
        ExtensionPackage{
            "NativeBits", "1.0", "info", {ExtensionFile{"bits.so", "bits_final", "bits_init", 1, {fn}}}}};

    r.textureGroups = {TextureGroup{"Default", {0, 1, 2}, {0, 2}, {}, {0}, {1}}};
    r.embeddedImages = {EmbeddedImage{"pt_shape_disk", 0}, EmbeddedImage{"pt_shape_star_big", 1}};
    return g;
}

pack::GameDescription ResourceGameWithOlderSkeleton() {
    pack::GameDescription game = ResourceGame();
    // Index 3 is the skeleton's place in ResourceGame; the slot must be filled for this to be
    // valid.
    SpriteRecord& skeleton = *game.resources.sprites[3];
    skeleton.kindVersion = 1;
    // The older form has an image size in place of the page count. Width and height differ, so
    // swapping them is noticed.
    skeleton.skeletonPageCount = 0;
    skeleton.skeletonImageWidth = 64;
    skeleton.skeletonImageHeight = 32;
    return game;
}

} // namespace vornak::test
