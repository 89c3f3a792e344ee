#include "engine/ds/ds_sequence_builtins.h"

#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_tables.h"

namespace vornak {

namespace {

using Stacks = DsWholeBuiltins<CDS_Stack, DS_StackTable>;
using Queues = DsWholeBuiltins<CDS_Queue, DS_QueueTable>;
using Priorities = DsWholeBuiltins<CDS_Priority, DS_PriorityTable>;

template <typename T, DsHandleTable<T>& (*Table)()> VORNAK_BUILTIN(Create) {
    Ds_SetReal(result, Table().Insert(std::make_unique<T>()));
}

// Pushes and enqueues: each value in argument order, the handle looked up again for each;
// without a value nothing happens, not even the handle check.
template <typename T, DsHandleTable<T>& (*Table)(), void (T::*Store)(const RValue*)>
VORNAK_BUILTIN(StoreEach) {
    const BuiltinArgs args(argc, argv);
    for (std::int32_t i = 1; i < argc; ++i) {
        T* container = Ds_ArgContainer(Table(), args, 0);
        if (container == nullptr) {
            return;
        }
        (container->*Store)(&args.Value(i));
    }
}

// Readers of one end: the value as stored (marks kept), undefined when empty.
template <typename T, DsHandleTable<T>& (*Table)(), RValue* (T::*Read)()> VORNAK_BUILTIN(ReadEnd) {
    const BuiltinArgs args(argc, argv);
    if (T* container = Ds_ArgContainer(Table(), args, 0)) {
        Ds_SetCopy(result, (container->*Read)());
    }
}
template <typename T, DsHandleTable<T>& (*Table)(), RValue* (T::*Read)() const> VORNAK_BUILTIN(PeekEnd) {
    const BuiltinArgs args(argc, argv);
    if (const T* container = Ds_ArgContainer(Table(), args, 0)) {
        Ds_SetCopy(result, (container->*Read)());
    }
}

VORNAK_BUILTIN(PriorityRead) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Priority* queue = Priorities::Arg(args)) {
        const char* text = args.String(1);
        queue->ReadText(text, argc == 3 && args.Bool(2));
    }
}

VORNAK_BUILTIN(PriorityAdd) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Priority* queue = Priorities::Arg(args)) {
        queue->Add(&args.Value(1), &args.Value(2));
    }
}

VORNAK_BUILTIN(PriorityChange) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Priority* queue = Priorities::Arg(args)) {
        queue->ChangePriority(&args.Value(1), &args.Value(2));
    }
}

VORNAK_BUILTIN(PriorityFindPriority) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Priority* queue = Priorities::Arg(args)) {
        Ds_SetCopy(result, queue->FindPriority(&args.Value(1)));
    }
}

VORNAK_BUILTIN(PriorityDeleteValue) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Priority* queue = Priorities::Arg(args)) {
        queue->DeleteValue(&args.Value(1));
    }
}

template <void (CDS_Priority::*Delete)(RValue*)> VORNAK_BUILTIN(PriorityDeleteEnd) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Priority* queue = Priorities::Arg(args)) {
        (queue->*Delete)(&result);
    }
}

constexpr BuiltinEntry kSequenceBuiltins[] = {
    {"ds_stack_create", Create<CDS_Stack, DS_StackTable>, 0},
    {"ds_stack_destroy", Stacks::Destroy, 1},
    {"ds_stack_clear", Stacks::Clear, 1},
    {"ds_stack_copy", Stacks::Copy, 2},
    {"ds_stack_size", Stacks::Size, 1},
    {"ds_stack_empty", Stacks::Empty, 1},
    {"ds_stack_push", StoreEach<CDS_Stack, DS_StackTable, &CDS_Stack::Push>, -1},
    {"ds_stack_pop", ReadEnd<CDS_Stack, DS_StackTable, &CDS_Stack::Pop>, 1},
    {"ds_stack_top", PeekEnd<CDS_Stack, DS_StackTable, &CDS_Stack::Top>, 1},
    {"ds_stack_write", Stacks::Write, 1},
    {"ds_stack_read", Stacks::Read, 2},

    {"ds_queue_create", Create<CDS_Queue, DS_QueueTable>, 0},
    {"ds_queue_destroy", Queues::Destroy, 1},
    {"ds_queue_clear", Queues::Clear, 1},
    {"ds_queue_copy", Queues::Copy, 2},
    {"ds_queue_size", Queues::Size, 1},
    {"ds_queue_empty", Queues::Empty, 1},
    {"ds_queue_enqueue", StoreEach<CDS_Queue, DS_QueueTable, &CDS_Queue::Enqueue>, -1},
    {"ds_queue_dequeue", ReadEnd<CDS_Queue, DS_QueueTable, &CDS_Queue::Dequeue>, 1},
    {"ds_queue_head", PeekEnd<CDS_Queue, DS_QueueTable, &CDS_Queue::Head>, 1},
    {"ds_queue_tail", PeekEnd<CDS_Queue, DS_QueueTable, &CDS_Queue::Tail>, 1},
    {"ds_queue_write", Queues::Write, 1},
    {"ds_queue_read", Queues::Read, 2},

    {"ds_priority_create", Create<CDS_Priority, DS_PriorityTable>, 0},
    {"ds_priority_destroy", Priorities::Destroy, 1},
    {"ds_priority_clear", Priorities::Clear, 1},
    {"ds_priority_copy", Priorities::Copy, 2},
    {"ds_priority_size", Priorities::Size, 1},
    {"ds_priority_empty", Priorities::Empty, 1},
    {"ds_priority_write", Priorities::Write, 1},
    {"ds_priority_read", PriorityRead, 2},
    {"ds_priority_add", PriorityAdd, 3},
    {"ds_priority_change_priority", PriorityChange, 3},
    {"ds_priority_find_priority", PriorityFindPriority, 2},
    {"ds_priority_delete_value", PriorityDeleteValue, 2},
    {"ds_priority_delete_min", PriorityDeleteEnd<&CDS_Priority::DeleteMin>, 1},
    {"ds_priority_delete_max", PriorityDeleteEnd<&CDS_Priority::DeleteMax>, 1},
    {"ds_priority_find_min", PeekEnd<CDS_Priority, DS_PriorityTable, &CDS_Priority::FindMin>, 1},
    {"ds_priority_find_max", PeekEnd<CDS_Priority, DS_PriorityTable, &CDS_Priority::FindMax>, 1},
};

VORNAK_BUILTIN(Exists) {
    const BuiltinArgs args(argc, argv);
    const auto [id, kind] = args.Read<std::int32_t, std::int32_t>();
    Ds_SetReal(result, DS_Exists(id, kind) ? 1.0 : 0.0);
}

VORNAK_BUILTIN(SetPrecision) {
    const BuiltinArgs args(argc, argv);
    DsPrecision_Set(args.Real(0));
}

constexpr BuiltinEntry kSharedBuiltins[] = {
    {"ds_exists", Exists, 2, kRunsNoCode},
    {"ds_set_precision", SetPrecision, 1},
};

} // namespace

void Ds_RegisterSequenceBuiltins() {
    Builtins_AddAll(kSharedBuiltins);
    Builtins_AddAll(kSequenceBuiltins);
}

} // namespace vornak
