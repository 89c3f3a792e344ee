/*
 * Checks that the debug link's hook for object properties reports the same properties, in the same
 * order, as a for-in walk that includes the prototypes. The fixture installs the hooks before the
 * test body and sets empty ones afterwards. The test walks an object and its prototype with the
 * iterator, lets the hook fill a sink, and compares the two lists entry by entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/debug_link_hooks.h"
#include "engine/script/js_for_in.h"
#include "engine/script/js_put.h"
#include "engine/vm/debug_hooks.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

/// Notes each property as "name=value".
class NotedProperties final : public DebugPropertySink {
  public:
    void Property(const char* name, const RValue* value) override {
        // Reads the real member without looking at the kind, so this sink fits number properties
        // only. The cast drops any fraction: 3.0 is noted as "inherited=3".
        noted.push_back(std::string(name) + "=" + std::to_string(static_cast<int>(value->real)));
    }
    std::vector<std::string> noted;
};

class DebugLinkHooksTest : public test::JsFixture {
  protected:
    DebugLinkHooksTest() { DebugLinkHooks_Install(); }
    ~DebugLinkHooksTest() override { Debugger_SetHooks(DebugHooks{}); }

    static void Put(WZObjectBase* object, const char* name, double number) {
        const RValue value = RValue_MakeReal(number);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(JS_Put(object, &value, name, false), JS_PUT_WRITTEN) << name;
    }
};

TEST_F(DebugLinkHooksTest, ObjectPropertiesFollowTheForInWalkWithTheNearestValues) {
    WZObjectBase* prototype = JS_NewPlainObject();
    Put(prototype, "inherited", 3);
    Put(prototype, "shared", 9);
    WZObjectBase* object = JS_NewPlainObject();
    object->prototype = prototype;
    Put(object, "z", 1);
    Put(object, "a", 2);
    Put(object, "shared", 5);

    std::vector<std::string> walked;
    ForInIterator names(object);
    names.SetWalkPrototypes(true);
    for (RValue name; names.Next(&name);) {
        walked.emplace_back(RValue_GetCString(&name));
        // The name's text has been copied into the vector by now, so the value can be freed before
        // the next round.
        RValue_Free(&name);
    }
    NotedProperties properties;
    Debugger_Hooks().objectProperties(object, properties);
    ASSERT_EQ(properties.noted.size(), walked.size());
    ASSERT_EQ(walked.size(), 4u) << "the prototype's shared name is shadowed";
    for (size_t i = 0; i < walked.size(); ++i) {
        // The expected note is looked up by the walked name, so the test fixes no order of its
        // own. "shared" must carry the object's 5, not the prototype's 9, and an unforeseen name
        // gives "?", which no note matches.
        const std::string expected = walked[i] == "z"           ? "z=1"
                                     : walked[i] == "a"         ? "a=2"
                                     : walked[i] == "shared"    ? "shared=5"
                                     : walked[i] == "inherited" ? "inherited=3"
                                                                : "?";
        EXPECT_EQ(properties.noted[i], expected) << i;
    }
}

} // namespace
} // namespace vornak
