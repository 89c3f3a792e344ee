/*
 * Checks that a broken manifest is refused with a message pointing at the entry to blame. Each
 * case starts from a fresh copy of the small manifest, so no edit reaches another case. The test
 * body makes the case's one text edit, if it has one, then reads the manifest and binds it against
 * the case's function list. Reading and binding share one try block, so a fault may be caught at
 * either step, and the expected message tells which complaint was meant.
 */
#include "tools/content/code_binding.h"
#include "tools/content/manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vornak::content {
namespace {

/// One fault: `before` replaced by `after` in `file` of the small manifest, or a registry
/// that lacks or adds a function; the message must contain `message`.
struct Fault {
    // Also becomes the test's name, so two cases must still differ once their spaces and
    // punctuation have turned into underscores.
    const char* what;
    // Relative to the copied folder. When it is empty no file is edited, and the fault lies in
    // `registered` alone.
    const char* file;
    // Must match the file's text exactly, spaces included. Only the first match is replaced, so
    // the order of entries in the file decides which one breaks.
    const char* before;
    const char* after;
    // Matched as a substring, so it may stop after the entry's path, as
    // "sprites.json.sprites[1].glyphs[0].marks: " does, and leave the rest of the wording free.
    const char* message;
    // The default names the functions that the events of obj_b need, so a manifest fault is not
    // mixed with a binding fault. Cases about the registry give their own list.
    std::vector<std::string> registered = {"wzl_Object_obj_b_Step_0", "wzl_Object_obj_b_Other_10"};
};

// A file that cannot be opened yields an empty string rather than an error; the search for
// `before` in the test then fails and reports it.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process id keeps test processes that run side by side out of each other's folder. Within one
// process the cases run in turn, so they can share the name.
class ManifestRefusal : public ::testing::TestWithParam<Fault> {
  protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() / ("vornak-refusal-" + std::to_string(getpid()));
        // Copying onto files that already exist is an error, so anything left under this name has
        // to go first.
        std::filesystem::remove_all(m_folder);
        // Creates the folder and copies the files directly inside the source; without the
        // recursive option, subfolders are not copied. A fault can therefore edit top-level files
        // only.
        std::filesystem::copy(SMALL_MANIFEST, m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

TEST_P(ManifestRefusal, IsRefusedWithAMessageNamingFileAndEntry) {
    const Fault& f = GetParam();
    if (*f.file) {
        std::string text = ReadAll(m_folder / f.file);
        const size_t at = text.find(f.before);
        // Stops a case whose text is no longer in the small manifest. Without this, replace would
        // throw for the position npos, which says less about the cause.
        ASSERT_NE(at, std::string::npos) << f.before;
        // The length removed is that of `before`, so `after` may be longer, for instance when it
        // adds a whole key.
        text.replace(at, std::string(f.before).size(), f.after);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the manifest is read.
        std::ofstream(m_folder / f.file) << text;
    }
    // Only ManifestError counts as a refusal. Any other exception leaves the test body and fails
    // the case.
    try {
        Code_Bind(Manifest_Read(m_folder.string()), f.registered, {});
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot mistake it for a refusal.
        FAIL() << f.what << " was accepted";
    } catch (const ManifestError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(f.message)) << e.what();
    }
}

// Several cases share the text "role": "prop", whose first match belongs to sprites[1], so that is
// the entry their messages name. For duplicates the later entry is blamed: changing index 3 to 2
// reports objects[2]. In the cycle case obj_a gets the parent obj_c, which already has obj_b as
// its parent, so the ring closes through obj_b.
INSTANTIATE_TEST_SUITE_P(
    BrokenManifests, ManifestRefusal,
    ::testing::Values(
        Fault{"an unknown key", "objects.json", "\"persistent\": true", "\"persistant\": true",
              "objects.json.objects[0]: unknown key \"persistant\""},
        Fault{"a duplicate object index", "objects.json", "\"index\": 3", "\"index\": 2",
              "objects.json.objects[2]: duplicate object index 2"},
        Fault{"a duplicate object name", "objects.json", "\"name\": \"obj_c\"", "\"name\": \"obj_a\"",
              "objects.json.objects[2]: duplicate object name \"obj_a\""},
        Fault{"a parent that names no object", "objects.json", "\"parent\": \"obj_b\"",
              "\"parent\": \"obj_z\"",
              "objects.json.objects[2]: the parent \"obj_z\" of obj_c names no object"},
        Fault{"a parent cycle", "objects.json", "\"persistent\": true",
              "\"persistent\": true, \"parent\": \"obj_c\"",
              "objects.json.objects[0]: the parents of obj_a form a cycle"},
        Fault{"an event that is no event", "objects.json", "\"Other_10\"", "\"Tick_0\"",
              "objects.json.objects[1].events[1]: \"Tick_0\" is no event"},
        Fault{"a duplicate sprite index", "sprites.json", "\"index\": 3", "\"index\": 1",
              "sprites.json.sprites[1]: duplicate sprite index 1"},
        Fault{"a mask beyond the sprite's box", "sprites.json", "\"mask\": [2, 1, 17, 8]",
              "\"mask\": [2, 1, 20, 8]", "the mask lies within the sprite's box"},
        Fault{"an icon's art beyond the sprite's box", "sprites.json", "\"role\": \"prop\"",
              "\"role\": \"icon\", \"art\": [0, 0, 4, 64]",
              "sprites.json.sprites[1].art: the art lies within the sprite's box"},
        Fault{"a sprite without a role", "sprites.json", "\"name\": \"spr_thing\", \"role\": \"prop\"",
              "\"name\": \"spr_thing\"", "sprites.json.sprites[1]: missing key \"role\""},
        Fault{"an unknown sprite role", "sprites.json", "\"role\": \"prop\"", "\"role\": \"hero\"",
              "sprites.json.sprites[1].role: \"hero\" is none of figure, projectile"},
        Fault{
            "an unknown figure family", "sprites.json", "\"role\": \"prop\"",
            "\"role\": \"figure\", \"family\": \"elves\"",
            "sprites.json.sprites[1].family: \"elves\" is none of player, Solya, Grove, Gardens, boss, NPC"},
        Fault{"an icon label that the art cannot print", "sprites.json", "\"role\": \"prop\"",
              "\"role\": \"icon\", \"labels\": [{\"frame\": 0, \"text\": \"hp\"}]",
              "sprites.json.sprites[1].labels[0]: a label is one to four digits or capital letters"},
        Fault{"an icon frame's glyph past its frames", "sprites.json", "\"role\": \"prop\"",
              "\"role\": \"icon\", "
              "\"glyphs\": [{\"frame\": 1, \"glyph\": \"shroom\", \"colour\": [1, 2, 3]}]",
              "sprites.json.sprites[1].glyphs[0].frame: "},
        Fault{"an icon frame given two glyphs", "sprites.json", "\"role\": \"prop\"",
              "\"role\": \"icon\", "
              "\"glyphs\": [{\"frame\": 0, \"glyph\": \"shroom\", \"colour\": [1, 2, 3]}, "
              "{\"frame\": 0, \"glyph\": \"sword\", \"colour\": [1, 2, 3]}]",
              "sprites.json.sprites[1].glyphs[1]: frame 0 has its glyph already"},
        Fault{"an icon frame's glyph without its colour", "sprites.json", "\"role\": \"prop\"",
              "\"role\": \"icon\", \"glyphs\": [{\"frame\": 0, \"glyph\": \"sword\"}]",
              "sprites.json.sprites[1].glyphs[0]"},
        Fault{"an icon frame with more marks than a rune has grades", "sprites.json", "\"role\": \"prop\"",
              "\"role\": \"icon\", "
              "\"glyphs\": [{\"frame\": 0, \"glyph\": \"rune\", \"colour\": [1, 2, 3], \"marks\": 4}]",
              "sprites.json.sprites[1].glyphs[0].marks: "},
        Fault{"an attacking figure's hands not one a frame", "sprites.json", "\"pose\": \"attack\"",
              "\"pose\": \"attack\", \"hands\": [[1, 2]]",
              "sprites.json.sprites[0].hands: the hands are one [x, y] a frame"},
        Fault{"a hand beyond the sprite's box", "sprites.json", "\"pose\": \"attack\"",
              "\"pose\": \"attack\", \"hands\": [[1, 2], [8, 2]]",
              "sprites.json.sprites[0].hands[1]: the hand lies within the sprite's box"},
        Fault{"hands placed on what does not attack", "sprites.json", "\"role\": \"prop\"",
              "\"role\": \"prop\", \"hands\": [[1, 1]]",
              "sprites.json.sprites[1].hands: only an attacking figure has hands placed"},
        Fault{"a sound role given to a music loop", "sounds.json", "\"ui\": [2]", "\"ui\": [2], \"hit\": [0]",
              "sounds.json.roles.hit[0]: no sound effect is there"},
        Fault{"an effect with two sound roles", "sounds.json", "\"ui\": [2]", "\"ui\": [2, \"snd_step\"]",
              "sounds.json.roles.ui[1]: the sound snd_step has a role already"},
        Fault{"a room instance of an unknown object", "rooms.json", "\"object\": \"obj_a\"",
              "\"object\": \"obj_q\"",
              "rooms.json.rooms[0].instances[0]: the object \"obj_q\" is not in objects.json"},
        Fault{"a texture group naming no sprite", "texture_groups.json", "\"spr_thing\"", "\"spr_nothing\"",
              "texture_groups.json.texture_groups[1].sprites[0]: no sprite is named \"spr_nothing\""},
        Fault{"an event without a compiled function",
              "",
              "",
              "",
              "objects.json: the event Other_10 of obj_b has no compiled function wzl_Object_obj_b_Other_10",
              {"wzl_Object_obj_b_Step_0"}},
        Fault{"a registered event no object binds",
              "",
              "",
              "",
              "objects.json: the registry's event function wzl_Object_obj_gone_Step_0 is bound by no object",
              {"wzl_Object_obj_b_Step_0", "wzl_Object_obj_b_Other_10", "wzl_Object_obj_gone_Step_0"}}),
    [](const ::testing::TestParamInfo<Fault>& info) {
        // GoogleTest accepts only letters, digits and underscores here: "a parent cycle" becomes
        // "a_parent_cycle".
        std::string name = info.param.what;
        // The cast below matters because isalnum is undefined for negative values, which a plain
        // char may hold.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
} // namespace vornak::content
