#pragma once
// The bounty help's design records for the guild tests: a help task and the guild table's box of them.
#include <memory>
#include <string>
#include <vector>

#include "core/base/RandomBox.h"
#include "features/guild/SocietyContainer.h"
#include "support/FixedReward.h"

namespace vt::test {

// Task `id` asks for `needed` of item i001 and pays the poster `posterMoney` money.
inline std::shared_ptr<SocietyHelpOtherData> helpTask(const std::string& id, double needed, double posterMoney) {
    auto task = std::make_shared<SocietyHelpOtherData>();
    task->id = id;
    task->taskReward = fixedReward(601, "i001", needed);
    task->staidRewards = {fixedReward(100, "money", posterMoney)};
    return task;
}

inline std::shared_ptr<RandomBox> helpTaskBox(const std::shared_ptr<SocietyHelpOtherData>& task) {
    auto box = std::make_shared<RandomBox>();
    box->dataList.push_back(std::make_shared<RandomData>(amf::Value(std::static_pointer_cast<amf::Typed>(task)), 1));
    return box;
}

}  // namespace vt::test
