/*
 * Sets up the process-wide state the JSON tests rely on and undoes it afterwards: save folders,
 * system information, the function table and the data-structure tables. SetUp also empties the
 * tables before registering the built-ins, so leftovers from other tests can't affect index
 * numbers or live counts. The two lookup helpers let tests step from a map to a value and on to
 * the structure it names.
 */
#include "tests/engine/json/json_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_builtins.h"
#include "engine/ds/ds_map_secure.h"
#include "engine/io/files/save_area.h"
#include "engine/json/json_builtins.h"
#include "platform/system/null/null_system.h"

namespace vornak::test {

void JsonTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-json-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    top = pattern;
    std::filesystem::create_directories(top + "/save");
    std::filesystem::create_directories(top + "/game");
    SaveArea_Global().Configure({top + "/save", top + "/game", top + "/game", top + "/game"});
    auto machine = std::make_unique<NullSystemInfo>();
    machine->SetMachineId("0123456789abcdef0123456789abcdef");
    System_SetInfo(std::move(machine));
    Error_ResetState();
    Function_FreeTable();
    DS_FreeAll();
    Builtins_RegisterDataStructures();
    Builtins_RegisterJson();
}

void JsonTest::TearDown() {
    DS_FreeAll();
    Function_FreeTable();
    // The codec hook outlives the function table, so it is cleared separately.
    DS_SetMapJsonCodec({});
    System_SetInfo(nullptr);
    SaveArea_Global().Configure({});
    Error_ResetState();
    std::error_code ignored;
    std::filesystem::remove_all(top, ignored);
}

const RValue* JsonTest::MapValue(std::int32_t map, const char* key) {
    const CDS_Map* found = DS_MapTable().Get(map);
    if (!found) return nullptr;
    Value name(key);
    const DsMapEntry* entry = found->FindEntry(name.raw());
    // Points into the map's own entry, so it must not be used once that entry or the map is gone.
    return entry ? &entry->value : nullptr;
}

std::int32_t JsonTest::Nested(const RValue* value, std::uint32_t mark) {
    EXPECT_NE(value, nullptr);
    // EXPECT_NE records the failure but carries on, so null has to leave here before kind is read.
    if (!value) return -1;
    EXPECT_TRUE(value->kind & mark) << "kind word " << value->kind;
    return RValue_GetInt32(value);
}

} // namespace vornak::test
