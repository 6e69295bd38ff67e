/*
 * Checks the zone selection panel: which marks its rows show, which taps raise an event, and how
 * later calls redraw it. Every test starts from open(), which hands over the last-used zones and
 * the full list before the panel is staged, then waits for the build. The tests reach rows and
 * slots through the panel's content and compare the records in events with the fixture's zones by
 * pointer.
 */
#include <gtest/gtest.h>

#include "display/text/UITextField.h"
#include "features/login/server/PanelSelectServer.h"
#include "features/login/server/SelectServerEvent.h"
#include "features/login/server/SelectServerItem.h"
#include "support/SampleScreens.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// The name is built from the id, so zone "2" is called 区2; the checks of the current zone's text
// rely on this.
ServerUiDataPtr zone(const std::string& id, int32_t type, int32_t status) {
    auto z = std::make_shared<ServerUiData>();
    z->id = id;
    z->name = "区" + id;
    z->serverType = type;
    z->serverStatus = status;
    return z;
}

class SelectServerTest : public SampleScreens {
protected:
    void SetUp() override {
        SampleScreens::SetUp();
        // The five zones cover the combinations of marks: type 1 shows as new, type 2 as
        // recommended, types 0 and 3 as neither, and status 1 as in maintenance. Tests address
        // them by position, so zones[3] is the zone with id "4".
        zones = {zone("1", 1, 0), zone("2", 2, 0), zone("3", 0, 1), zone("4", 1, 1), zone("5", 3, 0)};
    }
    std::shared_ptr<PanelSelectServer> open() {
        auto p = std::make_shared<PanelSelectServer>();
        // Given before the atlas has loaded, as the login module does right after showPanel.
        p->setLastServer({zones[2], zones[0]});
        // The second argument is a zero-based position in the list: 1 picks zones[1], whose name
        // 区2 becomes the current text.
        p->showSelectServer(zones, 1);
        stagePanel(p, [&] { return p->selectContent()->built(); });
        step(10);  // the list adds one row a frame
        return p;
    }
    // Returns null for a position past the rows built so far or for a row of another type, so
    // check it before use. The pointer is borrowed from the list; showSelectServer makes a new
    // list, after which the row has to be fetched again.
    SelectServerItem* row(const std::shared_ptr<PanelSelectServer>& p, size_t i) {
        const auto& rows = p->selectContent()->list()->itemList();
        return i < rows.size() ? dynamic_cast<SelectServerItem*>(rows[i].get()) : nullptr;
    }
    std::vector<ServerUiDataPtr> zones;
};

TEST_F(SelectServerTest, ListsGivenBeforeTheBuildAreDrawnWithTheirMarks) {
    auto p = open();
    auto c = p->selectContent();
    EXPECT_EQ(log.ids().front(), PanelSelectServer::EVENT_LOAD_TEXTURE_COMPLETE);
    ASSERT_TRUE(c->currentText());
    EXPECT_EQ(c->currentText()->text(), std::optional<std::string>("区2"));
    struct Expect {
        bool newMark, recommend, maintenance;
    };
    const Expect expected[] = {{true, false, false}, {false, true, false}, {false, false, true},
                               {true, false, true},  // new and in maintenance: both
                               {false, false, false}};
    for (size_t i = 0; i < zones.size(); ++i) {
        auto* r = row(p, i);
        ASSERT_TRUE(r) << i;
        EXPECT_EQ(r->showsNewMark(), expected[i].newMark) << i;
        EXPECT_EQ(r->showsRecommendMark(), expected[i].recommend) << i;
        EXPECT_EQ(r->showsMaintenance(), expected[i].maintenance) << i;
        EXPECT_EQ(r->disable(), expected[i].maintenance) << i;
    }
    // Two columns, row by row: the second zone stands beside the first.
    EXPECT_GT(row(p, 1)->x(), row(p, 0)->x());
    EXPECT_EQ(row(p, 1)->y(), row(p, 0)->y());
    EXPECT_GT(row(p, 2)->y(), row(p, 0)->y());
}

TEST_F(SelectServerTest, TapsRaiseTheZoneExceptOnListRowsInMaintenance) {
    auto p = open();
    auto c = p->selectContent();
    // Opening the panel has already logged its load event, which would spoil the check for an
    // empty log below.
    log.events.clear();
    for (size_t i : {size_t(2), size_t(3)}) {
        auto [x, y] = middleOf(*row(p, i));
        tap(x, y);
    }
    EXPECT_TRUE(log.events.empty()) << "a row in maintenance takes no tap";
    auto [x, y] = middleOf(*row(p, 1));
    tap(x, y);
    auto e = log.last<SelectServerEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), PanelSelectServer::EVENT_ITEM_CLICK);
    // Compares shared pointers: the event has to carry the very record given to the panel, not an
    // equal copy.
    EXPECT_EQ(e->uiData, zones[1]);

    // The slots react whatever the status: the upper one holds a zone in maintenance and is chosen all the same.
    ASSERT_TRUE(c->slotShown(0) && c->slotShown(1));
    // open() gave the last-used zones as {zones[2], zones[0]}, so the upper slot holds the one in
    // maintenance and the lower slot zones[0].
    EXPECT_TRUE(c->slot(0)->showsMaintenance());
    log.events.clear();
    auto [sx, sy] = middleOf(*c->slot(0));
    tap(sx, sy);
    ASSERT_TRUE(log.last<SelectServerEvent>());
    EXPECT_EQ(log.last<SelectServerEvent>()->uiData, c->slot(0)->record());
    // Cleared again so that the upper slot's event cannot pass for the lower one's.
    log.events.clear();
    auto [tx, ty] = middleOf(*c->slot(1));
    tap(tx, ty);
    ASSERT_TRUE(log.last<SelectServerEvent>());
    EXPECT_EQ(log.last<SelectServerEvent>()->uiData, zones[0]);
}

TEST_F(SelectServerTest, LaterCallsRedrawAtOnce) {
    auto p = open();
    auto c = p->selectContent();
    p->setLastServer({});
    EXPECT_FALSE(c->slotShown(0));
    EXPECT_FALSE(c->slotShown(1));
    p->setLastServer({zones[4]});
    EXPECT_TRUE(c->slotShown(0));
    EXPECT_FALSE(c->slotShown(1));
    EXPECT_EQ(c->slot(0)->record(), zones[4]);

    // An index outside the list leaves the current zone as it was; the list is built anew.
    auto oldList = c->list();
    // Position 7 does not exist in a list of two, so the text stays 区2 and the index 1, even
    // though that zone is not in the new list.
    p->showSelectServer({zones[3], zones[4]}, 7);
    EXPECT_EQ(c->currentText()->text(), std::optional<std::string>("区2"));
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_NE(c->list(), oldList);
    EXPECT_EQ(c->list()->totalItemLength(), 2);
    p->showSelectServer({zones[3], zones[4]}, 1);
    // Position 1 now counts in the new list, where it is zones[4] with id "5".
    EXPECT_EQ(c->currentText()->text(), std::optional<std::string>("区5"));
    p->showSelectServer({}, 0);
    EXPECT_EQ(c->list()->totalItemLength(), 0);
}

}  // namespace
