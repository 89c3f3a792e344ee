/*
 * Keeps a pointer to the game's language table and substitutes an empty table while none is
 * loaded, so callers need no null check.
 */
#include "engine/net/platform/language_table.h"

namespace vornak {
namespace {

const LanguageTable* g_table = nullptr;

const LanguageTable& Empty() {
    static const LanguageTable empty;
    return empty;
}

} // namespace

void Language_LoadAll(const LanguageTable& table) {
    // Only the address is kept, so the caller's table must stay alive until Language_Free or the
    // next load.
    g_table = &table;
}

const LanguageTable& Language_Table() {
    return g_table != nullptr ? *g_table : Empty();
}

int32_t Language_Current() {
    return Language_Table().CurrentLanguage();
}

void Language_Free() {
    g_table = nullptr;
}

} // namespace vornak
