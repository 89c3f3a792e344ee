#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

/// What the level tests share: a booted game in its first room and a look at the props placed.
namespace vornak::game::testing {

/// A sprite without a look of its own to test: records and props that only need one.
constexpr double kPlainSprite = spr::spr_57;

/// One placed prop as the tests compare it.
struct PlacedProp {
    double x;
    double y;
    double sprite;
    double xscale;
    bool operator==(const PlacedProp&) const = default;
};

class LevelGameTest : public RoomChangingGameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
    }

    /// The instances of `object` in creation order.
    static std::vector<CInstance*> InstancesOf(int32_t object) {
        std::vector<CInstance*> instances;
        for (int32_t i = 0; i < InstanceCount(object); ++i) {
            instances.push_back(Instance_Find(nullptr, nullptr, object, i));
        }
        return instances;
    }

    /// An editor record of `object` shown with `sprite`, as the editor places one.
    static CInstance* EditorRecord(int32_t object, double sprite, double x, double y, double xscale = 1) {
        CInstance* record = Instance_CreateLayerByName(obj::obj_editor_data_holder, static_cast<float>(x),
                                                       static_cast<float>(y), "debug_instances");
        SetVariable(record->id, var::my_object, object);
        SetVariable(record->id, var::sprite_index, sprite);
        SetVariable(record->id, var::image_xscale, xscale);
        return record;
    }

    static std::vector<PlacedProp> Props(int32_t object) {
        std::vector<PlacedProp> props;
        for (CInstance* prop : InstancesOf(object)) {
            props.push_back({GetVariable(prop->id, var::x).real(), GetVariable(prop->id, var::y).real(),
                             GetVariable(prop->id, var::sprite_index).real(),
                             GetVariable(prop->id, var::image_xscale).real()});
        }
        return props;
    }
};

/// A level test that makes a level loader: its loading screen shows the level's localised name
/// and an item from the records, so the boot runs until the text table is in and the records exist.
class LoaderGameTest : public LevelGameTest {
  protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(BootToItemRecords());
    }
};

} // namespace vornak::game::testing
