/*
 * Writes a stage folder: image, sound and font files, and a `description.json` that refers to them
 * by relative path. One object holds the manifest and the code layout and builds the JSON section
 * by section; the sections for sprites, fonts and sounds also write their files as they go.
 * Records refer to each other by number, mostly by position in a list, so unused slots are written
 * as nulls rather than dropped. The description is written last, after the files it names.
 * Failures to read, encode or write a file surface as ManifestError.
 */
#include "tools/content/game_description.h"

#include "engine/data/game_options.h"

#include "tools/content/level_content.h"
#include "tools/content/placeholder_image.h"
#include "tools/content/placeholder_sound.h"
#include "tools/pack/file_output.h"

#include <json-c/json.h>

#include <concepts>
#include <filesystem>
#include <memory>

namespace vornak::content {

namespace {

constexpr int32_t kBytecodeVersion = 17;
// The header and the room list both count from here and must agree: with three instances in all
// rooms the ids are 100001 to 100003 and the header's last id is 100001 - 1 + 3 = 100003.
constexpr int32_t kFirstInstanceId = 100001;
constexpr int32_t kLayerDepthStep = 100;
// With a border on both sides this gives a page side of 2048 + 2 * 2 = 2052 pixels.
constexpr int32_t kLevelPiecePixels = 2048;
/// The packer's default border around every image on a page.
constexpr int32_t kPageBorder = 2;
/// Sprites share pages of at most this side: a level loads the pages of the sprites it draws,
/// and on small pages fewer of the sprites beside them come along.
constexpr int32_t kSharedPageSide = 512;

// Returns the content as bytes, one per character of the text read, and turns a failed read into a
// ManifestError with the reader's message.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::string text, error;
    if (!pack::ReadTextFile(path, text, error)) throw ManifestError(error);
    return {text.begin(), text.end()};
}

/// A json-c value owned until it is handed to a parent.
class Json {
  public:
    static Json Object() { return Json(json_object_new_object()); }
    static Json Array() { return Json(json_object_new_array()); }
    // The parent takes over the reference, so `release` must give it up here or the value would be
    // freed twice. A null value is stored as a JSON null. The result is an lvalue reference even
    // when the chain began on a temporary, and the type can only be moved; that is why callers
    // wrap a finished chain in `std::move` before passing or returning it.
    Json& Set(const char* key, Json value) {
        json_object_object_add(m_value.get(), key, value.m_value.release());
        return *this;
    }
    template <std::integral T> Json& Set(const char* key, T value) { return Set(key, Scalar(value)); }
    Json& Set(const char* key, const std::string& value) {
        return Set(key, Json(json_object_new_string(value.c_str())));
    }
    Json& Set(const char* key, const char* value) { return Set(key, std::string(value)); }
    // Appends at the end, so the order of the calls fixes the position by which other records
    // refer to an entry.
    Json& Add(Json value) {
        json_object_array_add(m_value.get(), value.m_value.release());
        return *this;
    }
    template <std::integral T> Json& Add(T value) { return Add(Scalar(value)); }
    Json& Add(const std::string& value) { return Add(Json(json_object_new_string(value.c_str()))); }
    static Json Null() { return Json(nullptr); }
    // The text returned by json-c belongs to the JSON object, so it is copied into a string that
    // can outlive it.
    std::string Text() const { return json_object_to_json_string_ext(m_value.get(), JSON_C_TO_STRING_PLAIN); }

  private:
    template <std::integral T> static Json Scalar(T value) {
        // `bool` is an integral type too and would otherwise be written as 0 or 1 instead of false
        // or true. Other integers are widened to 64 bits, so an unsigned 32-bit value with its top
        // bit set stays positive.
        if constexpr (std::is_same_v<T, bool>)
            return Json(json_object_new_boolean(value));
        else
            return Json(json_object_new_int64(static_cast<int64_t>(value)));
    }
    // `unique_ptr` does not call its deleter on null, so the value made by `Null` needs no special
    // case.
    explicit Json(json_object* value) : m_value(value, &json_object_put) {}
    std::unique_ptr<json_object, int (*)(json_object*)> m_value;
};

// Keeps references to the manifest and the layout, so both must outlive it. The layout must have
// been bound from this same manifest, since event code ids are looked up by object and event
// position.
class Stage {
  public:
    Stage(const Manifest& m, const CodeLayout& code, std::string dir, bool labelSpriteIndices)
        : m_m(m), m_code(code), m_dir(std::move(dir)), m_labelSpriteIndices(labelSpriteIndices) {}

    void Write() {
        // The folders must exist before the sections below write into them. Existing folders are
        // accepted, and files already in them are not cleared.
        for (const char* folder : {"sprites", "sounds", "fonts", "levels"})
            std::filesystem::create_directories(m_dir + "/" + folder);
        Json d = Json::Object();
        d.Set("header", Header());
        d.Set("options", Options());
        Json codeList = Json::Array();
        for (const std::string& name : m_code.code)
            codeList.Add(std::move(Json::Object().Set("name", name)));
        d.Set("code", std::move(codeList));
        d.Set("scripts", Scripts());
        d.Set("objects", Objects());
        d.Set("rooms", Rooms());
        d.Set("sprites", Sprites());
        d.Set("fonts", Fonts());
        d.Set("audio_groups", std::move(Json::Array().Add(std::string("audiogroup_default"))));
        d.Set("sounds", Sounds());
        d.Set("texture_groups", TextureGroups());
        // A level's ground picture covers its whole piece: a page must hold it with its border.
        if (!m_m.levels.empty())
            d.Set("textures", std::move(Json::Object()
                                            .Set("page_size", kLevelPiecePixels + 2 * kPageBorder)
                                            .Set("shared_page_size", kSharedPageSide)));
        // Comes last on purpose: if a section throws, no new description is written that names
        // files which were never made.
        Put("description.json", d.Text());
    }

  private:
    void Put(const std::string& name, const std::string& bytes) {
        Put(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    // The name is relative to the stage folder. The writer reports failure as a non-empty message,
    // which becomes an exception here, so callers need not check anything.
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string error = pack::WriteFileAtomically(m_dir + "/" + name, bytes);
        if (!error.empty()) throw ManifestError(error);
    }

    Json Header() const {
        Json order = Json::Array();
        int32_t roomInstances = 0;
        // Rooms play in the order the manifest lists them. The same pass counts their instances
        // for `last_instance_id`; with none at all it is 100000, one below the first id.
        for (const Room& r : m_m.rooms) {
            order.Add(r.index);
            roomInstances += static_cast<int32_t>(r.instances.size());
        }
        // Instances made at run time take ids after the rooms' own; below 100000 an id would
        // read as an object index.
        return std::move(Json::Object()
                             .Set("bytecode_version", kBytecodeVersion)
                             .Set("debugger_disabled", true)
                             .Set("file_name", m_m.game.fileName)
                             .Set("config_name", "Default")
                             .Set("project_name", m_m.game.projectName)
                             .Set("display_name", m_m.game.displayName)
                             .Set("major_version", 2)
                             .Set("window_width", m_m.game.windowWidth)
                             .Set("window_height", m_m.game.windowHeight)
                             .Set("room_order", std::move(order))
                             .Set("last_instance_id", kFirstInstanceId - 1 + roomInstances)
                             .Set("game_speed", m_m.game.roomSpeed));
    }

    // The engine's default options with sound switched on: the game plays its effects and music.
    static Json Options() {
        constexpr uint32_t kAudioOn = 1u << 2;
        return std::move(Json::Object().Set("bits", GameOptions::kDefaultBits | kAudioOn));
    }

    Json Scripts() const {
        // The position in the list is the script number, so an empty slot is written as a null;
        // leaving it out would shift every later script down by one.
        Json list = Json::Array();
        for (const auto& slot : m_code.scripts)
            list.Add(slot ? std::move(Json::Object().Set("name", slot->name).Set("code", slot->code))
                          : Json::Null());
        return list;
    }

    Json Objects() const {
        Json list = Json::Array();
        // `next` walks the manifest's objects while `index` walks all slots, and it moves on only
        // after a match. This relies on the objects being sorted by ascending index. With objects
        // at 0 and 2, slot 1 becomes a null and the second object lands at position 2.
        size_t next = 0;
        for (int32_t index = 0; index < m_m.objectSlots; ++index) {
            if (m_m.objects[next].index != index) {
                list.Add(Json::Null());
                continue;
            }
            const Object& o = m_m.objects[next];
            Json events = Json::Array();
            // Events are written as a list of lists whose outer position is the event type. An
            // object with events of types 0 and 3 gets four inner lists, the middle two empty; one
            // without events leaves this at -1 and gets an empty outer list.
            int32_t lastType = -1;
            for (const ObjectEvent& e : o.events)
                lastType = std::max(lastType, e.type);
            for (int32_t type = 0; type <= lastType; ++type) {
                Json ofType = Json::Array();
                // Loops by position because `i` also selects the event's code id in the layout,
                // whose lists run parallel to `o.events`. Events of the same type keep their
                // manifest order.
                for (size_t i = 0; i < o.events.size(); ++i)
                    if (o.events[i].type == type)
                        ofType.Add(std::move(Json::Object()
                                                 .Set("subtype", o.events[i].subtype)
                                                 .Set("code", m_code.objectEvents[next][i])));
                events.Add(std::move(ofType));
            }
            Json record = Json::Object();
            // An object without a parent gets -1. A parent that is named must be an object of the
            // manifest, because the lookup's result is dereferenced directly.
            record.Set("name", o.name)
                .Set("sprite", o.sprite)
                .Set("visible", o.visible)
                .Set("solid", o.solid)
                .Set("persistent", o.persistent)
                .Set("depth", o.depth)
                .Set("parent", o.parent.empty() ? -1 : m_m.FindObject(o.parent)->index)
                .Set("events", std::move(events));
            list.Add(std::move(record));
            ++next;
        }
        return list;
    }

    Json Rooms() const {
        Json list = Json::Array();
        // Declared outside the room loop so that ids are unique across the whole game, not just
        // within a room.
        int32_t nextId = kFirstInstanceId;
        for (const Room& r : m_m.rooms) {
            Json instances = Json::Array(), layers = Json::Array();
            // Layer ids and depths start again in each room. The ids run on from the instance
            // layers into the background layers, so no two layers of a room share one.
            int32_t layerId = 1, depth = 0;
            for (const std::string& layer : m_m.game.instanceLayers) {
                Json ids = Json::Array();
                // Ids follow the order of the layers, then the order within the room: if A lies on
                // the second layer and B on the first, B gets 100001 and A 100002. An instance is
                // written when its layer matches, so its layer must be one of the game's instance
                // layers.
                for (const RoomInstance& inst : r.instances)
                    if (inst.layer == layer) {
                        instances.Add(std::move(Json::Object()
                                                    .Set("x", inst.x)
                                                    .Set("y", inst.y)
                                                    .Set("object", m_m.FindObject(inst.object)->index)
                                                    .Set("id", nextId)));
                        // The same number goes into the instance record above and into the layer's
                        // list, which ties the two together; it may advance only after both have
                        // it.
                        ids.Add(nextId++);
                    }
                layers.Add(std::move(Json::Object()
                                         .Set("name", layer)
                                         .Set("id", layerId++)
                                         .Set("kind", "instances")
                                         .Set("depth", depth)
                                         .Set("instances", std::move(ids))));
                // The first layer lies at depth 0, the next at 100, then 200, which leaves room
                // for other depths between them.
                depth += kLayerDepthStep;
            }
            for (const BackgroundLayer& b : r.backgroundLayers)
                layers.Add(std::move(
                    Json::Object()
                        .Set("name", b.name)
                        .Set("id", layerId++)
                        .Set("kind", "background")
                        .Set("depth", b.depth)
                        .Set("background",
                             std::move(
                                 Json::Object().Set("visible", true).Set("colour", int64_t{0xFFFFFFFF})))));
            // Each room gets this one view, sized from the game's settings and not from the room.
            Json view = Json::Object();
            view.Set("visible", true)
                .Set("view_width", m_m.game.viewWidth)
                .Set("view_height", m_m.game.viewHeight)
                .Set("port_width", m_m.game.portWidth)
                .Set("port_height", m_m.game.portHeight);
            // The colour's first and third bytes are swapped on the way out: 0x112233 is written
            // as 0x332211. The formula expects nothing above the low 24 bits.
            Json room = Json::Object();
            room.Set("name", r.name)
                .Set("width", r.width)
                .Set("height", r.height)
                .Set("colour", int64_t{(r.colour & 0xFF) << 16 | (r.colour & 0xFF00) | r.colour >> 16})
                .Set("speed", m_m.game.roomSpeed)
                .Set("views_enabled", true)
                .Set("format_level", 2)
                .Set("views", std::move(Json::Array().Add(std::move(view))))
                .Set("instances", std::move(instances))
                .Set("layers", std::move(layers));
            list.Add(std::move(room));
        }
        return list;
    }

    Json Sprites() {
        Json list = Json::Array();
        for (const Sprite& s : m_m.sprites) {
            // Sprites are referred to by their position here, so an empty slot must still take up
            // an entry.
            if (s.empty) {
                list.Add(Json::Null());
                continue;
            }
            Json frames = Json::Array();
            for (int32_t f = 0; f < s.frames; ++f) {
                // Files are named by sprite name and frame number, so sprite names must be unique
                // or one would overwrite another's frames.
                const std::string file = "sprites/" + s.name + "_" + std::to_string(f) + ".png";
                Put(file, Png(PlaceholderFrame(s, f, m_labelSpriteIndices)));
                frames.Add(file);
            }
            list.Add(std::move(
                Json::Object()
                    .Set("name", s.name)
                    .Set("frames", std::move(frames))
                    .Set("origin", std::move(Json::Array().Add(s.originX).Add(s.originY)))
                    // Collisions keep the manifest's box, whatever the art leaves clear.
                    .Set("bbox",
                         std::move(
                             Json::Array().Add(s.maskLeft).Add(s.maskTop).Add(s.maskRight).Add(s.maskBottom)))
                    // A precise sprite collides by its drawn pixels within that box.
                    .Set("precise", s.precise)));
        }
        // Level pictures come after all the manifest's slots, so they leave the earlier indices
        // alone: with 40 slots the first level picture is sprite 40. Each has a single frame with
        // its origin at the top left, and no `bbox` is given for them.
        for (const LevelSprite& s : LevelContent_StageImages(m_m, m_dir))
            list.Add(std::move(Json::Object()
                                   .Set("name", s.name)
                                   .Set("frames", std::move(Json::Array().Add(s.file)))
                                   .Set("origin", std::move(Json::Array().Add(0).Add(0)))
                                   .Set("precise", s.precise)));
        return list;
    }

    // Encodes in memory; an empty message from the encoder means success.
    static std::vector<uint8_t> Png(const RgbaImage& image) {
        std::vector<uint8_t> bytes;
        const std::string error = Png_Encode(image, bytes);
        if (!error.empty()) throw ManifestError("placeholder image: " + error);
        return bytes;
    }

    Json Fonts() {
        Json list = Json::Array();
        for (const Font& f : m_m.fonts) {
            // Keeps only the file name: `art/fonts/a.ttf` becomes `fonts/a.ttf`. Without a slash
            // `find_last_of` gives `npos`, and adding 1 wraps to 0, which keeps the whole name.
            // Fonts made from the same file share one copy.
            const std::string copy = "fonts/" + f.file.substr(f.file.find_last_of('/') + 1);
            Put(copy, ReadFile(f.file));
            list.Add(std::move(Json::Object()
                                   .Set("name", f.name)
                                   .Set("file", copy)
                                   .Set("size", f.size)
                                   .Set("first", f.first)
                                   .Set("last", f.last)
                                   .Set("outline", f.outline)));
        }
        return list;
    }

    Json Sounds() {
        Json list = Json::Array();
        for (const Sound& s : m_m.sounds) {
            // As with sprites, an empty slot is kept as a null so that later sounds keep their
            // numbers; no file is written for it.
            if (s.kind == SoundKind::Empty) {
                list.Add(Json::Null());
                continue;
            }
            const std::string file = "sounds/" + s.name + PlaceholderSoundExtension(s.kind);
            Put(file, PlaceholderSound(s));
            Json entry = std::move(Json::Object().Set("name", s.name).Set("file", file));
            // Effects are short and started often: as PCM they play from memory, with nothing to
            // decode at load or while playing.
            if (s.kind == SoundKind::Effect) entry.Set("storage", "pcm");
            list.Add(std::move(entry));
        }
        return list;
    }

    Json TextureGroups() const {
        Json list = Json::Array();
        for (const TextureGroup& g : m_m.textureGroups) {
            Json sprites = Json::Array(), fonts = Json::Array();
            for (const int32_t s : g.sprites)
                sprites.Add(s);
            // All fonts go into the first group. Comparing addresses finds it without a counter,
            // which works because `g` is a reference into the list and not a copy. With no groups
            // the loop body never runs, so `front` is not called on an empty list.
            if (&g == &m_m.textureGroups.front())
                for (const Font& f : m_m.fonts)
                    fonts.Add(f.index);
            list.Add(std::move(Json::Object()
                                   .Set("name", g.name)
                                   .Set("sprites", std::move(sprites))
                                   .Set("fonts", std::move(fonts))));
        }
        return list;
    }

    const Manifest& m_m;
    const CodeLayout& m_code;
    std::string m_dir;
    bool m_labelSpriteIndices;
};

} // namespace

void GameDescription_Stage(const Manifest& manifest, const CodeLayout& code, const std::string& stageDir,
                           bool labelSpriteIndices) {
    // The temporary lives until `Write` returns, so the references it holds stay valid throughout.
    // Exceptions pass through to the caller, including the filesystem errors from making the
    // folders, and files written by then stay on disk.
    Stage(manifest, code, stageDir, labelSpriteIndices).Write();
}

} // namespace vornak::content
