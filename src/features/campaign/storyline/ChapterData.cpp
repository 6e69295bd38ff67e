/*
 * Works out a chapter's star maximum and elite flag from its stage list, keeps both, and finds
 * stages by id.
 */
#include "features/campaign/storyline/ChapterData.h"

#include "features/campaign/storyline/StorylineContainer.h"

namespace vt {

int32_t ChapterData::maxStar() {
    // Negative means not summed yet, so a total of 0 is kept as well.
    if (maxStar_ >= 0) return maxStar_;
    int32_t sum = 0;
    for (const auto& s : instanceList)
        if (s && s->type != InstanceData::INSTANCE_TYPE_SMALL) sum += s->maxStar();
    maxStar_ = sum;
    return maxStar_;
}

bool ChapterData::bElite() {
    if (elite_ < 0) {
        // Leaves elite_ unset, so the question is asked afresh once stages are there.
        if (instanceList.empty() || !instanceList.front()) return false;
        elite_ = instanceList.front()->type == InstanceData::INSTANCE_TYPE_ELITE ? 2 : 1;
    }
    return elite_ == 2;
}

InstanceDataPtr ChapterData::readInstanceData(const std::string& stageId) const {
    for (const auto& s : instanceList)
        if (s && s->id == stageId) {
            // The record is shared, so the mark stays after this call.
            s->bStoryline = true;
            return s;
        }
    return nullptr;
}

std::shared_ptr<ChapterData> ChapterData::readNextChapterData() {
    return StorylineContainer::instance()->readChapterDataByIdx(idx + 1, bElite());
}

}  // namespace vt
