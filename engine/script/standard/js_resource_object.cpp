/*
 * Fills a plain object from the asset families' index ranges and hangs it on the global object
 * last, once its entries are in.
 */
#include "engine/script/standard/js_resource_object.h"

#include "engine/script/objects/js_object.h"

namespace vornak {

void JS_CreateResourceObject(std::span<const JSResourceFamily> families) {
    WZObjectBase* global = JS_Globals().globalScope;
    if (global == nullptr) return;
    WZObjectBase* resources = JS_NewPlainObject();
    for (const JSResourceFamily& family : families) {
        const std::int32_t count = family.count();
        // Gaps are skipped without renumbering: if index 1 doesn't exist, 0 and 2 keep their
        // numbers.
        for (std::int32_t i = 0; i < count; ++i)
            if (family.exists(i))
                WZObjectBase_AddRealProperty(resources, family.name(i).c_str(), i, kPropEnumerable);
    }
    WZObjectBase_AddObjectProperty(global, "resource", resources, kPropEnumerable);
}

} // namespace vornak
