// Parsing refuses bad skeleton data and atlas descriptions with an error naming the fault; good data keeps
// its order and references.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/skeleton/AtlasData.h"
#include "platform/skeleton/JsonRead.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonError.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "support/SkeletonFixtures.h"

using namespace vt::skeleton;
using nlohmann::json;

TEST(SkeletonDataTest, BonesMayNameParentsListedAfterThem) {
    json s = vt::test::armSkeleton();
    std::swap(s["bones"][0], s["bones"][1]);  // "arm" before its parent "root"
    auto d = SkeletonData::parse(s.dump());
    // The parser reorders bones so that a parent precedes its children. Indices in `parent` and in
    // the slots refer to this new order, not to the order in the text.
    EXPECT_EQ(d->bones[0].name, "root");
    EXPECT_EQ(d->bones[1].parent, 0);
    // The slot names its bone, so it still finds "arm" at its new index 1.
    EXPECT_EQ(d->slots[1].bone, 1);
    EXPECT_EQ(d->drawOrder, (std::vector<int>{0, 1}));
}

TEST(SkeletonDataTest, RefusesBadData) {
    // Each row spoils one thing in a fresh copy of valid data, so the error can only come from
    // that change. Matching part of the text shows that the intended check refused it, not some
    // other one.
    struct Row {
        const char* what;
        std::function<void(json&)> change;
        const char* message;  // a part of the error's text
    } rows[] = {
        {"other format", [](json& s) { s["format"] = "other"; }, "format"},
        {"version 2", [](json& s) { s["version"] = 2; }, "version"},
        {"no bones", [](json& s) { s["bones"] = json::array(); }, "no bone"},
        {"unknown parent", [](json& s) { s["bones"][1]["parent"] = "hip"; }, "unknown bone \"hip\""},
        {"own parent", [](json& s) { s["bones"][0]["parent"] = "root"; }, "own parent"},
        {"cycle",
         [](json& s) {
             // "arm" already has "root" as its parent, so this closes a loop of two bones.
             s["bones"][0]["parent"] = "arm";
         },
         "cycle"},
        {"duplicate bone", [](json& s) { s["bones"][1]["name"] = "root"; }, "second bone"},
        {"slot on unknown bone", [](json& s) { s["slots"][0]["bone"] = "leg"; }, "slots[0].bone: unknown bone"},
        {"unknown set-up attachment", [](json& s) { s["slots"][1]["attachment"] = "claw"; }, "unknown attachment"},
        {"bad colour", [](json& s) { s["slots"][0]["color"] = "ff00zz00"; }, "hexadecimal"},
        {"draw order index out of range", [](json& s) { s["drawOrder"] = {0, 2}; }, "outside 0..1"},
        {"draw order twice", [](json& s) { s["drawOrder"] = {1, 1}; }, "listed twice"},
        {"draw order short", [](json& s) { s["drawOrder"] = {1}; }, "1 entries for 2 slots"},
        {"number as text", [](json& s) { s["bones"][0]["x"] = "12"; }, "bones[0].x: not a number"},
        {"overflowing number", [](json&) {}, "overflow"},
        {"unknown animated bone",
         [](json& s) { s["animations"]["01"] = {{"bones", {{"tail", {{"rotate", json::array()}}}}}}; },
         "unknown bone \"tail\""},
        {"keys going back",
         [](json& s) {
             // Keys must come in order of time; the parser refuses them and does not sort them.
             s["animations"]["01"] = json::parse(
                 R"({"bones": {"arm": {"rotate": [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 9}]}}})");
         },
         "earlier than the key before it"},
        {"negative time",
         [](json& s) { s["animations"]["01"] = json::parse(R"({"events": [{"time": -1, "name": "hit"}]})"); },
         "outside 0..3600"},
        {"unknown curve",
         [](json& s) {
             s["animations"]["01"] =
                 json::parse(R"({"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "bezier"}]}}})");
         },
         "neither \"linear\" nor \"stepped\""},
        {"unknown event", [](json& s) { s["animations"]["01"] = json::parse(R"({"events": [{"name": "jump"}]})"); },
         "unknown event \"jump\""},
        {"duration before last key",
         [](json& s) { s["animations"]["01"] = json::parse(R"({"duration": 0.5, "events": [{"time": 1, "name": "hit"}]})"); },
         "shorter than its last key"},
        {"draw order key out of range",
         [](json& s) { s["animations"]["01"] = json::parse(R"({"drawOrder": [{"time": 0, "order": [0, 5]}]})"); },
         "slot index 5"},
        {"too many bones",
         [](json& s) {
             // The new names are all different, so the 1100 bones added to the fixture's own break
             // the limit and not the rule against duplicates.
             for (int i = 0; i < 1100; ++i) s["bones"].push_back({{"name", "b" + std::to_string(i)}});
         },
         "at most 1024"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        json s = vt::test::armSkeleton();
        r.change(s);
        std::string text = s.dump();
        // This fault cannot be made in the tree: an infinite number would be dumped as null. The
        // text is edited instead, with 1e999 lying beyond the range of a double.
        if (std::string(r.what) == "overflowing number") {
            auto at = text.find("\"x\":100");
            // Guards the edit below: if the fixture no longer holds this number, the row fails
            // here instead of testing unchanged data.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, 7, "\"x\":1e999");
        }
        try {
            SkeletonData::parse(text);
            // Reached only when the parser throws nothing.
            ADD_FAILURE() << "accepted";
        } catch (const SkeletonError& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
    }
}

TEST(SkeletonDataTest, RefusesTextThatIsNotJsonOrTooDeep) {
    // In turn: text that breaks off, nesting far too deep, and valid JSON whose root is not an
    // object. The deep one must be refused with an ordinary error, not by running out of stack.
    for (std::string text : {std::string("{\"format\": "), std::string(100000, '['), std::string("[1, 2]")}) {
        EXPECT_THROW(SkeletonData::parse(text), SkeletonError);
    }
    // One byte over the limit.
    EXPECT_THROW(SkeletonData::parse(std::string(SkeletonData::MAX_TEXT_BYTES + 1, ' ')), SkeletonError);
}

TEST(SkeletonDataTest, ManySmallValuesAreRefusedBeforeTheTreeIsBuilt) {
    // Within the size bound, {"a":[{},{},...]} would take some 60 times its bytes once parsed.
    std::string flood = "{\"a\":[{}";
    while (flood.size() < SkeletonData::MAX_TEXT_BYTES - 8) flood += ",{}";
    flood += "]}";
    try {
        SkeletonData::parse(flood);
        ADD_FAILURE() << "parsed";
    } catch (const SkeletonError& e) {
        EXPECT_NE(std::string(e.what()).find("more than"), std::string::npos) << e.what();
    }
    // The same idea for the atlas, with 2 bytes a round: the finished text is at least 2 bytes
    // below its limit.
    std::string atlasFlood = "[0";
    while (atlasFlood.size() < AtlasData::MAX_TEXT_BYTES - 4) atlasFlood += ",0";
    atlasFlood += "]";
    EXPECT_THROW(AtlasData::parse(atlasFlood), SkeletonError);
}

// Containers count as values and object keys do not: {"a":1,"b":[2]} has the object, 1, the array
// and 2, so 4. Commas and escaped quotes inside a text add nothing, so the last case counts 3.
TEST(SkeletonDataTest, ValueCountIsOfTheStructureNotOfCommasInTexts) {
    struct Case {
        const char* text;
        size_t maxValues;
        bool parses;
    };
    const Case cases[] = {
        {R"([1,2,3])", 4, true},
        {R"([1,2,3,4])", 4, false},
        {R"({"a":1,"b":[2]})", 4, true},
        {R"({"a":1,"b":[2,3]})", 4, false},
        {R"(["a,b,c,d,e,f", "\",,,"])", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The other limits are the same for every case, which leaves `maxValues` to decide the
        // outcome.
        if (c.parses)
            EXPECT_NO_THROW(json_read::parseBounded(c.text, 100, 4, c.maxValues, "test"));
        else
            EXPECT_THROW(json_read::parseBounded(c.text, 100, 4, c.maxValues, "test"), SkeletonError);
    }
}

TEST(SkeletonDataTest, AtlasRefusesRegionsOutsideItsPicture) {
    auto good = AtlasData::parse(vt::test::armAtlas());
    ASSERT_NE(good->findRegion("green"), nullptr);
    EXPECT_EQ(good->findRegion("green")->pivotX, 5);
    // A region has to fit wholly inside the picture: "blue" is 10 wide, so at x = 25 it would end
    // at 35 in a picture 32 wide. Negative, fractional and zero measures share one message.
    struct Row {
        const char* what;
        std::function<void(json&)> change;
        const char* message;
    } rows[] = {
        {"region past the right edge", [](json& a) { a["regions"]["blue"]["x"] = 25; }, "leaves the 32x16 picture"},
        {"negative position", [](json& a) { a["regions"]["red"]["y"] = -1; }, "not a whole number"},
        {"fractional size", [](json& a) { a["regions"]["red"]["width"] = 2.5; }, "not a whole number"},
        {"empty region", [](json& a) { a["regions"]["red"]["height"] = 0; }, "not a whole number"},
        {"huge picture", [](json& a) { a["width"] = 100000; }, "width"},
        {"no regions", [](json& a) { a.erase("regions"); }, "regions: missing"},
        {"other format", [](json& a) { a["format"] = "xml"; }, "format"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Parsed anew for each row, so one row's damage does not carry over to the next.
        json a = json::parse(vt::test::armAtlas());
        r.change(a);
        try {
            AtlasData::parse(a.dump());
            ADD_FAILURE() << "accepted";
        } catch (const SkeletonError& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
    }
}

TEST(SkeletonFactoryTest, RegistersByNameAndBuildsFreshArmatures) {
    SkeletonFactory f;
    // Skeleton and atlas are registered separately under the same name, and `buildArmature` brings
    // the two together.
    f.parseSkeletonData("hero001", vt::test::armSkeleton().dump());
    auto picture = vt::gpu::Texture::empty(32, 16);
    // A description made for another picture size is refused and registers nothing.
    EXPECT_THROW(f.parseTextureAtlas("hero001", vt::test::armAtlas(), vt::gpu::Texture::empty(64, 16)), SkeletonError);
    // The refused call must leave no half-made entry behind, so the name is still free for the
    // good atlas.
    EXPECT_FALSE(f.hasTextureAtlas("hero001"));
    f.parseTextureAtlas("hero001", vt::test::armAtlas(), picture);
    auto a = f.buildArmature("hero001");
    auto b = f.buildArmature("hero001");
    ASSERT_TRUE(a && b);
    // Every build gives its own armature, so two heroes from one registration can be posed apart.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->piece(1, 1).texture);  // "open" found its region
    // An unregistered name gives null and does not throw, unlike bad text.
    EXPECT_EQ(f.buildArmature("hero002"), nullptr);
    // Bad text leaves the earlier registration in place.
    EXPECT_THROW(f.parseSkeletonData("hero001", "{}"), SkeletonError);
    EXPECT_TRUE(f.hasSkeletonData("hero001"));
    f.removeSkeletonData("hero001");
    f.removeTextureAtlas("hero001");
    EXPECT_EQ(f.buildArmature("hero001"), nullptr);
    EXPECT_TRUE(a->piece(0, 0).texture);  // built armatures keep what they use
}
