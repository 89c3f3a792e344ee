#pragma once

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/enemies/enemy_test.h"

/// What the spike tests share: a spawner made as its creators make one, and its waves as they
/// come, each spike seen from the spawner's centre.
namespace vornak::game::testing {

class SpikesTest : public EnemyTest {
  protected:
    /// Where the spawners stand: the middle of the 1024 px room, room for the widest rings.
    static constexpr double kCentre = 512;

    /// Frame times whose game steps have a delta_multiplier of 1 and 2 (a hair over, as the
    /// game's delta comes out of the frame time).
    static constexpr int64_t kSixtiethFrame = 16667;
    static constexpr int64_t kThirtiethFrame = 33334;

    struct Spike {
        int32_t id;
        double angle, distance, duration;
    };
    struct Wave {
        int step;
        std::vector<Spike> spikes;
    };

    static int32_t Spawner() {
        return CallBuiltin("instance_create_layer", kCentre, kCentre, "Instances", obj::obj_spike_spawner)
            .int32();
    }
    static bool Exists(int32_t id) { return CallBuiltin("instance_exists", id).real() != 0; }

    /// Steps frames of `frame` microseconds until the spawner has gone (at most `cap` steps),
    /// collecting the spikes of `spikeObject` each step made.
    std::vector<Wave> RunSpawner(int32_t spawner, int32_t spikeObject, int cap = 400,
                                 int64_t frame = kSixtiethFrame) {
        std::vector<Wave> waves;
        std::set<int32_t> seen;
        for (int step = 1; step <= cap && Exists(spawner); ++step) {
            Step(1, frame);
            Wave wave{step, {}};
            const int count = static_cast<int>(CallBuiltin("instance_number", spikeObject).real());
            for (int i = 0; i < count; ++i) {
                const int32_t id = CallBuiltin("instance_find", spikeObject, i).int32();
                if (!seen.insert(id).second) continue;
                const double x = GetVariable(id, var::x).real(), y = GetVariable(id, var::y).real();
                wave.spikes.push_back({id, CallBuiltin("point_direction", kCentre, kCentre, x, y).real(),
                                       CallBuiltin("point_distance", kCentre, kCentre, x, y).real(),
                                       GetVariable(id, var::duration).real()});
            }
            if (!wave.spikes.empty()) waves.push_back(wave);
        }
        return waves;
    }

    static CInstance* InstanceOf(int32_t id) { return Instance_Find(nullptr, nullptr, id, 0); }

    /// A spike of `object` at (x, y) as the spawner raises one: made on "Instances", then given its
    /// duration.
    static int32_t SpikeAt(int32_t object, double x, double y, double duration) {
        const int32_t id = CallBuiltin("instance_create_layer", x, y, "Instances", object).int32();
        SetVariable(id, var::duration, duration);
        return id;
    }

    /// The player on (x, y), with a box wide enough to touch a spike standing there.
    static int32_t PlayerOn(double x, double y) {
        const int32_t player = IdOf(PlayerAt(x, y));
        CallBuiltin("sprite_set_bbox", kBoxSprite, 0, 0, 64, 64);
        SetVariable(player, var::sprite_index, kBoxSprite);
        SetVariable(player, var::mask_index, kBoxSprite);
        return player;
    }

    /// The difference of two headings in degrees, folded into (-180, 180].
    static double AngleBetween(double a, double b) {
        double d = std::fmod(a - b, 360.0);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }
};

} // namespace vornak::game::testing
