/*
 * Turns an artifact's server record into a runtime artifact and sums what its rolls and runes give
 * a hero. One helper handles the rolls and another the runes; the two separate maps and the
 * combined sum share them, so the figures agree. Scaling needs the installed artifact tables, and
 * rune attributes come from the item container.
 */
#include "model/hero/Artifact.h"

#include "core/base/Utility.h"
#include "model/tables/ItemContainer.h"

namespace vt {

std::string Artifact::name() const { return tables ? tables->artifactName(dataId.value_or("")) : ""; }

namespace {
void addRolls(const Artifact& a, AttributeSum& sum) {
    // Without tables, or without a row for the level, p is 0 and the rolls count as they are. With
    // p at 0.2 a roll of 100 adds 120.
    const double p = Artifact::tables ? Artifact::tables->strengthenAddPercent(a.strengthenLevel).value_or(0) : 0;
    for (const auto& r : a.initialAttributes) sum.add(r.type, r.value * (1 + p));
}
void addRunes(const Artifact& a, AttributeSum& sum) {
    // An absent rune list is not an empty sum entry: nothing is added and the item container is
    // not asked.
    if (!a.runeList) return;
    auto items = ItemContainer::instance();
    for (const auto& id : *a.runeList) {
        if (id.empty()) continue;
        if (auto rune = items->readItemRuneData(id)) sum.add(rune->runeAttributes);
    }
}
}  // namespace

AttributeMap Artifact::artifactAttributes() const {
    AttributeSum sum;
    addRolls(*this, sum);
    return sum.toMap();
}

AttributeMap Artifact::runeAttributes() const {
    AttributeSum sum;
    addRunes(*this, sum);
    return sum.toMap();
}

void Artifact::addAttributesTo(AttributeSum& sum) const {
    addRolls(*this, sum);
    addRunes(*this, sum);
}

ArtifactManager& ArtifactManager::instance() {
    static ArtifactManager m;
    return m;
}

ArtifactPtr ArtifactManager::createArtifact(const DArtifactInfo& info) {
    // An artifact the design data does not know makes no record: nothing could draw or grow it.
    if (Artifact::tables && !Artifact::tables->hasArtifactData(info.dataId)) {
        Utility::debug(this, "createArtifact error! Artifact Data is null! dataId:" + info.dataId);
        return nullptr;
    }
    auto a = std::make_shared<Artifact>();
    a->id = info.id;
    a->dataId = info.dataId;
    a->strengthenLevel = info.strengthenLevel;
    // Null entries are dropped, so a roll's position here can differ from its position in the
    // record.
    for (const auto& r : info.initialAttributes)
        if (r) a->initialAttributes.push_back({r->type, r->value});
    a->runeList = info.runeList;
    a->runeHoleList = info.runeHoleList;
    return a;
}

}  // namespace vt
