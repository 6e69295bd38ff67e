// The shared format vectors: every row decodes to its expected tree (or is refused), and rows our writer
// would produce the same way re-encode byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "TestValues.h"
#include "platform/amf/Codec.h"

using namespace vt::amf;
using nlohmann::json;
using vt::amf::test::fromHex;
using vt::amf::test::toHex;
using vt::amf::test::cutCycles;

namespace {

// The function-local static parses the vector file on the first call, and later calls return the
// same tree. A missing or malformed file makes the parse throw, so the calling test fails instead
// of passing with no rows.
const json& vectors() {
    static const json j = [] {
        std::ifstream in(VT_AMF_VECTORS);
        return json::parse(in);
    }();
    return j;
}

// Gives the address of the shared container, so two values are the same container exactly when the
// addresses match. Kinds outside these four give null.
const void* identity(const Value& v) {
    switch (v.type()) {
        case Type::Array: return v.asArray().get();
        case Type::Object: return v.asObject().get();
        case Type::VectorObject: return v.asVectorObject().get();
        case Type::Dictionary: return v.asDictionary().get();
        default: return nullptr;
    }
}

// Compares a decoded value with a vector's expected tree; member order of associative, dynamic and
// dictionary parts does not count (the vectors list them sorted).
struct Matcher {
    // A cycle entry counts back from the end of this stack, so pushes and pops must stay paired
    // around each container comparison.
    std::vector<const void*> open;  // containers being compared, innermost last
    std::string why;

    // Keeps only the first reason, which is the innermost mismatch, because outer levels just pass
    // the false on. It always returns false, so a check can be written as "condition || no(...)".
    bool no(const std::string& path, const std::string& m) {
        if (why.empty()) why = path + ": " + m;
        return false;
    }

    // Tries a candidate without recording a reason, since a failed try is normal while searching
    // for a partner. The copy of the open stack lets cycle entries inside the candidate still
    // resolve to the enclosing containers.
    bool quiet(const json& e, const Value& v) {
        Matcher m{open, {}};
        return m.match(e, v, "");
    }

    // Equal counts, plus a different actual member claimed for each expected one, make the pairing
    // one to one. The used flags matter for a repeated key: two expected members cannot both be
    // satisfied by the same actual member.
    bool unordered(const json& expected, const Members& actual, const std::string& path) {
        if (expected.size() != actual.size()) return no(path, "member count " + std::to_string(actual.size()));
        std::vector<bool> used(actual.size());
        for (const auto& pair : expected) {
            const std::string key = pair[0];
            bool found = false;
            for (size_t i = 0; i < actual.size() && !found; ++i)
                if (!used[i] && actual[i].first == key && quiet(pair[1], actual[i].second)) used[i] = found = true;
            if (!found) return no(path + "." + key, "missing or different");
        }
        return true;
    }

    // One body serves the three numeric vectors: the JSON number is read as the vector's own item
    // type, and doubles must be exactly equal.
    template <class V>
    bool numbers(const json& e, const V& vec, const std::string& path) {
        if (e["fixed"].get<bool>() != vec.fixed) return no(path, "fixed flag");
        if (e["v"].size() != vec.items.size()) return no(path, "item count");
        for (size_t i = 0; i < vec.items.size(); ++i)
            if (e["v"][i].template get<typename decltype(vec.items)::value_type>() != vec.items[i])
                return no(path + "[" + std::to_string(i) + "]", "item");
        return true;
    }

    bool match(const json& e, const Value& v, const std::string& path) {
        const std::string t = e["t"];
        if (t == "cycle") {
            // The count starts at 1 for the innermost container. With open = [A, B], up = 1 names
            // B and up = 2 names A (index 2 - 2 = 0). The size test comes first because the
            // unsigned subtraction would wrap for a larger count.
            size_t up = e["up"];
            if (up > open.size() || open[open.size() - up] != identity(v)) return no(path, "not the enclosing value");
            return true;
        }
        if (t == "undefined") return v.isUndefined() || no(path, "not undefined");
        if (t == "null") return v.isNull() || no(path, "not null");
        if (t == "bool") return (v.isBool() && v.asBool() == e["v"].get<bool>()) || no(path, "bool");
        // The kind is tested before the number, so a value decoded as a double is not accepted for
        // an expected int, even when both are 1.
        if (t == "int") return (v.isInt() && v.asInt() == e["v"].get<int32_t>()) || no(path, "int");
        if (t == "double") return (v.isDouble() && v.asDouble() == e["v"].get<double>()) || no(path, "double");
        if (t == "string") return (v.isString() && v.asString() == e["v"].get<std::string>()) || no(path, "string");
        // Both XML forms decode to one value type, and its document flag tells them apart.
        if (t == "xml" || t == "xmldoc")
            return (v.type() == Type::Xml && v.asXml().text == e["v"].get<std::string>() &&
                    v.asXml().document == (t == "xmldoc")) ||
                   no(path, "xml");
        if (t == "date") return (v.type() == Type::Date && v.asDate().ms == e["ms"].get<double>()) || no(path, "date");
        if (t == "bytearray")
            return (v.type() == Type::ByteArray && toHex(v.asByteArray()->data) == e["hex"].get<std::string>()) ||
                   no(path, "byte array");
        if (t == "vector-int") return v.type() == Type::VectorInt ? numbers(e, *v.asVectorInt(), path) : no(path, "kind");
        if (t == "vector-uint") return v.type() == Type::VectorUInt ? numbers(e, *v.asVectorUInt(), path) : no(path, "kind");
        if (t == "vector-double")
            return v.type() == Type::VectorDouble ? numbers(e, *v.asVectorDouble(), path) : no(path, "kind");

        // The value goes on the stack before its children are compared, so that a child can refer
        // to it. A value of the wrong kind may push null here, but container() checks the kind
        // before it descends, so no child is compared against that null.
        open.push_back(identity(v));
        bool ok = container(t, e, v, path);
        open.pop_back();
        return ok;
    }

    bool container(const std::string& t, const json& e, const Value& v, const std::string& path) {
        if (t == "array") {
            if (!v.isArray()) return no(path, "not an array");
            const Array& a = *v.asArray();
            if (e["dense"].size() != a.dense.size()) return no(path, "dense count");
            // Dense elements are compared by position, unlike the associative part below.
            for (size_t i = 0; i < a.dense.size(); ++i)
                if (!match(e["dense"][i], a.dense[i], path + "[" + std::to_string(i) + "]")) return false;
            return unordered(e["assoc"], a.assoc, path);
        }
        if (t == "object") {
            if (!v.isObject()) return no(path, "not a generic object");
            const Object& o = *v.asObject();
            if (o.className() != e["class"].get<std::string>()) return no(path, "class name " + std::string(o.className()));
            if (o.dynamic() != e["dynamic"].get<bool>()) return no(path, "dynamic flag");
            if (o.sealedCount() != e["sealed"].size()) return no(path, "sealed count");
            for (size_t i = 0; i < o.sealedCount(); ++i) {
                const std::string name = e["sealed"][i][0];
                if (o.sealedName(i) != name) return no(path, "sealed name " + std::string(o.sealedName(i)));
                // A name given twice: the expected tree shows the last value for both.
                const Value* last = nullptr;
                // For the sealed names [a, a] with values 1 and 2, both positions are compared
                // with 2. The pointer is never null afterwards: the check above proved that
                // position i carries this name, so the scan finds at least that one.
                for (size_t k = 0; k < o.sealedCount(); ++k)
                    if (o.sealedName(k) == name) last = &o.sealedValue(k);
                if (!match(e["sealed"][i][1], *last, path + "." + name)) return false;
            }
            return unordered(e["dyn"], o.members, path);
        }
        if (t == "vector-object") {
            if (v.type() != Type::VectorObject) return no(path, "kind");
            const VectorObject& vo = *v.asVectorObject();
            if (vo.typeName != e["type"].get<std::string>() || vo.fixed != e["fixed"].get<bool>()) return no(path, "header");
            if (vo.items.size() != e["v"].size()) return no(path, "item count");
            for (size_t i = 0; i < vo.items.size(); ++i)
                if (!match(e["v"][i], vo.items[i], path + "[" + std::to_string(i) + "]")) return false;
            return true;
        }
        if (t == "dictionary") {
            if (v.type() != Type::Dictionary) return no(path, "kind");
            const Dictionary& d = *v.asDictionary();
            if (d.weakKeys != e["weak"].get<bool>()) return no(path, "weak keys");
            if (d.entries.size() != e["entries"].size()) return no(path, "entry count");
            // Keys can be any value, containers included, so entries are paired by trial: key and
            // value must both match the same unused entry.
            std::vector<bool> used(d.entries.size());
            for (const auto& pair : e["entries"]) {
                bool found = false;
                for (size_t i = 0; i < d.entries.size() && !found; ++i)
                    if (!used[i] && quiet(pair[0], d.entries[i].first) && quiet(pair[1], d.entries[i].second))
                        used[i] = found = true;
                if (!found) return no(path, "entry " + pair.dump() + " missing");
            }
            return true;
        }
        // A kind this matcher does not know fails the row, so a new kind in the vectors cannot
        // pass unchecked.
        return no(path, "unknown expected kind " + t);
    }
};

// Rows whose bytes carry an externalizable object: the system has none, and the reader refuses them.
bool externalizable(const json& row) {
    // The search relies on dump() without an indent writing no spaces. Quotes inside a string
    // value are written escaped, so text that merely looks like this flag does not match.
    return row["expect"].dump().find("\"ext\":true") != std::string::npos;
}

}  // namespace

TEST(AmfVectors, EveryRowDecodesToItsTreeOrIsRefused) {
    // The two totals at the end add up to this number (27 + 228), so no row can drop out
    // unnoticed.
    ASSERT_EQ(vectors().size(), 255u);
    int decoded = 0, refused = 0;
    for (const auto& row : vectors()) {
        const std::string id = row["id"];
        SCOPED_TRACE(id + " " + row["hex"].get<std::string>().substr(0, 80));
        const auto bytes = fromHex(row["hex"]);
        // A row to be refused has a string as its expectation; a decodable one has an array with
        // one tree per value.
        const bool mustFail = row["expect"].is_string() || externalizable(row);
        Reader r(bytes);
        r.acceptCycles(true);  // the format's own vectors include values that hold themselves
        if (mustFail) {
            try {
                // The refusal may come at any value of the row, so earlier ones can decode first.
                // Their cycles are cut at once, as containers that hold each other by counted
                // pointers would never be freed.
                for (size_t i = 0; i < row["values_hex"].size(); ++i) cutCycles(r.read());
                ADD_FAILURE() << "accepted";
            } catch (const DecodeError& e) {
                // A malformed row may fail with any decode error, but an externalizable one must
                // be refused for that reason.
                if (externalizable(row)) { EXPECT_NE(std::string(e.what()).find("externalizable"), std::string::npos); }
                ++refused;
            }
            continue;
        }
        std::vector<Value> values;
        size_t end = 0;
        for (const auto& part : row["values_hex"]) {
            values.push_back(r.read());
            // Two hex digits make one byte, so "0a0b" moves the expected end by 2. Checking after
            // each value shows which one read too much or too little.
            end += part.get<std::string>().size() / 2;
            EXPECT_EQ(r.position(), end) << "value ends where the row says";
        }
        EXPECT_TRUE(r.atEnd());
        for (size_t i = 0; i < values.size(); ++i) {
            Matcher m;
            EXPECT_TRUE(m.match(row["expect"][i], values[i], "value" + std::to_string(i))) << m.why;
        }
        // Cycles are cut only after matching, because a cycle entry is checked against the links
        // themselves.
        for (auto& v : values) cutCycles(v);
        ++decoded;
    }
    EXPECT_EQ(refused, 27);  // 25 malformed rows and 2 externalizable ones
    EXPECT_EQ(decoded, 228);
}

// Every decodable row, decoded and written again with one Writer, gives the same bytes, except where the
// bytes make a choice our writer does not make (listed with the reason).
TEST(AmfVectors, RowsReencodeByteForByte) {
    const std::string valueKinds = "dates and XML are plain values in amf::Value: a repeat goes inline again";
    // Keyed by row id. A row listed here is skipped entirely by the loop below, so its reason is
    // documentation and is not checked.
    const std::map<std::string, std::string> differs = {
        {"V037", "over-long U29; the writer uses the shortest form"},
        {"V083", valueKinds}, {"V084", valueKinds}, {"V085", valueKinds}, {"V086", valueKinds},
        {"V091", valueKinds}, {"V146", valueKinds}, {"V147", valueKinds},
        {"V103", "a repeated string inline; the writer sends a reference"},
        {"V128", "the second copy of a sealed name inline; the writer sends a reference"},
        {"V130", "a string inline although it is in the table; the writer sends a reference"},
        {"V223", "weak-keys byte 02; the writer sends 01"},
        {"V224", "weak-keys byte ff; the writer sends 01"},
        {"V254", "over-long reference 80 7e; the writer uses the shortest form"},
    };
    for (const auto& row : vectors()) {
        const std::string id = row["id"];
        if (row["expect"].is_string() || externalizable(row) || differs.count(id)) continue;
        SCOPED_TRACE(id);
        const auto bytes = fromHex(row["hex"]);
        Reader r(bytes);
        r.acceptCycles(true);
        std::vector<uint8_t> out;
        {
            // One Writer serves all values of the row, as one Reader does, so that a later value
            // can refer back to something in an earlier one. The values are written before their
            // cycles are cut, since the bytes include the references that close them.
            Writer w(out);
            std::vector<Value> values;
            for (size_t i = 0; i < row["values_hex"].size(); ++i) values.push_back(r.read());
            for (const auto& v : values) w.write(v);
            for (auto& v : values) cutCycles(v);
        }
        EXPECT_EQ(toHex(out), row["hex"].get<std::string>()) << row["note"].get<std::string>();
    }
}

// The client's own reads refuse a value that refers to a container still being read: every row with a cycle,
// with an error that names the offset; the rows without one read as before.
TEST(AmfVectors, CyclesAreRefusedUnlessAskedFor) {
    int cyclic = 0;
    for (const auto& row : vectors()) {
        if (row["expect"].is_string() || externalizable(row)) continue;
        const bool hasCycle = row["expect"].dump().find("\"cycle\"") != std::string::npos;
        SCOPED_TRACE(row["id"].get<std::string>());
        const auto bytes = fromHex(row["hex"]);
        // The reader keeps its default here: without acceptCycles, a reference to an enclosing
        // container must throw.
        Reader r(bytes);
        try {
            for (size_t i = 0; i < row["values_hex"].size(); ++i) (void)r.read();
            // Reached only when every value was read, so a row with a cycle must not get here.
            EXPECT_FALSE(hasCycle) << "accepted";
        } catch (const DecodeError& e) {
            EXPECT_TRUE(hasCycle) << e.what();
            EXPECT_NE(std::string(e.what()).find("whose reading has not finished"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("(at byte "), std::string::npos) << e.what();
        }
        cyclic += hasCycle;
    }
    // Without at least one cyclic row, the refusal checks above would never have run.
    EXPECT_GT(cyclic, 0);
}
