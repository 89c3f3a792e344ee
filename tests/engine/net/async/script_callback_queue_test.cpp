#include "engine/net/async/script_callback_queue.h"

#include <memory>

#include "engine/core/values/value.h"
#include "engine/ds/ds_tables.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak::test {
namespace {

class ScriptCallbackQueue : public CallPathTest {
  protected:
    void TearDown() override {
        DS_QueueTable().Destroy(ScriptCallbackQueue_Index());
        ScriptCallbackQueue_Index() = -1;
    }
    static CDS_Queue& MakeQueue() {
        ScriptCallbackQueue_Index() = DS_QueueTable().Insert(std::make_unique<CDS_Queue>());
        return *DS_QueueTable().Get(ScriptCallbackQueue_Index());
    }
    static void Put(CDS_Queue& queue, const Value& value) { queue.Enqueue(value.raw()); }
};

TEST_F(ScriptCallbackQueue, NoQueueRunsNothing) {
    ScriptCallbackQueue_Index() = -1;
    ScriptCallbackQueue_Run();
    EXPECT_EQ(LastError(), "");
}

TEST_F(ScriptCallbackQueue, EveryGroupIsTakenAndNonScriptValuesAreSkipped) {
    CDS_Queue& queue = MakeQueue();
    Put(queue, Value("not a script index"));
    Put(queue, Value(-1.0));
    // A group for a script the table does not hold: its two arguments go with it.
    Put(queue, Value(7.0));
    Put(queue, Value(2.0));
    Put(queue, Value("a"));
    Put(queue, Value(3.0));
    ScriptCallbackQueue_Run();
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(LastError(), "");
}

} // namespace
} // namespace vornak::test
