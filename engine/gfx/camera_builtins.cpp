/*
 * Gives scripts the camera functions: creating, destroying and applying cameras, and reading or
 * changing their fields and matrices. Functions that take a camera check the argument count first,
 * then look up the id, and return early when either step fails. The position, size and angle
 * setters only store their values and mark the camera for rebuilding, so code that reads or
 * replaces a matrix has to carry out a pending rebuild first. Registration adds the camera table
 * and then the view built-ins.
 */
#include "engine/gfx/camera_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/runtime_error.h"
#include "engine/core/shared_array.h"
#include "engine/core/value_convert.h"
#include "engine/gfx/camera_manager.h"
#include "engine/gfx/view_builtins.h"

#include <string>

namespace vornak {

namespace {

/// The camera named by argument 0 when the count is right (null when the id names none).
CCamera* CameraArg(const char* name, RValue& result, int32_t argc, int32_t expected, const RValue* args) {
    // The count is tested first, so argument 0 is read only when the call has the expected number
    // of arguments.
    return ViewBuiltin_CountIs(name, result, argc, expected) ? CameraManager_GetCamera(Arg_GetInt32(args, 0))
                                                             : nullptr;
}

// Shared signature of the built-ins below. The two instance parameters stay unnamed because camera
// functions do not depend on who calls them; the bodies rely on the names result, argc and args.
#define VORNAK_BUILTIN(fn) void fn(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args)
// Declares a local named camera and leaves the function when there is none. It expands to two
// statements, so it must stand directly in a function body and not as the sole statement of an
// unbraced if. The #fn text is the name given to the count check.
#define CAMERA_OR_RETURN(fn, expected)                                                                       \
    CCamera* camera = CameraArg(#fn, result, argc, expected, args);                                          \
    if (camera == nullptr) return

VORNAK_BUILTIN(camera_create) {
    (void)args;
    // Set before the count check, so a refused call still answers -1, which is no camera's id.
    result = RValue_MakeReal(-1.0);
    if (argc != 0) {
        Code_RuntimeError("camera_create() - doesn't take any arguments");
        return;
    }
    result = RValue_MakeReal(CameraManager_CreateCamera()->id());
}

VORNAK_BUILTIN(camera_create_view) {
    result = RValue_MakeReal(-1.0);
    // The table registers this function with a varying count, so the minimum is enforced here. The
    // order is x, y, width, height, then optionally angle, target, x speed, y speed, x border and
    // y border.
    if (argc < 4) {
        Code_RuntimeError("camera_create_view() - must have at least 4 arguments");
        return;
    }
    CCamera* camera = CameraManager_CreateCamera();
    // Supplies the default for a trailing argument that was left out. With five arguments ending
    // in 45, the angle becomes 45, the target -1, both speeds -1 and both borders 0.
    auto real = [&](int32_t i, float absent) { return argc > i ? Arg_GetFloat(args, i) : absent; };
    camera->SetX(Arg_GetFloat(args, 0));
    camera->SetY(Arg_GetFloat(args, 1));
    camera->SetWidth(Arg_GetFloat(args, 2));
    camera->SetHeight(Arg_GetFloat(args, 3));
    camera->SetAngle(real(4, 0));
    camera->SetTarget(argc > 5 ? Arg_GetInt32(args, 5) : -1);
    // A negative speed means no limit in Camera_FollowAxis, whereas 0 would hold the rectangle
    // still on that axis.
    camera->SetSpeed(real(6, -1), real(7, -1));
    camera->SetBorder(real(8, 0), real(9, 0));
    // The setters above are plain stores, so the matrices are built here, before the script gets
    // the id.
    camera->Rebuild();
    result = RValue_MakeReal(camera->id());
}

VORNAK_BUILTIN(camera_destroy) {
    CAMERA_OR_RETURN(camera_destroy, 1);
    CameraManager_DestroyCamera(camera->id());
}

VORNAK_BUILTIN(camera_apply) {
    CAMERA_OR_RETURN(camera_apply, 1);
    // Hands the matrices to the renderer at once; Update itself does not record the camera as the
    // active one.
    camera->Update();
}

VORNAK_BUILTIN(camera_get_active) {
    (void)args;
    if (!ViewBuiltin_CountIs("camera_get_active", result, argc, 0)) return;
    const CCamera* active = CameraManager_GetActive();
    result = RValue_MakeReal(active != nullptr ? active->id() : -1);
}

VORNAK_BUILTIN(camera_get_default) {
    (void)args;
    if (!ViewBuiltin_CountIs("camera_get_default", result, argc, 0)) return;
    // The stored default id is looked up and not returned directly, so an id that no longer names
    // a camera reads as -1.
    const CCamera* camera = CameraManager_GetCamera(CameraManager_GetDefaultId());
    result = RValue_MakeReal(camera != nullptr ? camera->id() : -1);
}

VORNAK_BUILTIN(camera_set_default) {
    if (!ViewBuiltin_CountIs("camera_set_default", result, argc, 1)) return;
    // The id is passed on without a lookup; camera_get_default does that when it is asked.
    CameraManager_SetDefaultId(Arg_GetInt32(args, 0));
}

/// The 16 entries of argument 1's first row, or false after the fatal report.
bool ReadMatrixArray(const char* name, const RValue& value, Matrix4* out) {
    // The kind is tested before arr is read, because that member has meaning only for an array
    // value.
    if (RValue_Kind(&value) != KIND_ARRAY || value.arr == nullptr) {
        Error_ShowFatal((std::string(name) + "() - array invalid (has it been created properly?)").c_str(),
                        true);
        return false;
    }
    // The row count has to be tested before rows[0] is touched. Exactly 16 entries are accepted,
    // and further rows are ignored.
    if (value.arr->rowCount < 1 || value.arr->rows[0].length != 16) {
        Error_ShowFatal((std::string(name) + "() - must be 16 entries in array").c_str(), true);
        return false;
    }
    // Entries are taken in the order of Matrix4::m, so entry 12 of the script's array becomes
    // m[12]. Script reals are narrowed to float.
    for (int i = 0; i < 16; ++i)
        out->m[i] = static_cast<float>(RValue_GetReal(&value.arr->rows[0].items[i]));
    return true;
}

// Shared body of the two matrix setters. The array is read completely into a local matrix before
// the camera is touched, so a bad array leaves the camera as it was.
template <bool Projection> void SetMatrix(const char* name, RValue& result, int32_t argc, RValue* args) {
    CCamera* camera = CameraArg(name, result, argc, 2, args);
    if (camera == nullptr) return;
    Matrix4 m;
    if (!ReadMatrixArray(name, args[1], &m)) return;
    // A pending rectangle would otherwise overwrite the new matrix at the next use.
    if (camera->rebuildPending()) camera->Rebuild();
    if (Projection)
        camera->SetProjMat(m);
    else
        camera->SetViewMat(m);
}

VORNAK_BUILTIN(camera_set_view_mat) {
    SetMatrix<false>("camera_set_view_mat", result, argc, args);
}
VORNAK_BUILTIN(camera_set_proj_mat) {
    SetMatrix<true>("camera_set_proj_mat", result, argc, args);
}

/// Setters of one integer or two floats after the camera; `rebuild` marks the rectangle changed.
template <void (CCamera::*Set)(std::int32_t)>
void SetInt(const char* name, RValue& result, int32_t argc, RValue* args) {
    // The integer is stored as given. For the script setters -1 means no script, and a negative
    // target stops the following. No rebuild is needed, as these fields do not shape the matrices.
    if (CCamera* camera = CameraArg(name, result, argc, 2, args)) (camera->*Set)(Arg_GetInt32(args, 1));
}

template <void (CCamera::*SetA)(float), void (CCamera::*SetB)(float)>
void SetPair(const char* name, RValue& result, int32_t argc, RValue* args) {
    if (CCamera* camera = CameraArg(name, result, argc, 3, args)) {
        (camera->*SetA)(Arg_GetFloat(args, 1));
        (camera->*SetB)(Arg_GetFloat(args, 2));
        // SetA and SetB only store, so without this mark the matrices would keep showing the old
        // rectangle. Setting position and then size costs one rebuild, at the next use.
        camera->MarkRebuild();
    }
}

VORNAK_BUILTIN(camera_set_update_script) {
    SetInt<&CCamera::SetUpdateScript>("camera_set_update_script", result, argc, args);
}
VORNAK_BUILTIN(camera_set_begin_script) {
    SetInt<&CCamera::SetBeginScript>("camera_set_begin_script", result, argc, args);
}
VORNAK_BUILTIN(camera_set_end_script) {
    SetInt<&CCamera::SetEndScript>("camera_set_end_script", result, argc, args);
}
VORNAK_BUILTIN(camera_set_view_target) {
    SetInt<&CCamera::SetTarget>("camera_set_view_target", result, argc, args);
}
VORNAK_BUILTIN(camera_set_view_pos) {
    SetPair<&CCamera::SetX, &CCamera::SetY>("camera_set_view_pos", result, argc, args);
}
VORNAK_BUILTIN(camera_set_view_size) {
    SetPair<&CCamera::SetWidth, &CCamera::SetHeight>("camera_set_view_size", result, argc, args);
}
VORNAK_BUILTIN(camera_set_view_speed) {
    CAMERA_OR_RETURN(camera_set_view_speed, 3);
    // Speed and border only steer FollowTarget, so the present matrices stay valid and no rebuild
    // is marked.
    camera->SetSpeed(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}
VORNAK_BUILTIN(camera_set_view_border) {
    CAMERA_OR_RETURN(camera_set_view_border, 3);
    camera->SetBorder(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}
VORNAK_BUILTIN(camera_set_view_angle) {
    CAMERA_OR_RETURN(camera_set_view_angle, 2);
    camera->SetAngle(Arg_GetFloat(args, 1));
    // The angle goes into the view matrix through its up vector, so the matrices must be rebuilt.
    camera->MarkRebuild();
}

void MatrixResult(RValue& result, const Matrix4& m) {
    // Starts from an undefined value so that the writes below build a new array. The outcome is
    // one row of 16 reals, the same form ReadMatrixArray accepts.
    result = RValue_MakeEmpty(KIND_UNDEFINED);
    // Writing the last entry first sizes the one row at once.
    for (int i = 15; i >= 0; --i)
        *Array_GetElementForWrite(&result, i) = RValue_MakeReal(m.m[i]);
}

VORNAK_BUILTIN(camera_get_view_mat) {
    CAMERA_OR_RETURN(camera_get_view_mat, 1);
    // Without this, a script that has just moved the camera would read the matrix of the old
    // rectangle.
    if (camera->rebuildPending()) camera->Rebuild();
    MatrixResult(result, camera->view());
}
VORNAK_BUILTIN(camera_get_proj_mat) {
    CAMERA_OR_RETURN(camera_get_proj_mat, 1);
    if (camera->rebuildPending()) camera->Rebuild();
    // Returns the projection in the orientation the renderer receives, not the stored matrix
    // itself.
    MatrixResult(result, Camera_OrientProjection(camera->projection()));
}

/// Getters of one field after the camera.
template <auto Get> void GetField(const char* name, RValue& result, int32_t argc, RValue* args) {
    // Reads the stored field without a rebuild, so a position set just before is already visible
    // here. The cast lets integer and float getters share one body.
    if (const CCamera* camera = CameraArg(name, result, argc, 1, args))
        result = RValue_MakeReal(static_cast<double>((camera->*Get)()));
}

// One name serves as both the function and the text for the count check, so the two cannot drift
// apart.
#define CAMERA_GETTER(fn, getter)                                                                            \
    VORNAK_BUILTIN(fn) {                                                                                     \
        GetField<&CCamera::getter>(#fn, result, argc, args);                                                 \
    }

CAMERA_GETTER(camera_get_update_script, updateScript)
CAMERA_GETTER(camera_get_begin_script, beginScript)
CAMERA_GETTER(camera_get_end_script, endScript)
CAMERA_GETTER(camera_get_view_x, x)
CAMERA_GETTER(camera_get_view_y, y)
CAMERA_GETTER(camera_get_view_width, width)
CAMERA_GETTER(camera_get_view_height, height)
CAMERA_GETTER(camera_get_view_speed_x, speedX)
CAMERA_GETTER(camera_get_view_speed_y, speedY)
CAMERA_GETTER(camera_get_view_border_x, borderX)
CAMERA_GETTER(camera_get_view_border_y, borderY)
CAMERA_GETTER(camera_get_view_angle, angle)
CAMERA_GETTER(camera_get_view_target, target)

#undef CAMERA_GETTER
#undef CAMERA_OR_RETURN
#undef VORNAK_BUILTIN

constexpr BuiltinEntry kCameraBuiltins[] = {
    {"camera_create", camera_create, 0},
    {"camera_create_view", camera_create_view, -1},
    {"camera_destroy", camera_destroy, 1},
    {"camera_apply", camera_apply, 1},
    {"camera_get_active", camera_get_active, 0},
    {"camera_get_default", camera_get_default, 0},
    {"camera_set_default", camera_set_default, 1},
    {"camera_set_view_mat", camera_set_view_mat, 2},
    {"camera_set_proj_mat", camera_set_proj_mat, 2},
    {"camera_set_update_script", camera_set_update_script, 2},
    {"camera_set_begin_script", camera_set_begin_script, 2},
    {"camera_set_end_script", camera_set_end_script, 2},
    {"camera_set_view_pos", camera_set_view_pos, 3},
    {"camera_set_view_size", camera_set_view_size, 3},
    {"camera_set_view_speed", camera_set_view_speed, 3},
    {"camera_set_view_border", camera_set_view_border, 3},
    {"camera_set_view_angle", camera_set_view_angle, 2},
    {"camera_set_view_target", camera_set_view_target, 2},
    {"camera_get_view_mat", camera_get_view_mat, 1},
    {"camera_get_proj_mat", camera_get_proj_mat, 1},
    {"camera_get_update_script", camera_get_update_script, 1},
    {"camera_get_begin_script", camera_get_begin_script, 1},
    {"camera_get_end_script", camera_get_end_script, 1},
    {"camera_get_view_x", camera_get_view_x, 1},
    {"camera_get_view_y", camera_get_view_y, 1},
    {"camera_get_view_width", camera_get_view_width, 1},
    {"camera_get_view_height", camera_get_view_height, 1},
    {"camera_get_view_speed_x", camera_get_view_speed_x, 1},
    {"camera_get_view_speed_y", camera_get_view_speed_y, 1},
    {"camera_get_view_border_x", camera_get_view_border_x, 1},
    {"camera_get_view_border_y", camera_get_view_border_y, 1},
    {"camera_get_view_angle", camera_get_view_angle, 1},
    {"camera_get_view_target", camera_get_view_target, 1},
};

} // namespace

// Registers both groups, so a caller needs no separate call for the view built-ins.
void Builtins_RegisterCamerasAndViews() {
    Builtins_AddAll(kCameraBuiltins);
    Builtins_RegisterViews();
}

} // namespace vornak
