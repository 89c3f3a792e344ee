#include <algorithm>
#include <array>
#include <cstdint>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game/world/sprite_rows.h"
#include "game_content.h"

// What a prop becomes is decided by its sprite alone: a plain prop (possibly animated, possibly
// shown through an "_animated" variant of its sprite) or a breakable one with hit points and
// sounds. The rows are kept as data keyed by sprite index; the record is built afresh per call.
namespace vornak::game {
namespace {

constexpr double kNoSound = -1;
/// Marks a speed drawn per call from [0.12, 0.16).
constexpr double kRandomSpeed = -1;
/// Marks a break sound chosen per call from 449, 450 and 451.
constexpr double kChosenBreakSound = -2;

enum class Shown : uint8_t { Itself, AnimatedVariant };

using RowKeys = SpriteKeys<32>;

struct AssetRow {
    int32_t object;
    double hp;
    double speed;
    Shown shown;
    double hitSound;
    double breakSound;
    RowKeys keys;
};

constexpr AssetRow Animated(double speed, RowKeys keys) {
    return {obj::obj_asset, 1, speed, Shown::AnimatedVariant, kNoSound, kNoSound, keys};
}
constexpr AssetRow Breakable(double hp, double hitSound, double breakSound, RowKeys keys) {
    return {obj::obj_breakable_asset, hp, 0, Shown::Itself, hitSound, breakSound, keys};
}

const std::array kAssetRows{
    Animated(0.1, {92, 460, 719, 720, 721, 722, 724, 738}),
    Animated(0.11, {461, 463, 465, 466, 625}),
    Animated(0.12, {711, 712}),
    Animated(0.15, {89, 542, 706}),
    Animated(0.17, {645, 646, 647}),
    Animated(0.2, {504, 692, 704, 705, 713, 714, 715, 717}),
    Animated(0.3, {693, 694, 695, 696, 737, 1845}),
    Animated(0.35, {247, 417, 1846, 1847}),
    Animated(kRandomSpeed, {71, 72, 73, 74, 75, 76, 79,  80,  81,  82,  84,  85,  86,  87, 93,
                            94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 494, 495, 496, 497}),
    AssetRow{obj::obj_asset, 1, 0.2, Shown::Itself, kNoSound, kNoSound, {34}},
    Breakable(2, kNoSound, 447, {238, 239, 240, 1723, 1724, 1725}),
    Breakable(2, kNoSound, 448, {178, 235, 257, 258, 259, 260, 261, 262}),
    Breakable(4, kNoSound, 446, {236, 1729}),
    Breakable(8, 452, kChosenBreakSound, {170, 171, 1720, 1728, 1768, 1769, 1770}),
    Breakable(12, 452, kChosenBreakSound,
              {627, 628, 631, 632, 633, 634, 635, 636, 637, 638, 639, 640, 641, 642, 1066, 1068, 1719}),
    Breakable(12, 452, 448, {745}),
    Breakable(12, 452, 449, {1060, 1062}),
    Breakable(12, 452, 450, {644, 1074, 1087}),
    Breakable(12, 454, 453, {629, 630, 643, 1058}),
    Breakable(12, 447, 447, {1064, 1070, 1072}),
    Breakable(16, kNoSound, kNoSound, {1732}),
    Breakable(24, kNoSound, 448, {744}),
    Breakable(24, 452, kChosenBreakSound, {1717}),
    Breakable(36, 456, kNoSound, {1715}),
    Breakable(48, 454, 453, {237}),
};

constexpr std::array<int16_t, 13> kIgnoredSprites{128, 134, 135, 190, 191, 208, 209,
                                                  241, 242, 263, 264, 265, 401};

/// The row of every sprite index, looked up once.
const AssetRow* AssetRowOf(int32_t key) {
    static const auto table = SpriteRows_Index(kAssetRows);
    return key < 0 ? nullptr : table[static_cast<size_t>(key)];
}

Value Speed(const GameCode& code, const AssetRow& row) {
    if (row.speed == kRandomSpeed) return code.Call(builtin::random_range, 0.12, 0.16);
    return row.speed;
}

Value ShownSprite(const GameCode& code, const AssetRow& row, const Value& sprite) {
    if (row.shown == Shown::Itself) return sprite;
    return code.Call(builtin::asset_get_index, code.Call(builtin::sprite_get_name, sprite) + "_animated");
}

Value BreakSound(const GameCode& code, const AssetRow& row) {
    if (row.breakSound == kChosenBreakSound)
        return code.Call(builtin::choose, snd::snd_449, snd::snd_450, snd::snd_451);
    return row.breakSound;
}

} // namespace

// scr_breakable_asset(sprite): [object, hp, anim_speed, sprite shown, hit sound, break sound]
RValue& scr_breakable_asset(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_breakable_asset", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Argument(0);
    Value record = code.Call(builtin::array_create, 6);
    const AssetRow* row = AssetRowOf(SpriteRows_Key(sprite));
    code.Line(2);
    if (row == nullptr) {
        record.set(0, obj::obj_asset);
        record.set(1, 1);
        record.set(2, 0);
        record.set(3, sprite);
        record.set(4, kNoSound);
        record.set(5, kNoSound);
        return code.Return(result, record);
    }
    code.Line(3);
    record.set(0, row->object);
    record.set(1, row->hp);
    record.set(2, Speed(code, *row));
    record.set(3, ShownSprite(code, *row, sprite));
    record.set(4, row->hitSound);
    record.set(5, BreakSound(code, *row));
    return code.Return(result, record);
}

// scr_ignore_asset(sprite): whether the level map reader never places the sprite
RValue& scr_ignore_asset(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_ignore_asset", self, other, argc, args);
    code.Line(1);
    const int32_t key = SpriteRows_Key(code.Argument(0));
    const bool ignored =
        std::find(kIgnoredSprites.begin(), kIgnoredSprites.end(), key) != kIgnoredSprites.end();
    return code.Return(result, ignored ? 1 : 0);
}

// scr_asset_enemy(): an empty script of the family
RValue& scr_asset_enemy(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_asset_enemy", self, other, argc, args);
    return code.Return(result, 0);
}

// final_scr_set_masks(): an empty script of the family
RValue& final_scr_set_masks(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_final_scr_set_masks", self, other, argc, args);
    return code.Return(result, 0);
}

} // namespace vornak::game
