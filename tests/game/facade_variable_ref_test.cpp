/*
 * Runs each operation twice, once by the facade's own route and once by a reference route, and
 * compares printed outcomes. The reference is either the operation spelled out on plain values or
 * the same code with Engine_Read and Engine_Write installed directly. Outcomes are strings that
 * hold kinds, numbers, flags, reference counts or error texts, so a failure compares like a
 * result. The two runs must start alike, so most tests make new instances for each run, and
 * whoever swaps the access or changes a shared reference's id has to put it back before the next
 * case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/strings/shared_string.h"
#include "engine/core/values/shared_array.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/plain_number.h"
#include "tests/game/engine_access_fixture.h"

// The facade's variables with the script operators, against the reads and writes they stand
// for: `a += b` and `a -= b` on twin instances, and the binary operators with a variable for an
// operand against the same operators on the variable's value, over the variables and operands
// that the engine reaches in place and those it does not.
namespace vornak::game {
namespace {

using FacadeVariables = test::EngineAccessTest;

/// How a case names its variable from a running function.
using Naming = std::function<VariableRef(const GameCode& code, CInstance* self)>;

// The start value is written through the same naming that the update uses, so the setup reaches
// the same variable. The flag subtract chooses -= over +=.
struct UpdateCase {
    const char* what;
    Naming variable;
    Value start;
    Value operand;
    bool subtract;
};

/// The kind and the value; a number to the last bit.
std::string Show(const Value& value) {
    // Numbers are split off because 17 significant digits are enough to tell any two different
    // doubles apart, which a shorter text might not do.
    if (value.kind() != KIND_NUMBER) return std::string(value.typeName()) + " " + value.text();
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", value.raw()->real);
    return std::string("number ") + number;
}

/// The error `run` raises, empty when it raises none.
std::string FailureOf(const std::function<void()>& run) {
    // Catches errors derived from std::exception; anything else leaves this function and fails the
    // test.
    try {
        run();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

/// A global variable object of its own for the scope: the one a run reads is the one it wrote.
class FreshGlobals {
  public:
    // Frees whatever global object is there before making a new one with room for var::kCount
    // variables, so that nothing written earlier can be read.
    FreshGlobals() {
        Variable_FreeGlobalObject();
        Variable_CreateGlobalObject(var::kCount);
    }
    ~FreshGlobals() { Variable_FreeGlobalObject(); }
    // A copy would free the global object a second time when it went out of scope.
    FreshGlobals(const FreshGlobals&) = delete;
    FreshGlobals& operator=(const FreshGlobals&) = delete;
};

TEST_F(FacadeVariables, UpdatesAgreeWithAReadAndAWrite) {
    // Resolved by name into a plain record, so the cases can reach x both this way and through the
    // typed var::x.
    const NameIdRecord x{"x", Id("x")};
    const NameIdRecord direction{"direction", Id("direction")};
    const UpdateCase cases[] = {
        {"self's number", [](const GameCode& code, CInstance*) { return code.Self(var::hp); }, 10, 2.5,
         false},
        {"self's number less", [](const GameCode& code, CInstance*) { return code.Self(var::hp); }, 10, 2.5,
         true},
        {"other's number", [](const GameCode& code, CInstance*) { return code.Other(var::hp); }, 4, 1, false},
        {"a text joined", [](const GameCode& code, CInstance*) { return code.Self(var::hp); }, "ab", "c",
         false},
        {"a bool", [](const GameCode& code, CInstance*) { return code.Self(var::hp); }, Value::Bool(true), 1,
         false},
        {"x", [&](const GameCode& code, CInstance*) { return code.Self(x); }, 3, 0.25, false},
        {"x by its reference", [](const GameCode& code, CInstance*) { return code.Self(var::x); }, 3, 0.25,
         false},
        {"other's y by its reference", [](const GameCode& code, CInstance*) { return code.Other(var::y); }, 5,
         1.5, true},
        {"a built-in through its setter",
         [&](const GameCode& code, CInstance*) { return code.Self(direction); }, 90, 45, true},
        {"an instance by id",
         [](const GameCode& code, CInstance* self) { return code.On(self->id, var::hp); }, 6, 2, false},
        {"an element",
         [](const GameCode& code, CInstance*) { return code.Self(var::hp, ElementIndex(0, 1)); }, 1, 2,
         false},
    };
    // Four ids go to a case, for two twins and their two others, so no case meets an instance that
    // an earlier one changed.
    std::int32_t nextId = 100040;
    for (const UpdateCase& test : cases) {
        CInstance* twins[2] = {Add(3, nextId), Add(3, nextId + 1)};
        CInstance* others[2] = {Add(3, nextId + 2), Add(3, nextId + 3)};
        nextId += 4;
        for (int i = 0; i < 2; ++i) {
            // Numbers everywhere else, so that an update reaching the wrong variable shows.
            SetSlot(twins[i], var::hp, 100);
            SetSlot(others[i], var::hp, 200);
            const GameCode code("wzl_Script_scr_update", twins[i], others[i]);
            // Goes through the variable's ordinary assignment, which overwrites the 100 or 200
            // when the case names hp itself.
            test.variable(code, twins[i]) = test.start;
        }
        {
            const GameCode code("wzl_Script_scr_update", twins[0], others[0]);
            VariableRef variable = test.variable(code, twins[0]);
            if (test.subtract) {
                variable -= test.operand;
            } else {
                variable += test.operand;
            }
        }
        {
            const GameCode code("wzl_Script_scr_update", twins[1], others[1]);
            VariableRef variable = test.variable(code, twins[1]);
            // The reference route: the value is read in full, the operator works on plain values
            // and the result is written back. The twin updated above must end up the same.
            variable = test.subtract ? variable.Get() - test.operand : variable.Get() + test.operand;
        }
        const GameCode first("wzl_Script_scr_update", twins[0], others[0]);
        const GameCode second("wzl_Script_scr_update", twins[1], others[1]);
        EXPECT_EQ(Show(test.variable(first, twins[0])), Show(test.variable(second, twins[1]))) << test.what;
        // Compares hp on self, and below on other, whatever the case names: an update of x that
        // landed in hp would show here.
        EXPECT_EQ(Show(first.Self(var::hp)), Show(second.Self(var::hp))) << test.what;
        EXPECT_EQ(Show(first.Other(var::hp)), Show(second.Other(var::hp))) << test.what;
    }
}

// The read behind the update yields one value, and the write then gives the sum to all instances
// of the object. With 5 and 9 to start, both end at 6; adding to each on its own would have left
// 10 in the second.
TEST_F(FacadeVariables, AnUpdateOfAnObjectsVariableReachesEveryInstanceAsItsWriteDoes) {
    CInstance* second = Add(3, 100090);
    SetSlot(c, var::hp, 5);
    SetSlot(second, var::hp, 9);
    const GameCode code("wzl_Script_scr_update", a, a);
    code.On(3, var::hp) += 1;
    EXPECT_EQ(Show(code.On(c->id, var::hp)), "number 6");
    EXPECT_EQ(Show(code.On(second->id, var::hp)), "number 6");
}

TEST_F(FacadeVariables, WithoutSelfTheUpdateFailsAsTheReadAndTheWriteDo) {
    const GameCode code("wzl_Script_scr_update", nullptr, nullptr);
    VariableRef variable = code.Self(var::hp);
    const std::string inFull = FailureOf([&] { variable = variable.Get() + 1; });
    // Two empty strings would agree as well, so the long form must first be shown to fail.
    EXPECT_NE(inFull, "");
    EXPECT_EQ(FailureOf([&] { variable += 1; }), inFull);
}

// A loop's bound held from its first read sees none of the loop's writes; one not held, or that
// holds no number, is read before every pass, as the script's condition reads it.
TEST_F(FacadeVariables, AHeldLoopBoundIsReadOnceAndAnyOtherBeforeEveryPass) {
    const GameCode code("wzl_Script_scr_loop", a, a);
    struct BoundCase {
        const char* what;
        Value start, lowered;
        // The loop body writes lowered into the variable that serves as the bound, so the number
        // of passes tells whether the bound was read again.
        bool held;
        int passes;
    };
    // With a bound of 3 lowered to 1 in the first pass, a held number still gives passes for 0, 1
    // and 2. A bound read again stops at 1 < 1, after one pass. The Int64 is read again although
    // held is true, because it is not of the number kind.
    const BoundCase cases[] = {
        {"a held number", 3, 1, true, 3},
        {"a number not held", 3, 1, false, 1},
        {"a held whole number of another kind", Value::Int64(3), Value::Int64(1), true, 1}};
    for (const BoundCase& bound : cases) {
        SCOPED_TRACE(bound.what);
        code.Self(var::hp) = bound.start;
        int passes = 0;
        // Has to be built after the start value is written and before the loop, since a held bound
        // takes its number here.
        const LoopBound count(code.Self(var::hp), bound.held);
        // The cap of 5 ends the loop if the bound never stops it, so a mistake shows as a wrong
        // count and not as a hang.
        for (PlainNumber i = 0; i < count && passes < 5; i += 1) {
            ++passes;
            code.Self(var::hp) = bound.lowered;
        }
        EXPECT_EQ(passes, bound.passes);
    }
}

/// What an operator gives, or the error it raises.
std::string Outcome(const std::function<Value()>& run) {
    // The prefix added to a failure keeps an error apart from a value that happens to hold the
    // same text. The result is ignored when an error was raised.
    Value result;
    const std::string failure = FailureOf([&] { result = run(); });
    return failure.empty() ? Show(result) : "error: " + failure;
}

/// One binary operator three ways: a variable on the left, on the right, and on values alone.
struct BinaryOperator {
    // Plain function pointers are enough, as the lambdas that fill them capture nothing. The
    // parameter types of each decide which overload of the operator is called.
    const char* name;
    Value (*left)(const VariableRef& a, const Value& b);
    Value (*right)(const Value& a, const VariableRef& b);
    Value (*both)(const VariableRef& a, const VariableRef& b);
    Value (*values)(const Value& a, const Value& b);
};

// Wrapping the expression in Value gives arithmetic and comparisons one return type, so that one
// table can hold both. #op turns the operator into its name for failure messages.
#define OPERATOR(op)                                                                                         \
    BinaryOperator {                                                                                         \
#op, [](const VariableRef& a, const Value& b) { return Value(a op b); },                             \
            [](const Value& a, const VariableRef& b) { return Value(a op b); },                              \
            [](const VariableRef& a, const VariableRef& b) { return Value(a op b); },                        \
            [](const Value& a, const Value& b) { return Value(a op b); }       \
    }
const BinaryOperator kOperators[] = {OPERATOR(+),  OPERATOR(-), OPERATOR(*),  OPERATOR(/), OPERATOR(==),
                                     OPERATOR(!=), OPERATOR(<), OPERATOR(<=), OPERATOR(>), OPERATOR(>=)};
#undef OPERATOR

/// A value with its flags word, which a copy of the record carries along.
std::string ShowRecord(const Value& value) {
    // The flags are shown because a route that builds a new number, where the other copies the
    // record, could agree on the value and still lose them.
    return Show(value) + " flags " + std::to_string(value.raw()->flags);
}

TEST_F(FacadeVariables, ReadsAndWritesAgreeWithTheFullAccess) {
    const NameIdRecord x{"x", Id("x")};
    const NameIdRecord direction{"direction", Id("direction")};
    Value attributed(-4);
    // A number with a flags word of its own, used both as a start and as a written value, to see
    // whether reads and writes carry the flags along.
    attributed.raw()->flags = kFlagsAssignedProperty;
    const Value starts[] = {7, attributed, "ab", Value::Bool(true)};
    const Value written[] = {2.5, attributed, "cd", Value()};
    const Naming namings[] = {
        [](const GameCode& code, CInstance*) { return code.Self(var::hp); },
        [](const GameCode& code, CInstance*) { return code.Other(var::hp); },
        [&](const GameCode& code, CInstance*) { return code.Self(x); },
        [](const GameCode& code, CInstance*) { return code.Self(var::x); },
        [](const GameCode& code, CInstance*) { return code.Self(var::y); },
        [](const GameCode& code, CInstance*) { return code.Other(var::y); },
        [&](const GameCode& code, CInstance*) { return code.Self(direction); },
        [](const GameCode& code, CInstance* self) { return code.On(self->id, var::hp); },
        [](const GameCode& code, CInstance*) { return code.On(3, var::hp); },
        [](const GameCode& code, CInstance*) { return code.On(1, var::hp); },
        [](const GameCode& code, CInstance*) { return code.On(4, var::hp); },
        [](const GameCode& code, CInstance*) { return code.Self(var::hp, ElementIndex(0, 1)); },
        [](const GameCode& code, CInstance*) { return code.Global(var::hp); },
    };
    // The engine's access itself, without the facade's reach into numbers in place.
    const GameVariableAccess full{detail::Engine_Read, detail::Engine_Write};
    // The counter moves inside the run, so both routes get instances that were never written. The
    // namings that take an object instead of an instance may also reach instances left by earlier
    // runs.
    std::int32_t nextId = 100200;
    for (const Naming& naming : namings) {
        for (const Value& start : starts) {
            for (const Value& value : written) {
                // Holds the whole scenario, from new globals and instances to the printed outcome,
                // so that the two calls differ in nothing but the installed access.
                const auto run = [&] {
                    const FreshGlobals globals;
                    CInstance* self = Add(3, nextId++);
                    CInstance* other = Add(3, nextId++);
                    std::string seen;
                    // An error ends the scenario at that point, but seen keeps what was read
                    // before it, so the comparison also tells how far each route got.
                    const std::string failure = FailureOf([&] {
                        const GameCode code("wzl_Script_scr_access", self, other);
                        VariableRef variable = naming(code, self);
                        // A read of a target makes the record of no index out of range; one of
                        // self or other leaves it.
                        auto read = [&] {
                            // Set before the read so that the read's effect on it is visible: the
                            // outcome ends in "in range" when the read cleared the flag, and lacks
                            // it when the flag was left alone.
                            g_arrayOutOfRange.outOfRange = true;
                            const std::string shown = ShowRecord(variable.Get());
                            return shown + (g_arrayOutOfRange.outOfRange ? "" : " in range");
                        };
                        variable = start;
                        seen = read();
                        // The second write falls on a variable that already holds the start value,
                        // so each pairing of old and new kind is tried.
                        variable = value;
                        seen += ", then " + read();
                    });
                    return seen + (failure.empty() ? "" : ", error: " + failure);
                };
                const std::string inPlace = run();
                // Keeps the access that was installed, which is the one that lets the facade work
                // in place.
                const GameVariableAccess engine = Game_SetVariableAccess(full);
                const std::string inFull = run();
                // Must come before the next case, or its first run would use the full access too
                // and the comparison would prove nothing.
                Game_SetVariableAccess(engine);
                EXPECT_EQ(inPlace, inFull) << ShowRecord(start) << " then " << ShowRecord(value);
            }
        }
    }
}

TEST_F(FacadeVariables, PositionReferencesReachTheirOwnCoordinate) {
    // Pairs a typed reference with the name of its own coordinate and with the name of the one it
    // must leave alone.
    struct PositionCase {
        const NameIdRecord* reference;
        const char* name;
        const char* otherName;
    };
    const PositionCase cases[] = {{&var::x, "x", "y"}, {&var::y, "y", "x"}};
    std::int32_t nextId = 100400;
    for (const PositionCase& test : cases) {
        CInstance* self = Add(3, nextId++);
        CInstance* other = Add(3, nextId++);
        // A marker in the coordinate that is not being tested: if the reference reached the wrong
        // field, the 40 would be gone.
        Set(self, test.otherName, 40);
        const GameCode code("wzl_Script_scr_position", self, other);
        code.Self(*test.reference) = 12.5;
        code.Other(*test.reference) = -4;
        // Both operands are position references on different instances: 12.5 plus -4 leaves 8.5 on
        // self, and other must keep its -4.
        code.Self(*test.reference) += code.Other(*test.reference);
        EXPECT_EQ(Number(self, test.name), 12.5 - 4) << test.name;
        EXPECT_EQ(Number(other, test.name), -4) << test.name;
        EXPECT_EQ(Number(self, test.otherName), 40) << test.name;
        // A read through the reference must agree with a look-up by name, not just with the number
        // that was written.
        EXPECT_EQ(Show(code.Self(*test.reference)), Show(Get(self, test.name))) << test.name;
    }
}

/// A built-in variable named by its typed reference, on self and on other.
struct TypedCase {
    const char* name;
    // Not const, because the test points the reference at other ids and puts the first one back
    // afterwards.
    NameIdRecord* reference;
    std::function<VariableRef(const GameCode&)> self, other;
};
// The lambdas hold the reference in its full type, so Self and Other are called with the typed
// form; going through the base pointer would lose InPlace. They capture by reference, so a changed
// id is seen, and the reference must outlive the case.
template <BuiltinInPlace InPlace> TypedCase Typed(var::BuiltinReference<InPlace>& reference) {
    return {reference.name, &reference, [&reference](const GameCode& code) { return code.Self(reference); },
            [&reference](const GameCode& code) { return code.Other(reference); }};
}

TEST_F(FacadeVariables, TypedReferencesAgreeWithTheFullAccessAndDeferToTheRegistry) {
    // Each built-in that the engine reaches in place, by its typed reference, read, written and
    // updated on self and other; then resolved to the id of a variable the registry reaches
    // otherwise (direction, through its setter), or to none, where the reference must not read
    // the field its type names.
    const TypedCase cases[] = {Typed(var::x),
                               Typed(var::y),
                               Typed(var::xprevious),
                               Typed(var::yprevious),
                               Typed(var::sprite_index),
                               Typed(var::image_index),
                               Typed(var::image_number),
                               Typed(var::image_xscale),
                               Typed(var::image_yscale),
                               Typed(var::image_angle),
                               Typed(var::image_speed)};
    // Every field the cases name, and the one they are resolved to instead.
    std::vector<const char*> fields;
    // Collects the names of all eleven cases so that every run can seed and print the same twelve
    // fields, direction included.
    for (const TypedCase& test : cases)
        fields.push_back(test.name);
    fields.push_back("direction");
    const GameVariableAccess full{detail::Engine_Read, detail::Engine_Write};
    std::int32_t nextId = 100800;
    for (const TypedCase& test : cases) {
        // The references are shared by the whole program, so the id is saved here and written back
        // after the three variants.
        const std::int32_t resolved = test.reference->id;
        // First the reference's own id, then that of a variable reached through a setter, then -1
        // for none. In the last two the type still names a field that must not be touched.
        for (const std::int32_t id : {Id(test.name), Id("direction"), -1}) {
            test.reference->id = id;
            const auto run = [&] {
                CInstance* self = Add(3, nextId++);
                CInstance* other = Add(3, nextId++);
                // Gives each field of both instances a number of its own: 1.5 to 12.5 on self and
                // 13.5 to 24.5 on other. A read of the wrong field or the wrong instance therefore
                // prints a different number.
                double seed = 1.5;
                for (CInstance* instance : {self, other}) {
                    for (const char* field : fields) {
                        Set(instance, field, seed);
                        seed += 1;
                    }
                }
                const GameCode code("wzl_Script_scr_typed", self, other);
                // A read of no variable answers unset, which has no text to show.
                const auto read = [](const std::function<Value()>& value) {
                    // Calls the read twice, first for its kind and then for its value, so what is
                    // passed in must give the same answer both times.
                    return Outcome([&] { return value().kind() == KIND_UNSET ? Value("unset") : value(); });
                };
                std::string seen = read([&] { return test.self(code).Get(); }) + " " +
                                   read([&] { return test.other(code).Get(); });
                // For x under its own id, self becomes 7.25, other goes from 13.5 to 14, and self
                // then drops to -6.75. The later read shows -6.75 and the doubled other shows 28.
                seen += ", failures " + FailureOf([&] { test.self(code) = 7.25; });
                seen += FailureOf([&] { test.other(code) += 0.5; });
                seen += FailureOf([&] { test.self(code) -= test.other(code); });
                seen += ", then " + read([&] { return test.self(code).Get(); }) + " " +
                        read([&] { return test.other(code) * 2; }) + ", fields";
                // Prints all fields of both instances, so a write that landed in a neighbouring
                // field shows even when the variable itself reads back correctly.
                for (CInstance* instance : {self, other}) {
                    for (const char* field : fields)
                        seen += " " + Show(Get(instance, field));
                }
                return seen;
            };
            const std::string typed = run();
            const GameVariableAccess engine = Game_SetVariableAccess(full);
            const std::string inFull = run();
            Game_SetVariableAccess(engine);
            EXPECT_EQ(typed, inFull) << test.name << " resolved to " << id;
        }
        // Later tests use the same references, which would otherwise stay resolved to nothing.
        test.reference->id = resolved;
    }
}

TEST_F(FacadeVariables, OperatorsOnAVariableAgreeWithTheOperatorsOnItsValue) {
    const NameIdRecord x{"x", Id("x")};
    // Made before the frame and the global writes below, which then go into an object that belongs
    // to this test.
    const FreshGlobals globals;
    const GameCode code("wzl_Script_scr_operate", a, b);
    code.Global(var::hp) = -2;
    code.Global(var::name) = "cd";
    code.Self(var::hp) = 7;
    code.Self(var::name) = "ab";
    code.Self(x) = 2.5;
    code.Other(var::hp) = 9;
    // Writing element 1 turns delta into an array, so the list below can offer both the whole
    // array and one number inside it as operands.
    code.Self(var::delta, ElementIndex(0, 1)) = 3;
    code.Other(var::y) = -3;
    // Nine references covering numbers, texts, an array and an element. The operators do not
    // write, so one set serves all combinations.
    const VariableRef variables[] = {code.Self(var::hp),
                                     code.Self(var::name),
                                     code.Self(x),
                                     code.Other(var::hp),
                                     code.Other(var::y),
                                     code.Self(var::delta),
                                     code.Self(var::delta, ElementIndex(0, 1)),
                                     code.Global(var::hp),
                                     code.Global(var::name)};
    // 7.0000000001 is 7 to the comparisons, within their epsilon.
    const Value operands[] = {2, 7, 7.0000000001, -0.5, "ab", Value::Bool(true), std::nan("")};
    // Ten operators meet nine variables, with seven values on either side and nine variables as
    // partners: 10 * 9 * (14 + 9) is 2070 comparisons. Combinations that raise an error count too,
    // since Outcome turns the error into text.
    for (const BinaryOperator& op : kOperators) {
        for (const VariableRef& variable : variables) {
            for (const Value& operand : operands) {
                const std::string what = Show(variable) + " " + op.name + " " + Show(operand);
                EXPECT_EQ(Outcome([&] { return op.left(variable, operand); }),
                          Outcome([&] { return op.values(variable.Get(), operand); }))
                    << what;
                // The reversed order needs its own check because -, / and the ordering operators
                // depend on which side the variable stands.
                EXPECT_EQ(Outcome([&] { return op.right(operand, variable); }),
                          Outcome([&] { return op.values(operand, variable.Get()); }))
                    << what << ", reversed";
            }
            // Includes the variable paired with itself, where both operands come from the same
            // place.
            for (const VariableRef& other : variables) {
                EXPECT_EQ(Outcome([&] { return op.both(variable, other); }),
                          Outcome([&] { return op.values(variable.Get(), other.Get()); }))
                    << Show(variable) << " " << op.name << " " << Show(other);
            }
        }
    }
}

/// The references, and the owner, that an operand's record holds.
std::string Holding(const Value& operand) {
    // Works on the record itself, since copying the operand would raise the counts to be shown.
    // The operand must be a text or an array: any other kind would have its bits taken for an
    // array pointer.
    const RValue* record = operand.raw();
    if (operand.kind() == KIND_STRING) return "text refs " + std::to_string(record->str->refcount.load());
    const SharedArray* array = record->arr;
    // Ownership is judged by address: the owner is the record that the array points back to, so a
    // copy of the value shows "another".
    const char* owner = array->owner == record ? "itself" : array->owner == nullptr ? "none" : "another";
    return "array refs " + std::to_string(array->refcount.load()) + " owner " + owner;
}

TEST_F(FacadeVariables, AnOperandOnTheRarePathIsLeftAsItWas) {
    const GameCode code("wzl_Script_scr_operate", a, b);
    code.Self(var::name) = "ab"; // a text: read in full, beside any operand
    code.Self(var::hp) = 7;      // a number, beside an operand that is not one
    Value owned;
    owned.set(0, 1);
    Value given;
    given.set(0, 2);
    // The array is released from the value that built it and adopted by a new one. This gives an
    // array operand whose record is not the one it was built in, beside owned, which still is.
    const Value ownerless = Value::Adopt(given.Release());
    const Value text = Value(std::string_view("cd"));
    // The cast gives the list a single element type, as owned is not const and the other two are.
    for (const Value* operand : {static_cast<const Value*>(&owned), &ownerless, &text}) {
        // Taken before any operator runs. A reference kept or dropped along the way, or an owner
        // rewritten, would change this text in the checks below.
        const std::string before = Holding(*operand);
        for (const VariableRef& variable : {code.Self(var::name), code.Self(var::hp)}) {
            for (const BinaryOperator& op : kOperators) {
                // The result is dropped and errors are swallowed: many of these pairs are expected
                // to fail, and a failure must leave the operand alone as well.
                Outcome([&] { return op.left(variable, *operand); });
                Outcome([&] { return op.right(*operand, variable); });
                EXPECT_EQ(Holding(*operand), before) << op.name << " on " << Show(variable);
            }
            // The loop variable is const and an update needs a reference it may write through; the
            // copy names the same variable.
            VariableRef updated = variable;
            FailureOf([&] { updated += *operand; });
            FailureOf([&] { updated -= *operand; });
            EXPECT_EQ(Holding(*operand), before) << "an update of " << Show(variable);
            // The updates may have changed either variable, so both go back to a text and a number
            // before the next one is tried.
            code.Self(var::name) = "ab";
            code.Self(var::hp) = 7;
        }
    }
}

/// How many variables the instance's map holds.
std::int32_t MapCount(const CInstance* instance) {
    // An instance may have no map yet, which counts as no variables.
    return instance->variables != nullptr ? instance->variables->count : 0;
}

TEST_F(FacadeVariables, ANumberWrittenOverEveryKindAgreesWithTheFullWrite) {
    // What the slot holds before the number comes: nothing (a new instance's first write, which
    // makes the slot), the unset slot a read makes, and each kind, with and without something to
    // release; on self and other, and on a retired instance, which keeps its variables.
    Value attributed(-4);
    attributed.raw()->flags = kFlagsAssignedProperty;
    Value array;
    array.set(0, 1);
    // Positions 5 and 6, the text and the array, are read by number in the run below to follow
    // their reference counts, so the order must stay as it is.
    const Value starts[] = {Value(), Value::Bool(true), Value::Int64(1LL << 40), attributed, 7, "ab", array};
    // kNothing writes to an instance that has no such slot, kRead first makes the slot by reading
    // it, and kStart first stores one of the starts.
    enum class Before { kNothing, kRead, kStart };
    const Value written[] = {2.5, attributed};
    const Naming namings[] = {
        [](const GameCode& code, CInstance*) { return code.Self(var::hp); },
        [](const GameCode& code, CInstance*) { return code.Other(var::hp); },
    };
    const GameVariableAccess full{detail::Engine_Read, detail::Engine_Write};
    std::int32_t nextId = 100600;
    for (const Naming& naming : namings) {
        for (const bool retired : {false, true}) {
            for (const Before before : {Before::kNothing, Before::kRead, Before::kStart}) {
                // The start value matters for kStart alone, so the other two states take a single
                // turn instead of seven equal ones.
                for (size_t start = 0; start < (before == Before::kStart ? std::size(starts) : 1); ++start) {
                    for (const Value& value : written) {
                        const auto run = [&] {
                            // Counts taken before anything is written. They are printed beside the
                            // counts at the end, so a reference that the first run failed to give
                            // up would also show in the second run's opening numbers.
                            const std::string held = Holding(starts[5]) + ", " + Holding(starts[6]);
                            CInstance* self = Add(3, nextId++);
                            CInstance* other = Add(3, nextId++);
                            if (retired) {
                                // Retired before the frame is made, so the write meets an instance
                                // that is already retired but still has its variables.
                                self->Retire();
                                other->Retire();
                            }
                            const GameCode code("wzl_Script_scr_access", self, other);
                            VariableRef variable = naming(code, self);
                            // The value is dropped; the read is done for the unset slot it leaves
                            // behind.
                            if (before == Before::kRead) static_cast<void>(variable.Get());
                            if (before == Before::kStart) variable = starts[start];
                            // The write under test. When the slot holds the text or the array, the
                            // number must release that reference, which the final counts in the
                            // outcome show.
                            variable = value;
                            // A text or an array written over is given up as the general write does.
                            return ShowRecord(variable.Get()) + ", variables " +
                                   std::to_string(MapCount(self)) + " and " +
                                   std::to_string(MapCount(other)) + ", held " + held + ", then " +
                                   Holding(starts[5]) + ", " + Holding(starts[6]);
                        };
                        const std::string inPlace = run();
                        const GameVariableAccess engine = Game_SetVariableAccess(full);
                        const std::string inFull = run();
                        Game_SetVariableAccess(engine);
                        EXPECT_EQ(inPlace, inFull)
                            << (before == Before::kStart ? ShowRecord(starts[start]) : "no start") << " then "
                            << ShowRecord(value) << (retired ? ", retired" : "");
                        // Agreement alone would let both routes be wrong in the same way, so the
                        // outcome is also checked against the value itself. The text up to the
                        // first comma is the final record, with its flags.
                        EXPECT_EQ(inPlace.substr(0, inPlace.find(',')), ShowRecord(value));
                    }
                }
            }
        }
    }
}

/// An access of its own that keeps one number, as a test or a tool installs one.
double g_kept = 0;

// Ignores the target, the id and the index, so any variable that is named reads as the one kept
// number.
bool ReadKept(CInstance*, CInstance*, int32_t, int32_t, int32_t, RValue* value) {
    *value = RValue_MakeReal(g_kept);
    return true;
}

bool WriteKept(CInstance*, CInstance*, int32_t, int32_t, int32_t, const RValue* value) {
    g_kept = value->real;
    return true;
}

// The slot holds 10 and the access holds 3, so the two sources cannot be confused. The update
// gives 3 + 2 = 5 and the product then gives 10, while a route into the instance would have
// written 12 to the slot.
TEST_F(FacadeVariables, AnotherInstalledAccessServesUpdatesAndOperators) {
    SetSlot(a, var::hp, 10);
    g_kept = 3;
    Game_SetVariableAccess({ReadKept, WriteKept});
    const GameCode code("wzl_Script_scr_update", a, nullptr);
    code.Self(var::hp) += 2;
    EXPECT_EQ(g_kept, 5);
    // A binary operator must go through the installed access as well: 5 * 2 comes from the kept
    // number, where the slot would have given 20.
    EXPECT_EQ(Show(code.Self(var::hp) * 2), "number 10");
    EXPECT_EQ(Slot(a, var::hp), 10) << "the instance itself is not reached";
}

} // namespace
} // namespace vornak::game
