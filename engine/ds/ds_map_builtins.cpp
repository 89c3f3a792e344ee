#include "engine/ds/ds_map_builtins.h"

#include <mutex>

#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_tables.h"

namespace vornak {

namespace {

using Maps = DsWholeBuiltins<CDS_Map, DS_MapTable>;

constexpr const char* kInvalidListMessage = "Invalid list index for value";
constexpr const char* kInvalidMapMessage = "Invalid map index for value";
constexpr const char* kSameMapMessage = "Unable to use same map for replace";

void ReportInvalidNested(std::uint32_t mark) {
    Error_ShowFatal(mark == DS_MARK_LIST ? kInvalidListMessage : kInvalidMapMessage, false);
}

// Maps are filled from other threads too: every map built-in holds DsMutex throughout, and the
// guard releases it on every way out.
template <BuiltinFn Body> VORNAK_BUILTIN(Locked) {
    std::lock_guard<Mutex> lock(DsMutex());
    Body(result, self, other, argc, argv);
}

CDS_Map* ArgMap(BuiltinArgs args) {
    return Maps::Arg(args);
}

void SetSuccess(RValue& result, bool success) {
    Ds_SetReal(result, success ? 1.0 : 0.0);
}

VORNAK_BUILTIN(MapCreate) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t buckets = argc == 1 ? args.Int32(0) : CDS_Map::kDefaultBuckets;
    Ds_SetReal(result, DS_MapTable().Insert(std::make_unique<CDS_Map>(buckets)));
}

VORNAK_BUILTIN(MapDestroy) {
    const BuiltinArgs args(argc, argv);
    Ds_DestroyLenient(DS_MapTable(), args.Int32(0));
}

VORNAK_BUILTIN(MapAdd) {
    const BuiltinArgs args(argc, argv);
    SetSuccess(result, false);
    if (CDS_Map* map = ArgMap(args)) {
        SetSuccess(result, map->Add(&args.Value(1), &args.Value(2)));
    }
}

VORNAK_BUILTIN(MapReplace) {
    const BuiltinArgs args(argc, argv);
    SetSuccess(result, false);
    if (CDS_Map* map = ArgMap(args)) {
        SetSuccess(result, map->Replace(&args.Value(1), &args.Value(2)));
    }
}

VORNAK_BUILTIN(MapSet) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Map* map = ArgMap(args)) {
        map->Set(&args.Value(1), &args.Value(2));
    }
}

VORNAK_BUILTIN(MapSetPost) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Map* map = ArgMap(args)) {
        map->Set(&args.Value(1), &args.Value(2), &result);
    }
}

VORNAK_BUILTIN(MapSetPre) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Map* map = ArgMap(args)) {
        RValue_Copy(&result, &args.Value(2));
        map->Set(&args.Value(1), &args.Value(2));
    }
}

// The add forms take only a plain number whose truncation names a live structure.
template <typename T> bool NamesLivePlainNumber(DsHandleTable<T>& table, const RValue* value) {
    if (value->kind != KIND_NUMBER || !(value->real > -2147483649.0 && value->real < 2147483648.0)) {
        return false;
    }
    return table.Get(static_cast<std::int32_t>(value->real)) != nullptr;
}

template <typename T, DsHandleTable<T>& (*Table)(), std::uint32_t Mark> VORNAK_BUILTIN(MapAddMarked) {
    const BuiltinArgs args(argc, argv);
    SetSuccess(result, false);
    CDS_Map* map = ArgMap(args);
    if (map == nullptr) {
        return;
    }
    if (!NamesLivePlainNumber(Table(), &args.Value(2))) {
        ReportInvalidNested(Mark);
        return;
    }
    RValue value = args.Value(2);
    value.kind = Mark; // the number, marked
    SetSuccess(result, map->Add(&args.Value(1), &value));
}

template <typename T, DsHandleTable<T>& (*Table)(), std::uint32_t Mark> VORNAK_BUILTIN(MapReplaceMarked) {
    const BuiltinArgs args(argc, argv);
    SetSuccess(result, false);
    CDS_Map* map = ArgMap(args);
    if (map == nullptr) {
        return;
    }
    const std::int32_t nested = args.Int32(2);
    if (Mark == DS_MARK_MAP && nested == args.Int32(0)) {
        Error_ShowFatal(kSameMapMessage, false);
        return;
    }
    if (Table().Get(nested) == nullptr) {
        ReportInvalidNested(Mark);
        return;
    }
    RValue value = args.Value(2);
    value.kind = (value.kind & 0x0FFFFFFFu) | Mark;
    SetSuccess(result, map->Replace(&args.Value(1), &value));
}

VORNAK_BUILTIN(MapDelete) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Map* map = ArgMap(args)) {
        map->Delete(&args.Value(1));
    }
}

VORNAK_BUILTIN(MapExists) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Map* map = ArgMap(args)) {
        Ds_SetReal(result, map->Exists(&args.Value(1)) ? 1.0 : 0.0);
    }
}

/// The value of `key` in `map` (undefined when absent) into `result`.
void SetFoundValue(RValue& result, const CDS_Map& map, const RValue* key) {
    const DsMapEntry* entry = map.FindEntry(key);
    Ds_SetCopyUnmarked(result, entry != nullptr ? &entry->value : nullptr);
}

VORNAK_BUILTIN(MapFindValue) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Map* map = ArgMap(args)) SetFoundValue(result, *map, &args.Value(1));
}

/// ds_map_find_value's direct form: a map index given as a number that names a live map (the
/// built-in reports anything else).
[[gnu::noinline]] bool FindValueInFull(std::int32_t argc, const RValue* argv, RValue* result) {
    if (argc != 2 || argv[0].kind != KIND_NUMBER) return false;
    // The built-in's reading of a number, which never fails.
    const auto index = static_cast<std::int32_t>(TruncateToInt64(argv[0].real));
    std::lock_guard<Mutex> lock(DsMutex());
    const CDS_Map* map = DS_MapTable().Get(index);
    if (map == nullptr) return false;
    SetFoundValue(*result, *map, &argv[1]);
    return true;
}

/// FindValueInFull for its commonest case, calling nothing, so that it saves no registers: a
/// map index below 2^31 (whose truncation is the built-in's), a text key whose hash is kept,
/// the lock free, the key found at sight or absent, a value copied as its bits. Anything else
/// leaves the lock as it was and goes the full way.
bool MapFindValueDirect(std::int32_t argc, const RValue* argv, RValue* result) {
    if (argc != 2 || argv[0].kind != KIND_NUMBER) [[unlikely]]
        return false;
    const double real = argv[0].real;
    std::uint32_t hash;
    if (!(real > -1.0 && real < 2147483648.0) || !CDS_Map_KeptKeyHash(&argv[1], &hash) ||
        !DsMutex().TryEnterBriefly()) [[unlikely]]
        return FindValueInFull(argc, argv, result);
    const CDS_Map* map = DS_MapTable().Get(static_cast<std::int32_t>(real));
    if (map == nullptr) [[unlikely]] {
        DsMutex().LeaveBriefly();
        return false;
    }
    // Absent, the result stays undefined. Another record may hold the same text, which only
    // the full walk tells.
    const RValue* value;
    const DsMapSight sight = map->ReadAtSight(&argv[1], hash, &value);
    if (sight == DsMapSight::kRead) {
        // A plain value, as ReadAtSight answers only those: told so, the copy needs no call and
        // the form saves no register.
        if (!Ds_CopiesPlainly(value)) __builtin_unreachable();
        Ds_SetCopyUnmarked(*result, value);
    }
    DsMutex().LeaveBriefly();
    if (sight == DsMapSight::kUnsure) [[unlikely]]
        return FindValueInFull(argc, argv, result);
    return true;
}

template <DsMapEntry* (CDS_Map::*Find)() const> VORNAK_BUILTIN(MapFindEnd) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Map* map = ArgMap(args)) {
        const DsMapEntry* entry = (map->*Find)();
        Ds_SetCopyUnmarked(result, entry != nullptr ? &entry->key : nullptr);
    }
}

template <DsMapEntry* (CDS_Map::*Find)(const RValue*) const> VORNAK_BUILTIN(MapFindBeside) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Map* map = ArgMap(args)) {
        const DsMapEntry* entry = (map->*Find)(&args.Value(1));
        Ds_SetCopyUnmarked(result, entry != nullptr ? &entry->key : nullptr);
    }
}

/// Whether the member of key argument 1 holds a nested structure of the kind `Mark`.
template <std::uint32_t Mark> VORNAK_BUILTIN(MapIsMarked) {
    const BuiltinArgs args(argc, argv);
    SetSuccess(result, false);
    if (const CDS_Map* map = ArgMap(args)) {
        const DsMapEntry* entry = map->FindEntry(&args.Value(1));
        SetSuccess(result, entry != nullptr && (entry->value.kind & Mark) != 0);
    }
}

constexpr BuiltinFn kMapAddList = Locked<MapAddMarked<CDS_List, DS_ListTable, DS_MARK_LIST>>;
constexpr BuiltinFn kMapAdd = Locked<MapAdd>;
constexpr BuiltinFn kMapClear = Locked<Maps::Clear>;

constexpr BuiltinEntry kMapBuiltins[] = {
    {"ds_map_create", Locked<MapCreate>, 0},
    {"ds_map_destroy", Locked<MapDestroy>, 1},
    {"ds_map_clear", kMapClear, 1},
    {"ds_map_copy", Locked<Maps::Copy>, 2},
    {"ds_map_size", Locked<Maps::Size>, 1},
    {"ds_map_empty", Locked<Maps::Empty>, 1},
    {"ds_map_add", kMapAdd, 3},
    {"ds_map_replace", Locked<MapReplace>, 3},
    {"ds_map_set", Locked<MapSet>, 3},
    {"ds_map_set_post", Locked<MapSetPost>, 3},
    {"ds_map_set_pre", Locked<MapSetPre>, 3},
    {"ds_map_add_list", kMapAddList, 3},
    {"ds_map_add_map", Locked<MapAddMarked<CDS_Map, DS_MapTable, DS_MARK_MAP>>, 3},
    {"ds_map_replace_list", Locked<MapReplaceMarked<CDS_List, DS_ListTable, DS_MARK_LIST>>, 3},
    {"ds_map_replace_map", Locked<MapReplaceMarked<CDS_Map, DS_MapTable, DS_MARK_MAP>>, 3},
    {"ds_map_delete", Locked<MapDelete>, 2},
    {"ds_map_exists", Locked<MapExists>, 2, kRunsNoCode},
    {"ds_map_find_value", Locked<MapFindValue>, 2, kRunsNoCode, MapFindValueDirect},
    {"ds_map_is_map", Locked<MapIsMarked<DS_MARK_MAP>>, 2},
    {"ds_map_is_list", Locked<MapIsMarked<DS_MARK_LIST>>, 2},
    {"ds_map_find_first", Locked<MapFindEnd<&CDS_Map::FindFirst>>, 1},
    {"ds_map_find_last", Locked<MapFindEnd<&CDS_Map::FindLast>>, 1},
    {"ds_map_find_next", Locked<MapFindBeside<&CDS_Map::FindNext>>, 2},
    {"ds_map_find_previous", Locked<MapFindBeside<&CDS_Map::FindPrevious>>, 2},
    {"ds_map_write", Locked<Maps::Write>, 1},
    {"ds_map_read", Locked<Maps::Read>, 2},
};

// The engine entries call the built-ins with an argument array of the index (as a real), the
// key text and the value, so the same lock, checks and messages apply.
void CallWithKey(BuiltinFn builtin, std::int32_t index, const char* key, const RValue& value) {
    RValue args[3] = {RValue_MakeReal(index), RValue_MakeEmpty(KIND_UNDEFINED), value};
    RValue_InitString(&args[1], key != nullptr ? key : "");
    args[1].flags = 0;
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    builtin(result, nullptr, nullptr, 3, args);
    RValue_Free(&args[1]);
    RValue_Free(&result);
}

} // namespace

void Ds_RegisterMapBuiltins() {
    Builtins_AddAll(kMapBuiltins);
}

bool DS_MapAdd(std::int32_t index, const RValue* key, const RValue* value) {
    std::lock_guard<Mutex> lock(DsMutex());
    CDS_Map* map = DS_MapTable().Get(index);
    if (map == nullptr) {
        Code_RuntimeError("Data structure with index %d, does not exist", index);
        return false;
    }
    return map->Add(key, value);
}

std::int32_t DS_MapFreeSlot() {
    std::lock_guard<Mutex> lock(DsMutex());
    return DS_MapTable().Insert(std::make_unique<CDS_Map>());
}

double DsMap_Create() {
    return DS_MapFreeSlot();
}

void DsMap_AddReal(std::int32_t index, const char* key, double value) {
    CallWithKey(kMapAdd, index, key, RValue_MakeReal(value));
}

void DsMap_AddInt(std::int32_t index, const char* key, std::int32_t value) {
    CallWithKey(kMapAdd, index, key, RValue_MakeReal(value));
}

void DsMap_AddInt64(std::int32_t index, const char* key, std::int64_t value) {
    CallWithKey(kMapAdd, index, key, RValue_MakeInt64(value));
}

void DsMap_AddString(std::int32_t index, const char* key, const char* value) {
    const Value text(value != nullptr ? value : "");
    CallWithKey(kMapAdd, index, key, *text.raw());
}

void DsMap_AddList(std::int32_t index, const char* key, std::int32_t list) {
    CallWithKey(kMapAddList, index, key, RValue_MakeReal(list));
}

void DsMap_ClearIndex(std::int32_t index) {
    RValue args[1] = {RValue_MakeReal(index)};
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    kMapClear(result, nullptr, nullptr, 1, args);
}

} // namespace vornak
