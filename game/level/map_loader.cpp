#include <optional>
#include <string>

#include "game/facade/game_code.h"
#include "game/facade/number_kind.h"
#include "game/level/format/map_key.h"
#include "game/level/loader_phases.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The level map reader: one batch of the level map's keys per call, each asset key made into a
// prop on "Asset_instances". The loader carries the key to go on from between calls.
namespace vornak::game {
namespace {

/// The asset that the last key named; keys in a row that share an index reuse it.
struct AssetCache {
    double index = -1;
    bool named = false;
    Value spriteName;
    bool mirrored = false;
    Value sprite = -1;
};

bool IsAssetsKey(const Value& key) {
    return key.kind() == KIND_STRING && key.text() == "Assets";
}

/// The asset list index that a key's value names, when it is a whole number inside the list.
std::optional<double> AssetIndex(const GameCode& code, const Value& value) {
    std::optional<double> index;
    if (value.kind() == KIND_STRING) {
        index = MapKey_ReadNumber(value.text());
    } else if (NumberKind_IsNumber(value)) {
        index = value.real();
    }
    if (!index || *index != static_cast<double>(static_cast<int64_t>(*index)) || *index < 0)
        return std::nullopt;
    const double size = code.Call(builtin::ds_list_size, code.Self(var::asset_list)).real();
    if (*index >= size) return std::nullopt;
    return index;
}

void Warn(const GameCode& code, const char* what, const Value& key) {
    code.Script(scr_debug_message, "[Warning] Level map: " + Value(what) + key);
}

void NameAsset(const GameCode& code, AssetCache& cache, double index) {
    cache.index = index;
    cache.named = true;
    Value name =
        code.Call(builtin::string, code.Call(builtin::ds_list_find_value, code.Self(var::asset_list), index));
    cache.mirrored = code.Call(builtin::string_pos, "-", name).real() > 0;
    if (cache.mirrored) name = code.Call(builtin::string_replace, name, "-", "");
    cache.spriteName = code.Call(builtin::string_replace, name, "obj_", "spr_");
    cache.sprite = code.Call(builtin::asset_get_index, cache.spriteName);
}

void CreateProp(const GameCode& code, const AssetCache& cache, const MapPlacement& place) {
    const Value record = code.Script(scr_breakable_asset, cache.sprite);
    const int32_t prop =
        code.Call(builtin::instance_create_layer, place.x, place.y, "Asset_instances", record.at(0)).int32();
    code.On(prop, var::hp) = record.at(1);
    code.On(prop, var::anim_speed) = record.at(2);
    code.On(prop, var::sprite_index) = record.at(3);
    code.On(prop, var::hit_sound) = record.at(4);
    code.On(prop, var::break_sound) = record.at(5);
    code.On(prop, var::setup) = 1;
    if (cache.mirrored) code.On(prop, var::image_xscale) = -1;
    code.Call(builtin::sprite_prefetch, cache.sprite);
    code.Self(var::total_assets) += 1;
}

/// One asset key: its prop made, or counted as ignored.
void PlaceAsset(const GameCode& code, AssetCache& cache, const Value& key, const Value& value,
                const MapPlacement& place) {
    const std::optional<double> index = AssetIndex(code, value);
    if (!index) {
        Warn(code, "asset index outside the asset list in key ", key);
        code.Self(var::total_ignored_assets) += 1;
        return;
    }
    if (!cache.named || *index != cache.index) NameAsset(code, cache, *index);
    if (cache.sprite == -1)
        code.Call(builtin::show_debug_message, "Sprite " + cache.spriteName + " does not exist");
    const bool ignored = static_cast<bool>(code.Script(scr_ignore_asset, cache.sprite));
    if (ignored || cache.sprite == -1) {
        code.Self(var::total_ignored_assets) += 1;
        return;
    }
    CreateProp(code, cache, place);
}

} // namespace

// scr_load_map(key): places the props of up to load_loop + 1 keys of the level map from `key`
// on; the key to go on from, or undefined when the map is done
RValue& scr_load_map(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_load_map", self, other, argc, args);
    code.Line(1);
    const Value map = code.On(obj::obj_data_handler, var::datalist, kLevelMapSlot);
    AssetCache cache;
    int32_t batch = 0;
    Value key = code.Argument(0);
    for (;;) {
        code.Line(2);
        while (IsAssetsKey(key)) {
            key = code.Call(builtin::ds_map_find_next, map, key);
        }
        if (key.kind() == KIND_UNDEFINED) return code.Return(result, Value());
        code.Line(3);
        const std::string text = key.text();
        if (text.starts_with('A')) {
            const std::optional<MapPlacement> place = MapKey_Decode(text);
            if (place) {
                PlaceAsset(code, cache, key, code.Call(builtin::ds_map_find_value, map, key), *place);
            } else {
                Warn(code, "malformed placement key ", key);
                code.Self(var::total_ignored_assets) += 1;
            }
        }
        code.Line(5);
        key = code.Call(builtin::ds_map_find_next, map, key);
        code.Self(var::current_spot) += 1;
        if (key.kind() == KIND_UNDEFINED) return code.Return(result, Value());
        code.Line(7);
        if (++batch > code.Self(var::load_loop).Get().real()) return code.Return(result, key);
    }
}

} // namespace vornak::game
