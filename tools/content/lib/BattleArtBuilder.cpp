/*
 * Generates the battle art from battle/battle.json: the common effects, one folder per battle
 * figure, and the home figures that borrow a battle figure's look. Everything is drawn in code, as
 * small textures, skeleton JSON, motion files and action lists that refer to each other by name,
 * so a renamed picture, effect or action must change wherever it is used. build() fixes the order:
 * common files, manager set-up, figures, the common cache, home figures, release. Each figure's
 * cache file is made last from an InfoUnit, after the figure's other files are on disk. The
 * install folder, FightXmlInfoManager and ResManager are process-wide state that build() sets and
 * resets.
 */
#include "BattleArtBuilder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "Canvas.h"
#include "MotionWriter.h"
#include "Mp3Synth.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/unit/ArtCacheWriter.h"
#include "battle/view/unit/InfoUnit.h"
#include "core/res/ResManager.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Files.h"

namespace vt::content {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Both are relative to the output folder; the textures lie beside the actions folder, not in it.
const std::string kCommon = "art_assets/fight/common/actions/";
const std::string kCommonTextures = "art_assets/fight/common/textures";

// Opening for output empties an existing file, so a rebuild replaces the old text. Binary mode
// keeps line ends as "\n" on every platform.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A missing key gives def, so a figure described by an empty object still gets a complete set of
// colours.
uint32_t colour(const json& f, const char* key, const char* def) { return parseColor(f.value(key, std::string(def))); }

// A motion of one layer: from `from` to `to` (each {"x", "y", "alpha", "scaleX", "scaleY"}) over `frames`.
json motion(const std::string& symbol, int frames, json from, json to, double x = 0, double y = 0) {
    // The arguments are copies, so adding keys here leaves the caller's poses alone. The last key
    // sits on the last frame: 8 frames give keys at 0 and 7. One frame is raised to a duration of
    // 2 with keys at 0 and 1, so the two keys never share an index.
    from["index"] = 0;
    from["tween"] = true;
    to["index"] = std::max(1, frames - 1);
    return {{"duration", std::max(2, frames)}, {"source", {{"symbol", symbol}, {"x", x}, {"y", y}}}, {"keys", {from, to}}};
}

json layer(const std::string& name, json m) { return json{{"name", name}, {"motion", std::move(m)}}; }
// Fills the array element by element, so that a movie with a single layer still has a list under
// "layers".
json movieOf(std::initializer_list<json> layers) {
    json list = json::array();
    for (const auto& l : layers) list.push_back(l);
    json m = json::object();
    m["layers"] = list;
    return m;
}

// ---- figures

// The regions of a figure's picture (128 x 64) and where each pivot lies.
struct Part {
    // Used as the region's name in the atlas and as the attachment's name in the skeleton's slots,
    // so the two must stay the same.
    const char* name;
    int x, y, w, h;
    // Measured from the region's own corner, not the picture's: the body starts at x 30, and its
    // pivotX 14 is the middle of its 28 pixels.
    double pivotX, pivotY;
};
// The bones of the standing figure above its feet: the hip, the body over it and the head over that; with the
// head picture above its pivot the figure stands kFigureHeight tall at scale 1.
constexpr double kHipY = -30, kBodyY = -18, kHeadY = -18, kHeadPivotY = 26;
// Offsets upwards are negative, hence the minus sign: 30 + 18 + 18 = 66 to the head's pivot, plus
// 26 above it, makes 92.
constexpr double kFigureHeight = -(kHipY + kBodyY + kHeadY) + kHeadPivotY;
// A battle figure's reference height at scale 1: its hp bar and name stand that high over its feet.
constexpr double kRefHeight = 110;
// figurePicture() repeats these rectangles as plain numbers, so a part moved here must be moved
// there as well. One arm and one leg picture serve both sides of the figure.
const Part kParts[] = {
    {"head", 0, 0, 28, 28, 14, kHeadPivotY}, {"body", 30, 0, 28, 36, 14, 18}, {"arm", 60, 0, 10, 26, 5, 3},
    {"leg", 72, 0, 12, 28, 6, 3},     {"weapon", 86, 0, 10, 50, 5, 44},
};

// Paints the parts into the 128 x 64 texture at the places kParts lists. Outlines go over the
// fills of head and body, while limbs and weapon have none.
image::Bitmap figurePicture(const json& f) {
    image::Bitmap bmp(128, 64, 0);
    Canvas c(bmp);
    const uint32_t body = colour(f, "body", "#3070C0"), head = colour(f, "head", "#F0D0B0"),
                   limb = colour(f, "limb", "#404858"), weapon = colour(f, "weapon", "#D0D0D8");
    const uint32_t line = 0x202020FF;
    c.fillEllipse({0, 0, 28, 28}, head, head);
    c.strokeEllipse({0, 0, 28, 28}, 2, line);
    c.fillRoundRect({30, 0, 28, 36}, 6, body, body);
    c.strokeRoundRect({30, 0, 28, 36}, 6, 2, line);
    c.fillRoundRect({60, 0, 10, 26}, 4, limb, limb);
    c.fillRoundRect({72, 0, 12, 28}, 4, limb, limb);
    // A kind other than "staff" or "claw" gets the sword. Each weapon stays inside the region 86,
    // 0, 10 x 50 with its grip at the lower end, near the pivot at y 44, so that all three can
    // hang from the same bone.
    const std::string kind = f.value("weaponKind", std::string("sword"));
    if (kind == "staff") {
        c.fillRoundRect({88, 8, 6, 42}, 2, weapon, weapon);
        c.fillEllipse({86, 0, 10, 10}, 0xFFE060FF, 0xFFE060FF);
    } else if (kind == "claw") {
        c.fillEllipse({86, 30, 10, 20}, weapon, weapon);
    } else {
        c.fillRoundRect({89, 0, 4, 40}, 2, weapon, weapon);
        c.fillRoundRect({86, 38, 10, 4}, 1, 0x806030FF, 0x806030FF);
        c.fillRoundRect({89, 42, 4, 8}, 1, 0x604020FF, 0x604020FF);
    }
    return bmp;
}

json atlasDescription() {
    // The same description fits every figure, because figures differ in colours and weapon but not
    // in layout. Width and height must match the bitmap that figurePicture() creates.
    json regions = json::object();
    for (const Part& p : kParts)
        regions[p.name] = {{"x", p.x}, {"y", p.y}, {"width", p.w}, {"height", p.h}, {"pivotX", p.pivotX}, {"pivotY", p.pivotY}};
    return {{"format", "vantor-atlas"}, {"version", 1}, {"image", "texture.png"}, {"width", 128}, {"height", 64},
            {"regions", regions}};
}

// Each pair is a time and an angle.
json rot(std::initializer_list<std::pair<double, double>> keys) {
    json out = json::array();
    for (auto [t, a] : keys) out.push_back({{"time", t}, {"angle", a}});
    return out;
}
json move(std::initializer_list<std::tuple<double, double, double>> keys) {
    json out = json::array();
    for (auto [t, x, y] : keys) out.push_back({{"time", t}, {"x", x}, {"y", y}});
    return out;
}
// Gives each listed slot two colour keys; a slot not listed gets no colour track. Colours are
// eight hex digits with alpha last, so "ffffff00" is invisible and "ffffffff" leaves the picture
// unchanged.
json fade(const std::vector<std::string>& slots, double t0, const char* c0, double t1, const char* c1) {
    json out = json::object();
    for (const auto& s : slots) out[s] = {{"color", {{{"time", t0}, {"color", c0}}, {{"time", t1}, {"color", c1}}}}};
    return out;
}

// Every action the battle plays, as poses of the jointed figure.
json figureAnimations(const std::vector<std::string>& slots) {
    // Fills the codes 01 to 29 without 28, plus attack_01 to attack_04, the same set that
    // actionList() names; a code added to one belongs in the other. Times run from 0 within each
    // action, and bone names must be those of figureSkeleton().
    json a = json::object();
    // 01, 02 and 03 end in the pose they begin with, so repeating one shows no jump.
    a["01"] = {{"duration", 1.0},
               {"bones", {{"body", {{"translate", move({{0, 0, 0}, {0.5, 0, -2}, {1, 0, 0}})}}},
                          {"armL", {{"rotate", rot({{0, 5}, {0.5, -5}, {1, 5}})}}},
                          {"armR", {{"rotate", rot({{0, -5}, {0.5, 5}, {1, -5}})}}}}}};
    a["02"] = {{"duration", 0.5},
               {"bones", {{"hip", {{"translate", move({{0, 0, 0}, {0.125, 0, -4}, {0.25, 0, 0}, {0.375, 0, -4}, {0.5, 0, 0}})}}},
                          {"legL", {{"rotate", rot({{0, 30}, {0.25, -30}, {0.5, 30}})}}},
                          {"legR", {{"rotate", rot({{0, -30}, {0.25, 30}, {0.5, -30}})}}},
                          {"armL", {{"rotate", rot({{0, -25}, {0.25, 25}, {0.5, -25}})}}},
                          {"armR", {{"rotate", rot({{0, 25}, {0.25, -25}, {0.5, 25}})}}}}}};
    a["03"] = {{"duration", 1.0}, {"bones", {{"head", {{"rotate", rot({{0, -10}, {0.5, 10}, {1, -10}})}}}}}};
    // One flinch for both 04 and 05: the figure starts knocked back and tinted red, then settles
    // to its rest pose and normal colour within 0.3.
    json hit = {{"duration", 0.3},
                {"bones", {{"body", {{"rotate", rot({{0, -15}, {0.3, 0}})}}},
                           {"hip", {{"translate", move({{0, -6, 0}, {0.3, 0, 0}})}}}}},
                {"slots", fade({"body", "head"}, 0, "ff8080ff", 0.3, "ffffffff")}};
    a["04"] = hit;
    a["05"] = hit;
    // 06, 07 and 08 join up: 06 ends with the root turned to -30, 07 goes on from -30 to -90, and
    // 08 turns from -90 back to 0. Changing one end angle means changing the start of the next.
    a["06"] = {{"duration", 0.4},
               {"bones", {{"root", {{"rotate", rot({{0, 0}, {0.4, -30}})}}},
                          {"hip", {{"translate", move({{0, 0, 0}, {0.2, 0, -20}, {0.4, 0, 0}})}}}}}};
    a["07"] = {{"duration", 0.5}, {"bones", {{"root", {{"rotate", rot({{0, -30}, {0.2, -90}})}}}}}};
    a["08"] = {{"duration", 0.5}, {"bones", {{"root", {{"rotate", rot({{0, -90}, {0.5, 0}})}}}}}};
    // The fade starts at 0.4, shortly before the fall ends at 0.5, and stops at alpha 0x66, so the
    // figure stays 40 percent visible.
    a["09"] = {{"duration", 0.8},
               {"bones", {{"root", {{"rotate", rot({{0, 0}, {0.5, -90}})}}}}},
               {"slots", fade(slots, 0.4, "ffffffff", 0.8, "ffffff66")}};
    a["10"] = {{"duration", 1.0},
               {"bones", {{"armR", {{"rotate", rot({{0, 0}, {0.3, -150}})}}},
                          {"hip", {{"translate", move({{0, 0, 0}, {0.3, 0, -10}, {0.6, 0, 0}})}}}}}};
    // Comes in from 40 above and fully transparent. Action 29 below is the reverse, rising 40
    // while it fades out.
    a["11"] = {{"duration", 0.6},
               {"bones", {{"root", {{"translate", move({{0, 0, -40}, {0.4, 0, 0}})}}}}},
               {"slots", fade(slots, 0, "ffffff00", 0.4, "ffffffff")}};
    a["12"] = {{"duration", 0.3}, {"bones", {{"hip", {{"translate", move({{0, 0, 0}, {0.15, 0, -12}, {0.3, 0, 0}})}}}}}};
    // The "hit" event is placed at 0.35, the moment the arm ends its swing from -120 to 60. If the
    // swing is retimed, the event has to move with it.
    json melee = {{"duration", 0.6},
                  {"bones", {{"armR", {{"rotate", rot({{0, 0}, {0.2, -120}, {0.35, 60}, {0.6, 0}})}}},
                             {"body", {{"rotate", rot({{0, 0}, {0.35, 10}, {0.6, 0}})}}}}},
                  {"events", {{{"time", 0.35}, {"name", "hit"}}}}};
    // Here the event is at 0.5, when the arm reaches 80 and the hip is back down from its jump;
    // the weapon's yellow tint fades from 0.3 on.
    json skill = {{"duration", 0.9},
                  {"bones", {{"armR", {{"rotate", rot({{0, 0}, {0.3, -200}, {0.5, 80}, {0.9, 0}})}}},
                             {"armL", {{"rotate", rot({{0, 0}, {0.3, 90}, {0.9, 0}})}}},
                             {"hip", {{"translate", move({{0, 0, 0}, {0.3, 0, -16}, {0.5, 0, 0}})}}}}},
                  {"slots", fade({"weapon"}, 0.3, "ffff80ff", 0.9, "ffffffff")},
                  {"events", {{{"time", 0.5}, {"name", "hit"}}}}};
    // Both arms are up at 0.2 and the event follows at 0.3, while they are already coming down.
    json ranged = {{"duration", 0.6},
                   {"bones", {{"armR", {{"rotate", rot({{0, 0}, {0.2, -90}, {0.6, 0}})}}},
                              {"armL", {{"rotate", rot({{0, 0}, {0.2, -90}, {0.6, 0}})}}}}},
                   {"events", {{{"time", 0.3}, {"name", "hit"}}}}};
    // These groups agree with the ranges in actionList() and buildFigure(): 13 to 18 strike, 19 to
    // 21 and 25 to 27 cast, 22 to 24 shoot.
    for (const char* c : {"13", "14", "15", "16", "17", "18"}) a[c] = melee;
    for (const char* c : {"19", "20", "21", "25", "26", "27"}) a[c] = skill;
    for (const char* c : {"22", "23", "24"}) a[c] = ranged;
    // The sample skills' own actions: the default skill strikes, the others cast.
    a["attack_01"] = melee;
    for (const char* c : {"attack_02", "attack_03", "attack_04"}) a[c] = skill;
    a["29"] = {{"duration", 0.6},
               {"bones", {{"root", {{"translate", move({{0, 0, 0}, {0.6, 0, -40}})}}}}},
               {"slots", fade(slots, 0, "ffffffff", 0.6, "ffffff00")}};
    return a;
}

// The home avatar's idle actions, played one after the other for ever: breathing, a weapon flourish, a cheer.
json homeAnimations() {
    // Each track returns to the value it started with, so an action can be repeated without a
    // jump. In 103 the arms are held up from 0.4 to 1.0 while the hip makes two hops.
    json a = json::object();
    a["101"] = {{"duration", 2.0},
                {"bones", {{"body", {{"translate", move({{0, 0, 0}, {1, 0, -2}, {2, 0, 0}})}}},
                           {"head", {{"rotate", rot({{0, 0}, {1, 4}, {2, 0}})}}},
                           {"armL", {{"rotate", rot({{0, 6}, {1, -6}, {2, 6}})}}},
                           {"armR", {{"rotate", rot({{0, -6}, {1, 6}, {2, -6}})}}}}}};
    a["102"] = {{"duration", 1.2},
                {"bones", {{"armR", {{"rotate", rot({{0, 0}, {0.4, -160}, {0.7, 40}, {1.2, 0}})}}},
                           {"body", {{"rotate", rot({{0, 0}, {0.7, 8}, {1.2, 0}})}}},
                           {"hip", {{"translate", move({{0, 0, 0}, {0.4, 0, -6}, {0.7, 0, 0}})}}}}}};
    a["103"] = {{"duration", 1.4},
                {"bones", {{"armL", {{"rotate", rot({{0, 0}, {0.4, 150}, {1.0, 150}, {1.4, 0}})}}},
                           {"armR", {{"rotate", rot({{0, 0}, {0.4, -150}, {1.0, -150}, {1.4, 0}})}}},
                           {"hip", {{"translate", move({{0, 0, 0}, {0.3, 0, -10}, {0.6, 0, 0}, {0.9, 0, -10}, {1.2, 0, 0}})}}}}}};
    return a;
}

json figureSkeleton(const std::string& resId, double scale) {
    // A parent stands before its children in the list. The scale sits on the root alone, so it
    // resizes the whole figure while the offsets below stay in unscaled units. The arm picture
    // reaches 26 - 3 = 23 below its pivot, which puts the weapon at y 22 in the hand.
    json bones = json::array({
        {{"name", "root"}, {"scaleX", scale}, {"scaleY", scale}},
        {{"name", "hip"}, {"parent", "root"}, {"y", kHipY}},
        {{"name", "body"}, {"parent", "hip"}, {"y", kBodyY}},
        {{"name", "head"}, {"parent", "body"}, {"y", kHeadY}},
        {{"name", "armL"}, {"parent", "body"}, {"x", -15}, {"y", -14}},
        {{"name", "armR"}, {"parent", "body"}, {"x", 15}, {"y", -14}},
        {{"name", "legL"}, {"parent", "hip"}, {"x", -7}, {"y", -2}},
        {{"name", "legR"}, {"parent", "hip"}, {"x", 7}, {"y", -2}},
        {{"name", "weapon"}, {"parent", "armR"}, {"y", 22}},
    });
    // Back to front.
    const std::vector<std::pair<std::string, std::string>> slotParts = {
        {"legL", "leg"}, {"armL", "arm"}, {"legR", "leg"}, {"body", "body"},
        {"head", "head"}, {"weapon", "weapon"}, {"armR", "arm"}};
    // A slot carries its bone's name but shows the part's picture, so legL and legR are separate
    // slots with the same "leg". The collected names let the fades of 09, 11 and 29 cover the
    // whole figure.
    json slots = json::array();
    std::vector<std::string> names;
    for (const auto& [bone, part] : slotParts) {
        slots.push_back({{"name", bone}, {"bone", bone}, {"attachment", part},
                         {"attachments", {{part, {{"region", part}}}}}});
        names.push_back(bone);
    }
    // "hit" is declared here because the attack animations place events of that name.
    return {{"format", "vantor-skeleton"}, {"version", 1}, {"name", resId}, {"frameRate", 30},
            {"bones", bones},       {"slots", slots},     {"events", {"hit"}},
            {"animations", figureAnimations(names)}};
}

// The action list: every action, attacks with a hit spark on their targets, skills with a glow on the caster
// and a shake, the manual skills with a blackscreen as well.
std::string actionList(double refHeight) {
    // The height is cut to a whole number: a scale of 1.25 gives 137.5 and is written as 137. The
    // width stays 60 at any scale.
    std::string xml = "<Actions>\n  <Info refHeight=\"" + std::to_string(int(refHeight)) + "\" refWidth=\"60\"/>\n";
    for (int i = 1; i <= 29; ++i) {
        // The figure has no animation 28, so none is listed.
        if (i == 28) continue;
        // Room for two digits and the closing zero, which is enough because i stops at 29.
        char code[3];
        std::snprintf(code, sizeof code, "%02d", i);
        // Melee attacks and skills swing with a sound of their own.
        const bool swings = (i >= 13 && i <= 21);
        xml += "  <Action name=\"" + std::string(code) + "\"" + (swings ? " sound_fx=\"swing\"" : "") + ">";
        if ((i >= 13 && i <= 18) || (i >= 22 && i <= 24)) xml += "<Effect type=\"target\" name=\"hit_spark\"/>";
        // Ranged attacks send a bolt that reaches its target in 8 frames; the spark waits for it.
        if (i >= 22 && i <= 24) xml += "<Effect type=\"path\" name=\"bolt\" frame_length=\"8\" loop=\"true\"/>";
        // The come-out leaves a ring behind that outlives the action.
        if (i == 11) xml += "<Effect type=\"caster_bg\" name=\"arrive\"/>";
        // hit_spark and glow are folders that buildFigure() writes under the action's code,
        // whereas shake_target is one of the motions buildCommon() writes.
        if ((i >= 19 && i <= 21) || (i >= 25 && i <= 27))
            xml += "<Effect type=\"caster\" name=\"glow\"/><Effect type=\"target\" name=\"hit_spark\" delay=\"12\"/>"
                   "<Effect type=\"screen_shake_target\" name=\"shake_target\" delay=\"12\"/>";
        if (i == 21 || i == 27) xml += "<Effect type=\"blackscreen\" name=\"fx_blackscreen\"/>";
        xml += "</Action>\n";
    }
    // The four attack actions repeat the pattern: attack_01 has a spark without delay, the others
    // a glow and a spark delayed by 12.
    xml += "  <Action name=\"attack_01\" sound_fx=\"swing\"><Effect type=\"target\" name=\"hit_spark\"/></Action>\n";
    for (const char* code : {"attack_02", "attack_03", "attack_04"})
        xml += "  <Action name=\"" + std::string(code) + "\" sound_fx=\"swing\"><Effect type=\"caster\" name=\"glow\"/>"
               "<Effect type=\"target\" name=\"hit_spark\" delay=\"12\"/></Action>\n";
    return xml + "</Actions>\n";
}

image::Bitmap spot(int w, int h, uint32_t inner, uint32_t outer) {
    image::Bitmap b(w, h, 0);
    Canvas c(b);
    // The outer ellipse goes first and the inner one over it, taking the middle 60 percent: for 60
    // x 16 that is 36 x 9.6 at 12, 3.2.
    c.fillEllipse({0, 0, double(w), double(h)}, outer, outer);
    c.fillEllipse({w * 0.2, h * 0.2, w * 0.6, h * 0.6}, inner, inner);
    return b;
}

image::Bitmap box(int w, int h, uint32_t top, uint32_t bottom, double radius = 0) {
    image::Bitmap b(w, h, 0);
    Canvas(b).fillRoundRect({0, 0, double(w), double(h)}, radius, top, bottom);
    return b;
}

// A seven-segment digit of our own drawing, 28 px of figure between clear margins: a floating number lays its
// digits with each one overlapping its left neighbour by 8 px, which must fall on the margins, not on segments.
constexpr int kDigitMargin = 4;
image::Bitmap digit(char d, uint32_t fill) {
    // Segments run clockwise from the top bar "a" to the upper left "f", with "g" as the middle
    // bar. So '1' is the two right-hand bars and '7' adds the top one.
    static const std::map<char, const char*> segs = {{'0', "abcdef"}, {'1', "bc"},    {'2', "abdeg"}, {'3', "abcdg"},
                                                     {'4', "bcfg"},   {'5', "acdfg"}, {'6', "acdefg"}, {'7', "abc"},
                                                     {'8', "abcdefg"}, {'9', "abcdfg"}};
    // 36 wide in all: with an overlap of 8, digits follow each other every 28 pixels.
    image::Bitmap b(28 + 2 * kDigitMargin, 40, 0);
    Canvas c(b);
    const uint32_t edge = 0x000000C0;
    auto seg = [&](char s) {
        Box r;
        switch (s) {
            case 'a': r = {6, 2, 16, 6}; break;
            case 'b': r = {20, 5, 6, 15}; break;
            case 'c': r = {20, 20, 6, 15}; break;
            case 'd': r = {6, 32, 16, 6}; break;
            case 'e': r = {2, 20, 6, 15}; break;
            case 'f': r = {2, 5, 6, 15}; break;
            default: r = {6, 17, 16, 6}; break;
        }
        r.x += kDigitMargin;
        // The dark edge is the segment's box grown by one pixel on each side and painted before
        // the fill. It reaches from x 1 to 27 before the margin is added, so it stays within the
        // 28 pixels of the figure.
        c.fillRoundRect({r.x - 1, r.y - 1, r.w + 2, r.h + 2}, 3, edge, edge);
        c.fillRoundRect(r, 2, fill, fill);
    };
    // at() throws on a character that is not a digit.
    for (const char* s = segs.at(d); *s; ++s) seg(*s);
    return b;
}

}  // namespace

void BattleArtBuilder::build() const {
    // Without battle.json there is nothing to build, and the call returns without an error and
    // without touching the shared state.
    const fs::path src = content_ / "battle" / "battle.json";
    if (!fs::exists(src)) return;
    json desc = json::parse(std::ifstream(src));
    // Set before the battle classes are used below, so that files looked up under the install
    // folder are the ones being written here.
    runtime::Folders::setInstallDir(out_.string());
    // The figures' effect folders refer to the common motions: the common folders come first.
    buildCommon(desc);
    // The manager is set up after the common files exist and before the first InfoUnit is made.
    FightXmlInfoManager::resetForTests();
    FightXmlInfoManager::init(false);
    const json figures = desc.value("figures", json::array());
    for (const auto& f : figures) buildFigure(f);
    // Every figure's swing: one short noise burst, in each figure's sound folder.
    const json swing = {{"file", "swing"}, {"bpm", 600}, {"volume", 0.35},
                        {"voices", json::array({{{"wave", "noise"}, {"decay", 40}, {"notes", "C5:0.5"}}})}};
    // Rendered and encoded once; the loop below writes the same bytes for each figure. The file
    // name matches sound_fx="swing" in the action list.
    const std::vector<uint8_t> swingBytes = Mp3Synth::encode(Mp3Synth::render(swing));
    for (const auto& f : figures)
        writeBytes(out_ / "musics/hero" / f.at("resId").get<std::string>() / "swing.mp3", swingBytes);
    writeBytes(out_ / FightXmlInfoManager::CACHE_FILE, ArtCacheWriter::commonFile(FightXmlInfoManager::instance()));
    // The home avatars wear the look of the battle figure they name.
    std::map<std::string, json> looks;
    // If two figures share a resId, the later one's look is kept.
    for (const auto& f : figures) looks[f.at("resId").get<std::string>()] = f;
    for (const auto& h : desc.value("homeFigures", json::array())) {
        // A missing or unknown "look" gives an empty object, and the home figure is then drawn in
        // the default colours with the sword.
        auto look = looks.find(h.value("look", std::string()));
        buildHomeFigure(h, look == looks.end() ? json::object() : look->second);
    }
    // Released after the home figures, which still make InfoUnits of their own.
    FightXmlInfoManager::instance()->releaseAll();
    ResManager::instance().resetForTests();
}

void BattleArtBuilder::buildHomeFigure(const json& f, const json& look) const {
    // Follows buildFigure() on a smaller scale, with its own folder, the idle actions and one
    // effect. The look supplies the colours and weapon, while id and scale come from the home
    // entry.
    const std::string id = f.at("id").get<std::string>();
    const double scale = f.value("scale", 1.0);
    const std::string folder = "bone_art/figures/";
    const fs::path base = out_ / folder / id;
    json skeleton = figureSkeleton(id, scale);
    // Replaces the battle actions that figureSkeleton() put in; bones and slots stay as they are.
    skeleton["animations"] = homeAnimations();
    writeText(base / (id + ".json"), skeleton.dump());
    writeText(base / "texture.json", atlasDescription().dump());
    writeBytes(base / "texture.png", image::ImageDecoder::encodePng(figurePicture(look)));
    // The flourish lights the figure up with a glow of its own colour.
    writeText(base / "actions/action.xml",
              "<Actions>\n  <Info refHeight=\"" + std::to_string(int(110 * scale)) + "\" refWidth=\"" +
                  std::to_string(int(60 * scale)) +
                  "\"/>\n  <Action name=\"101\"/>\n  <Action name=\"102\"><Effect type=\"caster\" name=\"glow\"/></Action>\n"
                  "  <Action name=\"103\"/>\n</Actions>\n");
    std::vector<Sprite> own;
    // The mask keeps the colour and lowers a full alpha to half: 0x3070C0FF becomes 0x3070C080.
    own.push_back({"glow", spot(90, 90, colour(look, "body", "#3070C0") & 0xFFFFFF80, 0xFFFFFF20), std::nullopt});
    AtlasPacker::write(base / "textures", "fx", own);
    // Action code and effect name form the path, so 102 and glow must match the action.xml written
    // above. The offset -45 centres the 90-pixel picture on the figure.
    MotionWriter::writeMovie(base / "actions/102/glow",
                             movieOf({layer("glow", motion("glow", 30, {{"alpha", 0}}, {{"alpha", 1}}, -45, -100))}));
    // init() gets the folder because home figures do not live in the battle figures' place. It
    // runs after the files above are written, and the scale is set before unitFile() writes the
    // cache.
    auto unit = std::make_shared<InfoUnit>();
    unit->resId = id;
    unit->init(true, folder);
    unit->scaleFactor = scale;
    writeBytes(base / "actions.amf3", ArtCacheWriter::unitFile(unit));
    unit->dispose();
}

void BattleArtBuilder::buildFigure(const json& f) const {
    // Writes a battle figure's complete folder. The skeleton's scale is multiplied by 110 / 92,
    // about 1.2, so that a figure 92 high stands as tall as the refHeight of 110 in its action
    // list.
    const std::string resId = f.at("resId").get<std::string>();
    const double scale = f.value("scale", 1.0);
    const fs::path base = out_ / "bone_art/heros" / resId;
    // Drawn up to its reference height, so that its bar and name stand on its head, not above it in the air.
    writeText(base / (resId + ".json"), figureSkeleton(resId, scale * kRefHeight / kFigureHeight).dump());
    writeText(base / "texture.json", atlasDescription().dump());
    writeBytes(base / "texture.png", image::ImageDecoder::encodePng(figurePicture(f)));
    writeText(base / "actions/action.xml", actionList(kRefHeight * scale));
    // The unit's own pictures: its shadow and the pictures of its effect clips.
    std::vector<Sprite> own;
    // These names are the symbols the motions below refer to. The bolt has no picture of its own
    // and uses "spark" drawn flat.
    own.push_back({"shadow", spot(60, 16, 0x00000060, 0x00000030), std::nullopt});
    // Setting the low byte makes the rim opaque whatever alpha the weapon colour has.
    own.push_back({"spark", spot(40, 40, 0xFFFFFFFF, colour(f, "weapon", "#FFD060") | 0xFF), std::nullopt});
    own.push_back({"glow", spot(90, 90, colour(f, "body", "#3070C0") & 0xFFFFFF80, 0xFFFFFF20), std::nullopt});
    AtlasPacker::write(base / "textures", "fx", own);
    // Writes the clips the action list names for these codes. The range tests inside repeat those
    // of actionList(), so an effect added for a code there needs its clip here.
    for (int i = 13; i <= 27; ++i) {
        char code[3];
        std::snprintf(code, sizeof code, "%02d", i);
        const fs::path act = base / "actions" / code;
        // Offset -20 centres the 40-pixel spark; it grows from 0.4 to 1.4 of its size while it
        // fades out over 8 frames.
        MotionWriter::writeMovie(act / "hit_spark",
                                 movieOf({layer("spark", motion("spark", 8, {{"scaleX", 0.4}, {"scaleY", 0.4}},
                                                                {{"scaleX", 1.4}, {"scaleY", 1.4}, {"alpha", 0}}, -20, -80))}));
        if ((i >= 19 && i <= 21) || (i >= 25 && i <= 27))
            MotionWriter::writeMovie(act / "glow", movieOf({layer("glow", motion("glow", 20, {{"alpha", 1}}, {{"alpha", 0}},
                                                                                     -45, -100))}));
        if (i >= 22 && i <= 24)
            MotionWriter::writeMovie(act / "bolt", movieOf({layer("spark", motion("spark", 4, {{"scaleX", 0.5}, {"scaleY", 0.3}},
                                                                                  {{"scaleX", 0.7}, {"scaleY", 0.3}}, -20, -70))}));
        // Two equal keys, so the shadow stands still. Offsets -30 and -8 are half of its 60 x 16
        // picture, which centres it on the figure's foot point.
        writeText(act / "shadow.xml", MotionWriter::motionXml(motion("shadow", 2, json::object(), json::object(), -30, -8)));
    }
    for (const char* code : {"attack_01", "attack_02", "attack_03", "attack_04"}) {
        const fs::path act = base / "actions" / code;
        MotionWriter::writeMovie(act / "hit_spark",
                                 movieOf({layer("spark", motion("spark", 8, {{"scaleX", 0.4}, {"scaleY", 0.4}},
                                                                {{"scaleX", 1.4}, {"scaleY", 1.4}, {"alpha", 0}}, -20, -80))}));
        // attack_01 has no glow in the action list, so no clip is written for it.
        if (std::string(code) != "attack_01")
            MotionWriter::writeMovie(act / "glow", movieOf({layer("glow", motion("glow", 20, {{"alpha", 1}}, {{"alpha", 0}},
                                                                                     -45, -100))}));
        writeText(act / "shadow.xml", MotionWriter::motionXml(motion("shadow", 2, json::object(), json::object(), -30, -8)));
    }
    // Lasts 24 frames, while action 11 takes 0.6 at 30 frames a second, which is 18. Its name and
    // code match the "caster_bg" effect in the action list.
    MotionWriter::writeMovie(base / "actions" / "11" / "arrive",
                             movieOf({layer("glow", motion("glow", 24, {{"scaleX", 0.6}, {"scaleY", 0.2}, {"alpha", 1}},
                                                           {{"scaleX", 1.4}, {"scaleY", 0.4}, {"alpha", 0}}, -45, -10))}));
    writeText(base / "actions/01/shadow.xml", MotionWriter::motionXml(motion("shadow", 2, json::object(), json::object(), -30, -8)));
    // Comes last, when the figure's other files are in place, as the cache is written from this
    // unit. dispose() follows once the bytes are saved.
    auto unit = std::make_shared<InfoUnit>();
    unit->resId = resId;
    unit->init(true);
    unit->scaleFactor = scale;
    writeBytes(base / "actions.amf3", ArtCacheWriter::unitFile(unit));
    unit->dispose();
}

void BattleArtBuilder::buildCommon(const json& desc) const {
    // Packs the shared pictures into one atlas first, then writes the motions that refer to them
    // by picture name.
    const fs::path common = out_ / kCommon;
    // Pictures of the common atlas.
    std::vector<Sprite> pics;
    // Each prefix gets its ten digits in one colour, so "kc_" gives "kc_0" to "kc_9", 80 pictures
    // in all.
    const std::map<std::string, uint32_t> digitSets = {
        {"treatment_", 0x60E060FF}, {"self_damage_", 0xE04040FF}, {"kc_", 0xFFB020FF}, {"enemy_damage_k_", 0xFFE060FF},
        {"enemy_damage_n_", 0xFFFFFFFF}, {"nc_", 0xFFD0A0FF}, {"enemy_damage_bk_", 0xA0A0A0FF}, {"bkc_", 0xC0C0FFFF}};
    for (const auto& [prefix, fill] : digitSets)
        for (char d = '0'; d <= '9'; ++d) pics.push_back({prefix + d, digit(d, fill), std::nullopt});
    for (int w = 1; w <= 10; ++w) {
        // Wave numbers: the digits of the number side by side.
        const std::string text = std::to_string(w);
        // The digits are laid 28 apart with overlapping margins: "10" is 2 * 28 + 8 = 64 wide, and
        // its second digit fills 28 to 64 exactly.
        image::Bitmap b(int(28 * text.size()) + 2 * kDigitMargin, 40, 0);
        Canvas c(b);
        for (size_t i = 0; i < text.size(); ++i) c.draw(digit(text[i], 0xFFF0C0FF), int(28 * i), 0);
        pics.push_back({text, std::move(b), std::nullopt});
    }
    pics.push_back({"fx_blackscreen", box(64, 64, 0x000000C0, 0x000000C0), std::nullopt});
    pics.push_back({"flash_bg", box(64, 64, 0xFFFFFF90, 0xFFF0C090), std::nullopt});
    pics.push_back({"flash_fg", spot(64, 64, 0xFFFFFFFF, 0xFFFFFF00), std::nullopt});
    // Gives "skill_name1" to "skill_name8"; the combined leader clip below uses the first.
    for (int i = 1; i <= 8; ++i) pics.push_back({"skill_name" + std::to_string(i), box(200, 48, 0xF0C040FF, 0xA06010FF, 12), std::nullopt});
    pics.push_back({"ring_ally", spot(80, 24, 0x00000000, 0x40FF60C0), std::nullopt});
    pics.push_back({"ring_enemy", spot(80, 24, 0x00000000, 0xFF4040C0), std::nullopt});
    pics.push_back({"ring_click", spot(50, 16, 0x00000000, 0xFFFFFFC0), std::nullopt});
    pics.push_back({"lane_band", box(200, 60, 0xFFFFFF30, 0xFFFFFF10, 8), std::nullopt});
    pics.push_back({"ring_select", spot(100, 30, 0x00000000, 0xFFE040E0), std::nullopt});
    pics.push_back({"banner_wave", box(360, 90, 0x3050A0E0, 0x102040E0, 20), std::nullopt});
    pics.push_back({"banner_final", box(360, 90, 0xA03030E0, 0x401010E0, 20), std::nullopt});
    pics.push_back({"banner_clear", box(360, 90, 0xE0B030E0, 0x806010E0, 20), std::nullopt});
    pics.push_back({"speed_lines", box(960, 300, 0xFFFFFF40, 0x4060FF80), std::nullopt});
    pics.push_back({"hitfx", spot(48, 48, 0xFFFFFFFF, 0xFFA030A0), std::nullopt});
    pics.push_back({"text_miss", box(80, 30, 0xC0C0C0FF, 0x808080FF, 6), std::nullopt});
    pics.push_back({"buff_ring", spot(90, 28, 0x00000000, 0x80C0FFA0), std::nullopt});
    // Maps a buff clip's name to a colour. A name listed here gets its own spot; clips without one
    // fall back to "buff_ring" further down.
    const json buffs = desc.value("buffPictures", json::object());
    for (const auto& [name, c] : buffs.items())
        pics.push_back({name, spot(40, 40, parseColor(c.get<std::string>()), 0xFFFFFF40), std::nullopt});
    // The packer refuses repeated names, so a buff picture called like one of the pictures above,
    // for example "hitfx", stops the build with a PackError.
    AtlasPacker::write(out_ / kCommonTextures, "fight_common", pics);

    auto movie = [&](const std::string& name, std::initializer_list<json> layers) {
        MotionWriter::writeMovie(common / "multilayer" / name, movieOf(layers));
    };
    auto pulse = [](const std::string& symbol, int frames, double x, double y) {
        return layer(symbol, motion(symbol, frames, {{"alpha", 0.6}}, {{"alpha", 1}}, x, y));
    };
    // The offsets are half the picture's size, so 80 x 24 is placed at -40, -12 and the ring is
    // centred on its point. lane_band below is placed by its top-left corner instead.
    movie("ally_selected", {pulse("ring_ally", 20, -40, -12)});
    movie("enemy_selected", {pulse("ring_enemy", 20, -40, -12)});
    movie("click_ground", {pulse("ring_click", 12, -25, -8)});
    movie("click_ground_bg", {pulse("lane_band", 12, 0, 0)});
    // Starts at 1.6 times its size and closes in to normal size within 10 frames.
    movie("select_target", {layer("ring_select", motion("ring_select", 10, {{"scaleX", 1.6}, {"scaleY", 1.6}},
                                                        {{"scaleX", 1}, {"scaleY", 1}}, -50, -15))});
    // Builds its layer list by hand because the number layer is optional, which the fixed list
    // taken by movie() does not allow. At x 460 the 360-wide banner is centred on 640, the middle
    // of a 1280-wide screen.
    auto banner = [&](const std::string& name, const std::string& pic, bool number) {
        json layers = json::array();
        if (number) layers.push_back(layer("1", motion("1", 45, {{"alpha", 0}}, {{"alpha", 1}}, 600, 330)));
        layers.push_back(layer(pic, motion(pic, 45, {{"alpha", 0}, {"scaleX", 1.3}}, {{"alpha", 1}, {"scaleX", 1}}, 460, 310)));
        MotionWriter::writeMovie(common / "multilayer" / name, json{{"layers", layers}});
    };
    banner("fight_wave", "banner_wave", true);
    banner("fight_finalwave", "banner_final", false);
    banner("fight_clear", "banner_clear", false);
    movie("leader_skill", {layer("char_img_dummy", motion("char_img_dummy", 40, {{"x", -300}}, {{"x", 200}}, 0, 80)),
                           layer("speed_lines", motion("speed_lines", 40, {{"alpha", 0.2}}, {{"alpha", 1}}, 0, 200))});
    // The two heroes come from opposite sides: hero1 moves from -300 to 100 and hero2 from 1300 to
    // 800, starting beyond the right edge of a 1280-wide screen.
    movie("leader_skill_combined",
          {layer("skill_name1", motion("skill_name1", 40, {{"alpha", 0}}, {{"alpha", 1}}, 540, 500)),
           layer("hero1", motion("hero1", 40, {{"x", -300}}, {{"x", 100}}, 0, 80)),
           layer("hero2", motion("hero2", 40, {{"x", 1300}}, {{"x", 800}}, 0, 80)),
           layer("speed_lines", motion("speed_lines", 40, {{"alpha", 0.2}}, {{"alpha", 1}}, 0, 200))});
    movie("text_miss", {layer("text_miss", motion("text_miss", 20, {{"y", 0}}, {{"y", -40}, {"alpha", 0}}, -40, -120))});
    for (const char* fx : {"hitfx_01", "hitfx_02"})
        movie(fx, {layer("hitfx", motion("hitfx", 8, {{"scaleX", 0.5}, {"scaleY", 0.5}},
                                         {{"scaleX", 1.5}, {"scaleY", 1.5}, {"alpha", 0}}, -24, -80))});
    for (int type : {2, 3, 4, 17, 18, 19, 20, 21, 22, 31, 33, 101, 102, 107, 108, 301, 302, 303, 305, 306, 307, 308, 309, 310, 350, 351})
        for (bool debuff : {false, true}) {
            // If two types share a clip name, the later one writes the same content again, because
            // the picture depends on the name alone.
            const std::string clip = FightXmlInfoManager::buffClipName(type, debuff);
            const std::string pic = buffs.contains(clip) ? clip : "buff_ring";
            movie(clip, {pulse(pic, 24, -20, -20)});
        }
    // Plain motions: floating numbers, shakes.
    writeText(common / "num_normal.xml", MotionWriter::motionXml(motion("num", 24, {{"y", 0}}, {{"y", -60}, {"alpha", 0}})));
    writeText(common / "num_critical.xml",
              MotionWriter::motionXml(motion("num", 30, {{"scaleX", 1.6}, {"scaleY", 1.6}}, {{"y", -80}, {"alpha", 0}})));
    auto shake = [](int amp) {
        json keys = json::array();
        // Swings from side to side and dies down: amp 8 gives 8, -7, 6, -5, 4, -3, 2, -1, and the
        // key after the loop ends at 0. Dividing by 8.0 keeps fractions, so amp 4 gives -3.5 as
        // its second value.
        for (int i = 0; i < 8; ++i) keys.push_back({{"index", i}, {"x", (i % 2 ? -amp : amp) * (8 - i) / 8.0}, {"tween", true}});
        keys.push_back({{"index", 8}, {"x", 0}});
        // Nine frames, because the keys run from index 0 to 8.
        return json{{"duration", 9}, {"source", {{"x", 0}, {"y", 0}}}, {"keys", keys}};
    };
    // The strength is the largest shift: 4 for the attacker, 8 for the target and 12 for the win.
    writeText(common / "shake_attacker.xml", MotionWriter::motionXml(shake(4)));
    writeText(common / "shake_target.xml", MotionWriter::motionXml(shake(8)));
    writeText(common / "screen_shake_win.xml", MotionWriter::motionXml(shake(12)));
    // Fades in and stays at its last key; the picture itself has alpha 0xC0, so the screen behind
    // remains faintly visible.
    writeText(common / "fx_blackscreen.xml", MotionWriter::motionXml(motion("fx_blackscreen", 30, {{"alpha", 0}}, {{"alpha", 1}})));
    writeText(common / "flashscreen/fs_white/bg.xml", MotionWriter::motionXml(motion("flash_bg", 20, {{"alpha", 1}}, {{"alpha", 0}})));
    writeText(common / "flashscreen/fs_white/fg.xml", MotionWriter::motionXml(motion("flash_fg", 20, {{"scaleX", 0.5}}, {{"scaleX", 2}, {"alpha", 0}})));
    // The names tie four things together: astro_burst is the movie written below, fs_white the
    // folder of the two motions above, and flash_fg and flash_bg are pictures in the common atlas.
    writeText(common / "astrolabe/astrolabe_skill.xml",
              "<AstrolabeSkills>\n  <Action name=\"astro_001\"><Effect type=\"top\" name=\"astro_burst\"/>"
              "<Effect type=\"flashscreen\" name=\"fs_white\" res1=\"flash_fg\" res2=\"flash_bg\"/></Action>\n"
              "</AstrolabeSkills>\n");
    // Enlarges the small hit picture to six times its size while it fades out over 20 frames.
    MotionWriter::writeMovie(common / "astrolabe/astro_burst",
                             movieOf({layer("hitfx", motion("hitfx", 20, {{"scaleX", 1}}, {{"scaleX", 6}, {"scaleY", 6}, {"alpha", 0}},
                                                            600, 300))}));
}

}  // namespace vt::content
