// The boss bars of the top bar and the buff strips shared by boss bars and hero cards.
#include <gtest/gtest.h>

#include <array>

#include "HudFixture.h"
#include "app/text/StringTableManager.h"
#include "battle/view/panel/BattleChat.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/text/UITextField.h"
#include "widgets/buttons/UISimpleButton.h"

using namespace vt;

namespace {
// Drives the battle HUD through the panel's calls for bosses, hit points, energy, buffs, pauses
// and chat, and reads the results from the top bar, the bottom bar and the hero cards. SetUp gives
// the panel one hero, "a", before loading, so card(0) is that hero's card. Buffs reach a card or a
// boss bar by id and by the last argument of addBuff, which is true for a boss. Buff times run on
// the test clock, moved by step() and by clock->advance().
class BossAndBuffTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        panel->initHeros(teams({{"a", ""}}));
        load();
    }
    // By default a buff has an icon texture, ends late enough not to blink in a short test, and is
    // no debuff.
    static BattleBuffUiData buff(const std::string& id, int32_t type = 1, double endTime = 60, bool debuff = false) {
        BattleBuffUiData d;
        d.buffId = id;
        d.buffType = type;
        d.endTime = endTime;
        d.isDeBuff = debuff;
        return d;
    }
    std::vector<double> xs(const BattleBuffInfo& strip) const {
        std::vector<double> out;
        for (auto& i : strip.icons()) out.push_back(i->x());
        return out;
    }
};
// An absent field or text reads as an empty string, so no check dereferences null.
std::string text(const std::shared_ptr<UITextField>& f) { return f && f->text() ? *f->text() : std::string(); }
}  // namespace

TEST_F(BossAndBuffTest, BarsStandTwoToARowAndTheFirstTurnsSmallBesideASecond) {
    auto& bosses = *top().bossInfo();
    panel->addBoss(hero("b0"), nullptr);
    ASSERT_EQ(bosses.bars().size(), 1u);
    EXPECT_TRUE(bosses.bars()[0]->isBig());
    EXPECT_EQ(bosses.bars()[0]->x(), 135);
    panel->addBoss(hero("b1"), nullptr);
    panel->addBoss(hero("b2"), nullptr);
    // Columns stand at 135 and 530, and the third bar wraps to the first column 90 px lower. The
    // first bar has to have turned small as well.
    const std::pair<double, double> want[] = {{135, 0}, {530, 0}, {135, 90}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(bosses.bars()[i]->isBig());
        EXPECT_EQ(bosses.bars()[i]->x(), want[i].first) << i;
        EXPECT_EQ(bosses.bars()[i]->y(), want[i].second) << i;
    }
    panel->showPointCondition("goal", 0);
    // The point condition pushes the second column 90 px to the right, from 530 to 620, for bars
    // that are already shown.
    EXPECT_EQ(bosses.bars()[1]->x(), 620);
    // The slide starts 585 px right for the first bar and 305 px for later ones.
    EXPECT_EQ(BattleBossInfo::startPosition(0, false).first - BattleBossInfo::finalPosition(0, false).first, 585);
    EXPECT_EQ(BattleBossInfo::startPosition(3, true).first - BattleBossInfo::finalPosition(3, true).first, 305);
    panel->clearBoss();
    EXPECT_TRUE(bosses.bars().empty());
    panel->addBoss(hero("b3"), nullptr);
    EXPECT_TRUE(bosses.bars()[0]->isBig());
    // Clearing also restarts the numbering: the next boss is named "0" and gets the big form of a
    // lone bar.
    EXPECT_EQ(bosses.bars()[0]->name(), "0");
}

TEST_F(BossAndBuffTest, ABossBarShowsHpEnergyAndDeath) {
    panel->addBoss(hero("b0"), nullptr);
    auto& bar = *top().bossInfo()->bars()[0];
    EXPECT_EQ(text(bar.pctText()), "100%");
    ASSERT_TRUE(bar.nameText());
    EXPECT_EQ(bar.nameText()->x(), 73);
    EXPECT_EQ(bar.nameText()->fontSize(), 16);
    EXPECT_DOUBLE_EQ(bar.nameText()->textSp()->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(bar.nameText()->textSp()->scaleY(), 0.8);
    struct Case {
        double hp;
        std::string shown;
        bool dead;
        int32_t width;
    };
    // The percentage is cut, not rounded, so 0.999 reads 99%. Zero and less both count as dead,
    // and a negative share is still printed as it is. The half bar of 330 px is half of the 660 px
    // shown for 0.999.
    const Case cases[] = {{0.5, "50%", false, 330}, {0.999, "99%", false, 660}, {0, "0%", true, 0}, {-0.2, "-20%", true, 0}};
    for (const auto& c : cases) {
        panel->refeshHp("b0", c.hp, true);
        EXPECT_EQ(text(bar.pctText()), c.shown);
        EXPECT_EQ(bar.deadOverlay()->visible(), c.dead) << c.hp;
        EXPECT_EQ(bar.hpBar()->visible(), !c.dead) << c.hp;
        // A dead boss's bar is hidden, so its width is not compared.
        if (!c.dead) {
            EXPECT_EQ(bar.hpBar()->sizeW(), c.width) << c.hp;
        }
    }
    // Energy above 1 is held at the full 658 px; 0.5 gives 329, and 0 hides the bar instead of
    // drawing it with no width.
    panel->refeshEnergy("b0", 1.7, true);
    EXPECT_EQ(bar.energyBar()->sizeW(), 658);
    panel->refeshEnergy("b0", 0.5, true);
    EXPECT_EQ(bar.energyBar()->sizeW(), 329);
    panel->refeshEnergy("b0", 0, true);
    EXPECT_FALSE(bar.energyBar()->visible());
    panel->refeshHp("nobody", 0.5, true);  // only a log line
    EXPECT_EQ(top().bossInfo()->bars().size(), 1u);
}

TEST_F(BossAndBuffTest, AStripHoldsOneIconPerBuffUpToItsRoom) {
    auto& strip = *card(0).buffs();
    // The buffs are s0 to s4, and a card's strip has room for four icons, 25 px apart.
    for (int i = 0; i < 5; ++i) panel->addBuff("a", buff("s" + std::to_string(i)), false);
    EXPECT_EQ(strip.icons().size(), 4u) << "the fifth does not fit";
    panel->removeBuff("a", "s1", false);
    // The fifth buff was dropped, not queued: once s1 goes, three icons remain and s4 does not
    // move up.
    EXPECT_EQ(xs(strip), (std::vector<double>{0, 25, 50})) << "the gap closes";
    EXPECT_EQ(strip.icons()[1]->buffId(), "s2");
    panel->addBuff("a", buff("s2", 2), false);  // the same buff again: still one icon, the new record
    EXPECT_EQ(strip.icons().size(), 3u);
    EXPECT_EQ(strip.icons()[1]->data().buffType, 2);
    // Had the repeated s2 left a second entry behind, one removal would not be enough to clear it.
    panel->removeBuff("a", "s2", false);
    for (const auto& i : strip.icons()) EXPECT_NE(i->buffId(), "s2") << "its removal takes its icon";
    panel->addBuff("a", buff("x", 9), false);  // no icon texture: takes no place
    // s0 and s3 are left. A buff without a picture must not use up room that a later one could
    // take.
    EXPECT_EQ(strip.icons().size(), 2u);
    panel->addBuff("a", buff("d", 1, 60, true), false);
    EXPECT_EQ(strip.icons().size(), 3u);
    EXPECT_EQ(strip.icons().back()->buffId(), "d");
    EXPECT_TRUE(strip.icons().back()->image());

    panel->addBoss(hero("b0"), nullptr);
    auto& bossStrip = *top().bossInfo()->bars()[0]->buffs();
    // A boss bar has more room than a card: of ten buffs, nine are shown.
    for (int i = 0; i < 10; ++i) panel->addBuff("b0", buff("t" + std::to_string(i)), true);
    EXPECT_EQ(bossStrip.icons().size(), 9u);
    EXPECT_EQ(strip.icons().size(), 3u) << "a boss's buff does not reach the cards";
}

TEST_F(BossAndBuffTest, AnIconBlinksInItsLastFourSecondsLeavingPausesOut) {
    auto& strip = *card(0).buffs();
    // Blinking starts 4 s before the end, so "late" starts after 0.5 s, "now" at once and "held"
    // after 1.2 s.
    panel->addBuff("a", buff("late", 1, 4.5), false);
    panel->addBuff("a", buff("now", 1, 3), false);
    panel->addBuff("a", buff("held", 1, 5.2), false);
    step();
    EXPECT_FALSE(strip.icons()[0]->blinking());
    EXPECT_TRUE(strip.icons()[1]->blinking());
    EXPECT_LT(strip.icons()[1]->alpha(), 1);
    panel->battlePaused(true);
    // This jump is far longer than any of the three buffs lasts, so counting it would set "held"
    // blinking at once.
    clock->advance(10'000);
    step();
    EXPECT_FALSE(strip.icons()[2]->blinking()) << "the frozen time is not counted";
    panel->battlePaused(false);
    step(15);  // 0.5 s
    EXPECT_TRUE(strip.icons()[0]->blinking());
    // About 0.53 s of battle time has passed in 16 steps, which leaves "held" some 4.7 s.
    EXPECT_FALSE(strip.icons()[2]->blinking());
    // These steps bring the running time to about 1.37 s, past the 1.2 s at which "held" starts to
    // blink.
    step(25);
    EXPECT_TRUE(strip.icons()[2]->blinking());
    // A boss that comes while the battle is frozen counts its buffs' time from the thaw too.
    panel->battlePaused(true);
    panel->addBoss(hero("late"), nullptr);
    panel->addBuff("late", buff("b", 1, 4.5), true);
    clock->advance(10'000);
    step();
    EXPECT_FALSE(top().bossInfo()->bar("late")->buffs()->icons()[0]->blinking());
}

TEST_F(BossAndBuffTest, TheChatButtonShowsForATeamFightAndEachChoiceSendsOnceAndCloses) {
    // The button stays hidden until chatVisible(true) is called.
    EXPECT_FALSE(bottom().chatButton()->visible());
    panel->chatVisible(true);
    EXPECT_TRUE(bottom().chatButton()->visible());
    bottom().toggleChat();
    EXPECT_TRUE(bottom().chatOpen());
    // Help, thanks, mild praise, surprise, alarm and praise for good play, top to bottom.
    const std::array<std::string, 6> phrases = {"快来帮帮我！", "谢谢你！", "还不错嘛！", "哇，这是什么？ ", "小心！危险！", "打得漂亮！"};
    EXPECT_EQ(bottom().chat()->texts(), phrases);
    EXPECT_FALSE(top().timer()->visible()) << "a 720 px screen hides the countdown under the chat";
    // Choices count from 0, so the third phrase is sent under the key ending in 03.
    bottom().chat()->chooseText(2);
    EXPECT_FALSE(bottom().chatOpen());
    // The countdown does not have to be back at once; it gets a few steps after the chat closes.
    step(8);
    EXPECT_TRUE(top().timer()->visible());
    ASSERT_EQ(log.events.size(), 1u);
    auto e = std::dynamic_pointer_cast<BattleChatEvent>(log.events[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->txt, StringTableManager::instance().getValue("UI_BATTLE_CHAT_03"));
    bottom().toggleChat();
    bottom().chat()->chooseEmoji(0);
    // The log keeps the text event, so the emoji is the second entry. It carries its atlas name as
    // well, taken from the content's map.
    ASSERT_EQ(log.events.size(), 2u);
    e = std::dynamic_pointer_cast<BattleChatEvent>(log.events[1]);
    EXPECT_EQ(e->emojiID, "emoji_01");
    EXPECT_EQ(e->emojiAtlasName, content().mapPanelToAtlas()->at("emoji_01"));
    bottom().toggleChat();
    bottom().chat()->chooseEmoji(3);  // no texture: nothing sent, still closed
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_FALSE(bottom().chatOpen());
}
