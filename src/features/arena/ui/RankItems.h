#pragma once
// The widgets that draw a ranking: one row class per list kind for the scrolled list, the player's own entry
// above it and the detail window of one ranked player with his line-up. They only draw what RankModule built;
// taps on rows are the list area's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/arena/RankModule.h"
#include "features/arena/ui/PlayerDetailCard.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class RankContent;
class UITextField;
class UIAutoNumber;

// The common part of a list row (place marks, head, name, level, guild); the kinds add their figures.
class RankItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 898, HEIGHT = 130;
    void initData(const ListItemDataPtr& data) override;
    const RankUiDataPtr& rankData() const { return data_; }
    // The images drawn by name, in order (tests: marks, tints and badges).
    const std::vector<std::string>& images() const { return images_; }
    const std::shared_ptr<UITextField>& guildText() const { return guild_; }
    const std::shared_ptr<UITextField>& figureText() const { return figure_; }
    const std::shared_ptr<UIAutoNumber>& placeNumber() const { return place_; }

    // The trial time of t whole seconds as mm:ss (minutes may run past 99).
    static std::string timeText(int32_t seconds);

protected:
    virtual void drawKind(GpuContentDisplayBase* c, const RankUiData& d) = 0;
    gpu::ImagePtr image(GpuContentDisplayBase* c, const ImageArgs& a, bool top = true);
    void drawTrial(GpuContentDisplayBase* c, const RankUiData& d, int32_t x, int32_t y);
    void drawBadge(GpuContentDisplayBase* c, const RankUiData& d, double x, double y);

    RankUiDataPtr data_;
    std::vector<std::string> images_;
    std::shared_ptr<UITextField> guild_, figure_;
    std::shared_ptr<UIAutoNumber> place_;
    std::shared_ptr<GpuLayerDisplayBase> parts_;  // cards and numbers, removed when redrawn
};

class RankFightingItem : public RankItem {
protected:
    void drawKind(GpuContentDisplayBase* c, const RankUiData& d) override;
};
class RankArenaItem : public RankItem {
protected:
    void drawKind(GpuContentDisplayBase*, const RankUiData&) override {}
};
class RankArtifactInstItem : public RankItem {
protected:
    void drawKind(GpuContentDisplayBase* c, const RankUiData& d) override;
};
class RankResRobItem : public RankItem {
protected:
    void drawKind(GpuContentDisplayBase* c, const RankUiData& d) override;
};

// The row class of a list kind.
ListItemClass rankItemClassOf(int32_t kind);

// The player's own entry above the list, for any kind.
class RankMySelfItem : public GpuLayerDisplayBase {
public:
    explicit RankMySelfItem(RankContent* c) : content_(c) {}
    void initData(const RankUiDataPtr& entry, int32_t kind);
    void hide() override;

    // --- state (tests)
    const RankUiDataPtr& entry() const { return entry_; }
    const std::vector<std::string>& images() const { return images_; }
    const std::shared_ptr<UITextField>& noRankText() const { return noRank_; }
    const std::shared_ptr<UITextField>& changeText() const { return change_; }
    const std::shared_ptr<UITextField>& figureText() const { return figure_; }
    // The place in digit pictures; null when not placed.
    const std::shared_ptr<UIAutoNumber>& placeNumber() const { return place_; }

private:
    void clear();
    RankContent* content_;
    RankUiDataPtr entry_;
    std::shared_ptr<GpuLayerDisplayBase> part_;
    std::vector<std::string> images_;
    std::shared_ptr<UITextField> noRank_, change_, figure_;
    std::shared_ptr<UIAutoNumber> place_;
};

// The detail window of one ranked player: a tap anywhere closes it.
class RankUserDetail : public PlayerDetailCard {
public:
    static constexpr double CARD_W = 475, CARD_H = 560;
    explicit RankUserDetail(RankContent* c);
    void showUserDetail(const RankUserUiDataPtr& d);

private:
    void close() override;
    RankContent* content_;
};

}  // namespace vt
