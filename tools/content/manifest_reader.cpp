/*
 * Parses the JSON files of a content folder into one Manifest, checking entries as they are read,
 * so the first refusal stops the run. Manifest_Read calls one reader per file in a fixed order,
 * since later readers look up what earlier ones stored: rooms need the objects and the instance
 * layers, texture groups need the sprites. The readers take nodes from a ManifestFile, copy the
 * values out and refuse bad input through Fail; a PackError from a node leaves as a ManifestError.
 * Checks that span files sit in the later reader or at the end of Manifest_Read.
 */
#include "tools/content/manifest.h"
#include "tools/pack/file_output.h"
#include "tools/pack/json_node.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace vornak::content {

// The position in this table is the event type: ReadEvent takes the offset of the match, so Create
// is 0, Other is 7 and PreCreate is 14. Reordering the names changes the types.
const std::array<const char*, 15> kEventNames = {"Create",     "Destroy", "Alarm",   "Step",    "Collision",
                                                 "Keyboard",   "Mouse",   "Other",   "Draw",    "KeyPress",
                                                 "KeyRelease", "Trigger", "CleanUp", "Gesture", "PreCreate"};

namespace {

using pack::Node;

/// One manifest file, parsed; its nodes carry the file name into every message.
class ManifestFile {
  public:
    // m_root starts out null with json_object_put as its deleter, so the parsed tree is released
    // with this object, also when a later step throws.
    ManifestFile(const std::string& folder, const std::string& name) : m_root(nullptr, &json_object_put) {
        std::string text, error;
        if (!pack::ReadTextFile(folder + "/" + name, text, error)) throw ManifestError(name + ": " + error);
        m_root.reset(json_tokener_parse(text.c_str()));
        // json_tokener_parse answers null for text it cannot parse, and also for the bare JSON
        // value null, so both end here.
        if (!m_root) throw ManifestError(name + ": not valid JSON");
        m_name = name;
    }
    // The node gets the bare pointer while m_root keeps the ownership, so the ManifestFile has to
    // outlive the nodes taken from it.
    Node Root() const { return Node(m_root.get(), m_name); }

  private:
    std::unique_ptr<json_object, int (*)(json_object*)> m_root;
    std::string m_name;
};

// Reads an integer that may be left out. The range applies to a value that is present, and limits
// within int32_t are what make the cast lossless. The default minimum refuses negative numbers, so
// callers that accept them pass a lower one, such as INT32_MIN for a depth. The fallback is
// returned as given.
int32_t OptionalInt(const Node& n, const char* key, int32_t fallback, int64_t min = 0,
                    int64_t max = INT32_MAX) {
    const auto v = n.Optional(key);
    return v ? static_cast<int32_t>(v->Int(min, max)) : fallback;
}

bool OptionalBool(const Node& n, const char* key, bool fallback) {
    const auto v = n.Optional(key);
    return v ? v->Bool() : fallback;
}

/// The value `n` names among `names` (a table of name and value), or the refusal listing them.
template <typename T, size_t N>
T Choice(const Node& n, const std::array<std::pair<const char*, T>, N>& names) {
    // Matching is exact, case included: "NPC" is a family, "npc" is not. The loop gathers the
    // names it has passed, so after a miss `known` holds the whole table for the message.
    const std::string text = n.Text();
    std::string known;
    for (const auto& [name, value] : names) {
        if (text == name) return value;
        known += std::string(known.empty() ? "" : ", ") + name;
    }
    n.Fail("\"" + text + "\" is none of " + known);
}

template <typename T, size_t N>
T OptionalChoice(const Node& n, const char* key, T fallback,
                 const std::array<std::pair<const char*, T>, N>& names) {
    // A missing key gives the fallback, but a key with an unknown name is still refused, so a
    // misspelling does not quietly become the default.
    const auto v = n.Optional(key);
    return v ? Choice(*v, names) : fallback;
}

// Change the array size together with the entries: too small does not compile, and too large
// leaves a last entry with a null name, which Choice would compare with the text. The same holds
// for the tables below.
constexpr std::array<std::pair<const char*, SpriteRole>, 14> kSpriteRoles{
    {{"figure", SpriteRole::Figure},
     {"projectile", SpriteRole::Projectile},
     {"effect", SpriteRole::Effect},
     {"trail", SpriteRole::Trail},
     {"held", SpriteRole::Held},
     {"prop", SpriteRole::Prop},
     {"interactable", SpriteRole::Interactable},
     {"icon", SpriteRole::Icon},
     {"panel", SpriteRole::Panel},
     {"portrait", SpriteRole::Portrait},
     {"picture", SpriteRole::Picture},
     {"loading", SpriteRole::Loading},
     {"tile", SpriteRole::Tile},
     {"font-like", SpriteRole::FontLike}}};
constexpr std::array<std::pair<const char*, SpriteFamily>, 6> kSpriteFamilies{
    {{"player", SpriteFamily::Player},
     {"Solya", SpriteFamily::Solya},
     {"Grove", SpriteFamily::Grove},
     {"Gardens", SpriteFamily::Gardens},
     {"boss", SpriteFamily::Boss},
     {"NPC", SpriteFamily::Npc}}};
// Auto has no name here or in the glyph table below, so a sprite gets it by leaving the key out.
constexpr std::array<std::pair<const char*, SpritePose>, 7> kSpritePoses{{{"stand", SpritePose::Stand},
                                                                          {"walk", SpritePose::Walk},
                                                                          {"sneak", SpritePose::Sneak},
                                                                          {"attack", SpritePose::Attack},
                                                                          {"death", SpritePose::Death},
                                                                          {"roll", SpritePose::Roll},
                                                                          {"arm", SpritePose::Arm}}};
constexpr std::array<std::pair<const char*, SpriteGlyph>, 33> kSpriteGlyphs{
    {{"cross", SpriteGlyph::Cross},   {"lid", SpriteGlyph::Lid},           {"gate", SpriteGlyph::Gate},
     {"drop", SpriteGlyph::Drop},     {"blade", SpriteGlyph::Blade},       {"rune", SpriteGlyph::Rune},
     {"star", SpriteGlyph::Star},     {"button", SpriteGlyph::Button},     {"sword", SpriteGlyph::Sword},
     {"shroom", SpriteGlyph::Shroom}, {"socket", SpriteGlyph::Socket},     {"axe", SpriteGlyph::Axe},
     {"mace", SpriteGlyph::Mace},     {"spear", SpriteGlyph::Spear},       {"scythe", SpriteGlyph::Scythe},
     {"gun", SpriteGlyph::Gun},       {"crossbow", SpriteGlyph::Crossbow}, {"fist", SpriteGlyph::Fist},
     {"claw", SpriteGlyph::Claw},     {"flask", SpriteGlyph::Flask},       {"bottle", SpriteGlyph::Bottle},
     {"bowl", SpriteGlyph::Bowl},     {"flower", SpriteGlyph::Flower},     {"petal", SpriteGlyph::Petal},
     {"pills", SpriteGlyph::Pills},   {"syringe", SpriteGlyph::Syringe},   {"tank", SpriteGlyph::Tank},
     {"limb", SpriteGlyph::Limb},     {"thimble", SpriteGlyph::Thimble},   {"remover", SpriteGlyph::Remover},
     {"up", SpriteGlyph::Up},         {"down", SpriteGlyph::Down},         {"bag", SpriteGlyph::Bag}}};
constexpr std::array<std::pair<const char*, SpritePart>, 18> kSpriteParts{
    {{"plate", SpritePart::Plate},
     {"outline", SpritePart::Outline},
     {"blob", SpritePart::Blob},
     {"vignette", SpritePart::Vignette},
     {"backdrop", SpritePart::Backdrop},
     {"back", SpritePart::Back},
     {"health", SpritePart::Health},
     {"stamina", SpritePart::Stamina},
     {"sanity", SpritePart::Sanity},
     {"experience", SpritePart::Experience},
     {"front", SpritePart::Front},
     {"cap", SpritePart::Cap},
     {"card", SpritePart::Card},
     {"card_edge", SpritePart::CardEdge},
     {"level", SpritePart::Level},
     {"face", SpritePart::Face},
     {"end_cap", SpritePart::EndCap},
     {"divider", SpritePart::Divider}}};
// Unset has no name; a sound keeps it by being in none of the role lists. The names are repeated
// as the keys ReadSoundRoles allows, so a new role goes in both places.
constexpr std::array<std::pair<const char*, SoundRole>, 6> kSoundRoles{{{"hit", SoundRole::Hit},
                                                                        {"swing", SoundRole::Swing},
                                                                        {"step", SoundRole::Step},
                                                                        {"ui", SoundRole::Ui},
                                                                        {"voice", SoundRole::Voice},
                                                                        {"ambience", SoundRole::Ambience}}};

/// Refuses a second entry with an index or a name seen before.
class UniqueEntries {
  public:
    explicit UniqueEntries(const char* what) : m_what(what) {}
    void Add(const Node& n, int32_t index, const std::string& name) {
        // insert answers false in `second` when the value was there already, so one call both
        // checks and records. Index and name are tested apart: two entries clash if either one
        // repeats.
        if (!m_indices.insert(index).second)
            n.Fail("duplicate " + std::string(m_what) + " index " + std::to_string(index));
        if (!m_names.insert(name).second)
            n.Fail("duplicate " + std::string(m_what) + " name \"" + name + "\"");
    }

  private:
    const char* m_what;
    std::set<int32_t> m_indices;
    std::set<std::string> m_names;
};

/// Reads the entry's "index" (0 to `maxIndex`) and "name", refusing ones seen before.
template <typename T>
void ReadIndexAndName(const Node& n, UniqueEntries& unique, T& entry, int64_t maxIndex) {
    entry.index = static_cast<int32_t>(n.Field("index").Int(0, maxIndex));
    entry.name = n.Field("name").Text();
    unique.Add(n, entry.index, entry.name);
}

/// Sorts by index and requires the indices 0, 1, 2, ... without a gap.
template <typename T> void SortDense(std::vector<T>& list, const std::string& file, const char* what) {
    // After the sort the position of an entry must equal its index, so either can stand for the
    // other. Indices 0, 1, 3 fail at i = 2 with "index 2 is missing".
    std::sort(list.begin(), list.end(), [](const T& a, const T& b) { return a.index < b.index; });
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].index != static_cast<int32_t>(i))
            throw ManifestError(file + ": " + what + " index " + std::to_string(i) + " is missing");
}

ObjectEvent ReadEvent(const Node& n) {
    const std::string text = n.Text();
    // Splits at the last underscore: "Other_10" gives the name Other and the number 10, hence type
    // 7 and subtype 10.
    const size_t underscore = text.rfind('_');
    ObjectEvent e{text};
    // The whole part before the underscore has to match, so "Key_0" is not taken for KeyPress.
    // Without an underscore the whole text is compared, and the empty number then refuses it.
    const auto name = std::find_if(kEventNames.begin(), kEventNames.end(),
                                   [&](const char* k) { return text.compare(0, underscore, k) == 0; });
    const std::string number = underscore == std::string::npos ? "" : text.substr(underscore + 1);
    // At most three digits pass, which keeps std::stoi within its range; 256 to 999 get through
    // here and are refused by the limit of 255 below.
    if (name == kEventNames.end() || number.empty() || number.size() > 3 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        n.Fail("\"" + text + "\" is no event (Create_0, Step_0, Other_10, ...)");
    e.type = static_cast<int32_t>(name - kEventNames.begin());
    e.subtype = std::stoi(number);
    if (e.subtype > 255) n.Fail("event number " + number + " is above 255");
    return e;
}

void ReadGame(const Node& top, GameSettings& g) {
    top.OnlyKeys({"project_name", "display_name", "file_name", "window_width", "window_height", "room_speed",
                  "view_width", "view_height", "port_width", "port_height", "instance_layers"});
    g.projectName = top.Field("project_name").Text();
    g.displayName = top.Field("display_name").Text();
    g.fileName = top.Field("file_name").Text();
    // The fallbacks are the values GameSettings starts with, so the defaults stand in one place. A
    // size or speed that is given must be at least 1.
    g.windowWidth = OptionalInt(top, "window_width", g.windowWidth, 1);
    g.windowHeight = OptionalInt(top, "window_height", g.windowHeight, 1);
    g.roomSpeed = OptionalInt(top, "room_speed", g.roomSpeed, 1);
    g.viewWidth = OptionalInt(top, "view_width", g.viewWidth, 1);
    g.viewHeight = OptionalInt(top, "view_height", g.viewHeight, 1);
    g.portWidth = OptionalInt(top, "port_width", g.portWidth, 1);
    g.portHeight = OptionalInt(top, "port_height", g.portHeight, 1);
    for (const Node& l : top.Field("instance_layers").Items())
        g.instanceLayers.push_back(l.Text());
}

void ReadObjects(const Node& top, Manifest& m) {
    top.OnlyKeys({"objects"});
    UniqueEntries unique("object");
    // Kept in step with m.objects, nodes[i] being the source of m.objects[i], so the parent checks
    // below can blame the right entry. This holds only until the sort at the end.
    std::vector<Node> nodes = top.Field("objects").Items();
    for (const Node& n : nodes) {
        n.OnlyKeys(
            {"index", "name", "parent", "sprite", "depth", "visible", "solid", "persistent", "events"});
        Object o;
        ReadIndexAndName(n, unique, o, 99999);
        if (auto v = n.Optional("parent")) o.parent = v->Text();
        // -1 stands for no sprite. The upper limit is checked at the end of Manifest_Read, because
        // sprites.json has not been read yet.
        o.sprite = OptionalInt(n, "sprite", -1, -1);
        o.depth = OptionalInt(n, "depth", 0, INT32_MIN);
        o.visible = OptionalBool(n, "visible", true);
        o.solid = OptionalBool(n, "solid", false);
        o.persistent = OptionalBool(n, "persistent", false);
        if (auto v = n.Optional("events"))
            for (const Node& e : v->Items())
                o.events.push_back(ReadEvent(e));
        m.objects.push_back(std::move(o));
    }
    // The map holds pointers into m.objects, so it is built after the last push_back and used
    // before the sort. Growing the list could leave them dangling, and sorting it would put other
    // objects behind them.
    std::map<std::string, const Object*> byName;
    for (const Object& o : m.objects)
        byName[o.name] = &o;
    for (size_t i = 0; i < m.objects.size(); ++i) {
        const Object& o = m.objects[i];
        if (!o.parent.empty() && !byName.count(o.parent))
            nodes[i].Fail("the parent \"" + o.parent + "\" of " + o.name + " names no object");
        // Follows the parents upward and remembers the names passed, starting with the object
        // itself. If A has parent B and B has parent A, the walk adds B, meets A again and fails.
        // An object without a parent ends it.
        std::set<std::string> seen{o.name};
        for (const Object* p = o.parent.empty() ? nullptr : byName[o.parent]; p;
             p = p->parent.empty() ? nullptr : byName[p->parent])
            if (!seen.insert(p->name).second) nodes[i].Fail("the parents of " + o.name + " form a cycle");
    }
    std::sort(m.objects.begin(), m.objects.end(),
              [](const Object& a, const Object& b) { return a.index < b.index; });
    // Gaps are allowed here, unlike with fonts and rooms: objects 0 and 4 give 5 slots, three of
    // them empty. The sort has put the highest index last.
    m.objectSlots = m.objects.empty() ? 0 : m.objects.back().index + 1;
}

/// The [left, top, right, bottom] box of `v`, inclusive pixels within the sprite's box, called
/// `what` in a refusal.
std::tuple<int32_t, int32_t, int32_t, int32_t> BoxWithin(const Node& v, const Sprite& s,
                                                         const std::string& what) {
    const std::vector<Node> box = v.Items();
    if (box.size() != 4) v.Fail("the " + what + " is [left, top, right, bottom]");
    const int32_t left = box[0].I32(), top = box[1].I32(), right = box[2].I32(), bottom = box[3].I32();
    // Right and bottom belong to the box, so a sprite 64 pixels wide takes columns 0 to 63, and
    // left equal to right is a box one pixel wide. The caller must have set the sprite's size
    // before.
    if (left < 0 || top < 0 || right >= s.width || bottom >= s.height || left > right || top > bottom)
        v.Fail("the " + what + " lies within the sprite's box");
    return {left, top, right, bottom};
}

/// A [red, green, blue] colour as 0xRRGGBB.
uint32_t ReadColour(const Node& v) {
    const std::vector<Node> rgb = v.Items();
    if (rgb.size() != 3) v.Fail("the colour is [red, green, blue]");
    uint32_t colour = 0;
    // Each channel shifts the earlier ones up by a byte: [242, 209, 107] goes 0xF2, 0xF2D1,
    // 0xF2D16B. The limit of 255 keeps a channel out of its neighbour's bits.
    for (const Node& channel : rgb)
        colour = colour << 8 | static_cast<uint32_t>(channel.Int(0, 255));
    return colour;
}

/// The most marks a frame's glyph carries under it: the grades of a rune.
constexpr int64_t kMostMarks = 3;

/// The icon frames of `v` that show a glyph of their own, each frame at most once.
std::vector<FrameGlyph> ReadFrameGlyphs(const Node& v, const Sprite& s) {
    std::vector<FrameGlyph> glyphs;
    std::set<int32_t> frames;
    for (const Node& entry : v.Items()) {
        entry.OnlyKeys({"frame", "glyph", "colour", "marks"});
        const FrameGlyph glyph{static_cast<int32_t>(entry.Field("frame").Int(0, s.frames - 1)),
                               Choice(entry.Field("glyph"), kSpriteGlyphs), ReadColour(entry.Field("colour")),
                               OptionalInt(entry, "marks", 0, 0, kMostMarks)};
        if (!frames.insert(glyph.frame).second)
            entry.Fail("frame " + std::to_string(glyph.frame) + " has its glyph already");
        glyphs.push_back(glyph);
    }
    return glyphs;
}

/// The front hand's [x, y] of every frame, each within the sprite's box.
std::vector<std::array<int32_t, 2>> ReadHands(const Node& v, const Sprite& s) {
    std::vector<std::array<int32_t, 2>> hands;
    for (const Node& point : v.Items()) {
        const std::vector<Node> xy = point.Items();
        if (xy.size() != 2) point.Fail("a hand is [x, y]");
        const int32_t x = xy[0].I32(), y = xy[1].I32();
        if (x < 0 || y < 0 || x >= s.width || y >= s.height)
            point.Fail("the hand lies within the sprite's box");
        hands.push_back({x, y});
    }
    // The list goes by position, entry i being frame i, so one that is too short or too long is
    // refused rather than filled up or cut.
    if (hands.size() != static_cast<size_t>(s.frames)) v.Fail("the hands are one [x, y] a frame");
    return hands;
}

void ReadSprites(const Node& top, Manifest& m) {
    top.OnlyKeys({"slots", "sprites"});
    const int32_t slots = static_cast<int32_t>(top.Field("slots").Int(0, 100000));
    UniqueEntries unique("sprite");
    // The entries wait here until the list is read through; the slots are then filled with empty
    // sprites and overwritten with these.
    std::vector<Sprite> named;
    for (const Node& n : top.Field("sprites").Items()) {
        n.OnlyKeys({"index", "name", "frames", "width", "height", "origin", "mask", "precise", "role",
                    "family", "pose", "glyph", "glyphs", "parts", "axis", "grid", "labels", "art", "hands"});
        Sprite s;
        s.index = static_cast<int32_t>(n.Field("index").Int(0, slots - 1));
        s.name = n.Optional("name") ? n.Field("name").Text() : "spr_" + std::to_string(s.index);
        unique.Add(n, s.index, s.name);
        // Frames and size come first, because the origin, boxes, glyphs, hands and labels below
        // are derived from them or checked against them.
        s.frames = OptionalInt(n, "frames", 1, 1, 256);
        s.width = OptionalInt(n, "width", 64, 1, 2048);
        s.height = OptionalInt(n, "height", 64, 1, 2048);
        s.originX = s.width / 2;
        s.originY = s.height / 2;
        if (auto v = n.Optional("origin")) {
            const std::vector<Node> xy = v->Items();
            if (xy.size() != 2) v->Fail("the origin is [x, y]");
            s.originX = xy[0].I32();
            s.originY = xy[1].I32();
        }
        // The default mask is the whole frame with inclusive edges. Sprite's initial 63 fits only
        // a frame of 64 pixels, so it is replaced once the size is known.
        s.maskRight = s.width - 1;
        s.maskBottom = s.height - 1;
        if (auto v = n.Optional("mask"))
            std::tie(s.maskLeft, s.maskTop, s.maskRight, s.maskBottom) = BoxWithin(*v, s, "mask");
        if (auto v = n.Optional("art")) {
            const auto [left, top, right, bottom] = BoxWithin(*v, s, "art");
            s.art = std::array{left, top, right, bottom};
        }
        s.precise = OptionalBool(n, "precise", false);
        s.role = Choice(n.Field("role"), kSpriteRoles); // every sprite says what it shows
        s.family = OptionalChoice(n, "family", SpriteFamily::Player, kSpriteFamilies);
        s.pose = OptionalChoice(n, "pose", SpritePose::Auto, kSpritePoses);
        s.glyph = OptionalChoice(n, "glyph", SpriteGlyph::Auto, kSpriteGlyphs);
        if (auto v = n.Optional("glyphs")) s.glyphs = ReadFrameGlyphs(*v, s);
        // Needs the role and pose read above. A pose left at Auto is refused too, so hands call
        // for an explicit "attack".
        if (auto v = n.Optional("hands")) {
            if (s.role != SpriteRole::Figure || s.pose != SpritePose::Attack)
                v->Fail("only an attacking figure has hands placed");
            s.hands = ReadHands(*v, s);
        }
        if (auto v = n.Optional("parts"))
            for (const Node& part : v->Items())
                s.parts.push_back(Choice(part, kSpriteParts));
        if (auto v = n.Optional("grid")) {
            const std::vector<Node> grid = v->Items();
            if (grid.size() != 5) v->Fail("the grid is [left, top, columns, rows, cell size]");
            for (size_t i = 0; i < grid.size(); ++i)
                s.grid[i] = static_cast<int32_t>(grid[i].Int(0, 2048));
        }
        if (auto v = n.Optional("labels"))
            for (const Node& label : v->Items()) {
                label.OnlyKeys({"frame", "text"});
                const std::string text = label.Field("text").Text();
                // The empty text needs a test of its own, since all_of is true for it.
                if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), [](char c) {
                        return std::isdigit(c) || std::isupper(c);
                    }))
                    label.Fail("a label is one to four digits or capital letters");
                s.labels.emplace_back(static_cast<int32_t>(label.Field("frame").Int(0, s.frames - 1)), text);
            }
        if (auto v = n.Optional("axis")) {
            const std::string axis = v->Text();
            if (axis != "horizontal" && axis != "vertical") v->Fail("the axis is horizontal or vertical");
            s.vertical = axis == "vertical";
        }
        named.push_back(std::move(s));
    }
    m.sprites.resize(static_cast<size_t>(slots));
    // The values follow the order of Sprite's fields: one frame of 64 by 64, origin 32, 32, and
    // `empty` true. Reordering those fields means changing this line.
    for (int32_t i = 0; i < slots; ++i)
        m.sprites[static_cast<size_t>(i)] = {i, "spr_" + std::to_string(i), 1, 64, 64, 32, 32, true};
    for (Sprite& s : named) {
        // A chosen name must not be the default name of a slot that is still empty: calling sprite
        // 3 "spr_7" while slot 7 is empty is refused, as a lookup by name would meet two sprites.
        // Names within the list were compared by `unique`.
        if (s.name != "spr_" + std::to_string(s.index))
            for (const Sprite& other : m.sprites)
                if (other.empty && other.name == s.name)
                    throw ManifestError("sprites.json: the name \"" + s.name +
                                        "\" is the default name of slot " + std::to_string(other.index));
        // The index was limited to the slots when it was read. The entry's `empty` is false, so
        // this also marks the slot as taken.
        m.sprites[static_cast<size_t>(s.index)] = std::move(s);
    }
}

/// "roles": {"hit": [index or name, ...], ...}: each effect in one list at most.
void ReadSoundRoles(const Node& roles, Manifest& m) {
    roles.OnlyKeys({"hit", "swing", "step", "ui", "voice", "ambience"});
    // Goes through the known roles, not through the keys in the file, so OnlyKeys above is what
    // catches a misspelt list.
    for (const auto& [key, role] : kSoundRoles) {
        const std::optional<Node> list = roles.Optional(key);
        if (!list) continue;
        for (const Node& n : list->Items()) {
            // A string is matched with the sound's name and anything else is read as an index, so
            // "snd_3" and 3 reach the same numbered sound.
            const auto found = std::find_if(m.sounds.begin(), m.sounds.end(), [&](const Sound& s) {
                return n.IsString() ? s.name == n.Text() : s.index == n.Int(0, INT32_MAX);
            });
            if (found == m.sounds.end() || found->kind != SoundKind::Effect)
                n.Fail("no sound effect is there");
            // Unset also shows that no list has claimed the sound yet, so a repeat within one list
            // fails as well.
            if (found->role != SoundRole::Unset) n.Fail("the sound " + found->name + " has a role already");
            found->role = role;
        }
    }
}

void ReadSounds(const Node& top, Manifest& m) {
    top.OnlyKeys({"slots", "effects", "music", "named_music", "named_effects", "roles"});
    const int32_t slots = static_cast<int32_t>(top.Field("slots").Int(0, 100000));
    m.sounds.resize(static_cast<size_t>(slots));
    // Each slot starts out Empty with a default name. The numbered lists below change only the
    // kind, so such a sound keeps the name snd_ and its index.
    for (int32_t i = 0; i < slots; ++i)
        m.sounds[static_cast<size_t>(i)] = {i, "snd_" + std::to_string(i), SoundKind::Empty};
    for (const auto& [key, kind] :
         {std::pair{"effects", SoundKind::Effect}, std::pair{"music", SoundKind::Music}})
        for (const Node& n : top.Field(key).Items()) {
            Sound& s = m.sounds[static_cast<size_t>(n.Int(0, slots - 1))];
            if (s.kind != SoundKind::Empty) n.Fail("duplicate sound index " + std::to_string(s.index));
            s.kind = kind;
        }
    // The default names go in first, those of empty slots included, so a named sound cannot be
    // called snd_3 when there is a slot 3.
    std::set<std::string> names;
    for (const Sound& s : m.sounds)
        names.insert(s.name);
    const auto addNamed = [&](const Node& list, SoundKind kind) {
        for (const Node& n : list.Items()) {
            // Named sounds go behind the numbered slots and take the next index, which is the
            // list's length before the push_back: with 10 slots the first gets 10, the second 11.
            Sound s{static_cast<int32_t>(m.sounds.size()), n.Text(), kind};
            if (!names.insert(s.name).second) n.Fail("duplicate sound name \"" + s.name + "\"");
            m.sounds.push_back(std::move(s));
        }
    };
    // Music goes in before effects, so one more named piece of music moves the index of each named
    // effect up by one. Swapping the two calls would renumber both.
    addNamed(top.Field("named_music"), SoundKind::Music);
    if (const std::optional<Node> effects = top.Optional("named_effects"))
        addNamed(*effects, SoundKind::Effect);
    // Roles come last, so that their lists can also name sounds of the named lists.
    if (const std::optional<Node> roles = top.Optional("roles")) ReadSoundRoles(*roles, m);
}

void ReadFonts(const Node& top, Manifest& m) {
    top.OnlyKeys({"fonts", "runtime_fonts"});
    UniqueEntries unique("font");
    for (const Node& n : top.Field("fonts").Items()) {
        n.OnlyKeys({"index", "name", "file", "size", "first", "last", "outline"});
        Font f;
        ReadIndexAndName(n, unique, f, 999);
        f.file = n.Field("file").Text();
        f.size = OptionalInt(n, "size", 12, 1, 512);
        f.first = OptionalInt(n, "first", 32, 0, 0xFFFF);
        // The lower limit is the font's own first character, so a given last cannot lie before it;
        // equal values make a range of one character.
        f.last = OptionalInt(n, "last", 126, f.first, 0xFFFF);
        f.outline = OptionalInt(n, "outline", 0, 0, 8);
        m.fonts.push_back(std::move(f));
    }
    SortDense(m.fonts, "fonts.json", "font");
    for (const Node& n : top.Field("runtime_fonts").Items()) {
        n.OnlyKeys({"name", "file"});
        m.runtimeFonts.push_back({n.Field("name").Text(), n.Field("file").Text()});
    }
}

void ReadRooms(const Node& top, Manifest& m) {
    top.OnlyKeys({"rooms"});
    UniqueEntries unique("room");
    for (const Node& n : top.Field("rooms").Items()) {
        n.OnlyKeys({"index", "name", "width", "height", "colour", "instances", "background_layers"});
        Room r;
        ReadIndexAndName(n, unique, r, 9999);
        r.width = OptionalInt(n, "width", r.width, 1);
        r.height = OptionalInt(n, "height", r.height, 1);
        if (auto v = n.Optional("colour")) r.colour = ReadColour(*v);
        if (auto v = n.Optional("instances"))
            for (const Node& i : v->Items()) {
                i.OnlyKeys({"object", "x", "y", "layer"});
                RoomInstance inst{i.Field("object").Text(), OptionalInt(i, "x", 0, INT32_MIN),
                                  OptionalInt(i, "y", 0, INT32_MIN), i.Field("layer").Text()};
                // This check and the next look at data of earlier files, the objects and the
                // instance layers of game.json, so rooms.json has to stay behind both in
                // Manifest_Read.
                if (!m.FindObject(inst.object))
                    i.Fail("the object \"" + inst.object + "\" is not in objects.json");
                if (std::find(m.game.instanceLayers.begin(), m.game.instanceLayers.end(), inst.layer) ==
                    m.game.instanceLayers.end())
                    i.Fail("the layer \"" + inst.layer + "\" is no instance layer of game.json");
                r.instances.push_back(std::move(inst));
            }
        if (auto v = n.Optional("background_layers"))
            for (const Node& l : v->Items()) {
                l.OnlyKeys({"name", "depth"});
                r.backgroundLayers.push_back({l.Field("name").Text(), OptionalInt(l, "depth", 0, INT32_MIN)});
            }
        m.rooms.push_back(std::move(r));
    }
    SortDense(m.rooms, "rooms.json", "room");
}

void ReadTextureGroups(const Node& top, Manifest& m) {
    top.OnlyKeys({"texture_groups"});
    std::set<std::string> names;
    // Shared by all groups, so it catches a sprite listed twice in one group as well as one in two
    // groups, and it later tells which sprites are left for Default.
    std::set<int32_t> grouped;
    for (const Node& n : top.Field("texture_groups").Items()) {
        n.OnlyKeys({"name", "sprites"});
        TextureGroup g{n.Field("name").Text(), {}};
        if (!names.insert(g.name).second) n.Fail("duplicate texture group \"" + g.name + "\"");
        if (auto v = n.Optional("sprites"))
            for (const Node& s : v->Items()) {
                const std::string name = s.Text();
                // Empty slots have names as well, so a match counts only if its slot is filled. An
                // entry without a name of its own can be listed by its default name.
                const auto found = std::find_if(m.sprites.begin(), m.sprites.end(),
                                                [&](const Sprite& sp) { return sp.name == name; });
                if (found == m.sprites.end() || found->empty) s.Fail("no sprite is named \"" + name + "\"");
                if (!grouped.insert(found->index).second) s.Fail("\"" + name + "\" is in two texture groups");
                g.sprites.push_back(found->index);
            }
        m.textureGroups.push_back(std::move(g));
    }
    // The test for an empty list comes first, as it guards the access to element 0.
    if (m.textureGroups.empty() || m.textureGroups[0].name != "Default" ||
        !m.textureGroups[0].sprites.empty())
        throw ManifestError("texture_groups.json: the first group is \"Default\", without a sprite list");
    // Gives the leftovers to Default in index order, so each sprite that is not an empty slot ends
    // up in exactly one group.
    for (const Sprite& s : m.sprites)
        if (!s.empty && !grouped.count(s.index)) m.textureGroups[0].sprites.push_back(s.index);
}

void ReadScripts(const Node& top, Manifest& m) {
    top.OnlyKeys({"pinned"});
    std::set<int32_t> numbers;
    for (const Node& n : top.Field("pinned").Items()) {
        n.OnlyKeys({"name", "index"});
        const auto index = static_cast<int32_t>(n.Field("index").Int(0, 99999));
        if (!numbers.insert(index).second) n.Fail("duplicate script index " + std::to_string(index));
        m.pinnedScripts.emplace_back(n.Field("name").Text(), index);
    }
}

/// The level descriptions, named relative to the content folder.
void ReadLevels(const Node& top, const std::string& folder, Manifest& m) {
    top.OnlyKeys({"levels"});
    // Only the path is stored; the description is opened later, when the level's images or files
    // are made.
    for (const Node& n : top.Field("levels").Items())
        m.levels.push_back(folder + "/" + n.Text());
}

} // namespace

const Object* Manifest::FindObject(const std::string& name) const {
    // Searches by name from the front, as the list is ordered by index at most. The pointer leads
    // into `objects` and holds only while that list is neither grown nor sorted; null means no
    // such object.
    const auto found =
        std::find_if(objects.begin(), objects.end(), [&](const Object& o) { return o.name == name; });
    return found == objects.end() ? nullptr : &*found;
}

Manifest Manifest_Read(const std::string& folder) {
    Manifest m;
    // Each row pairs a file with its reader as a plain function pointer, so the lambda, which
    // passes on just the game settings, cannot capture anything. The rows run from top to bottom;
    // before moving one, check what its reader looks up.
    const std::pair<const char*, void (*)(const Node&, Manifest&)> files[] = {
        {"game.json", [](const Node& n, Manifest& out) { ReadGame(n, out.game); }},
        {"objects.json", ReadObjects},
        {"sprites.json", ReadSprites},
        {"sounds.json", ReadSounds},
        {"fonts.json", ReadFonts},
        {"rooms.json", ReadRooms},
        {"texture_groups.json", ReadTextureGroups},
        {"scripts.json", ReadScripts}};
    for (const auto& [name, read] : files) {
        const ManifestFile file(folder, name);
        try {
            read(file.Root(), m);
        } catch (const pack::PackError& e) {
            // Callers catch ManifestError, not PackError, so the type is changed here and the
            // message kept.
            throw ManifestError(e.what());
        }
    }
    // This file may be absent; m.levels then stays empty, and no level images or level files are
    // made.
    if (std::filesystem::exists(folder + "/levels.json")) {
        const ManifestFile file(folder, "levels.json");
        try {
            ReadLevels(file.Root(), folder, m);
        } catch (const pack::PackError& e) {
            throw ManifestError(e.what());
        }
    }
    // Waits until both files are in, as objects are read before sprites. With 10 slots sprite 9
    // passes and 10 fails; -1 passes as no sprite. Empty slots count as part of the list.
    for (const Object& o : m.objects)
        if (o.sprite >= static_cast<int32_t>(m.sprites.size()))
            throw ManifestError("objects.json: the sprite " + std::to_string(o.sprite) + " of " + o.name +
                                " is no sprite of sprites.json");
    return m;
}

} // namespace vornak::content
