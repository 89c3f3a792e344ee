#pragma once

#include <string>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

/// A Grove beast made by its own Create event at (400, 400) in an open level room, facing left,
/// stepped by its own Step event, as the Solya enemies are.
namespace vornak::game::testing {

class GroveTest : public SolyaTest {
  protected:
    /// The sounds started and the objects created during one step, in order: a sound as its
    /// number, a creation as "create <object>". The step is a new one for the once-per-step sounds.
    std::vector<std::string> EffectsOfStep() {
        CallBuiltin("ds_list_clear", GetVariable(obj::obj_audio_handler, var::in_step_sfx));
        CallRecorder recorder({"audio_play_sound_on", "instance_create_layer"});
        StepEnemy();
        std::vector<std::string> effects;
        for (const RecordedCall& call : recorder.Calls()) {
            if (call.name == "audio_play_sound_on")
                effects.push_back(std::to_string(static_cast<int>(call.Numbers()[1])));
            else // x, y, the layer's name, the object
                effects.push_back("create " + std::to_string(static_cast<int>(call.args[3].real())));
        }
        return effects;
    }
    /// A player who dodges every dodgeable hit.
    void Dodging() const { SetVariable(IdOf(m_player), var::dodging, 1); }
    /// A player on the enemy's left who parries, facing it.
    void Parries() const {
        SetVariable(IdOf(m_player), var::block_state, 3);
        SetVariable(IdOf(m_player), var::image_xscale, 1);
    }
};

} // namespace vornak::game::testing
