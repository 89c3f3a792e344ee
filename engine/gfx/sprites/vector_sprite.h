#pragma once

#include "engine/data/png_codec.h"
#include "engine/gfx/device/owned_texture.h"
#include "engine/gfx/device/texture_page_entry.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Vector (SWF) sprite data: tessellated shapes, bitmap items and frames of placed objects, read
/// from a vector data block. Points, fringe vectors and transforms stay in twentieths of a pixel;
/// bounds are in pixels. Main thread only.
namespace vornak {

/// A 4 x 4 row-vector matrix, identity but for the six values a block stores.
struct VectorMatrix {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
};

struct VectorPoint {
    float x = 0, y = 0;
};

struct VectorBounds {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class FillKind : int32_t { None = 0, Solid = 1, Gradient = 2, Bitmap = 3 };

struct GradientStop {
    int32_t ratio = 0;
    uint32_t colour = 0;
};

/// A fill style; fields beyond `kind` are those of its kind.
struct FillStyle {
    FillKind kind = FillKind::None;
    uint32_t colour = 0;      ///< solid: red in the low byte, alpha in the top byte
    int32_t gradientKind = 0; ///< gradient: 0 linear, 1 radial
    int32_t entryIndex = -1;  ///< gradient (block version 8 on): texture-page entry, -1 none
    std::vector<GradientStop> stops;
    OwnedTexture gradientTexture; ///< gradient: made from the stops when the sprite loads the block
    int32_t bitmapFillKind = 0;   ///< bitmap: 0 and 2 wrap, others clamp
    int32_t bitmapId = 0;         ///< bitmap: the item id it names
    int32_t bitmapItem = -1;      ///< bitmap: index of that item, -1 when no earlier item has the id
    VectorMatrix matrix;
};

/// Indices are checked against the arrays they index when the block is read.
struct Subshape {
    int32_t firstIndex = 0;
    int16_t fillStyle = -1, lineStyle = -1;
    std::vector<VectorPoint> points;
    std::vector<std::array<uint16_t, 2>> edges;
    std::vector<std::array<uint16_t, 3>> triangles;
    std::vector<VectorPoint> linePoints;
    std::vector<std::array<uint16_t, 3>> lineTriangles;
    std::vector<std::array<uint16_t, 2>> fillFringeEdges;
    std::vector<VectorPoint> fillFringeVectors;
    std::vector<std::array<uint16_t, 2>> lineFringeEdges;
    std::vector<VectorPoint> lineFringeVectors;
};

struct StyleGroup {
    std::vector<FillStyle> fills;
    std::vector<uint32_t> lines; ///< one colour per line style
    std::vector<Subshape> subshapes;
};

enum class VectorItemKind : int32_t { Placeholder = 0, Shape = 1, Bitmap = 2 };

struct VectorItem {
    VectorItemKind kind = VectorItemKind::Placeholder;
    int32_t storedKind = 0;
    int32_t id = 0;
    std::array<int32_t, 4> kept{}; ///< shape: the four words stored with it
    std::vector<StyleGroup> groups;
    int32_t bitmapFormat = 0, bitmapWidth = 0, bitmapHeight = 0;
    int32_t entryIndex = -1; ///< bitmap (block version 8 on): texture-page entry
    /// Bitmap: the embedded image decoded when read (empty when its data is in no image format
    /// the decoders know); moved into `texture` when the sprite loads the block.
    RgbaImage image;
    OwnedTexture texture;
};

struct PlacedObject {
    int32_t kept = 0;
    int32_t item = 0;
    int32_t depth = 0;
    int32_t clipDepth = 0;
    std::array<int32_t, 4> multiplier{}; ///< red, green, blue, alpha; 8.8 fixed point
    std::array<int32_t, 4> addend{};     ///< red, green, blue, alpha; 0..255 units
    std::array<int32_t, 4> fringeAddend{};
    VectorBounds bounds;
    VectorMatrix transform;
};

struct VectorFrame {
    VectorBounds bounds;
    std::vector<PlacedObject> objects;
};

/// A whole block.
struct VectorData {
    int32_t version = 4;
    std::vector<VectorItem> items;
    int32_t keptWord = 0;
    VectorBounds bounds;
    std::vector<VectorFrame> frames;
    int32_t maskWidth = 0, maskHeight = 0;
    std::vector<std::vector<uint8_t>> masks; ///< each maskWidth x maskHeight bytes
    /// The texture-page entries fills of block version 8 on name by index (a game-data sprite's
    /// textures, with engine texture ids); empty for a block read from a file.
    std::vector<TexturePageEntry> pageEntries;
};

/// Reads a vector data block. Every count, size and index is checked against what the block
/// holds, and embedded PNG, JPEG (with the block's shared JPEG tables) and GIF bitmaps are decoded
/// with their sizes capped; answers an empty text on success, else the reason (and `out` is
/// unspecified). No texture is made here.
std::string VectorData_Read(std::span<const uint8_t> block, VectorData* out);

} // namespace vornak
