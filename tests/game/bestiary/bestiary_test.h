#pragma once

#include <cstdint>
#include <string>

#include "engine/world/instances/instance_create.h"
#include "game_content.h"
#include "tests/game/items/item_database_fixture.h"

/// The game booted past the bestiary's init phase, with its entry table built over the shipped
/// texts; the localisation table can be changed and a table built anew over it.
namespace vornak::game::testing {

class BestiaryTest : public ItemDatabaseTest {
  protected:
    static Value Table() { return GetVariable(obj::obj_bestiary_data, var::bestiary_data); }
    static Value At(const Value& table, const std::string& key) {
        return CallBuiltin(builtin::ds_map_find_value, table, Value(key));
    }
    /// Field `word` ("", "icon", "name", ...) of entry `number` of `category`.
    static Value Field(const Value& table, int32_t category, int32_t number, const char* word) {
        return At(table, std::to_string(category) + "|" + std::to_string(number) + word);
    }
    static Value Amount(const Value& table, int32_t category) {
        return At(table, std::to_string(category) + "|amount");
    }
    static bool Undefined(const Value& value) { return value.kind() == KIND_UNDEFINED; }

    /// A second holder, whose create event builds a whole table of its own over the texts as
    /// they are now.
    static CInstance* NewHolder() {
        return Instance_CreateLayerByName(obj::obj_bestiary_data, 0, 0, "important_instances");
    }
    static Value Rebuilt() { return GetVariable(NewHolder(), var::bestiary_data); }

    static std::string Text(const char* section, const char* key) {
        return Script(scr_localization_get_text, section, key).text();
    }
    static Value Section(const char* section) {
        return CallBuiltin(builtin::ds_map_find_value, GetGlobal(var::localization_data), section);
    }
    static void RemoveText(const char* section, const std::string& key) {
        CallBuiltin("ds_map_delete", Section(section), Value(key));
    }
    /// The text under the key in every language.
    static void SetText(const char* section, const std::string& key, const std::string& text) {
        const Value languages = CallBuiltin(builtin::ds_list_create);
        for (int32_t i = 0; i < kLanguages; ++i)
            CallBuiltin(builtin::ds_list_add, languages, Value(text));
        CallBuiltin(builtin::ds_map_replace, Section(section), Value(key), languages);
    }

  private:
    static constexpr int32_t kLanguages = 24;
};

} // namespace vornak::game::testing
