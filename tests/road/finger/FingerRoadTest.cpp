// A player's finger on every screen the town reaches: the program in its 960 x 640 window takes each tap as SDL
// mouse events through the event pump the frame loop reads, against the local zone server in this process, on the
// manual clock, with the tutorial switched off as the GM line "guide off save" leaves it. Every screen of the
// list is opened from the control a player taps for it; on it every tab is tapped at the middle of its label,
// and each must move its highlight and change what the screen shows (or send its request); the back control,
// tapped on its face, must bring back the screen it was opened from. Escape asks before the game quits.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/arena/ui/PanelArena.h"
#include "features/arena/ui/PanelRank.h"
#include "features/bag/BackPackModule.h"
#include "features/bag/BagContent.h"
#include "features/bag/PanelBag.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/HeroInfoContent.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeReturnPanelMultiLayer.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeShowTowPanelMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/HomeTopBtn.h"
#include "features/home/ui/PanelHome.h"
#include "features/tutorial/GuideModule.h"
#include "frame/ConfirmModule.h"
#include "model/user/UserManager.h"
#include "platform/gpu/Image.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/tab/TabContent.h"
#include "screens/tab/TabItem.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/RoadFixture.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {
namespace {

// Where the control that opens a screen stands.
enum class From { Town, HeroRing, TopBar, Avatar };

// One of a screen's tabs as the player sees it: where its label is drawn, and whether it is the one shown.
struct Choice {
    std::string id;  // its label, or its place in its row
    gpu::Rectangle face;
    bool current = false;
    bool enabled = true;
    // The scrolled column it stands in: a choice outside it is dragged into view first, as a player does.
    std::optional<gpu::Rectangle> window;
    // The screen shows what the choice names: a kind that holds nothing changes no pixel beside the highlight.
    std::function<bool()> listed;
};
using Choices = std::function<std::vector<Choice>()>;

struct Screen {
    std::string name;  // shots and case names start with it
    From from = From::Town;
    int32_t key = 0;   // the home key of its control
    // Tabs the screen draws with widgets of its own (the row tabs are found on the stage).
    Choices more;
};

// A screen opened from another one: the control the finger taps there, and when it stands.
struct Sub {
    std::string name;    // shots and case names start with it
    std::string parent;  // the screen it is opened from
    std::function<gpu::Rectangle()> control;
    std::function<bool()> shown;
    Choices more;
};

bool shows(const gpu::DisplayObject& o) {
    if (!o.stage()) return false;
    for (const gpu::DisplayObject* a = &o; a; a = a->parent())
        if (!a->visible() || a->alpha() <= 0.01) return false;
    return true;
}
bool hasBox(const gpu::Rectangle& r) { return r.width > 1 && r.height > 1; }

// A left-hand tab: its label, else its touch area.
std::optional<Choice> choiceOf(const std::string& id, const UILeftTab& t, const std::shared_ptr<UITextField>& label) {
    Choice c;
    c.id = id;
    c.current = t.select();
    c.enabled = t.enabled();
    auto text = label ? label : t.label();
    if (text && text->text() && !text->text()->empty() && shows(*text) && hasBox(text->getBounds(nullptr))) {
        c.face = text->getBounds(nullptr);
        if (c.id.empty()) c.id = *text->text();
        return c;
    }
    if (t.clickArea() && t.clickArea()->stage() && hasBox(t.clickArea()->getBounds(nullptr))) {
        c.face = t.clickArea()->getBounds(nullptr);
        return c;
    }
    return std::nullopt;
}

// The bag's column of kinds.
std::vector<Choice> bagKinds() {
    std::vector<Choice> out;
    auto bag = std::dynamic_pointer_cast<PanelBag>(UIMain::instance()->cachedPanel("PanelBag"));
    if (!bag || !bag->bagContent() || !bag->bagContent()->tabs() || !bag->bagContent()->tabs()->list()) return out;
    const auto& tabs = *bag->bagContent()->tabs();
    for (const auto& row : tabs.list()->itemList()) {
        auto item = std::dynamic_pointer_cast<TabItem>(row);
        if (!item || !item->tab() || !item->record()) continue;
        auto c = choiceOf(item->record()->name, *item->tab(), item->label());
        if (!c) continue;
        if (tabs.view()) c->window = tabs.view()->getBounds(nullptr);
        c->listed = [id = item->record()->id] { return BackPackModule::instance()->curTabId() == id; };
        out.push_back(*c);
    }
    return out;
}

// The text field a widget draws with the text, on its text layer.
std::shared_ptr<UITextField> textIn(const gpu::DisplayObjectPtr& o, const std::string& text) {
    if (auto f = std::dynamic_pointer_cast<UITextField>(o); f && f->text() == std::optional<std::string>(text)) return f;
    if (auto c = std::dynamic_pointer_cast<gpu::DisplayObjectContainer>(o))
        for (const auto& child : c->children())
            if (auto f = textIn(child, text)) return f;
    return nullptr;
}

// The rankings' column of lists.
std::vector<Choice> rankingLists() {
    std::vector<Choice> out;
    auto rank = std::dynamic_pointer_cast<PanelRank>(UIMain::instance()->cachedPanel("PanelRank"));
    if (!rank || !rank->rankContent() || !rank->rankContent()->tabs()) return out;
    const auto& tabs = *rank->rankContent()->tabs();
    for (size_t i = 0; i < tabs.tabs().size(); ++i) {
        auto* item = tabs.row(i);
        if (!item || !item->look() || !item->tab()) continue;
        if (auto c = choiceOf(item->tab()->name, *item->look(), textIn(item->textLayer(), item->tab()->name))) out.push_back(*c);
    }
    return out;
}

// Every screen home opens, by the control a player taps for it.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> s = {
        {"hero", From::HeroRing, HomeKeys::HERO, {}},
        {"armor", From::HeroRing, HomeKeys::EQUIP, {}},
        {"trinket", From::HeroRing, HomeKeys::TRINKET, {}},
        {"pets", From::HeroRing, HomeKeys::ROZIVI, {}},
        {"artifact", From::HeroRing, HomeKeys::ARTIFACT, {}},
        {"astrolabe", From::HeroRing, HomeKeys::ASTROLABE, {}},
        {"bag", From::HeroRing, HomeKeys::BAG, bagKinds},
        {"topup", From::TopBar, HomeKeys::MALL, {}},
        {"tasks", From::TopBar, HomeKeys::BONUS, {}},
        {"rankings", From::TopBar, HomeKeys::RANK, rankingLists},
        {"activities", From::TopBar, HomeKeys::ACTIVITY, {}},
        {"sevenday", From::TopBar, HomeKeys::LOGIN_BONUS, {}},
        {"signin", From::TopBar, HomeKeys::SIGN_BONUS, {}},
        {"friends", From::TopBar, HomeKeys::FRIENDS, {}},
        {"firsttopup", From::TopBar, HomeKeys::FIRST_TOPUP, {}},
        {"chapters", From::Town, HomeKeys::BATTLE, {}},
        {"arena", From::Town, HomeKeys::ARENA, {}},
        {"shop", From::Town, HomeKeys::COMMON_SHOP, {}},
        {"worldmap", From::Town, HomeKeys::FOREST, {}},
        {"guild", From::Town, HomeKeys::SOCIETY, {}},
        {"tower", From::Town, HomeKeys::TOWER, {}},
        {"draw", From::Town, HomeKeys::LOTTERY, {}},
        {"trial", From::Town, HomeKeys::ARTIFACT_INST, {}},
        {"resourcewar", From::Town, HomeKeys::RES_ROB, {}},
        {"school", From::Town, HomeKeys::SCHOOL, {}},
        // The avatar's button stands in the hero ring.
        {"player", From::Avatar, 0, {}},
    };
    return s;
}

std::shared_ptr<HeroContent> heroScreen() {
    auto p = std::dynamic_pointer_cast<PanelHero>(UIMain::instance()->cachedPanel("PanelHero"));
    return p ? p->heroContent() : nullptr;
}
std::shared_ptr<ArenaContent> arenaScreen() {
    auto p = std::dynamic_pointer_cast<PanelArena>(UIMain::instance()->cachedPanel("PanelArena"));
    return p ? p->arenaContent() : nullptr;
}

// The hero card's column of pages.
std::vector<Choice> heroPages() {
    std::vector<Choice> out;
    auto h = heroScreen();
    if (!h || !h->info() || !h->infoShowing()) return out;
    for (int32_t i = 0; i < HeroInfoContent::TABS; ++i) {
        const auto& t = h->info()->tab(i);
        if (t && t->label() && shows(*t->label()))
            if (auto c = choiceOf("", *t, nullptr)) out.push_back(*c);
    }
    return out;
}

// Screens opened from the screens home opens.
const std::vector<Sub>& subScreens() {
    static const std::vector<Sub> s = {
        {"hero card", "hero",
         [] {
             auto h = heroScreen();
             if (!h || !h->bag() || !h->bag()->grid()) return gpu::Rectangle{};
             for (const auto& row : h->bag()->grid()->builtRows())
                 if (row && row->hero()) return test::road::boxOf(*row);
             return gpu::Rectangle{};
         },
         [] {
             auto h = heroScreen();
             return h && h->infoShowing() && !h->leftSliding();
         },
         heroPages},
        {"arena milestones", "arena",
         [] {
             auto a = arenaScreen();
             return a && a->bonusButton() ? test::road::boxOf(*a->bonusButton()) : gpu::Rectangle{};
         },
         [] {
             auto a = arenaScreen();
             return a && a->currentView() == ArenaContent::ARENA_BONUS_CONTENT;
         },
         {}},
    };
    return s;
}

// Cases that fail today on faults other work is mending. Each is still tapped and checked: a listed case that
// passes fails the road, so the list empties as the mends land.
const std::set<std::string>& beingMended() {
    static const std::set<std::string> s = {};
    return s;
}

class FingerRoadTest : public test::RoadFixture {
protected:
    static constexpr int WINDOW_W = 960, WINDOW_H = 640;

    static ProgramOptions windowOptions() {
        ProgramOptions o = options();
        o.width = WINDOW_W;
        o.height = WINDOW_H;
        // The overlay hears the window's events as in the program, by SDL's event watch.
        o.watchWindow = true;
        return o;
    }

    // --- the finger: SDL mouse events at window coordinates, read by the program's own event pump in its frame

    gpu::Point toWindow(Program& p, double stageX, double stageY) {
        int w = 0, h = 0;
        p.engine().context().windowSize(w, h);
        const auto& st = p.engine().stage();
        return {stageX * w / st.stageWidth(), stageY * h / st.stageHeight()};
    }
    static void push(Uint32 type, const gpu::Point& at, bool held = false) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(std::lround(at.x));
            e.motion.y = int(std::lround(at.y));
            e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(std::lround(at.x));
            e.button.y = int(std::lround(at.y));
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The pointer comes to the point, presses, holds 0.13 s and lets go, as a mouse does.
    void tapAt(Program& p, double x, double y) override {
        const auto at = toWindow(p, x, y);
        ASSERT_NO_FATAL_FAILURE(push(SDL_MOUSEMOTION, at));
        frame(p);
        ASSERT_NO_FATAL_FAILURE(push(SDL_MOUSEBUTTONDOWN, at));
        frames(p, 4);
        ASSERT_NO_FATAL_FAILURE(push(SDL_MOUSEBUTTONUP, at));
        frame(p);
    }
    static gpu::Point middle(const gpu::Rectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    static bool inside(const gpu::Rectangle& r, const gpu::Rectangle& w) {
        return r.x >= w.x && r.y >= w.y && r.x + r.width <= w.x + w.width && r.y + r.height <= w.y + w.height;
    }
    // A press in the column, a slow pull by the distance that brings the choice in (with a row to spare), and a
    // release; the column comes to rest before the choices are read again.
    void dragIntoView(Program& p, const Screen& s, const Choice& c) {
        const auto& w = *c.window;
        const double below = c.face.y + c.face.height - (w.y + w.height), above = w.y - c.face.y;
        const double by = below > 0 ? -(below + c.face.height) : above + c.face.height;
        const auto from = middle(w);
        ASSERT_NO_FATAL_FAILURE(push(SDL_MOUSEMOTION, toWindow(p, from.x, from.y)));
        frame(p);
        ASSERT_NO_FATAL_FAILURE(push(SDL_MOUSEBUTTONDOWN, toWindow(p, from.x, from.y)));
        frames(p, 2);
        constexpr int STEPS = 12;
        for (int i = 1; i <= STEPS; ++i) {
            ASSERT_NO_FATAL_FAILURE(push(SDL_MOUSEMOTION, toWindow(p, from.x, from.y + by * i / STEPS), true));
            frames(p, 2);
        }
        frames(p, 8);  // held still: the release flings nothing
        ASSERT_NO_FATAL_FAILURE(push(SDL_MOUSEBUTTONUP, toWindow(p, from.x, from.y + by)));
        settle(p);
        (void)s;
    }
    void tapMiddle(Program& p, const gpu::Rectangle& r) {
        const auto m = middle(r);
        tapAt(p, m.x, m.y);
    }
    void key(Program& p, SDL_Keycode code) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            frame(p);
        }
    }

    // --- what the screen shows

    template <class T>
    static void collect(const gpu::DisplayObjectPtr& o, std::vector<std::shared_ptr<T>>& out) {
        if (!o || !o->visible()) return;
        if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(t);
        if (auto c = std::dynamic_pointer_cast<gpu::DisplayObjectContainer>(o))
            for (const auto& child : c->children()) collect(child, out);
    }
    static bool loadingShown() {
        const auto& l = UIMain::instance()->loadingLayer();
        return l->numChildren() > 0 && l->visible();
    }
    static std::shared_ptr<PanelCommonConfirm> dialog() {
        auto d = panel<PanelCommonConfirm>("PanelCommonConfirm");
        return d && shows(*d) ? d : nullptr;
    }
    static std::string current() { return UIMain::instance()->newPanelID().value_or("none"); }
    // Frames until nothing is loading and the answers are in, then the screen's own motions.
    void settle(Program& p, int after = 30) {
        until(p, [] { return !loadingShown(); }, 300);
        frames(p, after);
    }

    // --- home

    HomeContent& homeContent() { return *home()->homeContent(); }
    // The town scene on the stage: the home one, or the one played on leaving the hero ring.
    HomeSceneMc* town() {
        auto& c = homeContent();
        if (c.returnScene() && c.returnScene()->stage()) return c.returnScene().get();
        return c.homeScene().get();
    }
    bool atHome(bool ring) {
        if (!onPanel(PanelHome::ID) || !home() || !home()->stage() || loadingShown()) return false;
        auto& c = homeContent();
        if (c.guideIsTowPanel() != ring || !c.touchable() || c.clickPending()) return false;
        return !ring || (c.towScene() && c.towScene()->touchable());
    }
    static std::shared_ptr<UISimpleButton> topBack() {
        auto top = panel<PanelTop>("PanelTop");
        if (!top || !top->stage()) return nullptr;
        auto b = top->topContent()->button(TopContent::BACK);
        return b && b->skinLayer() && shows(*b->skinLayer()) ? b : nullptr;
    }
    // Home with the town or the hero ring, reached by taps: the hero opens the ring, the bar's back leaves it.
    void reachHome(Program& p, bool ring) {
        ASSERT_TRUE(until(p, [&] { return atHome(false) || atHome(true); })) << "home never takes taps (current " << current() << ")";
        if (homeContent().guideIsTowPanel() != ring) {
            if (ring) {
                // The finger goes on the hero as drawn (its touch area is a wider, transparent box).
                auto* scene = town();
                ASSERT_TRUE(scene && scene->heroSlot() && shows(*scene->heroSlot())) << "home shows no hero to open the ring";
                const auto figure = scene->heroSlot()->getBounds(nullptr);
                ASSERT_TRUE(hasBox(figure)) << "the hero's place is empty";
                tapMiddle(p, figure);
            } else {
                auto back = topBack();
                ASSERT_TRUE(back) << "the hero ring shows no back button";
                tapMiddle(p, back->skinLayer()->getBounds(nullptr));
            }
        }
        ASSERT_TRUE(until(p, [&] { return atHome(ring); })) << (ring ? "the hero does not open the ring" : "the ring's back does not leave it");
        frames(p, 30);
    }
    gpu::DisplayObjectPtr controlOf(const Screen& s) {
        auto& c = homeContent();
        switch (s.from) {
            case From::Town: return town()->holderOf(s.key);
            case From::HeroRing: return c.towScene() ? c.towScene()->holderOf(s.key) : nullptr;
            case From::TopBar: return c.topBar()->button(s.key);
            case From::Avatar: return c.systemButton();
        }
        return nullptr;
    }

    // --- the cases' verdicts

    // A case passes or fails; one on the list of faults being mended must fail, and is reported.
    void verdict(const std::string& id, bool ok, const std::string& why) {
        met_.insert(id);
        if (beingMended().count(id)) {
            EXPECT_FALSE(ok) << id << " works now: take it off the list of faults being mended";
            if (!ok) std::cout << "[ being mended ] " << id << ": " << why << "\n";
            return;
        }
        EXPECT_TRUE(ok) << id << ": " << why;
    }

    // --- tabs

    static std::string labelOf(const UITabButton& t) {
        const auto& c = t.caption();
        return c && c->text() ? *c->text() : std::string();
    }
    // What a player reads as the tab's label: its caption, else its picture; a row with upright label pictures
    // puts each picture in the tab's layer right after its tab.
    static std::optional<gpu::Rectangle> faceOf(const UITabButton& t) {
        const auto& c = t.caption();
        if (c && c->text() && !c->text()->empty() && shows(*c) && hasBox(c->getBounds(nullptr))) return c->getBounds(nullptr);
        if (t.icon() && shows(*t.icon()) && hasBox(t.icon()->getBounds(nullptr))) return t.icon()->getBounds(nullptr);
        auto* parent = t.parent();
        if (!parent) return std::nullopt;
        const int at = parent->getChildIndex(&t);
        if (at < 0 || at + 1 >= parent->numChildren()) return std::nullopt;
        auto next = parent->getChildAt(at + 1);
        if (!std::dynamic_pointer_cast<gpu::Image>(next) || next->touchable() || !shows(*next)) return std::nullopt;
        const auto box = next->getBounds(nullptr);
        return hasBox(box) ? std::optional<gpu::Rectangle>(box) : std::nullopt;
    }
    // The row tabs shown, each named by its label or by its place in its row (rows counted from the top).
    std::vector<Choice> tabsShown(Program& p) {
        std::vector<std::shared_ptr<UITabButton>> all;
        collect(p.engine().stagePtr(), all);
        std::map<const gpu::DisplayObject*, std::vector<std::shared_ptr<UITabButton>>> byParent;
        for (const auto& t : all)
            if (shows(*t) && hasBox(t->getBounds(nullptr))) byParent[t->parent()].push_back(t);
        std::vector<std::vector<std::shared_ptr<UITabButton>>> rows;
        for (auto& [parent, row] : byParent) {
            std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a->getBounds(nullptr).x < b->getBounds(nullptr).x; });
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.front()->getBounds(nullptr).y < b.front()->getBounds(nullptr).y; });
        std::vector<Choice> out;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t k = 0; k < rows[r].size(); ++k) {
                const auto& t = rows[r][k];
                Choice c;
                c.face = faceOf(*t).value_or(t->getBounds(nullptr));
                c.current = t->curTab();
                c.enabled = t->enabled();
                const auto label = labelOf(*t);
                c.id = !label.empty() ? label
                                      : "tab " + std::to_string(k + 1) + " of " + std::to_string(rows[r].size()) +
                                            (r > 0 ? " in row " + std::to_string(r + 1) : "");
                out.push_back(c);
            }
        return out;
    }
    std::vector<Choice> choicesShown(Program& p, const Screen& s) {
        auto out = tabsShown(p);
        if (s.more)
            for (const auto& c : s.more()) out.push_back(c);
        return out;
    }
    std::vector<Choice> ownChoices(const Screen& s) { return s.more ? s.more() : std::vector<Choice>{}; }
    // Every tab the screen shows, and those its tabs bring, tapped once at the middle of its label: its highlight
    // must move and the screen's content change or its request go out (or it opens a screen, or says why not).
    void tapEveryTab(Program& p, const Screen& s) {
        std::set<std::string> tapped;
        for (int round = 0; round < 40; ++round) {
            const auto choices = choicesShown(p, s);
            std::optional<Choice> next;
            for (const auto& c : choices) {
                if (tapped.count(c.id)) continue;
                tapped.insert(c.id);
                if (c.current || !c.enabled) continue;  // the one shown, or greyed: nothing to switch to
                next = c;
                break;
            }
            if (!next) return;
            const std::string id = s.name + "/" + next->id;
            SCOPED_TRACE(id);
            if (next->window && !inside(next->face, *next->window)) {
                ASSERT_NO_FATAL_FAILURE(dragIntoView(p, s, *next));
                for (const auto& c : choicesShown(p, s))
                    if (c.id == next->id) next = c;
                ASSERT_TRUE(inside(next->face, *next->window)) << "a drag of its column does not bring it into view";
            }
            const Choice tab = *next;
            // The tab's row (tabs beside it, or above and below it in a column) changes with the highlight.
            gpu::Rectangle row = tab.face;
            for (const auto& c : choices) {
                const auto b = c.face;
                const bool sameRow = std::abs(middle(b).y - middle(tab.face).y) < 80;
                const bool sameColumn = std::abs(middle(b).x - middle(tab.face).x) < 80;
                if (!sameRow && !sameColumn) continue;
                const double x0 = std::min(row.x, b.x), y0 = std::min(row.y, b.y);
                row = {x0, y0, std::max(row.x + row.width, b.x + b.width) - x0, std::max(row.y + row.height, b.y + b.height) - y0};
            }
            row = {row.x - 40, row.y - 40, row.width + 80, row.height + 80};
            const auto before = screen_(p);
            const auto panelBefore = current();
            const auto requests = server->requestsHandled();
            ASSERT_NO_FATAL_FAILURE(tapMiddle(p, tab.face));
            settle(p);
            const auto after = shot(p, "finger-" + s.name + "-tab-" + std::to_string(tapped.size()));
            bool highlight = false;
            for (const auto& c : choicesShown(p, s))
                if (c.id == tab.id) highlight = c.current;
            const bool request = server->requestsHandled() > requests;
            const bool elsewhere = current() != panelBefore;
            const bool told = dialog() != nullptr;
            const auto all = test::shots::changedIn(before, after, {0, 0, double(before.width), double(before.height)});
            const auto inRow = test::shots::changedIn(before, after, row);
            const double content = double(all.changed - std::min(all.changed, inRow.changed)) / double(all.all);
            std::ostringstream why;
            why << "the tap at its label (" << int(middle(tab.face).x) << ", " << int(middle(tab.face).y)
                << ") leaves highlight " << highlight << ", content changed " << content << ", request " << request
                << ", screen " << current() << ", dialog " << told;
            const bool listed = tab.listed && tab.listed();
            why << ", listed " << listed;
            verdict(id, (highlight && (content > 0.005 || request || listed)) || elsewhere || told, why.str());
            if (told) ConfirmModule::instance()->hidePanel();
            if (elsewhere) return;  // the screen it opened is not this road's to walk
        }
        ADD_FAILURE() << s.name << ": tabs without end";
    }

    image::Bitmap screen_(Program& p) { return screen(p); }

    // --- a screen from home and back

    void visit(Program& p, const Screen& s) {
        SCOPED_TRACE(s.name);
        const bool ring = s.from == From::HeroRing || s.from == From::Avatar;
        ASSERT_NO_FATAL_FAILURE(reachHome(p, ring));
        auto control = controlOf(s);
        if (s.from == From::TopBar && (!control || !control->stage())) {
            // The bar draws only open keys.
            EXPECT_EQ(HomeKeys::entry(homeContent().visibility(), s.key), std::optional<bool>(false))
                << "an open key without its button";
            return;
        }
        ASSERT_TRUE(control && shows(*control)) << "home draws no control for it";
        const auto home = shot(p, "finger-" + s.name + "-0-home");
        ASSERT_NO_FATAL_FAILURE(tap(p, *control));
        ASSERT_TRUE(until(p, [&] { return !onPanel(PanelHome::ID) && !loadingShown(); }))
            << "no screen came (current " << current() << ", loading " << loadingShown() << ")";
        settle(p, 45);
        const auto id = current();
        const auto opened = shot(p, "finger-" + s.name + "-1-opened");
        expectDrawn(opened, s.name);
        EXPECT_GT(difference(home, opened), 0.1) << id << " draws little over home";

        if (s.more) {
            EXPECT_FALSE(ownChoices(s).empty()) << "the screen shows none of its own tabs";
        }
        // A tab that opens another screen ends the walk of this one: the road goes on from home.
        const auto leftFor = [&] {
            if (current() == id) return false;
            ConfirmModule::instance()->hidePanel();
            UIMain::instance()->returnPanel(PanelHome::ID, ring);
            settle(p);
            return true;
        };
        ASSERT_NO_FATAL_FAILURE(tapEveryTab(p, s));
        if (leftFor()) return;
        for (const auto& sub : subScreens()) {
            if (sub.parent != s.name) continue;
            EXPECT_NO_FATAL_FAILURE(visitSub(p, sub, id));
            if (leftFor()) return;
        }

        // Back on its face.
        auto back = topBack();
        if (!back) {
            verdict(s.name + "/back", false, "the screen " + id + " shows no back button");
            ConfirmModule::instance()->hidePanel();
            UIMain::instance()->returnPanel(PanelHome::ID, ring);
            settle(p);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(tapMiddle(p, back->skinLayer()->getBounds(nullptr)));
        const bool came = until(p, [&] { return atHome(ring); }, 300);
        settle(p);
        shot(p, "finger-" + s.name + "-2-back");
        verdict(s.name + "/back", came,
                std::string("back leaves ") + (onPanel(PanelHome::ID) ? "home with the " + std::string(homeContent().guideIsTowPanel() ? "ring" : "town")
                                                                      : "the screen " + current()) +
                    " instead of the " + (ring ? "ring" : "town"));
        if (!came && !onPanel(PanelHome::ID)) {
            // The road goes on from home as the screens' back buttons would have left it.
            ConfirmModule::instance()->hidePanel();
            UIMain::instance()->returnPanel(PanelHome::ID, ring);
            settle(p);
        }
    }

    // A sub-screen from its parent screen and back to it.
    void visitSub(Program& p, const Sub& sub, const std::string& parentId) {
        SCOPED_TRACE(sub.name);
        const auto face = sub.control();
        ASSERT_TRUE(hasBox(face)) << "the screen shows no control for it";
        const auto before = shot(p, "finger-" + sub.name + "-0-parent");
        ASSERT_NO_FATAL_FAILURE(tapMiddle(p, face));
        const bool came = until(p, [&] { return sub.shown() && !loadingShown(); }, 300);
        verdict(sub.name + "/opens", came, "its control at (" + std::to_string(int(middle(face).x)) + ", " +
                                               std::to_string(int(middle(face).y)) + ") leaves " + current());
        if (!came) return;
        settle(p, 45);
        const auto opened = shot(p, "finger-" + sub.name + "-1-opened");
        EXPECT_GT(difference(before, opened), 0.05) << sub.name << " draws little over its parent";
        const Screen as{sub.name, From::Town, 0, sub.more};
        if (sub.more) {
            EXPECT_FALSE(ownChoices(as).empty()) << "the screen shows none of its own tabs";
        }
        ASSERT_NO_FATAL_FAILURE(tapEveryTab(p, as));
        if (current() != parentId) return;
        auto back = topBack();
        if (!back) {
            verdict(sub.name + "/back", false, "it shows no back button");
            return;
        }
        ASSERT_NO_FATAL_FAILURE(tapMiddle(p, back->skinLayer()->getBounds(nullptr)));
        const bool left = until(p, [&] { return !sub.shown() && current() == parentId && !loadingShown(); }, 300);
        settle(p);
        shot(p, "finger-" + sub.name + "-2-back");
        verdict(sub.name + "/back", left, "back leaves " + current() + (sub.shown() ? " with it still shown" : ""));
    }

    std::set<std::string> met_;
};

TEST_F(FingerRoadTest, EveryScreenTheTownReachesTakesItsTabsAndItsBackAtTheirMiddle) {
    freshClient();
    // As the GM line "guide offSave" leaves it: no lesson, every feature the level opens.
    GuideModule::changeGuideEnable("offsave");
    Program program(windowOptions());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    account->user->level = UserManager::instance().user->level = 30;

    // A screen that stops its own visit leaves the rest of the road to go on from home.
    // FINGER_ONLY=",bag,tasks," walks those screens alone (while mending one).
    const char* only = std::getenv("FINGER_ONLY");
    for (const auto& s : screens()) {
        if (only && std::string(only).find("," + s.name + ",") == std::string::npos) continue;
        EXPECT_NO_FATAL_FAILURE(visit(program, s));
    }
    if (only) return;
    for (const auto& id : beingMended())
        EXPECT_TRUE(met_.count(id)) << id << " is on the list of faults being mended but the road never meets it";
}

TEST_F(FingerRoadTest, EscapeAsksBeforeTheGameQuitsOnHomeAndOnAScreen) {
    freshClient();
    GuideModule::changeGuideEnable("offsave");
    Program program(windowOptions());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    const auto question = StringTableManager::instance().getValue("APP_EXIT_CONFIRM_TIPS");
    const auto asks = [&](const std::string& where) {
        ASSERT_NO_FATAL_FAILURE(key(program, SDLK_ESCAPE));
        settle(program, 20);
        auto d = dialog();
        std::ostringstream why;
        why << "Escape on " << where << ": quit " << program.engine().quitRequested() << ", dialog "
            << (d ? "\"" + d->text() + "\"" : std::string("none"));
        verdict("escape/asks on " + where, !program.engine().quitRequested() && d && d->text() == question, why.str());
        shot(program, "finger-escape-" + where);
        // A second Escape takes the question back, and the game goes on where it was.
        ASSERT_NO_FATAL_FAILURE(key(program, SDLK_ESCAPE));
        settle(program, 20);
        verdict("escape/second closes on " + where, !program.engine().quitRequested() && !dialog(),
                "the second Escape leaves the question up or quits");
    };
    ASSERT_NO_FATAL_FAILURE(reachHome(program, false));
    ASSERT_NO_FATAL_FAILURE(asks("home"));
    // On a screen opened from home, the question stands over it and leaves it as it was.
    auto building = homeContent().homeScene()->holderOf(HomeKeys::TOWER);
    ASSERT_TRUE(building && shows(*building));
    ASSERT_NO_FATAL_FAILURE(tap(program, *building));
    ASSERT_TRUE(until(program, [&] { return !onPanel(PanelHome::ID) && !loadingShown(); }));
    settle(program);
    const auto id = current();
    ASSERT_NO_FATAL_FAILURE(asks("a screen"));
    EXPECT_EQ(current(), id) << "the question moved the screen";
}

}  // namespace
}  // namespace vt
