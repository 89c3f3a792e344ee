#include "engine/core/script_arguments.h"

namespace vornak {

ScriptArguments& Script_CurrentArguments() {
    static ScriptArguments current;
    return current;
}

} // namespace vornak
