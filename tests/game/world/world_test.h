#pragma once

#include <cstdint>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/player/combat_test.h"

/// What the world asset tests share: an open level with its grids, a plain player instance that
/// can deal hits, and quick looks at the instances the props leave behind.
namespace vornak::game::testing {

/// 64 x 64 pixels, three frames, no row in either prop table.
constexpr double kThreeFrameSprite = spr::spr_57;

class WorldTest : public CombatTest {
  protected:
    /// The instances of `object` in creation order.
    static std::vector<CInstance*> InstancesOf(int32_t object) {
        std::vector<CInstance*> instances;
        for (int32_t i = 0; i < InstanceCount(object); ++i) {
            instances.push_back(Instance_Find(nullptr, nullptr, object, i));
        }
        return instances;
    }
    static double Delta() { return GetGlobal(var::delta).real(); }

    /// A breakable prop of `sprite` at (x, y) as the level map reader places one: the asset
    /// record copied in after its creation; it sets itself up in the next step.
    static CInstance* Breakable(double sprite, double x, double y, double xscale = 1) {
        CInstance* prop = Instance_CreateLayerByName(obj::obj_breakable_asset, static_cast<float>(x),
                                                     static_cast<float>(y), "Asset_instances");
        const Value record = Script(scr_breakable_asset, sprite);
        SetVariable(prop, var::hp, record.at(1));
        SetVariable(prop, var::anim_speed, record.at(2));
        SetVariable(prop, var::sprite_index, record.at(3));
        SetVariable(prop, var::hit_sound, record.at(4));
        SetVariable(prop, var::break_sound, record.at(5));
        SetVariable(prop, var::setup, 1);
        SetVariable(prop, var::image_xscale, xscale);
        return prop;
    }
    /// Gives `sprite` a hand-set collision box reaching `left`, `up`, `right` and `down` pixels
    /// from its origin (the placeholder sprites are 64 x 64 with the origin at the centre).
    static void ManualBox(double sprite, int32_t left, int32_t up, int32_t right, int32_t down) {
        CallBuiltin("sprite_set_bbox_mode", sprite, 2);
        CallBuiltin("sprite_set_bbox", sprite, 32 - left, 32 - up, 32 + right, 32 + down);
    }
};

} // namespace vornak::game::testing
