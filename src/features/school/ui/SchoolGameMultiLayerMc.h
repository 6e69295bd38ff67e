#pragma once
// The hand-game movie ("panel_school_game"): five of its layers, found by place and name, hold what one game
// shows (the player's card "c1", the speaker's card "c2", the other hand "b1", the player's hand "r2", the verdict
// "LOSE"); each showing replaces what the holders held. A layer of another name at those places gets nothing.
#include <array>
#include <cstdint>
#include <string>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class GpuContentDisplayBase;

class SchoolGameMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_school_game";
    struct Slot {
        size_t place;
        const char* name;
    };
    static constexpr std::array<Slot, 5> SLOTS{{{2, "c1"}, {3, "c2"}, {4, "b1"}, {5, "r2"}, {7, "LOSE"}}};
    enum Holder { PLAYER_CARD, SPEAKER_CARD, OTHER_HAND, PLAYER_HAND, VERDICT };

    static std::shared_ptr<SchoolGameMultiLayerMc> createPath(GpuContentDisplayBase* content);
    void showGameResult(int32_t result, const std::string& playerPic, const std::string& speakerPic, int32_t userHand,
                        int32_t otherHand);
    // The holder of a slot; null when the movie's layer at its place has another name.
    const gpu::SpritePtr& holder(Holder h) const { return holders_[h]; }

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2) override;

private:
    void fill(Holder h, const gpu::DisplayObjectPtr& content);
    GpuContentDisplayBase* c_ = nullptr;
    std::array<gpu::SpritePtr, 5> holders_{};
};

}  // namespace vt
