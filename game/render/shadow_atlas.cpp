/*
 * Hands each shadow image a place on a shared page surface and remembers where it went. The packer
 * is a cursor, a row top and a row height kept in the handler's `shadow_info` map, so its state
 * outlives each call and is read and written through the small tp_ scripts. `scr_shadow_add` reads
 * that state, wraps to a new row when needed, draws the image and records its corner in
 * `shadow_position` under the caller's key. `tp_reset` returns everything to zero, and the next
 * image added then clears the page.
 */
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/shadow_maps.h"

// The shadow atlas: rendered shadow images packed as black silhouettes onto one page, left to
// right in rows, each row below the last; the packer state lives in the shadow handler's maps.
namespace vornak::game {
namespace {

/// The packer value under `key`, 0 when missing.
Value PackerValue(const GameCode& code, const char* key) {
    // A map without the key therefore reads the same as an empty page, as after `ds_map_clear`.
    return shadow_maps::FindOr(code, var::shadow_info, key, 0);
}

void SetPackerValue(const GameCode& code, const char* key, const Value& value) {
    code.Call(builtin::ds_map_replace, shadow_maps::Handler(code, var::shadow_info), key, value);
}

} // namespace

// tp_width(): the cursor of the current row
RValue& tp_width(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_tp_width", self, other, argc, args);
    code.Line(1);
    return code.Return(result, PackerValue(code, "STPwidth"));
}

// tp_height(): the top of the current row
RValue& tp_height(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_tp_height", self, other, argc, args);
    code.Line(1);
    return code.Return(result, PackerValue(code, "STPheight"));
}

// tp_level(): the height of the current row
RValue& tp_level(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_tp_level", self, other, argc, args);
    code.Line(1);
    return code.Return(result, PackerValue(code, "STPlevel"));
}

// Like the other setters, it stores its argument with no range check and leaves `result` as it
// came in.
RValue& tp_set_width(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_tp_set_width", self, other, argc, args);
    code.Line(1);
    SetPackerValue(code, "STPwidth", code.Argument(0));
    return result;
}

RValue& tp_set_height(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_tp_set_height", self, other, argc, args);
    code.Line(1);
    SetPackerValue(code, "STPheight", code.Argument(0));
    return result;
}

RValue& tp_set_level(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_tp_set_level", self, other, argc, args);
    code.Line(1);
    SetPackerValue(code, "STPlevel", code.Argument(0));
    return result;
}

// tp_slot_set(x, y, w, h): the area below the last placed image
RValue& tp_slot_set(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_tp_slot_set", self, other, argc, args);
    code.Line(1);
    // The keys stand in argument order, since one index picks both the key and its value.
    constexpr const char* kSlotKeys[] = {"STPslotx", "STPsloty", "STPslotw", "STPsloth"};
    for (int32_t i = 0; i < 4; ++i) {
        SetPackerValue(code, kSlotKeys[i], code.Argument(i));
    }
    return result;
}

// tp_reset(): forgets every placed image, cached shadow and recorded position
RValue& tp_reset(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_tp_reset", self, other, argc, args);
    code.With(obj::obj_shadow_handler, [&] {
        code.Line(1);
        code.Call(builtin::ds_list_clear, code.Self(var::shadow_list));
        // The cache entries must go together with the positions: a key still in `shadow_data`
        // would be skipped by the preload and never placed again.
        code.Call(builtin::ds_map_clear, code.Self(var::shadow_data));
        code.Call(builtin::ds_map_clear, code.Self(var::shadow_position));
        code.Call(builtin::ds_map_clear, code.Self(var::shadow_info));
        code.Line(2);
        // These writes come after the clear of `shadow_info`, which would otherwise wipe them.
        code.Script(tp_set_width, 0);
        code.Script(tp_set_height, 0);
        code.Script(tp_set_level, 0);
        code.Script(tp_slot_set, 0, 0, 0, 0);
    });
    return result;
}

// scr_shadow_write_tp(key, value)
RValue& scr_shadow_write_tp(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_write_tp", self, other, argc, args);
    code.Line(1);
    // A key written twice keeps only its latest position.
    code.Call(builtin::ds_map_replace, shadow_maps::Handler(code, var::shadow_position), code.Argument(0),
              code.Argument(1));
    return result;
}

// scr_shadow_read_tp(key, default)
RValue& scr_shadow_read_tp(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_read_tp", self, other, argc, args);
    code.Line(1);
    return code.Return(result,
                       shadow_maps::FindOr(code, var::shadow_position, code.Argument(0), code.Argument(1)));
}

// scr_shadow_add(image, key): places the image on the page and frees it; 0 nothing placed, 1
// placed, 2 placed below the page's bottom edge.
RValue& scr_shadow_add(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_shadow_add", self, other, argc, args);
    code.Line(1);
    const Value image = code.Argument(0), key = code.Argument(1);
    const Value page = shadow_maps::Handler(code, var::surface_page);
    code.Line(2);
    if (!code.Call(builtin::surface_exists, image)) return code.Return(result, 0);
    code.Line(3);
    // The image is freed even when there is no page to draw on, so a caller must not use it after
    // this call. Both early returns come before the target is set, so they leave the target alone.
    if (!code.Call(builtin::surface_exists, page)) {
        code.Call(builtin::surface_free, image);
        return code.Return(result, 0);
    }
    code.Line(4);
    code.Call(builtin::surface_set_target, page);
    const Value w = code.Call(builtin::surface_get_width, image);
    const Value h = code.Call(builtin::surface_get_height, image);
    code.Line(6);
    // Taken before the setters below change the state: with a cursor of 300 and an image 100 wide,
    // the image lands at 300 and the cursor moves to 400.
    Value x = code.Script(tp_width), y = code.Script(tp_height), rowHeight = code.Script(tp_level);
    code.Line(7);
    // All three are zero only while nothing has been placed, so the first image wipes old pixels
    // and later ones keep their neighbours.
    if (x == 0 && y == 0 && rowHeight == 0) code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Line(8);
    code.Script(tp_set_width, x + w);
    code.Line(9);
    if (h > rowHeight) {
        rowHeight = h;
        code.Script(tp_set_level, h);
    }
    code.Line(10);
    // On a page 2048 wide, x 2000 and w 100 would end at 2100, so the image starts a new row; one
    // ending exactly at 2048 stays. With row top 0, row height 80 and h 60, the new row starts at
    // 80 with height 60 and its cursor at 100.
    if (x + w > code.Call(builtin::surface_get_width, page)) {
        x = 0;
        code.Script(tp_set_width, w);
        code.Script(tp_set_height, y + rowHeight);
        code.Script(tp_set_level, h);
        y = code.Script(tp_height);
        code.Script(tp_slot_set, 0, 0, 0, 0);
    }
    code.Line(11);
    // Blending with black drops the image's colours but keeps its alpha, which leaves the
    // silhouette.
    code.Call(builtin::draw_surface_ext, image, x, y, 1, 1, 0, kBlack, 1);
    code.Line(12);
    code.Script(tp_slot_set, x, y + h, w, rowHeight - h);
    code.Line(13);
    code.Call(builtin::surface_reset_target);
    code.Line(14);
    // Key "5|1TP" gives the entries "5|1TPX" and "5|1TPY", the names to pass to
    // `scr_shadow_read_tp`.
    code.Script(scr_shadow_write_tp, key + "X", x);
    code.Script(scr_shadow_write_tp, key + "Y", y);
    code.Line(15);
    // On a page 2048 high, y 2000 and h 100 give 2; the position is recorded all the same.
    const double status = y + h > code.Call(builtin::surface_get_height, page) ? 2 : 1;
    code.Line(16);
    code.Call(builtin::surface_free, image);
    return code.Return(result, status);
}

} // namespace vornak::game
