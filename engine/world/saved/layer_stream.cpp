/*
 * Writes a room's layers to a value stream and brings them back in two stages.
 * Layer_SaveRoomLayers walks the layer list and writes each layer's settings, then four counted
 * groups: backgrounds, tilemaps, sprites and tiles. Layer_ReadRoomLayers parses the same sequence
 * into SavedLayer records and stops at the first count or record that does not fit, before a room
 * is involved. Layer_BuildRoomLayers turns those records into pooled layers and elements; it
 * cannot report failure, so it belongs after a successful read. The stream carries no field tags,
 * so the write side, the read side and the record sizes must change together.
 */
#include "engine/world/saved/layer_stream.h"

#include <algorithm>
#include <unordered_set>

#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room.h"

namespace vornak {
namespace {

// The smallest record of each kind, to check counts against the bytes left.
constexpr std::size_t kLayerBytes = 15 * 4 + 1;
// Each field takes four bytes, booleans included, and a background has thirteen. By the same count
// a layer has eleven fields besides its name, four element counts, and one byte for the end of an
// empty name: 61 bytes.
constexpr std::size_t kBackgroundBytes = 13 * 4;
constexpr std::size_t kTilemapBytes = 7 * 4 + 1; // a map of no cells
constexpr std::size_t kSpriteBytes = 10 * 4;
constexpr std::size_t kTileBytes = 13 * 4;

/// Element names are views that must outlive the element: restored names are kept here, once
/// each, for the rest of the run.
std::string_view KeptName(const std::string& name) {
    // The set is node-based, so growing it does not move the strings inside and views handed out
    // earlier stay valid. Inserting a name seen before yields the stored copy, so loading the same
    // save again adds nothing. Entries must not be erased while elements may still view them.
    static std::unordered_set<std::string> names;
    if (name.empty()) return {};
    return *names.insert(name).first;
}

/// Gives a restored element its run-time id and links it at the layer's tail: the layer lists
/// its elements in the order they were saved, so saving what was read writes the same records.
void AppendRestored(CRoom& room, CLayer* layer, CLayerElement* element) {
    // Element ids are not in the stream, so the shared counter supplies a fresh one; an element's
    // id after a load can differ from the one it had when saved.
    element->id = Layer_System().nextElementId++;
    Layer_InsertElement(&room, layer, element, true);
    Layer_CompleteElement(&room, layer, element);
}

// Counts the elements of type T that `keep` accepts. WriteKind asks `keep` again while writing, so
// it must answer the same both times; otherwise the count would not match the records after it and
// the reader would lose its place.
template <typename T, typename Fn> std::int32_t CountKind(const CLayer& layer, Fn&& keep) {
    std::int32_t count = 0;
    for (CLayerElement* element = layer.elements.head; element != nullptr; element = element->next) {
        if (T* typed = LayerElement_As<T>(element); typed != nullptr && keep(*typed)) ++count;
    }
    return count;
}

/// Writes the count of the kind's elements that `keep` accepts, then each through `write`.
template <typename T, typename Keep, typename Write>
bool WriteKind(const CLayer& layer, BufferValueWriter& out, Keep&& keep, Write&& write) {
    if (!out.WriteS32(CountKind<T>(layer, keep))) return false;
    for (CLayerElement* element = layer.elements.head; element != nullptr; element = element->next) {
        T* typed = LayerElement_As<T>(element);
        // A false from `keep` only skips the element, while a false from `write` ends the save.
        // With backgrounds A, B and C where B has no data, the count is 2 and the records of A and
        // C follow.
        if (typed != nullptr && keep(*typed) && !write(*typed)) return false;
    }
    return true;
}

/// Reads a count and that many records through `read`.
template <typename T, typename Read>
bool ReadKind(BufferValueReader& in, std::size_t recordBytes, std::vector<T>* records, Read&& read) {
    std::int32_t count = 0;
    // Checking comes before the resize, so a damaged count fails here instead of asking for a huge
    // allocation. With 104 bytes left, two backgrounds of 52 bytes fit and a count of 3 is
    // refused. The size is a minimum, so longer records can still run out in the loop below.
    if (!in.ReadCount(recordBytes, &count)) return false;
    records->resize(static_cast<std::size_t>(count));
    for (T& record : *records) {
        if (!read(record)) return false;
    }
    return true;
}

bool WriteLayer(const CLayer& layer, BufferValueWriter& out) {
    const std::string name(layer.name);
    // From here on `ok` gates each group: after one failed write the remaining groups are skipped
    // and the function returns false, leaving a partial record in the stream for the caller to
    // discard.
    bool ok = out.WriteS32(layer.id) && out.WriteString(name.c_str()) && out.WriteS32(layer.depth) &&
              out.WriteF32(layer.x) && out.WriteF32(layer.y) && out.WriteF32(layer.hspeed) &&
              out.WriteF32(layer.vspeed) && out.WriteBool(layer.visible) && out.WriteBool(layer.dynamic) &&
              out.WriteS32(layer.beginScript) && out.WriteS32(layer.endScript) && out.WriteS32(layer.shader);
    auto always = [](const auto&) { return true; };
    // An element without data has nothing to store. Leaving it out through `keep` is also what
    // makes the dereference of `e.data` in the writer valid.
    ok = ok && WriteKind<CLayerBackgroundElement>(
                   layer, out, [](const CLayerBackgroundElement& e) { return e.data.has_value(); },
                   [&](const CLayerBackgroundElement& e) {
                       const CBackgroundData& d = *e.data;
                       return out.WriteBool(d.visible) && out.WriteBool(d.foreground) &&
                              out.WriteS32(d.sprite) && out.WriteBool(d.htiled) && out.WriteBool(d.vtiled) &&
                              out.WriteF32(d.xscale) && out.WriteF32(d.yscale) && out.WriteBool(d.stretch) &&
                              out.WriteS32(static_cast<std::int32_t>(d.blend)) && out.WriteF32(d.alpha) &&
                              out.WriteF32(d.imageIndex) && out.WriteF32(d.imageSpeed) &&
                              out.WriteS32(d.speedType);
                   });
    ok = ok && WriteKind<CLayerTilemapElement>(layer, out, always, [&](const CLayerTilemapElement& e) {
             // Element names are views, which need not end in a terminator, and the writer takes a
             // C string; the copy supplies one.
             const std::string elementName(e.name);
             bool written = out.WriteS32(e.tileSet) && out.WriteString(elementName.c_str()) &&
                            out.WriteF32(e.x) && out.WriteF32(e.y) && out.WriteS32(e.width) &&
                            out.WriteS32(e.height) && out.WriteF32(e.animationPosition);
             // A map without a cell array writes its cells as empty ones.
             const std::size_t cells = static_cast<std::size_t>(std::max(e.width, 0)) * std::max(e.height, 0);
             // The index test also covers an array shorter than the map: a 4 by 3 map holding ten
             // cells writes those ten and then two zeros, so the reader still finds width times
             // height cells.
             for (std::size_t i = 0; written && i < cells; ++i)
                 written = out.WriteU32(i < e.cells.size() ? e.cells[i] : 0);
             return written && out.WriteU32(e.tileMask);
         });
    ok = ok && WriteKind<CLayerSpriteElement>(layer, out, always, [&](const CLayerSpriteElement& e) {
             return out.WriteS32(e.sprite) && out.WriteF32(e.imageSpeed) && out.WriteS32(e.speedType) &&
                    out.WriteF32(e.xscale) && out.WriteF32(e.yscale) && out.WriteF32(e.angle) &&
                    out.WriteU32(e.blend) && out.WriteF32(e.alpha) && out.WriteF32(e.x) && out.WriteF32(e.y);
         });
    ok = ok && WriteKind<CLayerTileElement>(layer, out, always, [&](const CLayerTileElement& e) {
             return out.WriteBool(e.visible) && out.WriteS32(e.sprite) && out.WriteF32(e.x) &&
                    out.WriteF32(e.y) && out.WriteS32(e.regionWidth) && out.WriteS32(e.regionHeight) &&
                    out.WriteF32(e.xscale) && out.WriteF32(e.yscale) && out.WriteF32(e.spareReal) &&
                    out.WriteU32(e.blend) && out.WriteF32(e.alpha) && out.WriteS32(e.regionLeft) &&
                    out.WriteS32(e.regionTop);
         });
    return ok;
}

bool ReadTilemap(BufferValueReader& in, SavedTilemapElement* e) {
    if (!(in.ReadS32(&e->tileSet) && in.ReadString(&e->name) && in.ReadF32(&e->x) && in.ReadF32(&e->y) &&
          in.ReadS32(&e->width) && in.ReadS32(&e->height) && in.ReadF32(&e->animationPosition))) {
        return false;
    }
    // Negative sizes must be refused before the casts below, which would turn -1 into an enormous
    // unsigned number.
    if (e->width < 0 || e->height < 0) return false;
    // Two sizes below 2^31 multiply to less than 2^62, so the product cannot wrap. The test after
    // it uses >= to leave a word for the mask: a 3 by 2 map needs 28 bytes, so with 28 left 6 is
    // below 7 and passes, while with 24 left 6 is not below 6 and fails.
    const std::uint64_t cells = static_cast<std::uint64_t>(e->width) * static_cast<std::uint64_t>(e->height);
    // The cells and the mask must fit in what remains.
    if (cells >= in.Remaining() / 4) return false;
    e->cells.resize(static_cast<std::size_t>(cells));
    for (std::uint32_t& cell : e->cells) {
        if (!in.ReadU32(&cell)) return false;
    }
    return in.ReadU32(&e->tileMask);
}

bool ReadLayer(BufferValueReader& in, SavedLayer* l, std::string* error) {
    if (!(in.ReadS32(&l->id) && in.ReadString(&l->name) && in.ReadS32(&l->depth) && in.ReadF32(&l->x) &&
          in.ReadF32(&l->y) && in.ReadF32(&l->hspeed) && in.ReadF32(&l->vspeed) && in.ReadBool(&l->visible) &&
          in.ReadBool(&l->dynamic) && in.ReadS32(&l->beginScript) && in.ReadS32(&l->endScript) &&
          in.ReadS32(&l->shader))) {
        *error = "a layer record is short";
        return false;
    }
    // The groups are read in the order WriteLayer wrote them. The chain stops at the first
    // failure, so the groups after it stay empty and the partly filled record must not be built.
    const bool ok =
        ReadKind(in, kBackgroundBytes, &l->backgrounds,
                 [&](CBackgroundData& d) {
                     std::int32_t blend = 0;
                     const bool read =
                         in.ReadBool(&d.visible) && in.ReadBool(&d.foreground) && in.ReadS32(&d.sprite) &&
                         in.ReadBool(&d.htiled) && in.ReadBool(&d.vtiled) && in.ReadF32(&d.xscale) &&
                         in.ReadF32(&d.yscale) && in.ReadBool(&d.stretch) && in.ReadS32(&blend) &&
                         in.ReadF32(&d.alpha) && in.ReadF32(&d.imageIndex) && in.ReadF32(&d.imageSpeed) &&
                         in.ReadS32(&d.speedType);
                     // The colour travels as a signed word with its bits unchanged: 0xFFFFFFFF is
                     // written as -1 and becomes 0xFFFFFFFF again here.
                     d.blend = static_cast<std::uint32_t>(blend);
                     return read;
                 }) &&
        ReadKind(in, kTilemapBytes, &l->tilemaps,
                 [&](SavedTilemapElement& e) { return ReadTilemap(in, &e); }) &&
        ReadKind(in, kSpriteBytes, &l->sprites,
                 [&](SavedSpriteElement& e) {
                     return in.ReadS32(&e.sprite) && in.ReadF32(&e.imageSpeed) && in.ReadS32(&e.speedType) &&
                            in.ReadF32(&e.xscale) && in.ReadF32(&e.yscale) && in.ReadF32(&e.angle) &&
                            in.ReadU32(&e.blend) && in.ReadF32(&e.alpha) && in.ReadF32(&e.x) &&
                            in.ReadF32(&e.y);
                 }) &&
        ReadKind(in, kTileBytes, &l->tiles, [&](SavedTileElement& e) {
            return in.ReadBool(&e.visible) && in.ReadS32(&e.sprite) && in.ReadF32(&e.x) && in.ReadF32(&e.y) &&
                   in.ReadS32(&e.regionWidth) && in.ReadS32(&e.regionHeight) && in.ReadF32(&e.xscale) &&
                   in.ReadF32(&e.yscale) && in.ReadF32(&e.spareReal) && in.ReadU32(&e.blend) &&
                   in.ReadF32(&e.alpha) && in.ReadS32(&e.regionLeft) && in.ReadS32(&e.regionTop);
        });
    // The id was read with the settings, so the message can name the layer even though a later
    // part failed.
    if (!ok)
        *error = "layer " + std::to_string(l->id) + ": an element count or record does not fit the data left";
    return ok;
}

} // namespace

bool Layer_SaveRoomLayers(CRoom& room, BufferValueWriter& out) {
    // The list's own count is written, not a fresh tally, so it must agree with the number of
    // linked layers or the reader would misplace what follows.
    if (!out.WriteS32(room.layers.count)) return false;
    for (CLayer* layer = room.layers.head; layer != nullptr; layer = layer->next) {
        if (!WriteLayer(*layer, out)) return false;
    }
    return true;
}

bool Layer_ReadRoomLayers(BufferValueReader& in, std::vector<SavedLayer>* layers, std::string* error) {
    std::int32_t count = 0;
    if (!in.ReadCount(kLayerBytes, &count)) {
        *error = "layer count does not fit the data left";
        return false;
    }
    layers->resize(static_cast<std::size_t>(count));
    std::unordered_set<std::int32_t> ids;
    for (SavedLayer& layer : *layers) {
        if (!ReadLayer(in, &layer, error)) return false;
        // Layers are rebuilt under their saved ids, so two records may not share one. With ids 4,
        // 9 and 4, the third insert reports the id as present and the read fails.
        if (!ids.insert(layer.id).second) {
            *error = "layer id " + std::to_string(layer.id) + " appears twice";
            return false;
        }
    }
    return true;
}

// Expects records that Layer_ReadRoomLayers accepted, and uses them up: the tilemap cells are
// moved out, so the same records cannot be built twice.
void Layer_BuildRoomLayers(CRoom& room, std::vector<SavedLayer>& layers) {
    LayerSystemState& system = Layer_System();
    for (SavedLayer& saved : layers) {
        CLayer* layer = LayerPool_TakeLayer();
        layer->id = saved.id;
        layer->depth = saved.depth;
        Layer_SetName(layer, saved.name);
        layer->x = saved.x;
        layer->y = saved.y;
        layer->hspeed = saved.hspeed;
        layer->vspeed = saved.vspeed;
        layer->visible = saved.visible;
        layer->dynamic = saved.dynamic;
        layer->beginScript = saved.beginScript;
        layer->endScript = saved.endScript;
        layer->shader = saved.shader;
        // The layer is linked only after its settings are filled in, because a sorted insert needs
        // values such as the depth to be final.
        Layer_InsertSorted(&room, layer);
        // Raises the run-time id counter but does not lower it: from 12, saved ids 5, 20 and 7
        // leave it at 20, so a later layer does not reuse a restored id.
        system.lastDynamicLayerId = std::max(system.lastDynamicLayerId, saved.id);
        // The four groups are appended in stream order, so the rebuilt element list holds
        // backgrounds, then tilemaps, sprites and tiles, each group in its saved order.
        for (const CBackgroundData& data : saved.backgrounds) {
            auto* element = LayerPool_Take<CLayerBackgroundElement>();
            element->data = data;
            AppendRestored(room, layer, element);
        }
        for (SavedTilemapElement& e : saved.tilemaps) {
            auto* element = LayerPool_Take<CLayerTilemapElement>();
            element->name = KeptName(e.name);
            element->tileSet = e.tileSet;
            element->x = e.x;
            element->y = e.y;
            element->width = e.width;
            element->height = e.height;
            element->animationPosition = e.animationPosition;
            // Moving hands the array over without copying what may be a large map.
            element->cells = std::move(e.cells);
            element->tileMask = e.tileMask;
            AppendRestored(room, layer, element);
        }
        for (const SavedSpriteElement& e : saved.sprites) {
            auto* element = LayerPool_Take<CLayerSpriteElement>();
            element->sprite = e.sprite;
            element->imageSpeed = e.imageSpeed;
            element->speedType = e.speedType;
            element->xscale = e.xscale;
            element->yscale = e.yscale;
            element->angle = e.angle;
            element->blend = e.blend;
            element->alpha = e.alpha;
            element->x = e.x;
            element->y = e.y;
            AppendRestored(room, layer, element);
        }
        for (const SavedTileElement& e : saved.tiles) {
            auto* element = LayerPool_Take<CLayerTileElement>();
            element->visible = e.visible;
            element->sprite = e.sprite;
            element->x = e.x;
            element->y = e.y;
            element->regionWidth = e.regionWidth;
            element->regionHeight = e.regionHeight;
            element->xscale = e.xscale;
            element->yscale = e.yscale;
            element->spareReal = e.spareReal;
            element->blend = e.blend;
            element->alpha = e.alpha;
            element->regionLeft = e.regionLeft;
            element->regionTop = e.regionTop;
            AppendRestored(room, layer, element);
        }
    }
}

} // namespace vornak
