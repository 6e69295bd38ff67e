/*
 * Turns the JSON text of an atlas description into a table of picture regions, or throws at the
 * first thing it refuses. The picture size is read before the regions because each region is
 * checked against it. Reading goes through the json_read helpers, with whole() adding the integer
 * and range test. findRegion() then serves lookups by name from the finished table.
 */
#include "platform/skeleton/AtlasData.h"

#include <cmath>

#include "platform/skeleton/JsonRead.h"
#include "platform/skeleton/SkeletonData.h"

namespace vt::skeleton {

using json_read::Json;

namespace {
constexpr const char* KIND = "atlas description";

[[noreturn]] void fail(const std::string& where, const std::string& what) { json_read::fail(KIND, where, what); }

// Reads a required number as a double and narrows it only after the tests, so the cast to int is
// exact: 3.0 passes as 3, while 3.5 is refused.
int whole(const Json& o, const char* key, const std::string& where, int lo, int hi) {
    double v = json_read::requiredNumber(o, key, KIND, where);
    if (v != std::trunc(v) || v < lo || v > hi)
        fail(where + "." + key, "not a whole number in " + std::to_string(lo) + ".." + std::to_string(hi));
    return int(v);
}
}  // namespace

// Null means no such region. The pointer refers into the map, so it lasts no longer than the atlas
// does.
const AtlasRegion* AtlasData::findRegion(std::string_view name) const {
    auto it = regions.find(name);
    return it == regions.end() ? nullptr : &it->second;
}

std::shared_ptr<AtlasData> AtlasData::parse(std::string_view text) {
    Json root = json_read::parseBounded(text, MAX_TEXT_BYTES, 8, MAX_VALUES, KIND);
    if (!root.is_object()) fail("root", "not an object");
    std::string format = json_read::text(root, "format", KIND, "", 64);
    if (format != "vantor-atlas") fail("format", "\"" + format + "\" is not \"vantor-atlas\"");
    if (json_read::requiredNumber(root, "version", KIND, "") != 1) fail("version", "not 1");
    auto a = std::make_shared<AtlasData>();
    a->image = json_read::text(root, "image", KIND, "", SkeletonData::MAX_NAME_BYTES, "");
    a->width = whole(root, "width", "", 1, MAX_PICTURE_SIDE);
    a->height = whole(root, "height", "", 1, MAX_PICTURE_SIDE);
    // The member must be present, but it may be an empty object.
    const Json& regions = json_read::object(root, "regions", KIND, "", MAX_REGIONS, false);
    for (auto it = regions.begin(); it != regions.end(); ++it) {
        std::string w = "regions." + it.key();
        if (it.key().empty() || it.key().size() > SkeletonData::MAX_NAME_BYTES)
            fail("regions", "a region name is empty or too long");
        if (!it.value().is_object()) fail(w, "not an object");
        AtlasRegion r;
        r.x = whole(it.value(), "x", w, 0, MAX_PICTURE_SIDE);
        r.y = whole(it.value(), "y", w, 0, MAX_PICTURE_SIDE);
        r.width = whole(it.value(), "width", w, 1, MAX_PICTURE_SIDE);
        r.height = whole(it.value(), "height", w, 1, MAX_PICTURE_SIDE);
        // A region may touch the edge: in a picture 100 wide, x 60 with width 40 fits and width 41
        // does not. The sums cannot overflow, since both terms are at most MAX_PICTURE_SIDE.
        if (r.x + r.width > a->width || r.y + r.height > a->height)
            fail(w, "region " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
                        "x" + std::to_string(r.height) + " leaves the " + std::to_string(a->width) + "x" +
                        std::to_string(a->height) + " picture");
        // Dividing by 2.0 keeps the half pixel of an odd size, so width 5 gives 2.5. A given pivot
        // only has to be finite and may lie outside the region.
        r.pivotX = json_read::number(it.value(), "pivotX", r.width / 2.0, KIND, w);
        r.pivotY = json_read::number(it.value(), "pivotY", r.height / 2.0, KIND, w);
        a->regions.emplace(it.key(), r);
    }
    return a;
}

}  // namespace vt::skeleton
