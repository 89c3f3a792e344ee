/*
 * Holds the single installed particle service and steps through its depth groups, the caller
 * keeping the next waiting depth between calls.
 */
#include "engine/gfx/draw/particle_draw_services.h"

#include <algorithm>

#include "engine/gfx/device/view_projection.h"

namespace vornak {

namespace {
ParticleDrawServices* g_services = nullptr;
} // namespace

ParticleDrawServices* ParticleDraw_Services() {
    return g_services;
}

void ParticleDraw_SetServices(ParticleDrawServices* services) {
    g_services = services;
}

float ParticleDraw_DrawDownTo(float next, float depth) {
    if (g_services == nullptr) return kNoParticleDepth;
    // The first test ends a walk whose target is kNoParticleDepth itself, where the second alone
    // would stay true. The cap below changes only the drawing depth; the service still gets the
    // real one.
    while (next > kNoParticleDepth && next >= depth) {
        GR_SetDepth(std::min(next, kParticleDrawDepthCap));
        g_services->DrawAtDepth(next);
        next = g_services->NextDepthBelow(next);
    }
    return next;
}

} // namespace vornak
