/*
 * Forces a garbage collection and checks that an object held in a ds list or a ds grid stays in
 * the collector's table, while an unreferenced one leaves it.
 */
#include "engine/ds/ds_collector_roots.h"

#include <gtest/gtest.h>

#include "engine/ds/ds_tables.h"
#include "tests/engine/core/gc_fixture.h"

namespace vornak {
namespace {

TEST(DsCollectorRoots, ObjectsHeldByContainersSurviveACollectionAndTheRestDoNot) {
    test::GCScope collector;
    DS_RegisterCollectorRoots();
    // Registering a second time must be harmless: the collection below has to give the same
    // outcome.
    DS_RegisterCollectorRoots();
    WZObjectBase* inList = test::NewPlainObject();
    WZObjectBase* inGrid = test::NewPlainObject();
    WZObjectBase* loose = test::NewPlainObject();
    const std::int32_t list = DS_ListTable().Insert(std::make_unique<CDS_List>());
    const std::int32_t grid = DS_GridTable().Insert(std::make_unique<CDS_Grid>(2, 2));
    const RValue listed = test::GCFixture::ObjectValue(inList);
    DS_ListTable().Get(list)->Add(&listed);
    const RValue gridded = test::GCFixture::ObjectValue(inGrid);
    DS_GridTable().Get(grid)->SetCell(1, 1, &gridded);

    GC_Collect(0, 0, true);
    EXPECT_TRUE(test::GCFixture::InTable(inList));
    EXPECT_TRUE(test::GCFixture::InTable(inGrid));
    EXPECT_FALSE(test::GCFixture::InTable(loose));

    // The tables outlive this test, so both containers are taken out by index.
    DS_ListTable().Destroy(list);
    DS_GridTable().Destroy(grid);
}

} // namespace
} // namespace vornak
