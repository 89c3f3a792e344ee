/*
 * Binds the list container to game code and to other engine subsystems. Each script handler wraps
 * its raw arguments, resolves the first one to a list, and hands the work to a CDS_List method; a
 * call whose list does not resolve changes no list. The table near the end pairs script names with
 * handlers, and registration passes that table on whole. The functions after it offer creation,
 * appending and emptying by index to engine code, all working on the same list table as the
 * scripts.
 */
#include "engine/ds/ds_list_builtins.h"

#include "engine/core/report/console.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_tables.h"

namespace vornak {

namespace {

using Whole = DsWholeBuiltins<CDS_List, DS_ListTable>;

CDS_List* ArgList(BuiltinArgs args) {
    return Whole::Arg(args);
}

VORNAK_BUILTIN(ListCreate) {
    Ds_SetReal(result, DS_ListCreateAt());
}

VORNAK_BUILTIN(ListDestroy) {
    const BuiltinArgs args(argc, argv);
    Ds_DestroyLenient(DS_ListTable(), args.Int32(0));
}

VORNAK_BUILTIN(ListClear) {
    const BuiltinArgs args(argc, argv);
    if (CDS_List* list = ArgList(args)) {
        list->Destroy();
    }
}

VORNAK_BUILTIN(ListSize) {
    const BuiltinArgs args(argc, argv);
    const CDS_List* list = ArgList(args);
    Ds_SetReal(result, list != nullptr ? list->Size() : 0);
}

VORNAK_BUILTIN(ListAdd) {
    const BuiltinArgs args(argc, argv);
    if (argc < 2) {
        Ds_ReportBadIndex(); // what game code has always seen for a call without a value
        return;
    }
    // Argument 0 is the list, so a call with argc 4 appends arguments 1, 2 and 3 in that order.
    // Values already appended stay if a later look-up of the list fails.
    for (std::int32_t i = 1; i < argc; ++i) {
        CDS_List* list = ArgList(args);
        if (list == nullptr) {
            return;
        }
        list->Add(&args.Value(i));
    }
}

VORNAK_BUILTIN(ListInsert) {
    const BuiltinArgs args(argc, argv);
    if (CDS_List* list = ArgList(args)) {
        list->Insert(args.Int32(1), &args.Value(2));
    }
}

VORNAK_BUILTIN(ListReplace) {
    const BuiltinArgs args(argc, argv);
    if (CDS_List* list = ArgList(args)) {
        list->Replace(args.Int32(1), &args.Value(2));
    }
}

VORNAK_BUILTIN(ListSet) {
    const BuiltinArgs args(argc, argv);
    CDS_List* list = ArgList(args);
    if (list == nullptr) {
        return;
    }
    const std::int32_t position = args.Int32(1);
    // Answered here with a console line, because CDS_List::Set would raise a runtime error for a
    // negative position. A position past the end is allowed: setting 5 in a list of 2 items makes
    // its size 6.
    if (position < 0) {
        DebugConsole().Output("LIST %d index is negative (%d)\n", args.Int32(0), position);
        return;
    }
    list->Set(position, &args.Value(2));
}

VORNAK_BUILTIN(ListSetPost) {
    const BuiltinArgs args(argc, argv);
    if (CDS_List* list = ArgList(args)) {
        // The result slot goes in as `oldValue`, so it receives the item as it was before the new
        // value overwrites it.
        list->Set(args.Int32(1), &args.Value(2), &result);
    }
}

VORNAK_BUILTIN(ListSetPre) {
    const BuiltinArgs args(argc, argv);
    if (CDS_List* list = ArgList(args)) {
        RValue_Copy(&result, &args.Value(2));
        list->Set(args.Int32(1), &args.Value(2));
    }
}

VORNAK_BUILTIN(ListDelete) {
    const BuiltinArgs args(argc, argv);
    if (CDS_List* list = ArgList(args)) {
        // Removal does not follow marks: a map or list named by the removed item stays alive,
        // unlike with ds_list_clear.
        list->Delete(args.Int32(1));
    }
}

VORNAK_BUILTIN(ListFindIndex) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_List* list = ArgList(args)) {
        Ds_SetReal(result, list->FindIndex(&args.Value(1)));
    }
}

VORNAK_BUILTIN(ListFindValue) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_List* list = ArgList(args)) {
        Ds_SetCopyUnmarked(result, list->GetItem(args.Int32(1)));
    }
}

template <std::uint32_t Mark> VORNAK_BUILTIN(ListMark) {
    const BuiltinArgs args(argc, argv);
    const CDS_List* list = ArgList(args);
    RValue* item = list != nullptr ? list->GetItem(args.Int32(1)) : nullptr;
    if (item == nullptr) {
        Ds_SetReal(result, -1.0);
        return;
    }
    // The mark is added to the stored item's own kind bits, so a later clear of the list also
    // destroys the structure its number names. The caller gets the value without the mark.
    item->kind |= Mark;
    Ds_SetCopyUnmarked(result, item);
}

VORNAK_BUILTIN(ListSort) {
    const BuiltinArgs args(argc, argv);
    if (CDS_List* list = ArgList(args)) {
        list->Sort(args.Bool(1));
    }
}

VORNAK_BUILTIN(ListShuffle) {
    const BuiltinArgs args(argc, argv);
    if (CDS_List* list = ArgList(args)) {
        // Ten items cost 80 swaps and so 160 random draws, which moves the generator on for later
        // users; an empty list draws none.
        list->Shuffle();
    }
}

// The number after each handler is its argument count: 3 covers arguments 0 to 2. ds_list_add has
// -1 since it takes any number of values and checks argc itself.
constexpr BuiltinEntry kListBuiltins[] = {
    {"ds_list_create", ListCreate, 0},
    {"ds_list_destroy", ListDestroy, 1},
    {"ds_list_clear", ListClear, 1},
    {"ds_list_copy", Whole::Copy, 2},
    {"ds_list_size", ListSize, 1, kRunsNoCode},
    {"ds_list_empty", Whole::Empty, 1},
    {"ds_list_add", ListAdd, -1},
    {"ds_list_insert", ListInsert, 3},
    {"ds_list_replace", ListReplace, 3},
    {"ds_list_set", ListSet, 3},
    {"ds_list_set_post", ListSetPost, 3},
    {"ds_list_set_pre", ListSetPre, 3},
    {"ds_list_delete", ListDelete, 2},
    {"ds_list_find_index", ListFindIndex, 2},
    {"ds_list_find_value", ListFindValue, 2, kRunsNoCode},
    {"ds_list_mark_as_list", ListMark<DS_MARK_LIST>, 2},
    {"ds_list_mark_as_map", ListMark<DS_MARK_MAP>, 2},
    {"ds_list_sort", ListSort, 2},
    {"ds_list_shuffle", ListShuffle, 1},
    {"ds_list_write", Whole::Write, 1},
    {"ds_list_read", Whole::Read, 2},
};

} // namespace

void Ds_RegisterListBuiltins() {
    Builtins_AddAll(kListBuiltins);
}

CDS_List* DS_GetList(std::int32_t index) {
    CDS_List* list = DS_ListTable().Get(index);
    if (list == nullptr) {
        Ds_ReportBadIndex();
    }
    return list;
}

std::int32_t DS_ListCreateAt() {
    return DS_ListTable().Insert(std::make_unique<CDS_List>());
}

void DS_ListAddValue(std::int32_t index, std::int64_t value) {
    if (CDS_List* list = DS_GetList(index)) {
        // Kept as a 64-bit integer, since a double cannot hold every value beyond 2^53. The local
        // may go out of scope because Add stores a copy.
        const RValue item = RValue_MakeInt64(value);
        list->Add(&item);
    }
}

void DS_ListAddMap(std::int32_t index, std::int32_t map) {
    CDS_List* list = DS_GetList(index);
    if (list == nullptr) {
        return;
    }
    const RValue item = RValue_MakeReal(map);
    list->Add(&item);
    // Add has just put the item last, so Size() - 1 is its slot. From here the list is responsible
    // for the map: clearing or destroying the list destroys it too.
    list->GetItem(list->Size() - 1)->kind |= DS_MARK_MAP;
}

void DS_ListDestroy(std::int32_t index) {
    if (CDS_List* list = DS_GetList(index)) {
        list->Destroy();
    }
}

} // namespace vornak
