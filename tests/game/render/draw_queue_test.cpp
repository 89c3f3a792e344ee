/*
 * Checks how scr_draw requests travel from a calling instance to the engine's draw calls. Each
 * request is an array put under its key into the priority queue of obj_draw_handler;
 * DrawQueue_Drain later takes the requests out, lowest key first, and turns them into sprite draws
 * or an event_perform for the caller. The view corner is subtracted and sub-images are cut to
 * whole numbers at the drain, not when the request is made. A CallRecorder must therefore be in
 * place before the drain, though it may be installed after the requests.
 */
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game/render/draw_queue.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class DrawQueueTest : public RoomChangingGameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
    }
    /// An instance with `sprite` at sub-image `subimage`, placed at (x, y).
    static CInstance* Caller(double x, double y, double sprite = 13, double subimage = 0) {
        CInstance* instance =
            Instance_CreateDepth(obj::obj_debugger, static_cast<float>(x), static_cast<float>(y), 0);
        SetVariable(instance->id, var::sprite_index, sprite);
        SetVariable(instance->id, var::image_index, subimage);
        return instance;
    }
    static Value Queue() { return GetVariable(obj::obj_draw_handler, var::draw_queue); }
    static double QueueSize() { return CallBuiltin("ds_priority_size", Queue()).real(); }
    // Runs the drain alone, without the rest of the handler's draw event, as if the view's
    // top-left corner were at (cx, cy). The handler is both self and other of the code frame, so
    // one must exist.
    static void Drain(double cx, double cy) {
        CInstance* handler = FirstOf(obj::obj_draw_handler);
        GameCode code("wzl_Object_obj_draw_handler_Draw_0", handler, handler);
        DrawQueue_Drain(code, cx, cy);
    }
};

// With only a key given, the sprite, sub-image and position come from the caller. The stored array
// still holds sub-image 3.4; the drain draws frame 3 at (500 - 480, 300 - 200) = (20, 100).
TEST_F(DrawQueueTest, AOneArgumentRequestDrawsTheCallersFrameRelativeToTheViewCorner) {
    CInstance* caller = Caller(500, 300, 13, 3.4);
    CallRecorder recorder{"draw_sprite", "draw_sprite_ext"};
    RunAs(caller, scr_draw, 301);
    const Value request = CallBuiltin("ds_priority_find_min", Queue());
    EXPECT_EQ(CallBuiltin("array_length_1d", request).real(), 5);
    // Compared in single precision, because 3.4 has no exact binary form and may have passed
    // through a float on its way into the request.
    EXPECT_FLOAT_EQ(static_cast<float>(request.at(2).real()), 3.4f);
    EXPECT_EQ(CallBuiltin("ds_priority_find_priority", Queue(), request).real(), 301);
    Drain(480, 200);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].name, "draw_sprite");
    EXPECT_EQ(recorder.Calls()[0].Numbers(), (std::vector<double>{13, 3, 20, 100}));
    // The list size tells how many requests the drain handled, so it stays 1 although the queue is
    // empty by then.
    EXPECT_EQ(GetVariable(obj::obj_draw_handler, var::draw_list_size).real(), 1);
    EXPECT_EQ(QueueSize(), 0);
}

TEST_F(DrawQueueTest, RequestsAreDrawnInKeyOrderWhateverTheOrderOfTheCalls) {
    CInstance* caller = Caller(0, 0);
    // The keys arrive as 310.5, 120, 200 and leave as 120, 200, 310.5, which gives sprites 15, 16,
    // 14. The fractional key shows that keys are not limited to whole numbers.
    for (const auto& [key, sprite] :
         std::vector<std::pair<double, double>>{{310.5, 14}, {120, 15}, {200, 16}}) {
        RunAs(caller, scr_draw, key, 0, sprite);
    }
    CallRecorder recorder{"draw_sprite"};
    Drain(0, 0);
    std::vector<double> sprites;
    for (const RecordedCall& call : recorder.Calls()) {
        sprites.push_back(call.Numbers()[0]);
    }
    EXPECT_EQ(sprites, (std::vector<double>{15, 16, 14}));
}

TEST_F(DrawQueueTest, SixArgumentsDrawASpriteElevenDrawItExtended) {
    // The argument order is key, mode, sprite, sub-image, x, y, then for the long form x scale, y
    // scale, angle, colour and alpha. With the corner at (10, 20), x 100.25 becomes 90.25 and
    // keeps its fraction, while sub-image 1.7 and colour 255.9 are cut to 1 and 255.
    CInstance* caller = Caller(0, 0);
    RunAs(caller, scr_draw, 1, 0, 14, 2, 100, 50);
    RunAs(caller, scr_draw, 2, 0, 15, 1.7, 100.25, 50, 2, -1, 45, 255.9, 0.5);
    CallRecorder recorder{"draw_sprite", "draw_sprite_ext"};
    Drain(10, 20);
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].name, "draw_sprite");
    EXPECT_EQ(recorder.Calls()[0].Numbers(), (std::vector<double>{14, 2, 90, 30}));
    EXPECT_EQ(recorder.Calls()[1].name, "draw_sprite_ext");
    EXPECT_EQ(recorder.Calls()[1].Numbers(), (std::vector<double>{15, 1, 90.25, 30, 2, -1, 45, 255, 0.5}));
}

TEST_F(DrawQueueTest, ElementsOfOtherKindsDrawAsTheirNumbers) {
    CInstance* caller = Caller(0, 0);
    // A bool, an int64 and an int32 stand where reals are usual: true draws sub-image 1, and the
    // position becomes (100 - 10, 50 - 20).
    RunAs(caller, scr_draw, 1, 0, 14, Value::Bool(true), Value::Int64(100), Value::Int32(50));
    CallRecorder recorder{"draw_sprite"};
    Drain(10, 20);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].Numbers(), (std::vector<double>{14, 1, 90, 30}));
}

TEST_F(DrawQueueTest, ASelfDrawRequestHoldsTheCallersIdAndAGoneCallerDrawsNothing) {
    CInstance* caller = Caller(0, 0);
    // Copied out first, since the caller is destroyed before the drain and its pointer must not be
    // read after that.
    const int32_t id = caller->id;
    RunAs(caller, scr_draw, 50, 1);
    const Value request = CallBuiltin("ds_priority_find_min", Queue());
    EXPECT_EQ(CallBuiltin("array_length_1d", request).real(), 2);
    // A self-draw request is just the mode and the id, not a pointer, so the drain can look the
    // instance up and find that it is gone. It still removes the request, as the empty queue at
    // the end shows.
    EXPECT_EQ(request.at(1).real(), id);
    CallBuiltin("instance_destroy", id);
    CallRecorder recorder{"draw_sprite", "draw_sprite_ext", "event_perform"};
    Drain(0, 0);
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_EQ(QueueSize(), 0);
}

TEST_F(DrawQueueTest, AModeOfAHalfOrLessDrawsASpriteAndAboveItTheCaller) {
    // The mode is both what scr_draw stores first and what the drain tests: a truth, above a half.
    struct Case {
        Value mode;
        bool drawsCaller;
    };
    // The cases sit on both sides of the threshold: exactly 0.5 still counts as false, and so does
    // -3, although it is not zero.
    const Case cases[] = {{Value(0.4), false},
                          {Value(0.5), false},
                          {Value(0.6), true},
                          {Value::Bool(true), true},
                          {Value(-3), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.real());
        CInstance* caller = Caller(0, 0);
        // The sprite arguments are passed in every case, so the mode alone decides between them
        // and the caller. Exactly one recorded call also means that neither way of drawing
        // triggers the other.
        RunAs(caller, scr_draw, 50, c.mode, 14, 0, 7, 9);
        CallRecorder recorder{"draw_sprite", "event_perform"};
        Drain(0, 0);
        ASSERT_EQ(recorder.Calls().size(), 1u);
        EXPECT_EQ(recorder.Calls()[0].name, c.drawsCaller ? "event_perform" : "draw_sprite");
        EXPECT_EQ(QueueSize(), 0);
        CallBuiltin("instance_destroy", caller->id);
    }
}

TEST_F(DrawQueueTest, EightArgumentsReadTheMissingNinth) {
    CInstance* caller = Caller(0, 0);
    try {
        // More than six arguments select the extended form, which goes on to read the angle at
        // index 8. Eight arguments fill only indices 0 to 7, so the read ends the pass with an
        // error.
        RunAs(caller, scr_draw, 1, 0, 14, 2, 100, 50, 1, 1);
        // Reached only if the call returns normally; without this line the test would pass the try
        // block without having seen the error.
        ADD_FAILURE() << "the call goes on";
    } catch (const PassEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }
    bool reported = false;
    for (const std::string& line : Log()) {
        reported = reported || line.find("referencing argument index out of range 8") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

TEST_F(DrawQueueTest, WithoutADrawHandlerARequestIsDropped) {
    CallBuiltin("instance_destroy", FirstOf(obj::obj_draw_handler)->id);
    // A second queue stands by to show that the request does not end up in some other queue when
    // the handler's own cannot be found.
    const Value other = CallBuiltin("ds_priority_create");
    RunAs(Caller(0, 0), scr_draw, 1);
    EXPECT_EQ(CallBuiltin("ds_priority_size", other).real(), 0);
}

// The queue stays while its handler is deactivated, but no request reaches it then.
TEST_F(DrawQueueTest, ADeactivatedDrawHandlerTakesNoRequestUntilActivatedAgain) {
    // The queue's id is taken while the handler is active, so the size checks below need no lookup
    // through a deactivated instance.
    const Value queue = GetVariable(obj::obj_draw_handler, var::draw_queue);
    CallBuiltin("instance_deactivate_object", obj::obj_draw_handler);
    RunAs(Caller(0, 0), scr_draw, 1);
    EXPECT_EQ(CallBuiltin("ds_priority_size", queue).real(), 0);
    CallBuiltin("instance_activate_object", obj::obj_draw_handler);
    RunAs(Caller(0, 0), scr_draw, 1);
    // A size of 1 rather than 2 shows that the first request was lost, not held back until the
    // activation.
    EXPECT_EQ(CallBuiltin("ds_priority_size", queue).real(), 1);
}

TEST_F(DrawQueueTest, TheDrawHandlerStartsInactiveWithItsSwitches) {
    EXPECT_EQ(GetVariable(obj::obj_draw_handler, var::active).real(), 0);
    EXPECT_EQ(GetVariable(obj::obj_draw_handler, var::black_glow).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_draw_handler, var::advanced_lights).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_draw_handler, var::vignette_alpha).real(), 0);
    EXPECT_DOUBLE_EQ(GetGlobal(var::alpha_depth_value).real(), 0.95);
    CInstance* handler = FirstOf(obj::obj_draw_handler);
    // The alarm event is called directly instead of waiting for its countdown; it is what turns
    // `active` from 0 to 1.
    obj_draw_handler_Alarm_0(handler, handler);
    EXPECT_EQ(GetVariable(obj::obj_draw_handler, var::active).real(), 1);
}

TEST_F(DrawQueueTest, EnteringTheEmptyRoomSwitchesTheDrawHandlerOn) {
    // Room 4 comes first to show that a room change as such leaves the handler inactive.
    CallBuiltin("room_goto", 4);
    StepWithRoomChanges();
    EXPECT_EQ(GetVariable(obj::obj_draw_handler, var::active).real(), 0) << "only room 5 switches it on";
    CallBuiltin("room_goto", 5);
    StepWithRoomChanges();
    EXPECT_EQ(GetVariable(obj::obj_draw_handler, var::active).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
