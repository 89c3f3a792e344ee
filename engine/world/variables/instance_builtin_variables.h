#pragma once

/// The registrations of the instance block of the built-in variable table, in table order
/// when called in the order BuiltinVariables_RegisterInstance calls them.
namespace vornak {

/// x .. gravity_direction.
void InstanceVariables_RegisterMotion();
/// in_collision_tree .. bbox_bottom.
void InstanceVariables_RegisterIdentity();
/// sprite_index .. mask_index.
void InstanceVariables_RegisterImage();
/// path_index .. timeline_loop.
void InstanceVariables_RegisterPathAndTimeline();
/// phy_rotation .. phy_col_normal_y.
void InstanceVariables_RegisterPhysics();
/// layer.
void InstanceVariables_RegisterLayer();

} // namespace vornak
