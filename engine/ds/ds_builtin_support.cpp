/*
 * Implements the non-template helpers that built-ins use for errors, flags and text results.
 */
#include "engine/ds/ds_builtin_support.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/error_report.h"

namespace vornak {

void Ds_ReportBadIndex() {
    Error_ShowFatal(kDsBadIndexMessage, false);
}

bool Ds_ArgLegacyFlag(std::int32_t argc, BuiltinArgs args) {
    // The count is tested first, so argument 2 is read only when present.
    return argc == 3 && args.Int32(2) > 0;
}

void Ds_SetText(RValue& result, const std::unique_ptr<char[]>& text) {
    RValue_SetString(&result, text ? text.get() : "");
}

} // namespace vornak
