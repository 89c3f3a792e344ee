#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vornak::content {

/// A manifest that cannot be turned into game data; the message names the file and entry.
class ManifestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// An object event bound to the compiled function `wzl_Object_<object>_<event>`, where
/// `event` is the stack-trace suffix ("Create_0", "Other_10", "Draw_64").
struct ObjectEvent {
    std::string event;
    int32_t type = 0;    ///< event type, 0 (create) to 14 (pre-create)
    int32_t subtype = 0; ///< the number after the event name
};

struct Object {
    int32_t index = 0;
    std::string name;
    std::string parent; ///< empty: no parent
    int32_t sprite = -1;
    int32_t depth = 0;
    bool visible = true, solid = false, persistent = false;
    std::vector<ObjectEvent> events;
};

/// What a sprite shows, which picks how its placeholder frames are drawn: every sprite of the
/// manifest names one.
enum class SpriteRole {
    Figure,
    Projectile,
    Effect,
    Trail,
    Held,
    Prop,
    Interactable,
    Icon,
    Panel,
    Portrait,
    Picture,
    Loading,
    Tile,
    FontLike
};
/// Whose palette a figure or portrait wears.
enum class SpriteFamily { Player, Solya, Grove, Gardens, Boss, Npc };
/// What a figure's frames do; Auto walks when there are several frames and stands otherwise (a
/// picture shows no figure).
enum class SpritePose { Auto, Stand, Walk, Sneak, Attack, Death, Roll, Arm };
/// The sign drawn on an interactable or icon; Auto picks one of drop, blade, rune and star by index.
enum class SpriteGlyph {
    Auto,
    Cross,
    Lid,
    Gate,
    Drop,
    Blade,
    Rune,
    Star,
    Button,
    Sword,
    Shroom,
    Socket,
    Axe,
    Mace,
    Spear,
    Scythe,
    Gun,
    Crossbow,
    Fist,
    Claw,
    Flask,
    Bottle,
    Bowl,
    Flower,
    Petal,
    Pills,
    Syringe,
    Tank,
    Limb,
    Thimble,
    Remover,
    Up,
    Down,
    Bag
};
/// An icon frame that shows a sign of its own, in a colour of its own (0xRRGGBB), and as many
/// marks under it (a rune's grade): one item's icon in a strip of several items' icons.
struct FrameGlyph {
    int32_t frame = 0;
    SpriteGlyph glyph = SpriteGlyph::Auto;
    uint32_t colour = 0;
    int32_t marks = 0;
};
/// What one frame of a panel is where it is used: a window's opaque plate, a frame's outline
/// around a clear centre, a soft backdrop, a screen's darkened edges, a cell of a bar (its empty back, a
/// fill in the colour of what it measures, its front edges, its end cap), or a piece of a blessing card
/// (its body, a body layer in the shade of its side, its level marks, its face) or of the row of its
/// slots (an end cap, a divider).
enum class SpritePart {
    Plate,
    Outline,
    Blob,
    Vignette,
    Backdrop,
    Back,
    Health,
    Stamina,
    Sanity,
    Experience,
    Front,
    Cap,
    Card,
    CardEdge,
    Level,
    Face,
    EndCap,
    Divider
};

struct Sprite {
    int32_t index = 0;
    std::string name;
    int32_t frames = 1, width = 64, height = 64;
    int32_t originX = 32, originY = 32;
    bool empty = false;                 ///< a slot no one names: no sprite there
    bool precise = false;               ///< collides by the drawn pixels of each frame, not by its box
    SpriteRole role = SpriteRole::Prop; ///< the manifest names it; an empty slot is never drawn
    SpriteFamily family = SpriteFamily::Player;
    SpritePose pose = SpritePose::Auto;
    SpriteGlyph glyph = SpriteGlyph::Auto;
    /// A panel's frames, one part each; frames past the list's end take its last part; none: plates.
    std::vector<SpritePart> parts{};
    bool vertical = false; ///< a bar's cells run down the screen (their fronts and caps turn with them)
    /// Icon frames that show a short text (digits and capitals) instead of the glyph: frame, text.
    std::vector<std::pair<int32_t, std::string>> labels{};
    /// Icon frames (and card faces) that show their own glyph in their own colour instead of the
    /// sprite's glyph.
    std::vector<FrameGlyph> glyphs{};
    /// A window's grid of item cells drawn into its plate: left, top, columns, rows, cell size.
    std::array<int32_t, 5> grid{};
    /// The collision box, inclusive pixel columns and rows of the frame; the whole frame unless
    /// the manifest narrows it.
    int32_t maskLeft = 0, maskTop = 0, maskRight = 63, maskBottom = 63;
    /// The part of an icon's or a bar cell's frame its art fills, inclusive pixel columns and rows
    /// (the rest clear); the whole frame unless the manifest keeps the art to a part of it.
    std::optional<std::array<int32_t, 4>> art{};
    /// An attacking figure's front hand on each frame, in frame pixels: the point at which the game
    /// draws the weapon he holds (none: the arm reaches out and back over the frames on its own).
    std::vector<std::array<int32_t, 2>> hands{};
};

enum class SoundKind { Effect, Music, Empty }; ///< Empty: a slot no one names, no sound there
/// What an effect stands for, which picks its timbre; Unset keeps a plain tone.
enum class SoundRole { Unset, Hit, Swing, Step, Ui, Voice, Ambience };

struct Sound {
    int32_t index = 0;
    std::string name;
    SoundKind kind = SoundKind::Effect;
    SoundRole role = SoundRole::Unset;
};

struct Font {
    int32_t index = 0;
    std::string name, file; ///< file: a font file of a Debian package, by absolute path
    int32_t size = 12;
    int32_t first = 32, last = 126;
    int32_t outline = 0; ///< pixels of a dark edge around each glyph
};

/// A TrueType file that game code opens at run time, delivered beside the game.
struct RuntimeFont {
    std::string name, file;
};

struct RoomInstance {
    std::string object;
    int32_t x = 0, y = 0;
    std::string layer;
};

struct BackgroundLayer {
    std::string name;
    int32_t depth = 0;
};

struct Room {
    int32_t index = 0;
    std::string name;
    int32_t width = 640, height = 360;
    uint32_t colour = 0xC0C0C0; ///< the colour the room clears to, 0xRRGGBB
    std::vector<RoomInstance> instances;
    std::vector<BackgroundLayer> backgroundLayers;
};

struct TextureGroup {
    std::string name;
    std::vector<int32_t> sprites; ///< the Default group takes every sprite no other group holds
};

struct Script {
    int32_t index = 0;
    std::string name;
};

/// The game's header facts and the settings every room shares.
struct GameSettings {
    std::string projectName, displayName, fileName;
    int32_t windowWidth = 640, windowHeight = 360;
    int32_t roomSpeed = 60;
    int32_t viewWidth = 640, viewHeight = 360, portWidth = 1920, portHeight = 1080;
    std::vector<std::string> instanceLayers; ///< created in every room, first on top
};

/// The game's whole content: every list is sorted by index and indices are unique.
struct Manifest {
    GameSettings game;
    std::vector<Object> objects;
    int32_t objectSlots = 0;     ///< highest object index + 1; missing indices are empty slots
    std::vector<Sprite> sprites; ///< every index from 0 up, empty slots included
    std::vector<Sound> sounds;   ///< every index from 0 up, empty slots included
    std::vector<Font> fonts;
    std::vector<RuntimeFont> runtimeFonts;
    std::vector<Room> rooms;
    std::vector<TextureGroup> textureGroups;
    std::vector<std::pair<std::string, int32_t>> pinnedScripts; ///< script name, number
    std::vector<std::string> levels; ///< level descriptions (paths) whose files the game ships

    const Object* FindObject(const std::string& name) const;
};

/// Reads content/<folder>: game.json, objects.json, sprites.json, sounds.json, fonts.json,
/// rooms.json, texture_groups.json and scripts.json, and levels.json when there is one. Unknown keys, wrong
/// kinds, duplicate indices or names, parents that name no object and parent cycles throw ManifestError.
Manifest Manifest_Read(const std::string& folder);

/// The event names "Create", "Destroy", ... by event type.
extern const std::array<const char*, 15> kEventNames;

} // namespace vornak::content
