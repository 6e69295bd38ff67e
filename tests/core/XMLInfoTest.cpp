/*
 * Checks how XML text becomes a tree of infos and how attribute lookups by child path are answered
 * from it. A parsed root goes into an XMLInfo, whose attribute table answers paths until
 * readChildren builds child infos and hands the deeper part of the lookup to them. The tests hold
 * both routes to the same answers, then cover dispose, the conversion of tables to and from AMF
 * values, and the symbol name readers built on top. Several cases feed in very deep, shared or
 * self-holding data, where the code has to stop with an error or finish after a bounded walk.
 */
#include "core/data/XMLInfo.h"

#include <gtest/gtest.h>

#include "core/base/Utility.h"
#include "platform/amf/Codec.h"

using namespace vt;

namespace {
// The pointer returned by parse is dropped when this statement ends, so tests that build children
// later rely on the root node they were given still being usable.
XMLInfoPtr info(const std::string& xml, bool keep = true) {
    return std::make_shared<XMLInfo>(XmlDocument::parse(xml)->root(), keep);
}
using S = std::optional<std::string>;
}  // namespace

TEST(XmlDocument, ParserSettingsAndErrors) {
    // Declaration, comments, processing instruction and the blank run before <a/> must leave no
    // node, because child positions count every node that is kept. The text beside them keeps its
    // outer spaces, and CDATA stays a node of its own.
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
    // In order: empty input, an unclosed element, a mismatched end tag, text without a root
    // element, and an unquoted attribute value.
    for (const char* bad : {"", "<a>", "<a></b>", "just text", "<a x=1/>"}) EXPECT_THROW(XmlDocument::parse(bad), XmlError) << bad;
}

TEST(XMLInfo, LeafTableIsDirect) {
    auto i = info("<leaf x=\"1\" y=\"2\"/>");
    ASSERT_TRUE(i->attributes);
    // Without child entries the table holds the attributes directly in named, and self stays
    // unset; attribute and a childAttribute call without a path then read the same place.
    EXPECT_FALSE(i->attributes->self);
    EXPECT_EQ(i->attributes->named.size(), 2u);
    EXPECT_EQ(i->attribute("x"), S("1"));
    EXPECT_EQ(i->childAttribute("x"), S("1"));
    EXPECT_EQ(i->attribute("z"), std::nullopt);
    EXPECT_EQ(i->name, S("leaf"));
    // When neither the root nor its children carry attributes there is no table at all, not an
    // empty one, so code must test the pointer first.
    EXPECT_FALSE(info("<bare><x/></bare>")->attributes);
}

TEST(XMLInfo, IndexedTablesAndMixedForm) {
    // Paths are zero-based child positions, one per level: {1, 0} goes to b and then to its first
    // child c. The root has no attributes here, so its own lookup stays empty although its
    // children have v.
    auto i = info("<root><a v=\"0\"/><b v=\"1\"><c v=\"deep\"/></b></root>");
    EXPECT_FALSE(i->attributes->self);
    EXPECT_EQ(i->attribute("v"), std::nullopt);
    EXPECT_EQ(i->childAttribute("v", {0}), S("0"));
    EXPECT_EQ(i->childAttribute("v", {1}), S("1"));
    EXPECT_EQ(i->childAttribute("v", {1, 0}), S("deep"));
    EXPECT_EQ(i->childAttribute("v", {5}), std::nullopt);
    EXPECT_EQ(i->childAttribute("v", {0, 0}), std::nullopt);

    // Once the root has both attributes and child entries, its own attributes move into self,
    // apart from the entries indexed by child position.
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
    // Building the children gives up both the XML node and the table's child entries; from here on
    // the child infos are the only source for deeper paths.
    EXPECT_FALSE(i->xml);
    EXPECT_TRUE(i->attributes->children.empty());
    EXPECT_EQ(i->childAttribute("v", {2}), S("1"));      // through the child info
    EXPECT_EQ(i->childAttribute("w", {0, 0}), S("in"));  // the child info's own table answers the rest
    (*all)[0]->readChildren();
    EXPECT_EQ(i->childAttribute("w", {0, 0}), S("in"));  // now through two infos
    EXPECT_EQ(i->childAttribute("w", {0, 7}), std::nullopt);
}

// Every path answers the same whichever infos have built their children.
TEST(XMLInfo, ChildAttributeAnswersTheSameBeforeAndAfterReadChildren) {
    const std::string xml = "<r k=\"0\"><a v=\"a\"><b v=\"ab\"><c v=\"abc\"/></b>t</a><d><e v=\"de\"/></d></r>";
    // Besides plain hits, these cover the text node at {0, 1}, the attribute-less d at {1}, a step
    // below the leaf c, positions past the end and below zero, and a root attribute asked of a
    // child.
    const std::vector<std::pair<std::string, std::vector<int32_t>>> queries = {
        {"k", {}}, {"v", {0}}, {"v", {0, 0}}, {"v", {0, 0, 0}}, {"v", {0, 1}}, {"v", {1, 0}},
        {"v", {1}}, {"v", {0, 0, 0, 0}}, {"v", {2}}, {"v", {-1}}, {"k", {0}}};
    auto answers = [&](const XMLInfoPtr& i) {
        std::vector<S> out;
        for (const auto& [name, path] : queries) out.push_back(i->childAttribute(name, path));
        return out;
    };
    const auto before = answers(info(xml));
    // Two fixed answers, so that the comparison below cannot pass merely because every lookup came
    // back empty.
    EXPECT_EQ(before[3], S("abc"));
    EXPECT_EQ(before[5], S("de"));
    // Children built at the root only, along one branch, and everywhere.
    for (int levels : {1, 2, 3}) {
        // Each round needs a fresh info, since readChildren changes the one it is called on.
        auto i = info(xml);
        // Goes down one layer per pass: the first builds the children of r, the second those of a
        // and d, the third those of b, the text node and e.
        std::vector<XMLInfoPtr> layer{i};
        for (int l = 0; l < levels; ++l) {
            std::vector<XMLInfoPtr> next;
            for (auto& x : layer) {
                auto kids = x->readChildren();
                next.insert(next.end(), kids->begin(), kids->end());
            }
            layer = next;
        }
        EXPECT_EQ(answers(i), before) << levels << " levels built";
    }
}

TEST(XMLInfo, WithoutXmlAnswersFromTablesOnlyAndDisposeEmptiesAll) {
    auto i = info("<root><a v=\"0\"><x w=\"in\"/></a></root>");
    // With the node taken away the table can still answer paths, but there is nothing left to
    // build children from, so the list is empty rather than null.
    i->xml = XmlNode{};
    EXPECT_EQ(i->childAttribute("w", {0, 0}), S("in"));
    EXPECT_TRUE(i->readChildren()->empty());
    auto built = info("<root k=\"1\"><a v=\"0\"/></root>", false);  // keepXml false builds children at once
    EXPECT_FALSE(built->xml);
    ASSERT_TRUE(built->children);
    built->dispose();
    EXPECT_EQ(built->attribute("k"), std::nullopt);
    EXPECT_EQ(built->childAttribute("v", {0}), std::nullopt);
    // Even after dispose the list is non-null, so it can be read without a check.
    EXPECT_TRUE(built->readChildren()->empty());
    EXPECT_FALSE(XMLInfo().attribute("x"));
}

TEST(XMLInfo, TableTravelsAsAnArrayInEitherIndexForm) {
    // b has no attributes, yet its position must survive the conversion: if the gap closed up, c
    // would slide to 1 and the lookup at {2, 0} would miss.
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
    // The named entry is an attribute of the child, and the child's place in the outer dense part
    // is its position, so {0} reaches this table.
    leaf->set("v", std::string("dense"));
    auto dense = amf::makeArray({amf::Value(leaf)});
    XMLInfo d;
    d.attributes = XMLInfo::tableFromValue(dense);
    EXPECT_EQ(d.childAttribute("v", {0}), S("dense"));
}

TEST(XmlDocument, NestingIsBounded) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<n a=\"1\">";
        for (int i = 0; i < depth; ++i) s += "</n>";
        return s;
    };
    auto deepest = XmlDocument::parse(nested(XmlDocument::kMaxDepth));
    // The root itself uses no step, so a tree of kMaxDepth levels needs a path of kMaxDepth - 1
    // zeros to reach the innermost element.
    EXPECT_EQ(XMLInfo(deepest->root()).childAttribute("a", std::vector<int32_t>(XmlDocument::kMaxDepth - 1, 0)), S("1"));
    // One level too many pins the exact limit; 20000 shows that far deeper input ends in the same
    // error.
    for (int depth : {XmlDocument::kMaxDepth + 1, 20000}) {
        try {
            XmlDocument::parse(nested(depth));
            ADD_FAILURE() << depth << " levels accepted";
        } catch (const XmlError& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos) << e.what();
        }
    }
}

// Tables from decoded values: shared references may not expand into huge copies, and a table that holds
// itself (a graph built in code) ends at the depth bound instead of the stack's end.
TEST(XMLInfo, TablesFromValuesAreBoundedInDepthAndWork) {
    // Each round wraps two references to the same array, so 41 arrays offer 2^40 routes to one
    // string, and a conversion that copied along each route would not finish.
    auto level = amf::makeArray({amf::Value(std::string("leaf"))});
    for (int i = 0; i < 40; ++i) level = amf::makeArray({amf::Value(level), amf::Value(level)});  // 2^40 paths
    amf::ConvertContext cx(100000);
    EXPECT_THROW(XMLInfo::tableFromValue(amf::Value(level), cx), amf::DecodeError);
    // The same through the typed reader: a small snapshot, refused rather than copied out.
    auto rec = amf::makeObject(XMLInfo::ALIAS, {{"attributes", amf::Value(level)}});
    XMLInfo::registerClassAlias();
    const auto bytes = amf::encode(amf::Value(rec));
    // The small size shows that shared arrays are written as references, which is why the size of
    // the input says nothing about the work of expanding it.
    EXPECT_LT(bytes.size(), 300u);
    EXPECT_THROW(amf::decode(bytes), amf::DecodeError);

    auto self = amf::makeArray();
    self->dense.emplace_back(self);
    EXPECT_THROW(XMLInfo::tableFromValue(amf::Value(self)), amf::DecodeError);
    // The array holds a reference to itself; emptying it breaks that loop so the memory can be
    // released.
    self->dense.clear();
}

// Infos decoded from a snapshot may share children or hold themselves: dispose visits each once and ends.
TEST(XMLInfo, DisposeEndsOnSharedAndSelfHoldingInfos) {
    auto shared = info("<s v=\"1\"/>");
    auto root = std::make_shared<XMLInfo>();
    // The list names one info twice and also its own holder, which covers both sharing and a
    // cycle.
    root->children = std::make_shared<XMLInfoList>(XMLInfoList{shared, shared, root});
    XMLInfoPtr chain = root;
    for (int i = 0; i < 60; ++i) {
        auto up = std::make_shared<XMLInfo>();
        up->children = std::make_shared<XMLInfoList>(XMLInfoList{chain, chain});  // 2^60 paths
        chain = up;
    }
    chain->dispose();
    EXPECT_FALSE(root->children) << "the cycle is cut";
    EXPECT_EQ(shared->attribute("v"), std::nullopt);
    EXPECT_FALSE(chain->children);
}

TEST(XMLInfo, SymbolNameReaders) {
    const char* tween = "<Motion><source><Source symbolName=\"lib/fx/hit_spark\"/></source></Motion>";
    auto doc = XmlDocument::parse(tween);
    EXPECT_EQ(Utility::readSymbolName(doc->root()), S("hit_spark"));
    EXPECT_EQ(Utility::readSymbolNameFromXmlInfo(std::make_shared<XMLInfo>(doc->root())), S("hit_spark"));
    auto noAttr = XmlDocument::parse("<Motion><source><Source/></source></Motion>");
    // The two readers differ when the attribute is absent: the one on the node gives an empty
    // string, the one on the info gives no value. A missing Source element gives no value from the
    // node reader.
    EXPECT_EQ(Utility::readSymbolName(noAttr->root()), S(""));
    EXPECT_EQ(Utility::readSymbolNameFromXmlInfo(std::make_shared<XMLInfo>(noAttr->root())), std::nullopt);
    auto shallow = XmlDocument::parse("<Motion><source/></Motion>");
    EXPECT_EQ(Utility::readSymbolName(shallow->root()), std::nullopt);
    EXPECT_EQ(Utility::readSymbolName(XmlNode{}), std::nullopt);
    EXPECT_EQ(Utility::readSymbolNameFromXmlInfo(nullptr), std::nullopt);
}
