#pragma once
// The dragon screen's training tab: the dragon's name, level and experience bar, the attributes of its level
// beside the gain at the next one, the training material with its owned and needed amounts, the money cost and
// the hold-to-train button, and the clips that greet each training result. It repeats nothing itself: the
// button's press raises one event and its release (or the finger leaving it) another; the dragon module
// repeats the request in between and refills the layer after each reply.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/RoziviUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class GpuContentDisplayBase;
class RoziviCommonMultiLayer;
class RoziviCritMultiLayer;
class RoziviLvupMultiLayer;
class UISimpleButton;
class UITextField;

class RoziviDevelopContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t RESULT_TYPE_NORMAL = 0, RESULT_TYPE_CRITICAL = 1, RESULT_TYPE_LEVELUP = 2;
    static constexpr double BAR_W = 290, BAR_H = 28;
    // The attribute rows, in this order: attack, armor, hit points.
    static constexpr int32_t ROW_IDS[3] = {3, 4, 2};

    static std::shared_ptr<RoziviDevelopContent> create(GpuContentDisplayBase* host);
    explicit RoziviDevelopContent(GpuContentDisplayBase* host) : host_(host) {}
    ~RoziviDevelopContent() override;

    void initData(const RoziviUiDataPtr& data);
    void setTrainIsEnabled(bool hold, bool cash);
    void setMaterials(const RewardUiDataPtr& material, int32_t money);
    void setCashTrainBtn(int32_t left, bool vipOpen, int32_t openVipLevel);
    void playExpAni(int32_t resultType, int32_t exp, bool levelUp);
    void clearAni();
    // Resets both permissions to true; the buttons keep their state.
    void hide() override;
    // The training button's press and release at once: one training request.
    void guideCommonTrain();
    void dispose() override;

    // The training button's touch handlers (press, release inside, finger leaving).
    void onTrainDown();
    void onTrainUp();

    // --- state readers
    const std::shared_ptr<UISimpleButton>& trainBtn() const { return trainBtn_; }
    const std::shared_ptr<UISimpleButton>& cashBtn() const { return cashBtn_; }
    // One entry per attribute row drawn: its id, the value text, the gain text ("" when none).
    struct Row {
        int32_t id;
        std::string value, gain;
        double plateWidth;
    };
    const std::vector<Row>& rows() const { return rows_; }
    std::string nextLevelText() const;
    std::string expText() const;
    // The fill's drawn width: 0 for none, the end piece's width when only it is drawn.
    double fillWidth() const { return fillWidth_; }
    bool fillIsEndPiece() const { return fillEnd_; }
    std::string costText() const;
    bool costIsRed() const { return costRed_; }
    bool materialCovered() const { return cover_ != nullptr; }
    // What the result holder shows now: the clips "common", "crit", "lvup", in the order they were added.
    std::vector<std::string> playingClips() const;
    // The gain on the shown normal or critical clip ("" when none is shown or it has no number).
    std::string clipNumber() const;
    const std::shared_ptr<RoziviCommonMultiLayer>& commonClip() const { return commonClip_; }
    const std::shared_ptr<RoziviCritMultiLayer>& critClip() const { return critClip_; }
    const std::shared_ptr<RoziviLvupMultiLayer>& lvupClip() const { return lvupClip_; }

private:
    void build();
    void refreshTrainBtn();
    void raise(const char* type);

    GpuContentDisplayBase* host_;
    RoziviUiDataPtr data_;
    RewardUiDataPtr material_;
    int32_t cost_ = 0;
    bool hold_ = true, cash_ = true;
    std::shared_ptr<UISimpleButton> trainBtn_, cashBtn_;
    std::shared_ptr<GpuLayerDisplayBase> drawn_, materialHolder_;
    gpu::SpritePtr clipHolder_ = gpu::Sprite::create();
    std::shared_ptr<UITextField> costTxt_;
    gpu::DisplayObjectPtr cover_;
    std::shared_ptr<RoziviCommonMultiLayer> commonClip_;
    std::shared_ptr<RoziviCritMultiLayer> critClip_;
    std::shared_ptr<RoziviLvupMultiLayer> lvupClip_;
    std::vector<Row> rows_;
    std::string nextLevel_, exp_;
    double fillWidth_ = 0;
    bool fillEnd_ = false, costRed_ = false;
};

}  // namespace vt
