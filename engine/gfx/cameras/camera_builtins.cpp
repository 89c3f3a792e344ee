/*
 * Lets scripts make, change and query cameras. A built-in checks its argument count, looks up the
 * camera by the id in argument 0 if it takes one, and works on the CCamera the camera manager
 * owns. The result is set to -1 before the count is checked, so early returns hand back -1, and so
 * do setters that succeed. Setting position, size or angle only marks the camera for a rebuild;
 * the built-ins that read or replace a matrix run a pending rebuild first.
 */
#include "engine/gfx/cameras/camera_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/shared_array.h"
#include "engine/core/values/value_convert.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/cameras/view_builtins.h"

#include <string>

namespace vornak {

namespace {

/// The camera named by argument 0 when the count is right (null when the id names none).
CCamera* CameraArg(const char* name, RValue& result, int32_t argc, int32_t expected, BuiltinArgs args) {
    // The count is tested first and only one branch is evaluated, so a call without arguments does
    // not reach args.Int32(0). Null covers both a wrong count, which is reported, and an unknown
    // id, which is not reported here.
    return ViewBuiltin_CountIs(name, result, argc, expected) ? CameraManager_GetCamera(args.Int32(0))
                                                             : nullptr;
}

VORNAK_BUILTIN(camera_create) {
    result = RValue_MakeReal(-1.0);
    if (argc != 0) {
        Code_RuntimeError("camera_create() - doesn't take any arguments");
        return;
    }
    result = RValue_MakeReal(CameraManager_CreateCamera()->id());
}

VORNAK_BUILTIN(camera_create_view) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1.0);
    // Only a lower bound: arguments 4 to 9 are optional and later ones are ignored. Testing before
    // CreateCamera means a call that is too short leaves no camera behind.
    if (argc < 4) {
        Code_RuntimeError("camera_create_view() - must have at least 4 arguments");
        return;
    }
    CCamera* camera = CameraManager_CreateCamera();
    // Takes argument i when the call has it, else the default. With 7 arguments, the first speed
    // comes from argument 6, the second is -1 and both borders are 0.
    auto real = [&](int32_t i, float absent) { return argc > i ? args.Float(i) : absent; };
    camera->SetX(args.Float(0));
    camera->SetY(args.Float(1));
    camera->SetWidth(args.Float(2));
    camera->SetHeight(args.Float(3));
    camera->SetAngle(real(4, 0));
    camera->SetTarget(argc > 5 ? args.Int32(5) : -1);
    camera->SetSpeed(real(6, -1), real(7, -1));
    camera->SetBorder(real(8, 0), real(9, 0));
    camera->Rebuild();
    result = RValue_MakeReal(camera->id());
}

VORNAK_BUILTIN(camera_destroy) {
    const BuiltinArgs args(argc, argv);
    CCamera* camera = CameraArg("camera_destroy", result, argc, 1, args);
    if (camera == nullptr) return;
    CameraManager_DestroyCamera(camera->id());
}

VORNAK_BUILTIN(camera_apply) {
    const BuiltinArgs args(argc, argv);
    CCamera* camera = CameraArg("camera_apply", result, argc, 1, args);
    if (camera == nullptr) return;
    // SetActive is not called here, so applying a camera does not by itself make it the one
    // camera_get_active reports.
    camera->Update();
}

VORNAK_BUILTIN(camera_get_active) {
    if (!ViewBuiltin_CountIs("camera_get_active", result, argc, 0)) return;
    const CCamera* active = CameraManager_GetActive();
    result = RValue_MakeReal(active != nullptr ? active->id() : -1);
}

VORNAK_BUILTIN(camera_get_default) {
    if (!ViewBuiltin_CountIs("camera_get_default", result, argc, 0)) return;
    // Destroying a camera leaves the default id in place, so the id is looked up again. If default
    // camera 3 was destroyed, the script gets -1 until another camera takes slot 3.
    const CCamera* camera = CameraManager_GetCamera(CameraManager_GetDefaultId());
    result = RValue_MakeReal(camera != nullptr ? camera->id() : -1);
}

VORNAK_BUILTIN(camera_set_default) {
    const BuiltinArgs args(argc, argv);
    if (!ViewBuiltin_CountIs("camera_set_default", result, argc, 1)) return;
    CameraManager_SetDefaultId(args.Int32(0));
}

/// The 16 entries of argument 1's first row, or false after the fatal report.
bool ReadMatrixArray(const char* name, const RValue& value, Matrix4* out) {
    if (RValue_Kind(&value) != KIND_ARRAY || value.arr == nullptr) {
        Error_ShowFatal((std::string(name) + "() - array invalid (has it been created properly?)").c_str(),
                        true);
        return false;
    }
    // The row count guards rows[0]. A row longer than 16 is refused like a shorter one, while
    // further rows are ignored.
    if (value.arr->rowCount < 1 || value.arr->rows[0].length != 16) {
        Error_ShowFatal((std::string(name) + "() - must be 16 entries in array").c_str(), true);
        return false;
    }
    // Reached only when all checks passed, so a refused array leaves out untouched. Entries are
    // narrowed to float: 0.1 is kept as about 0.100000001.
    for (int i = 0; i < 16; ++i)
        out->m[i] = static_cast<float>(RValue_GetReal(&value.arr->rows[0].items[i]));
    return true;
}

// Shared body of the two matrix setters. The array is checked before the camera is changed, so a
// bad one leaves the matrices and a pending rebuild as they were.
template <bool Projection> void SetMatrix(const char* name, RValue& result, int32_t argc, BuiltinArgs args) {
    CCamera* camera = CameraArg(name, result, argc, 2, args);
    if (camera == nullptr) return;
    Matrix4 m;
    if (!ReadMatrixArray(name, args.Value(1), &m)) return;
    // A pending rectangle would otherwise overwrite the new matrix at the next use.
    if (camera->rebuildPending()) camera->Rebuild();
    // Only one matrix is replaced. Running the pending rebuild, rather than dropping it, keeps the
    // other in line with the rectangle.
    if (Projection)
        camera->SetProjMat(m);
    else
        camera->SetViewMat(m);
}

VORNAK_BUILTIN(camera_set_view_mat) {
    const BuiltinArgs args(argc, argv);
    SetMatrix<false>("camera_set_view_mat", result, argc, args);
}
VORNAK_BUILTIN(camera_set_proj_mat) {
    const BuiltinArgs args(argc, argv);
    SetMatrix<true>("camera_set_proj_mat", result, argc, args);
}

/// Setters of one integer or two floats after the camera; `rebuild` marks the rectangle changed.
template <void (CCamera::*Set)(std::int32_t)>
void SetInt(const char* name, RValue& result, int32_t argc, BuiltinArgs args) {
    if (CCamera* camera = CameraArg(name, result, argc, 2, args)) (camera->*Set)(args.Int32(1));
}

// For two fields that shape the matrices and have separate setters. Speed and border do not fit:
// one CCamera setter takes both their values, and they mark no rebuild.
template <void (CCamera::*SetA)(float), void (CCamera::*SetB)(float)>
void SetPair(const char* name, RValue& result, int32_t argc, BuiltinArgs args) {
    if (CCamera* camera = CameraArg(name, result, argc, 3, args)) {
        (camera->*SetA)(args.Float(1));
        (camera->*SetB)(args.Float(2));
        // One mark covers both values, and several changes in a row can share a single later
        // rebuild.
        camera->MarkRebuild();
    }
}

VORNAK_BUILTIN(camera_set_update_script) {
    const BuiltinArgs args(argc, argv);
    SetInt<&CCamera::SetUpdateScript>("camera_set_update_script", result, argc, args);
}
VORNAK_BUILTIN(camera_set_begin_script) {
    const BuiltinArgs args(argc, argv);
    SetInt<&CCamera::SetBeginScript>("camera_set_begin_script", result, argc, args);
}
VORNAK_BUILTIN(camera_set_end_script) {
    const BuiltinArgs args(argc, argv);
    SetInt<&CCamera::SetEndScript>("camera_set_end_script", result, argc, args);
}
VORNAK_BUILTIN(camera_set_view_target) {
    const BuiltinArgs args(argc, argv);
    SetInt<&CCamera::SetTarget>("camera_set_view_target", result, argc, args);
}
VORNAK_BUILTIN(camera_set_view_pos) {
    const BuiltinArgs args(argc, argv);
    SetPair<&CCamera::SetX, &CCamera::SetY>("camera_set_view_pos", result, argc, args);
}
VORNAK_BUILTIN(camera_set_view_size) {
    const BuiltinArgs args(argc, argv);
    SetPair<&CCamera::SetWidth, &CCamera::SetHeight>("camera_set_view_size", result, argc, args);
}
VORNAK_BUILTIN(camera_set_view_speed) {
    const BuiltinArgs args(argc, argv);
    CCamera* camera = CameraArg("camera_set_view_speed", result, argc, 3, args);
    if (camera == nullptr) return;
    const auto [speedX, speedY] = args.Read<float, float>(1);
    camera->SetSpeed(speedX, speedY);
}
VORNAK_BUILTIN(camera_set_view_border) {
    const BuiltinArgs args(argc, argv);
    CCamera* camera = CameraArg("camera_set_view_border", result, argc, 3, args);
    if (camera == nullptr) return;
    const auto [borderX, borderY] = args.Read<float, float>(1);
    camera->SetBorder(borderX, borderY);
}
VORNAK_BUILTIN(camera_set_view_angle) {
    const BuiltinArgs args(argc, argv);
    CCamera* camera = CameraArg("camera_set_view_angle", result, argc, 2, args);
    if (camera == nullptr) return;
    camera->SetAngle(args.Float(1));
    // The angle counts as a change to the matrices just as position and size do, so it needs the
    // same mark.
    camera->MarkRebuild();
}

// Makes a one-row array of 16 reals in the entry order ReadMatrixArray takes. Starting from
// undefined discards the -1 the count check left in the result.
void MatrixResult(RValue& result, const Matrix4& m) {
    result = RValue_MakeEmpty(KIND_UNDEFINED);
    // Writing the last entry first sizes the one row at once.
    for (int i = 15; i >= 0; --i)
        *Array_GetElementForWrite(&result, i) = RValue_MakeReal(m.m[i]);
}

VORNAK_BUILTIN(camera_get_view_mat) {
    const BuiltinArgs args(argc, argv);
    CCamera* camera = CameraArg("camera_get_view_mat", result, argc, 1, args);
    if (camera == nullptr) return;
    // Without this, a script that moves the camera and then asks for its matrix could get the one
    // from before the move.
    if (camera->rebuildPending()) camera->Rebuild();
    MatrixResult(result, camera->view());
}
VORNAK_BUILTIN(camera_get_proj_mat) {
    const BuiltinArgs args(argc, argv);
    CCamera* camera = CameraArg("camera_get_proj_mat", result, argc, 1, args);
    if (camera == nullptr) return;
    if (camera->rebuildPending()) camera->Rebuild();
    // Unlike the view matrix, the projection passes through Camera_OrientProjection on its way
    // out, so the script's array can differ from the matrix the camera holds.
    MatrixResult(result, Camera_OrientProjection(camera->projection()));
}

/// Getters of one field after the camera; `Name` names the built-in in the messages.
template <const char* Name, auto Get> VORNAK_BUILTIN(CameraGetter) {
    const BuiltinArgs args(argc, argv);
    // The cast lets one template serve integer and float getters alike. No rebuild is run, since
    // these read settings and not matrices.
    if (const CCamera* camera = CameraArg(Name, result, argc, 1, args))
        result = RValue_MakeReal(static_cast<double>((camera->*Get)()));
}

// A string literal cannot be a template argument, so each name is an array with static storage. It
// is the name shown in the wrong-count message and is matched to its table entry by hand.
constexpr char kGetUpdateScript[] = "camera_get_update_script";
constexpr char kGetBeginScript[] = "camera_get_begin_script";
constexpr char kGetEndScript[] = "camera_get_end_script";
constexpr char kGetViewX[] = "camera_get_view_x";
constexpr char kGetViewY[] = "camera_get_view_y";
constexpr char kGetViewWidth[] = "camera_get_view_width";
constexpr char kGetViewHeight[] = "camera_get_view_height";
constexpr char kGetViewSpeedX[] = "camera_get_view_speed_x";
constexpr char kGetViewSpeedY[] = "camera_get_view_speed_y";
constexpr char kGetViewBorderX[] = "camera_get_view_border_x";
constexpr char kGetViewBorderY[] = "camera_get_view_border_y";
constexpr char kGetViewAngle[] = "camera_get_view_angle";
constexpr char kGetViewTarget[] = "camera_get_view_target";

// The number repeats the count the function itself checks, so the two have to change together; -1
// goes with camera_create_view, whose count varies.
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
    {"camera_get_update_script", CameraGetter<kGetUpdateScript, &CCamera::updateScript>, 1},
    {"camera_get_begin_script", CameraGetter<kGetBeginScript, &CCamera::beginScript>, 1},
    {"camera_get_end_script", CameraGetter<kGetEndScript, &CCamera::endScript>, 1},
    {"camera_get_view_x", CameraGetter<kGetViewX, &CCamera::x>, 1},
    {"camera_get_view_y", CameraGetter<kGetViewY, &CCamera::y>, 1},
    {"camera_get_view_width", CameraGetter<kGetViewWidth, &CCamera::width>, 1},
    {"camera_get_view_height", CameraGetter<kGetViewHeight, &CCamera::height>, 1},
    {"camera_get_view_speed_x", CameraGetter<kGetViewSpeedX, &CCamera::speedX>, 1},
    {"camera_get_view_speed_y", CameraGetter<kGetViewSpeedY, &CCamera::speedY>, 1},
    {"camera_get_view_border_x", CameraGetter<kGetViewBorderX, &CCamera::borderX>, 1},
    {"camera_get_view_border_y", CameraGetter<kGetViewBorderY, &CCamera::borderY>, 1},
    {"camera_get_view_angle", CameraGetter<kGetViewAngle, &CCamera::angle>, 1},
    {"camera_get_view_target", CameraGetter<kGetViewTarget, &CCamera::target>, 1},
};

} // namespace

// The header promises a fixed order, so swapping these calls or moving a table entry would break
// it.
void Builtins_RegisterCamerasAndViews() {
    Builtins_AddAll(kCameraBuiltins);
    Builtins_RegisterViews();
}

} // namespace vornak
