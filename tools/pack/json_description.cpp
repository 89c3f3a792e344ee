/*
 * Parses a JSON text with json-c and fills a GameDescription from it, section by section.
 * ReadJsonDescription owns the JSON tree and walks the top-level keys, and DescriptionReader turns
 * each section into records, copying texts and byte data into the description because the tree is
 * freed on return. Assembly sources are only collected while the code section is read and are
 * assembled after the other sections handled here. Mostly, an absent key leaves the record's
 * default in place, while a null array element keeps an empty slot in the tables that are
 * addressed by index.
 */
#include "tools/pack/json_description.h"

#include "engine/data/chunk_tags.h"

#include "tools/pack/json_node.h"
#include "tools/pack/json_resources.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>

namespace vornak::pack {

namespace {

/// Reads the texts of a description into its own storage.
class DescriptionReader {
  public:
    // Holds a reference only, so the description must outlive the reader and stay at the same
    // address while it is being filled.
    explicit DescriptionReader(GameDescription& d) : m_d(d) {}

    // Keep takes over the string and returns a view of the stored copy. A view of the temporary
    // returned by the node would dangle at the end of this statement.
    std::string_view Text(const Node& n) { return m_d.Keep(n.Text()); }
    // An absent key gives a default-constructed view and stores nothing. Names that must be
    // present go through Field and Text instead.
    std::string_view OptionalText(const Node& parent, const char* key) {
        const std::optional<Node> n = parent.Optional(key);
        return n ? Text(*n) : std::string_view{};
    }

    void Header(const Node& n) {
        // This list has to match the keys read below, so a new header field needs an entry here as
        // well as its own read.
        n.OnlyKeys({"tag", "debugger_disabled", "bytecode_version", "file_name", "config_name",
                    "last_instance_id", "last_tile_id", "game_id", "guid", "project_name", "major_version",
                    "window_width", "window_height", "info_flags", "display_name", "function_classification",
                    "steam_app_id", "room_order", "game_speed"});
        GameHeader& h = m_d.header;
        h.tag = chunk::kGen8;
        if (auto tag = n.Optional("tag")) {
            const std::string text = tag->Text();
            // Besides limiting the choice, this check guarantees four characters, which the
            // indexing below relies on.
            if (text != "GEN8" && text != "GEN7" && text != "GENL")
                tag->Fail("the header tag is GEN8, GEN7 or GENL");
            h.tag = chunk::Tag({text[0], text[1], text[2], text[3], '\0'});
        }
        if (auto v = n.Optional("debugger_disabled")) h.debuggerDisabled = v->Bool() ? 1 : 0;
        // The range given to Int matches the 8-bit field, so the cast cannot cut off high bits.
        // The same pairing of range and cast is used for the other narrow integers in this reader.
        h.bytecodeVersion = static_cast<uint8_t>(n.Field("bytecode_version").Int(0, 255));
        h.fileName = OptionalText(n, "file_name");
        h.configName = Text(n.Field("config_name"));
        h.projectName = Text(n.Field("project_name"));
        h.displayName = OptionalText(n, "display_name");
        if (auto v = n.Optional("last_instance_id")) h.lastInstanceId = v->I32();
        if (auto v = n.Optional("last_tile_id")) h.lastTileId = v->I32();
        if (auto v = n.Optional("game_id")) h.gameId = v->I32();
        if (auto v = n.Optional("guid")) {
            const std::vector<uint8_t> guid = v->Hex();
            // The copy below has no bound of its own and writes as many bytes as the text
            // supplied, so the size has to be equal to the array's before it runs.
            if (guid.size() != h.guid.size()) v->Fail("the GUID is 16 bytes (32 hexadecimal digits)");
            std::copy(guid.begin(), guid.end(), h.guid.begin());
        }
        if (auto v = n.Optional("major_version")) h.majorVersion = v->I32();
        if (auto v = n.Optional("window_width")) h.windowWidth = v->I32();
        if (auto v = n.Optional("window_height")) h.windowHeight = v->I32();
        if (auto v = n.Optional("info_flags")) h.infoFlags = v->U32();
        // Read as a signed 64-bit number and then reinterpreted as unsigned. A mask with its top
        // bit set is therefore written as a negative number: -1 gives all 64 bits set.
        if (auto v = n.Optional("function_classification"))
            h.functionClassification = static_cast<uint64_t>(v->Int(INT64_MIN, INT64_MAX));
        if (auto v = n.Optional("steam_app_id")) h.steamAppId = v->U32();
        if (auto v = n.Optional("room_order"))
            for (const Node& room : v->Items())
                h.roomOrder.push_back(room.I32());
        if (auto v = n.Optional("game_speed")) h.gameSpeed = static_cast<float>(v->Number());
    }

    void Options(const Node& n) {
        n.OnlyKeys({"layout", "bits", "scale", "window_colour", "colour_depth", "resolution", "frequency",
                    "vertex_sync", "priority", "loading_image_alpha", "constants"});
        // Creating the record here is what marks the chunk as present, so even an empty "options"
        // object gets a chunk written, made of the defaults. The other sections held in an
        // optional work the same way.
        GameOptions& o = m_d.options.emplace();
        if (auto v = n.Optional("layout")) {
            const std::string layout = v->Text();
            if (layout != "new" && layout != "old") v->Fail("the layout is \"new\" or \"old\"");
            // Only two spellings pass the check above, so anything that is not "new" can be taken
            // as the old layout.
            o.layout = layout == "new" ? GameOptions::Layout::New : GameOptions::Layout::Old;
        }
        // Pairs each key with a pointer to the member it sets, so one loop can read them all. The
        // pointer type admits uint32_t members only; options of another type are read separately
        // below.
        const std::pair<const char*, uint32_t GameOptions::*> words[] = {
            {"bits", &GameOptions::bits},
            {"scale", &GameOptions::scale},
            {"window_colour", &GameOptions::windowColour},
            {"colour_depth", &GameOptions::colourDepth},
            {"resolution", &GameOptions::resolution},
            {"frequency", &GameOptions::frequency},
            {"vertex_sync", &GameOptions::vertexSync},
            {"priority", &GameOptions::priority}};
        for (const auto& [key, field] : words)
            if (auto v = n.Optional(key)) o.*field = v->U32();
        if (auto v = n.Optional("loading_image_alpha")) o.loadingImageAlpha = v->Bool();
        if (auto v = n.Optional("constants"))
            for (const Node& c : v->Items()) {
                c.OnlyKeys({"name", "value"});
                o.entries.push_back({Text(c.Field("name")), Text(c.Field("value"))});
            }
    }

    void Code(const Node& n) {
        auto& code = m_d.code.emplace();
        for (const Node& e : n.Items()) {
            // The entry is added before the null test so that each array element takes one slot.
            // Scripts and other records refer to code by index, and skipping a null would shift
            // the entries after it.
            CodeEntry& entry = code.emplace_back();
            if (e.IsNull()) continue; // an empty slot
            e.OnlyKeys({"name", "bytecode", "asm", "locals", "arguments", "extra"});
            entry.name = Text(e.Field("name"));
            if (auto v = e.Optional("bytecode")) entry.bytecode = m_d.Keep(v->Hex());
            if (auto v = e.Optional("asm")) {
                if (e.Optional("bytecode")) v->Fail("an entry has \"bytecode\" or \"asm\", not both");
                // Stores the entry's index and not its address, since code may reallocate as more
                // entries are added. The bytecode stays unset here and is left to AssembleCode.
                m_assembly.push_back({code.size() - 1, AssemblyLines(*v), v->Path()});
            }
            if (auto v = e.Optional("locals")) entry.locals = static_cast<uint16_t>(v->Int(0, UINT16_MAX));
            if (auto v = e.Optional("arguments"))
                entry.arguments = static_cast<uint16_t>(v->Int(0, UINT16_MAX));
            if (auto v = e.Optional("extra")) entry.extra = v->Word();
        }
    }

    void Variables(const Node& n) {
        n.OnlyKeys({"global_count", "instance_count", "local_count", "entries"});
        // The three counts are taken as given and are not derived from the entries, so adding an
        // entry to the description does not change them.
        VariableTable& t = m_d.variables.emplace();
        if (auto v = n.Optional("global_count")) t.globalCount = v->I32();
        if (auto v = n.Optional("instance_count")) t.instanceCount = v->I32();
        if (auto v = n.Optional("local_count")) t.localCount = v->I32();
        if (auto v = n.Optional("entries"))
            for (const Node& e : v->Items()) {
                e.OnlyKeys({"name", "kind", "id", "occurrences", "first_occurrence"});
                // Entries are kept in the order of the array and repeated names are not merged
                // here.
                VariableEntry& entry = t.entries.emplace_back();
                entry.name = Text(e.Field("name"));
                if (auto k = e.Optional("kind")) entry.kind = k->I32();
                if (auto k = e.Optional("id")) entry.id = k->I32();
                Occurrences(e, entry.occurrences, entry.firstOccurrence);
            }
    }

    void Functions(const Node& n) {
        n.OnlyKeys({"entries", "code_locals"});
        FunctionTable& t = m_d.functions.emplace();
        if (auto v = n.Optional("entries"))
            for (const Node& e : v->Items()) {
                e.OnlyKeys({"name", "occurrences", "first_occurrence"});
                FunctionEntry& entry = t.entries.emplace_back();
                entry.name = Text(e.Field("name"));
                Occurrences(e, entry.occurrences, entry.firstOccurrence);
            }
        if (auto v = n.Optional("code_locals"))
            for (const Node& e : v->Items()) {
                e.OnlyKeys({"code", "locals"});
                CodeLocals& locals = t.codeLocals.emplace_back();
                // Local names are attached to a code entry by its name, not by its index, and
                // nothing here checks that an entry of that name exists.
                locals.codeName = Text(e.Field("code"));
                if (auto names = e.Optional("locals"))
                    for (const Node& name : names->Items())
                        locals.localNames.push_back(Text(name));
            }
    }

    void Scripts(const Node& n) {
        auto& scripts = m_d.scripts.emplace();
        for (const Node& s : n.Items()) {
            // The slot is an empty optional until a record is assigned, so a null keeps its place.
            // In an array of a record, null and a record, the last one stays at index 2, where
            // references to it expect it.
            std::optional<ScriptRecord>& slot = scripts.emplace_back();
            if (s.IsNull()) continue;
            s.OnlyKeys({"name", "code"});
            slot = ScriptRecord{Text(s.Field("name")), s.Field("code").I32()};
        }
    }

    void Paths(const Node& n) {
        auto& paths = m_d.paths.emplace();
        for (const Node& p : n.Items()) {
            std::optional<PathRecord>& slot = paths.emplace_back();
            if (p.IsNull()) continue;
            p.OnlyKeys({"name", "kind", "closed", "precision", "points"});
            // The reference into the slot stays good for the rest of this pass, because the outer
            // table grows only at the start of the next one. The other slot tables rely on the
            // same order.
            PathRecord& path = slot.emplace();
            path.name = Text(p.Field("name"));
            Set(p, "kind", path.kind);
            Set(p, "closed", path.closed);
            Set(p, "precision", path.precision);
            if (auto points = p.Optional("points"))
                for (const Node& point : points->Items()) {
                    point.OnlyKeys({"x", "y", "speed"});
                    PathPoint& pp = path.points.emplace_back();
                    Set(point, "x", pp.x);
                    Set(point, "y", pp.y);
                    Set(point, "speed", pp.speed);
                }
        }
    }

    void Timelines(const Node& n) {
        auto& timelines = m_d.timelines.emplace();
        for (const Node& t : n.Items()) {
            std::optional<TimelineRecord>& slot = timelines.emplace_back();
            if (t.IsNull()) continue;
            t.OnlyKeys({"name", "moments"});
            TimelineRecord& timeline = slot.emplace();
            timeline.name = Text(t.Field("name"));
            if (auto moments = t.Optional("moments"))
                for (const Node& m : moments->Items()) {
                    m.OnlyKeys({"step", "code"});
                    // Both keys are required, and moments are kept in the order listed; they are
                    // neither sorted by step nor checked for repeats.
                    timeline.moments.push_back({m.Field("step").I32(), m.Field("code").I32()});
                }
        }
    }

    void Objects(const Node& n) {
        auto& objects = m_d.objects.emplace();
        for (const Node& o : n.Items()) {
            std::optional<ObjectRecord>& slot = objects.emplace_back();
            if (o.IsNull()) continue;
            o.OnlyKeys({"name", "sprite", "sprite_marker", "visible", "solid", "depth", "persistent",
                        "parent", "mask", "physics", "events"});
            ObjectRecord& object = slot.emplace();
            object.name = Text(o.Field("name"));
            Set(o, "sprite", object.spriteIndex);
            Set(o, "sprite_marker", object.spriteMarker);
            Set(o, "visible", object.visible);
            Set(o, "solid", object.solid);
            Set(o, "depth", object.depth);
            Set(o, "persistent", object.persistent);
            Set(o, "parent", object.parentIndex);
            Set(o, "mask", object.maskIndex);
            if (auto p = o.Optional("physics")) Physics(*p, object.physics);
            if (auto table = o.Optional("events"))
                for (const Node& list : table->Items()) {
                    // The position in the outer array is the only record of which list this is, as
                    // the events themselves carry just a subtype. An empty list therefore still
                    // has to be written to hold its place: in [[], [e]], event e lands in
                    // events[1], and without the empty list it would land in events[0].
                    std::vector<ObjectEvent>& events = object.events.emplace_back();
                    for (const Node& e : list.Items()) {
                        e.OnlyKeys({"subtype", "code"});
                        events.push_back({e.Field("subtype").I32(), e.Field("code").I32()});
                    }
                }
        }
    }

    void Rooms(const Node& n) {
        auto& rooms = m_d.rooms.emplace();
        for (const Node& r : n.Items()) {
            std::optional<RoomRecord>& slot = rooms.emplace_back();
            if (r.IsNull()) continue;
            r.OnlyKeys({"name", "caption", "width", "height", "speed", "persistent", "colour", "show_colour",
                        "creation_code", "views_enabled", "clear_window_before_views", "keep_display_buffer",
                        "format_level", "physics", "backgrounds", "views", "instances", "tiles", "layers"});
            RoomRecord& room = slot.emplace();
            room.name = Text(r.Field("name"));
            room.caption = OptionalText(r, "caption");
            Set(r, "width", room.width);
            Set(r, "height", room.height);
            Set(r, "speed", room.speed);
            Set(r, "persistent", room.persistent);
            Set(r, "colour", room.backgroundColour);
            Set(r, "show_colour", room.showBackgroundColour);
            Set(r, "creation_code", room.creationCodeId);
            // These three switches share one flags word, so each goes through SetBit, which
            // changes its own bit and leaves the others alone.
            SetBit(r, "views_enabled", room.flags, RoomRecord::kViewsEnabled);
            SetBit(r, "clear_window_before_views", room.flags, RoomRecord::kClearWindowBeforeViews);
            SetBit(r, "keep_display_buffer", room.flags, RoomRecord::kKeepDisplayBuffer);
            // Bypasses Set because the field is 16 bits wide: Set has no range for that size,
            // whereas Int gets the exact limits here.
            if (auto v = r.Optional("format_level"))
                room.formatLevel = static_cast<int16_t>(v->Int(INT16_MIN, INT16_MAX));
            if (auto p = r.Optional("physics")) {
                p->OnlyKeys({"enabled", "gravity_x", "gravity_y", "pixels_to_metres"});
                Set(*p, "enabled", room.physics.enabled);
                Set(*p, "gravity_x", room.physics.gravityX);
                Set(*p, "gravity_y", room.physics.gravityY);
                Set(*p, "pixels_to_metres", room.physics.pixelsToMetres);
            }
            // List appends a default-constructed record and hands it to this function to fill in,
            // so keys that are not given keep the defaults of RoomBackground.
            List(r, "backgrounds", room.backgrounds, [](const Node& e, RoomBackground& b) {
                e.OnlyKeys({"visible", "foreground", "background", "x", "y", "tile_x", "tile_y", "speed_x",
                            "speed_y", "stretch"});
                Set(e, "visible", b.visible);
                Set(e, "foreground", b.foreground);
                Set(e, "background", b.backgroundIndex);
                Set(e, "x", b.x);
                Set(e, "y", b.y);
                Set(e, "tile_x", b.tileX);
                Set(e, "tile_y", b.tileY);
                Set(e, "speed_x", b.speedX);
                Set(e, "speed_y", b.speedY);
                Set(e, "stretch", b.stretch);
            });
            List(r, "views", room.views, [](const Node& e, RoomView& v) {
                e.OnlyKeys({"visible", "view_x", "view_y", "view_width", "view_height", "port_x", "port_y",
                            "port_width", "port_height", "border_x", "border_y", "speed_x", "speed_y",
                            "object"});
                Set(e, "visible", v.visible);
                // All the members in this table are int32_t, which makes Set read every one of
                // them as a signed integer.
                const std::pair<const char*, int32_t RoomView::*> words[] = {
                    {"view_x", &RoomView::viewX},         {"view_y", &RoomView::viewY},
                    {"view_width", &RoomView::viewWidth}, {"view_height", &RoomView::viewHeight},
                    {"port_x", &RoomView::portX},         {"port_y", &RoomView::portY},
                    {"port_width", &RoomView::portWidth}, {"port_height", &RoomView::portHeight},
                    {"border_x", &RoomView::borderX},     {"border_y", &RoomView::borderY},
                    {"speed_x", &RoomView::speedX},       {"speed_y", &RoomView::speedY},
                    {"object", &RoomView::followObject}};
                for (const auto& [key, field] : words)
                    Set(e, key, v.*field);
            });
            List(r, "instances", room.instances, [](const Node& e, RoomInstance& i) {
                e.OnlyKeys({"x", "y", "object", "id", "creation_code", "scale_x", "scale_y", "image_speed",
                            "image_index", "colour", "angle", "pre_creation_code"});
                Set(e, "x", i.x);
                Set(e, "y", i.y);
                // The object is the one required key of an instance; the position, the id and the
                // rest fall back to defaults.
                i.objectIndex = e.Field("object").I32();
                Set(e, "id", i.instanceId);
                Set(e, "creation_code", i.creationCodeId);
                Set(e, "scale_x", i.scaleX);
                Set(e, "scale_y", i.scaleY);
                Set(e, "image_speed", i.imageSpeed);
                Set(e, "image_index", i.imageIndex);
                Set(e, "colour", i.colour);
                Set(e, "angle", i.angle);
                Set(e, "pre_creation_code", i.preCreationCodeId);
            });
            List(r, "tiles", room.tiles, [](const Node& e, RoomTile& t) { Tile(e, t, true); });
            // Captures this, unlike the lists above, because a layer stores texts and tile cells
            // in the description.
            List(r, "layers", room.layers, [&](const Node& e, RoomLayer& l) { Layer(e, l); });
        }
    }

    // Static and public because the "global_init" and "game_end" sections are plain lists of code
    // indices, which ReadJsonDescription assigns without needing a reader object.
    static std::vector<int32_t> CodeIds(const Node& n) {
        std::vector<int32_t> ids;
        for (const Node& id : n.Items())
            ids.push_back(id.I32());
        return ids;
    }

    /// Assembles the entries given as "asm", once the string list is read.
    void AssembleCode() { AssembleDescriptionCode(m_d, m_assembly); }

  private:
    /// The lines of an "asm" value: one text split at line ends, or an array of lines.
    static std::vector<std::string> AssemblyLines(const Node& v) {
        std::vector<std::string> lines;
        if (v.IsArray()) {
            for (const Node& line : v.Items())
                lines.push_back(line.Text());
            return lines;
        }
        const std::string text = v.Text();
        // The bound includes text.size(), so the piece after the last line end counts as a line
        // even when it is empty. "a\nb" gives "a" and "b", "a\n" gives "a" and an empty line, and
        // an empty text gives one empty line.
        for (size_t start = 0; start <= text.size();) {
            // find returns npos when no line end is left, and min turns that into the end of the
            // text. The start then moves one past the size, which ends the loop.
            const size_t end = std::min(text.find('\n', start), text.size());
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    /// Sets `field` from the optional `key`, checked for the field's type.
    template <class T> static void Set(const Node& n, const char* key, T& field) {
        const std::optional<Node> v = n.Optional(key);
        // Returning early keeps whatever the field already held, so the defaults live in the
        // record types and not in this reader.
        if (!v) return;
        // The branch is picked at compile time from the field's type. The last one takes every
        // type not named before it, so a 16-bit field would land there without a range check of
        // its own; a new field of such a type should be read with Int and its limits.
        if constexpr (std::is_same_v<T, bool>)
            field = v->Bool();
        else if constexpr (std::is_same_v<T, float>)
            field = static_cast<float>(v->Number());
        else if constexpr (std::is_same_v<T, uint32_t>)
            field = v->Word();
        else
            field = v->I32();
    }
    static void SetBit(const Node& n, const char* key, uint16_t& flags, uint16_t bit) {
        // Starts from the current state of the bit, so an absent key writes the same value back.
        // An explicit false clears it: flags 5 with bit 4 turned off become 1.
        bool on = (flags & bit) != 0;
        Set(n, key, on);
        flags = static_cast<uint16_t>(on ? flags | bit : flags & ~bit);
    }
    template <class T, class Read>
    static void List(const Node& n, const char* key, std::vector<T>& out, Read read) {
        if (auto list = n.Optional(key))
            for (const Node& e : list->Items())
                read(e, out.emplace_back());
    }

    /// A room's tile, or (without depth and id) an asset layer's.
    static void Tile(const Node& e, RoomTile& t, bool withDepthAndId) {
        // Only the list of accepted keys differs between the two uses. The shared code below still
        // asks for depth and id in either case, and when they are absent the tile keeps its
        // defaults for them.
        if (withDepthAndId)
            e.OnlyKeys({"x", "y", "background", "source_x", "source_y", "width", "height", "depth", "id",
                        "scale_x", "scale_y", "colour"});
        else
            e.OnlyKeys({"x", "y", "background", "source_x", "source_y", "width", "height", "scale_x",
                        "scale_y", "colour"});
        Set(e, "x", t.x);
        Set(e, "y", t.y);
        Set(e, "background", t.backgroundIndex);
        Set(e, "source_x", t.sourceX);
        Set(e, "source_y", t.sourceY);
        Set(e, "width", t.width);
        Set(e, "height", t.height);
        Set(e, "depth", t.depth);
        Set(e, "id", t.tileId);
        Set(e, "scale_x", t.scaleX);
        Set(e, "scale_y", t.scaleY);
        Set(e, "colour", t.colour);
    }

    static void Physics(const Node& p, ObjectPhysics& physics) {
        p.OnlyKeys({"enabled", "sensor", "shape", "density", "restitution", "group", "linear_damping",
                    "angular_damping", "friction", "awake", "kinematic", "vertices"});
        Set(p, "enabled", physics.enabled);
        Set(p, "sensor", physics.sensor);
        Set(p, "shape", physics.shapeKind);
        Set(p, "density", physics.density);
        Set(p, "restitution", physics.restitution);
        Set(p, "group", physics.group);
        Set(p, "linear_damping", physics.linearDamping);
        Set(p, "angular_damping", physics.angularDamping);
        Set(p, "friction", physics.friction);
        Set(p, "awake", physics.awake);
        Set(p, "kinematic", physics.kinematic);
        // Vertices are kept in the order given, and neither their number nor the shape they form
        // is checked against "shape" here.
        List(p, "vertices", physics.vertices, [](const Node& v, PhysicsVertex& vertex) {
            v.OnlyKeys({"x", "y"});
            Set(v, "x", vertex.x);
            Set(v, "y", vertex.y);
        });
    }

    void Layer(const Node& n, RoomLayer& l) {
        n.OnlyKeys({"name", "id", "kind", "depth", "x", "y", "speed_x", "speed_y", "visible", "background",
                    "instances", "tiles", "sprites", "tilemap"});
        l.name = Text(n.Field("name"));
        Set(n, "id", l.id);
        Set(n, "depth", l.depth);
        Set(n, "x", l.x);
        Set(n, "y", l.y);
        Set(n, "speed_x", l.speedX);
        Set(n, "speed_y", l.speedY);
        Set(n, "visible", l.visible);
        // The kind is required, as it selects both the enumerator and the type held in l.data. The
        // two have to be set together in each branch, so that later code can tell from the kind
        // which data to expect.
        const std::string kind = n.Field("kind").Text();
        if (kind == "background") {
            l.kind = RoomLayer::kBackground;
            // Done before the optional section is looked up, so a background layer without a
            // "background" key still holds a LayerBackground with its defaults.
            LayerBackground& b = l.data.emplace<LayerBackground>();
            if (auto e = n.Optional("background")) {
                e->OnlyKeys({"visible", "foreground", "sprite", "tile_x", "tile_y", "stretch", "colour",
                             "first_frame", "speed", "speed_kind"});
                Set(*e, "visible", b.visible);
                Set(*e, "foreground", b.foreground);
                Set(*e, "sprite", b.spriteIndex);
                Set(*e, "tile_x", b.tileX);
                Set(*e, "tile_y", b.tileY);
                Set(*e, "stretch", b.stretch);
                Set(*e, "colour", b.colour);
                Set(*e, "first_frame", b.firstFrame);
                Set(*e, "speed", b.animationSpeed);
                Set(*e, "speed_kind", b.animationSpeedKind);
            }
        } else if (kind == "instances") {
            l.kind = RoomLayer::kInstances;
            LayerInstances& ids = l.data.emplace<LayerInstances>();
            // These are bare instance ids and not records. They are stored as given, without a
            // check that the room's own instance list contains them.
            List(n, "instances", ids.instanceIds, [](const Node& e, int32_t& id) { id = e.I32(); });
        } else if (kind == "assets") {
            l.kind = RoomLayer::kAssets;
            LayerAssets& a = l.data.emplace<LayerAssets>();
            List(n, "tiles", a.tiles, [](const Node& e, RoomTile& t) { Tile(e, t, false); });
            // Captures this for the sprite names, which go into the description's storage; the
            // tile list above needs no such access.
            List(n, "sprites", a.sprites, [&](const Node& e, LayerSprite& s) {
                e.OnlyKeys({"name", "sprite", "x", "y", "scale_x", "scale_y", "colour", "speed", "speed_kind",
                            "frame", "angle"});
                s.name = Text(e.Field("name"));
                Set(e, "sprite", s.spriteIndex);
                Set(e, "x", s.x);
                Set(e, "y", s.y);
                Set(e, "scale_x", s.scaleX);
                Set(e, "scale_y", s.scaleY);
                Set(e, "colour", s.colour);
                Set(e, "speed", s.animationSpeed);
                Set(e, "speed_kind", s.animationSpeedKind);
                Set(e, "frame", s.frameIndex);
                Set(e, "angle", s.angle);
            });
        } else if (kind == "tiles") {
            l.kind = RoomLayer::kTiles;
            // Required for this kind, unlike the sections of the other kinds, and its width,
            // height and cells are required in turn. An empty map is written with a zero dimension
            // and an empty cell list.
            const Node t = n.Field("tilemap");
            t.OnlyKeys({"tile_set", "width", "height", "cells"});
            LayerTilemap& map = l.data.emplace<LayerTilemap>();
            Set(t, "tile_set", map.tileSet);
            map.width = static_cast<int32_t>(t.Field("width").Int(0, INT32_MAX));
            map.height = static_cast<int32_t>(t.Field("height").Int(0, INT32_MAX));
            std::vector<uint8_t> cells;
            for (const Node& cell : t.Field("cells").Items()) {
                const uint32_t word = cell.Word();
                // Splits the cell into four bytes, lowest first, whatever the byte order of the
                // machine running the tool: the word 0x00000102 becomes 02 01 00 00.
                for (int i = 0; i < 4; ++i)
                    cells.push_back(static_cast<uint8_t>(word >> (8 * i)));
            }
            // Both dimensions were limited to 0 through INT32_MAX, so the product, even times 4,
            // still fits in 64 unsigned bits and cannot wrap round to a matching size. A map of 3
            // by 2 cells needs 24 bytes.
            if (cells.size() != static_cast<uint64_t>(map.width) * static_cast<uint64_t>(map.height) * 4)
                t.Fail("a tile map of width x height cells needs that many cells");
            // The bytes move into the description, and the layer gets a view of them that remains
            // valid after this function returns.
            map.cells = m_d.Keep(std::move(cells));
        } else if (kind != "none") {
            // Reached only for a kind outside the five names. "none" passes by without touching l,
            // which keeps the default kind and data.
            n.Field("kind").Fail(
                "the kind is \"background\", \"instances\", \"assets\", \"tiles\" or \"none\"");
        }
    }

    // Shared by the variable and function tables, whose entries both carry this pair. Each key is
    // optional by itself, and an absent one leaves the caller's value unchanged.
    static void Occurrences(const Node& e, uint32_t& count, uint32_t& first) {
        if (auto v = e.Optional("occurrences")) count = v->U32();
        if (auto v = e.Optional("first_occurrence")) first = v->U32();
    }

    GameDescription& m_d;
    // Filled by Code and used up in one go by AssembleCode; it stays empty when the description
    // gives its code as bytecode only.
    std::vector<AssemblySource> m_assembly;
};

} // namespace

GameDescription ReadJsonDescription(std::string_view json, std::string_view baseDir) {
    std::unique_ptr<json_tokener, void (*)(json_tokener*)> tokener(json_tokener_new(), &json_tokener_free);
    // Owns the whole tree through json_object_put, which drops the reference that parsing
    // returned. The nodes made from it below are used only while this pointer is alive.
    std::unique_ptr<json_object, int (*)(json_object*)> root(
        json_tokener_parse_ex(tokener.get(), json.data(), static_cast<int>(json.size())), &json_object_put);
    const json_tokener_error error = json_tokener_get_error(tokener.get());
    // Text that ends too early leaves the tokener waiting for more input, which is not success, so
    // a truncated description fails here. A top-level null does too, since json-c represents it by
    // a null pointer.
    if (!root || error != json_tokener_success)
        throw PackError("description: not valid JSON (" + std::string(json_tokener_error_desc(error)) +
                        " near byte " + std::to_string(json_tokener_get_parse_end(tokener.get())) + ")");
    // The tokener stops after the first complete value and still reports success. For "{} x" it
    // stops before the x, short of the full size, and only this comparison notices the rest.
    if (json_tokener_get_parse_end(tokener.get()) != json.size())
        throw PackError("description: text follows the JSON value");

    GameDescription d;
    DescriptionReader read(d);
    const Node top(root.get(), "description");
    top.OnlyKeys({"header",       "options",     "strings",       "code",        "variables", "functions",
                  "scripts",      "global_init", "game_end",      "paths",       "timelines", "objects",
                  "rooms",        "textures",    "sprites",       "backgrounds", "fonts",     "shaders",
                  "audio_groups", "sounds",      "texture_groups"});
    // The header is the only section that must be present; the others are looked up with Optional.
    read.Header(top.Field("header"));
    if (auto n = top.Optional("options")) read.Options(*n);
    if (auto n = top.Optional("strings"))
        for (const Node& s : n->Items())
            d.strings.push_back(read.Text(s));
    if (auto n = top.Optional("code")) read.Code(*n);
    if (auto n = top.Optional("variables")) read.Variables(*n);
    if (auto n = top.Optional("functions")) read.Functions(*n);
    if (auto n = top.Optional("scripts")) read.Scripts(*n);
    if (auto n = top.Optional("global_init")) d.globalInitCode = DescriptionReader::CodeIds(*n);
    if (auto n = top.Optional("game_end")) d.gameEndCode = DescriptionReader::CodeIds(*n);
    if (auto n = top.Optional("paths")) read.Paths(*n);
    if (auto n = top.Optional("timelines")) read.Timelines(*n);
    if (auto n = top.Optional("objects")) read.Objects(*n);
    if (auto n = top.Optional("rooms")) read.Rooms(*n);
    // Has to follow the code, variable and function sections as well, because the assembler is
    // given the whole description and not just the collected sources.
    read.AssembleCode();
    // Receives the top node again for the resource keys, such as "textures" and "sounds", that
    // were accepted above but not read here.
    ReadJsonResources(top, d, std::string(baseDir));
    // The description is moved or built in place, and moving a deque hands over its storage
    // without relocating the elements. The views in the records therefore still point at live
    // text, whereas a member-by-member copy would leave them aimed at the source object.
    return d;
}

} // namespace vornak::pack
