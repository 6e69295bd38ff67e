/*
 * Checks the conversion of a JSON sprite sheet into TextureAtlas XML, both as an in-memory string
 * and as files on disk. The string tests build small sheets, pass them to toXml and compare the
 * result byte for byte, or search it for one fragment; bad sheets must throw AtlasToolError. The
 * ConvertTest cases run convert in a temporary folder of their own and then look at what is on
 * disk. Most expected texts start with the same header constant, which ties them to the sheet name
 * "a".
 */
#include "JsonToGpuXml.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace vt::atlas {
namespace {

namespace fs = std::filesystem;

// The line ends are CRLF and imagePath is the base name plus ".png", so this header only matches
// output made with the base name "a".
const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TextureAtlas imagePath=\"a.png\">\r\n";

// One sprite object whose sourceSize equals its frame size, so nothing is trimmed. extra goes in
// just before the closing brace and has to bring its own leading comma; name is pasted in without
// JSON escaping.
std::string sprite(const std::string& name, int x, int y, int w, int h, const char* extra = "") {
    std::ostringstream s;
    s << "{\"filename\":\"" << name << "\",\"frame\":{\"x\":" << x << ",\"y\":" << y << ",\"w\":" << w
      << ",\"h\":" << h << "},\"sourceSize\":{\"w\":" << w << ",\"h\":" << h << "}" << extra << "}";
    return s.str();
}

// The rotated icon is 30 x 50 in the JSON and comes out as width 50, height 30, because the XML
// gives the area it covers in the sheet. An unrotated sprite gets no rotated attribute, and no
// line break follows the closing tag.
TEST(JsonToGpuXml, WritesTheExactLayout) {
    std::string json = "{\"frames\":[" + sprite("btn_ok", 0, 0, 10, 20) + "," +
                       sprite("icon", 4, 8, 30, 50, ",\"rotated\":true") + "],\"meta\":{\"app\":\"x\"}}";
    EXPECT_EQ(JsonToGpuXml::toXml(json, "a"),
              std::string(kHead) +
                  "\t<SubTexture name=\"btn_ok\" x=\"0\" y=\"0\" width=\"10\" height=\"20\" />\r\n"
                  "\t<SubTexture name=\"icon\" x=\"4\" y=\"8\" width=\"50\" height=\"30\" rotated=\"true\" />\r\n"
                  "</TextureAtlas>");
}

TEST(JsonToGpuXml, EmptyFramesGiveOnlyTheFrame) {
    EXPECT_EQ(JsonToGpuXml::toXml("{\"frames\":[]}", "a"), std::string(kHead) + "</TextureAtlas>");
}

// Fractions are cut towards zero: 1.9 gives 1, 7.5 gives 7, and -2.7 gives -2 where rounding down
// would give -3. An explicit "rotated":false writes no attribute, the same as leaving it out.
TEST(JsonToGpuXml, SizesComeFromSourceSizeWhenFrameHasNone) {
    // Older exports carry only the corner in "frame".
    std::string json = "{\"frames\":[{\"filename\":\"n\",\"rotated\":false,\"frame\":{\"x\":1.9,\"y\":-2.7},"
                       "\"sourceSize\":{\"w\":7.5,\"h\":3}}]}";
    EXPECT_EQ(JsonToGpuXml::toXml(json, "a"),
              std::string(kHead) + "\t<SubTexture name=\"n\" x=\"1\" y=\"-2\" width=\"7\" height=\"3\" />\r\n"
                                   "</TextureAtlas>");
}

// The offset is written negated, (5, 6) as frameX -5 and frameY -6. With rotation only the
// region's sides swap, 20 x 10 to 10 x 20; the frame stays 40 x 30.
TEST(JsonToGpuXml, TrimmedSpritesAreCutAtTheirOwnSizeAndKeepTheirOffset) {
    // A 40x30 sprite whose 20x10 visible part starts at (5, 6): the region in the sheet is 20x10.
    std::string trimmed = "{\"filename\":\"t\",\"trimmed\":true,\"frame\":{\"x\":100,\"y\":50,\"w\":20,\"h\":10},"
                          "\"spriteSourceSize\":{\"x\":5,\"y\":6,\"w\":20,\"h\":10},"
                          "\"sourceSize\":{\"w\":40,\"h\":30}";
    // trimmed lacks its closing brace, so the same text serves both as it is and with rotated
    // added.
    std::string json = "{\"frames\":[" + trimmed + "}," + trimmed + ",\"rotated\":true}]}";
    EXPECT_EQ(JsonToGpuXml::toXml(json, "a"),
              std::string(kHead) +
                  "\t<SubTexture name=\"t\" x=\"100\" y=\"50\" width=\"20\" height=\"10\" frameX=\"-5\" "
                  "frameY=\"-6\" frameWidth=\"40\" frameHeight=\"30\" />\r\n"
                  "\t<SubTexture name=\"t\" x=\"100\" y=\"50\" width=\"10\" height=\"20\" frameX=\"-5\" "
                  "frameY=\"-6\" frameWidth=\"40\" frameHeight=\"30\" rotated=\"true\" />\r\n"
                  "</TextureAtlas>");
}

TEST(JsonToGpuXml, NamesAreEscapedAndReadBackByAnXmlReader) {
    // In the raw string the backslashes reach the JSON parser, which turns them into a real quote
    // and a real tab.
    std::string json = R"({"frames":[{"filename":"a&b<\"c\">'d'\t图标","frame":{"x":1,"y":2,"w":3,"h":4},)"
                       R"("sourceSize":{"w":3,"h":4}}]})";
    std::string xml = JsonToGpuXml::toXml(json, "a");
    // The tab has to be written as &#9; since an XML reader turns a bare tab in an attribute into
    // a space. Apostrophes stay as they are because the attribute is in double quotes.
    EXPECT_NE(xml.find("name=\"a&amp;b&lt;&quot;c&quot;&gt;'d'&#9;图标\""), std::string::npos) << xml;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    pugi::xml_node root = doc.child("TextureAtlas");
    EXPECT_STREQ(root.attribute("imagePath").value(), "a.png");
    pugi::xml_node sub = root.child("SubTexture");
    EXPECT_STREQ(sub.attribute("name").value(), "a&b<\"c\">'d'\t图标");
    EXPECT_EQ(sub.attribute("height").as_int(), 4);
    EXPECT_TRUE(sub.next_sibling().empty());
}

TEST(JsonToGpuXml, RejectsWhatIsNoSheet) {
    // The last three entries are a coordinate given as a string, a rotated flag given as a number,
    // and a name holding U+0001, a character XML 1.0 cannot carry even as a reference.
    const char* bad[] = {
        "not json",
        "{}",
        "{\"frames\":{}}",
        "{\"frames\":[{\"frame\":{\"x\":0,\"y\":0},\"sourceSize\":{\"w\":1,\"h\":1}}]}",              // no name
        "{\"frames\":[{\"filename\":\"n\",\"sourceSize\":{\"w\":1,\"h\":1}}]}",                      // no frame
        "{\"frames\":[{\"filename\":\"n\",\"frame\":{\"x\":0,\"y\":0}}]}",                           // no size
        "{\"frames\":[{\"filename\":\"n\",\"frame\":{\"x\":0},\"sourceSize\":{\"w\":1,\"h\":1}}]}",  // no y
        "{\"frames\":[{\"filename\":\"n\",\"frame\":{\"x\":\"0\",\"y\":0},\"sourceSize\":{\"w\":1,\"h\":1}}]}",
        "{\"frames\":[{\"filename\":\"n\",\"rotated\":1,\"frame\":{\"x\":0,\"y\":0},\"sourceSize\":{\"w\":1,\"h\":1}}]}",
        "{\"frames\":[{\"filename\":\"\\u0001\",\"frame\":{\"x\":0,\"y\":0},\"sourceSize\":{\"w\":1,\"h\":1}}]}",
    };
    for (const char* text : bad) EXPECT_THROW(JsonToGpuXml::toXml(text, "a"), AtlasToolError) << text;
}

// Values beyond 32 bits stop at the int limits instead of wrapping. The width is 2^64 - 1, which
// would become -1 if it were forced through a signed 64-bit integer. A height of 0 is accepted.
TEST(JsonToGpuXml, HugeNumbersAreClamped) {
    std::string json = "{\"frames\":[{\"filename\":\"n\",\"frame\":{\"x\":1e300,\"y\":-99999999999},"
                       "\"sourceSize\":{\"w\":18446744073709551615,\"h\":0}}]}";
    EXPECT_NE(JsonToGpuXml::toXml(json, "a")
                  .find("x=\"2147483647\" y=\"-2147483648\" width=\"2147483647\" height=\"0\""),
              std::string::npos);
}

class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the template must be a writable array and
        // not a string literal.
        char tmpl[] = "/tmp/vantor-atlas-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void put(const std::string& name, const std::string& text) { std::ofstream(fs::path(dir) / name) << text; }
    std::string get(const std::string& name) {
        std::ifstream in(fs::path(dir) / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
};

// Only the part before the first dot names the output, hence a.xml and not a.b.xml. Comparing the
// whole file shows that nothing of the old text remains.
TEST_F(ConvertTest, WritesBaseNameXmlBesideTheJsonReplacingAnOldOne) {
    put("a.b.json", "{\"frames\":[]}");
    put("a.xml", "old content that is longer than the new one");
    EXPECT_EQ(JsonToGpuXml::convert(dir, "a.b.json"), (fs::path(dir) / "a.xml").string());
    EXPECT_EQ(get("a.xml"), std::string(kHead) + "</TextureAtlas>");
    EXPECT_FALSE(fs::exists(fs::path(dir) / "a.b.xml"));
}

// Covers three failures: no input file, valid JSON with an incomplete sprite, and broken JSON
// beside an existing output.
TEST_F(ConvertTest, AFailedRunWritesNothing) {
    EXPECT_THROW(JsonToGpuXml::convert(dir, "missing.json"), AtlasToolError);
    put("bad.json", "{\"frames\":[{}]}");
    put("keep.json", "[1,2");
    put("keep.xml", "untouched");
    EXPECT_THROW(JsonToGpuXml::convert(dir, "bad.json"), AtlasToolError);
    EXPECT_THROW(JsonToGpuXml::convert(dir, "keep.json"), AtlasToolError);
    EXPECT_FALSE(fs::exists(fs::path(dir) / "bad.xml"));
    EXPECT_EQ(get("keep.xml"), "untouched");
    // The three entries are bad.json, keep.json and keep.xml, so no partial or temporary file is
    // left behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

// The folder part is dropped as well: "sub/x.y.json" gives "x".
TEST(JsonToGpuXml, BaseNameStopsAtTheFirstDot) {
    EXPECT_EQ(JsonToGpuXml::baseName("hero001.json"), "hero001");
    EXPECT_EQ(JsonToGpuXml::baseName("a.b.json"), "a");
    EXPECT_EQ(JsonToGpuXml::baseName("sub/x.y.json"), "x");
}

}  // namespace
}  // namespace vt::atlas
