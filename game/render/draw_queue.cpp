#include "game/render/draw_queue.h"

#include <cmath>

#include "game/facade/direct_reads.h"
#include "game/facade/priority_queues.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue_records.h"
#include "game_content.h"

// The draw queue: objects queue draw requests in their step events and the draw handler draws
// them in key order, so a lower object covers a higher one whatever the engine's depth order.
namespace vornak::game {
namespace {

constexpr int32_t kExtendedArguments = 6;
constexpr int32_t kExtendedRequest = 6;

/// Sprite, sub-image and colour reach the drawing as whole numbers cut toward zero; places,
/// scales, angle and alpha in single precision. Numbers, which the call packs as they are.
double Whole(double number) {
    return std::trunc(number);
}
double Single(double number) {
    return static_cast<float>(number);
}

/// Adds the filled request to the draw handler's queue at `key`.
void Queue(const GameCode& code, const DrawRecord& request, const Value& key) {
    // Differs from the script: without a draw handler there is no queue of its own to add to, so
    // the request is dropped rather than added to whatever priority queue has index 0.
    // A queue read from a handler
    // answers the test already (the read finds an active instance of the handler itself), so
    // the test is asked only when the read finds none, or when its call must be seen.
    const Value queue = code.On(obj::obj_draw_handler, var::draw_queue);
    const bool found = queue.kind() != KIND_UNDEFINED && DirectReads_Allowed(builtin::instance_exists);
    if (!found && !code.Call(builtin::instance_exists, obj::obj_draw_handler)) return;
    // The queue's slot takes its own reference to the request: handed the record itself, the add
    // leaves the counts as the call's copy of it would, without taking and dropping that copy.
    RValue* const arguments[] = {const_cast<RValue*>(queue.raw()),
                                 const_cast<RValue*>(request.request().raw()),
                                 const_cast<RValue*>(key.raw())};
    if (!PriorityQueues_Add(builtin::ds_priority_add, arguments))
        code.Call(builtin::ds_priority_add, queue, request.request(), key);
}

} // namespace

// scr_draw(key [, mode [, sprite [, subimage [, x [, y [, xscale, yscale, angle, colour, alpha]]]]]])
RValue& scr_draw(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_draw", self, other, argc, args);
    code.Line(1);
    const int32_t count = code.ArgumentCount();
    const Value key = code.Argument(0);
    const Value mode = count > 1 ? code.Argument(1) : Value(0);
    const bool selfDraw{mode};
    // The request is one of the queue's own records, kept from frame to frame, of the final length:
    // 2 for an instance, 5 for a sprite, 10 with the extended arguments.
    const int32_t length = selfDraw                     ? kInstanceRequest
                           : count > kExtendedArguments ? kExtendedLength
                                                        : kSpriteRequest;
    const DrawRecord request = DrawQueue_Records().Take(length);
    request.Set(0, mode);
    code.Line(2);
    if (selfDraw) {
        request.Set(1, code.Self(var::id));
    } else {
        request.Set(1, count > 2 ? code.Argument(2) : code.Self(var::sprite_index).Get());
        request.Set(2, count > 3 ? code.Argument(3) : code.Self(var::image_index).Get());
        request.Set(3, count > 4 ? code.Argument(4) : code.Self(var::x).Get());
        request.Set(4, count > 5 ? code.Argument(5) : code.Self(var::y).Get());
    }
    code.Line(3);
    if (count > kExtendedArguments) {
        // Reads all five: a call with 7 to 10 arguments stops at the first one not passed.
        for (int32_t i = kExtendedArguments; i <= 10; ++i) {
            const Value extra = code.Argument(i);
            if (!selfDraw) request.Set(i - 1, extra);
        }
    }
    code.Line(4);
    Queue(code, request, key);
    return code.Return(result, 0);
}

void DrawQueue_AddSprite(const GameCode& code, const Value& key, const Value& sprite, const Value& frame,
                         const Value& x, const Value& y, const Value& xscale, const Value& yscale,
                         const Value& angle, const Value& colour, const Value& alpha) {
    const DrawRecord request = DrawQueue_Records().Take(kExtendedLength);
    request.Fill(Value(0), sprite, frame, x, y, xscale, yscale, angle, colour, alpha);
    Queue(code, request, key);
}

void DrawQueue_AddSelf(const GameCode& code, const Value& key) {
    DrawQueue_AddSprite(code, key, code.Self(var::sprite_index), code.Self(var::image_index),
                        code.Self(var::x), code.Self(var::y), code.Self(var::image_xscale),
                        code.Self(var::image_yscale), code.Self(var::image_angle),
                        code.Self(var::image_blend), code.Self(var::image_alpha));
}

void DrawQueue_Drain(GameCode& code, const Value& cx, const Value& cy) {
    const Value queue = code.Self(var::draw_queue);
    code.Self(var::draw_list_size) = code.Call(builtin::ds_priority_size, queue);
    const Value size = code.Self(var::draw_list_size);
    DrawQueue_Records().Rewind();
    // The count is a plain number, compared with the size as the script's loop compares.
    for (double i = 0; Value(i) < size; i += 1) {
        const Value taken = code.Call(builtin::ds_priority_delete_min, queue);
        const DrawRequest request(taken);
        if (request.Truth(0)) {
            code.With(request.At(1).int32(), [&] { code.Call(builtin::event_perform, kEventDraw, 0); });
        } else if (request.Length() >= kExtendedRequest) {
            code.Call(builtin::draw_sprite_ext, Whole(request.Number(1)), Whole(request.Number(2)),
                      Single(request.Offset(3, cx)), Single(request.Offset(4, cy)), Single(request.Number(5)),
                      Single(request.Number(6)), Single(request.Number(7)), Whole(request.Number(8)),
                      Single(request.Number(9)));
        } else {
            code.Call(builtin::draw_sprite, Whole(request.Number(1)), Whole(request.Number(2)),
                      Single(request.Offset(3, cx)), Single(request.Offset(4, cy)));
        }
    }
}

} // namespace vornak::game
