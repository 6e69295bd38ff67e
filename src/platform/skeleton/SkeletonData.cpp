/*
 * Turns skeleton JSON into a SkeletonData whose cross references are indices instead of names.
 * SkeletonParser reads bones, slots, draw order, event names and animations in that order, because
 * each step looks up names stored by the ones before it. The small helpers above it read one value
 * or one key list and pass the place along for error messages. A refusal throws, so a caller gets
 * either a complete skeleton or none. The find methods search the finished data and are also used
 * during the parse.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/JsonRead.h"
#include "platform/skeleton/SkeletonError.h"

namespace vt::skeleton {

using json_read::Json;

namespace {
constexpr const char* KIND = "skeleton data";

// idx() and mem() build the place named in errors: idx("bones", 3) gives "bones[3]", and mem() on
// that with "name" gives "bones[3].name".
std::string idx(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }
std::string mem(const std::string& where, const std::string& key) { return where + "." + key; }

[[noreturn]] void fail(const std::string& where, const std::string& what) { json_read::fail(KIND, where, what); }

double num(const Json& o, const char* key, double def, const std::string& where) {
    return json_read::number(o, key, def, KIND, where);
}

// Without a default the name must be present and not empty. With one, an empty text comes back as
// it is, and the caller decides what it means.
std::string name(const Json& o, const char* key, const std::string& where, const char* def = nullptr) {
    std::string s = json_read::text(o, key, KIND, where, SkeletonData::MAX_NAME_BYTES, def);
    if (!def && s.empty()) fail(mem(where, key), "empty name");
    return s;
}

const Json& arr(const Json& o, const char* key, const std::string& where, size_t max, bool optional = true) {
    return json_read::array(o, key, KIND, where, max, optional);
}
const Json& obj(const Json& o, const char* key, const std::string& where, size_t max, bool optional = true) {
    return json_read::object(o, key, KIND, where, max, optional);
}

// Needed before reading members: a lookup in a JSON number or text finds nothing, so a stray value
// in a list would otherwise pass as an entry made up of defaults.
void requireObject(const Json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "not an object");
}

// An absent curve means linear. Unknown words are refused rather than treated as linear, so a
// misspelling does not silently change the motion.
Curve curve(const Json& o, const std::string& where) {
    std::string c = json_read::text(o, "curve", KIND, where, 16, "linear");
    if (c == "linear") return Curve::Linear;
    if (c == "stepped") return Curve::Stepped;
    fail(mem(where, "curve"), "\"" + c + "\" is neither \"linear\" nor \"stepped\"");
}

// "RRGGBBAA" or "RRGGBB" in hexadecimal.
Color color(const Json& o, const char* key, const std::string& where) {
    // An absent colour is opaque white.
    std::string s = json_read::text(o, key, KIND, where, 8, "ffffffff");
    if (s.size() != 8 && s.size() != 6) fail(mem(where, key), "colour \"" + s + "\" is not RRGGBBAA");
    // Opaque alpha is added before the loop, which then has four pairs to read in either form.
    if (s.size() == 6) s += "ff";
    Color c;
    for (int i = 0; i < 4; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = s[size_t(i * 2 + k)];
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) fail(mem(where, key), "colour \"" + s + "\" is not hexadecimal");
            // Two hexadecimal digits make one channel: "80" gives 8 * 16 + 0 = 128, stored as 128
            // / 255, about 0.502.
            v = v * 16 + d;
        }
        c[size_t(i)] = v / 255.0;
    }
    return c;
}

// Key times lie in [0, MAX_TIME] and never go back.
double keyTime(const Json& k, const std::string& where, double previous) {
    // An absent time reads as 0, so it only passes while the keys before it are at 0 too. Equal
    // times are allowed: after a key at 0.5, another at 0.5 passes and one at 0.4 does not.
    double t = num(k, "time", 0, where);
    if (t < 0 || t > SkeletonData::MAX_TIME)
        fail(mem(where, "time"), "outside 0.." + std::to_string(int(SkeletonData::MAX_TIME)) + " seconds");
    if (t < previous) fail(mem(where, "time"), "earlier than the key before it");
    return t;
}

// Reads one list of x/y keys. The caller chooses what a missing x or y means, and duration is only
// ever raised, so one variable can be passed through several lists to collect their latest key
// time.
std::vector<VectorKey> vectorKeys(const Json& tl, const char* key, const std::string& where, double defX,
                                  double defY, double& duration) {
    std::vector<VectorKey> out;
    const Json& keys = arr(tl, key, where, SkeletonData::MAX_KEYS);
    double prev = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string w = idx(mem(where, key), i);
        requireObject(keys[i], w);
        VectorKey k;
        // prev takes the new time as well, which makes the next key compare against this one.
        k.time = prev = keyTime(keys[i], w, prev);
        k.x = num(keys[i], "x", defX, w);
        k.y = num(keys[i], "y", defY, w);
        k.curve = curve(keys[i], w);
        out.push_back(k);
        duration = std::max(duration, k.time);
    }
    return out;
}
}  // namespace

// The index is what slots and attachment keys store; -1 stands for none.
int SlotData::findAttachment(std::string_view n) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == n) return int(i);
    return -1;
}

// Returns a position in the stored bone list, so during the parse it may be called only once
// bones() has put that list in its final order.
int SkeletonData::findBone(std::string_view n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return int(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return int(i);
    return -1;
}

// Null when there is no such animation. The pointer refers into the animations vector and would
// dangle if that vector grew or was destroyed.
const AnimationData* SkeletonData::findAnimation(std::string_view n) const {
    auto it = animationIndex_.find(n);
    return it == animationIndex_.end() ? nullptr : &animations[size_t(it->second)];
}

// The steps of the parse, as static functions that fill the SkeletonData passed to them. They hold
// no state of their own; what one step needs from another it finds in that object.
class SkeletonParser {
public:
    static std::shared_ptr<SkeletonData> parse(std::string_view text) {
        Json root = json_read::parseBounded(text, SkeletonData::MAX_TEXT_BYTES, SkeletonData::MAX_DEPTH,
                                              SkeletonData::MAX_VALUES, KIND);
        requireObject(root, "root");
        std::string format = json_read::text(root, "format", KIND, "", 64);
        if (format != "vantor-skeleton") fail("format", "\"" + format + "\" is not \"vantor-skeleton\"");
        double version = json_read::requiredNumber(root, "version", KIND, "");
        if (version != 1) fail("version", "version " + std::to_string(version) + " is not 1");

        auto d = std::make_shared<SkeletonData>();
        d->name = name(root, "name", "");
        d->frameRate = num(root, "frameRate", 30, "");
        if (d->frameRate <= 0 || d->frameRate > 240) fail("frameRate", "outside 1..240");
        // The order matters: slots name bones, a draw order must match the number of slots, and
        // animations refer to bones, slots and events.
        bones(root, *d);
        slots(root, *d);
        drawOrder(root, *d);
        const Json& events = arr(root, "events", "", SkeletonData::MAX_EVENTS);
        for (size_t i = 0; i < events.size(); ++i) {
            // The type is tested first because get_ref() on anything but a text would throw the
            // library's own exception.
            if (!events[i].is_string() || events[i].get_ref<const std::string&>().empty() ||
                events[i].get_ref<const std::string&>().size() > SkeletonData::MAX_NAME_BYTES)
                fail(idx("events", i), "not an event name");
            d->events.push_back(events[i].get<std::string>());
        }
        const Json& anims = obj(root, "animations", "", SkeletonData::MAX_ANIMATIONS);
        for (auto it = anims.begin(); it != anims.end(); ++it) {
            if (it.key().empty() || it.key().size() > SkeletonData::MAX_NAME_BYTES)
                fail("animations", "an animation name is empty or too long");
            // The index is taken before the push, so it is the position the new animation is about
            // to get: 0 for the first.
            d->animationIndex_[it.key()] = int(d->animations.size());
            d->animations.push_back(animation(it.key(), it.value(), *d));
        }
        return d;
    }

private:
    // Works in two passes: the first reads the bones in text order with their parents as names,
    // the second resolves those names, rejects cycles and stores the bones sorted by depth.
    static void bones(const Json& root, SkeletonData& d) {
        const Json& list = arr(root, "bones", "", SkeletonData::MAX_BONES, false);
        if (list.empty()) fail("bones", "no bone");
        std::vector<BoneData> raw;
        std::vector<std::string> parents;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string w = idx("bones", i);
            const Json& b = list[i];
            requireObject(b, w);
            BoneData bone;
            bone.name = name(b, "name", w);
            // Parents, slots and timelines refer to bones by name, so a name must lead to one bone
            // only.
            for (const auto& other : raw)
                if (other.name == bone.name) fail(mem(w, "name"), "second bone called \"" + bone.name + "\"");
            parents.push_back(json_read::text(b, "parent", KIND, w, SkeletonData::MAX_NAME_BYTES, ""));
            bone.x = num(b, "x", 0, w);
            bone.y = num(b, "y", 0, w);
            bone.rotation = num(b, "rotation", 0, w);
            bone.scaleX = num(b, "scaleX", 1, w);
            bone.scaleY = num(b, "scaleY", 1, w);
            bone.shearX = num(b, "shearX", 0, w);
            bone.shearY = num(b, "shearY", 0, w);
            raw.push_back(bone);
        }
        // Parents by name may come after their children in the text; the stored order puts every parent first.
        size_t n = raw.size();
        // Holds indices in text order, with -1 for a bone without a parent. More than one such
        // bone is allowed.
        std::vector<int> parentOf(n, -1);
        for (size_t i = 0; i < n; ++i) {
            if (parents[i].empty()) continue;
            int p = -1;
            for (size_t k = 0; k < n; ++k)
                if (raw[k].name == parents[i]) p = int(k);
            if (p < 0) fail(mem(idx("bones", i), "parent"), "unknown bone \"" + parents[i] + "\"");
            if (size_t(p) == i) fail(mem(idx("bones", i), "parent"), "a bone cannot be its own parent");
            parentOf[i] = p;
        }
        // The depth of a bone is the number of its ancestors. Without a cycle that is at most n -
        // 1, so counting past n proves one: with two bones that are each other's parent, the third
        // step fails. Without this limit the walk would not end.
        std::vector<int> depth(n, -1);
        for (size_t i = 0; i < n; ++i) {
            int steps = 0;
            for (int p = parentOf[i]; p >= 0; p = parentOf[size_t(p)])
                if (++steps > int(n)) fail(mem(idx("bones", i), "parent"), "the parents of \"" + raw[i].name +
                                                                          "\" form a cycle");
            depth[i] = steps;
        }
        std::vector<int> order(n);
        for (size_t i = 0; i < n; ++i) order[i] = int(i);
        // A parent is one level shallower than its child, so sorting by depth puts it first; the
        // stable sort keeps text order within a level. For hand (child of arm), root, arm (child
        // of root) the depths are 2, 0, 1 and order becomes {1, 2, 0}.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[size_t(a)] < depth[size_t(b)]; });
        // The inverse of order, from text position to stored position. In the example above it is
        // {2, 0, 1}.
        std::vector<int> newIndex(n);
        for (size_t i = 0; i < n; ++i) newIndex[size_t(order[i])] = int(i);
        for (size_t i = 0; i < n; ++i) {
            BoneData b = raw[size_t(order[i])];
            int p = parentOf[size_t(order[i])];
            // The parent index still refers to the text order and has to be translated: hand has
            // parent 2 there, which becomes 1, the stored place of arm.
            b.parent = p < 0 ? -1 : newIndex[size_t(p)];
            d.bones.push_back(std::move(b));
        }
    }

    static void slots(const Json& root, SkeletonData& d) {
        const Json& list = arr(root, "slots", "", SkeletonData::MAX_SLOTS);
        for (size_t i = 0; i < list.size(); ++i) {
            std::string w = idx("slots", i);
            const Json& s = list[i];
            requireObject(s, w);
            SlotData slot;
            slot.name = name(s, "name", w);
            // d.slots holds only the slots read so far, so a match means that the name has been
            // used before.
            if (d.findSlot(slot.name) >= 0) fail(mem(w, "name"), "second slot called \"" + slot.name + "\"");
            std::string bone = name(s, "bone", w);
            slot.bone = d.findBone(bone);
            if (slot.bone < 0) fail(mem(w, "bone"), "unknown bone \"" + bone + "\"");
            slot.color = color(s, "color", w);
            // The library keeps object members sorted by key, so attachment indices follow the
            // names and not the text: "b" written before "a" still gives a index 0 and b index 1.
            const Json& atts = obj(s, "attachments", w, SkeletonData::MAX_ATTACHMENTS_PER_SLOT);
            for (auto it = atts.begin(); it != atts.end(); ++it) {
                std::string aw = mem(mem(w, "attachments"), it.key());
                if (it.key().empty() || it.key().size() > SkeletonData::MAX_NAME_BYTES)
                    fail(mem(w, "attachments"), "an attachment name is empty or too long");
                requireObject(it.value(), aw);
                AttachmentData a;
                a.name = it.key();
                a.region = name(it.value(), "region", aw, "");
                // An attachment that names no region uses the region called like itself. Whether
                // an atlas has that region is not checked here.
                if (a.region.empty()) a.region = a.name;
                a.x = num(it.value(), "x", 0, aw);
                a.y = num(it.value(), "y", 0, aw);
                a.rotation = num(it.value(), "rotation", 0, aw);
                a.scaleX = num(it.value(), "scaleX", 1, aw);
                a.scaleY = num(it.value(), "scaleY", 1, aw);
                slot.attachments.push_back(std::move(a));
            }
            // Read after the attachments, since the name is looked up among them. An absent or
            // empty name leaves the slot's default in place.
            std::string setup = json_read::text(s, "attachment", KIND, w, SkeletonData::MAX_NAME_BYTES, "");
            if (!setup.empty()) {
                slot.attachment = slot.findAttachment(setup);
                if (slot.attachment < 0) fail(mem(w, "attachment"), "unknown attachment \"" + setup + "\"");
            }
            d.slots.push_back(std::move(slot));
        }
    }

    // A permutation of the slot indices.
    static std::vector<int> permutation(const Json& list, const std::string& where, size_t slotCount) {
        // The right length, the range test and the ban on repeats together ensure that each slot
        // appears exactly once: for three slots [2,0,1] passes, while [2,0,0] would draw one slot
        // twice and leave another out.
        if (!list.is_array()) fail(where, "not an array");
        if (list.size() != slotCount)
            fail(where, std::to_string(list.size()) + " entries for " + std::to_string(slotCount) + " slots");
        std::vector<int> out;
        std::vector<bool> seen(slotCount, false);
        for (size_t i = 0; i < list.size(); ++i) {
            // A number written with a fraction, even 1.0, is not an integer to the library and is
            // refused.
            if (!list[i].is_number_integer()) fail(idx(where, i), "not a slot index");
            long long v = list[i].get<long long>();
            if (v < 0 || size_t(v) >= slotCount)
                fail(idx(where, i), "slot index " + std::to_string(v) + " outside 0.." + std::to_string(slotCount - 1));
            if (seen[size_t(v)]) fail(idx(where, i), "slot index " + std::to_string(v) + " listed twice");
            seen[size_t(v)] = true;
            out.push_back(int(v));
        }
        return out;
    }

    static void drawOrder(const Json& root, SkeletonData& d) {
        if (root.contains("drawOrder")) {
            d.drawOrder = permutation(root["drawOrder"], "drawOrder", d.slots.size());
        } else {
            // Without a given order, slots are drawn as listed, the first one at the back.
            for (size_t i = 0; i < d.slots.size(); ++i) d.drawOrder.push_back(int(i));
        }
    }

    // Reads the timelines of one animation, turning bone, slot, attachment and event names into
    // indices of d. Along the way end collects the latest key time of them all, which the duration
    // is checked against last.
    static AnimationData animation(const std::string& animName, const Json& a, const SkeletonData& d) {
        std::string w = mem("animations", animName);
        requireObject(a, w);
        AnimationData out;
        out.name = animName;
        double end = 0;
        const Json& bones = obj(a, "bones", w, SkeletonData::MAX_BONES);
        for (auto it = bones.begin(); it != bones.end(); ++it) {
            std::string bw = mem(mem(w, "bones"), it.key());
            requireObject(it.value(), bw);
            BoneTimeline tl;
            tl.bone = d.findBone(it.key());
            if (tl.bone < 0) fail(bw, "unknown bone \"" + it.key() + "\"");
            // The defaults are the neutral values, 0 for an offset or shear and 1 for a scale, so
            // a key may give just the axis it changes.
            tl.translate = vectorKeys(it.value(), "translate", bw, 0, 0, end);
            tl.scale = vectorKeys(it.value(), "scale", bw, 1, 1, end);
            tl.shear = vectorKeys(it.value(), "shear", bw, 0, 0, end);
            const Json& rot = arr(it.value(), "rotate", bw, SkeletonData::MAX_KEYS);
            // Key order matters only within one list, so prev starts at 0 again for each.
            double prev = 0;
            for (size_t i = 0; i < rot.size(); ++i) {
                std::string kw = idx(mem(bw, "rotate"), i);
                requireObject(rot[i], kw);
                AngleKey k;
                k.time = prev = keyTime(rot[i], kw, prev);
                k.angle = num(rot[i], "angle", 0, kw);
                k.curve = curve(rot[i], kw);
                tl.rotate.push_back(k);
                end = std::max(end, k.time);
            }
            out.bones.push_back(std::move(tl));
        }
        const Json& slots = obj(a, "slots", w, SkeletonData::MAX_SLOTS);
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            std::string sw = mem(mem(w, "slots"), it.key());
            requireObject(it.value(), sw);
            SlotTimeline tl;
            tl.slot = d.findSlot(it.key());
            if (tl.slot < 0) fail(sw, "unknown slot \"" + it.key() + "\"");
            // Attachment indices belong to a slot, so the keys below must be resolved in this one;
            // the same name may have another index elsewhere.
            const SlotData& slot = d.slots[size_t(tl.slot)];
            const Json& colors = arr(it.value(), "color", sw, SkeletonData::MAX_KEYS);
            double prev = 0;
            for (size_t i = 0; i < colors.size(); ++i) {
                std::string kw = idx(mem(sw, "color"), i);
                requireObject(colors[i], kw);
                ColorKey k;
                k.time = prev = keyTime(colors[i], kw, prev);
                k.color = color(colors[i], "color", kw);
                k.curve = curve(colors[i], kw);
                tl.color.push_back(k);
                end = std::max(end, k.time);
            }
            const Json& atts = arr(it.value(), "attachment", sw, SkeletonData::MAX_KEYS);
            prev = 0;
            for (size_t i = 0; i < atts.size(); ++i) {
                std::string kw = idx(mem(sw, "attachment"), i);
                requireObject(atts[i], kw);
                AttachmentKey k;
                k.time = prev = keyTime(atts[i], kw, prev);
                // An absent or null name hides the slot from this key on. An empty text does not:
                // it is looked up like other names and refused, as no attachment has an empty
                // name.
                if (!atts[i].contains("name") || atts[i]["name"].is_null()) {
                    k.attachment = -1;
                } else {
                    std::string n = json_read::text(atts[i], "name", KIND, kw, SkeletonData::MAX_NAME_BYTES);
                    k.attachment = slot.findAttachment(n);
                    if (k.attachment < 0) fail(mem(kw, "name"), "unknown attachment \"" + n + "\"");
                }
                tl.attachment.push_back(k);
                end = std::max(end, k.time);
            }
            out.slots.push_back(std::move(tl));
        }
        const Json& orders = arr(a, "drawOrder", w, SkeletonData::MAX_KEYS);
        double prev = 0;
        for (size_t i = 0; i < orders.size(); ++i) {
            std::string kw = idx(mem(w, "drawOrder"), i);
            requireObject(orders[i], kw);
            DrawOrderKey k;
            k.time = prev = keyTime(orders[i], kw, prev);
            // Must come before the access below, because operator[] on a const object requires the
            // key to exist.
            if (!orders[i].contains("order")) fail(mem(kw, "order"), "missing");
            // Each key carries the complete order rather than a change to the one before, so a key
            // can be applied without those preceding it.
            k.order = permutation(orders[i]["order"], mem(kw, "order"), d.slots.size());
            out.drawOrder.push_back(std::move(k));
            end = std::max(end, k.time);
        }
        const Json& events = arr(a, "events", w, SkeletonData::MAX_KEYS);
        prev = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            std::string kw = idx(mem(w, "events"), i);
            requireObject(events[i], kw);
            EventKey k;
            k.time = prev = keyTime(events[i], kw, prev);
            std::string n = name(events[i], "name", kw);
            // Takes the first match, so if the list holds a name twice, keys refer to the earlier
            // entry.
            auto e = std::find(d.events.begin(), d.events.end(), n);
            if (e == d.events.end()) fail(mem(kw, "name"), "unknown event \"" + n + "\"");
            k.event = int(e - d.events.begin());
            double iv = num(events[i], "int", 0, kw);
            // Both tests precede the cast, as converting a double outside the range of int is
            // undefined. 2.0 is accepted as 2, and 2.5 is refused.
            if (iv != std::trunc(iv) || std::fabs(iv) > 2147483647.0) fail(mem(kw, "int"), "not a 32-bit integer");
            k.intValue = int(iv);
            k.floatValue = num(events[i], "float", 0, kw);
            k.stringValue = json_read::text(events[i], "string", KIND, kw, SkeletonData::MAX_NAME_BYTES, "");
            out.events.push_back(std::move(k));
            end = std::max(end, k.time);
        }
        // By default the animation ends at its last key, or has length 0 when it has no keys. A
        // longer duration is allowed and a shorter one is not: with the last key at 1.2, a
        // duration of 2 passes and 1 is refused.
        out.duration = num(a, "duration", end, w);
        if (out.duration < end || out.duration > SkeletonData::MAX_TIME)
            fail(mem(w, "duration"), "shorter than its last key or longer than " +
                                         std::to_string(int(SkeletonData::MAX_TIME)) + " seconds");
        return out;
    }
};

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view json) { return SkeletonParser::parse(json); }

}  // namespace vt::skeleton
