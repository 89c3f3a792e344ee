/*
 * Gives game code the view_get_* and view_set_* functions as thin wrappers over the built-in
 * variables that keep the view settings. Each generated function passes its own name and a
 * ViewField to GetView or SetView, which checks the argument count, resolves the variable and
 * calls its getter or setter with the view number as index. Builtins_RegisterViews hands the table
 * of these functions to the engine.
 */
#include "engine/gfx/view_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/function_table.h"
#include "engine/core/runtime_error.h"

namespace vornak {

namespace {

/// One view field: the built-in variable that keeps it, found by name on first use.
struct ViewField {
    const char* variable;
    // Negative until the name is found; a failed search is not remembered, so the next call
    // searches again.
    std::int32_t id = -1;

    const BuiltinVariable* Get() {
        if (id < 0) id = Variable_BuiltIn_Find(variable);
        return id >= 0 ? &g_builtinVariables[id] : nullptr;
    }
};

// The get and set functions of a field share one entry, so a lookup made by either serves both.
ViewField g_camera{"view_camera"}, g_visible{"view_visible"}, g_xport{"view_xport"}, g_yport{"view_yport"},
    g_wport{"view_wport"}, g_hport{"view_hport"}, g_surface{"view_surface_id"};

/// view_get_*: the variable's value at the view number (the variable maps numbers outside 0..7
/// to view 0).
void GetView(const char* name, ViewField& field, CInstance* self, RValue& result, int32_t argc,
             const RValue* args) {
    if (!ViewBuiltin_CountIs(name, result, argc, 1)) return;
    const BuiltinVariable* variable = field.Get();
    // Without a getter the result stays at the -1 that ViewBuiltin_CountIs stored.
    if (variable == nullptr || variable->getter == nullptr) return;
    variable->getter(self, Arg_GetInt32(args, 0), &result);
}

/// view_set_*: the variable's setter rounds, keeps visibility as a flag and marks the ports.
void SetView(const char* name, ViewField& field, CInstance* self, RValue& result, int32_t argc,
             const RValue* args) {
    if (!ViewBuiltin_CountIs(name, result, argc, 2)) return;
    const BuiltinVariable* variable = field.Get();
    if (variable == nullptr || variable->setter == nullptr) return;
    // The setter is given this local real, not the caller's argument. It never receives `result`,
    // so a set function returns -1 even when it succeeds.
    RValue value = RValue_MakeReal(Arg_GetReal(args, 1));
    variable->setter(self, Arg_GetInt32(args, 0), &value);
}

// The function's name is also its error text: view_get_xport called with two arguments reports
// "view_get_xport() - wrong number of arguments".
#define VIEW_BUILTIN(fn, how, field)                                                                         \
    void fn(RValue& result, CInstance* self, CInstance*, int32_t argc, RValue* args) {                       \
        how(#fn, field, self, result, argc, args);                                                           \
    }

VIEW_BUILTIN(view_get_camera, GetView, g_camera)
VIEW_BUILTIN(view_get_visible, GetView, g_visible)
VIEW_BUILTIN(view_get_xport, GetView, g_xport)
VIEW_BUILTIN(view_get_yport, GetView, g_yport)
VIEW_BUILTIN(view_get_wport, GetView, g_wport)
VIEW_BUILTIN(view_get_hport, GetView, g_hport)
VIEW_BUILTIN(view_get_surface_id, GetView, g_surface)
VIEW_BUILTIN(view_set_camera, SetView, g_camera)
VIEW_BUILTIN(view_set_visible, SetView, g_visible)
VIEW_BUILTIN(view_set_xport, SetView, g_xport)
VIEW_BUILTIN(view_set_yport, SetView, g_yport)
VIEW_BUILTIN(view_set_wport, SetView, g_wport)
VIEW_BUILTIN(view_set_hport, SetView, g_hport)
VIEW_BUILTIN(view_set_surface_id, SetView, g_surface)

#undef VIEW_BUILTIN

constexpr BuiltinEntry kViewBuiltins[] = {
    {"view_get_camera", view_get_camera, 1},         {"view_get_visible", view_get_visible, 1},
    {"view_get_xport", view_get_xport, 1},           {"view_get_yport", view_get_yport, 1},
    {"view_get_wport", view_get_wport, 1},           {"view_get_hport", view_get_hport, 1},
    {"view_get_surface_id", view_get_surface_id, 1}, {"view_set_camera", view_set_camera, 2},
    {"view_set_visible", view_set_visible, 2},       {"view_set_xport", view_set_xport, 2},
    {"view_set_yport", view_set_yport, 2},           {"view_set_wport", view_set_wport, 2},
    {"view_set_hport", view_set_hport, 2},           {"view_set_surface_id", view_set_surface_id, 2},
};

} // namespace

// Stores -1 before comparing, so the result is defined on every path, and a getter overwrites it
// later. Callers must therefore run this before they write a result of their own, and must stop
// when it returns false, since the arguments they would read may not be there.
bool ViewBuiltin_CountIs(const char* name, RValue& result, int32_t argc, int32_t expected) {
    result = RValue_MakeReal(-1.0);
    if (argc == expected) return true;
    Code_RuntimeError("%s() - wrong number of arguments", name);
    return false;
}

// The count in each table entry has to agree with the one its function checks: 1 for GetView, 2
// for SetView.
void Builtins_RegisterViews() {
    Builtins_AddAll(kViewBuiltins);
}

} // namespace vornak
