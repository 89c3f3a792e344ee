/*
 * Compares the animation tables of the booted game with text fixtures. ReadFixture turns a file
 * into FixtureRow objects, which start from per-frame defaults and are changed by the lines that
 * follow their row line, while RenderBuilt walks the script maps of the real animation. Both paths
 * end in RenderRow, so the layout is shared and a difference comes from the data. The game must be
 * booted before a fixture is read, because FixtureRow asks it for the frame count and origin of
 * the sprite.
 */
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/animation/animation_test_support.h"

// The built tables against a second transcription of the rows, kept as text fixtures: each row
// is rendered frame by frame (every property value, the pose, the callbacks in order) from the
// animation records and from the fixture, and the two renderings must be equal.
namespace vornak::game::testing {
namespace {

// Twelve significant digits hide binary rounding, so 0.1 + 0.2 and 0.3 both give "0.3", and a
// whole number has no decimal point. Numbers on both sides must pass through here, or equal values
// could differ as text.
std::string Number(double value) {
    std::ostringstream out;
    out.precision(12);
    out << value;
    return out.str();
}

/// A script value as text: numbers, quoted strings and arrays of them.
std::string Render(const Value& value) {
    if (static_cast<bool>(CallBuiltin(builtin::is_string, value))) return "\"" + value.text() + "\"";
    if (!static_cast<bool>(CallBuiltin(builtin::is_array, value))) return Number(value.real());
    // Nested arrays recurse, giving for example [7,[1,2],"a"]. There are no spaces after the
    // commas, and RenderArgument and Pose have to write exactly this form. The quotes keep the
    // text "5" apart from the number 5.
    std::string text = "[";
    for (int32_t i = 0; i < Length(value); ++i)
        text += (i > 0 ? "," : "") + Render(value.at(i));
    return text + "]";
}

/// One frame as text: its properties by code, then its callbacks.
using FrameText = std::map<int32_t, std::string>;

// Expects one callbacks entry per frame, since callbacks[f] is read without a bounds check.
// Properties come out in ascending code order because FrameText is a std::map, so the order in
// which they were set does not matter; callbacks keep their order, which does. A frame with code 3
// set to 0.25 and one callback reads "frame 0: 3=0.25 call[7,1]".
std::string RenderRow(double sprite, double speed, const std::vector<FrameText>& frames,
                      const std::vector<std::vector<std::string>>& callbacks) {
    std::string text = "sprite " + Number(sprite) + " speed " + Number(speed) + "\n";
    for (size_t f = 0; f < frames.size(); ++f) {
        text += "frame " + std::to_string(f) + ":";
        for (const auto& [code, value] : frames[f])
            text += " " + std::to_string(code) + "=" + value;
        for (const std::string& callback : callbacks[f])
            text += " call" + callback;
        text += "\n";
    }
    return text;
}

std::string RenderBuilt(const Value& animation) {
    const Value keyframes = MapValue(animation, animation_key::kKeyframes);
    std::vector<FrameText> frames(static_cast<size_t>(Length(keyframes)));
    std::vector<std::vector<std::string>> callbacks(frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        const Value keyframe = keyframes.at(static_cast<int32_t>(f));
        std::vector<int32_t> keys;
        // The walk follows the map's own key order and ends at the undefined that comes after the
        // last key.
        for (Value key = CallBuiltin(builtin::ds_map_find_first, keyframe);
             !static_cast<bool>(CallBuiltin(builtin::is_undefined, key));
             key = CallBuiltin(builtin::ds_map_find_next, keyframe, key))
            keys.push_back(key.int32());
        std::sort(keys.begin(), keys.end());
        for (int32_t key : keys) {
            const Value value = MapValue(keyframe, key);
            // Callbacks go to their own list, as in FixtureRow, and so appear after the properties
            // instead of as a code=value pair.
            if (key != keyframe_property::kCallbacks) {
                frames[f][key] = Render(value);
                continue;
            }
            for (int32_t i = 0; i < Length(value); ++i)
                callbacks[f].push_back(Render(value.at(i)));
        }
    }
    // The fixture format has no line for end callbacks and the rendered text leaves them out, so
    // they are required to be empty here. An ASSERT would not compile in a function that returns a
    // string.
    EXPECT_EQ(Length(MapValue(animation, animation_key::kEndCallbacks)), 0);
    return RenderRow(MapValue(animation, animation_key::kSprite).real(),
                     MapValue(animation, animation_key::kSpeed).real(), frames, callbacks);
}

/// Script names of the fixtures by their numbers.
const std::map<std::string, int32_t>& ScriptNumbers() {
    // Built once, on the first call. The macro takes the text and the number from the same
    // identifier, so the two cannot drift apart and a misspelt name does not compile. A script
    // that a fixture newly uses must be added here, or Callback reports it as unknown.
    static const std::map<std::string, int32_t> numbers{
#define FIXTURE_SCRIPT(name) {#name, script::name}
        FIXTURE_SCRIPT(scr_player_leap),
        FIXTURE_SCRIPT(scr_player_deal_damage),
        FIXTURE_SCRIPT(scr_player_swing_directional),
        FIXTURE_SCRIPT(scr_player_spawn_tristana_spikes),
        FIXTURE_SCRIPT(scr_player_drain_stamina),
        FIXTURE_SCRIPT(scr_player_spawn_lightning),
        FIXTURE_SCRIPT(scr_player_organ_take_damage),
        FIXTURE_SCRIPT(scr_animation_loop),
        FIXTURE_SCRIPT(scr_animation_loop_reset),
        FIXTURE_SCRIPT(scr_audio_sfx_play_centered),
        FIXTURE_SCRIPT(scr_audio_sfx_play_current_position),
        FIXTURE_SCRIPT(scr_enemy_mask_fullimage),
        FIXTURE_SCRIPT(scr_enemy_aim),
        FIXTURE_SCRIPT(scr_instance_create_relative),
        FIXTURE_SCRIPT(scr_skull_hives_spawn),
        FIXTURE_SCRIPT(scr_dialog_active_initiate_temporal),
        FIXTURE_SCRIPT(scr_boss_lorn_leap),
        FIXTURE_SCRIPT(scr_boss_lorn_melee),
        FIXTURE_SCRIPT(scr_boss_lorn_smell_player),
        FIXTURE_SCRIPT(scr_boss_tristana_aim),
        FIXTURE_SCRIPT(scr_boss_tristana_attack_placenta),
        FIXTURE_SCRIPT(scr_boss_tristana_attack_quick),
        FIXTURE_SCRIPT(scr_boss_tristana_attack_scream_spikes),
        FIXTURE_SCRIPT(scr_boss_tristana_attack_spikes),
        FIXTURE_SCRIPT(scr_boss_tristana_leap),
        FIXTURE_SCRIPT(scr_boss_cornelius_aim),
        FIXTURE_SCRIPT(scr_boss_cornelius_attack_melee),
        FIXTURE_SCRIPT(scr_boss_cornelius_break_free),
        FIXTURE_SCRIPT(scr_boss_cornelius_hold_breath),
        FIXTURE_SCRIPT(scr_boss_cornelius_leap),
        FIXTURE_SCRIPT(scr_boss_cornelius_throw_blood),
        FIXTURE_SCRIPT(scr_boss_cornelius_throw_hook),
        FIXTURE_SCRIPT(scr_boss_cornelius_vomit),
        FIXTURE_SCRIPT(scr_boss_putrus_fire_cannon),
        FIXTURE_SCRIPT(scr_boss_putrus_fire_mortar),
        FIXTURE_SCRIPT(scr_boss_putrus_spawn_cicada),
        FIXTURE_SCRIPT(scr_boss_putrus_splash),
        FIXTURE_SCRIPT(scr_boss_putrus_tongue),
        FIXTURE_SCRIPT(scr_boss_putrus_walk),
        FIXTURE_SCRIPT(scr_boss_vulgus_calia_sanity_attack),
        FIXTURE_SCRIPT(scr_boss_vulgus_calia_spawn_minions),
        FIXTURE_SCRIPT(scr_boss_odius_attack_melee),
        FIXTURE_SCRIPT(scr_boss_odius_heal),
        FIXTURE_SCRIPT(scr_boss_odius_leap),
        FIXTURE_SCRIPT(scr_boss_odius_spawn_rocks),
        FIXTURE_SCRIPT(scr_boss_odius_summon),
#undef FIXTURE_SCRIPT
    };
    return numbers;
}

/// A callback argument as the fixture writes it: a number, "text" or [a,b,...].
std::string RenderArgument(const std::string& word) {
    // Quoted text already has the form Render gives. The caller splits on whitespace, so neither a
    // text nor a list may contain a space.
    if (word.front() == '"') return word;
    if (word.front() != '[') return Number(std::stod(word));
    std::string text = "[";
    // Drops the brackets and rewrites the items as numbers: [1,2.50] becomes [1,2.5], and [] stays
    // []. A text item inside a list would make stod throw.
    std::stringstream list(word.substr(1, word.size() - 2));
    bool first = true;
    for (std::string item; std::getline(list, item, ',');) {
        text += (first ? "" : ",") + Number(std::stod(item));
        first = false;
    }
    return text + "]";
}

/// One row of a fixture, turned into frames the way the builder's records hold them.
class FixtureRow {
  public:
    FixtureRow(int32_t index, double sprite, double speed, double cx, double cy)
        : m_index(index), m_sprite(sprite), m_speed(speed), m_cx(cx), m_cy(cy) {
        const int32_t count = CallBuiltin(builtin::sprite_get_number, sprite).int32();
        // A new row has its speed set on each frame, as a freshly created animation does, so a
        // fixture lists just what differs from that.
        m_frames.assign(static_cast<size_t>(count),
                        FrameText{{keyframe_property::kAnimationSpeed, Number(speed)}});
        m_callbacks.resize(m_frames.size());
    }
    int32_t Index() const { return m_index; }

    // Expects the kind to be read from the line already, with words standing at the first field. A
    // later "s" or "p" line overwrites an earlier value of the same frame and code, while "c"
    // lines add up.
    void Apply(const std::string& kind, std::istringstream& words) {
        if (kind == "s") {
            int32_t frame = 0;
            int32_t code = 0;
            double value = 0;
            words >> frame >> code >> value;
            m_frames.at(Frame(frame))[code] = Number(value);
        } else if (kind == "p") {
            Pose(words);
        } else if (kind == "c") {
            Callback(words);
        } else {
            ADD_FAILURE() << "unknown line kind " << kind << " in row " << m_index;
        }
    }
    std::string Render() const { return RenderRow(m_sprite, m_speed, m_frames, m_callbacks); }

  private:
    size_t Frame(int32_t frame) const {
        // Negative frames count from the end: with 20 frames, -1 gives 19. A value below -20 wraps
        // to a huge index, which the callers' at() rejects with an exception.
        return static_cast<size_t>(frame < 0 ? static_cast<int32_t>(m_frames.size()) + frame : frame);
    }
    void Pose(std::istringstream& words) {
        std::string frames;
        double x = 0;
        double y = 0;
        double angle = 0;
        words >> frames >> x >> y >> angle;
        // These values stand for the optional fields a pose line leaves out; the extras may come
        // in any order.
        double image = 1, behind = 0, xscale = 1, yscale = 1, aim = 0;
        for (std::string extra; words >> extra;) {
            if (extra == "b")
                behind = 1;
            else if (extra.starts_with("i="))
                image = std::stod(extra.substr(2));
            else if (extra.starts_with("a="))
                aim = std::stod(extra.substr(2));
            else if (extra.starts_with("sc=")) {
                // For "sc=1.5,2" the comma is at 6, so three characters from position 3 give 1.5
                // and the rest gives 2.
                const size_t comma = extra.find(',');
                xscale = std::stod(extra.substr(3, comma - 3));
                yscale = std::stod(extra.substr(comma + 1));
            } else
                ADD_FAILURE() << "unknown pose field " << extra << " in row " << m_index;
        }
        // The fixture's position is turned into an offset from the sprite's origin shifted by the
        // row's cx and cy: x 50 with an x origin of 32 and cx 4 is stored as 14.
        const double originX = CallBuiltin(builtin::sprite_get_xoffset, m_sprite).real() + m_cx;
        const double originY = CallBuiltin(builtin::sprite_get_yoffset, m_sprite).real() + m_cy;
        // Spells out the nine-element array as Render would. The order is that of the built pose,
        // not of the fixture line, so a change to the pose layout must be repeated here.
        const std::string pose = "[0," + Number(x - originX) + "," + Number(y - originY) + "," +
                                 Number(angle) + "," + Number(image) + "," + Number(xscale) + "," +
                                 Number(yscale) + "," + Number(behind) + "," + Number(aim) + "]";
        // "2-5" covers frames 2 to 5 inclusive and "4" just frame 4. Frames are written from 0
        // upward here: a leading minus would be taken for the range dash and leave stoi an empty
        // string, on which it throws.
        const size_t dash = frames.find('-');
        const int32_t first = std::stoi(frames.substr(0, dash));
        const int32_t last = dash == std::string::npos ? first : std::stoi(frames.substr(dash + 1));
        for (int32_t frame = first; frame <= last; ++frame)
            m_frames.at(Frame(frame))[keyframe_property::kWeaponAnimation] = pose;
    }
    void Callback(std::istringstream& words) {
        int32_t frame = 0;
        std::string name;
        words >> frame >> name;
        const auto number = ScriptNumbers().find(name);
        if (number == ScriptNumbers().end()) {
            ADD_FAILURE() << "unknown script " << name << " in row " << m_index;
            return;
        }
        // The script number comes first and the arguments follow, matching the array form of a
        // callback. Lines for the same frame must stand in the file in the order the callbacks
        // were added.
        std::string callback = "[" + Number(number->second);
        for (std::string word; words >> word;)
            callback += "," + RenderArgument(word);
        m_callbacks.at(Frame(frame)).push_back(callback + "]");
    }

    int32_t m_index;
    double m_sprite;
    double m_speed;
    double m_cx;
    double m_cy;
    // Indexed by the same frame number as m_callbacks; the constructor gives both the same length
    // and nothing resizes them later.
    std::vector<FrameText> m_frames;
    std::vector<std::vector<std::string>> m_callbacks;
};

std::vector<FixtureRow> ReadFixture(const std::string& name) {
    std::ifstream file(std::string(ANIMATION_FIXTURES) + "/" + name);
    // When the file cannot be opened, the loop reads nothing and the empty result also fails the
    // row count in ExpectTableMatches.
    EXPECT_TRUE(file.good()) << name;
    std::vector<FixtureRow> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        // A row line opens a new row, and the lines after it belong to that row until the next
        // one. Lines before the first row are skipped.
        if (kind == "row") {
            int32_t index = 0;
            double sprite = 0, speed = 0, cx = 0, cy = 0;
            words >> index >> sprite >> speed;
            // Both may be missing from the line, in which case they stay 0 and poses are measured
            // from the plain sprite origin.
            words >> cx >> cy;
            rows.emplace_back(index, sprite, speed, cx, cy);
        } else if (!rows.empty()) {
            rows.back().Apply(kind, words);
        }
    }
    return rows;
}

class AnimationRowsFixture : public AnimationTablesTest {
  protected:
    static void ExpectTableMatches(int32_t table, const std::string& fixture, size_t rowCount) {
        const Value built = GetGlobal(table);
        const std::vector<FixtureRow> rows = ReadFixture(fixture);
        // The comparison below visits just the rows the fixture lists, so this count is what
        // notices a row missing from it.
        EXPECT_EQ(rows.size(), rowCount) << fixture;
        for (const FixtureRow& row : rows)
            EXPECT_EQ(RenderBuilt(built.at(row.Index())), row.Render()) << fixture << " row " << row.Index();
    }
};

TEST_F(AnimationRowsFixture, ThePlayerTableMatchesItsSecondTranscription) {
    ExpectTableMatches(var::player_animations, "player_rows.txt", 42);
}

TEST_F(AnimationRowsFixture, TheEnemyTableMatchesItsSecondTranscription) {
    // One fewer than the table's 76 slots, because slot 72 holds the number 0 instead of an
    // animation.
    ExpectTableMatches(var::enemy_animations, "enemy_rows.txt", 75);
}

} // namespace
} // namespace vornak::game::testing
