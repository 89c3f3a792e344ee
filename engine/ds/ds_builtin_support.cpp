#include "engine/ds/ds_builtin_support.h"

#include "engine/core/error_report.h"
#include "engine/core/function_table.h"

namespace vornak {

void Ds_ReportBadIndex() {
    Error_ShowFatal(kDsBadIndexMessage, false);
}

bool Ds_ArgLegacyFlag(std::int32_t argc, const RValue* args) {
    return argc == 3 && Arg_GetInt32(args, 2) > 0;
}

void Ds_SetCopyUnmarked(RValue& result, const RValue* value) {
    if (value != nullptr) {
        RValue_Copy(&result, value);
        result.kind &= kKindMask;
    }
}

void Ds_SetCopy(RValue& result, const RValue* value) {
    if (value != nullptr) {
        RValue_Copy(&result, value);
    }
}

void Ds_SetText(RValue& result, const std::unique_ptr<char[]>& text) {
    RValue_SetString(&result, text ? text.get() : "");
}

void Ds_RegisterAll(const DsBuiltinEntry* entries, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Function_Add(entries[i].name, entries[i].function, entries[i].argc, false);
    }
}

} // namespace vornak
