/*
 * Turns skeleton JSON text into skeleton data whose names are resolved to indices and whose
 * attachments point at atlas regions. The text is parsed into a json-c tree, which a single-use
 * reader walks from bones to slots, skins, events and animations, each stage looking up names that
 * earlier ones stored. A broken reference or malformed value throws an internal error, which the
 * entry point catches and returns as text, so no half-read skeleton gets out. Unsupported
 * attachment kinds and timelines are skipped, and constraints are just flagged.
 */
#include <json-c/json.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/physics/skeleton/skeleton_data.h"

namespace vornak {

namespace {

/// Thrown inside the reader with the reason the text is refused.
struct ReadError {
    std::string text;
};

// Leaves the whole nested walk at once, lambdas included; SkeletonData_ReadJson catches the error
// and hands its text to the caller.
[[noreturn]] void Fail(std::string text) {
    throw ReadError{std::move(text)};
}

// The result is borrowed from the tree and must not be released. A missing key and a JSON null
// both give null, as does a null or non-object parent, so lookups can be chained without checks.
json_object* Field(json_object* object, const char* key) {
    json_object* value = nullptr;
    return object != nullptr && json_object_is_type(object, json_type_object) &&
                   json_object_object_get_ex(object, key, &value)
               ? value
               : nullptr;
}

// The fallback stands in for a missing or null value. A value of another type goes through
// json-c's conversion, which yields 0 for text that holds no number.
float Number(json_object* object, const char* key, float fallback) {
    json_object* value = Field(object, key);
    return value != nullptr ? static_cast<float>(json_object_get_double(value)) : fallback;
}

// Unlike Number, a value of the wrong type also gets the fallback.
std::string Text(json_object* object, const char* key, std::string fallback = {}) {
    json_object* value = Field(object, key);
    return value != nullptr && json_object_is_type(value, json_type_string) ? json_object_get_string(value)
                                                                            : fallback;
}

/// The array at `key` (null when missing); anything but an array there is refused.
json_object* Array(json_object* object, const char* key) {
    json_object* value = Field(object, key);
    if (value != nullptr && !json_object_is_type(value, json_type_array))
        Fail(std::string("'") + key + "' is not an array");
    return value;
}

// A null array counts as empty, so optional lists need no test at the call.
template <typename Fn> void ForEachItem(json_object* array, Fn&& fn) {
    if (array == nullptr) return;
    const size_t count = json_object_array_length(array);
    for (size_t i = 0; i < count; ++i)
        fn(json_object_array_get_idx(array, i));
}

// json-c keeps members in the order they were added, so animations keep the text's order; the
// first of them is what an empty name selects in SkeletonInstance.
template <typename Fn> void ForEachMember(json_object* object, Fn&& fn) {
    if (object == nullptr || !json_object_is_type(object, json_type_object)) return;
    json_object_object_foreach(object, key, value) fn(key, value);
}

std::vector<float> Floats(json_object* array) {
    std::vector<float> values;
    ForEachItem(array, [&](json_object* item) {
        values.push_back(static_cast<float>(json_object_get_double(item)));
    });
    return values;
}

/// "rrggbbaa" (or "rrggbb") as 0..1 channels.
SkeletonColour Colour(const std::string& hex) {
    // The length is checked first, so each two-digit piece taken below lies inside the string.
    if (hex.size() != 6 && hex.size() != 8) Fail("colour '" + hex + "' is not rrggbb or rrggbbaa");
    const auto channel = [&](size_t at) {
        char* end = nullptr;
        const std::string pair = hex.substr(at, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        // Both characters must be consumed: "1g" stops after one digit and is refused. A good pair
        // such as "80" is 128, giving about 0.502.
        if (end != pair.c_str() + 2) Fail("colour '" + hex + "' is not hexadecimal");
        return static_cast<float>(value) / 255.0f;
    };
    // Six digits carry no alpha and count as opaque.
    return {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
}

// Walks the tree once and builds the data in m_data, which the lookups also search while it is
// still growing. The tree and the atlas are borrowed.
class Reader {
  public:
    Reader(json_object* root, const SkeletonAtlas& atlas) : m_root(root), m_atlas(atlas) {}

    SkeletonReadResult Read() {
        SkeletonReadResult result;
        // These lists are not read, but a non-empty one is reported so the caller can tell that
        // the skeleton may move differently from its source.
        for (const char* constraints : {"ik", "transform", "path"}) {
            json_object* list = Field(m_root, constraints);
            if (list != nullptr && json_object_is_type(list, json_type_array) &&
                json_object_array_length(list) > 0)
                result.constraintsIgnored = true;
        }
        // Bones come first because slots name them, then slots because skins name them. Events
        // precede animations, whose event keys need both their index and their default values.
        ReadBones();
        ReadSlots();
        ReadSkins();
        ForEachMember(Field(m_root, "events"), [&](const char* name, json_object* e) {
            m_data.events.push_back(
                {name, static_cast<int32_t>(Number(e, "int", 0)), Number(e, "float", 0), Text(e, "string")});
        });
        ForEachMember(Field(m_root, "animations"), [&](const char* name, json_object* a) {
            m_data.animations.push_back(ReadAnimation(name, a));
        });
        // Moves the data out, so a Reader serves a single Read.
        result.data = std::move(m_data);
        return result;
    }

  private:
    // Searches what has been read so far, so a bone that comes later in the text counts as
    // unknown.
    int32_t BoneIndex(const std::string& name) const {
        const int32_t index = m_data.FindBone(name);
        if (index < 0) Fail("unknown bone '" + name + "'");
        return index;
    }
    int32_t SlotIndex(const std::string& name) const {
        const int32_t index = m_data.FindSlot(name);
        if (index < 0) Fail("unknown slot '" + name + "'");
        return index;
    }

    void ReadBones() {
        ForEachItem(Array(m_root, "bones"), [&](json_object* b) {
            SkeletonBoneData bone;
            bone.name = Text(b, "name");
            const std::string parent = Text(b, "parent");
            // The parent must stand earlier in the list, which also keeps each parent's index
            // below its child's and rules out loops.
            if (!parent.empty()) bone.parent = BoneIndex(parent);
            bone.length = Number(b, "length", 0);
            bone.x = Number(b, "x", 0);
            bone.y = Number(b, "y", 0);
            bone.rotation = Number(b, "rotation", 0);
            bone.scaleX = Number(b, "scaleX", 1);
            bone.scaleY = Number(b, "scaleY", 1);
            m_data.bones.push_back(std::move(bone));
        });
        // SkeletonInstance takes bone 0 as the root without checking, so an empty list is refused
        // here.
        if (m_data.bones.empty()) Fail("a skeleton needs at least one bone");
    }

    void ReadSlots() {
        ForEachItem(Array(m_root, "slots"), [&](json_object* s) {
            SkeletonSlotData slot;
            slot.name = Text(s, "name");
            slot.bone = BoneIndex(Text(s, "bone"));
            slot.colour = Colour(Text(s, "color", "ffffffff"));
            const std::string dark = Text(s, "dark");
            // Set just when the text gives one; otherwise the slot keeps its default dark colour.
            if (!dark.empty()) slot.dark = Colour(dark);
            slot.attachment = Text(s, "attachment");
            const std::string blend = Text(s, "blend", "normal");
            // A blend name not listed here falls back to Normal and is not refused.
            slot.blend = blend == "additive"   ? SkeletonBlendMode::Additive
                         : blend == "multiply" ? SkeletonBlendMode::Multiply
                         : blend == "screen"   ? SkeletonBlendMode::Screen
                                               : SkeletonBlendMode::Normal;
            m_data.slots.push_back(std::move(slot));
        });
    }

    /// Skins as an object of skins (older texts) or an array of named skins.
    void ReadSkins() {
        // Missing skins take the object branch, where a null member list does nothing.
        json_object* skins = Field(m_root, "skins");
        if (skins != nullptr && json_object_is_type(skins, json_type_array)) {
            ForEachItem(skins, [&](json_object* s) { ReadSkin(Text(s, "name"), Field(s, "attachments")); });
        } else {
            ForEachMember(skins, [&](const char* name, json_object* s) { ReadSkin(name, s); });
        }
        // Negative when no skin bears that name, which SkeletonInstance accepts as having no
        // default skin.
        m_data.defaultSkin = m_data.FindSkin("default");
    }

    void ReadSkin(const std::string& name, json_object* slots) {
        SkeletonSkin skin;
        skin.name = name;
        // Two levels of members: the slot's name, then the attachment's name within it. An unknown
        // slot refuses the whole text.
        ForEachMember(slots, [&](const char* slotName, json_object* attachments) {
            const int32_t slot = SlotIndex(slotName);
            ForEachMember(attachments, [&](const char* attachmentName, json_object* a) {
                // Kinds the engine does not draw give no value and leave no entry in the skin.
                if (std::optional<SkeletonAttachment> made = ReadAttachment(attachmentName, a))
                    skin.entries.push_back({slot, std::move(*made)});
            });
        });
        m_data.skins.push_back(std::move(skin));
    }

    SkeletonVertices Vertices(json_object* a, int32_t count) {
        SkeletonVertices vertices;
        vertices.count = count;
        const std::vector<float> values = Floats(Array(a, "vertices"));
        // Exactly two numbers per vertex is the plain form. Weighted vertices with at least one
        // bone each take five or more numbers, so their list cannot have this length.
        if (values.size() == static_cast<size_t>(count) * 2) {
            vertices.values = values;
            return vertices;
        }
        // Each weighted vertex is a bone count followed by four numbers per bone. The run 2, 0,
        // 10, 5, 0.75, 1, -4, 2, 0.25 adds 2, 0, 1 to bones and the other six numbers to values.
        for (size_t i = 0; i < values.size();) {
            const auto bones = static_cast<int32_t>(values[i++]);
            // Checked before the run is read: with i at 1 and two bones, 1 + 8 must not pass the
            // size, so nine numbers just fit.
            if (bones < 0 || i + static_cast<size_t>(bones) * 4 > values.size())
                Fail("weighted vertices are cut short");
            vertices.bones.push_back(bones);
            for (int32_t b = 0; b < bones; ++b, i += 4) {
                const auto bone = static_cast<int32_t>(values[i]);
                // Checked here because the number is an index straight from the text, not a name
                // that a lookup has resolved.
                if (bone < 0 || static_cast<size_t>(bone) >= m_data.bones.size())
                    Fail("a vertex names no bone");
                vertices.bones.push_back(bone);
                vertices.values.insert(vertices.values.end(), {values[i + 1], values[i + 2], values[i + 3]});
            }
        }
        return vertices;
    }

    std::optional<SkeletonAttachment> ReadAttachment(const std::string& name, json_object* a) {
        SkeletonAttachment att;
        // The member's key serves as the name when none is given, and the name serves as the path.
        // Key "hat" alone thus looks for region "hat".
        att.name = Text(a, "name", name);
        att.path = Text(a, "path", att.name);
        att.colour = Colour(Text(a, "color", "ffffffff"));
        const std::string type = Text(a, "type", "region");
        if (type == "region" || type == "mesh") {
            // The attachment keeps a pointer into the atlas, so the atlas must outlive the data.
            // Box and clipping attachments have no picture and skip this.
            att.region = m_atlas.FindRegion(att.path);
            if (att.region == nullptr) Fail("region '" + att.path + "' is not in the atlas");
        }
        if (type == "region") {
            att.kind = SkeletonAttachmentKind::Region;
            att.x = Number(a, "x", 0), att.y = Number(a, "y", 0), att.rotation = Number(a, "rotation", 0);
            att.scaleX = Number(a, "scaleX", 1), att.scaleY = Number(a, "scaleY", 1);
            att.width = Number(a, "width", 32), att.height = Number(a, "height", 32);
        } else if (type == "mesh") {
            att.kind = SkeletonAttachmentKind::Mesh;
            att.uvs = Floats(Array(a, "uvs"));
            ForEachItem(Array(a, "triangles"),
                        [&](json_object* t) { att.triangles.push_back(json_object_get_int(t)); });
            // A mesh has two uvs per vertex, so 8 uvs mean 4 vertices. The uvs must therefore be
            // read before the vertices can be told plain or weighted.
            att.vertices = Vertices(a, static_cast<int32_t>(att.uvs.size() / 2));
            // Triangles can be tested once the vertex count is known: with 4 vertices, indices 0
            // to 3 pass.
            for (const int32_t t : att.triangles)
                if (t < 0 || t >= att.vertices.count)
                    Fail("mesh '" + att.name + "' has a triangle outside it");
        } else if (type == "boundingbox" || type == "clipping") {
            att.kind =
                type == "clipping" ? SkeletonAttachmentKind::Clipping : SkeletonAttachmentKind::BoundingBox;
            // There are no uvs to count here, so the text has to state the number of vertices.
            att.vertices = Vertices(a, static_cast<int32_t>(Number(a, "vertexCount", 0)));
            const std::string end = Text(a, "end");
            // Slots were read before skins, so the end slot may stand anywhere in the slot list.
            if (!end.empty()) att.endSlot = SlotIndex(end);
        } else {
            return std::nullopt; // paths, points and linked meshes are outside what the engine draws
        }
        return att;
    }

    // Accepts three spellings: the word "stepped", an array of at least four numbers, or a single
    // number with the others beside it on the key. A missing curve or another word leaves the
    // default curve.
    static SkeletonCurve Curve(json_object* key) {
        SkeletonCurve curve;
        json_object* c = Field(key, "curve");
        if (c == nullptr) return curve;
        if (json_object_is_type(c, json_type_string)) {
            if (std::string(json_object_get_string(c)) == "stepped") curve.kind = SkeletonCurve::Stepped;
        } else if (json_object_is_type(c, json_type_array) && json_object_array_length(c) >= 4) {
            // Takes the first four numbers; further ones are ignored.
            const std::vector<float> p = Floats(c);
            curve = {SkeletonCurve::Bezier, p[0], p[1], p[2], p[3]};
        } else {
            // The curve value is the first number and the rest have defaults: curve 0.25 with c3
            // 0.75 gives 0.25, 0, 0.75, 1.
            curve = {SkeletonCurve::Bezier, static_cast<float>(json_object_get_double(c)),
                     Number(key, "c2", 0), Number(key, "c3", 1), Number(key, "c4", 1)};
        }
        return curve;
    }

    /// Keys with `width` values read by `values`; the animation's duration grows to the last.
    template <typename Fn> SkeletonKeys Keys(json_object* list, int32_t width, float& duration, Fn&& values) {
        SkeletonKeys keys;
        keys.width = width;
        ForEachItem(list, [&](json_object* key) {
            const float time = Number(key, "time", 0);
            // Equal times are allowed; just a step back in time is refused.
            if (!keys.times.empty() && time < keys.times.back()) Fail("keys out of time order");
            keys.times.push_back(time);
            keys.curves.push_back(Curve(key));
            // The callback must append exactly `width` numbers, since the values of all keys share
            // one flat list: with width 2, key 3 starts at 6.
            values(key, keys.values);
            // Every timeline of an animation raises the same duration, so it ends up at the latest
            // key of any of them.
            duration = std::max(duration, time);
        });
        return keys;
    }

    void ReadBoneTimelines(SkeletonAnimation& animation, json_object* bones) {
        ForEachMember(bones, [&](const char* boneName, json_object* timelines) {
            const int32_t bone = BoneIndex(boneName);
            ForEachMember(timelines, [&](const char* property, json_object* list) {
                const std::string kind = property;
                if (kind == "rotate") {
                    SkeletonKeys keys =
                        Keys(list, 1, animation.duration, [](json_object* k, std::vector<float>& v) {
                            // The angle may be stored under either name; "angle" wins when both
                            // are present.
                            v.push_back(Number(k, "angle", Number(k, "value", 0)));
                        });
                    // Marks these values as angles, which translate and scale keys are not.
                    keys.angular = true;
                    animation.bones.push_back({bone, SkeletonBoneProperty::Rotate, std::move(keys)});
                } else if (kind == "translate" || kind == "scale") {
                    // A missing component must leave the bone unchanged, which is 1 for a scale
                    // and 0 for a translation. Properties other than these three are skipped
                    // without an error.
                    const float fallback = kind == "scale" ? 1.0f : 0.0f;
                    SkeletonKeys keys =
                        Keys(list, 2, animation.duration, [&](json_object* k, std::vector<float>& v) {
                            v.push_back(Number(k, "x", fallback));
                            v.push_back(Number(k, "y", fallback));
                        });
                    animation.bones.push_back(
                        {bone,
                         kind == "scale" ? SkeletonBoneProperty::Scale : SkeletonBoneProperty::Translate,
                         std::move(keys)});
                }
            });
        });
    }

    void ReadSlotTimelines(SkeletonAnimation& animation, json_object* slots) {
        ForEachMember(slots, [&](const char* slotName, json_object* timelines) {
            const int32_t slot = SlotIndex(slotName);
            if (json_object* list = Array(timelines, "attachment")) {
                SkeletonAttachmentTimeline timeline{slot, {}, {}};
                ForEachItem(list, [&](json_object* key) {
                    timeline.times.push_back(Number(key, "time", 0));
                    json_object* name = Field(key, "name");
                    // A missing or null name is stored as no value, which differs from an empty
                    // string, so a key that names no attachment stays recognisable.
                    timeline.names.push_back(name != nullptr && json_object_is_type(name, json_type_string)
                                                 ? std::optional<std::string>(json_object_get_string(name))
                                                 : std::nullopt);
                    // Done by hand because attachment keys hold names, not numbers, and so do not
                    // go through Keys.
                    animation.duration = std::max(animation.duration, timeline.times.back());
                });
                animation.attachments.push_back(std::move(timeline));
            }
            if (json_object* list = Array(timelines, "color")) {
                SkeletonKeys keys =
                    Keys(list, 4, animation.duration, [](json_object* k, std::vector<float>& v) {
                        // A key without a colour counts as opaque white.
                        const SkeletonColour c = Colour(Text(k, "color", "ffffffff"));
                        v.insert(v.end(), {c.r, c.g, c.b, c.a});
                    });
                animation.colours.push_back({slot, std::move(keys)});
            }
        });
    }

    /// A key's slot offsets turned into the whole drawing order.
    std::vector<int32_t> DrawOrder(json_object* offsets) {
        const auto count = static_cast<int32_t>(m_data.slots.size());
        // Places hold -1 until taken. With four slots and slot 0 moved by 2, place 2 gets slot 0,
        // slots 1, 2 and 3 are unchanged, and the result is 1, 2, 0, 3.
        std::vector<int32_t> order(static_cast<size_t>(count), -1), unchanged;
        int32_t original = 0;
        ForEachItem(offsets, [&](json_object* o) {
            const int32_t slot = SlotIndex(Text(o, "slot"));
            // Slots passed over on the way to the named one have no offset and are set aside.
            // `original` just moves forward, so this relies on entries in rising slot order.
            while (original != slot && original < count)
                unchanged.push_back(original++);
            const int32_t at = original + static_cast<int32_t>(Number(o, "offset", 0));
            // Refuses a place outside the list and one that an earlier offset already took.
            if (at < 0 || at >= count || order[static_cast<size_t>(at)] != -1)
                Fail("a draw order offset is out of place");
            order[static_cast<size_t>(at)] = original++;
        });
        // Slots after the last named one have no offset either.
        while (original < count)
            unchanged.push_back(original++);
        // Fills the free places from the back while taking unchanged slots from the back, which
        // keeps those slots in their original order.
        for (int32_t i = count - 1; i >= 0; --i) {
            if (order[static_cast<size_t>(i)] != -1) continue;
            if (unchanged.empty()) Fail("a draw order leaves a slot out");
            order[static_cast<size_t>(i)] = unchanged.back();
            unchanged.pop_back();
        }
        return order;
    }

    SkeletonAnimation ReadAnimation(const std::string& name, json_object* a) {
        SkeletonAnimation animation;
        animation.name = name;
        // Bone and slot timelines raise the duration through Keys; events and draw order keys
        // raise it themselves below.
        ReadBoneTimelines(animation, Field(a, "bones"));
        ReadSlotTimelines(animation, Field(a, "slots"));
        ForEachItem(Array(a, "events"), [&](json_object* e) {
            const std::string eventName = Text(e, "name");
            const int32_t event = m_data.FindEvent(eventName);
            if (event < 0) Fail("unknown event '" + eventName + "'");
            const SkeletonEventData& data = m_data.events[static_cast<size_t>(event)];
            // Each of the three values comes from the key when it has one, else from the event's
            // definition, so a key with just a time repeats the event's own values.
            animation.events.push_back(
                {Number(e, "time", 0), event,
                 static_cast<int32_t>(Number(e, "int", static_cast<float>(data.intValue))),
                 Number(e, "float", data.floatValue), Text(e, "string", data.stringValue)});
            animation.duration = std::max(animation.duration, animation.events.back().time);
        });
        json_object* drawOrder = Field(a, "drawOrder");
        // Accepts either spelling of the key, the capitalised one first.
        ForEachItem(drawOrder != nullptr ? drawOrder : Field(a, "draworder"), [&](json_object* key) {
            json_object* offsets = Field(key, "offsets");
            // A key without offsets stores an empty list instead of a computed order.
            animation.drawOrder.push_back(
                {Number(key, "time", 0), offsets != nullptr ? DrawOrder(offsets) : std::vector<int32_t>{}});
            animation.duration = std::max(animation.duration, animation.drawOrder.back().time);
        });
        return animation;
    }

    // Owned by SkeletonData_ReadJson, which keeps the tree alive until the read is over.
    json_object* m_root;
    const SkeletonAtlas& m_atlas;
    SkeletonData m_data;
};

// Drops the one reference held on the root, which frees the whole tree, on the early return and
// after an error too.
struct JsonDeleter {
    void operator()(json_object* object) const { json_object_put(object); }
};

} // namespace

SkeletonReadResult SkeletonData_ReadJson(std::string_view text, const SkeletonAtlas& atlas) {
    SkeletonReadResult result;
    json_tokener* tokener = json_tokener_new();
    // The length is passed because a string_view need not end in a null character. The tree does
    // not depend on the tokener, which is freed straight after.
    std::unique_ptr<json_object, JsonDeleter> root(
        json_tokener_parse_ex(tokener, text.data(), static_cast<int>(text.size())));
    // Must be read before the tokener is freed. Text that breaks off early leaves the tokener
    // waiting for more, which is not success and so is refused.
    const json_tokener_error parsed = json_tokener_get_error(tokener);
    json_tokener_free(tokener);
    if (root == nullptr || parsed != json_tokener_success ||
        !json_object_is_type(root.get(), json_type_object)) {
        result.error = "the skeleton text is not a JSON object";
        return result;
    }
    try {
        // The names and texts are copied into the data, so the result stays valid after the tree
        // is released on return.
        return Reader(root.get(), atlas).Read();
    } catch (const ReadError& error) {
        // Whatever the Reader had built went away with it during the throw, so this result carries
        // the reason and no partial data.
        result.error = error.text;
        return result;
    }
}

} // namespace vornak
