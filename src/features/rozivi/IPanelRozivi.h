#pragma once
// What the dragon module tells the dragon screen ("PanelRozivi"). The screen implements it and stores what
// comes before it is built; the module fetches it from the UI root on every use.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/view/RoziviUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class IPanelRozivi {
public:
    virtual ~IPanelRozivi() = default;
    virtual void initRoziviData(const RoziviUiDataPtr& data) = 0;
    virtual void setTrainIsEnabled(bool item, bool cash) = 0;
    virtual void roziviPetTrainIsEnabled(bool enabled) = 0;
    virtual void setMaterials(const RewardUiDataPtr& material, int32_t money) = 0;
    virtual void setCashTrainBtn(int32_t left, bool vipOpen, int32_t openVipLevel) = 0;
    virtual void setTabTips(bool dot) = 0;
    virtual void playExpAni(int32_t resultType, int32_t exp, bool levelUp) = 0;
    virtual void initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets) = 0;
    virtual void roziviPetNextLevel(const RoziviPetUiDataPtr& next) = 0;
    virtual void drmonPetLevelMax() = 0;
    virtual void refreshCurPetData(const RoziviPetUiDataPtr& pet) = 0;
    virtual void showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& view) = 0;
};

}  // namespace vt
