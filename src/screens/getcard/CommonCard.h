#pragma once
// The face of the new-hero card: frame pieces of the card atlas, a row of stars centred in 380 px, and the
// hero's bust picture, loaded from the bust folder by picture id. The id is a file name: one that names a
// path (or a picture that is not there) gives the default picture. The picture shows its middle 265 px and
// its top 80 %, drawn 265 x 376 at (53, -33), so the bust rises above the frame; a new fill or a hide disposes
// the old one, and so does leaving the stage.
#include <cstdint>
#include <memory>
#include <string>

#include "core/res/ImageView.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class ImageWrapper;

class CommonCard : public GpuLayerDisplayBase {
public:
    static constexpr const char* BUST_FOLDER = "art_assets/bust/";
    static constexpr const char* DEFAULT_PICTURE = "herodefault";
    static constexpr int32_t STAR_GAP = 30;
    static constexpr int32_t STAR_ROW_WIDTH = 380;
    static constexpr int32_t PICTURE_W = 265, PICTURE_H = 376;
    // Where the bust stands, and the share of the picture's height it shows.
    static constexpr int32_t PICTURE_X = 53, PICTURE_Y = -33;
    static constexpr double PICTURE_SHOWN = 0.8;
    // The frame drawn over the bust's lower part.
    static constexpr int32_t FRAME_X = 42, FRAME_TOP = 77, FRAME_W = 287, FRAME_H = 279;

    // The share of the picture's width cut off at each side to keep its middle 265 px.
    static double cropOf(double pictureWidth);
    // The file of a picture id: the default picture for an id that is no plain file name or has no file.
    static std::string picturePath(const std::string& pictureId);

    static std::shared_ptr<CommonCard> create(GpuContentDisplayBase* c);
    ~CommonCard() override;

    void fill(const std::string& pictureId, int32_t stars);
    void hide() override;
    void dispose() override;

    const gpu::SpritePtr& starRow() const { return stars_; }
    const std::string& path() const { return path_; }
    const std::shared_ptr<ImageWrapper>& picture() const { return picture_; }

protected:
    explicit CommonCard(GpuContentDisplayBase* c) : c_(c) {}

private:
    void onPicture(uint64_t generation, const ImageViewPtr& view);
    void dropPicture();

    GpuContentDisplayBase* c_;
    gpu::SpritePtr stars_ = gpu::Sprite::create();
    std::string path_;
    std::shared_ptr<ImageWrapper> picture_;
    uint64_t generation_ = 0;
};

}  // namespace vt
