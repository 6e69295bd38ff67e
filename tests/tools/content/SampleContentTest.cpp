// The generated install folder: every picture, glyph, motion, snapshot, table and sound that the start-up road
// and the built subsystems read is there, in the form their readers take, and the tables agree with the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "ContentBuilder.h"
#include "TextRaster.h"
#include "battle/view/IntroClip.h"
#include "core/base/Utility.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/text/ColorUtil.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/image/ImageDecoder.h"
#include "platform/zip/Zip.h"
#include "support/TempRoots.h"

namespace vt::content {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = VT_ASSETS_DIR;

std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
std::string textOf(const fs::path& p) {
    auto b = bytesOf(p);
    return std::string(b.begin(), b.end());
}

// Texture name -> (sheet width, height, region) for every atlas of a folder.
struct Folder {
    std::map<std::string, gpu::Rectangle> regions;
};
Folder atlasFolder(const std::string& rel) {
    Folder f;
    for (const auto& e : fs::directory_iterator(kAssets / rel)) {
        if (e.path().extension() != ".png") continue;
        const auto xml = e.path().parent_path() / (e.path().stem().string() + ".xml");
        if (!fs::exists(xml)) continue;
        for (const auto& [name, r] : gpu::TextureAtlas::parse(textOf(xml))) f.regions[name] = r.region;
    }
    return f;
}

// One sheet of a folder: its atlas, its image and the picture of a name as the screens see it (the frame a
// trimmed picture stands in, then its pixels).
using Look = std::vector<int64_t>;
struct Sheet {
    fs::path xml;
    std::vector<std::pair<std::string, gpu::TextureAtlas::Region>> regions;
    image::BitmapPtr bitmap;
    std::optional<Look> lookOf(const std::string& name) const {
        const auto it = std::find_if(regions.begin(), regions.end(), [&](const auto& kv) { return kv.first == name; });
        if (it == regions.end()) return std::nullopt;
        const auto& [r, frame, rotated] = it->second;
        Look px{static_cast<int64_t>(r.width), static_cast<int64_t>(r.height), rotated};
        if (frame) px.insert(px.end(), {static_cast<int64_t>(frame->x), static_cast<int64_t>(frame->y),
                                        static_cast<int64_t>(frame->width), static_cast<int64_t>(frame->height)});
        for (int y = 0; y < static_cast<int>(r.height); ++y)
            for (int x = 0; x < static_cast<int>(r.width); ++x)
                px.push_back(bitmap->pixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y));
        return px;
    }
};
bool isAtlas(const fs::path& xml) { return textOf(xml).find("<TextureAtlas") != std::string::npos; }
// The sheets of a folder in name order.
std::vector<Sheet> sheetsOf(const fs::path& dir) {
    std::vector<Sheet> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const auto png = e.path().parent_path() / (e.path().stem().string() + ".png");
        if (e.path().extension() != ".xml" || !isAtlas(e.path()) || !fs::exists(png)) continue;
        Sheet s{e.path(), gpu::TextureAtlas::parse(textOf(e.path())), image::ImageDecoder::decode(bytesOf(png))};
        EXPECT_TRUE(s.bitmap) << png;
        if (s.bitmap) out.push_back(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const Sheet& a, const Sheet& b) { return a.xml < b.xml; });
    return out;
}

// A table as generic objects: this program registers none of the tables' classes (the readers' tests live in
// readers/), so every table decodes as objects of its class names.
amf::ObjectPtr table(const std::string& file) {
    const auto v = amf::decode(bytesOf(kAssets / "data_bin" / file));
    if (!v.isObject()) return amf::makeObject();
    return v.asObject();
}
const amf::Object& obj(const amf::Value* v) {
    static const amf::Object empty;
    return v && v->isObject() ? *v->asObject() : empty;
}
std::string str(const amf::Object& o, const char* key) {
    const auto* v = o.find(key);
    return v && v->isString() ? v->toString() : "";
}

TEST(SampleContent, EveryAtlasRegionLiesInsideItsSheet) {
    size_t atlases = 0;
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        if (e.path().extension() != ".xml") continue;
        const auto png = e.path().parent_path() / (e.path().stem().string() + ".png");
        const std::string text = textOf(e.path());
        if (text.find("<TextureAtlas") == std::string::npos) continue;
        ++atlases;
        ASSERT_TRUE(fs::exists(png)) << e.path();
        auto bmp = image::ImageDecoder::decode(bytesOf(png));
        ASSERT_TRUE(bmp) << png;
        for (const auto& [name, r] : gpu::TextureAtlas::parse(text)) {
            EXPECT_GE(r.region.x, 0) << name;
            EXPECT_GE(r.region.y, 0) << name;
            EXPECT_LE(r.region.x + r.region.width, bmp->width) << e.path() << " " << name;
            EXPECT_LE(r.region.y + r.region.height, bmp->height) << e.path() << " " << name;
        }
    }
    EXPECT_GE(atlases, 10u);
}

TEST(SampleContent, TheScreensOfTheStartUpRoadFindTheirPictures) {
    const std::pair<const char*, std::vector<std::string>> wanted[] = {
        {"ui_assets/panel/logo", {"black_grid9", "game_tips", "logo_main", "logo_main_glow"}},
        {"ui_assets/panel/init", {"init_txt_zh-CN", "init_txt_en", "progress_bg_grid9_01", "progress_bg_grid9_02",
                                  "progress_bg_grid9_03", "progress_grid9", "number_0", "number_9", "number_pct",
                                  "copyright_txt", "game_tips"}},
        {"ui_assets/panel/cover", {"logob", "LOGO", "copyright", "version", "version_num_0", "version_num_point",
                                   "version_num_left", "version_num_right", "btn_bg", "visitors_login_txt",
                                   "click_screen_txt_zh-CN", "logout_icon", "select_server_icon", "txt_bg_grid9_01",
                                   "txt_bg_grid9_03", "txt_btn_bg"}},
        {"art_assets/common/textures_loading", {"startup_sky", "startup_ring", "startup_glow"}},
        {"ui_assets/panel/loading", {"txt_bg_grid9_01", "txt_bg_grid9_05", "txt_bg_grid9_09"}},
        {"ui_assets/panel/progress", {"mask_a_grid9", "mask_b", "progress_bar_bg", "progress_bar_grid9"}},
        {"ui_assets/panel/black", {"top_grid91", "top_grid95", "top_grid99", "bottom_grid91", "bottom_grid99"}},
        {"ui_assets/panel/common/getbonus", {"blackbg_grid91", "blackbg_grid95", "blackbg_grid99"}},
        // What the widget kit, the top bar and the confirm dialogs take from the common folder of each language.
        {"ui_assets/zh-CN/commonRes", {"cash_icon", "money_icon", "energy_icon", "share_icon", "inpour_cash_btn",
                                       "btn_back_graphic_icon", "btn_back_home_graphic_icon",
                                       "btn_help_special_graphic_icon", "blue_bevel_grid9_01", "blue_bevel_grid9_03",
                                       "button_common_grid9_01", "button_common_grid9_02", "button_common_grid9_03",
                                       "button_highlight_red_grid9_02", "button_common_yellow_grid9_03",
                                       "button_disabled_grid9_01", "button_graphical_texture", "bg_grid9_01",
                                       "bg_grid9_09", "bg_shadow_grid9_02", "bg_border_arrow", "bg_border_x",
                                       "bg_border_y", "confirm_bg_grid9", "black_grid9", "line_grid9_x",
                                       "line_grid9_x_02", "reward_title", "small_quality_2", "small_quality_6",
                                       "hero_quality_bg_grid9_35", "hero_quality_bg_4_grid9_02", "mini_star",
                                       "hero_type_0", "hero_type_3", "number_0", "number_pct", "number_36_9",
                                       "scroll_bar_grid9_05", "yellow_texture_0", "yellow_texture_9", "check_box_on", "check_box_off", "item_grid9_05",
                                       "tab_bg_select_grid9_02", "left_tab_highlight_grid9_03", "progress_grid9_01",
                                       // every other piece of the framed window background
                                       "common_bg_texture_grid9", "top_highlight_bg", "bg_Inner_glow_grid9_01",
                                       "bg_Inner_glow_grid9_09", "bg_top_arrow_grid9", "bg_bottom_arrow_grid9"}},
    };
    for (const auto& [folder, names] : wanted) {
        const Folder f = atlasFolder(folder);
        for (const auto& n : names) EXPECT_TRUE(f.regions.count(n)) << folder << " lacks " << n;
    }
    // The pictures the screens place by the design's numbers have those sizes.
    const Folder init = atlasFolder("ui_assets/panel/init");
    EXPECT_EQ(init.regions.at("progress_grid9").width, 320);
    EXPECT_EQ(atlasFolder("ui_assets/panel/cover").regions.at("btn_bg").width, 395);
    EXPECT_EQ(atlasFolder("ui_assets/panel/cover").regions.at("btn_bg").height, 79);
    // The splash covers a 1280 x 720 screen.
    auto splash = image::ImageDecoder::decode(bytesOf(kAssets / "swfs/splash.png"));
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->width, 1280);
    EXPECT_EQ(splash->height, 720);
    // A lost fight's picture of the ways to grow stronger, one per language, fits between the hint strip (its
    // top 180 px down) and the button band (633).
    for (const char* lang : {"zh-CN", "en"}) {
        auto lose = image::ImageDecoder::decode(bytesOf(kAssets / "swfs" / lang / "lose.png"));
        ASSERT_TRUE(lose) << lang;
        EXPECT_LE(lose->height, 633 - 180) << lang;
    }
    // Home's dragon button opens the dragon screen only once its background picture has loaded.
    auto dragonBg = image::ImageDecoder::decode(bytesOf(kAssets / "ui_assets/panel/rozivi/rozivibg.png"));
    ASSERT_TRUE(dragonBg);
    EXPECT_EQ(dragonBg->width, 1280);
    EXPECT_EQ(dragonBg->height, 960);
}

// The draw screen stands its two merchants on its background, each over its half: the money merchant on the
// left, the cash merchant on the right, their faces in the upper half where nothing of the screen covers them.
// The cash sign-in's and the notice's header pictures stand above the hub's detail pane, 12 right of its left
// edge (x 295 at 1280 wide), in the top bar's row: they end left of the bar's back button (1280 - 140).
TEST(SampleContent, TheActivityHeaderPicturesEndLeftOfTheBackButton) {
    for (const char* lang : {"zh-CN", "en"})
        for (const char* name : {"cash_sign", "notice"}) {
            const auto path = kAssets / "swfs" / lang / "activity" / (std::string(name) + ".png");
            auto bmp = image::ImageDecoder::decode(bytesOf(path));
            ASSERT_TRUE(bmp) << path;
            EXPECT_LE(295 + 12 + int64_t(bmp->width), 1280 - 140) << path;
        }
}

TEST(SampleContent, TheDrawScreensBackgroundShowsItsTwoMerchants) {
    auto bg = image::ImageDecoder::decode(bytesOf(kAssets / "ui_assets/panel/lottery/lottery_bg.png"));
    ASSERT_TRUE(bg);
    ASSERT_EQ(bg->width, 1280);
    ASSERT_EQ(bg->height, 960);
    for (int32_t x : {330, 970}) {
        const uint32_t face = bg->pixel(x, 330), beside = bg->pixel(x - 180, 330);
        auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
        EXPECT_GT(channel(face, 24), 200) << "no face at " << x;
        EXPECT_GT(channel(face, 16), 150) << "no face at " << x;
        EXPECT_LT(channel(beside, 24), 160) << "the backdrop beside the merchant at " << x;
    }
}

// The artifact screen's backdrop, which its unseal view stands alone on, holds the sealed artifact in its ring
// above the view: a gold figure where the backdrop glows.
TEST(SampleContent, TheArtifactBackdropHoldsTheSealedArtifact) {
    auto bg = image::ImageDecoder::decode(bytesOf(kAssets / "ui_assets/panel/artifact/artifactbg.png"));
    ASSERT_TRUE(bg);
    ASSERT_EQ(bg->width, 1280);
    const uint32_t figure = bg->pixel(640, 480);
    EXPECT_GT(int(figure >> 24), 200);
    EXPECT_GT(int((figure >> 16) & 0xFF), 120);
    EXPECT_LT(int((figure >> 8) & 0xFF), 100);
}

TEST(SampleContent, TheFightingRankScreenFindsItsPictures) {
    // Its own block, leading places and threshold rows draw from the common folder; its title and emblem come
    // with the activity folder it loads afterwards.
    std::vector<std::string> common = {"rank_yellow_icon", "rank_gray_icon", "rank_orange_icon", "home_lv",
                                       "select_bg_grid9_01", "yellow_texture_0", "bonus_activity_txt_bg"};
    for (const char* grid : {"dark_green_grid9_0", "item_orange_grid9_0", "item_white_grid9_0", "button_bg_grid9_0",
                             "small_quality_shadow_grid9_0", "res_small_icon_grid9"})
        for (int i = 1; i <= 9; ++i) common.push_back(grid + std::to_string(i));
    const std::pair<const char*, std::vector<std::string>> wanted[] = {
        {"ui_assets/zh-CN/commonRes", common},
        {"ui_assets/panel/activity", {"bonus_activity_txt_bg", "rank_blue_icon", "fighting_rank_txt_zh-CN", "fighting_rank_txt_en"}},
    };
    for (const auto& [folder, names] : wanted) {
        const Folder f = atlasFolder(folder);
        for (const auto& n : names) EXPECT_TRUE(f.regions.count(n)) << folder << " lacks " << n;
    }
}

// The progress widgets draw their fill over this frame, stretched to 42 high: a frame that was itself a bright
// green bar made every bar look full, at 0 % too. It is a dark trough at the height it is drawn.
TEST(SampleContent, TheProgressFrameIsADarkTroughOfTheWidgetsHeight) {
    bool found = false;
    for (const auto& sheet : sheetsOf(kAssets / "ui_assets/zh-CN/commonRes")) {
        const auto it = std::find_if(sheet.regions.begin(), sheet.regions.end(),
                                     [](const auto& kv) { return kv.first == "progress_grid9_02"; });
        if (it == sheet.regions.end()) continue;
        found = true;
        const auto& r = it->second.region;
        EXPECT_EQ(r.height, 42);
        const uint32_t middle = sheet.bitmap->pixel(int32_t(r.x + r.width / 2), int32_t(r.y + r.height / 2));
        for (const int shift : {24, 16, 8}) EXPECT_LT(int((middle >> shift) & 0xFF), 96) << "a bright frame";
        EXPECT_GT(int(middle & 0xFF), 200) << "a see-through frame";
    }
    EXPECT_TRUE(found) << "the common folder lacks the progress frame's middle";
}

// A hero's star row lays a "star" slot for each possible star and a "small_star" over each star reached: the slot
// must read as empty beside the reached one (both were the same gold, so a one-star hero showed five stars).
TEST(SampleContent, TheStarRowsSlotIsDarkerThanAReachedStar) {
    // The brightest ink of a picture (its outline and fill), as the mean of its colour channels.
    const auto brightest = [](const Sheet& sheet, const std::string& name) {
        int best = -1;
        for (const auto& [n, reg] : sheet.regions) {
            if (n != name) continue;
            const auto& r = reg.region;
            for (int y = 0; y < int(r.height); ++y)
                for (int x = 0; x < int(r.width); ++x) {
                    const uint32_t px = sheet.bitmap->pixel(int(r.x) + x, int(r.y) + y);
                    if ((px & 0xFF) < 200) continue;
                    best = std::max(best, int(((px >> 24) & 0xFF) + ((px >> 16) & 0xFF) + ((px >> 8) & 0xFF)) / 3);
                }
        }
        return best;
    };
    bool found = false;
    for (const auto& sheet : sheetsOf(kAssets / "ui_assets/zh-CN/commonRes")) {
        const int slot = brightest(sheet, "star"), reached = brightest(sheet, "small_star");
        if (slot < 0 || reached < 0) continue;
        found = true;
        EXPECT_LT(slot + 60, reached) << sheet.xml << ": the empty slot looks like a reached star";
    }
    EXPECT_TRUE(found) << "the common folder lacks the star row's pictures";
}

TEST(SampleContent, TheScreensTitledFromTheCommonFolderFindTheirTitles) {
    // The activity hub, the sign-in, the first top-up and the bag draw their title picture on the title plate;
    // without it the plate stands empty.
    const Folder f = atlasFolder("ui_assets/zh-CN/commonRes");
    for (const char* n : {"activity_title_txt", "sign_bonus_title", "thefirst_title_txt", "bag_title"})
        EXPECT_TRUE(f.regions.count(n)) << "the common folder lacks " << n;
}

TEST(SampleContent, TheTabSkinsAreCutTheWayTheTabsStretchThem) {
    // A tab's three skins are nine-slices stretched over its whole face: with fewer pieces the tab draws none,
    // and only a thin strip above its label takes taps. The selection frame and the left tabs' looks stretch
    // down: three pieces of one width, stacked.
    const Folder f = atlasFolder("ui_assets/zh-CN/commonRes");
    for (const char* skin : {"tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
        for (int i = 1; i <= 9; ++i)
            EXPECT_TRUE(f.regions.count(skin + std::to_string(i))) << "the common folder lacks " << skin << i;
    for (const auto& [strip, width] : std::vector<std::pair<std::string, double>>{{"tab_bg_select_grid9_0", 171},
                                                                                   {"left_tab_grid9_0", 250},
                                                                                   {"left_tab_highlight_grid9_0", 250},
                                                                                   {"left_tab_disabled_grid9_0", 250}})
        for (int i = 1; i <= 3; ++i) {
            const auto it = f.regions.find(strip + std::to_string(i));
            ASSERT_NE(it, f.regions.end()) << "the common folder lacks " << strip << i;
            EXPECT_EQ(it->second.width, width) << strip << i << " is not a piece of a strip stretched down";
        }
}

TEST(SampleContent, TheScreensFindThePicturesTheyDrawFromTheFolderTheyLoad) {
    // A picture missing from the folder a screen loads leaves its place empty without a word. Sliced pictures
    // are looked up piece by piece (prefix + 1..9, or 1..3), and some names are built from a prefix and a
    // number or the language code, so each is written out the way the screen asks for it.
    struct Want {
        const char* screen;
        const char* folder;  // under ui_assets/, "{lang}" for each language's folder
        std::vector<std::string> names;
        std::vector<std::pair<std::string, int>> sliced;  // prefix, piece count
    };
    const Want wanted[] = {
        {"help", "{lang}/commonRes", {"help_bg", "top_texture", "title_help_txt", "bonus_activity_txt_bg",
                                      "btn_back_graphic_icon"}, {{"top_bg_grid9", 9}, {"help_line_grid9_0", 9}}},
        {"bind account", "{lang}/commonRes", {"angle_bg", "blue_arrow_bg"},
         {{"blue_grid9_0", 9}, {"white_boredr_grid9_0", 9}}},
        {"tips and input bar", "{lang}/commonRes", {"blue_arrow_bg"}, {{"blue_grid9_0", 9}}},
        {"quick-battle row", "{lang}/commonRes", {"elite_icon", "hero_battlelist_bg", "common_battlelist_bg"},
         {{"hero_instance_grid9_0", 9}, {"white_grid9_0", 9}, {"white_center_grid9", 9}, {"res_small_icon_grid9", 9},
          {"small_quality_shadow_grid9_0", 9}}},
        {"formation", "{lang}/commonRes", {"team_txt_01", "team_txt_02", "team_txt_03"}, {}},
        {"hero slot cells", "{lang}/commonRes", {"Dummy", "select_hero", "dead_icon"},
         {{"white_grid9_0", 9}, {"blue_selected_grid9_0", 9}}},
        {"dragon training bar", "panel/rozivi", {"white_bevel_left_grid9_01"}, {{"white_bevel_left_grid9_0", 3}}},
        {"dragon box and dark plates", "panel/rozivi", {}, {{"pure_black_bevel_grid9_0", 3}, {"black_bevel_plate_grid9_0", 3}}},
        {"resource war", "panel/resrob",
         {"res_rank_01", "res_rank_02", "res_rank_03", "res_team_01_{lang}", "res_team_02_{lang}", "res_team_03_{lang}",
          "bonus_activity_txt_bg", "res_rob_title_{lang}", "res_rob_result_txt_{lang}"},
         {}},
        {"guild information", "{lang}/commonRes", {"guild_icon", "guild_info_txt", "guild_member_txt"}, {}},
        {"rank rows", "panel/rank", {"res_rank_01", "res_rank_09"}, {}},
    };
    const auto withLang = [](std::string s, const std::string& lang) {
        for (size_t at; (at = s.find("{lang}")) != std::string::npos;) s.replace(at, 6, lang);
        return s;
    };
    for (const std::string lang : {"zh-CN", "en"})
        for (const auto& w : wanted) {
            const std::string folder = withLang(std::string("ui_assets/") + w.folder, lang);
            const Folder f = atlasFolder(folder);
            std::vector<std::string> names;
            for (const auto& n : w.names) names.push_back(withLang(n, lang));
            for (const auto& [prefix, count] : w.sliced)
                for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
            for (const auto& n : names) EXPECT_TRUE(f.regions.count(n)) << w.screen << ": " << folder << " lacks " << n;
        }
}

// The large yellow figures (ranks, levels) are drawn with each digit overlapping the one before by up to 40:
// the pictures carry that much room, so the inks of two neighbours never touch.
// A three-slice keeps its pieces' height: the dark box behind the dragon's name, level and experience bar is
// asked 120 high, the plates of the dragon and pet panes 36.
TEST(SampleContent, TheDragonsBoxAndPlatesAreCutAtTheHeightTheyAreDrawn) {
    const auto folder = atlasFolder("ui_assets/panel/rozivi");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(folder.regions.at("pure_black_bevel_grid9_0" + std::to_string(i)).height, 120) << i;
        EXPECT_EQ(folder.regions.at("black_bevel_plate_grid9_0" + std::to_string(i)).height, 36) << i;
    }
}

TEST(SampleContent, TheYellowDigitsLeaveRoomForTheirCountersOverlap) {
    constexpr int32_t overlap = 40;
    for (const auto& sheet : sheetsOf(kAssets / "ui_assets/zh-CN/commonRes")) {
        struct Ink {
            int32_t width = 0, left = -1, right = -1;
        };
        std::map<char, Ink> inks;
        for (const auto& [name, region] : sheet.regions) {
            if (name.size() != 16 || name.rfind("yellow_texture_", 0) != 0 || !std::isdigit(name.back())) continue;
            const auto& r = region.region;
            ASSERT_FALSE(region.frame || region.rotated) << name << " is trimmed or turned";
            Ink ink{int32_t(r.width)};
            for (int32_t x = 0; x < int32_t(r.width); ++x)
                for (int32_t y = 0; y < int32_t(r.height); ++y)
                    if ((sheet.bitmap->pixel(int32_t(r.x) + x, int32_t(r.y) + y) & 0xFF) > 64) {
                        if (ink.left < 0) ink.left = x;
                        ink.right = x;
                    }
            inks[name.back()] = ink;
        }
        if (inks.empty()) continue;
        EXPECT_EQ(inks.size(), 10u) << sheet.xml.filename();
        for (const auto& [a, first] : inks)
            for (const auto& [b, next] : inks)
                EXPECT_LT(first.right, first.width - overlap + next.left) << a << " runs into " << b << " after it";
    }
}

TEST(SampleContent, TheGuildBountyViewsFindTheirPictures) {
    // The hero rows' cards with their fragment strips and selection marks, the reward cards and the bar, all
    // from the common folder the guild screen loads.
    std::vector<std::string> names = {"select_hero", "fragment_icon", "line_grid9", "green_grid9", "mini_lv",
                                      "mini_star", "hero_quality_texture"};
    for (int q = 1; q <= 6; ++q) {
        names.push_back("small_quality_" + std::to_string(q));
        names.push_back("hero_bag_quality_bg_" + std::to_string(q));
    }
    for (const char* grid : {"blue_selected_grid9_0", "item_grid9_0", "white_grid9_0"})
        for (int i = 1; i <= 9; ++i) names.push_back(grid + std::to_string(i));
    for (int i = 1; i <= 3; ++i) names.push_back("mini_black_bevel_grid9_0" + std::to_string(i));
    const Folder f = atlasFolder("ui_assets/zh-CN/commonRes");
    for (const auto& n : names) EXPECT_TRUE(f.regions.count(n)) << "the common folder lacks " << n;
}

TEST(SampleContent, TheGuildPatrolAndBoardFindTheirPictures) {
    // The patrol slots' task pictures, the hero rows' completed and special marks, the VIP plates, and the board's
    // chat pointer, day rules, bubble shadows and bands, from the common folder the guild screen loads.
    std::vector<std::string> names = {"task_1",  "task_2",     "completed_icon", "special_icon", "open_vip_bg",
                                      "vip_bg",  "select_hero", "guild_chat_arrow", "white_grid9", "black_grid9"};
    for (int i = 1; i <= 3; ++i) names.push_back("line_x_grid9_0" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) names.push_back("rect_shadow_grid9_0" + std::to_string(i));
    const Folder f = atlasFolder("ui_assets/zh-CN/commonRes");
    for (const auto& n : names) EXPECT_TRUE(f.regions.count(n)) << "the common folder lacks " << n;
}

TEST(SampleContent, TheResourceWarTitleEndsLeftOfTheTopBarsBreadCounter) {
    // The title's plate stands at the screen's origin and its picture at (20, 15), beneath the top bar, whose
    // bread counter stands at x 215 with its plate 10 further right: both end left of that plate.
    constexpr double counterPlate = 215 + 10;
    const Folder f = atlasFolder("ui_assets/panel/resrob");
    const auto plate = f.regions.find("bonus_activity_txt_bg");
    ASSERT_NE(plate, f.regions.end());
    EXPECT_LE(plate->second.width, counterPlate) << "the dark plate reaches under the bread counter";
    for (const std::string lang : {"zh-CN", "en"}) {
        const auto title = f.regions.find("res_rob_title_" + lang);
        ASSERT_NE(title, f.regions.end()) << lang;
        EXPECT_LE(20 + title->second.width, plate->second.width) << lang << ": the title reaches past its plate";
    }
}

TEST(SampleContent, TheCommonMarksLookTheSameFromEverySheetThatHoldsThem) {
    // The common folder is merged from several sheets and one of them wins a shared name; a mark that several
    // screens draw (the tick of a claimed row, the bought tick) must then be the same picture whichever wins.
    const auto sheets = sheetsOf(kAssets / "ui_assets/zh-CN/commonRes");
    for (const char* mark : {"select_hero", "select_green"}) {
        std::vector<std::pair<fs::path, Look>> looks;
        for (const auto& sheet : sheets)
            if (auto look = sheet.lookOf(mark)) looks.emplace_back(sheet.xml.filename(), std::move(*look));
        ASSERT_FALSE(looks.empty()) << mark;
        for (const auto& [sheet, look] : looks) EXPECT_EQ(look, looks.front().second) << mark << ": " << sheet << " draws another picture than " << looks.front().first;
    }
}

TEST(SampleContent, ColouredLabelsReadOnTheSkinsUnderThem) {
    // The formation's enemy-power label takes the shared green or red over the green or red bar, and the label
    // and icon of a selected left tab (the notice, shop, ranking and activity lists) turn yellow on its highlight:
    // a skin of the label's own hue hides it, so each skin must stand well apart from its label in brightness.
    auto luminance = [](uint32_t rgb) {
        auto lin = [](uint32_t c) {
            const double v = c / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin((rgb >> 16) & 0xFF) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
    };
    const auto sheets = sheetsOf(kAssets / "ui_assets/zh-CN/commonRes");
    const std::pair<const char*, ColorSet> bars[] = {{"fighting_high_grid9_02", ColorUtil::green()},
                                                     {"fighting_low_grid9_02", ColorUtil::red()},
                                                     {"left_tab_highlight_grid9_02", ColorUtil::yellow()}};
    for (const auto& [bar, label] : bars) {
        std::optional<Look> look;
        for (const auto& sheet : sheets)
            if (!look) look = sheet.lookOf(bar);
        ASSERT_TRUE(look) << bar;
        const int64_t w = (*look)[0], h = (*look)[1], first = look->size() - size_t(w * h);
        const uint32_t centre = uint32_t((*look)[size_t(first + (h / 2) * w + w / 2)]) >> 8;
        for (const uint32_t colour : label) {
            const double a = luminance(colour) + 0.05, b = luminance(centre) + 0.05;
            EXPECT_GE(std::max(a, b) / std::min(a, b), 3.0) << bar << std::hex << ": label " << colour << " on " << centre;
        }
    }
}

TEST(SampleContent, ANameInASharedFolderIsOnePictureWhicheverSheetWinsIt) {
    // A folder of several sheets is merged into one name map and the last sheet in name order wins a name they
    // share, so a screen drawing such a name gets one sheet's picture for every sheet's purpose. Every name
    // held by more than one sheet of a folder must therefore be the same picture in each.
    std::set<fs::path> folders;
    for (const auto& e : fs::recursive_directory_iterator(kAssets))
        if (e.path().extension() == ".xml" && isAtlas(e.path())) folders.insert(e.path().parent_path());
    size_t shared = 0;
    for (const auto& folder : folders) {
        const auto sheets = sheetsOf(folder);
        if (sheets.size() < 2) continue;
        ++shared;
        std::map<std::string, std::vector<const Sheet*>> holders;
        for (const auto& sheet : sheets)
            for (const auto& [name, region] : sheet.regions) holders[name].push_back(&sheet);
        for (const auto& [name, in] : holders) {
            if (in.size() < 2) continue;
            const auto first = in.front()->lookOf(name);
            for (const Sheet* other : in)
                EXPECT_TRUE(other->lookOf(name) == first) << fs::relative(folder, kAssets) << ": " << name << " in "
                                                      << other->xml.filename() << " is another picture than in "
                                                      << in.front()->xml.filename();
        }
    }
    EXPECT_GE(shared, 2u) << "the common folder of each language is made of several sheets";
}

TEST(SampleContent, TheActivityPicturesArePicturesInEachLanguage) {
    // The hub panes' banners and backdrops, the pictures the sample schedule names, the first top-up, sign-in and
    // seven-day login screens' pictures, and the carnival's two.
    for (const char* lang : {"zh-CN", "en"})
        for (const char* name : {"cumulative_topup", "cumulative_consum", "train", "level", "instance", "fund", "cash_sign",
                                 "notice", "activity_battle", "open_shop", "first_topup", "thefirst", "signbonus",
                                 "carnival1", "carnival2"}) {
            const auto path = kAssets / "swfs" / lang / "activity" / (std::string(name) + ".png");
            EXPECT_TRUE(image::ImageDecoder::decode(bytesOf(path))) << path;
        }
    EXPECT_TRUE(image::ImageDecoder::decode(bytesOf(kAssets / "swfs/activity/loginbonus.png"))) << "one for every language";
    auto hero = image::ImageDecoder::decode(bytesOf(kAssets / "swfs/zh-CN/activity/carnival1.png"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->height, 809) << "the carnival places its hero for this height";
}

// The carnival lays its second picture at the top left corner of the 730 x 575 window of its right-hand side,
// over the window's frame: a solid plate there stood out of the frame under the day tabs like a stray tab.
TEST(SampleContent, TheCarnivalsRightHandPictureStaysFaintInsideItsWindowsFrame) {
    constexpr int32_t WINDOW_W = 730, WINDOW_H = 575, FRAME = 12;
    for (const char* lang : {"zh-CN", "en"}) {
        const auto path = kAssets / "swfs" / lang / "activity" / "carnival2.png";
        auto pic = image::ImageDecoder::decode(bytesOf(path));
        ASSERT_TRUE(pic) << path;
        EXPECT_LE(pic->width, WINDOW_W) << path;
        EXPECT_LE(pic->height, WINDOW_H) << path;
        uint32_t onFrame = 0, strongest = 0;
        for (int32_t y = 0; y < pic->height; ++y)
            for (int32_t x = 0; x < pic->width; ++x) {
                const uint32_t a = pic->pixel(x, y) & 0xFF;
                strongest = std::max(strongest, a);
                const bool frame = x < FRAME || y < FRAME || x >= WINDOW_W - FRAME || y >= WINDOW_H - FRAME;
                if (frame && a > 0) ++onFrame;
            }
        EXPECT_EQ(onFrame, 0u) << path << ": the picture covers the window's frame";
        EXPECT_LE(strongest, 0x60u) << path << ": the picture is a plate, not a tint of the window";
    }
}

// The first top-up pane lays its reward cards over its picture from 160 down: the picture's title stays above.
TEST(SampleContent, TheFirstTopUpPicturesTitleStandsAboveTheRewardCards) {
    for (const char* lang : {"zh-CN", "en"})
        for (const char* name : {"thefirst", "first_topup"}) {
            const auto path = kAssets / "swfs" / lang / "activity" / (std::string(name) + ".png");
            auto pic = image::ImageDecoder::decode(bytesOf(path));
            ASSERT_TRUE(pic) << path;
            int32_t titleInk = 0, lowest = -1;
            for (int32_t y = 0; y < pic->height; ++y)
                for (int32_t x = 0; x < pic->width; ++x) {
                    const uint32_t p = pic->pixel(x, y);  // the title's pale yellow, unlike the fill and the border
                    if ((p >> 24) >= 240 && ((p >> 16) & 0xFF) >= 225 && ((p >> 8) & 0xFF) >= 170 && (p & 0xFF) > 200) {
                        ++titleInk;
                        lowest = std::max(lowest, y);
                    }
                }
            EXPECT_GT(titleInk, 0) << path << ": the picture carries its title";
            EXPECT_LT(lowest, 160 - 10) << path << ": the title runs into the card row";
        }
}

// The first top-up's gift is shown only by its pictures (the first top-up screen's and the activity hub's pane):
// below the title each draws a red box crossed by a gold ribbon, not the bare plate.
TEST(SampleContent, TheFirstTopUpPictureShowsAGiftBelowItsTitle) {
    for (const char* lang : {"zh-CN", "en"})
        for (const char* name : {"thefirst.png", "first_topup.png"}) {
            const auto path = kAssets / "swfs" / lang / "activity" / name;
            auto pic = image::ImageDecoder::decode(bytesOf(path));
            ASSERT_TRUE(pic) << path;
            // Per column below the title: red box pixels, and gold ribbon pixels between red ones above and below.
            int32_t boxColumns = 0, ribbonColumns = 0;
            for (int32_t x = 0; x < pic->width; ++x) {
                int32_t red = 0, gold = 0;
                for (int32_t y = 100; y < pic->height; ++y) {
                    const uint32_t p = pic->pixel(x, y);
                    const uint32_t r = p >> 24, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF, a = p & 0xFF;
                    if (a < 200) continue;
                    // The box's red, not the plate's orange brown (its green well above its blue).
                    if (r > 130 && g < 80 && b < 80 && g < b + 25 && b < g + 25) ++red;
                    if (r > 220 && g > 150 && g < 240 && b < 130) ++gold;
                }
                boxColumns += red > 60;
                ribbonColumns += gold > 100;
            }
            EXPECT_GE(boxColumns, 100) << path << ": no gift box below the title";
            EXPECT_GE(ribbonColumns, 15) << path << ": the box carries no ribbon";
        }
}

// The carnival's title is its title picture alone: a picture drawn behind the task list must not carry the
// title's words too, or they show through the first row.
TEST(SampleContent, OnlyTheCarnivalTitlePictureCarriesTheTitle) {
    const std::string title = "七日狂欢";
    std::set<std::string> carriers;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        if (o.is_object() && o.value("label", std::string()) == title) carriers.insert(o.value("name", std::string("?")));
        if (o.is_structured())
            for (const auto& v : o) walk(v);
    };
    for (const auto& e : fs::directory_iterator(fs::path(VT_CONTENT_DIR) / "art"))
        if (e.path().extension() == ".json") walk(nlohmann::json::parse(textOf(e.path())));
    EXPECT_EQ(carriers, std::set<std::string>{"carnival_title_txt"});
}

TEST(SampleContent, EveryIntroClipAStoryTriggerShowsIsAWholeClip) {
    const auto stages = nlohmann::json::parse(textOf(fs::path(VT_CONTENT_DIR) / "data/StorylineContainer.json"));
    std::set<std::string> clips;
    for (const auto& [id, trigger] : stages.at("mapTrigger").items())
        for (const auto& a : trigger.at("actionList"))
            if (a.at("type") == 24) clips.insert(a.at("targetValueString").get<std::string>());
    ASSERT_FALSE(clips.empty()) << "no story battle shows an intro clip";
    for (const auto& name : clips) {
        std::string error;
        auto clip = IntroClip::decode(bytesOf(kAssets / "art_assets/fight/intro" / name), &error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_GT(clip->totalFrames(), IntroClip::TAP_AFTER_FRAMES) << name << " ends before it can be tapped away";
    }
}

// A school event's dialogue that names an item of the item table asks for an item the event takes: the
// player reads the request, then pays the cost.
TEST(SampleContent, ASchoolEventAsksForTheItemsItTakes) {
    const auto items = nlohmann::json::parse(textOf(fs::path(VT_CONTENT_DIR) / "data/ItemContainer.json"));
    const auto school = nlohmann::json::parse(textOf(fs::path(VT_CONTENT_DIR) / "data/SchoolContainer.json"));
    std::map<std::string, std::string> names;  // item name -> id
    for (const auto& [id, item] : items.at("mapDesignData").items())
        if (item.contains("name") && item.at("name").is_string() && !item.at("name").get<std::string>().empty())
            names[item.at("name").get<std::string>()] = id;
    size_t costed = 0;
    for (const auto& [id, event] : school.at("eventData").items()) {
        if (!event.contains("answers") || !event.contains("dialogue")) continue;
        std::set<std::string> taken;
        for (const auto& [k, answer] : event.at("answers").items())
            for (const auto& cost : answer.value("costItems", nlohmann::json::array())) taken.insert(cost.at("rewardDataID").get<std::string>());
        if (taken.empty()) continue;
        ++costed;
        const std::string dialogue = event.at("dialogue").get<std::string>();
        for (const auto& [name, item] : names) {
            if (dialogue.find(name) == std::string::npos) continue;
            EXPECT_TRUE(taken.count(item)) << id << " asks for " << name << " but takes something else";
        }
    }
    EXPECT_GT(costed, 0u) << "no school event takes an item";
}

TEST(SampleContent, TheBitmapFontHoldsEveryCharacterTheSystemFontCanDraw) {
    const Folder font = atlasFolder("ui_assets/font");
    ContentBuilder builder(VT_CONTENT_DIR, "/nonexistent");
    TextRaster text;
    size_t missingFromSystem = 0;
    for (char16_t u : builder.fontCharacters()) {
        const bool drawable = !text.glyph(uint16_t(u), ContentBuilder::FONT_PIXELS).empty();
        if (!drawable) {
            ++missingFromSystem;
            continue;
        }
        EXPECT_TRUE(font.regions.count(std::to_string(unsigned(u)))) << "glyph " << unsigned(u);
    }
    // Latin, digits, the blank and characters of the built-in texts and of the sample data.
    for (int code : {32, 48, 57, 65, 81, 97, 122, 37, 126, 0x2605 /*★*/, 0x7F51 /*网*/, 0x786E /*确*/, 0x827E /*艾*/, 0xFF0C /*，*/})
        EXPECT_TRUE(font.regions.count(std::to_string(code))) << code;
    EXPECT_LT(missingFromSystem, 5u);
    // Glyphs share the em box height, so a line keeps one baseline.
    EXPECT_EQ(font.regions.at("20013").height, ContentBuilder::FONT_PIXELS);
    EXPECT_EQ(font.regions.at("65").height, ContentBuilder::FONT_PIXELS);
}

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Folders::setInstallDir(kAssets.string());
        // The snapshots' classes, as the start-up registers them before reading.
        XMLInfo::registerClassAlias();
        amf::registerClass<InfoMultiLayerMc>(InfoMultiLayerMc::ALIAS);
    }
    test::TempRoots roots;  // an empty storage folder; the install folder is the generated one
};

TEST_F(SnapshotTest, TheUiMotionSnapshotGivesWhatItsFoldersGive) {
    UIXmlInfoManager::resetForTests();
    UIXmlInfoManager::init(true);
    auto& snap = UIXmlInfoManager::instance();
    for (const char* m : {"panel_fade_in.xml", "panel_fade_out.xml", "alpha_fade_in.xml", "fade_in_loop.xml",
                          "loading_fade_in.xml", "loading.xml", "guide_info_fade_in.xml"})
        EXPECT_TRUE(snap.readCommonXmlInfo(m)) << m;
    for (const char* mc : {"panel_logo_fadeIn", "panel_logo_fadeOut", "panel_login_gamelogo", "panel_loading_ani",
                           "panel_getbonus_item", "panel_getbonus_playershake", "panel_getbonus_playerhide",
                           "panel_userlv", "panel_battle_power", "panel_battle_selected", "panel_battle_skillfx",
                           "panel_result_panel", "panel_result_lose", "panel_result_timesup", "panel_result_hero",
                           "panel_result_dotlight", "panel_result_item", "panel_result_card", "panel_result_lvup",
                           "panel_guide_homeBtn"}) {
        auto info = snap.readCommonInfoMulti(mc);
        ASSERT_TRUE(info && info->xmlInfoConfig) << mc;
        EXPECT_FALSE(info->mapLayers.empty()) << mc;
    }
    // The level-up show puts the levels into the fifth and sixth layers counted from the bottom, named "1" and
    // "2" (layers are built bottom first).
    auto lv = snap.readCommonInfoMulti("panel_userlv")->xmlInfoConfig->readChildren("Layer");
    ASSERT_GE(lv->size(), 6u);
    EXPECT_EQ((*lv)[lv->size() - 1 - 4]->attribute("name"), "1");
    EXPECT_EQ((*lv)[lv->size() - 1 - 5]->attribute("name"), "2");
    const auto motions = snap.mapCommonInfo.size(), movies = snap.mapCommonInfoMulti.size();
    UIXmlInfoManager::resetForTests();
    UIXmlInfoManager::init(false);
    EXPECT_EQ(UIXmlInfoManager::instance().mapCommonInfo.size(), motions);
    EXPECT_EQ(UIXmlInfoManager::instance().mapCommonInfoMulti.size(), movies);
    UIXmlInfoManager::resetForTests();
}

// Every layer of a movie draws a texture of the atlas folder the movie is built on.
TEST_F(SnapshotTest, EveryMovieLayerNamesAPictureOfItsAtlas) {
    const std::pair<const char*, const char*> movies[] = {
        {"ui_assets/multilayer/panel_logo_fadeIn", "ui_assets/panel/logo"},
        {"ui_assets/multilayer/panel_logo_fadeOut", "ui_assets/panel/logo"},
        {"ui_assets/multilayer/panel_login_gamelogo", "ui_assets/panel/cover"},
        {"ui_assets/multilayer/panel_loading_ani", "ui_assets/panel/loading"},
        {"ui_assets/multilayer/panel_getbonus_item", "ui_assets/panel/common/getbonus"},
        {"ui_assets/multilayer/panel_userlv", "ui_assets/zh-CN/commonRes"},
        {"ui_assets/multilayer/panel_getbonus_playershake", "ui_assets/panel/common/getbonus"},
        {"ui_assets/multilayer/panel_getbonus_playerhide", "ui_assets/panel/common/getbonus"},
        {"art_assets/common/loading", "art_assets/common/textures_loading"},
        {"art_assets/common/loading_loop", "art_assets/common/textures_loading"},
        {"art_assets/common/logo", "art_assets/common/textures_loading"},
        {"art_assets/common/logo_loop", "art_assets/common/textures_loading"},
        {"art_assets/scenes/ui_bg_main/animations/clouds", "art_assets/scenes/ui_bg_main/textures"},
        {"ui_assets/multilayer/panel_rozivi_dragon1", "ui_assets/panel/rozivi/ani"},
        {"ui_assets/multilayer/panel_rozivi_dragon2", "ui_assets/panel/rozivi/ani"},
        {"ui_assets/multilayer/panel_rozivi_bglight", "ui_assets/panel/rozivi/ani"},
        {"ui_assets/multilayer/panel_rozivi_common", "ui_assets/panel/rozivi"},
        {"ui_assets/multilayer/panel_rozivi_crit", "ui_assets/panel/rozivi"},
        {"ui_assets/multilayer/panel_rozivi_lvup", "ui_assets/panel/rozivi"},
        {"ui_assets/multilayer/panel_hero_levelup", "ui_assets/zh-CN/commonRes"},
        {"ui_assets/multilayer/panel_hero_strengthen", "ui_assets/zh-CN/commonRes"},
        {"ui_assets/multilayer/panel_hero_starup", "ui_assets/zh-CN/commonRes"},
        {"ui_assets/multilayer/panel_guide_circle", "ui_assets/panel/guide"},
        {"ui_assets/multilayer/panel_guide_hand", "ui_assets/panel/guide"},
        {"ui_assets/multilayer/panel_guide_btnHide", "ui_assets/panel/guide"},
        {"ui_assets/multilayer/panel_guide_btnHighlight", "ui_assets/panel/guide"},
        {"ui_assets/multilayer/panel_guide_backgroundFx", "ui_assets/panel/guide"},
        {"ui_assets/multilayer/panel_guide_homeBtn", "ui_assets/panel/guide"},
        {"ui_assets/multilayer/panel_guide_handMove", "ui_assets/panel/guide"},
        {"ui_assets/multilayer/panel_artifact_strengthen", "ui_assets/panel/artifact"},
        {"ui_assets/multilayer/panel_artifact_strengthen_fail", "ui_assets/panel/artifact"},
        {"ui_assets/multilayer/panel_artifact_advanced", "ui_assets/panel/artifact"},
        {"ui_assets/multilayer/mc_activation_zh-CN", "ui_assets/panel/astrolabe"},
        {"ui_assets/multilayer/mc_activation_en", "ui_assets/panel/astrolabe"},
        {"ui_assets/multilayer/mc_activation_ani", "ui_assets/panel/astrolabe"},
        {"ui_assets/multilayer/panel_trinket_strengthen", "ui_assets/zh-CN/commonRes"},
        {"ui_assets/multilayer/panel_equip_transfer", "ui_assets/zh-CN/commonRes"},
        {"ui_assets/multilayer/panel_equip_polish", "ui_assets/zh-CN/commonRes"},
    };
    for (const auto& [movie, folder] : movies) {
        const Folder atlas = atlasFolder(folder);
        auto info = MultiLayerMc::loadXmlInfoFromPath(movie);
        ASSERT_FALSE(info->mapLayers.empty()) << movie;
        for (const auto& [layer, motion] : info->mapLayers) {
            const auto symbol = Utility::readSymbolNameFromXmlInfo(motion);
            ASSERT_TRUE(symbol) << movie << "/" << layer;
            // The rewards show fills these two layers with the card and the player's head itself.
            if (*symbol == "icon" || *symbol == "head") continue;
            EXPECT_TRUE(atlas.regions.count(*symbol)) << movie << "/" << layer << " draws " << *symbol;
        }
    }
}

// The training result clips and the hero celebrations take over layers found by their place in the built list
// (the description's last layer first) and their symbol.
TEST_F(SnapshotTest, TheLayersScreensTakeOverAreInPlace) {
    const std::tuple<const char*, size_t, const char*> clips[] = {
        {"ui_assets/multilayer/panel_rozivi_common", 2, "exptxt1"},
        {"ui_assets/multilayer/panel_rozivi_crit", 8, "exptxt2"},
        {"ui_assets/multilayer/panel_rozivi_lvup", 2, "lv up"},
        {"ui_assets/multilayer/panel_hero_levelup", 18, "fxbg"},
        {"ui_assets/multilayer/panel_hero_levelup", 19, "fx_bg"},
        {"ui_assets/multilayer/panel_hero_levelup", 20, "lv up"},
        {"ui_assets/multilayer/panel_hero_levelup", 21, "fx_light"},
        {"ui_assets/multilayer/panel_hero_strengthen", 0, "lightmask"},
        {"ui_assets/multilayer/panel_hero_strengthen", 1, "fx_light"},
        {"ui_assets/multilayer/panel_hero_starup", 1, "fx_light"},
        {"ui_assets/multilayer/panel_artifact_advanced", 10, "rank_block"},
        {"ui_assets/multilayer/panel_artifact_advanced", 11, "rankblock_light"},
        {"ui_assets/multilayer/panel_guide_homeBtn", 0, "black_grid9"},
        {"ui_assets/multilayer/panel_guide_homeBtn", 1, "click_continue"},
        {"ui_assets/multilayer/panel_guide_homeBtn", 2, "Dummy"},
        {"ui_assets/multilayer/panel_guide_homeBtn", 5, "Dummy"},
        {"ui_assets/multilayer/panel_trinket_strengthen", 0, "Dummy"},
        {"ui_assets/multilayer/panel_trinket_strengthen", 1, "Dummy"},
        {"ui_assets/multilayer/panel_trinket_strengthen", 2, "Dummy"},
        {"ui_assets/multilayer/panel_trinket_strengthen", 7, "Dummy"},
        {"ui_assets/multilayer/panel_trinket_strengthen", 12, "Dummy"},
        {"ui_assets/multilayer/panel_equip_transfer", 0, "transferBtn"},
        {"ui_assets/multilayer/panel_equip_transfer", 1, "transferItem2"},
        {"ui_assets/multilayer/panel_equip_transfer", 2, "transferItem1"},
        {"ui_assets/multilayer/panel_equip_transfer", 3, "transferIcon"},
        {"ui_assets/multilayer/panel_equip_transfer", 4, "transferGroup1"},
        {"ui_assets/multilayer/panel_equip_transfer", 5, "transferGroup2"},
    };
    for (const auto& [movie, pos, symbol] : clips) {
        auto info = MultiLayerMc::loadXmlInfoFromPath(movie);
        ASSERT_TRUE(info && info->xmlInfoConfig) << movie;
        const auto layers = info->xmlInfoConfig->readChildren("Layer");
        ASSERT_GT(layers->size(), pos) << movie;
        const auto name = (*layers)[layers->size() - 1 - pos]->attribute("name").value_or("");
        ASSERT_TRUE(info->mapLayers.count(name)) << movie;
        EXPECT_EQ(Utility::readSymbolNameFromXmlInfo(info->mapLayers.at(name)).value_or(""), symbol) << movie;
    }
}

// The new-hero show covers the screen it is shown over: its background loop stays opaque (the draw results
// beneath would show through it, their buttons under its prompt) and drifts no farther than the cover image's
// margin, 24 px at 16:9.
TEST_F(SnapshotTest, TheNewHeroShowsBackgroundLoopHidesTheScreenBeneath) {
    auto info = MultiLayerMc::loadXmlInfoFromPath("ui_assets/multilayer/panel_getcard_bgani");
    ASSERT_TRUE(info && info->mapLayers.count("bg"));
    const auto& motion = *info->mapLayers.at("bg");
    // The motion's children: its source first, then the key frames, each with its colour first.
    int32_t keys = 0;
    for (int32_t i = 1; motion.childAttribute("index", {i}); ++i, ++keys) {
        const auto index = *motion.childAttribute("index", {i});
        const auto alpha = motion.childAttribute("alphaMultiplier", {i, 0, 0});
        ASSERT_TRUE(alpha) << "key " << index;
        EXPECT_DOUBLE_EQ(std::stod(*alpha), 1) << "key " << index;
        EXPECT_LT(std::abs(std::stod(motion.childAttribute("x", {i}).value_or("0"))), 24) << "key " << index;
        EXPECT_LT(std::abs(std::stod(motion.childAttribute("y", {i}).value_or("0"))), 9) << "key " << index;
    }
    EXPECT_GE(keys, 2);
}

TEST_F(SnapshotTest, TheStartUpAndSceneSnapshotsAreCompressedDescriptions) {
    const auto login = amf::decode(zip::uncompress(bytesOf(kAssets / "art_assets/common/LoginXmlInfoManager.amf3"), 1 << 24));
    ASSERT_TRUE(login.isObject());
    EXPECT_EQ(login.asObject()->className(), "vt.game.LoginXmlInfoManager");
    for (const char* field : {"infoLoading", "infoLoadingLoop", "infoLogo", "infoLogoLoop"}) {
        const auto* v = login.asObject()->find(field);
        ASSERT_TRUE(v) << field;
        auto info = v->as<InfoMultiLayerMc>();
        ASSERT_TRUE(info && info->xmlInfoConfig) << field;
        EXPECT_GE(info->mapLayers.size(), 4u) << field;
    }
    const auto list = Utility::splitResList(textOf(kAssets / "art_assets/scenes/ui_bg.txt"));
    ASSERT_FALSE(list.empty());
    for (const auto& name : list) {
        const auto scene = amf::decode(zip::uncompress(bytesOf(kAssets / "art_assets/scenes" / name / "stage.amf3"), 1 << 24));
        ASSERT_TRUE(scene.isObject()) << name;
        const auto& o = *scene.asObject();
        EXPECT_EQ(o.className(), "vt.scene.SceneInfo");
        EXPECT_EQ(str(o, "name"), name);
        EXPECT_EQ(str(o, "sceneUrl"), "art_assets/scenes/" + name);
        auto stage = o.find("xmlInfoStage")->as<XMLInfo>();
        ASSERT_TRUE(stage);
        // The children were built before the XML was let go, so the reader can walk the layers.
        auto layers = stage->readChildren("Layer");
        ASSERT_GE(layers->size(), 2u);
        EXPECT_EQ((*layers)[0]->attribute("isAnchor"), "true");
        EXPECT_EQ((*layers)[0]->attribute("refWidth"), "1280");
        EXPECT_FALSE((*layers)[1]->readChildren("Element")->empty());
        EXPECT_TRUE(obj(o.find("mapMcInfo")).find("clouds"));
    }
}

TEST(SampleContent, TheDesignListNamesTablesThatReadIntoTheirClasses) {
    for (const auto& name : Utility::splitResList(textOf(kAssets / "data_bin/list.txt"))) {
        auto t = table(name);
        ASSERT_TRUE(t) << name;
        EXPECT_TRUE(t->className().rfind("vt.", 0) == 0) << name << " is " << t->className();
        // The user table is one record of lists (name parts, exp per level, avatars), the tutorial table holds
        // its records by kind (bubbles, function-open records, hints) and the word filter's is one list of words:
        // none is a map of records.
        if (name != "UserContainer" && name != "GuideContainer" && name != "SensitiveWordContainer") {
            EXPECT_TRUE(t->find("mapDesignData")) << name;
        }
    }
}

TEST(SampleContent, TheServerListHasTheLocalZoneAndNoContentServer) {
    auto servers = table("ServerContainer");
    ASSERT_TRUE(servers);
    EXPECT_EQ(servers->className(), "vt.server.ServerContainer");
    const auto& cdn = obj(servers->find("cdnData"));
    EXPECT_EQ(cdn.className(), "vt.server.CDNData");
    ASSERT_TRUE(cdn.find("cdnList"));
    EXPECT_TRUE(cdn.find("cdnList")->asArray()->dense.empty()) << "no update service: the start-up uses the installed data";
    const auto& zone = obj(obj(servers->find("mapDesignData")).find("zone_101"));
    EXPECT_EQ(zone.className(), "vt.server.zone.ZoneData");
    EXPECT_EQ(str(zone, "ip"), "127.0.0.1");
    EXPECT_EQ(zone.find("port")->asInt(), 20241);
    EXPECT_EQ(zone.find("type")->asInt(), 1);
    EXPECT_FALSE(str(zone, "name").empty());
}

TEST(SampleContent, TablesNameOnlyRecordsAndIconsThatExist) {
    const auto heroes = table("HeroContainer"), skills = table("SkillContainer"), items = table("ItemContainer"),
               equips = table("EquipContainer");
    const auto& skillMap = obj(skills->find("mapDesignData"));
    const auto& equipMap = obj(equips->find("mapDesignData"));
    const Folder heroIcons = atlasFolder("art_assets/heroicons"), itemIcons = atlasFolder("art_assets/item"),
                 equipIcons = atlasFolder("art_assets/equips"), skillIcons = atlasFolder("art_assets/skill");
    const auto& heroMap = obj(heroes->find("mapDesignData"));
    EXPECT_GE(heroMap.members.size(), 20u);
    for (const auto& [id, v] : heroMap.members) {
        const auto& h = obj(&v);
        EXPECT_EQ(h.className(), "vt.hero.HeroData");
        EXPECT_EQ(str(h, "id"), id);
        // The hero screen has a tab for each of the four types 0 to 3; a hero of another type is in none.
        const amf::Value* type = h.find("profession");
        ASSERT_TRUE(type && type->isNumber()) << id;
        EXPECT_TRUE(type->toNumber() >= 0 && type->toNumber() <= 3) << id << " is of type " << type->toNumber();
        for (const auto& [q, qv] : obj(h.find("qualityDatas")).members) {
            const auto& icons = obj(obj(&qv).find("icons"));
            for (const char* k : {"1", "2"}) EXPECT_TRUE(heroIcons.regions.count(str(icons, k))) << id << " quality " << q;
            // The large card shows the bust picture of the common icon id.
            EXPECT_TRUE(fs::exists(kAssets / "art_assets/bust" / (str(icons, "2") + ".png"))) << id;
        }
        for (const char* list : {"spHeroSkillList", "manualHeroSkillList", "passiveHeroSkillList"})
            for (const auto& s : h.find(list)->asArray()->dense)
                EXPECT_TRUE(skillMap.find(str(obj(&s), "skillId"))) << id << " " << list;
        for (const auto& e : h.find("equips")->asArray()->dense) EXPECT_TRUE(equipMap.find(e.asString())) << id;
    }
    EXPECT_TRUE(fs::exists(kAssets / "art_assets/bust/herodefault.png"));
    for (const auto& [id, v] : skillMap.members) EXPECT_TRUE(skillIcons.regions.count(str(obj(&v), "resIcon"))) << id;
    for (const auto& [id, v] : equipMap.members) {
        EXPECT_TRUE(equipIcons.regions.count(str(obj(obj(&v).find("icons")), "1"))) << id;
        const std::string next = str(obj(&v), "evolveDataId");
        if (!next.empty()) { EXPECT_TRUE(equipMap.find(next)) << id << " evolves into " << next; }
    }
    for (const char* kind : {"mapDesignData", "heroExps", "mapTreasureBox", "favours", "petGems"}) {
        const auto& m = obj(items->find(kind));
        EXPECT_FALSE(m.members.empty()) << kind;
        for (const auto& [id, v] : m.members)
            EXPECT_TRUE(itemIcons.regions.count(str(obj(obj(&v).find("icons")), "1"))) << kind << " " << id;
    }
    // A stage row and a sweep source show the small boss head of the stage's picture id.
    const auto storyline = table("StorylineContainer");
    size_t stages = 0;
    for (const char* kind : {"mapDesignData", "mapEliteInstances"})
        for (const auto& [chapter, cv] : obj(storyline->find(kind)).members)
            for (const auto& st : obj(&cv).find("instanceList")->asArray()->dense) {
                ++stages;
                EXPECT_TRUE(heroIcons.regions.count(str(obj(&st), "resId") + "s")) << chapter << " " << str(obj(&st), "id");
            }
    EXPECT_GT(stages, 0u);
    const auto vip = table("VipContainer");
    const auto& levels = obj(obj(obj(vip->find("mapDesignData")).find("1")).find("vipPrivilegeData"));
    // Readers expect a record for every level up to the top one.
    for (int lv = 0; lv <= 12; ++lv) EXPECT_TRUE(levels.find(std::to_string(lv))) << "VIP " << lv;
    // The guild's, the arena's and the tower's shop buttons open a shop of the shop table; every bounty asks for
    // an item that exists.
    const auto guild = table("SocietyContainer");
    const auto& basic = obj(obj(guild->find("mapDesignData")).find("basic"));
    const auto stores = table("StoreContainer"), arenaTable = table("ArenaContainer"), tower = table("TowerContainer");
    const auto& shops = obj(stores->find("shopMap"));
    EXPECT_TRUE(shops.find(str(basic, "shopId"))) << str(basic, "shopId");
    const auto& arena = obj(arenaTable->find("options"));
    EXPECT_TRUE(shops.find(str(arena, "shopId"))) << "arena " << str(arena, "shopId");
    EXPECT_TRUE(shops.find(str(*tower, "storeId"))) << "tower";
    const auto& itemMap = obj(items->find("mapDesignData"));
    size_t tasks = 0;
    for (const auto& [box, bv] : obj(guild->find("taskRandomList")).members)
        for (const auto& e : obj(&bv).find("dataList")->asArray()->dense) {
            ++tasks;
            const auto& task = obj(obj(&e).find("data"));
            EXPECT_TRUE(itemMap.find(str(obj(task.find("taskReward")), "rewardDataID"))) << box << " " << str(task, "id");
        }
    EXPECT_GT(tasks, 0u);
}

// A strengthen or evolve material's card asks for the material's stages through its own touch, which a card has
// only with a tip to show: every item of the table has one.
TEST(SampleContent, EveryItemHasATipForItsCardsTouch) {
    const auto items = table("ItemContainer");
    size_t n = 0;
    for (const auto& [id, v] : obj(items->find("mapDesignData")).members) {
        ++n;
        EXPECT_FALSE(str(obj(&v), "tips").empty()) << id;
    }
    EXPECT_GT(n, 0u);
}

// The favour screen gives the gifts of the item table, each held on its card; the shop behind home's shop button
// sells them at every player level: among the libraries its slots draw from (slot i from library i modulo the list, as the zone
// server fills them) one holds only gifts, so a gift is always on offer, and together they hold every gift.
TEST(SampleContent, TheShopOnHomesShopButtonSellsTheFavourGiftsAtEveryLevel) {
    const auto stores = table("StoreContainer"), items = table("ItemContainer");
    std::set<std::string> gifts;
    for (const auto& [id, v] : obj(items->find("favours")).members) {
        gifts.insert(id.str());
        // A gift's card takes the press that gives it only when it has a tip to show.
        EXPECT_FALSE(str(obj(&v), "tips").empty()) << id;
    }
    ASSERT_FALSE(gifts.empty());
    const auto& goods = obj(stores->find("commodityMap"));
    const std::string shopId = str(obj(stores->find("storeIdMap")), "mysteryShopId");
    const auto& shop = obj(obj(stores->find("shopMap")).find(shopId.c_str()));
    const auto* conditions = shop.find("libraryList");
    ASSERT_TRUE(conditions && conditions->isArray()) << shopId;
    ASSERT_FALSE(conditions->asArray()->dense.empty());
    for (const auto& cv : conditions->asArray()->dense) {
        const auto& cond = obj(&cv);
        const auto& libs = cond.find("libraryIdList")->asArray()->dense;
        const int slots = static_cast<int>(cond.find("shopslotLength")->toNumber());
        SCOPED_TRACE("levels " + std::to_string(static_cast<int>(cond.find("minLevel")->toNumber())) + " to " + std::to_string(static_cast<int>(cond.find("maxLevel")->toNumber())));
        ASSERT_FALSE(libs.empty());
        std::set<std::string> sold;
        bool aSlotOfGifts = false;
        for (int i = 0; i < slots; ++i) {
            const std::string lib = std::string(libs[static_cast<size_t>(i) % libs.size()].asString()) + "_";
            size_t all = 0, ofGifts = 0;
            for (const auto& [id, gv] : goods.members) {
                if (id.view().substr(0, lib.size()) != lib) continue;
                ++all;
                const auto& g = obj(&gv);
                if (g.find("type")->toNumber() != 608) continue;
                ++ofGifts;
                EXPECT_TRUE(gifts.count(str(g, "rewardDataID"))) << id << " sells a gift the item table lacks";
                EXPECT_GT(g.find("amountMax")->toNumber(), 0) << id;
                EXPECT_FALSE(g.find("buyConsumptionList")->asArray()->dense.empty()) << id << " has no price";
                sold.insert(str(g, "rewardDataID"));
            }
            aSlotOfGifts = aSlotOfGifts || (all > 0 && all == ofGifts);
        }
        EXPECT_TRUE(aSlotOfGifts) << "no slot of " << shopId << " always offers a gift";
        EXPECT_EQ(sold, gifts);
    }
}

// The new-hero card's name plate asks its own folder for "tab_unit_line_" + the hero's type (0 to 3); a type
// the folder lacks leaves the plate without its icon, with no word said.
TEST(SampleContent, EveryHerosTypeHasItsIconOnTheNewHeroCard) {
    const Folder card = atlasFolder("ui_assets/panel/common/getcard");
    const auto heroes = table("HeroContainer");
    const auto& map = obj(heroes->find("mapDesignData"));
    ASSERT_FALSE(map.members.empty());
    for (const auto& [id, v] : map.members) {
        const amf::Value* type = obj(&v).find("profession");
        ASSERT_TRUE(type && type->isNumber()) << id;
        const std::string icon = "tab_unit_line_" + std::to_string(static_cast<int>(type->toNumber()));
        EXPECT_TRUE(card.regions.count(icon)) << id << ": the new-hero card lacks " << icon;
    }
}

TEST(SampleContent, AHerosSmallIconFillsTheQualityBackgroundItsCardsDrawUnderIt) {
    // Hero cards and heads draw the small icon at its own size at (0, 0) on a 121 x 120 quality background,
    // with the stars, badges and red dot placed for that size: a smaller icon sits in the frame's corner.
    const auto heroes = table("HeroContainer");
    const Folder heroIcons = atlasFolder("art_assets/heroicons");
    for (const auto& [id, v] : obj(heroes->find("mapDesignData")).members)
        for (const auto& [q, qv] : obj(obj(&v).find("qualityDatas")).members) {
            const std::string icon = str(obj(obj(&qv).find("icons")), "1");
            const auto it = heroIcons.regions.find(icon);
            ASSERT_NE(it, heroIcons.regions.end()) << icon;
            EXPECT_GE(it->second.width, 120) << id << " quality " << q << ": " << icon;
            EXPECT_GE(it->second.height, 120) << id << " quality " << q << ": " << icon;
        }
}

TEST(SampleContent, TheGeneratorRefusesToEmptyAFolderItDidNotMake) {
    test::TempRoots roots;
    const fs::path foreign = fs::path(roots.base) / "foreign";
    fs::create_directories(foreign);
    std::ofstream(foreign / "precious.txt") << "keep";
    ContentBuilder builder(VT_CONTENT_DIR, foreign);
    EXPECT_THROW(builder.build(1), ContentError);
    EXPECT_TRUE(fs::exists(foreign / "precious.txt"));
}

TEST(SampleContent, ThePicturesSpeakChineseWhateverTheirLanguageSuffix) {
    // The text table is Chinese, so a client that falls back to the English pictures must not show another
    // language beside it. Marks that every client shows as they are stay Latin.
    const std::set<std::string> marks = {"Lv", "MAX", "VIP", "VS", "WIN", "BOSS", "OK", "EXP", "VANTOR", "vantor"};
    const std::regex word("[A-Za-z]{2,}");
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& where) {
        if (j.is_object()) {
            const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : where;
            for (const char* key : {"label", "text"})
                if (j.contains(key) && j[key].is_string()) {
                    const std::string t = j[key].get<std::string>();
                    for (std::sregex_iterator it(t.begin(), t.end(), word), end; it != end; ++it)
                        EXPECT_TRUE(marks.count(it->str())) << name << ": " << t;
                }
            for (const auto& [k, v] : j.items()) walk(v, name);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v, where);
        }
    };
    for (const auto& e : fs::directory_iterator(fs::path(VT_CONTENT_DIR) / "art"))
        if (e.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(e.path())), e.path().filename().string());
}

}  // namespace
}  // namespace vt::content
