#include "core/base/RandomBox.h"

#include <algorithm>

#include "core/base/Utility.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/runtime/Random.h"

namespace vt {

void RandomData::registerClassAlias() { amf::ClassRegistry::instance().add<RandomData>(ALIAS); }

void RandomBox::registerClassAlias() {
    amf::ClassRegistry::instance().add<RandomBox>(ALIAS);
    RandomData::registerClassAlias();
}

void RandomBox::insert(const amf::Value& value, int32_t weight) {
    dataList.push_back(std::make_shared<RandomData>(value, weight));
    totalWeight_ = -1;
}

std::optional<std::vector<amf::Value>> RandomBox::random(int32_t count) {
    int32_t n = size();
    if (n == 0) return std::nullopt;
    if (count < 0) {
        Utility::debug(this, "想要得到 " + std::to_string(count) + "，这不合理。。。");
        return std::nullopt;
    }
    std::vector<amf::Value> out;
    if (count == 0) return out;
    if (count == 1) {
        if (totalWeight_ < 0) {
            totalWeight_ = 0;
            for (auto& d : dataList) totalWeight_ += d ? d->weight : 0;
        }
        double r = runtime::Random::next() * static_cast<double>(totalWeight_);
        int64_t sum = 0;
        for (auto& d : dataList) {
            if (!d) continue;
            sum += d->weight;
            if (static_cast<double>(sum) > r) {
                out.push_back(d->data);
                return out;
            }
        }
        Utility::debug(this, "随机数没生成出来？ 这不科学啊！");
        return std::nullopt;
    }
    if (count >= n) {
        for (auto& d : dataList) out.push_back(d ? d->data : amf::Value());
        return out;
    }
    std::vector<std::pair<double, std::shared_ptr<RandomData>>> keyed;
    keyed.reserve(dataList.size());
    for (auto& d : dataList) keyed.emplace_back(runtime::Random::next() * (d ? d->weight : 0), d);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The box itself is left in the drawn order: the server replays battles with the same draws, so a later pick
    // of this box must walk the entries as the server's copy does.
    for (size_t i = 0; i < keyed.size(); ++i) dataList[i] = std::move(keyed[i].second);
    for (int32_t i = 0; i < count; ++i) {
        const auto& d = dataList[static_cast<size_t>(i)];
        out.push_back(d ? d->data : amf::Value());  // a null entry of a design file draws as an absent value
    }
    return out;
}

}  // namespace vt
