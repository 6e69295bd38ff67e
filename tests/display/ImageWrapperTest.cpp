// Textures made from files come back after a lost GPU context; textures without a file do not.
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "core/res/ResManager.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Engine.h"
#include "platform/overlay/Shape.h"
#include "support/HeadlessGl.h"

using namespace vt;

namespace {
// Gives each test a 64x32 headless engine with a black stage and an 8x8 red image stored as
// pics/red.png, so that wrappers can be built from a real file and checked by reading pixels back.
class ImageWrapperTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        engine = test::headlessEngine(64, 32);
        engine->stage().setColor(0x000000);
        // Colours are packed as RGBA here: 0xFF0000FF is opaque red, the same value pixel()
        // returns for it.
        image::Bitmap red(8, 8, 0xFF0000FF);
        auto png = image::ImageDecoder::encodePng(red);
        roots.putInstall("pics/red.png", std::string(png.begin(), png.end()));
    }
    void TearDown() override {
        // The engine goes before the base fixture is torn down, the reverse of the order in SetUp.
        engine.reset();
        DisplayFixture::TearDown();
    }
    // Wrappers are made inside the delivery, as screens do: the cache frees the pixels when it returns.
    void withView(const std::string& path, const std::function<void(const ImageView&)>& fn) {
        bool got = false;
        ResManager::instance().getDisplayRes(path, [&](const ImageViewPtr& v, const amf::Value&) {
            // Set before the pixel check, so a delivery without pixels fails there and is not also
            // reported as a missing one.
            got = true;
            ASSERT_TRUE(v && v->hasPixels());
            fn(*v);
        });
        // Delivery may come within the call above or on a later step; at most five steps are
        // tried.
        for (int i = 0; i < 5 && !got; ++i) step();
        ASSERT_TRUE(got);
    }
    // Draws the stage anew on each call, so a reading reflects the current textures, including
    // after a context loss.
    uint32_t pixel(int x, int y) {
        engine->renderer().renderStage(engine->stage());
        auto b = engine->renderer().readBackBuffer();
        return b.pixel(x, y);
    }
    std::unique_ptr<gpu::Engine> engine;
};
}  // namespace

TEST_F(ImageWrapperTest, TwoWrappersOfOneFileOwnTwoTextures) {
    std::shared_ptr<ImageWrapper> a, b, stretched;
    withView("pics/red.png", [&](const ImageView& v) {
        a = ImageWrapper::create(v, "pics/red.png");
        // The last two arguments scale the picture: 8 * 0.5 gives the width of 4 expected below.
        b = ImageWrapper::create(v, "pics/red.png", 0, 0, 0.5, 0.5);
        stretched = ImageWrapper::create(v, std::nullopt, 0, 0, 2, 1);
    });
    EXPECT_NE(a->ownTexture(), b->ownTexture());
    EXPECT_DOUBLE_EQ(a->width(), 8);
    EXPECT_DOUBLE_EQ(b->width(), 4);
    // Disposing one wrapper must leave the other's texture usable, although both came from the
    // same path.
    a->dispose();
    EXPECT_TRUE(a->ownTexture()->isDisposed());
    EXPECT_FALSE(b->ownTexture()->isDisposed());
    EXPECT_DOUBLE_EQ(stretched->width(), 16);
    EXPECT_DOUBLE_EQ(stretched->height(), 8);
}

TEST_F(ImageWrapperTest, ContextLossRefillsFileTexturesOnly) {
    test::LogCapture log;
    putAtlas("ui/sheet", "s.png", {{"green", 8, 8, 0x00FF00FF}});
    TextureMapPtr map;
    loadFolder("ui/sheet", &map);
    auto sheet = gpu::Image::create(TextureManager::instance().getTexture(map->at("green"), "green"));
    std::shared_ptr<ImageWrapper> file;
    withView("pics/red.png", [&](const ImageView& v) { file = ImageWrapper::create(v, "pics/red.png"); });
    auto shape = std::make_shared<overlay::Shape>();
    shape->graphics.beginFill(0x0000FF);
    shape->graphics.drawRect(0, 0, 6, 4);
    auto drawn = ImageWrapper::create(*shape);
    EXPECT_DOUBLE_EQ(drawn->width(), 6);
    EXPECT_DOUBLE_EQ(drawn->height(), 4);
    // The sheet covers x 0 to 8, the file 10 to 18 and the shape 20 to 26, so samples at 2, 12 and
    // 22 each hit one object.
    file->setX(10);
    drawn->setX(20);
    for (auto o : std::initializer_list<gpu::DisplayObjectPtr>{sheet, file, drawn}) engine->stage().addChild(o);
    EXPECT_EQ(pixel(2, 2), 0x00FF00FFu);
    EXPECT_EQ(pixel(12, 2), 0xFF0000FFu);
    EXPECT_EQ(pixel(22, 2), 0x0000FFFFu);
    engine->simulateContextLoss();
    EXPECT_TRUE(log.has("收到lost device context的消息！"));
    step(4);  // the files are read again through the resource cache
    EXPECT_EQ(pixel(2, 2), 0x00FF00FFu);
    EXPECT_EQ(pixel(12, 2), 0xFF0000FFu);
    // The mask drops alpha, so black passes whatever its opacity.
    EXPECT_EQ(pixel(22, 2) & 0xFFFFFF00u, 0u);  // drawn at run time: nothing to read back
    EXPECT_TRUE(log.has("贴图重新加载完毕：pics/red.png"));
}
