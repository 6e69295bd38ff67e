#include "core/XMLInfo.h"

#include <gtest/gtest.h>

#include "core/Utility.h"

using namespace vt;

namespace {
XMLInfoPtr info(const std::string& xml, bool keep = true) {
    return std::make_shared<XMLInfo>(XmlDocument::parse(xml)->root(), keep);
}
using S = std::optional<std::string>;
}  // namespace

TEST(XmlDocument, ParserSettingsAndErrors) {
    auto d = XmlDocument::parse(
        "<?xml version=\"1.0\"?><!-- c --><m:root xmlns:m=\"u\"><?pi x?>  <a/> text <![CDATA[<raw>]]><!-- c --></m:root>");
    auto root = d->root();
    EXPECT_EQ(XmlDocument::localName(root.node), S("root"));
    std::vector<std::string> kinds;
    for (auto c : root.node.children())
        kinds.push_back(c.type() == pugi::node_element ? "element"
                        : c.type() == pugi::node_pcdata ? "text:" + std::string(c.value())
                        : c.type() == pugi::node_cdata  ? "cdata:" + std::string(c.value())
                                                        : "other");
    EXPECT_EQ(kinds, (std::vector<std::string>{"element", "text: text ", "cdata:<raw>"}));
    for (const char* bad : {"", "<a>", "<a></b>", "just text", "<a x=1/>"}) EXPECT_THROW(XmlDocument::parse(bad), XmlError) << bad;
}

TEST(XMLInfo, LeafTableIsDirect) {
    auto i = info("<leaf x=\"1\" y=\"2\"/>");
    ASSERT_TRUE(i->attributes);
    EXPECT_FALSE(i->attributes->self);
    EXPECT_EQ(i->attributes->named.size(), 2u);
    EXPECT_EQ(i->attribute("x"), S("1"));
    EXPECT_EQ(i->childAttribute("x"), S("1"));
    EXPECT_EQ(i->attribute("z"), std::nullopt);
    EXPECT_EQ(i->name, S("leaf"));
    EXPECT_FALSE(info("<bare><x/></bare>")->attributes);
}

TEST(XMLInfo, IndexedTablesAndMixedForm) {
    auto i = info("<root><a v=\"0\"/><b v=\"1\"><c v=\"deep\"/></b></root>");
    EXPECT_FALSE(i->attributes->self);
    EXPECT_EQ(i->attribute("v"), std::nullopt);
    EXPECT_EQ(i->childAttribute("v", {0}), S("0"));
    EXPECT_EQ(i->childAttribute("v", {1}), S("1"));
    EXPECT_EQ(i->childAttribute("v", {1, 0}), S("deep"));
    EXPECT_EQ(i->childAttribute("v", {5}), std::nullopt);
    EXPECT_EQ(i->childAttribute("v", {0, 0}), std::nullopt);

    auto mixed = info("<root own=\"yes\"><x a=\"1\"/></root>");
    ASSERT_TRUE(mixed->attributes->self);
    EXPECT_EQ(mixed->attribute("own"), S("yes"));
    EXPECT_EQ(mixed->childAttribute("own"), S("yes"));
    EXPECT_EQ(mixed->childAttribute("a", {0}), S("1"));
}

TEST(XMLInfo, ChildrenBuiltOnDemandMoveDeepLookupsToInfos) {
    auto i = info("<root><a v=\"0\"><x w=\"in\"/></a>text<b v=\"1\"/></root>");
    auto all = i->readChildren();
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[1]->name, std::nullopt);  // the text node takes position 1
    EXPECT_EQ(i->readChildren(), all);         // built once, the list itself
    auto bs = i->readChildren("b");
    ASSERT_EQ(bs->size(), 1u);
    EXPECT_EQ((*bs)[0]->attribute("v"), S("1"));
    EXPECT_FALSE(i->xml);
    EXPECT_TRUE(i->attributes->children.empty());
    EXPECT_EQ(i->childAttribute("v", {2}), S("1"));          // through the child info
    EXPECT_EQ(i->childAttribute("w", {0, 0}), std::nullopt);  // until child 0 builds its own children
    (*all)[0]->readChildren();
    EXPECT_EQ(i->childAttribute("w", {0, 0}), S("in"));      // now through two infos
    EXPECT_EQ(i->childAttribute("w", {0, 7}), std::nullopt);
}

TEST(XMLInfo, WithoutXmlAnswersFromTablesOnlyAndDisposeEmptiesAll) {
    auto i = info("<root><a v=\"0\"><x w=\"in\"/></a></root>");
    i->xml = XmlNode{};
    EXPECT_EQ(i->childAttribute("w", {0, 0}), S("in"));
    EXPECT_TRUE(i->readChildren()->empty());
    auto built = info("<root k=\"1\"><a v=\"0\"/></root>", false);  // keepXml false builds children at once
    EXPECT_FALSE(built->xml);
    ASSERT_TRUE(built->children);
    built->dispose();
    EXPECT_EQ(built->attribute("k"), std::nullopt);
    EXPECT_EQ(built->childAttribute("v", {0}), std::nullopt);
    EXPECT_TRUE(built->readChildren()->empty());
    EXPECT_FALSE(XMLInfo().attribute("x"));
}

TEST(XMLInfo, TableTravelsAsAnArrayInEitherIndexForm) {
    auto i = info("<root own=\"r\"><a v=\"0\"/><b/><c v=\"2\"><d e=\"f\"/></c></root>");
    auto back = XMLInfo::tableFromValue(XMLInfo::tableToValue(i->attributes));
    XMLInfo copy;
    copy.attributes = back;
    EXPECT_EQ(copy.attribute("own"), S("r"));
    EXPECT_EQ(copy.childAttribute("v", {0}), S("0"));
    EXPECT_EQ(copy.childAttribute("v", {1}), std::nullopt);
    EXPECT_EQ(copy.childAttribute("e", {2, 0}), S("f"));
    // The same table with child entries as dense elements.
    auto leaf = amf::makeArray();
    leaf->set("v", std::string("dense"));
    auto dense = amf::makeArray({amf::Value(leaf)});
    XMLInfo d;
    d.attributes = XMLInfo::tableFromValue(dense);
    EXPECT_EQ(d.childAttribute("v", {0}), S("dense"));
}

TEST(XMLInfo, SymbolNameReaders) {
    const char* tween = "<Motion><source><Source symbolName=\"lib/fx/hit_spark\"/></source></Motion>";
    auto doc = XmlDocument::parse(tween);
    EXPECT_EQ(Utility::readSymbolName(doc->root()), S("hit_spark"));
    EXPECT_EQ(Utility::readSymbolNameFromXmlInfo(std::make_shared<XMLInfo>(doc->root())), S("hit_spark"));
    auto noAttr = XmlDocument::parse("<Motion><source><Source/></source></Motion>");
    EXPECT_EQ(Utility::readSymbolName(noAttr->root()), S(""));
    EXPECT_EQ(Utility::readSymbolNameFromXmlInfo(std::make_shared<XMLInfo>(noAttr->root())), std::nullopt);
    auto shallow = XmlDocument::parse("<Motion><source/></Motion>");
    EXPECT_EQ(Utility::readSymbolName(shallow->root()), std::nullopt);
    EXPECT_EQ(Utility::readSymbolName(XmlNode{}), std::nullopt);
    EXPECT_EQ(Utility::readSymbolNameFromXmlInfo(nullptr), std::nullopt);
}
