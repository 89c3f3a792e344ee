#include "game/facade/script_constants.h"
#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The movement section: the step's speed becomes a change of position through the level's grid
// collision, the path-grid cell that enemies find the player by, and the coarse facing.
namespace vornak::game {
namespace {

constexpr double kMovingThreshold = 0.5;
constexpr double kContactMargin = 12;
constexpr double kContactAccelerationCap = 1;
constexpr double kRoomMarginSide = 6;
constexpr double kRoomMarginTop = 16;
constexpr double kRoomMarginBottom = 4;

/// The mask's bounding box grown on every side for the enemy contact test. The box belongs to
/// the sprite resource, so every instance with that mask sees it: it is put back on every exit.
class GrownMaskBox {
  public:
    GrownMaskBox(GameCode& code, const Value& mask)
        : m_code(code), m_mask(mask), m_left(code.Call(builtin::sprite_get_bbox_left, mask)),
          m_top(code.Call(builtin::sprite_get_bbox_top, mask)),
          m_right(code.Call(builtin::sprite_get_bbox_right, mask)),
          m_bottom(code.Call(builtin::sprite_get_bbox_bottom, mask)) {
        m_code.Call(builtin::sprite_set_bbox, m_mask, m_left - kContactMargin, m_top - kContactMargin,
                    m_right + kContactMargin, m_bottom + kContactMargin);
    }
    ~GrownMaskBox() { m_code.Call(builtin::sprite_set_bbox, m_mask, m_left, m_top, m_right, m_bottom); }
    GrownMaskBox(const GrownMaskBox&) = delete;
    GrownMaskBox& operator=(const GrownMaskBox&) = delete;

  private:
    GameCode& m_code;
    Value m_mask, m_left, m_top, m_right, m_bottom;
};

} // namespace

void PlayerStep::Movement() {
    m_baseSpeed = m_code.Self(var::move_speed) * m_code.Self(var::acceleration);
    m_moving = m_baseSpeed > kMovingThreshold;
    if (!m_moving) return;
    UpdateGridPosition();
    Value direction = m_code.Self(var::current_direction);
    if (m_code.Self(var::knock_damage) > 0) direction = m_code.Self(var::knock_direction);
    const Value distance = m_baseSpeed * m_delta;
    if (m_code.Self(var::noclip)) {
        m_code.Self(var::x) += m_code.Call(builtin::lengthdir_x, distance, direction);
        m_code.Self(var::y) += m_code.Call(builtin::lengthdir_y, distance, direction);
    } else {
        MoveWithCollision(distance, direction);
    }
    ClampToRoom();
    FaceTravelDirection();
}

// The cell under the player, or the first free one of its four neighbours when it is blocked;
// with all of them blocked the last free cell stays.
void PlayerStep::UpdateGridPosition() {
    const Value grid = m_code.Global(var::path_grid);
    const Value size = m_code.Global(var::path_grid_size);
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    Value column = m_code.Call(builtin::round, x / size);
    Value row = m_code.Call(builtin::round, y / size);
    if (column * size == m_code.Self(var::grid_pos_x) && row * size == m_code.Self(var::grid_pos_y)) return;
    const auto takeCell = [&](const Value& c, const Value& r) {
        m_code.Self(var::grid_pos_x) = c * size + size * 0.5;
        m_code.Self(var::grid_pos_y) = r * size + size * 0.5;
    };
    if (m_code.Call(builtin::mp_grid_get_cell, grid, column, row) == 0) {
        takeCell(column, row);
        return;
    }
    for (int32_t side = 0; side < 4; ++side) {
        column = m_code.Call(builtin::round, (x + m_code.Call(builtin::lengthdir_x, size, side * 90)) / size);
        row = m_code.Call(builtin::round, (y + m_code.Call(builtin::lengthdir_y, size, side * 90)) / size);
        if (m_code.Call(builtin::mp_grid_get_cell, grid, column, row) == 0) {
            takeCell(column, row);
            return;
        }
    }
}

void PlayerStep::MoveWithCollision(const Value& distance, Value& direction) {
    const Value facing = m_code.Self(var::current_direction);
    const Value probeX = m_code.Self(var::x) + m_code.Call(builtin::lengthdir_x, distance, facing);
    const Value probeY = m_code.Self(var::y) + m_code.Call(builtin::lengthdir_y, distance, facing);
    // Blocked ahead: the raw held direction replaces the smoothed one (and a knock-back's).
    if (!m_code.Script(scr_place_free, probeX, probeY) && m_intents.wants_move)
        direction = m_code.Self(var::move);
    Value enemy(kNoone);
    {
        const GrownMaskBox grown(m_code, CollisionSprite());
        enemy = m_code.Call(builtin::instance_place, probeX, probeY, obj::obj_enemy_parent);
    }
    if (enemy != kNoone && m_code.On(enemy.int32(), var::collide_with_player)) {
        // Touching an enemy stops a run from the next step on.
        m_code.Self(var::acceleration) =
            m_code.Call(builtin::min, m_code.Self(var::acceleration), kContactAccelerationCap);
        if (!m_code.Call(builtin::place_free, m_code.Self(var::xprevious), m_code.Self(var::yprevious)))
            m_code.On(enemy.int32(), var::solid) = Value::Bool(false);
    }
    m_code.Script(scr_moveto, distance, direction);
}

// The player has no separate mask (-1): its box is the shown sprite's, and growing sprite -1
// would grow nothing, leaving the contact margin out.
Value PlayerStep::CollisionSprite() const {
    const Value mask = m_code.Self(var::mask_index);
    return mask != -1 ? mask : m_code.Self(var::sprite_index).Get();
}

void PlayerStep::ClampToRoom() {
    m_code.Self(var::x) = m_code.Call(builtin::clamp, m_code.Self(var::x), kRoomMarginSide,
                                      m_code.Self(var::room_width) - kRoomMarginSide);
    m_code.Self(var::y) = m_code.Call(builtin::clamp, m_code.Self(var::y), kRoomMarginTop,
                                      m_code.Self(var::room_height) - kRoomMarginBottom);
}

// Octants of 45 degrees of the way actually travelled: 0 and 8 right, 2 up, 4 left, 6 down.
void PlayerStep::FaceTravelDirection() {
    if (!m_code.Self(var::update_sprite_direction)) {
        m_code.Self(var::update_sprite_direction) = 1;
        return;
    }
    const Value octant = m_code.Call(
        builtin::round, m_code.Call(builtin::point_direction, m_code.Self(var::xprevious),
                                    m_code.Self(var::yprevious), m_code.Self(var::x), m_code.Self(var::y)) /
                            45);
    m_code.Self(var::vertical_dir) = octant >= 1 && octant <= 3 ? 0 : 1;
    if (ActIs(kActAim) || ActIs(kActAimSecond) || ActIs(kActKnockBack) || ActIs(kActParry)) return;
    if (octant == 2 || octant == 6) {
        m_code.Self(var::horizontal_dir) = 0;
    } else if (octant < 2 || octant > 6) {
        m_code.Self(var::horizontal_dir) = 1;
        m_code.Self(var::image_xscale) = 1;
    } else {
        m_code.Self(var::horizontal_dir) = -1;
        m_code.Self(var::image_xscale) = -1;
    }
}

} // namespace vornak::game
