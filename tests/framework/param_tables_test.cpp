// The parameter tables: the numbering and order defineParams leaves, a second
// start-up, group scopes, and the table's refusals.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/param_classes.h"
#include "framework/suite_cache.h"
#include "render_fixture.h"

namespace {

using framework::BaseParam;
using framework::paramAtIndex;
using framework::paramById;

// A definition that counts how many of its kind are alive.
class CountedParam : public framework::ParamAddTopic {
  public:
    CountedParam() : ParamAddTopic("counted") { ++alive; }
    // The destructor is virtual in the base class, so deleting through a base pointer, as an
    // owning table does, is counted too.
    ~CountedParam() override { --alive; }
    // Shared by the whole process, so a test using it has to bring the count back to 0 before it
    // ends.
    static inline int alive = 0;
};

class ParamTablesTest : public ::testing::Test {
  protected:
    // The suite cache has to exist before the definitions are made: without it a group end is not
    // added at all.
    void SetUp() override { framework::createSuiteCache(host.basicSuite()); }
    void TearDown() override {
        // The definitions go first, while the suite cache and the host still exist. Both the
        // tables and the cache outlive the fixture, so skipping this would let one test's
        // definitions shift the next one's numbering.
        framework::clearParamTables();
        framework::releaseSuiteCache();
    }
    testhost::Host host;
};

void expectTestLayout() {
    // The counter is the next free host index. It starts at 1, so after the last definition it
    // equals the parameter count including the layer.
    ASSERT_EQ(framework::paramIndexCounter(), fwtest::kParamCount);
    EXPECT_EQ(paramAtIndex(0), nullptr);
    for (int k = 1; k < fwtest::kParamCount; ++k) {
        const BaseParam* p = paramAtIndex(k);
        ASSERT_NE(p, nullptr) << k;
        EXPECT_EQ(p->hostIndex(), k);
        EXPECT_EQ(p->id(), fwtest::kIdsByHostIndex[k]) << k;
        // The id table and the index table must lead to the same object, not to two equal ones.
        EXPECT_EQ(paramById(p->id()), p);
    }
    // The slots after the last definition must be null, so leftovers from an earlier start-up
    // would be found here.
    for (int k = fwtest::kParamCount; k < framework::kParamIndexSlots; ++k)
        EXPECT_EQ(paramAtIndex(k), nullptr) << k;
}

TEST_F(ParamTablesTest, EntryKOfTheIndexTableHoldsHostIndexK) {
    fwtest::defineTestParams();
    expectTestLayout();
    EXPECT_EQ(paramById(101)->def().param_type, 0);  // the group end's all-zero record
    EXPECT_STREQ(paramById(101)->name(), "");
}

TEST_F(ParamTablesTest, ASecondStartUpNumbersFromOneAgain) {
    fwtest::defineTestParams();
    framework::clearParamTables();
    // Clearing resets the counter to 1, not 0, because index 0 belongs to the layer.
    EXPECT_EQ(framework::paramIndexCounter(), 1);
    EXPECT_EQ(paramAtIndex(1), nullptr);
    EXPECT_EQ(paramById(50), nullptr);
    fwtest::defineTestParams();
    expectTestLayout();
}

TEST_F(ParamTablesTest, DefinitionsSortBeforeEmptyEntriesAndByHostIndex) {
    framework::clearParamTables();
    // Constructing a definition takes the next host index, so the order of declaration decides the
    // order tested below.
    framework::ParamAddTopic first("first"), second("second");  // host indices 1 and 2
    const struct {
        const BaseParam *a, *b;
        int sign;
    } cases[] = {
        {&first, &second, -1}, {&second, &first, 1}, {&first, &first, 0},
        {&first, nullptr, -1}, {nullptr, &first, 1}, {nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        const int r = framework::compareParamIndex(c.a, c.b);
        // Only the sign of the result counts, as with a sort callback. The expression reduces it
        // to -1, 0 or 1: for r = -5 it is 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign)
            << (c.a ? c.a->name() : "null") << " " << (c.b ? c.b->name() : "null");
    }
}

TEST_F(ParamTablesTest, AGroupScopeAddsItsEndOnlyWhenLeftNormally) {
    framework::clearParamTables();
    { framework::ParamGroupScope group(10); }
    // The end gets the id after the scope's own: 10 gives 11. It takes host index 1, so the scope
    // itself uses up none.
    ASSERT_NE(paramById(11), nullptr);
    EXPECT_EQ(paramById(11)->hostIndex(), 1);

    try {
        // The exception leaves the scope by unwinding, where the destructor must not add an end to
        // a group whose definition failed.
        framework::ParamGroupScope group(20);
        throw std::runtime_error("definition failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(paramById(21), nullptr);
    // Index 1 went to the first group's end; the abandoned scope took none, so the next free index
    // is still 2.
    EXPECT_EQ(framework::paramIndexCounter(), 2);
}

TEST_F(ParamTablesTest, TheTableOwnsItsDefinitionsAndRefusesIdsOutsideIt) {
    framework::clearParamTables();
    framework::storeParam(5, new CountedParam);
    framework::storeParam(5, new CountedParam);  // replaces (and deletes) the first
    EXPECT_EQ(CountedParam::alive, 1);
    // The nearest ids outside the table on either side; the largest usable one is kParamIdSlots -
    // 1.
    for (int id : {-1, framework::kParamIdSlots}) {
        try {
            framework::storeParam(id, new CountedParam);
            ADD_FAILURE() << "id " << id << " was taken";
        } catch (A_long code) {
            EXPECT_EQ(code, PF_Err_INTERNAL_STRUCT_DAMAGED);
        }
    }
    // Ownership passes with the call even when the id is refused: storeParam deletes the rejected
    // definitions, so the count is still that of the one stored under id 5.
    EXPECT_EQ(CountedParam::alive, 1);
    framework::clearParamTables();
    EXPECT_EQ(CountedParam::alive, 0);
}

TEST_F(ParamTablesTest, WithoutSuiteCacheAGroupEndLeavesItsSlotEmpty) {
    framework::clearParamTables();
    // TearDown releases the cache again, so releasing it twice has to be allowed.
    framework::releaseSuiteCache();
    framework::addGroupEnd(7);
    EXPECT_EQ(paramById(7), nullptr);
    // The group end is dropped without an exception, and no host index is used up for it.
    EXPECT_EQ(framework::paramIndexCounter(), 1);
}

TEST_F(ParamTablesTest, AValueFieldOutsideTheContextIsRefused) {
    framework::clearParamTables();
    const int32_t end = sizeof(framework::RenderContext);
    const struct {
        // In order: a field that crosses the end of the context by two bytes, one that starts at
        // the end, a negative offset, a negative size, and a size one byte larger than the
        // parameter's value union.
        int32_t offset, size;
    } cases[] = {{end - 2, 4}, {end, 1}, {-1, 4}, {0, -1}, {0, int32_t(sizeof(PF_ParamDefUnion)) + 1}};
    for (const auto& c : cases) {
        try {
            framework::ParamAddSlider p(c.offset, c.size, "bad", 0, 1, 0, 1, 0);
            ADD_FAILURE() << c.offset << "+" << c.size << " was taken";
        } catch (A_long code) {
            EXPECT_EQ(code, PF_Err_INTERNAL_STRUCT_DAMAGED);
        }
    }
    EXPECT_EQ(framework::paramIndexCounter(), 1);  // no host index taken
    // The boundary case that must pass: four bytes starting four before the end finish exactly at
    // it. It also gets index 1, since the refused definitions took none.
    framework::ParamAddSlider last(end - 4, 4, "fits", 0, 1, 0, 1, 0);
    EXPECT_EQ(last.hostIndex(), 1);
}

}  // namespace
