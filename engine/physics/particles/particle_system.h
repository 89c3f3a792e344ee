#pragma once

#include <cstdint>
#include <vector>

/// Particle systems: containers of short-lived particles addressed by an integer index, with
/// their emitters. Particles live in one array per system, oldest first; slots at or past the
/// count hold leftovers that the next creation overwrites. Main thread only.
namespace vornak {

struct Particle {
    bool alive = false;
    int32_t type = 0;
    int32_t age = 0;
    int32_t lifetime = 0;
    float x = 0, y = 0;
    float xprevious = 0, yprevious = 0;
    float speed = 0;
    float direction = 0; ///< degrees, 0 = right, 90 = up
    float angle = 0;     ///< drawing angle, degrees
    uint32_t colour = 0; ///< red in the low byte
    float alpha = 0;
    float size = 0;
    int32_t frameOffset = 0;
    int32_t wigglePhase = 0;
    /// How many spawns within the running update led to this particle (0 outside an update).
    int32_t spawnDepth = 0;
};

/// Emitter shapes, as game code names them.
enum ParticleEmitterShape : int32_t {
    kEmitterRectangle = 0,
    kEmitterEllipse = 1,
    kEmitterDiamond = 2,
    kEmitterLine = 3,
};

struct CParticleEmitter {
    bool inUse = false;
    int32_t streamCount = 0;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int32_t distribution = 0;
    int32_t shape = 0;
    int32_t streamType = 0;
};

struct CParticleSystem {
    /// The array's size is the particle capacity.
    std::vector<Particle> particles;
    int32_t count = 0;
    /// Every emitter slot ever made; a destroyed one only clears its in-use flag.
    std::vector<CParticleEmitter> emitters;
    bool oldToNew = true;
    float depth = 0;
    float x = 0, y = 0;
    bool automaticUpdate = true;
    bool automaticDraw = true;
    int32_t elementId = -1;
    bool roomOwned = false;
};

/// The system in that slot, or null.
CParticleSystem* ParticleSystem_Get(int32_t index);
/// Number of slots ever made (room end and start walk them).
int32_t ParticleSystem_SlotCount();
/// Number of slots holding a system.
int32_t Particle_CountSystems();

/// A new system, placed on layer `layerId` (-1: none given) in the room-layer mode; -1 when it
/// cannot be placed. Not `persistent`: destroyed at room end.
int32_t Particle_CreateSystem(int32_t layerId, bool persistent);
/// Particles and emitters freed, every setting back to its start, off its layer.
void ParticleSystem_Reset(int32_t index);
void ParticleSystem_Destroy(int32_t index);
/// Frees every particle of the system; count and capacity 0.
void ParticleSystem_ClearParticles(int32_t index);

/// Creates `n` particles of `type` at (x, y); reports a bad system or type on the debug output.
/// Answers the index of the first particle made (the count before), or -1 when none was made.
int32_t Particle_Create(int32_t system, float x, float y, int32_t type, int32_t n);
/// Particle_Create, then every new particle takes `colour`.
void Particle_CreateColour(int32_t system, float x, float y, int32_t type, uint32_t colour, int32_t n);
/// Makes room for `n` more particles: the array grows to exactly count + n slots when it is not
/// larger than that.
void ParticleSystem_Reserve(CParticleSystem& system, int32_t n);

/// The global count of emitters in use.
int32_t& Particle_LiveEmitters();

/// Destroys every type and system and frees both tables (game restart).
void Particle_ClearAll();
/// Particle_ClearAll and the built-in shape textures (end of the program).
void Particle_Shutdown();

} // namespace vornak
