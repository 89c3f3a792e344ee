/*
 * Builds the tables that tie the manifest's object events and the registry's scripts to code ids,
 * a code id being a position in `layout.code`. Events go in first, in manifest order, and are
 * checked against the registry in both directions; then come the pinned scripts, then the rest.
 * Each step appends to the same list, so the ids depend on this order. A mismatch throws before a
 * layout is returned.
 */
#include "tools/content/code_binding.h"

#include <algorithm>
#include <set>

namespace vornak::content {

namespace {

constexpr std::string_view kScriptPrefix = "wzl_Script_";
constexpr std::string_view kEventPrefix = "wzl_Object_";

// A text shorter than the prefix gives a shorter `substr` and compares unequal, so no length check
// is needed.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string EventFunctionName(const Object& object, const ObjectEvent& event) {
    return std::string(kEventPrefix) + object.name + "_" + event.event;
}

CodeLayout Code_Bind(const Manifest& manifest, std::span<const std::string> registered,
                     std::span<const std::string> demoBound) {
    const std::set<std::string> known(registered.begin(), registered.end());
    const std::set<std::string> demo(demoBound.begin(), demoBound.end());
    CodeLayout layout;
    std::set<std::string> bound;
    for (const Object& o : manifest.objects) {
        // An object without events gets an empty list too, so that `objectEvents` stays parallel
        // to `manifest.objects`.
        std::vector<int32_t>& ids = layout.objectEvents.emplace_back();
        for (const ObjectEvent& e : o.events) {
            const std::string name = EventFunctionName(o, e);
            if (!known.count(name))
                throw ManifestError("objects.json: the event " + e.event + " of " + o.name +
                                    " has no compiled function " + name + " in the registry");
            if (!bound.insert(name).second)
                throw ManifestError("objects.json: the event " + e.event + " of " + o.name +
                                    " is listed twice");
            // The id is the size before the push: the third name added gets id 2.
            ids.push_back(static_cast<int32_t>(layout.code.size()));
            layout.code.push_back(name);
        }
    }
    for (const std::string& name : registered)
        if (StartsWith(name, kEventPrefix) && !bound.count(name) && !demo.count(name))
            throw ManifestError("objects.json: the registry's event function " + name +
                                " is bound by no object of the manifest or the demo");

    std::vector<std::string> scripts;
    for (const std::string& name : registered)
        if (StartsWith(name, kScriptPrefix) && !demo.count(name))
            scripts.push_back(name.substr(kScriptPrefix.size()));
    const auto place = [&](size_t number, const std::string& name) {
        // Growing the list leaves the numbers passed over as empty slots.
        if (layout.scripts.size() <= number) layout.scripts.resize(number + 1);
        layout.scripts[number] = ScriptSlot{name, static_cast<int32_t>(layout.code.size())};
        layout.code.push_back(std::string(kScriptPrefix) + name);
    };
    std::set<std::string> placed;
    for (const auto& [name, number] : manifest.pinnedScripts)
        if (std::find(scripts.begin(), scripts.end(), name) != scripts.end()) {
            place(static_cast<size_t>(number), name);
            placed.insert(name);
        }
    // Pinned numbers stay reserved while their scripts are not written yet.
    std::set<size_t> reserved;
    for (const auto& pin : manifest.pinnedScripts)
        reserved.insert(static_cast<size_t>(pin.second));
    // With pins A = 0 and C = 3, C not registered, and scripts A, B, D and E, A keeps 0, B and D
    // take 1 and 2, and E passes the reserved 3 and gets 4; slot 3 stays empty.
    size_t next = 0;
    for (const std::string& name : scripts) {
        if (placed.count(name)) continue;
        while (reserved.count(next) || (next < layout.scripts.size() && layout.scripts[next]))
            ++next;
        place(next++, name);
    }
    return layout;
}

} // namespace vornak::content
