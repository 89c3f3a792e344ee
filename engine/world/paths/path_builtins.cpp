/*
 * Exposes the path table and the path methods to scripts as named functions. Each call wraps its
 * arguments, looks the path up by index where it takes one, and passes the rest on to the table or
 * the path. Functions that differ only in the method they call share a template whose parameter is
 * that method, so the entries in kBuiltins do the final binding of script name to behaviour. Range
 * checks on points, fractions and precision stay in GamePath.
 */
#include "engine/world/paths/path_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/world/paths/path.h"

namespace vornak {
namespace {

// Edits of a path that does not exist do nothing; queries of one answer -1.

VORNAK_BUILTIN(path_add) {
    result = RValue_MakeReal(Path_Add());
}
VORNAK_BUILTIN(path_exists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Path_Exists(args.Int32(0)));
}
// Whether anything was deleted is not passed on to the script; path_exists is the way to ask.
VORNAK_BUILTIN(path_delete) {
    const BuiltinArgs args(argc, argv);
    Path_Delete(args.Int32(0));
}
VORNAK_BUILTIN(path_duplicate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Path_Duplicate(args.Int32(0)));
}
VORNAK_BUILTIN(path_assign) {
    const BuiltinArgs args(argc, argv);
    // The target comes first, so the path that changes is argument 0. A self-assignment is
    // reported by Path_Assign itself.
    const int32_t target = args.Int32(0), source = args.Int32(1);
    Path_Assign(target, source);
}
VORNAK_BUILTIN(path_append) {
    const BuiltinArgs args(argc, argv);
    GamePath* path = Path_Get(args.Int32(0));
    const GamePath* appended = Path_Get(args.Int32(1));
    // Only the edited path is tested here; Append itself accepts null for the other. Both may be
    // the same path.
    if (path != nullptr) path->Append(appended);
}
VORNAK_BUILTIN(path_get_name) {
    const BuiltinArgs args(argc, argv);
    // A missing path gives the text "<undefined>" here, not -1.
    Builtin_SetText(result, Path_GetName(args.Int32(0)));
}

VORNAK_BUILTIN(path_add_point) {
    const BuiltinArgs args(argc, argv);
    GamePath* path = Path_Get(args.Int32(0));
    const float x = args.Float(1), y = args.Float(2), speed = args.Float(3);
    // The new point's index is dropped, so a script gets it from path_get_number minus one.
    if (path != nullptr) path->AddPoint(x, y, speed);
}
/// path_insert_point and path_change_point: (path, n, x, y, speed).
template <void (GamePath::*Edit)(int32_t, float, float, float)> VORNAK_BUILTIN(PathPointEdit) {
    const BuiltinArgs args(argc, argv);
    GamePath* path = Path_Get(args.Int32(0));
    const int32_t n = args.Int32(1);
    const float x = args.Float(2), y = args.Float(3), speed = args.Float(4);
    // InsertPoint and ChangePoint share this signature but not their range: n equal to the point
    // count inserts at the end, while changing there does nothing.
    if (path != nullptr) (path->*Edit)(n, x, y, speed);
}
/// The edits that take only the path.
template <void (GamePath::*Edit)()> VORNAK_BUILTIN(PathEdit) {
    const BuiltinArgs args(argc, argv);
    GamePath* path = Path_Get(args.Int32(0));
    if (path != nullptr) (path->*Edit)();
}
/// The edits that take the path and two numbers.
template <void (GamePath::*Edit)(float, float)> VORNAK_BUILTIN(PathEdit2) {
    const BuiltinArgs args(argc, argv);
    GamePath* path = Path_Get(args.Int32(0));
    const float a = args.Float(1), b = args.Float(2);
    if (path != nullptr) (path->*Edit)(a, b);
}
/// The edits that take the path and one value, read with `Read`.
template <auto Read, auto Edit> VORNAK_BUILTIN(PathSetter) {
    const BuiltinArgs args(argc, argv);
    GamePath* path = Path_Get(args.Int32(0));
    // The reader fixes the type of the value, so it has to suit the parameter of Edit: UInt32 goes
    // with SetKind, Bool with SetClosed and Float with Rotate. A mismatched pair may still compile
    // through an implicit conversion.
    const auto value = (args.*Read)(1);
    if (path != nullptr) (path->*Edit)(value);
}

// These small functions give the getters one signature returning double, which PathGetter needs as
// its template argument; the methods themselves return float, integers or bool.
double Length(const GamePath& p) {
    return p.GetLength();
}
double Kind(const GamePath& p) {
    return p.GetKind();
}
double Closed(const GamePath& p) {
    return p.IsClosed() ? 1.0 : 0.0;
}
double Precision(const GamePath& p) {
    return p.GetPrecision();
}
double PointCount(const GamePath& p) {
    return p.GetPointCount();
}
template <double (*Get)(const GamePath&)> VORNAK_BUILTIN(PathGetter) {
    const BuiltinArgs args(argc, argv);
    const GamePath* path = Path_Get(args.Int32(0));
    // Lengths, kinds, closed flags and point counts are not negative, so for them -1 can only mean
    // a missing path.
    result = RValue_MakeReal(path != nullptr ? Get(*path) : -1.0);
}

double PointX(const GamePath& p, int32_t n) {
    return p.GetPoint(n).x;
}
double PointY(const GamePath& p, int32_t n) {
    return p.GetPoint(n).y;
}
double PointSpeed(const GamePath& p, int32_t n) {
    return p.GetPoint(n).speed;
}
/// Control point n; a point out of range reads as zeros.
template <double (*Get)(const GamePath&, int32_t)> VORNAK_BUILTIN(PathPointGetter) {
    const BuiltinArgs args(argc, argv);
    const GamePath* path = Path_Get(args.Int32(0));
    const int32_t n = args.Int32(1);
    // Coordinates can be -1 themselves, so here the answer alone does not prove that the path is
    // missing. An existing path with n out of range gives 0 instead.
    result = RValue_MakeReal(path != nullptr ? Get(*path, n) : -1.0);
}

// Each of these runs a full GetPosition, so a script reading x, y and speed at one t searches the
// polyline three times.
double AtX(const GamePath& p, float t) {
    return p.GetX(t);
}
double AtY(const GamePath& p, float t) {
    return p.GetY(t);
}
double AtSpeed(const GamePath& p, float t) {
    return p.GetSpeed(t);
}
/// The position at fraction t of the path's length.
template <double (*Get)(const GamePath&, float)> VORNAK_BUILTIN(PathPositionGetter) {
    const BuiltinArgs args(argc, argv);
    const GamePath* path = Path_Get(args.Int32(0));
    const float t = args.Float(1);
    // A fraction outside 0 to 1 reads the nearest end of the path, as GetPosition clamps it: t =
    // 1.5 answers the same as t = 1.
    result = RValue_MakeReal(path != nullptr ? Get(*path, t) : -1.0);
}

// The number in each entry matches the arguments its handler reads: path_rescale reads arguments 0
// to 2 and is listed with 3. Keep both in step when changing a handler. PathSetter also serves
// path_delete_point and path_rotate, since they too take the path and one value.
constexpr BuiltinEntry kBuiltins[] = {
    {"path_add", path_add, 0},
    {"path_exists", path_exists, 1},
    {"path_delete", path_delete, 1},
    {"path_duplicate", path_duplicate, 1},
    {"path_assign", path_assign, 2},
    {"path_append", path_append, 2},
    {"path_get_name", path_get_name, 1},
    {"path_get_length", PathGetter<Length>, 1},
    {"path_get_kind", PathGetter<Kind>, 1},
    {"path_get_closed", PathGetter<Closed>, 1},
    {"path_get_precision", PathGetter<Precision>, 1},
    {"path_get_number", PathGetter<PointCount>, 1},
    {"path_get_point_x", PathPointGetter<PointX>, 2},
    {"path_get_point_y", PathPointGetter<PointY>, 2},
    {"path_get_point_speed", PathPointGetter<PointSpeed>, 2},
    {"path_get_x", PathPositionGetter<AtX>, 2},
    {"path_get_y", PathPositionGetter<AtY>, 2},
    {"path_get_speed", PathPositionGetter<AtSpeed>, 2},
    {"path_set_kind", PathSetter<&BuiltinArgs::UInt32, &GamePath::SetKind>, 2},
    {"path_set_closed", PathSetter<&BuiltinArgs::Bool, &GamePath::SetClosed>, 2},
    {"path_set_precision", PathSetter<&BuiltinArgs::Int32, &GamePath::SetPrecision>, 2},
    {"path_add_point", path_add_point, 4},
    {"path_insert_point", PathPointEdit<&GamePath::InsertPoint>, 5},
    {"path_change_point", PathPointEdit<&GamePath::ChangePoint>, 5},
    {"path_delete_point", PathSetter<&BuiltinArgs::Int32, &GamePath::DeletePoint>, 2},
    {"path_clear_points", PathEdit<&GamePath::Clear>, 1},
    {"path_reverse", PathEdit<&GamePath::Reverse>, 1},
    {"path_mirror", PathEdit<&GamePath::Mirror>, 1},
    {"path_flip", PathEdit<&GamePath::Flip>, 1},
    {"path_rotate", PathSetter<&BuiltinArgs::Float, &GamePath::Rotate>, 2},
    {"path_rescale", PathEdit2<&GamePath::Rescale>, 3},
    {"path_shift", PathEdit2<&GamePath::Shift>, 3},
};

} // namespace

// The handlers and the table are local to this namespace block, so scripts can reach them only
// after this has run.
void Builtins_RegisterPaths() {
    Builtins_AddAll(kBuiltins);
}

} // namespace vornak
