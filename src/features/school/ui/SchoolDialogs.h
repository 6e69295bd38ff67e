#pragma once
// The four school event dialogs, drawn from the school atlas on "dialog_bg", each with the event's reward
// preview (the first five records, a null one leaving its place empty): three answer boxes (dialogue), the
// cost with accept and refuse (pay an item), the asked hero with accept and refuse (dispatch), three hand
// boxes (hand game). A choice records itself and calls cbClickBtn; the host raises the dialog's UI event with
// invokeCallback() once the story dialogue has hidden, and a refusal raises nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/school/SchoolEventUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class GpuDisplayBase;

class SchoolDialogBase : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 750, HEIGHT = 320, PREVIEW_MAX = 5, PREVIEW_X = 170, PREVIEW_Y = 200,
                             PREVIEW_STEP = 110;
    explicit SchoolDialogBase(GpuContentDisplayBase* content) : c_(content) {}
    // Raises the dialog's event through the content's panel (nothing after a refusal).
    virtual void invokeCallback() = 0;
    std::function<void()> cbClickBtn;
    const SchoolEventUiDataPtr& record() const { return record_; }
    size_t previewCards() const { return previewCards_; }

protected:
    void begin(const SchoolEventUiDataPtr& record);
    void preview(const std::vector<RewardUiDataPtr>& list);
    void raise(const char* name, int32_t box = -1);
    GpuContentDisplayBase* c_;
    SchoolEventUiDataPtr record_;
    size_t previewCards_ = 0;
};

// The two dialogs of three boxes: a box moves 1 pixel right and down while pressed; a release inside chooses it,
// a touch that has left it chooses nothing.
class SchoolBoxDialog : public SchoolDialogBase {
public:
    static constexpr int32_t BOX_W = 230, BOX_H = 140, BOX_Y = 35;
    using SchoolDialogBase::SchoolDialogBase;
    int32_t chosen() const { return chosen_; }
    // --- touches of box 1..3 (tests and the boxes' areas)
    void pressBox(int32_t box);
    void releaseBox(int32_t box);
    void leaveBox(int32_t box);
    const gpu::DisplayObjectPtr& boxBackground(int32_t box) const { return boxes_[static_cast<size_t>(box - 1)]; }

protected:
    void drawBoxes();
    int32_t chosen_ = -1;
    std::vector<gpu::DisplayObjectPtr> boxes_;
};

class SchoolEventDialog : public SchoolBoxDialog {
public:
    using SchoolBoxDialog::SchoolBoxDialog;
    void initData(const SchoolEventUiDataPtr& record, const std::vector<std::string>& answers,
                  const std::vector<RewardUiDataPtr>& preview);
    void invokeCallback() override;
    const std::vector<std::shared_ptr<UITextField>>& answerTexts() const { return texts_; }

private:
    std::vector<std::shared_ptr<UITextField>> texts_;
};

class SchoolEventGame : public SchoolBoxDialog {
public:
    using SchoolBoxDialog::SchoolBoxDialog;
    void initData(const SchoolEventUiDataPtr& record, const std::vector<RewardUiDataPtr>& preview);
    void invokeCallback() override;
};

// The two dialogs of accept and refuse buttons (180 pixels wide).
class SchoolButtonDialog : public SchoolDialogBase {
public:
    using SchoolDialogBase::SchoolDialogBase;
    void clickAccept();
    void clickRefuse();
    bool refused() const { return refused_; }

protected:
    void drawButtons(const std::string& accept, const std::string& refuse);
    bool refused_ = false;
};

class SchoolEventCost : public SchoolButtonDialog {
public:
    using SchoolButtonDialog::SchoolButtonDialog;
    void initData(const SchoolEventUiDataPtr& record, const RewardUiDataPtr& cost, const std::string& accept,
                  const std::string& refuse, const std::vector<RewardUiDataPtr>& preview);
    void invokeCallback() override;
};

class SchoolEventHero : public SchoolButtonDialog {
public:
    using SchoolButtonDialog::SchoolButtonDialog;
    void initData(const SchoolEventUiDataPtr& record, const std::shared_ptr<HeroUiData>& hero, const std::string& accept,
                  const std::string& refuse, const std::vector<RewardUiDataPtr>& preview);
    void invokeCallback() override;
};

}  // namespace vt
