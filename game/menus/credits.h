#pragma once

// What the credits' events share.
namespace vornak::game::menu {

/// The title of the page that names the studio's people; it is drawn in the names' font.
inline constexpr const char* kStudioName = "Palewick";
inline constexpr int kCreditGlowPoints = 16;

} // namespace vornak::game::menu
