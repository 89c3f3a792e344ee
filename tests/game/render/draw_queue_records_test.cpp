#include <vector>

#include "engine/core/builtins/call_path.h"

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game/render/draw_queue.h"
#include "game/render/draw_queue_records.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// One queued draw of a frame: its key and the place that tells it apart in the drawing.
struct Queued {
    double key;
    double x;
    bool extended;
};

/// The draw queue keeps its requests from frame to frame; what it draws must be what a queue of
/// new requests draws.
class DrawQueueRecordsTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
        m_caller = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
    }
    static Value Queue() { return GetVariable(obj::obj_draw_handler, var::draw_queue); }

    /// The frame's requests through scr_draw.
    void QueueFrame(const std::vector<Queued>& frame) const {
        for (const Queued& q : frame) {
            if (q.extended) {
                RunAs(m_caller, scr_draw, q.key, 0, kSquare, 0, q.x, 0, 1, 1, 0, 16777215, 1);
            } else {
                RunAs(m_caller, scr_draw, q.key, 0, kSquare, 0, q.x, 0);
            }
        }
    }
    static void Drain() {
        CInstance* handler = FirstOf(obj::obj_draw_handler);
        GameCode code("wzl_Object_obj_draw_handler_Draw_0", handler, handler);
        DrawQueue_Drain(code, 0, 0);
    }
    /// The x of each draw `recorder` saw, in order.
    static std::vector<double> DrawnXs(const CallRecorder& recorder) {
        std::vector<double> xs;
        for (const RecordedCall& call : recorder.Calls()) {
            if (call.name.starts_with("draw_sprite")) xs.push_back(call.Numbers()[2]);
        }
        return xs;
    }
    /// The frame's requests, then the drain: the x of each draw, in order.
    std::vector<double> DrawFrame(const std::vector<Queued>& frame) const {
        QueueFrame(frame);
        const CallRecorder recorder{"draw_sprite", "draw_sprite_ext"};
        Drain();
        return DrawnXs(recorder);
    }

    /// The order a priority queue of new arrays with the same keys gives: the x of each, in order.
    static std::vector<double> FreshOrder(const std::vector<Queued>& frame) {
        const Value queue = CallBuiltin("ds_priority_create");
        for (const Queued& q : frame) {
            Value request;
            request.set(0, q.x);
            CallBuiltin("ds_priority_add", queue, request, q.key);
        }
        std::vector<double> xs;
        for (size_t i = 0; i < frame.size(); ++i) {
            xs.push_back(CallBuiltin("ds_priority_delete_min", queue).at(0).real());
        }
        CallBuiltin("ds_priority_destroy", queue);
        return xs;
    }

    /// `count` draws of both lengths whose keys repeat every `distinct`, in a scrambled order, at
    /// x from `firstX` on.
    static std::vector<Queued> Frame(int count, int distinct, double firstX = 100) {
        std::vector<Queued> frame;
        for (int i = 0; i < count; ++i) {
            frame.push_back({static_cast<double>((i * 7) % distinct), firstX + i, i % 3 == 0});
        }
        return frame;
    }

    CInstance* m_caller = nullptr;
};

TEST_F(DrawQueueRecordsTest, ReusedRecordsDrawWhatNewRequestsDrawFrameAfterFrame) {
    // A small frame, a larger one with many equal keys, the larger again, a smaller one.
    const std::vector<std::vector<Queued>> frames{Frame(6, 6), Frame(40, 4), Frame(40, 4), Frame(3, 2)};
    size_t madeAfterTheLargest = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(DrawFrame(frames[f]), FreshOrder(frames[f]));
        EXPECT_EQ(CallBuiltin("ds_priority_size", Queue()).real(), 0);
        if (f == 1) madeAfterTheLargest = DrawQueue_Records().Made();
    }
    EXPECT_EQ(DrawQueue_Records().Made(), madeAfterTheLargest) << "later frames make no new record";
}

TEST_F(DrawQueueRecordsTest, ReplacedQueueBuiltinsSeeEveryAddAndTakeAndTheDrawsKeepTheirOrder) {
    const std::vector<Queued> frame = Frame(12, 3);
    const std::vector<double> expected = FreshOrder(frame);
    const CallRecorder recorder{"ds_priority_add", "ds_priority_delete_min", "draw_sprite",
                                "draw_sprite_ext"};
    QueueFrame(frame);
    Drain();
    EXPECT_EQ(recorder.CallsOf("ds_priority_add").size(), frame.size());
    EXPECT_EQ(recorder.CallsOf("ds_priority_delete_min").size(), frame.size());
    EXPECT_EQ(DrawnXs(recorder), expected);
}

TEST_F(DrawQueueRecordsTest, TheDirectSpriteRequestDrawsWhatTheScriptsRequestDraws) {
    const std::vector<Queued> frame = Frame(9, 3);
    for (const Queued& q : frame)
        RunAs(m_caller, scr_draw, q.key, 0, kSquare, 1.5, q.x, 7.25, 2, -0.5, 30, 255.5, 0.25);
    const CallRecorder byScript{"draw_sprite_ext"};
    Drain();
    const CallRecorder direct{"instance_exists", "draw_sprite_ext"};
    const GameCode code("wzl_Object_obj_debugger_Step_0", m_caller, m_caller);
    for (const Queued& q : frame)
        DrawQueue_AddSprite(code, q.key, kSquare, 1.5, q.x, 7.25, 2, -0.5, 30, 255.5, 0.25);
    EXPECT_EQ(direct.CallsOf("instance_exists").size(), frame.size()) << "a replaced test sees every call";
    Drain();
    ASSERT_EQ(direct.CallsOf("draw_sprite_ext").size(), byScript.Calls().size());
    for (size_t i = 0; i < byScript.Calls().size(); ++i)
        EXPECT_EQ(direct.CallsOf("draw_sprite_ext")[i].Numbers(), byScript.Calls()[i].Numbers()) << i;
    CallBuiltin("instance_destroy", FirstOf(obj::obj_draw_handler)->id);
    const Value other = CallBuiltin("ds_priority_create");
    DrawQueue_AddSprite(code, 1, kSquare, 0, 0, 0, 1, 1, 0, 16777215, 1);
    EXPECT_EQ(CallBuiltin("ds_priority_size", other).real(), 0) << "without a handler the request is dropped";
}

TEST_F(DrawQueueRecordsTest, TheDirectSpriteRequestHoldsWhatTheScriptsRequestHolds) {
    // Elements of every kind, over records that held other kinds the frame before: each element
    // is the caller's value, and a text is held by reference, taken and let go as by the
    // script's request (whose record has held the same elements frame after frame).
    const GameCode code("wzl_Object_obj_debugger_Step_0", m_caller, m_caller);
    const Value text("frame"), array = CallBuiltin("array_create", 2, 5);
    const Value elements[][9] = {
        {kSquare, 1.5, 10, 7.25, 2, -0.5, 30, 255.5, 0.25},
        {kSquare, text, array, Value::Bool(true), Value::Int64(4), Value(), 30, text, array},
        {kSquare, 0, 20, 8, 1, 1, 0, 16777215, 1},
    };
    auto textHolders = [&] { return text.raw()->str->refcount.load(); };
    for (const auto& e : elements) {
        int32_t holders = textHolders();
        RunAs(m_caller, scr_draw, 3, 0, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
        const int32_t heldByScript = textHolders() - holders;
        const Value byScript = CallBuiltin("ds_priority_delete_min", Queue());
        holders = textHolders();
        DrawQueue_AddSprite(code, 3, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
        EXPECT_EQ(textHolders() - holders, heldByScript);
        const Value direct = CallBuiltin("ds_priority_find_min", Queue());
        EXPECT_EQ(CallBuiltin("ds_priority_find_priority", Queue(), direct).real(), 3);
        ASSERT_EQ(CallBuiltin("array_length_1d", direct).real(), kExtendedLength);
        for (int32_t i = 0; i < kExtendedLength; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(direct.at(i).kind(), byScript.at(i).kind());
            EXPECT_EQ(direct.at(i).text(), byScript.at(i).text());
        }
        // Held by its record, the queue and `direct`: taken, it is the record's and `direct`'s.
        EXPECT_EQ(direct.raw()->arr->refcount.load(), 3);
        CallBuiltin("ds_priority_delete_min", Queue());
        EXPECT_EQ(direct.raw()->arr->refcount.load(), 2);
        DrawQueue_Records().Rewind();
    }
    EXPECT_EQ(textHolders(), 3) << "written over, the records let go of the text";
}

TEST_F(DrawQueueRecordsTest, TheFacadesInstanceTestAnswersAsTheBuiltin) {
    const GameCode code("wzl_Object_obj_debugger_Step_0", m_caller, nullptr);
    CInstance* gone = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
    const int32_t goneId = gone->id;
    CallBuiltin("instance_destroy", goneId);
    const double targets[] = {-1,
                              -2,
                              -3,
                              -4,
                              obj::obj_draw_handler,
                              obj::obj_debugger + 0.7,
                              obj::obj_hud_effect_handler,
                              static_cast<double>(m_caller->id),
                              static_cast<double>(goneId)};
    for (const double target : targets) {
        const Value answer = code.Call(builtin::instance_exists, target);
        Value byIndex, argument(target);
        RValue* args[] = {argument.raw()};
        Function_CallByIndex(m_caller, nullptr, *byIndex.raw(), 1, builtin::instance_exists.id, args);
        EXPECT_EQ(answer.kind(), byIndex.kind()) << target;
        EXPECT_EQ(answer.real(), byIndex.real()) << target;
    }
}

TEST_F(DrawQueueRecordsTest, ARequestStillHeldIsNotWrittenOverByTheNextFrame) {
    RunAs(m_caller, scr_draw, 5, 0, kSquare, 2, 300, 40);
    const Value held = CallBuiltin("ds_priority_find_min", Queue());
    DrawFrame({});
    DrawFrame(Frame(20, 5));
    EXPECT_EQ(CallBuiltin("array_length_1d", held).real(), 5);
    EXPECT_EQ(held.at(2).real(), 2);
    EXPECT_EQ(held.at(3).real(), 300);
    EXPECT_EQ(held.at(4).real(), 40);
}

TEST_F(DrawQueueRecordsTest, RequestsLeftQueuedByAClearAreDrawnAfterwardsAsAFreshQueueDrawsThem) {
    // A frame queued and cleared (a level load) frees its records; one queued over two frames
    // without a drain between (a pause) keeps the first frame's records and takes new ones.
    for (const Queued& q : Frame(10, 3))
        RunAs(m_caller, scr_draw, q.key, 0, kSquare, 0, q.x, 0);
    CallBuiltin("ds_priority_clear", Queue());
    std::vector<Queued> paused = Frame(12, 3);
    for (const Queued& q : paused)
        RunAs(m_caller, scr_draw, q.key, 0, kSquare, 0, q.x, 0);
    const std::vector<Queued> resumed = Frame(15, 4, 1000);
    paused.insert(paused.end(), resumed.begin(), resumed.end());
    // FreshOrder adds in the same order: the paused frame's requests first.
    const std::vector<double> expected = FreshOrder(paused);
    EXPECT_EQ(DrawFrame(resumed), expected);
}

} // namespace
} // namespace vornak::game::testing
