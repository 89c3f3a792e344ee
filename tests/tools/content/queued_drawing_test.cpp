#include "tools/content/manifest.h"
#include "tools/pack/file_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace vornak::content {
namespace {

/// Every game source file's text, in one string; event bodies are looked up in it by name.
std::string GameSources() {
    std::string all, text, error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_SOURCE_FOLDER)) {
        if (entry.path().extension() != ".cpp") continue;
        EXPECT_TRUE(pack::ReadTextFile(entry.path().string(), text, error)) << error;
        all += text;
    }
    return all;
}

/// The body of `void <function>(...)` up to its closing brace at the start of a line.
std::string BodyOf(const std::string& sources, const std::string& function) {
    const size_t start = sources.find("void " + function + "(");
    if (start == std::string::npos) return {};
    return sources.substr(start, sources.find("\n}\n", start) - start);
}

/// Objects an event of which (their own or one inherited unchanged) queues a draw request.
std::set<std::string> ObjectsQueueingDraws(const Manifest& manifest) {
    const std::string sources = GameSources();
    std::map<std::string, const Object*> byName;
    for (const Object& o : manifest.objects)
        byName[o.name] = &o;
    std::set<std::string> queueing;
    for (const Object& o : manifest.objects) {
        std::set<std::string> overridden;
        for (const Object* a = &o; a; a = a->parent.empty() ? nullptr : byName.at(a->parent))
            for (const ObjectEvent& e : a->events)
                if (overridden.insert(e.event).second &&
                    BodyOf(sources, a->name + "_" + e.event).find("Script(scr_draw,") != std::string::npos)
                    queueing.insert(o.name);
    }
    return queueing;
}

// The draw handler draws queued requests; a visible object would be drawn a second time by the
// engine's own draw pass, shifted by the camera position.
TEST(QueuedDrawing, NoObjectThatQueuesItsDrawingIsVisible) {
    const Manifest manifest = Manifest_Read(CONTENT_FOLDER);
    const std::set<std::string> queueing = ObjectsQueueingDraws(manifest);
    ASSERT_TRUE(queueing.count("obj_bullet") && queueing.count("obj_player_spike") &&
                queueing.count("obj_item_health"))
        << "the source scan finds the known callers";
    for (const Object& o : manifest.objects) {
        if (queueing.count(o.name)) {
            EXPECT_FALSE(o.visible) << o.name;
        }
    }
}

} // namespace
} // namespace vornak::content
