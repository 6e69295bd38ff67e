#pragma once
// The level-up show's content: plays the common movie "panel_userlv" with the old and the new level as yellow
// digits, then closes the animation layer. Levels given before the atlas has loaded play once it arrives.
#include <cstdint>
#include <memory>

#include "display/panel/GpuContentDisplayBase.h"
#include "platform/amf/Value.h"

namespace vt {

class UserLvupMultiLayerMc;
class MultiLayerMc;

class UserLvupContent : public GpuContentDisplayBase {
public:
    static constexpr const char* MOVIE = "panel_userlv";

    UserLvupContent();
    void setSize(double w, double h) override;
    void setLvInfo(int32_t oldLv, int32_t newLv);
    void dispose() override;

    const std::shared_ptr<UserLvupMultiLayerMc>& movie() const { return movie_; }
    int32_t oldLv() const { return oldLv_; }
    int32_t newLv() const { return newLv_; }

private:
    void onLoaded();
    void play();
    void onMovieEnd(MultiLayerMc*, const amf::Value&);

    double w_ = 1280, h_ = 720;
    int32_t oldLv_ = 0, newLv_ = 0;
    bool pending_ = false;
    std::shared_ptr<UserLvupMultiLayerMc> movie_;
};

}  // namespace vt
