/*
 * Gives scripts function access to the view settings, which live in built-in variables and not
 * here. Each function is an instance of ViewBuiltin that joins GetView or SetView with a message
 * name and a ViewField; the field finds its variable, and the variable's own getter or setter does
 * the work. The argument check at the end is shared with the camera built-ins and puts -1 in the
 * result before anything can fail.
 */
#include "engine/gfx/cameras/view_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/report/runtime_error.h"

namespace vornak {

namespace {

/// One view field: the built-in variable that keeps it, found by name on first use.
struct ViewField {
    const char* variable;
    std::int32_t id = -1;

    // A found index is kept for later calls, while a negative one is not, so a failed lookup is
    // tried again next time. Callers must handle null.
    const BuiltinVariable* Get() {
        if (id < 0) id = Variable_BuiltIn_Find(variable);
        return id >= 0 ? &g_builtinVariables[id] : nullptr;
    }
};

// Each field is shared by its get and set functions, so whichever runs first does the lookup for
// both. They are not const because Get stores the index.
ViewField g_camera{"view_camera"}, g_visible{"view_visible"}, g_xport{"view_xport"}, g_yport{"view_yport"},
    g_wport{"view_wport"}, g_hport{"view_hport"}, g_surface{"view_surface_id"};

/// view_get_*: the variable's value at the view number (the variable maps numbers outside 0..7
/// to view 0).
void GetView(const char* name, ViewField& field, CInstance* self, RValue& result, int32_t argc,
             BuiltinArgs args) {
    if (!ViewBuiltin_CountIs(name, result, argc, 1)) return;
    const BuiltinVariable* variable = field.Get();
    // A missing variable or getter is not reported; the script just gets the -1 from the count
    // check.
    if (variable == nullptr || variable->getter == nullptr) return;
    variable->getter(self, args.Int32(0), &result);
}

/// view_set_*: the variable's setter rounds, keeps visibility as a flag and marks the ports.
void SetView(const char* name, ViewField& field, CInstance* self, RValue& result, int32_t argc,
             BuiltinArgs args) {
    if (!ViewBuiltin_CountIs(name, result, argc, 2)) return;
    const BuiltinVariable* variable = field.Get();
    if (variable == nullptr || variable->setter == nullptr) return;
    // The setter takes a pointer to a value, so it gets a local one holding argument 1 as a real.
    // The result stays -1 even on success.
    RValue value = RValue_MakeReal(args.Real(1));
    variable->setter(self, args.Int32(0), &value);
}

/// The view_get_* and view_set_* built-ins: `How` is GetView or SetView, `Name` names the
/// built-in in the messages.
using ViewAccess = void (*)(const char*, ViewField&, CInstance*, RValue&, int32_t, BuiltinArgs);
// The field is a reference parameter, so it must name an object with static storage; each instance
// then has the plain built-in signature the table needs.
template <ViewAccess How, const char* Name, ViewField& Field> VORNAK_BUILTIN(ViewBuiltin) {
    const BuiltinArgs args(argc, argv);
    How(Name, Field, self, result, argc, args);
}

constexpr char kGetCamera[] = "view_get_camera";
constexpr char kGetVisible[] = "view_get_visible";
constexpr char kGetXport[] = "view_get_xport";
constexpr char kGetYport[] = "view_get_yport";
constexpr char kGetWport[] = "view_get_wport";
constexpr char kGetHport[] = "view_get_hport";
constexpr char kGetSurfaceId[] = "view_get_surface_id";
constexpr char kSetCamera[] = "view_set_camera";
constexpr char kSetVisible[] = "view_set_visible";
constexpr char kSetXport[] = "view_set_xport";
constexpr char kSetYport[] = "view_set_yport";
constexpr char kSetWport[] = "view_set_wport";
constexpr char kSetHport[] = "view_set_hport";
constexpr char kSetSurfaceId[] = "view_set_surface_id";

constexpr BuiltinEntry kViewBuiltins[] = {
    {"view_get_camera", ViewBuiltin<GetView, kGetCamera, g_camera>, 1},
    {"view_get_visible", ViewBuiltin<GetView, kGetVisible, g_visible>, 1},
    {"view_get_xport", ViewBuiltin<GetView, kGetXport, g_xport>, 1},
    {"view_get_yport", ViewBuiltin<GetView, kGetYport, g_yport>, 1},
    {"view_get_wport", ViewBuiltin<GetView, kGetWport, g_wport>, 1},
    {"view_get_hport", ViewBuiltin<GetView, kGetHport, g_hport>, 1},
    {"view_get_surface_id", ViewBuiltin<GetView, kGetSurfaceId, g_surface>, 1},
    {"view_set_camera", ViewBuiltin<SetView, kSetCamera, g_camera>, 2},
    {"view_set_visible", ViewBuiltin<SetView, kSetVisible, g_visible>, 2},
    {"view_set_xport", ViewBuiltin<SetView, kSetXport, g_xport>, 2},
    {"view_set_yport", ViewBuiltin<SetView, kSetYport, g_yport>, 2},
    {"view_set_wport", ViewBuiltin<SetView, kSetWport, g_wport>, 2},
    {"view_set_hport", ViewBuiltin<SetView, kSetHport, g_hport>, 2},
    {"view_set_surface_id", ViewBuiltin<SetView, kSetSurfaceId, g_surface>, 2},
};

} // namespace

// Sets the result even when the count is right, so callers that have something to return must
// overwrite it afterwards.
bool ViewBuiltin_CountIs(const char* name, RValue& result, int32_t argc, int32_t expected) {
    result = RValue_MakeReal(-1.0);
    if (argc == expected) return true;
    Code_RuntimeError("%s() - wrong number of arguments", name);
    return false;
}

void Builtins_RegisterViews() {
    Builtins_AddAll(kViewBuiltins);
}

} // namespace vornak
