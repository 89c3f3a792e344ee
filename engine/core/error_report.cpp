/*
 * Keeps the last error text, an occurred flag and an aborting latch in one shared record.
 * Error_Show fills it, and the other functions read or replace its parts. Once an aborting error
 * has been shown, later Error_Show calls change nothing until Error_ResetState clears the latch.
 */
#include "engine/core/error_report.h"

#include "engine/core/console.h"
#include "engine/core/runtime_error.h"

namespace vornak {
namespace {

struct ErrorState {
    bool aborting = false;
    bool occurred = false;
    SharedString* last = nullptr;
};

ErrorState g_error;

} // namespace

void Error_ShowFatal(const char* text, bool fatal) {
    Error_Show(text != nullptr ? text : "", fatal);
}

void Error_Show(const char* text, bool abort) {
    if (g_error.aborting) {
        return;
    }
    SharedString_ReleaseIfAny(g_error.last);
    g_error.last = SharedString_CreateFromText(text);
    if (!Code_SoftErrorMode()) {
        ReleaseConsole().Output("ERROR!!! :: %s\n", text);
    }
    g_error.occurred = true;
    if (abort) {
        g_error.aborting = true;
    }
}

bool Error_Occurred() {
    return g_error.occurred;
}

void Error_SetOccurred(bool occurred) {
    g_error.occurred = occurred;
}

SharedString* Error_Last() {
    return g_error.last;
}

void Error_SetLast(SharedString* record) {
    // The new record gains its reference before the old one is released, so passing the record
    // already held cannot free it in between.
    if (record != nullptr) {
        SharedString_AddRef(record);
    }
    SharedString_ReleaseIfAny(g_error.last);
    g_error.last = record;
}

bool Error_Aborting() {
    return g_error.aborting;
}

void Error_ResetState() {
    SharedString_ReleaseIfAny(g_error.last);
    g_error = ErrorState{};
}

} // namespace vornak
