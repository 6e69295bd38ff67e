/*
 * Turns artifact design records into the views that panels draw, and looks up strengthen rows and
 * attribute libraries by key. The hero record reaches the table through ContainerTables:
 * installRules places one in Artifact::tables, and its methods ask for the shared container anew
 * on each call, so the rules can be installed before the table is read. Views for an activated and
 * a not yet activated artifact start from the same design fields and then part ways. Until the
 * design file is read, lookups answer null or 0.
 */
#include "features/artifact/ArtifactContainer.h"

#include <string>

#include "core/base/Utility.h"
#include "model/hero/Artifact.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

namespace {

// Null entries and rewards that give no view are dropped, so the result can be shorter than the
// design list and its positions need not match.
std::vector<RewardUiDataPtr> costViews(const RewardDataList& list) {
    std::vector<RewardUiDataPtr> out;
    for (const auto& r : list)
        if (r)
            if (auto v = r->readUiData()) out.push_back(v);
    return out;
}

// A null condition gives a null view, which ArtifactModule::canActivate takes as "cannot be
// activated".
std::shared_ptr<ArtifactConditionUiData> conditionView(const ArtifactOpenCondition* c) {
    if (!c) return nullptr;
    auto v = std::make_shared<ArtifactConditionUiData>();
    v->strengthenLevel = c->strengthenLevel;
    v->starLevel = c->starLevel;
    v->consumeList = costViews(c->consumeList);
    return v;
}

// The pointer is borrowed from the shared table, so use it at once and do not store it.
const ArtifactOpenCondition* commonCondition() {
    auto c = ArtifactContainer::getInstance();
    return c->artifactCommonData ? c->artifactCommonData->openCondition.get() : nullptr;
}

// What the design record gives both views.
std::shared_ptr<ArtifactUiData> designView(const ArtifactData& d) {
    auto v = std::make_shared<ArtifactUiData>();
    v->id = d.id;
    v->name = d.name;
    v->description = d.description;
    v->heroId = d.heroId;
    v->advancedLevel = d.advancedLevel;
    v->res = d.iconId;
    return v;
}

// The shared table as the hero record asks for it.
class ContainerTables : public ArtifactTables {
public:
    bool hasArtifactData(const std::string& dataId) const override {
        return ArtifactContainer::getInstance()->readArtifactData(dataId) != nullptr;
    }
    std::string artifactName(const std::string& dataId) const override {
        auto d = ArtifactContainer::getInstance()->readArtifactData(dataId);
        return d ? d->name : "";
    }
    // nullopt tells a missing row apart from a row whose bonus is 0; addPercentOf folds both into
    // 0.
    std::optional<double> strengthenAddPercent(int32_t level) const override {
        auto row = ArtifactContainer::getInstance()->readStrengthen(level);
        return row ? std::optional<double>(row->addPercent) : std::nullopt;
    }
    std::shared_ptr<ArtifactUiData> readArtifactUiData(const Artifact& a) const override {
        auto table = ArtifactContainer::getInstance();
        auto d = table->readArtifactData(a.dataId);
        if (!d) return nullptr;
        auto v = designView(*d);
        v->id = a.dataId;
        v->isActivation = true;
        v->isOpenRune = true;
        v->strengthenLevel = a.strengthenLevel;
        // Without a row for the level, the bonus and the success chance keep the view's defaults.
        if (auto row = table->readStrengthen(a.strengthenLevel)) {
            v->addPercent = row->addPercent;
            v->strengthenSuccessPct = row->successRatio;
        }
        // The activated view carries the design condition's own numbers; its cost is not shown any more.
        v->activationCondition = conditionView(commonCondition());
        // The list is made even when the artifact has no rolls, so an activated view has a
        // non-null attribute list.
        v->attributes = std::make_shared<std::vector<AttributeValue>>();
        for (const auto& r : a.initialAttributes) v->attributes->push_back(AttributeValue{r.type, r.value});
        v->attributeResetList = costViews(d->attributeResetList);
        return v;
    }
    std::shared_ptr<ArtifactUiData> readArtifactDataUiData(const std::string& artifactId) const override {
        auto d = ArtifactContainer::getInstance()->readArtifactData(artifactId);
        return d ? d->readAritfactUiData() : nullptr;
    }
};

}  // namespace

// AMF names an object's class by text, so these aliases must match the names used in the design
// data and be registered before it is decoded.
void ArtifactContainer::registerTypes() {
    Utility::registerClassAlias<ArtifactContainer>("vt.artifact.ArtifactContainer");
    Utility::registerClassAlias<ArtifactData>("vt.artifact.ArtifactData");
    Utility::registerClassAlias<ArtifactAdvancedData>("vt.artifact.ArtifactAdvancedData");
    Utility::registerClassAlias<ArtifactRuneHoleData>("vt.artifact.ArtifactRuneHoleData");
    Utility::registerClassAlias<ArtifactUnseal>("vt.artifact.ArtifactUnseal");
    Utility::registerClassAlias<ArtifactCommonData>("vt.artifact.ArtifactCommonData");
    Utility::registerClassAlias<ArtifactOpenCondition>("vt.artifact.ArtifactOpenCondition");
    Utility::registerClassAlias<ArtifactStrengthenItem>("vt.artifact.ArtifactStrengthenItem");
    Utility::registerClassAlias<ArtifactStrengthenData>("vt.artifact.ArtifactStrengthenData");
    Utility::registerClassAlias<ArtifactStrengthenConsume>("vt.artifact.ArtifactStrengthenConsume");
    Utility::registerClassAlias<ArtifactAttributeLibrary>("vt.artifact.ArtifactAttributeLibrary");
    Utility::registerClassAlias<ArtifactAttribute>("vt.artifact.ArtifactAttribute");
}

void ArtifactContainer::installRules() { Artifact::tables = std::make_shared<ContainerTables>(); }

// Rows are keyed by decimal text: level 7 is found under "7". The map therefore sorts as text,
// with "10" ahead of "2", so do not walk it expecting level order.
ArtifactStrengthenConsumePtr ArtifactContainer::readStrengthen(int32_t level) const {
    if (!artifactCommonData || !artifactCommonData->strengthData) return nullptr;
    const auto& rows = artifactCommonData->strengthData->strengthenConsumeMap;
    auto it = rows.find(std::to_string(level));
    return it == rows.end() ? nullptr : it->second;
}

double ArtifactContainer::addPercentOf(int32_t level) const {
    auto row = readStrengthen(level);
    return row ? row->addPercent : 0;
}

std::shared_ptr<ArtifactAttributeLibrary> ArtifactContainer::readLibrary(const std::string& id) const {
    auto it = attributeLibraryMap.find(id);
    return it == attributeLibraryMap.end() ? nullptr : it->second;
}

// Uses the bonus of row 0, as an artifact without activation has no strengthen level of its own.
// No attributes are set here, because the rolls come with the server's record.
std::shared_ptr<ArtifactUiData> ArtifactData::readAritfactUiData() const {
    auto v = designView(*this);
    v->addPercent = ArtifactContainer::getInstance()->addPercentOf(0);
    v->activationCondition = conditionView(commonCondition());
    return v;
}

// A negative index gives null too, so runeBagList can pass its hole position on unchecked.
std::shared_ptr<ArtifactRuneHoleData> ArtifactData::readHole(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= runeHoleList.size()) return nullptr;
    return runeHoleList[static_cast<size_t>(index)];
}

}  // namespace vt
