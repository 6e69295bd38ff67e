/*
 * Answers questions put to the equipment design table: icons, cost views, strengthen gains, the
 * colour of a rolled value, and costs and limits by level. Parts kept as raw amf values are walked
 * by eachEntry, while intKey and rangeOf read keys and ranges in either form the file may use.
 * Parts with a typed map are looked up directly. Look-ups of trinket limits and level options go
 * through opts(), so a table without an option record behaves like one with default options.
 */
#include "model/tables/EquipContainer.h"

#include <charconv>
#include <exception>
#include <functional>

#include "core/base/Utility.h"
#include "display/classic/LoaderSwf.h"

namespace vt {

namespace {

// An integer key written as text ("12") or as a number; nothing for anything else.
std::optional<int32_t> intKey(const amf::Value& k) {
    if (k.isInt()) return k.asInt();
    if (k.isDouble()) return k.toInt();
    if (!k.isString()) return std::nullopt;
    const std::string_view s = k.asString();
    int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text and a
    // number too large for int32 give nothing.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Visits the entries of a map as the file stored it (an object's members, an array's index and named
// entries, a dictionary), in stored order, until the visitor answers false.
void eachEntry(const amf::Value& map, const std::function<bool(const amf::Value&, const amf::Value&)>& visit) {
    // A false answer leaves the whole function and not just one loop, so a match among the sealed
    // members also keeps the dynamic ones from being visited. A value of any other kind, nil
    // included, has no entries to visit.
    if (map.isObject()) {
        const amf::Object& o = *map.asObject();
        for (size_t i = 0; i < o.sealedCount(); ++i)
            if (!visit(amf::Value(o.traits().names[i]), o.sealedValue(i))) return;
        for (const auto& [k, v] : o.members)
            if (!visit(amf::Value(k), v)) return;
    } else if (map.isArray()) {
        const auto& a = *map.asArray();
        // The index is passed as an integer, so intKey takes it without parsing, just as it takes
        // a textual "3" from an object.
        for (size_t i = 0; i < a.dense.size(); ++i)
            if (!visit(amf::Value(static_cast<int32_t>(i)), a.dense[i])) return;
        for (const auto& [k, v] : a.assoc)
            if (!visit(amf::Value(k), v)) return;
    } else if (map.type() == amf::Type::Dictionary) {
        for (const auto& [k, v] : map.asDictionary()->entries)
            if (!visit(k, v)) return;
    }
}

// A range as a registered record or as a plain object with min and max.
std::optional<AttributeValueMinMax> rangeOf(const amf::Value& v) {
    if (auto r = v.as<AttributeValueMinMax>()) return *r;
    // Answers nothing instead of a range of 0 to 0, so that colorOf passes the entry over.
    if (!v.isObject()) return std::nullopt;
    AttributeValueMinMax r;
    r.min = v.get("min").toNumber();
    r.max = v.get("max").toNumber();
    return r;
}

}  // namespace

std::string readDesignIcon(const IconMap& icons, const std::string& key, const std::string& who) {
    if (!icons) return "";
    auto it = icons->find(key);
    if (it == icons->end() || it->second.empty()) return "";
    // A missing or empty icon is silent, and only a text that is no page name is logged. All of
    // these return the empty string, so callers have one case to handle.
    if (!LoaderSwf::isPageName(it->second)) {
        Utility::error("vt::EquipContainer", "icon is no file name, default picture used: " + who);
        return "";
    }
    return it->second;
}

RewardUiDataPtr readCostView(const std::shared_ptr<RewardData>& cost, const std::string& who) {
    // Having no cost is an ordinary case and is not logged.
    if (!cost) return nullptr;
    // readUiData logs why it has no view; the piece it was to be shown for is named here.
    auto view = cost->readUiData();
    if (!view) Utility::error("vt::EquipContainer", "cost without a view skipped, dataId:" + who);
    return view;
}

AttributeMap EquipData::readStrengthenAttributes() const {
    AttributeSum gains;
    readStrengthenAttributes(gains);
    return gains.toMap();
}

void EquipData::readStrengthenAttributes(AttributeSum& out) const {
    // The map is two levels deep: the outer key only names a group and is not used further, the
    // inner key is the attribute type. A group of "3": 20 and "x": 5 sets 20 for type 3 and leaves
    // "x" out. Both visitors answer true throughout, so an unusable entry does not end the walk.
    eachEntry(strengthenAttributes, [&](const amf::Value& key, const amf::Value& group) {
        if (key.isNil() || group.isNil()) return true;
        eachEntry(group, [&](const amf::Value& k, const amf::Value& v) {
            auto id = intKey(k);
            if (id && v.isNumber()) out.set(*id, v.toNumber());
            return true;
        });
        return true;
    });
}

int32_t AttributeTypeColor::colorOf(double value) const {
    int32_t found = 0;
    eachEntry(qulityColor, [&](const amf::Value& k, const amf::Value& v) {
        // Values below 1 take colour 1 without looking at any range. The test runs inside the
        // visit and so needs at least one entry; with an empty map every value gives 5.
        if (value < 1) {
            found = 1;
            return false;
        }
        auto colour = intKey(k);
        auto range = rangeOf(v);
        // The first matching range in stored order wins. With 1 to 10 under key 1 and 11 to 20
        // under key 2, a value of 15 fails the first and gives 2, while 25 lies in neither and
        // gives 5.
        if (colour && range && range->contains(value)) {
            found = *colour;
            return false;
        }
        return true;
    });
    // 0 is the mark for no match, so a range stored under key 0 ends as 5 too.
    return found == 0 ? 5 : found;
}

RewardList TrinketLevelOption::readConsumeDatas(int32_t quality) const {
    if (!consumeDataList) return {};
    // Qualities are keyed as text, so quality 3 reads the entry "3".
    auto it = consumeDataList->find(std::to_string(quality));
    return it == consumeDataList->end() ? RewardList{} : it->second;
}

std::shared_ptr<RewardData> TrinketLevelOption::firstConsumeData(int32_t quality) const {
    auto list = readConsumeDatas(quality);
    // Null can mean an empty list or a null first entry.
    return list.empty() ? nullptr : list.front();
}

void EquipContainer::registerClassAliases() {
    Utility::registerClassAlias<EquipData>("vt.equip.EquipData");
    Utility::registerClassAlias<TrinketData>("vt.equip.TrinketData");
    Utility::registerClassAlias<StrengthenCostData>("vt.equip.StrengthenCostData");
    Utility::registerClassAlias<EquipContainer>("vt.equip.EquipContainer");
    Utility::registerClassAlias<EquipOptionsData>("vt.equip.EquipOptionsData");
    Utility::registerClassAlias<RandomAttributeColorData>("vt.equip.RandomAttributeColorData");
    Utility::registerClassAlias<AttributeTypeColor>("vt.equip.AttributeTypeColor");
    Utility::registerClassAlias<AttributeValueMinMax>("vt.equip.AttributeValueMinMax");
    Utility::registerClassAlias<TrinketLevelOption>("vt.equip.TrinketLevelOption");
}

std::shared_ptr<TrinketData> EquipContainer::readTrinketData(const std::string& id) const {
    auto it = trinketsDatas.find(id);
    return it == trinketsDatas.end() ? nullptr : it->second;
}

const EquipOptionsData& EquipContainer::opts() const {
    // Static, so that the returned reference outlives the call; a reference to the options record
    // is good only while the table keeps that record.
    static const EquipOptionsData defaults;
    return options ? *options : defaults;
}

int32_t EquipContainer::readTinkLevelLimit(int32_t type) const {
    const auto& o = opts();
    if (!o.trinkLevelLimits) return 0;
    auto it = o.trinkLevelLimits->find(std::to_string(type));
    // 0 stands both for a type that is not listed and for a table without limits.
    return it == o.trinkLevelLimits->end() ? 0 : it->second;
}

std::shared_ptr<TrinketLevelOption> EquipContainer::readTinkLevelOption(int32_t level) const {
    const auto& o = opts();
    if (!o.trinketLevelOption) return nullptr;
    // Only an exact level matches: with entries "10" and "20", level 15 gives null, which
    // addPercentOf in Trinket.cpp reads as no growth.
    auto it = o.trinketLevelOption->find(std::to_string(level));
    return it == o.trinketLevelOption->end() ? nullptr : it->second;
}

int64_t EquipContainer::readStrengthenCost(int32_t level) const {
    if (!costData || !costData->costMap) return 0;
    // This map is keyed by the number itself, unlike the option maps above. A missing level costs
    // 0, which callers can't tell from a listed cost of 0.
    auto it = costData->costMap->find(level);
    return it == costData->costMap->end() ? 0 : it->second;
}

}  // namespace vt
