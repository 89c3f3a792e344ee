// 200 instances advancing the player's parry row (row 0: a speed, block state and weapon pose on
// every frame, restarted when it ends) one step at a time, through the animation scripts on the
// booted game, against the same playback over plain C++ structs holding the row. Ten thousand
// iterations are ten thousand steps. Targets: at most 5x, and no allocation per advance (the
// allocations_per_advance counter). Visiting the instances from outside costs what an instance's
// own step event does not pay, so each step also times a pass that only visits them and reports
// the difference as its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench/game/engine_map_read.h"
#include "bench/game/ratio_report.h"
#include "game/animation/animation_rows.h"
#include "game/animation/keyframe_property.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

namespace {

std::atomic<long> g_allocations{0};

} // namespace

// Not inlined: g++ would see the free of a block from operator new at each delete and warn of a
// mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace vornak::game {
namespace {

constexpr int kInstances = 200;
constexpr int32_t kRow = 0;
constexpr double kDeltaMultiplier = 1; // 60 steps a second
constexpr double kTolerance = 1e-5;

/// The booted game with its tables built and the animated instances made.
class BenchGame : public testing::GameTest {
  public:
    BenchGame() {
        Boot();
        StepUntilLogged("-> Init Phase: Localization handler created", 80);
        testing::SetVariable(obj::obj_localization_handler, var::loaded, Value::Bool(true));
        StepUntilLogged("-> Init Phase: Attack handler", 80);
        testing::SetVariable(kTargetGlobal, var::delta_multiplier, Value(kDeltaMultiplier));
        const GameCode code("bench", nullptr, nullptr);
        for (int i = 0; i < kInstances; ++i) {
            const int32_t id =
                code.Call(builtin::instance_create_layer, 0, 0, "Instances", obj::obj_debugger).int32();
            instances.push_back(id);
        }
        Each([](GameCode& self) {
            self.Self(var::is_player) = Value(1);
            self.Self(var::melee_speed) = Value(1.1);
            self.Self(var::weapon_animation) = self.Script(scr_weapon_animation, 0, 0, 0);
            self.Script(scr_animation_start, Row());
        });
    }
    void TestBody() override {}

    static Value Row() { return testing::GetGlobal(var::player_animations).at(kRow); }

    template <typename Body> void Each(Body&& body) {
        GameCode code("bench", nullptr, nullptr);
        for (int32_t id : instances)
            code.With(id, [&] { body(code); });
    }

    std::vector<int32_t> instances;
};

/// One game for the whole program: booting it is the expensive part, and the engine holds one.
BenchGame& Game() {
    static BenchGame* game = new BenchGame();
    return *game;
}

/// CPU seconds of this thread, as the other benchmarks here are reported: on a loaded machine the
/// wall clock also counts the time other programs ran.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_AdvanceThroughTheScripts(benchmark::State& state) {
    BenchGame& game = Game();
    const Value row = BenchGame::Row();
    long advances = 0;
    double visitSeconds = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        const double start = ThreadSeconds();
        game.Each([&](GameCode& self) {
            if (static_cast<bool>(self.Script(scr_animation_advance))) self.Script(scr_animation_start, row);
        });
        const double visitStart = ThreadSeconds();
        game.Each([](GameCode&) {});
        const double visitEnd = ThreadSeconds();
        const double stepSeconds = visitStart - start;
        const double visit = visitEnd - visitStart;
        visitSeconds += visit;
        state.SetIterationTime(std::max(stepSeconds - visit, 0.0));
        advances += kInstances;
    }
    state.counters["allocations_per_advance"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(advances);
    state.counters["visit_ns_subtracted_per_advance"] = visitSeconds * 1e9 / static_cast<double>(advances);
    state.SetItemsProcessed(advances);
}
BENCHMARK(BM_AdvanceThroughTheScripts)->Iterations(10000)->UseManualTime();

/// A frame or end callback of the plain row: a function run on the instance.
struct PlainInstance;
using PlainCallback = void (*)(PlainInstance&);

/// The baseline: the row as plain structs, a keyframe's missing values keeping the variable.
struct PlainKeyframe {
    double speed;
    std::optional<double> roll, heavy, advantage, block, move, resistance;
    std::optional<std::array<double, 9>> pose;
    std::vector<PlainCallback> callbacks;
};

struct PlainAnimation {
    int32_t sprite;
    std::vector<PlainKeyframe> keyframes;
    std::vector<PlainCallback> endCallbacks;
};

/// An animated instance's variables; `None::kNone` is the value that names no animation playing,
/// and its type the type that names one.
template <typename None> struct Animated {
    using Animation = std::remove_const_t<decltype(None::kNone)>;
    static constexpr Animation kNone = None::kNone;
    Animation current = kNone;
    double progress = 0, speed = 0, roll = 0, heavy = 0, advantage = 0, block = 0, move = 1, image = 0;
    double imageSpeed = 1, newActionReady = 0, loopTimes = -1, resistance = 0, canBeDamaged = 1;
    double meleeSpeed = 1.1;
    int32_t sprite = 0;
    bool isPlayer = true;
    std::array<double, 9> weapon{};
};
struct NoPlainAnimation {
    static constexpr const PlainAnimation* kNone = nullptr;
};
struct PlainInstance : Animated<NoPlainAnimation> {};

PlainAnimation PlainRow() {
    const AnimationRow& source = PlayerAnimationRows().front();
    const GameCode code("bench", nullptr, nullptr);
    const int32_t frames = code.Call(builtin::sprite_get_number, source.sprite).int32();
    PlainAnimation animation{
        source.sprite,
        std::vector<PlainKeyframe>(static_cast<size_t>(frames),
                                   PlainKeyframe{source.speed, {}, {}, {}, {}, {}, {}, {}, {}}),
        {}};
    std::vector<PlainKeyframe>& row = animation.keyframes;
    for (const RowSetting& setting : source.settings) {
        const int32_t frame = setting.frame < 0 ? frames + setting.frame : setting.frame;
        PlainKeyframe& keyframe = row[static_cast<size_t>(frame)];
        switch (setting.property) {
        case keyframe_property::kAnimationSpeed:
            keyframe.speed = setting.value;
            break;
        case keyframe_property::kRollAllowed:
            keyframe.roll = setting.value;
            break;
        case keyframe_property::kHeavyAttackAllowed:
            keyframe.heavy = setting.value;
            break;
        case keyframe_property::kHeavyAttackAdvantage:
            keyframe.advantage = setting.value;
            break;
        case keyframe_property::kMoveSpeed:
            keyframe.move = setting.value;
            break;
        case keyframe_property::kBlockState:
            keyframe.block = setting.value;
            break;
        case keyframe_property::kDamageResistance:
            keyframe.resistance = setting.value;
            break;
        default:
            break;
        }
    }
    // Positions from the sprite's origin moved by the row's correction, as the table is built.
    const double referenceX =
        code.Call(builtin::sprite_get_xoffset, source.sprite).real() + source.correctionX;
    const double referenceY =
        code.Call(builtin::sprite_get_yoffset, source.sprite).real() + source.correctionY;
    for (const RowPose& pose : source.poses)
        for (int32_t frame = pose.first; frame <= pose.last; ++frame)
            row[static_cast<size_t>(frame)].pose = std::array<double, 9>{
                0,           pose.x - referenceX, pose.y - referenceY, pose.angle, pose.image,
                pose.xscale, pose.yscale,         pose.behind,         pose.aim};
    return animation;
}

/// The frames of each sprite, as sprite_get_number answers.
class SpriteFrames {
  public:
    explicit SpriteFrames(int32_t sprite) : m_frames(static_cast<size_t>(sprite) + 1, 0) {
        const GameCode code("bench", nullptr, nullptr);
        m_frames[static_cast<size_t>(sprite)] = code.Call(builtin::sprite_get_number, sprite).real();
    }
    double Of(int32_t sprite) const { return m_frames[static_cast<size_t>(sprite)]; }

  private:
    std::vector<double> m_frames;
};

/// The playback of scr_animation_start and scr_animation_advance over an animation that
/// `Source` reads: Sprite, Perform(self, animation, frame) and EndCallbacks(self, animation).
template <typename Source> class Playback {
  public:
    Playback(const Source& source, const SpriteFrames& frames) : m_source(source), m_frames(frames) {}

    template <typename Instance, typename Animation> void Start(Instance& self, Animation animation) const {
        self.current = animation;
        self.progress = 0;
        self.sprite = m_source.Sprite(animation, self.sprite);
        self.image = 0;
        self.newActionReady = 0;
        self.heavy = 0;
        self.loopTimes = -1;
        m_source.Perform(self, animation, 0);
    }

    template <typename Instance> bool Advance(Instance& self) const {
        const auto animation = self.current;
        if (animation == Instance::kNone) return false;
        self.imageSpeed = 0;
        const double previous = std::floor(self.progress);
        const double progress = self.progress + std::max(self.speed, 0.0) * kDeltaMultiplier;
        self.progress = progress;
        const double current = std::floor(progress);
        if (std::fabs(current - previous) <= kTolerance) return false;
        const double frames = m_frames.Of(self.sprite);
        for (double frame = previous + 1; frame <= current && frame < frames; ++frame) {
            self.image = frame;
            m_source.Perform(self, animation, frame);
            if (self.current != animation || self.progress != progress) return false;
        }
        if (current < frames) return false;
        m_source.EndCallbacks(self, animation);
        self.progress = 0;
        self.current = Instance::kNone;
        return true;
    }

  private:
    const Source& m_source;
    const SpriteFrames& m_frames;
};

/// A keyframe's values becoming the instance's variables, from whatever holds them: `get(key,
/// fallback)` reads one property, `pose(element)` one element of the pose read last.
template <typename Instance, typename Read> void ApplyKeyframe(Instance& self, const Read& read) {
    if (read.HasPose()) {
        self.weapon[0] = 1;
        for (size_t i = 1; i < self.weapon.size(); ++i)
            self.weapon[i] = read.PoseElement(i);
    } else {
        self.weapon[0] = 0;
    }
    self.speed = read.Get(keyframe_property::kAnimationSpeed, 1);
    self.move = read.Get(keyframe_property::kMoveSpeed, 1);
    if (self.isPlayer) {
        self.speed *= self.meleeSpeed;
        self.roll = read.Get(keyframe_property::kRollAllowed, self.roll);
        self.heavy = read.Get(keyframe_property::kHeavyAttackAllowed, self.heavy);
        self.advantage = read.Get(keyframe_property::kHeavyAttackAdvantage, self.advantage);
        self.block = read.Get(keyframe_property::kBlockState, self.block);
    } else {
        self.resistance = read.Get(keyframe_property::kDamageResistance, self.resistance);
        self.canBeDamaged = self.resistance < 1 ? 1 : 0;
    }
}

/// The plain row's keyframe, read field by field.
class PlainRead {
  public:
    explicit PlainRead(const PlainKeyframe& keyframe) : m_keyframe(keyframe) {}
    bool HasPose() const { return m_keyframe.pose.has_value(); }
    double PoseElement(size_t i) const { return (*m_keyframe.pose)[i]; }
    double Get(int32_t property, double fallback) const {
        switch (property) {
        case keyframe_property::kAnimationSpeed:
            return m_keyframe.speed;
        case keyframe_property::kMoveSpeed:
            return m_keyframe.move.value_or(fallback);
        case keyframe_property::kRollAllowed:
            return m_keyframe.roll.value_or(fallback);
        case keyframe_property::kHeavyAttackAllowed:
            return m_keyframe.heavy.value_or(fallback);
        case keyframe_property::kHeavyAttackAdvantage:
            return m_keyframe.advantage.value_or(fallback);
        case keyframe_property::kBlockState:
            return m_keyframe.block.value_or(fallback);
        default:
            return m_keyframe.resistance.value_or(fallback);
        }
    }

  private:
    const PlainKeyframe& m_keyframe;
};

struct PlainSource {
    static int32_t Sprite(const PlainAnimation* animation, int32_t) { return animation->sprite; }
    static void Perform(PlainInstance& self, const PlainAnimation* animation, double frame) {
        if (!(static_cast<double>(animation->keyframes.size()) > frame)) return;
        const PlainKeyframe& keyframe = animation->keyframes[static_cast<size_t>(frame)];
        ApplyKeyframe(self, PlainRead(keyframe));
        for (PlainCallback callback : keyframe.callbacks)
            callback(self);
    }
    static void EndCallbacks(PlainInstance& self, const PlainAnimation* animation) {
        for (PlainCallback callback : animation->endCallbacks)
            callback(self);
    }
};

template <typename Instance, typename Source, typename Animation>
void RunPlayback(benchmark::State& state, const Source& source, Animation animation, int32_t sprite) {
    const SpriteFrames frames(sprite);
    const Playback<Source> playback(source, frames);
    std::vector<Instance> instances(kInstances);
    for (Instance& instance : instances)
        playback.Start(instance, animation);
    long advances = 0;
    for (auto _ : state) {
        for (Instance& instance : instances)
            if (playback.Advance(instance)) playback.Start(instance, animation);
        benchmark::DoNotOptimize(instances.data());
        advances += kInstances;
    }
    state.SetItemsProcessed(advances);
}

void BM_AdvancePlainStructs(benchmark::State& state) {
    Game();
    const PlainAnimation row = PlainRow();
    RunPlayback<PlainInstance>(state, PlainSource{}, &row, row.sprite);
}
BENCHMARK(BM_AdvancePlainStructs)->Iterations(10000);

/// The floor under the game's data model: the same playback over plain variables, with every
/// map read the scripts make (the animation's sprite, keyframes and end callbacks, each
/// keyframe's properties and callbacks) made as ds_map_find_value finds the key, and nothing else
/// of a script.
struct NoMapAnimation {
    static constexpr double kNone = -1.0;
};
struct MapInstance : Animated<NoMapAnimation> {};

/// A keyframe map's properties, each read from the map when asked, the map found once.
class MapRead {
  public:
    MapRead(const Value& keyframe, const bench::SmallNumberKeys& keys)
        : m_keyframe(keyframe), m_keys(keys),
          m_pose(m_keyframe.Read(keys[keyframe_property::kWeaponAnimation])) {}
    bool HasPose() const { return m_pose.kind() == KIND_ARRAY; }
    double PoseElement(size_t i) const { return Element(m_pose, static_cast<int32_t>(i)).real(); }
    double Get(int32_t property, double fallback) const {
        const Value value = m_keyframe.Read(m_keys[property]);
        return value.kind() == KIND_UNDEFINED ? fallback : value.real();
    }
    Value Callbacks() const { return m_keyframe.Read(m_keys[keyframe_property::kCallbacks]); }

  private:
    const bench::LockedMap m_keyframe;
    const bench::SmallNumberKeys& m_keys;
    Value m_pose;
};

class MapSource {
  public:
    int32_t Sprite(double animation, int32_t sprite) const {
        const Value value = bench::EngineMapRead(Value(animation), m_keys[animation_key::kSprite]);
        return value.kind() == KIND_UNDEFINED ? sprite : value.int32();
    }
    void Perform(MapInstance& self, double animation, double frame) const {
        const Value keyframes = bench::EngineMapRead(Value(animation), m_keys[animation_key::kKeyframes]);
        if (!(bench::ArrayLength(keyframes) > frame)) return;
        const MapRead read(Element(keyframes, static_cast<int32_t>(frame)), m_keys);
        ApplyKeyframe(self, read);
        RunCallbacks(read.Callbacks());
    }
    void EndCallbacks(MapInstance&, double animation) const {
        RunCallbacks(bench::EngineMapRead(Value(animation), m_keys[animation_key::kEndCallbacks]));
    }

  private:
    /// Row 0 has none: only the list's length is read.
    static void RunCallbacks(const Value& callbacks) {
        benchmark::DoNotOptimize(bench::ArrayLength(callbacks));
    }

    /// Every key of an animation and of a keyframe.
    bench::SmallNumberKeys m_keys{10};
};

/// Whether `self` holds what the scripts left in the instance `code` runs on.
template <typename Instance> bool SameAsTheScripts(const GameCode& code, const Instance& self) {
    const std::array<std::pair<int32_t, double>, 7> variables{{{var::animation_progress, self.progress},
                                                               {var::animation_speed, self.speed},
                                                               {var::roll_allowed, self.roll},
                                                               {var::heavy_attack_allowed, self.heavy},
                                                               {var::heavy_attack_advantage, self.advantage},
                                                               {var::block_state, self.block},
                                                               {var::move_speed, self.move}}};
    for (const auto& [variable, value] : variables)
        if (code.Self(variable).Get().real() != value) return false;
    for (size_t i = 0; i < self.weapon.size(); ++i)
        if (code.Self(var::weapon_animation, static_cast<int32_t>(i)).Get().real() != self.weapon[i])
            return false;
    return code.Self(var::image_index).Get().real() == self.image;
}

/// Whether the plain playback and the floor's give the first instance what the scripts give it,
/// step by step over several plays of the row.
bool PlaybacksAgreeWithTheScripts() {
    BenchGame& game = Game();
    const Value animation = BenchGame::Row();
    const PlainAnimation row = PlainRow();
    const SpriteFrames frames(row.sprite);
    const PlainSource plainSource;
    const MapSource mapSource;
    const Playback<PlainSource> plain(plainSource, frames);
    const Playback<MapSource> mapped(mapSource, frames);
    PlainInstance plainSelf;
    MapInstance mapSelf;
    bool agree = true, first = true;
    game.Each([&](GameCode& code) {
        if (!first) return;
        first = false;
        for (int32_t variable : {var::roll_allowed, var::heavy_attack_advantage, var::block_state})
            code.Self(variable) = Value(0);
        code.Script(scr_animation_start, animation);
        plain.Start(plainSelf, &row);
        mapped.Start(mapSelf, animation.real());
        for (int step = 0; step < 100 && agree; ++step) {
            if (static_cast<bool>(code.Script(scr_animation_advance)))
                code.Script(scr_animation_start, animation);
            if (plain.Advance(plainSelf)) plain.Start(plainSelf, &row);
            if (mapped.Advance(mapSelf)) mapped.Start(mapSelf, animation.real());
            agree = SameAsTheScripts(code, plainSelf) && SameAsTheScripts(code, mapSelf);
        }
    });
    return agree;
}

void BM_AdvanceMapReadsOnly(benchmark::State& state) {
    if (!PlaybacksAgreeWithTheScripts()) {
        state.SkipWithError("the playbacks differ from the scripts'");
        return;
    }
    const Value row = BenchGame::Row();
    const MapSource source;
    RunPlayback<MapInstance>(state, source, row.real(), source.Sprite(row.real(), 0));
}
BENCHMARK(BM_AdvanceMapReadsOnly)->Iterations(10000);

} // namespace
} // namespace vornak::game

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(
        argc, argv,
        {{"BM_AdvanceThroughTheScripts/iterations:10000/manual_time",
          "BM_AdvancePlainStructs/iterations:10000", 5}},
        {{"BM_AdvanceMapReadsOnly/iterations:10000", "BM_AdvancePlainStructs/iterations:10000"}});
}
