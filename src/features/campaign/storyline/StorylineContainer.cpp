/*
 * Serves chapters by id or position, and stages, monsters, triggers and scripts by id. The two
 * chapter lists are built from the maps on first request, sorted by idx and kept, so the maps must
 * be filled before anyone reads a list. Taking an instance as the shared one also installs it as
 * the battle's table and puts up a link that turns chapters, stages and tower floors into the
 * small design records used by the player's progress queries.
 */
#include "features/campaign/storyline/StorylineContainer.h"

#include <algorithm>

#include "battle/flow/stage/StageDataClasses.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "features/campaign/tower/TowerContainer.h"
#include "model/user/ModelLinks.h"

namespace vt {

namespace {

// Stable, so chapters of one idx keep their map order instead of an undefined one.
std::vector<ChapterDataPtr> sortedByIdx(std::vector<ChapterDataPtr> list) {
    // The comparison dereferences both entries, so null chapters must be left out beforehand, as
    // both list builders do.
    std::stable_sort(list.begin(), list.end(), [](const ChapterDataPtr& a, const ChapterDataPtr& b) { return a->idx < b->idx; });
    return list;
}

template <class M>
typename M::mapped_type findIn(const std::optional<M>& m, const std::string& id) {
    // An absent map and an unknown id give the same null; find is used because operator[] would
    // insert an entry.
    if (!m) return nullptr;
    auto it = m->find(id);
    return it == m->end() ? nullptr : it->second;
}

// The player record's progress queries read chapters, stages and tower floors through this link.
class StorylineCampaignLink : public CampaignLink {
public:
    std::optional<ChapterDesign> readChapterData(const std::string& chapterId) override {
        // The shared table is fetched on each call, so the link follows when another table takes
        // its place.
        return designOf(StorylineContainer::instance()->readChapterData(chapterId));
    }
    std::optional<ChapterDesign> readChapterDataByIdx(int32_t idx, bool elite) override {
        return designOf(StorylineContainer::instance()->readChapterDataByIdx(idx, elite));
    }
    std::optional<StageDesign> readInstanceData(const std::string& chapterId, const std::string& stageId) override {
        // Goes through the chapter, so this query also sets bStoryline on the stage it finds.
        auto s = StorylineContainer::instance()->readInstanceData(chapterId, stageId);
        if (!s) return std::nullopt;
        StageDesign d;
        d.id = s->id;
        // Copied only when there is one; otherwise the design record keeps its own default.
        if (!s->preInstId.empty()) d.preInstId = s->preInstId;
        d.userLv = s->userLv;
        d.challengeTimes = s->challengeTimes;
        return d;
    }

    std::optional<TowerStageDesign> readTowerInstanceById(const std::string& groupId, const std::string& stageId) override {
        auto f = TowerContainer::instance()->readInstanceById(groupId, stageId);
        if (!f) return std::nullopt;
        return TowerStageDesign{groupId, f->id, f->instanceIdx};
    }

private:
    static std::optional<ChapterDesign> designOf(const ChapterDataPtr& c) {
        if (!c) return std::nullopt;
        ChapterDesign d;
        d.id = c->id;
        d.idx = c->idx;
        d.bElite = c->bElite();
        // Created before the loop, so a chapter without stages gives an empty list rather than an
        // unset one.
        d.instanceIds.emplace();
        for (const auto& s : c->instanceList)
            if (s) d.instanceIds->push_back(s->id);
        return d;
    }
};

}  // namespace

std::shared_ptr<StorylineContainer> StorylineContainer::instance() { return DesignInstance<StorylineContainer>::instance(); }

bool StorylineContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    // A refused instance leaves the battle's table and the campaign link as they were.
    if (!DesignInstance<StorylineContainer>::take(inst)) return false;
    StorylineTables::install(DesignInstance<StorylineContainer>::current());
    CampaignLink::install(std::make_shared<StorylineCampaignLink>());
    return true;
}

void StorylineContainer::install(std::shared_ptr<StorylineContainer> t) {
    t->setInstance(t);
}

void StorylineContainer::registerClassAliases() {
    registerStageDataClasses();
    Module::registerDesignClassAlias<ChapterData>(ChapterData::ALIAS);
    Module::registerDesignClassAlias<ChapterRewardData>(ChapterRewardData::ALIAS);
    Module::registerDesignClassAlias<StorylineContainer>(ALIAS);
}

const std::vector<ChapterDataPtr>& StorylineContainer::readChapterList() {
    if (!chapterList_) {
        std::vector<ChapterDataPtr> list;
        if (mapDesignData)
            for (const auto& [id, d] : *mapDesignData)
                if (auto c = readChapterData(id)) list.push_back(c);
        chapterList_ = sortedByIdx(std::move(list));
    }
    return *chapterList_;
}

const std::vector<ChapterDataPtr>& StorylineContainer::readEliteChapterList() {
    if (!eliteList_) {
        std::vector<ChapterDataPtr> list;
        if (mapEliteInstances)
            for (const auto& [id, d] : *mapEliteInstances)
                if (auto c = readChapterData(id)) list.push_back(c);
        eliteList_ = sortedByIdx(std::move(list));
    }
    return *eliteList_;
}

ChapterDataPtr StorylineContainer::readChapterData(const std::string& chapterId) const {
    if (auto c = readDesignDataAs<ChapterData>(chapterId)) return c;
    return findIn(mapEliteInstances, chapterId);
}

ChapterDataPtr StorylineContainer::readChapterDataByIdx(int32_t idx, bool elite) {
    const auto& list = elite ? readEliteChapterList() : readChapterList();
    // Tested before the cast, since a negative idx would turn into a huge size. With 12 chapters 1
    // to 12 answer and 13 gives null, which is how the last chapter has no next one. The number is
    // a position: for idx values 1, 2 and 4, asking for 3 finds the chapter whose idx is 4.
    if (idx < 1 || static_cast<size_t>(idx) > list.size()) return nullptr;
    return list[static_cast<size_t>(idx - 1)];
}

InstanceDataPtr StorylineContainer::readInstanceData(const std::string& chapterId, const std::string& stageId) const {
    auto c = readChapterData(chapterId);
    return c ? c->readInstanceData(stageId) : nullptr;
}

MonsterDataPtr StorylineContainer::readMonsterData(const std::string& id) const {
    return findIn(mapMonsters, Utility::trim(id));
}

TriggerPtr StorylineContainer::readTrigger(const std::string& id) const { return findIn(mapTrigger, id); }

StoryScriptPtr StorylineContainer::readScriptData(const std::string& id) const { return findIn(mapSceneScript, id); }

}  // namespace vt
