#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {

/// A level loader whose level map (data-store slot 1) the test writes as a map file's text.
class MapLoaderGameTest : public LoaderGameTest {
  protected:
    void SetUp() override {
        LoaderGameTest::SetUp();
        m_loader = Instance_CreateDepth(obj::obj_level_loader, 0, 0, 0);
        for (int32_t counter : {var::current_spot, var::total_assets, var::total_ignored_assets}) {
            SetVariable(m_loader->id, counter, 0);
        }
        SetVariable(m_loader->id, var::load_loop, 240);
        SetVariable(m_loader->id, var::asset_list, CallBuiltin("ds_list_create"));
    }

    /// Reads a map file's text into slot 1 and the loader's asset list, as the loader does.
    void ReadMapText(const std::string& text) {
        ASSERT_TRUE(static_cast<bool>(Script(scr_data_from_json, Value(text), 1)));
        CallBuiltin("ds_list_read", GetVariable(m_loader->id, var::asset_list),
                    CallBuiltin("ds_map_find_value", Map(), "Assets"));
    }

    static Value Map() { return GetVariable(obj::obj_data_handler, var::datalist).at(1); }

    /// Calls the reader from the map's first key until it is done; the keys each call returned.
    std::vector<Value> LoadAll() {
        std::vector<Value> returned;
        Value key = CallBuiltin("ds_map_find_first", Map());
        for (int call = 0; call < 1000; ++call) {
            key = RunAs(m_loader, scr_load_map, key);
            returned.push_back(key);
            if (key.kind() == KIND_UNDEFINED) break;
        }
        return returned;
    }

    static std::vector<PlacedProp> Sorted(std::vector<PlacedProp> props) {
        std::sort(props.begin(), props.end(), [](const PlacedProp& a, const PlacedProp& b) {
            return std::tie(a.x, a.y, a.sprite, a.xscale) < std::tie(b.x, b.y, b.sprite, b.xscale);
        });
        return props;
    }

    double Counter(int32_t slot) const { return GetVariable(m_loader->id, slot).real(); }

    CInstance* m_loader = nullptr;
};

} // namespace vornak::game::testing
