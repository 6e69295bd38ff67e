/*
 * Builds a working client around the artifact feature for each test and takes it down afterwards.
 * SetUp clears the process-wide singletons, installs one shared link, the player and the design
 * tables, and finishes by connecting to the recording peer. A test then adds heroes, pushes events
 * straight into the module, and reads back the frames the peer received or the text of the confirm
 * dialog. The singletons are the shared state here, so what SetUp puts into them is reset again in
 * TearDown. Heroes have to be added after the tables, because their design records go into a map
 * the table step creates.
 */
#pragma once
// The artifact feature's fixture: a display with a manual clock, fresh modules, UI root, confirm dialog and
// request sender, a link to a recording zone peer, a logged-in player and small artifact, hero and rune tables
// made in code.
//
// Tables: artifact "a1" of hero "hA" (two rolls, re-roll cost one "scroll", four holes: 0 any rune, 1 runes of
// hole type 1, 2 of type 2, 3 of type 0; strengthen cap 3; advancing into "a1_2" needs artifact +2, hero
// strengthen 1 and 2 stars); "a1_2" is the top rank. Strengthen rows 0..3 add 0, 10, 20, 30 % and cost 100
// money and one "essence"; the step from +2 offers protection for two "clover". Runes: r1 (level 1, attack 50,
// hole type 1, into r2), r2 (level 2, attack 100, top), c1 and c2 (crit 0.05 and 0.1, hole type 2), h1 (hp 80,
// hole type 0). Three runes compound into one; a hole opens for 50 cash; the feature opens at level 5.
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "features/artifact/ArtifactContainer.h"
#include "features/artifact/ArtifactModule.h"
#include "frame/ConfirmModule.h"
#include "model/hero/Artifact.h"
#include "model/hero/HeroManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/FixedReward.h"
#include "support/LinkHarness.h"
#include "support/ModelLinksReset.h"
#include "support/ZonePeer.h"

namespace vt::test {

// Builds the wire form of a reward, as replies carry it; the design tables use fixedReward
// instead. The tests pass type 100 with an empty id for money, 601 for bag items and 604 for
// runes, so rewardInfo(100, "", 1000) in a cost list takes 1000 money.
inline DRewardInfoPtr rewardInfo(int32_t type, const std::string& id, double n) {
    auto r = std::make_shared<DRewardInfo>();
    r->type = type;
    r->rewardDataID = id;
    r->amount = n;
    return r;
}

class ArtifactFixture : public DisplayFixture {
protected:
    // The resets come before anything is built, so no instance left by an earlier test is picked
    // up while the new modules initialize. A subclass that registers panels must do so after this
    // call, since UIMain is replaced here.
    void SetUp() override {
        DisplayFixture::SetUp();
        ModelTypes::registerAll();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        UserManager::instance().resetForTests();
        NetMessageHelper::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<ArtifactContainer>::resetForTests();
        // The pointer kept here is the one installed as the shared link, so the helpers pump the
        // same connection the module sends on. With a separate link, sent() would never see a
        // request.
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        ConfirmModule::instance()->initialize();
        ArtifactModule::instance()->initialize();
        user = std::make_shared<User>();
        user->id = "p1";
        // Level 10 is above the unseal level of 5, so a test about the closed feature has to lower
        // it. Money starts at 10000, the base for the balances the tests expect, such as 9000
        // after an activation costing 1000.
        user->level = 10;
        user->setMoney(10000);
        UserManager::instance().user = user;
        tables();
        link->connect("127.0.0.1", peer.port());
        // Waits for both ends, since either side may see the connection before the other. A failed
        // ASSERT in SetUp makes gtest skip the test body but still run TearDown, so the cleanup
        // below must cope with a half-finished setup.
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
    }
    void TearDown() override {
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        // This pointer is a static member of Artifact, so a table left in it would outlive the
        // test and serve the next one.
        Artifact::tables.reset();
        test::resetModelLinks();
        UserManager::instance().resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<ArtifactContainer>::resetForTests();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        // The base goes down last because it came up first; everything above was built on its
        // display.
        DisplayFixture::TearDown();
    }

    // Fills the three design containers the feature reads. The artifact container is a new object
    // published through setInstance, while the hero and item containers are filled in place
    // through their current instance.
    void tables() {
        auto t = std::make_shared<ArtifactContainer>();
        // The map is optional, so an empty one must be assigned before the entries below
        // dereference it. The same holds for the hero and item containers.
        t->mapDesignData = DesignDataMap{};
        auto common = std::make_shared<ArtifactCommonData>();
        common->artifactUnseal = std::make_shared<ArtifactUnseal>();
        common->artifactUnseal->level = 5;
        // The full bar: 75 experience reads as a progress of 0.75, and 100 or more counts as
        // charged.
        common->artifactUnseal->needExp = 100;
        common->artifactUnseal->unsealItem = fixedReward(601, "essence", 1);
        common->openCondition = std::make_shared<ArtifactOpenCondition>();
        common->openCondition->starLevel = 1;
        common->openCondition->consumeList = {fixedReward(100, "", 1000)};
        common->strengthData = std::make_shared<ArtifactStrengthenData>();
        // One row per current level, keyed by the level as decimal text. Row 1, for example, adds
        // 0.1 and succeeds at 0.9 - 0.2 = 0.7, the values expected after a failed step drops an
        // artifact from +2 to +1.
        for (int l = 0; l <= 3; ++l) {
            auto row = std::make_shared<ArtifactStrengthenConsume>();
            row->addPercent = 0.1 * l;
            row->successRatio = 0.9 - 0.2 * l;
            row->consumeList = {fixedReward(100, "", 100), fixedReward(601, "essence", 1)};
            row->protectLevelamount = l == 2 ? 2 : 0;
            common->strengthData->strengthenConsumeMap[std::to_string(l)] = row;
        }
        common->protectLevelId = "clover";
        common->runeParma = 3;
        common->runeHoleOpenCash = 50;
        t->artifactCommonData = common;
        auto a1 = std::make_shared<ArtifactData>();
        a1->id = "a1";
        a1->name = "Blade";
        a1->heroId = "hA";
        a1->iconId = "artifact_a1";
        a1->attributeLibraryList = {"l1", "l2"};
        a1->attributeResetList = {fixedReward(601, "scroll", 1)};
        // The pair type is spelled out because a nested braced list gives a range-for nothing to
        // deduce from. Position in this list is the hole index that events, replies and the
        // artifact's own hole states use.
        for (auto [type, desc] : std::vector<std::pair<int32_t, const char*>>{{0, ""}, {1, ""}, {2, ""}, {0, "sealed"}}) {
            auto h = std::make_shared<ArtifactRuneHoleData>();
            h->type = type;
            h->description = desc;
            a1->runeHoleList.push_back(h);
        }
        a1->strengthenMaxLevel = 3;
        a1->advancedData = std::make_shared<ArtifactAdvancedData>();
        a1->advancedData->id = "a1_2";
        a1->advancedData->strengthNeedLevel = 2;
        a1->advancedData->heroStrengthNeedLevel = 1;
        a1->advancedData->heroStarNeedLevel = 2;
        a1->advancedData->advancedConsumeList = {fixedReward(100, "", 500)};
        // A shallow copy, taken once a1 is complete: both records share the same hole objects, so
        // changing a hole through one would change it for the other.
        auto a2 = std::make_shared<ArtifactData>(*a1);
        a2->id = "a1_2";
        a2->advancedLevel = 2;
        a2->iconId = "artifact_a1_2";
        // Cleared because the copy brought a1's advance along. Left in place, a1_2 would advance
        // into itself and never count as the top rank.
        a2->advancedData = nullptr;
        (*t->mapDesignData)["a1"] = a1;
        (*t->mapDesignData)["a1_2"] = a2;
        t->setInstance(t);
        table = t;

        auto heroes = HeroContainer::instance();
        heroes->mapDesignData = DesignDataMap{};
        auto items = ItemContainer::instance();
        items->mapDesignData = DesignDataMap{};
        for (const char* id : {"essence", "scroll", "clover"}) {
            auto d = std::make_shared<ItemNormalData>();
            d->id = id;
            (*items->mapDesignData)[id] = d;
        }
        // The chains r1 to r2 and c1 to c2 give runes that can compound, while h1 has no next
        // rune. That lets a test tell "enough runes" from "has a next level".
        rune("r1", 1, {{3, 50}}, "r2", 1);
        rune("r2", 2, {{3, 100}}, "", 1);
        rune("c1", 1, {{19, 0.05}}, "c2", 2);
        rune("c2", 2, {{19, 0.1}}, "", 2);
        rune("h1", 1, {{2, 80}}, "", 0);
    }
    // Runes are stored in the container's separate rune map, not among the normal items. An empty
    // `next` marks a rune that can't be compounded.
    void rune(const std::string& id, int32_t level, std::map<int32_t, double> attrs, const std::string& next, int32_t holeType) {
        auto r = std::make_shared<ItemRuneData>();
        r->id = id;
        r->name = "rune " + id;
        r->level = level;
        r->runeAttributes = std::move(attrs);
        r->nextRuneId = next;
        r->runeHoleType = holeType;
        ItemContainer::instance()->runes[id] = r;
    }
    // An owned hero of a design whose own table holds `attack`; `artifactId` names its artifact.
    HeroPtr hero(const std::string& dataId, const std::string& artifactId, int32_t level, double attack) {
        // The design record is stored before createHero is given its id. Calling again with the
        // same dataId replaces the design and yields the same instance id, which is why looping
        // tests clear allHeroes between cases.
        auto d = std::make_shared<HeroData>();
        d->id = dataId;
        d->artifactId = artifactId;
        d->baseAttributes = {{3, attack}};
        auto q = std::make_shared<HeroQualityData>();
        q->name = "name " + dataId;
        d->qualityDatas[1] = q;
        (*HeroContainer::instance()->mapDesignData)[dataId] = d;
        auto h = HeroManager::instance().createHero(dataId, "u_" + dataId, level, 1, 0, user.get());
        user->allHeroes[h->id] = h;
        return h;
    }
    // Hero hA with artifact a1 activated at `level`, rolling attack 100 and armor 40; holes open, open, can open,
    // closed.
    HeroPtr activated(int32_t level = 0) {
        // The hero's own attack is 1000, so the sums are easy to check: 1100 with the artifact at
        // +0, and 1000 + 100 * 1.1 = 1110 at +1.
        auto h = hero("hA", "a1", 10, 1000);
        DArtifactInfo info;
        info.id = "art_1";
        info.dataId = "a1";
        info.strengthenLevel = level;
        for (auto [type, value] : std::vector<std::pair<int32_t, double>>{{3, 100}, {4, 40}}) {
            auto r = std::make_shared<DAttributeValueInfo>();
            r->type = type;
            r->value = value;
            info.initialAttributes.push_back(r);
        }
        info.runeHoleList = {1, 1, 2, 3};
        h->artifact = ArtifactManager::instance().createArtifact(info);
        // The artifact was assigned directly, without passing through a reply handler, so the
        // attributes must be rebuilt by hand for its rolls to count.
        h->rebuildAttributes(user.get());
        return h;
    }

    static std::shared_ptr<ArtifactModule> module() { return ArtifactModule::instance(); }
    // Calls the module's handler directly, so its effect can be checked on the next line.
    void raise(const MessagePtr& e) { module()->callback(e); }
    void raise(const char* name) { raise(std::make_shared<DisplayEvent>(name)); }
    // The condition is never true, so the pump runs to its limit; this is what lets a test claim
    // that nothing was sent. The frames are all those received since the test began, not just the
    // new ones.
    std::vector<ZonePeer::ClientFrame> sent() {
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        return peer.frames;
    }
    // A running total over the whole test. Loops take the count before an event and compare it
    // with the count after.
    size_t sentOf(int32_t num) {
        size_t n = 0;
        for (const auto& f : sent()) n += f.msgNum == num;
        return n;
    }
    // Searches from the newest frame back, so earlier requests of the same type don't hide the
    // latest one.
    template <class T>
    std::shared_ptr<T> lastOf() {
        auto all = sent();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->msgNum == T::MSG_NUM) return amf::decodeAs<T>(it->body);
        // The failure is recorded without stopping the test, and an empty message is returned so
        // that callers may dereference the result.
        ADD_FAILURE() << "no " << T::MSG_NUM;
        return std::make_shared<T>();
    }
    // A closed dialog stays in the panel cache, so having a parent is what tells a visible dialog
    // from one that was merely used before.
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    // Only detaches the panel; the cached object and its old text remain. Looping tests call this
    // so one case's dialog isn't read as the next one's.
    void closeDialog() {
        if (auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm")))
            d->removeFromParent();
    }
    static std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

    // Declared before the link, so it is destroyed after it.
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<User> user;
    std::shared_ptr<ArtifactContainer> table;
};

}  // namespace vt::test
