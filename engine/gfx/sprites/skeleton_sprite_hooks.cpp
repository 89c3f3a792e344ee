/*
 * Holds one unowned pointer to the installed hooks, which must outlive its installation here.
 */
#include "engine/gfx/sprites/skeleton_sprite_hooks.h"

namespace vornak {

namespace {
SkeletonSpriteHooks* g_hooks = nullptr;
} // namespace

SkeletonSpriteHooks* SkeletonSprite_Hooks() {
    return g_hooks;
}

void SkeletonSprite_SetHooks(SkeletonSpriteHooks* hooks) {
    g_hooks = hooks;
}

} // namespace vornak
