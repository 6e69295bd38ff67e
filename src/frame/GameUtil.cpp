/*
 * Turns reward records into display records, formats a date, prints a display tree and draws two
 * helper shapes. Records that are null or have no display record drop out of the reward lists, so
 * a result can be shorter than its input. While the merged list is built, a table by key shares
 * its records, which is how later amounts reach a record already listed. Both shape builders
 * answer null for a size that is not positive.
 */
#include "frame/GameUtil.h"

#include <cstdio>
#include <unordered_map>

#include "core/base/Utility.h"
#include "display/texture/ImageWrapper.h"
#include "model/tables/FullTime.h"
#include "model/tables/RewardData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/overlay/Shape.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

namespace {
std::string dashes(int32_t n) {
    std::string s;
    for (int32_t i = 0; i < n; ++i) s += "---";
    return s;
}

// "[object Image]": the class name without its namespace.
std::string textForm(const gpu::DisplayObject& o) {
    std::string name = Utility::qualifiedClassName(typeid(o));
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return "[object " + name + "]";
}

gpu::DisplayObjectPtr drawn(overlay::Shape& shape, const std::string& url) {
    return ImageWrapper::create(shape, url);
}
}  // namespace

GameUtil::RewardUiList GameUtil::mergeRewards(const std::vector<std::shared_ptr<DRewardInfo>>& infoList) {
    RewardUiList out;
    std::unordered_map<std::string, std::shared_ptr<RewardUiData>> byKey;
    for (const auto& info : infoList) {
        if (!info) continue;
        const std::string key = info->readPrimaryKey();
        auto it = byKey.find(key);
        if (it == byKey.end()) {
            auto ui = info->readUiData();
            // The key is not stored here, so a later record with the same key asks for its display
            // record again.
            if (!ui) continue;
            // Whatever amounts readUiData set are dropped, since the additions below count this
            // first record too: 3 and 4 under one key give 7.
            ui->curAmount = 0;
            ui->designAmount = 0;
            it = byKey.emplace(key, ui).first;
            out.push_back(ui);
        }
        it->second->curAmount += info->amount;
        it->second->designAmount += info->amount;
    }
    return out;
}

GameUtil::RewardUiList GameUtil::createRewardUiDataArrayForRewardData(
    const std::vector<std::shared_ptr<RewardData>>& rewardDatas) {
    RewardUiList out;
    for (const auto& r : rewardDatas)
        if (r)
            if (auto ui = r->readUiData()) out.push_back(ui);
    return out;
}

GameUtil::RewardUiList GameUtil::createRewardUiDataArrayForDRewardInfo(
    const std::vector<std::shared_ptr<DRewardInfo>>& drewardInfos) {
    RewardUiList out;
    for (const auto& r : drewardInfos)
        if (r)
            if (auto ui = r->readUiData()) out.push_back(ui);
    return out;
}

std::string GameUtil::getTimeStrFromFullTime(const FullTime& date) {
    char hm[32];
    std::snprintf(hm, sizeof hm, "%02d:%02d", date.hour, date.minute);
    return std::to_string(date.year) + "/" + std::to_string(date.month) + "/" + std::to_string(date.day) + " " + hm;
}

// Walks depth first, calling itself one level deeper for each container. A null container ends the
// text with a mark and no line break.
std::string GameUtil::printAllChildren(const gpu::DisplayObjectContainer* obj, int32_t depth) {
    std::string out = std::to_string(depth) + dashes(depth);
    if (!obj) return out + "!!! NULL !!!";
    out += obj->name() + "\r\n";
    // A child that is no container gets the same prefix as a container at its level: under depth 1
    // both start with "2------".
    for (const auto& child : obj->children()) {
        if (auto c = std::dynamic_pointer_cast<gpu::DisplayObjectContainer>(child))
            out += printAllChildren(c.get(), depth + 1);
        else
            out += std::to_string(depth + 1) + "---" + dashes(depth) + textForm(*child) + "\r\n";
    }
    return out;
}

gpu::DisplayObjectPtr GameUtil::getAnchor(int32_t size, uint32_t color) {
    if (size <= 0) return nullptr;
    auto shape = std::make_shared<overlay::Shape>();  // drawing asks the object for shared ownership
    shape->graphics.beginFill(color);
    shape->graphics.drawRect(0, 0, size, size);
    shape->graphics.endFill();
    return drawn(*shape, "GameUtil.anchor");
}

gpu::DisplayObjectPtr GameUtil::getCollideBox(int32_t refWidth, int32_t refHeight, uint32_t color, int32_t splitTimes) {
    if (refWidth <= 0 || refHeight <= 0) return nullptr;
    // The outline's pixels lie on the box's edges: columns 0 and refWidth, rows 0 and refHeight.
    auto shape = std::make_shared<overlay::Shape>();
    auto& g = shape->graphics;
    g.beginFill(color);
    // The bars run one pixel past the size so that the far edges meet in the corner: a width of 10
    // fills columns 0 to 10.
    g.drawRect(0, 0, refWidth + 1, 1);
    g.drawRect(0, refHeight, refWidth + 1, 1);
    g.drawRect(0, 0, 1, refHeight + 1);
    g.drawRect(refWidth, 0, 1, refHeight + 1);
    // The cast keeps fractions: a height of 100 with splitTimes 3 gives lines at about 33.3 and
    // 66.7. With splitTimes 1 or less the loop does not run, so there is no division by zero.
    for (int32_t i = 1; i < splitTimes; ++i) g.drawRect(0, static_cast<double>(i) * refHeight / splitTimes, refWidth + 1, 1);
    g.endFill();
    return drawn(*shape, "GameUtil.collideBox");
}

}  // namespace vt
