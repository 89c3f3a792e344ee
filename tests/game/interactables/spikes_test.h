#pragma once

#include <string>

#include "tests/game/interactables/interactables_test.h"
#include "tests/game/render/render_test.h"

/// What the tests of the spike gates, their hearts and the reversed gates share: steps in which
/// delta is 1, gates and hearts placed as a level's records place them, and the count of the
/// sounds and blood bursts their steps make.
namespace vornak::game::testing {

class SpikesTest : public ItemInteractablesTest {
  protected:
    void SetUp() override {
        ItemInteractablesTest::SetUp();
        SetVariable(obj::obj_game_handler, var::current_level, Value("Shore"));
        if (InstanceCount(obj::obj_deactivation_handler) == 0) Make(obj::obj_deactivation_handler);
    }
    /// A step 30 frames a second long, in which delta is 1.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            Step(1, 33333);
    }
    static CInstance* Gate(double x = 300, double y = 200, double sprite = spr::spr_1733) {
        CInstance* gate = Make(obj::obj_shortcut_spikes, x, y, "Asset_instances");
        SetVariable(gate, var::sprite_index, sprite);
        return gate;
    }
    static Value ActiveList() { return GetVariable(obj::obj_deactivation_handler, var::active_list); }
    static bool KeptActive(const CInstance* instance) {
        return CallBuiltin(builtin::ds_list_find_index, ActiveList(), instance->id).real() != -1;
    }
    /// How often `sound` was started among the recorded calls.
    static int Played(const CallRecorder& recorder, double sound) {
        int count = 0;
        for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on"))
            if (call.args[1].real() == sound) ++count;
        return count;
    }
    /// The blood bursts thrown upwards: each asks for its own speed between 2 and 12.
    static int Bursts(const CallRecorder& recorder) {
        int count = 0;
        for (const RecordedCall& call : recorder.CallsOf("random_range"))
            if (call.args[0].real() == 2 && call.args[1].real() == 12) ++count;
        return count;
    }
};

} // namespace vornak::game::testing
