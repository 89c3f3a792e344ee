/*
 * Keeps sprites in a vector of owning slots, with a map from name to index beside it. A sprite
 * enters its slot through Place, which sets its name, index and map entry together; removing or
 * replacing one first drops its map entry while the old name can still be read. Slots are emptied
 * but not erased one by one, so an index keeps its meaning until the whole table is cleared.
 */
#include "engine/gfx/sprites/sprite_table.h"

#include "engine/gfx/sprites/sprite_pages.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vornak {

namespace {

// Together with std::equal_to<> this lets the map be searched by string_view without building a
// std::string for each lookup.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct SpriteTable {
    std::vector<std::unique_ptr<CSprite>> slots;
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> names;
};

SpriteTable g_table;

bool InRange(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < g_table.slots.size();
}

// The slot must already exist and `sprite` must not be null. Whatever the slot held is destroyed.
void Place(int32_t index, std::unique_ptr<CSprite> sprite) {
    if (sprite->name.empty()) sprite->name = "__newsprite" + std::to_string(index);
    sprite->tableIndex = index;
    // With duplicate names the latest placed wins: if slots 3 and 7 share a name, placing 7 last
    // makes the name find 7.
    g_table.names[sprite->name] = index;
    g_table.slots[static_cast<size_t>(index)] = std::move(sprite);
}

void ForgetName(int32_t index) {
    const CSprite* sprite = g_table.slots[static_cast<size_t>(index)].get();
    if (sprite == nullptr) return;
    const auto found = g_table.names.find(sprite->name);
    // The entry goes only if it still points here; in that example, deleting slot 3 must not make
    // slot 7 unfindable.
    if (found != g_table.names.end() && found->second == index) g_table.names.erase(found);
}

} // namespace

// The pointer is good only until the slot is replaced, deleted or cleared, so keep the index
// rather than the pointer.
CSprite* Sprite_Data(int32_t index) {
    return InRange(index) ? g_table.slots[static_cast<size_t>(index)].get() : nullptr;
}

bool Sprite_Exists(int32_t index) {
    return Sprite_Data(index) != nullptr;
}

int32_t Sprite_Count() {
    return static_cast<int32_t>(g_table.slots.size());
}

int32_t Sprite_CountUsed() {
    int32_t used = 0;
    for (const auto& slot : g_table.slots)
        used += slot != nullptr ? 1 : 0;
    return used;
}

int32_t Sprite_Add(std::unique_ptr<CSprite> sprite) {
    const auto index = static_cast<int32_t>(g_table.slots.size());
    // Place writes into an existing slot, so the vector grows first; the index is the size before
    // that.
    g_table.slots.emplace_back();
    Place(index, std::move(sprite));
    return index;
}

int32_t Sprite_CreateEmpty() {
    return Sprite_Add(std::make_unique<CSprite>());
}

void Sprite_AddEmptySlot() {
    g_table.slots.emplace_back();
}

bool Sprite_Put(int32_t index, std::unique_ptr<CSprite> sprite) {
    if (!InRange(index)) return false;
    const CSprite* old = Sprite_Data(index);
    // The name is copied out before Place destroys the old sprite. An empty slot clears it
    // instead, so Place makes one up: "__newsprite5" for slot 5.
    sprite->name = old != nullptr ? old->name : std::string();
    ForgetName(index);
    Place(index, std::move(sprite));
    return true;
}

int32_t Sprite_Duplicate(int32_t index) {
    const CSprite* source = Sprite_Data(index);
    if (source == nullptr) return -1;
    // A sprite that cannot be copied (vector, skeleton) still gives a new, empty sprite.
    auto copy = std::make_unique<CSprite>();
    if (copy->CopyFrom(*source)) {
        // A copy of a game-data sprite gets frames of its own, so that it can be changed.
        std::vector<RgbaImage> frames;
        // No bitmaps means the frames may live on texture pages. If they cannot be read back, the
        // copy stays as CopyFrom left it.
        if (copy->bitmaps.empty() && Sprite_ReadBackFrames(*copy, &frames))
            copy->AdoptBitmaps(std::move(frames));
    }
    return Sprite_Add(std::move(copy));
}

bool Sprite_Assign(int32_t destination, int32_t source) {
    const CSprite* from = Sprite_Data(source);
    if (from == nullptr || !InRange(destination)) return false;
    // The copy is finished before the destination is touched, so assigning a sprite to itself does
    // not read a freed source.
    auto copy = std::make_unique<CSprite>();
    if (copy->CopyFrom(*from)) return Sprite_Put(destination, std::move(copy));
    // A source that cannot be copied leaves the destination as it was (an empty slot gets a sprite).
    if (!Sprite_Exists(destination)) Sprite_Put(destination, std::move(copy));
    return true;
}

bool Sprite_Delete(int32_t index) {
    if (!Sprite_Exists(index)) return false;
    ForgetName(index);
    // The slot stays, so Sprite_Count is unchanged while Sprite_CountUsed drops by one.
    g_table.slots[static_cast<size_t>(index)].reset();
    return true;
}

// Indices start again at 0 afterwards, so those held from before must not be used.
void Sprite_FreeAll() {
    SpritePages_Forget();
    g_table.slots.clear();
    g_table.names.clear();
}

// The view points into the sprite's own name and ends with the sprite.
std::string_view Sprite_GetName(int32_t index) {
    const CSprite* sprite = Sprite_Data(index);
    return sprite != nullptr ? std::string_view(sprite->name) : std::string_view("<undefined>");
}

int32_t Sprite_FindByName(std::string_view name) {
    const auto found = g_table.names.find(name);
    return found != g_table.names.end() ? found->second : -1;
}

} // namespace vornak
