#include "engine/core/strings/engine_globals.h"

#include <cstdlib>

#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/error_report.h"

namespace vornak {
namespace {

bool g_built = false;
SharedString* g_highScoreDefaultName = nullptr;

// Registered first, so it runs last: the tables of the call path go after everything that
// was built later might still use them.
void ReleaseCallPathTables() {
    CCode_FreeTable();
    CompiledGame_Unbind();
    Script_Resize(0);
    Function_FreeTable();
    Error_ResetState();
}

void ReleaseHighScoreDefaultName() {
    SharedString_ReleaseIfAny(g_highScoreDefaultName);
    g_highScoreDefaultName = nullptr;
}

} // namespace

void EngineGlobals_Init() {
    if (g_built) {
        return;
    }
    g_built = true;
    std::atexit(ReleaseCallPathTables);
    g_highScoreDefaultName = SharedString_CreateFromText("<nobody>");
    std::atexit(ReleaseHighScoreDefaultName);
}

SharedString* EngineGlobals_HighScoreDefaultName() {
    return g_highScoreDefaultName;
}

} // namespace vornak
