/*
 * Builds artifacts from their info records and sums the attributes they give: the strengthened
 * initial ones and those of the runes they hold. Names and the strengthen percentage come from the
 * shared tables, rune data from ItemContainer.
 */
#include "model/Artifact.h"

#include "core/Utility.h"
#include "model/ItemContainer.h"

namespace vt {

std::string Artifact::name() const { return tables ? tables->artifactName(dataId.value_or("")) : ""; }

AttributeMap Artifact::artifactAttributes() const {
    const double p = tables ? tables->strengthenAddPercent(strengthenLevel).value_or(0) : 0;
    AttributeMap out;
    // Entries of one type add up: with p 0.2, values 100 and 50 of the same type give 180.
    for (const auto& r : initialAttributes) out[r.type] += r.value * (1 + p);
    return out;
}

AttributeMap Artifact::runeAttributes() const {
    AttributeMap out;
    if (!runeList) return out;
    auto items = ItemContainer::instance();
    for (const auto& id : *runeList) {
        // createArtifact copies the rune list as it comes, so empty ids are passed over here.
        if (id.empty()) continue;
        auto rune = items->readItemRuneData(id);
        if (!rune) continue;
        for (const auto& [k, value] : rune->runeAttributes) out[k] += value;
    }
    return out;
}

ArtifactManager& ArtifactManager::instance() {
    static ArtifactManager m;
    return m;
}

ArtifactPtr ArtifactManager::createArtifact(const DArtifactInfo& info) {
    // A missing design is logged, and the artifact is made all the same.
    if (Artifact::tables && !Artifact::tables->hasArtifactData(info.dataId))
        Utility::debug(this, "createArtifact error! Artifact Data is null! dataId:" + info.dataId);
    auto a = std::make_shared<Artifact>();
    a->id = info.id;
    a->dataId = info.dataId;
    a->strengthenLevel = info.strengthenLevel;
    for (const auto& r : info.initialAttributes)
        if (r) a->initialAttributes.push_back({r->type, r->value});
    a->runeList = info.runeList;
    a->runeHoleList = info.runeHoleList;
    return a;
}

}  // namespace vt
