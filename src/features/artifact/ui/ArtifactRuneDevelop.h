#pragma once
// The rune inlay layer. Left: the artifact card and its holes in a two-column grid, the selected hole framed;
// a hole with a rune or an empty open hole raises the hole event when touched, closed holes do not; below the
// grid the selected hole's rune with its attribute lines and the take-off button. Right: the owned runes that
// fit the selected hole (a scrolling grid of rune rows, the selected row framed), the selected rune's card and
// lines, and the inlay and compound buttons. Before any rune was ever selected an empty list shows the no-rune
// text instead of the buttons.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ListPanel;
class ScrollPanel;
class ShareLargeUICard;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

// One rune of the list: its card with the owned count and the selection frame.
class ArtifactRuneItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 102, HEIGHT = 110;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    void select(bool v);
    const ArtifactRuneUiDataPtr& record() const { return record_; }
    bool framed() const;

private:
    ArtifactRuneUiDataPtr record_;
    std::shared_ptr<ShareSmallUICard> card_;
    gpu::DisplayObjectPtr frame_;
};

class ArtifactRuneDevelop : public ArtifactLayer {
public:
    static std::shared_ptr<ArtifactRuneDevelop> create(GpuContentDisplayBase* host);
    explicit ArtifactRuneDevelop(GpuContentDisplayBase* host) : ArtifactLayer(host) {}

    void showArtifactRuneDevelop(const HeroUiDataPtr& hero, const RuneHoleList& holes, int32_t index);
    void showRuneDevelopList(const std::vector<ArtifactRuneUiDataPtr>& runes);
    void onClickArtifactRuneItem(ListItem* row);
    // A hole touched (its card or its area).
    void onClickHole(int32_t index);
    void hide() override;
    void dispose() override;

    const ArtifactRuneUiDataPtr& selected() const { return select_; }
    int32_t runeIndex() const { return index_; }
    const std::shared_ptr<UISimpleButton>& inlayButton() const { return inlay_; }
    const std::shared_ptr<UISimpleButton>& compoundButton() const { return compound_; }
    const std::shared_ptr<UISimpleButton>& takeOffButton() const { return takeOff_; }
    const std::shared_ptr<UISimpleButton>& lvupButton() const { return lvup_; }
    // The level-up button's press: upgrades the selected hole's rune.
    void onRuneLvup();
    const std::shared_ptr<UITextField>& noRuneText() const { return none_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    // The figures of the selected list rune's lines, and of the selected hole's rune.
    const std::vector<std::string>& infoLines() const { return infoLines_; }
    const std::vector<std::string>& holeLines() const { return holeLines_; }

private:
    void build();
    void buttonsVisible();
    void initInfo(const ArtifactRuneUiDataPtr& rune);

    HeroUiDataPtr hero_;
    RuneHoleList holes_;
    int32_t index_ = 0;
    std::vector<ArtifactRuneUiDataPtr> runes_;
    ArtifactRuneUiDataPtr select_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::shared_ptr<GpuLayerDisplayBase> dynamic_, info_;
    gpu::SpritePtr holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<UISimpleButton> inlay_, compound_, takeOff_, lvup_;
    ArtifactRuneUiDataPtr selectedHoleRune() const;
    std::shared_ptr<UITextField> none_;
    std::vector<std::string> infoLines_, holeLines_;
};

}  // namespace vt
