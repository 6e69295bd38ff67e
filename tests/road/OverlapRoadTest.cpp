// No control drawn over another, in the window sizes a player opens: each screen is opened from home by a new
// player, headless on the manual clock against the local zone server in this process, and its display tree is
// read for the controls it shows.
//
// The controls: texts (a text field with a text), tap targets (objects with a touch listener: button and tab
// skins, list rows; a list's own drag is not one), picture buttons (an invisible touch area over a picture of
// its box), title pictures (images named after a "title" texture), frames (nine-slices) and the top bar's
// counters (frame, number and plus button as one). Two controls whose boxes on the stage cross lie over each
// other, unless by design: one holds the other (a button its label, a row its texts, a frame its buttons;
// a text never holds another text), one is the other's child, both are frames, both are tabs of a row or the
// other stands on the page below a tab, or a text stands on a tap target's middle within its height (its
// label). A control cut by the window's edge is a fault too, as is a smaller touch area cut by it. Boxes are
// cut to the clip rectangles above them (a list shows only its window), and crossings of up to 6 design pixels
// are the art's soft edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/EquipHeroSelect.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "features/task/ui/PanelBonus.h"
#include "frame/ConfirmModule.h"
#include "model/user/UserManager.h"
#include "model/user/UserStorylineData.h"
#include "model/view/BonusUiData.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TouchEvent.h"
#include "screens/top/PanelTop.h"
#include "support/RoadFixture.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {
namespace {

using gpu::Rectangle;

struct Control {
    std::string what;
    Rectangle box;
    enum Kind { Text, Tab, Frame, Area, Other } kind = Other;
    std::vector<const gpu::DisplayObject*> line;  // the object and the tap targets above it
};

// The checks of one window: its box and the slack for the art's soft edges and rounding, 6 design pixels.
struct Window {
    Rectangle box;
    double slack;

    bool holds(const Rectangle& out, const Rectangle& in) const {
        return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.width <= out.x + out.width + slack &&
               in.y + in.height <= out.y + out.height + slack;
    }
    bool cross(const Rectangle& a, const Rectangle& b) const {
        return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > slack &&
               std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > slack;
    }
};

Rectangle cut(const Rectangle& a, const Rectangle& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}
std::string str(const Rectangle& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height));
}

// A touch area draws nothing of its own: it counts where it is a picture's touch area, a picture of its box
// beside it (a picture button); a wider hit area over a widget's own pictures, or a drag area over a list or a
// figure, is not drawn over anything.
bool picturesTouchArea(const gpu::DisplayObject& area, const Window& w) {
    const auto* parent = area.parent();
    if (!parent) return false;
    const auto box = area.getBounds(nullptr);
    for (int i = 0; i < parent->numChildren(); ++i) {
        const auto* o = parent->getChildAt(i).get();
        if (o == &area || !o->visible() || o->alpha() <= 0.01 || !dynamic_cast<const gpu::Image*>(o)) continue;
        const auto r = o->getBounds(nullptr);
        if (w.holds(r, box) && w.holds(box, r)) return true;
    }
    return false;
}

// The controls the stage shows, each with its box cut to the clip rectangles above it.
void collect(const gpu::DisplayObject& o, std::optional<Rectangle> clip, std::vector<const gpu::DisplayObject*> line,
             const Window& w, std::vector<Control>& out) {
    if (!o.visible()) return;
    const bool touch = o.hasEventListener(gpu::TouchEvent::TOUCH) && o.touchable();
    const bool area = dynamic_cast<const UIDummy*>(&o) != nullptr;
    if (o.alpha() <= 0.01 && !area) return;
    auto box = o.getBounds(nullptr);
    if (clip) box = cut(box, *clip);
    const bool seen = box.width > 1 && box.height > 1;
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (seen && t->text() && !t->text()->empty()) out.push_back({"\"" + *t->text() + "\"", box, Control::Text, line});
        return;
    }
    if (area) {
        if (seen && touch && picturesTouchArea(o, w)) {
            out.push_back({"a picture button", box, Control::Other, line});
        } else if (seen && touch && !w.holds(w.box, box) && box.width * box.height < w.box.width * w.box.height / 8) {
            // A tab's or a button's touch area that the window cuts is a control the player cannot reach whole
            // (a blocker or a drag area is larger).
            out.push_back({"a touch area", box, Control::Area, line});
        }
        return;
    }
    // A list's own touch is its drag: its rows are the controls.
    if (seen && touch && !dynamic_cast<const ScrollPanel*>(&o)) {
        line.push_back(&o);
        out.push_back({"a tap target" + (o.name().empty() ? "" : " " + o.name()), box,
                       dynamic_cast<const UITabButton*>(&o) ? Control::Tab : Control::Other, line});
    } else if (seen && dynamic_cast<const gpu::Image*>(&o) && o.name().find("title") != std::string::npos) {
        out.push_back({"the title " + o.name(), box, Control::Other, line});
    } else if (seen && dynamic_cast<const UIGrid9Manager*>(&o) && box.width > 8 * w.slack && box.height > 8 * w.slack) {
        out.push_back({"a frame", box, Control::Frame, line});
    }
    auto* s = dynamic_cast<const gpu::Sprite*>(&o);
    if (s && s->clipRect()) {
        const auto& c = *s->clipRect();
        const auto a = s->localToGlobal({c.x, c.y}), z = s->localToGlobal({c.x + c.width, c.y + c.height});
        const Rectangle g{std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
        clip = clip ? cut(*clip, g) : g;
    }
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) collect(*c->getChildAt(i), clip, line, w, out);
}

// The top bar's counters, each one control: its frame, number and plus button together.
void collectCounters(std::vector<Control>& out) {
    auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel(UiConstant::PANEL_TOP));
    if (!top || !top->stage() || !top->visible()) return;
    const auto& c = *top->topContent();
    for (const auto& [name, sp] : {std::pair{"energy", c.energySp()}, {"cash", c.cashSp()}, {"money", c.moneySp()}}) {
        if (!sp || !sp->visible() || sp->alpha() <= 0.01) continue;
        const auto box = test::road::boxOf(*sp);
        if (box.width > 1) out.push_back({std::string("the top bar's ") + name + " counter", box, Control::Other, {sp.get()}});
    }
}

// Where two controls may cross by design: a button holds its label and a row its texts (never a text another
// text); a row of slanted tabs interlocks and a tab stands on the page below it.
bool byDesign(const Control& a, const Control& b, const Window& w) {
    const auto under = [](const Control& x, const Control& y) {
        return std::find(y.line.begin(), y.line.end(), x.line.empty() ? nullptr : x.line.back()) != y.line.end();
    };
    if (under(a, b) || under(b, a)) return true;
    if (a.kind == Control::Frame && b.kind == Control::Frame) return true;
    // A touch area counts only for the window's edge: it lies over its own widget's pictures.
    if (a.kind == Control::Area || b.kind == Control::Area) return true;
    // A text standing within a tap target's height, its middle inside the target, is its label.
    const auto label = [](const Control& t, const Control& o) {
        const double mid = t.box.x + t.box.width / 2;
        return t.kind == Control::Text && o.kind != Control::Text && t.box.y >= o.box.y &&
               t.box.y + t.box.height <= o.box.y + o.box.height && mid > o.box.x && mid < o.box.x + o.box.width;
    };
    if (label(a, b) || label(b, a)) return true;
    if ((a.kind != Control::Text && w.holds(a.box, b.box)) || (b.kind != Control::Text && w.holds(b.box, a.box))) return true;
    if (a.kind == Control::Tab && b.kind == Control::Tab) return true;
    const auto page = [&](const Control& tab, const Control& o) { return tab.kind == Control::Tab && o.box.y > tab.box.y + w.slack; };
    return page(a, b) || page(b, a);
}

// Each fault once: two controls over each other, or one cut by the window's edge.
std::vector<std::string> overlaps(const gpu::DisplayObject& stage, double width, double height) {
    const Window w{{0, 0, width, height}, 6 * std::min(width / 1280, height / 720)};
    std::vector<Control> cs;
    collect(stage, std::nullopt, {}, w, cs);
    collectCounters(cs);
    std::vector<std::string> faults;
    for (size_t i = 0; i < cs.size(); ++i) {
        if (!w.holds(w.box, cs[i].box)) faults.push_back(cs[i].what + " at " + str(cs[i].box) + " is cut by the window's edge");
        for (size_t j = i + 1; j < cs.size(); ++j) {
            const auto &a = cs[i], &b = cs[j];
            if (!w.cross(a.box, b.box) || byDesign(a, b, w)) continue;
            faults.push_back(a.what + " at " + str(a.box) + " and " + b.what + " at " + str(b.box) + " lie over each other");
        }
    }
    return faults;
}

class OverlapRoadTest : public test::RoadFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    int winW = W, winH = H;
    ProgramOptions sized() const {
        auto o = options();
        o.width = winW;
        o.height = winH;
        return o;
    }
    std::string sizeName() const { return std::to_string(winW) + "x" + std::to_string(winH); }
    static bool loadingShown() {
        const auto& l = UIMain::instance()->loadingLayer();
        return l->numChildren() > 0 && l->visible();
    }
    HomeContent& content() { return *home()->homeContent(); }
    // A home key's screen, opened as its control does, up and still.
    void openKey(Program& p, int32_t key) {
        content().guideClickBtn(key);
        ASSERT_TRUE(until(p, [&] { return !onPanel(PanelHome::ID) && !loadingShown(); })) << "key " << key << " opens nothing";
        frames(p, 60);
    }
    void backHome(Program& p) {
        ConfirmModule::instance()->hidePanel();
        UIMain::instance()->returnPanel(PanelHome::ID);
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && content().homeScene() && content().touchable(); }));
        frames(p, 30);
    }
    // The screen as it stands: its shot saved, each fault reported under its name.
    void check(Program& p, const std::string& screen) {
        const std::string where = screen + " at " + sizeName();
        shot(p, "overlap-" + sizeName() + "-" + screen);
        for (const auto& f : overlaps(p.engine().stage(), winW, winH)) ADD_FAILURE() << where << ": " << f;
    }

    // --- the screens, each from home to where the check reads it
    void subMenu(Program& p) {
        content().guideClickHeroCard();
        ASSERT_TRUE(until(p, [&] { return content().guideIsTowPanel() && content().touchable(); }));
        frames(p, 30);
        check(p, "home-sub-menu");
        content().guideClickBack();
        ASSERT_TRUE(until(p, [&] { return !content().guideIsTowPanel() && content().touchable(); }));
        frames(p, 60);
    }
    void heroScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::HERO));
        auto hero = panel<PanelHero>(HeroModule::PANEL_ID);
        ASSERT_TRUE(hero);
        auto& c = *hero->heroContent();
        ASSERT_TRUE(until(p, [&] { return c.bagShowing() && c.bag()->grid() && !c.bag()->grid()->builtRows().empty(); }));
        check(p, "hero-bag");
        tapWidget(p, *c.bag()->grid()->builtRows().front());
        ASSERT_TRUE(until(p, [&] { return c.infoShowing() && !c.leftSliding(); })) << "no hero information";
        frames(p, 30);
        check(p, "hero-information");
    }
    void trinketScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::TRINKET));
        auto equip = panel<PanelEquip>(EquipModule::PANEL_ID);
        ASSERT_TRUE(equip);
        auto& c = *equip->equipContent();
        ASSERT_TRUE(until(p, [&] { return c.heroListShowing() && c.heroSelect()->list() && !c.heroSelect()->list()->itemList().empty(); }));
        tapWidget(p, *c.heroSelect()->list()->itemList().front());
        ASSERT_TRUE(until(p, [&] { return c.trinketShowing() && c.trinket()->bagShowing() && !c.trinket()->moving(); }))
            << "no trinket frame";
        frames(p, 30);
        check(p, "trinket");
        // A bag trinket's page view, in the bag's place.
        auto& frame = *c.trinket();
        ASSERT_TRUE(frame.bag()->list() && !frame.bag()->list()->itemList().empty());
        const auto& cell = dynamic_cast<const TrinketItem&>(*frame.bag()->list()->itemList().front());
        ASSERT_TRUE(cell.trinket()) << "the bag's first cell holds no trinket";
        tapWidget(p, cell);
        ASSERT_TRUE(until(p, [&] { return frame.bagDetailShowing() && !frame.bagShowing() && !frame.moving(); }))
            << "no bag trinket detail";
        frames(p, 30);
        check(p, "trinket-bag-page");
    }
    void stageScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::BATTLE));
        auto list = panel<PanelBattleList>(PanelBattleList::ID);
        ASSERT_TRUE(list);
        auto& c = *list->listContent();
        ASSERT_TRUE(until(p, [&] {
            return c.built() && c.chapterViewShown() && !c.chapterList()->flyingIn() && c.chapterList()->listAttached();
        }));
        frames(p, 20);
        const auto& tiles = c.chapterList()->list()->itemList();
        ASSERT_FALSE(tiles.empty());
        tapWidget(p, *tiles.front());
        ASSERT_TRUE(until(p, [&] { return c.stageViewShown() && c.instanceInfo()->shown(); })) << "no stage view";
        frames(p, 40);
        check(p, "stage");
        // The chapter's star rewards, in the stage view's place.
        c.onClickStarLine();
        ASSERT_TRUE(until(p, [&] { return c.bonusViewShown(); })) << "no star rewards";
        frames(p, 30);
        check(p, "stage-star-rewards");
    }
    // The main line and the daily tasks.
    void taskScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::BONUS));
        auto tasks = panel<PanelBonus>(UiConstant::PANEL_BONUS);
        ASSERT_TRUE(tasks);
        auto& c = *tasks->bonusContent();
        ASSERT_TRUE(until(p, [&] { return c.built() && !c.cards().empty(); })) << "no task cards";
        frames(p, 20);
        check(p, "tasks");
        c.guideClickTab(BonusUiData::KIND_DAILY);
        ASSERT_TRUE(until(p, [&] { return c.currentKind() == BonusUiData::KIND_DAILY && !c.cards().empty(); }))
            << "no daily tasks";
        frames(p, 20);
        check(p, "tasks-daily");
    }
    void plainScreen(Program& p, int32_t key, const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, key));
        check(p, name);
    }
};

TEST_P(OverlapRoadTest, NoControlLiesOverAnotherOnTheScreensOpenedFromHome) {
    std::tie(winW, winH) = GetParam();
    freshClient();
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // Far enough into the game that every screen opens for the level alone.
    account->user->level = UserManager::instance().user->level = 30;
    // Chapter 2's first stage won: its task, with a hero card and money for reward, leads the main line.
    auto pass = std::make_shared<UserStorylineData>();
    pass->chapterId = "cha02";
    pass->instId = "ins02_01";
    pass->bPass = true;
    UserManager::instance().user->addStorylineData(pass);
    const std::vector<std::pair<std::string, std::function<void(Program&)>>> screens = {
        {"the hero sub-menu", [&](Program& p) { subMenu(p); }},
        {"the stage screen", [&](Program& p) { stageScreen(p); }},
        {"the task screen", [&](Program& p) { taskScreen(p); }},
        {"the seven-day carnival", [&](Program& p) { plainScreen(p, HomeKeys::LOGIN_BONUS, "carnival"); }},
        {"the hero screen", [&](Program& p) { heroScreen(p); }},
        {"the arena", [&](Program& p) { plainScreen(p, HomeKeys::ARENA, "arena"); }},
        {"the shop", [&](Program& p) { plainScreen(p, HomeKeys::COMMON_SHOP, "shop"); }},
        {"the guild", [&](Program& p) { plainScreen(p, HomeKeys::SOCIETY, "guild"); }},
        {"the trinket screen", [&](Program& p) { trinketScreen(p); }},
    };
    for (const auto& [name, open] : screens) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(open(program));
        if (!onPanel(PanelHome::ID)) {
            ASSERT_NO_FATAL_FAILURE(backHome(program));
        }
    }
}

// The window `make run` opens, the design's own shape, and a larger window of that shape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, OverlapRoadTest,
                         ::testing::Values(std::pair{960, 640}, std::pair{1280, 720}, std::pair{1600, 900}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace vt
