// Real pixels from the headless renderer: colours, blend modes, textures, atlases, clips, batching, hooks,
// drawing into bitmaps and restoring after a lost context. A machine without a GL context fails here.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/Engine.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Console.h"
#include "support/HeadlessGl.h"

using namespace vt::gpu;
using vt::image::Bitmap;

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(const Bitmap& bmp, int x, int y) {
    const uint8_t* p = &bmp.pixels[(size_t(y) * size_t(bmp.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tol = 2) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
        std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << ","
                                         << want.a << ")";
}

// A left-button press or release, or a move, at window point (x, y).
SDL_Event mouseEvent(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    return e;
}

SDL_Event keyDownEvent(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

// A bitmap of w x h in one straight RGBA colour (0xRRGGBBAA).
Bitmap solid(int w, int h, uint32_t rgba) { return Bitmap(w, h, rgba); }

class Render : public ::testing::Test {
protected:
    static constexpr int W = 64, H = 48;
    void SetUp() override {
        // Fails the test loudly when no GL context can be made.
        engine = vt::test::headlessEngine(W, H);
        stage().setColor(0x000000);
    }
    void TearDown() override { engine.reset(); }
    Stage& stage() { return engine->stage(); }
    Bitmap frame() {
        engine->renderer().renderStage(stage());
        return engine->renderer().readBackBuffer();
    }
    int drawCalls() {
        engine->renderer().renderStage(stage());
        return engine->renderer().drawCalls();
    }
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(Render, ContextIsRealAndHeadless) {
    EXPECT_TRUE(engine->context().headless());
    EXPECT_FALSE(engine->context().rendererName().empty());
    int w = 0, h = 0;
    engine->context().drawableSize(w, h);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
}

TEST_F(Render, SolidQuadOnTheStageColour) {
    stage().setColor(0x102030);
    auto q = Quad::create(20, 10, 0xFF8000);
    q->setX(10), q->setY(5);
    stage().addChild(q);
    Bitmap b = frame();
    EXPECT_TRUE(near(at(b, 15, 8), {255, 128, 0, 255}));
    EXPECT_TRUE(near(at(b, 10, 5), {255, 128, 0, 255}));   // first pixel inside
    EXPECT_TRUE(near(at(b, 29, 14), {255, 128, 0, 255}));  // last pixel inside
    EXPECT_TRUE(near(at(b, 30, 8), {16, 32, 48, 255}));    // just right of it
    EXPECT_TRUE(near(at(b, 15, 15), {16, 32, 48, 255}));   // just below it
}

TEST_F(Render, OneColourPerCorner) {
    auto q = Quad::create(W, H);
    q->setVertexColor(0, 0xFF0000);
    q->setVertexColor(1, 0x00FF00);
    q->setVertexColor(2, 0x0000FF);
    q->setVertexColor(3, 0xFFFFFF);
    stage().addChild(q);
    Bitmap b = frame();
    struct Case {
        int x, y;
        Rgba want;
    } corners[] = {{0, 0, {255, 0, 0, 255}}, {W - 1, 0, {0, 255, 0, 255}}, {0, H - 1, {0, 0, 255, 255}},
                   {W - 1, H - 1, {255, 255, 255, 255}}};
    for (auto& c : corners) EXPECT_TRUE(near(at(b, c.x, c.y), c.want, 14)) << c.x << "," << c.y;
    // The quad is two triangles split from top-right to bottom-left: the middle lies on that edge and mixes
    // its two corners only.
    EXPECT_TRUE(near(at(b, W / 2, H / 2), {0, 128, 128, 255}, 10));
    // Along the top edge, red fades into green.
    Rgba top = at(b, W / 2, 0);
    EXPECT_TRUE(near(top, {128, 128, 0, 255}, 10));
}

TEST_F(Render, BlendModes) {
    // Destination (0.25, 0.5, 0.75) opaque; source colour (0.5, 0.5, 1.0) at alpha 0.5.
    const double d[3] = {64 / 255.0, 128 / 255.0, 192 / 255.0};
    const double s[3] = {128 / 255.0, 128 / 255.0, 1.0};
    const double a = 0.5;
    // Results as the GPU holds them (premultiplied); only erase takes alpha away from the opaque destination.
    struct Case {
        const char* mode;
        double (*f)(double s, double d, double a);
        int alpha;
    } cases[] = {
        {"normal", [](double s, double d, double a) { return s * a + d * (1 - a); }, 255},
        {"auto", [](double s, double d, double a) { return s * a + d * (1 - a); }, 255},
        {"add", [](double s, double d, double a) { return std::min(1.0, s * a + d); }, 255},
        {"multiply", [](double s, double d, double a) { return s * a * d + d * (1 - a); }, 255},
        {"screen", [](double s, double d, double a) { return s * a + d * (1 - s * a); }, 255},
        {"erase", [](double, double d, double a) { return d * (1 - a); }, 128},
    };
    stage().setColor(0x4080C0);
    for (auto& c : cases) {
        stage().removeChildren();
        auto q = Quad::create(W, H, 0x8080FF);
        q->setAlpha(a);
        q->setBlendMode(c.mode);
        stage().addChild(q);
        engine->renderer().renderStage(stage());
        Bitmap b = engine->renderer().readBackBuffer(false);
        Rgba want{int(std::lround(c.f(s[0], d[0], a) * 255)), int(std::lround(c.f(s[1], d[1], a) * 255)),
                  int(std::lround(c.f(s[2], d[2], a) * 255)), c.alpha};
        EXPECT_TRUE(near(at(b, 5, 5), want, 3)) << c.mode;
    }
    // "none" replaces the destination, alpha included: an opaque source shows as it is.
    stage().removeChildren();
    auto q = Quad::create(W, H, 0x336699);
    q->setBlendMode("none");
    stage().addChild(q);
    EXPECT_TRUE(near(at(frame(), 5, 5), {0x33, 0x66, 0x99, 255}));
    EXPECT_THROW(q->setBlendMode("darken"), GpuError);
}

TEST_F(Render, ChildInheritsItsParentsBlendModeAndAlpha) {
    stage().setColor(0x404040);
    auto box = Sprite::create();
    box->setBlendMode("add");
    box->setAlpha(0.5);
    box->addChild(Quad::create(W, H, 0x404040));
    stage().addChild(box);
    // add at half: 64 + 32 = 96.
    EXPECT_TRUE(near(at(frame(), 3, 3), {96, 96, 96, 255}));
}

TEST_F(Render, TextureFromBitmapWithScaleAndTint) {
    Bitmap bmp(8, 8, 0xFFFFFFFF);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) bmp.setPixel(x, y, 0xFF0000FF);  // top half red
    auto tex = Texture::fromBitmapData(bmp, false, false, 2);     // 4 x 4 points
    auto img = Image::create(tex);
    EXPECT_EQ(img->width(), 4);
    img->setScaleX(8), img->setScaleY(8);  // 32 x 32 pixels on screen
    img->setSmoothing("none");
    img->setColor(0x00FFFF);  // tint: white becomes cyan, red becomes black
    stage().addChild(img);
    Bitmap b = frame();
    EXPECT_TRUE(near(at(b, 5, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(b, 5, 25), {0, 255, 255, 255}));
    EXPECT_TRUE(near(at(b, 40, 25), {0, 0, 0, 255}));  // outside the image
}

TEST_F(Render, TranslucentTexturePixelsBlendStraightAlpha) {
    stage().setColor(0x0000FF);
    auto tex = Texture::fromBitmapData(solid(2, 2, 0xFF000080));  // red at alpha 128
    auto img = Image::create(tex);
    img->setScaleX(10), img->setScaleY(10);
    stage().addChild(img);
    EXPECT_TRUE(near(at(frame(), 5, 5), {128, 0, 127, 255}));
}

// A wide sheet goes up a strip of rows at a time: every strip, the short last one too, keeps its pixels.
TEST_F(Render, AWideSheetKeepsEveryRowBandThroughItsUpload) {
    Bitmap bmp(2048, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 2048; ++x) bmp.setPixel(x, y, y < 32 ? 0xFF0000FF : y < 64 ? 0x00FF0080 : 0x0000FF40);
    auto img = Image::create(Texture::fromBitmapData(bmp));
    img->setScaleX(1.0 / 32);
    img->setSmoothing("none");
    Bitmap b = engine->renderer().drawToBitmapData(*img, 64, 70);
    for (int x : {0, 31, 63}) {
        EXPECT_TRUE(near(at(b, x, 0), {255, 0, 0, 255})) << x;
        EXPECT_TRUE(near(at(b, x, 31), {255, 0, 0, 255})) << x;
        EXPECT_TRUE(near(at(b, x, 32), {0, 255, 0, 128}, 3)) << x;
        EXPECT_TRUE(near(at(b, x, 63), {0, 255, 0, 128}, 3)) << x;
        EXPECT_TRUE(near(at(b, x, 64), {0, 0, 255, 64}, 5)) << x;
        EXPECT_TRUE(near(at(b, x, 69), {0, 0, 255, 64}, 5)) << x;
    }
}

TEST_F(Render, AtlasSubTexturesIncludingATurnedOne) {
    // Sheet 8 x 4: left 5 columns hold a 2 x 3 sprite turned clockwise at (0,0)-(3,2) and plain green at
    // (5,0)-(8,4). The sprite's rows are red, green, blue from the top; turned clockwise its top row is the
    // region's right column.
    Bitmap sheet(8, 4, 0x000000FF);
    for (int y = 0; y < 2; ++y) {
        sheet.setPixel(2, y, 0xFF0000FF);
        sheet.setPixel(1, y, 0x00FF00FF);
        sheet.setPixel(0, y, 0x0000FFFF);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 5; x < 8; ++x) sheet.setPixel(x, y, 0x00FF00FF);
    TextureAtlas atlas(Texture::fromBitmapData(sheet), R"(<TextureAtlas imagePath="s.png">
        <SubTexture name="turned" x="0" y="0" width="3" height="2" rotated="true"/>
        <SubTexture name="green" x="5" y="0" width="3" height="4"/></TextureAtlas>)");
    auto turned = Image::create(atlas.getTexture("turned"));
    ASSERT_EQ(turned->width(), 2);
    ASSERT_EQ(turned->height(), 3);
    turned->setSmoothing("none");
    turned->setScaleX(10), turned->setScaleY(10);  // 20 x 30
    auto green = Image::create(atlas.getTexture("green"));
    green->setSmoothing("none");
    green->setX(40);
    green->setScaleX(5), green->setScaleY(5);
    stage().addChild(turned);
    stage().addChild(green);
    Bitmap b = frame();
    EXPECT_TRUE(near(at(b, 10, 5), {255, 0, 0, 255}));   // top band
    EXPECT_TRUE(near(at(b, 10, 15), {0, 255, 0, 255}));  // middle band
    EXPECT_TRUE(near(at(b, 10, 25), {0, 0, 255, 255}));  // bottom band
    EXPECT_TRUE(near(at(b, 45, 10), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(b, 39, 10), {0, 0, 0, 255}));    // left of the green one: nothing of the sheet's black
    EXPECT_EQ(engine->renderer().drawCalls(), 1);        // one atlas, one call
}

TEST_F(Render, TexCoordsChooseThePartShown) {
    Bitmap bmp(2, 1, 0);
    bmp.setPixel(0, 0, 0xFF0000FF);
    bmp.setPixel(1, 0, 0x00FF00FF);
    auto img = Image::create(Texture::fromBitmapData(bmp));
    img->setSmoothing("none");
    // Show only the right half, stretched over the whole image.
    img->setTexCoords(0, Point(0.5, 0));
    img->setTexCoords(2, Point(0.5, 1));
    img->setScaleX(20), img->setScaleY(20);
    stage().addChild(img);
    Bitmap b = frame();
    EXPECT_TRUE(near(at(b, 2, 2), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(b, 38, 2), {0, 255, 0, 255}));
}

TEST_F(Render, ClipRectCutsDrawing) {
    stage().setColor(0x000000);
    auto view = Sprite::create();
    view->addChild(Quad::create(W, H, 0xFFFFFF));
    view->setClipRect(Rectangle(10, 10, 20, 15));
    view->setX(4);  // the clip moves with its sprite
    stage().addChild(view);
    Bitmap b = frame();
    EXPECT_TRUE(near(at(b, 14, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(b, 33, 24), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(b, 13, 12), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(b, 34, 12), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(b, 20, 25), {0, 0, 0, 255}));
    // Nested clips intersect.
    auto inner = Sprite::create();
    inner->addChild(Quad::create(W, H, 0xFF0000));
    inner->setClipRect(Rectangle(25, 0, 100, 100));
    view->addChild(inner);
    b = frame();
    EXPECT_TRUE(near(at(b, 31, 12), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(b, 20, 12), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(b, 40, 12), {0, 0, 0, 255}));
}

TEST_F(Render, BatchingCounts) {
    auto makeAtlas = [](uint32_t rgba) {
        return std::make_shared<TextureAtlas>(Texture::fromBitmapData(solid(4, 4, rgba)),
                                              R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="2" height="2"/>
                                                 <SubTexture name="b" x="2" y="2" width="2" height="2"/></TextureAtlas>)");
    };
    auto a1 = makeAtlas(0xFF0000FF), a2 = makeAtlas(0x00FF00FF);
    auto add = [&](DisplayObjectContainer& c, const TexturePtr& t) {
        auto i = Image::create(t);
        c.addChild(i);
        return i;
    };
    // Many images of one atlas, spread over nested containers: one call.
    auto layer = Sprite::create();
    stage().addChild(layer);
    for (int i = 0; i < 300; ++i)
        add(i % 2 ? static_cast<DisplayObjectContainer&>(*layer) : stage(), a1->getTexture(i % 3 ? "a" : "b"));
    EXPECT_EQ(drawCalls(), 1);
    EXPECT_EQ(engine->renderer().quadCount(), 300);

    struct Case {
        const char* what;
        std::function<void()> build;
        int calls;
    } cases[] = {
        {"alternating atlases", [&] { for (int i = 0; i < 4; ++i) add(stage(), (i % 2 ? a2 : a1)->getTexture("a")); }, 4},
        {"one atlas side by side around another's",
         [&] {
             for (int i = 0; i < 4; ++i) add(stage(), (i % 2 ? a2 : a1)->getTexture("a"))->setX(4 * i);
         },
         2},
        {"a piece on the other atlas's stays after it",
         [&] {
             add(stage(), a1->getTexture("a"));
             add(stage(), a2->getTexture("a"))->setX(4);
             add(stage(), a1->getTexture("a"))->setX(5);
         },
         3},
        {"touching counts as overlapping",
         [&] {
             add(stage(), a1->getTexture("a"));
             add(stage(), a2->getTexture("a"))->setX(4);
             add(stage(), a1->getTexture("a"))->setX(6);
         },
         3},
        {"grouped atlases", [&] { for (int i = 0; i < 4; ++i) add(stage(), (i < 2 ? a1 : a2)->getTexture("a")); }, 2},
        {"blend change splits",
         [&] {
             add(stage(), a1->getTexture("a"));
             add(stage(), a1->getTexture("a"))->setBlendMode("add");
             add(stage(), a1->getTexture("a"));
         },
         3},
        {"plain quads batch together", [&] { for (int i = 0; i < 5; ++i) stage().addChild(Quad::create(2, 2, i)); }, 1},
        {"smoothing splits",
         [&] {
             add(stage(), a1->getTexture("a"));
             add(stage(), a1->getTexture("a"))->setSmoothing("none");
         },
         2},
        {"same clip keeps one batch",
         [&] {
             auto clip = Sprite::create();
             clip->setClipRect(Rectangle(0, 0, 10, 10));
             stage().addChild(clip);
             add(*clip, a1->getTexture("a"));
             add(*clip, a1->getTexture("b"));
             add(stage(), a1->getTexture("a"));
         },
         2},
        {"invisible and transparent objects draw nothing",
         [&] {
             add(stage(), a1->getTexture("a"))->setVisible(false);
             add(stage(), a2->getTexture("a"))->setAlpha(0);
             add(stage(), a1->getTexture("a"));
         },
         1},
        {"more quads than one call holds", [&] { for (int i = 0; i < 20000; ++i) add(stage(), a1->getTexture("a")); }, 2},
    };
    for (auto& c : cases) {
        stage().removeChildren();
        c.build();
        EXPECT_EQ(drawCalls(), c.calls) << c.what;
    }
}

// A piece that joins an earlier run of its atlas is drawn before what came between, which it does not overlap;
// one that overlaps a picture drawn before it stays above it.
TEST_F(Render, RunsOfOneAtlasJoinOnlyWherePicturesBetweenDoNotOverlap) {
    auto red = std::make_shared<TextureAtlas>(Texture::fromBitmapData(solid(8, 8, 0xFF0000FF)),
                                              R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8"/></TextureAtlas>)");
    auto piece = [&](double x) {
        auto i = Image::create(red->getTexture("a"));
        i->setX(x);
        stage().addChild(i);
    };
    piece(0);
    auto blue = Quad::create(20, 8, 0x0000FF);
    blue->setX(10);
    stage().addChild(blue);
    piece(20);  // over the blue quad's right end
    piece(40);  // alone: joins the first piece's run
    Bitmap b = frame();
    EXPECT_EQ(engine->renderer().drawCalls(), 3);
    EXPECT_TRUE(near(at(b, 4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(b, 15, 4), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(b, 24, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(b, 44, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(b, 34, 4), {0, 0, 0, 255}));
}

// A frame whose quads, stage colour and texture pixels are those of the picture shown is not drawn again and
// not presented again (the back buffer after a swap holds nothing to show); any of them changed, it is.
TEST_F(Render, AFrameLikeThePictureShownIsNotDrawnAgain) {
    auto tex = Texture::fromBitmapData(solid(4, 4, 0xFF0000FF));
    auto img = Image::create(tex);
    stage().addChild(img);
    Renderer& r = engine->renderer();
    engine->nextFrame(1.0 / 30);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
        int x;
        Rgba want;
    } cases[] = {
        {"nothing changed", [] {}, false, 1, {255, 0, 0, 255}},
        {"an image moved", [&] { img->setX(10); }, true, 11, {255, 0, 0, 255}},
        {"the stage colour", [&] { stage().setColor(0x00FF00); }, true, 1, {0, 255, 0, 255}},
        {"a texture's pixels", [&] { tex->uploadBitmapData(solid(4, 4, 0x0000FFFF)); }, true, 11, {0, 0, 255, 255}},
        {"nothing changed again", [] {}, false, 11, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        c.change();
        const uint64_t before = r.drawCallsMade();
        EXPECT_EQ(r.renderStage(stage()), c.drawn) << c.what;
        EXPECT_EQ(r.drawCallsMade() > before, c.drawn) << c.what;
        EXPECT_EQ(r.drawCalls(), 1) << c.what;  // the picture's own count, drawn or not
        // Drawn and not presented, the frame is still there to present.
        if (c.drawn) {
            EXPECT_TRUE(r.renderStage(stage())) << c.what;
        }
        engine->context().swap();
        // Read back after the swap, the picture is drawn again first.
        EXPECT_TRUE(near(at(r.readBackBuffer(), c.x, 1), c.want)) << c.what;
    }
}

TEST_F(Render, AfterStageHookDrawsAboveTheStage) {
    auto q = Quad::create(W, H, 0x0000FF);
    stage().addChild(q);
    auto overlay = Texture::fromBitmapData(solid(10, 10, 0xFFFF00FF));
    int calls = 0;
    Renderer::DrawHook hook = [&](Renderer& r) {
        ++calls;
        Matrix m;
        m.translate(20, 20);
        r.drawTexture(*overlay, m);
    };
    engine->renderer().addAfterStageDraw(hook);
    Bitmap b = frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(near(at(b, 25, 25), {255, 255, 0, 255}));
    EXPECT_TRUE(near(at(b, 5, 5), {0, 0, 255, 255}));
    // A changed bitmap is uploaded into the same texture.
    overlay->uploadBitmapData(solid(10, 10, 0x00FFFFFF));
    EXPECT_TRUE(near(at(frame(), 25, 25), {0, 255, 255, 255}));
    engine->renderer().removeAfterStageDraw(hook);
    EXPECT_TRUE(near(at(frame(), 25, 25), {0, 0, 255, 255}));
    EXPECT_EQ(calls, 2);
}

TEST_F(Render, HookCanDrawAWholeTreeOfItsOwn) {
    auto tree = Sprite::create();
    auto q = Quad::create(5, 5, 0xFF00FF);
    q->setX(2);
    tree->addChild(q);
    engine->renderer().addAfterStageDraw([&](Renderer& r) {
        Matrix m;
        m.translate(10, 10);
        r.renderObject(*tree, m);
    });
    Bitmap b = frame();
    EXPECT_TRUE(near(at(b, 13, 12), {255, 0, 255, 255}));
    EXPECT_TRUE(near(at(b, 11, 12), {0, 0, 0, 255}));
}

TEST_F(Render, DrawsADisplayObjectIntoABitmap) {
    auto s = Sprite::create();
    auto q = Quad::create(4, 4, 0x00FF00);
    q->setX(2), q->setY(1);
    q->setAlpha(0.5);
    s->addChild(q);
    s->setX(30);  // the object's own place is not used
    Bitmap b = engine->renderer().drawToBitmapData(*s, 8, 8);
    ASSERT_EQ(b.width, 8);
    EXPECT_TRUE(near(at(b, 0, 0), {0, 0, 0, 0}));
    EXPECT_TRUE(near(at(b, 3, 2), {0, 255, 0, 128}, 3));  // straight alpha: the colour stays full
    // With a transform.
    Matrix m;
    m.scale(2, 2);
    b = engine->renderer().drawToBitmapData(*s, 16, 16, m);
    EXPECT_TRUE(near(at(b, 11, 9), {0, 255, 0, 128}, 3));
    EXPECT_TRUE(near(at(b, 3, 2), {0, 0, 0, 0}));
}

// A drawing that throws leaves the screen's frame buffer bound and the next frame drawn as usual.
TEST_F(Render, DrawIntoABitmapThatThrowsLeavesTheScreenTargetBound) {
    struct Throwing : DisplayObject {
        Rectangle getBounds(const DisplayObject*) const override { return Rectangle(0, 0, 1, 1); }
        void render(Renderer&, const RenderState&) override { throw GpuError("broken"); }
    };
    Throwing bad;
    EXPECT_THROW(engine->renderer().drawToBitmapData(bad, 8, 8), GpuError);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    auto q = Quad::create(W, H, 0x2040C0);
    stage().addChild(q);
    frame();
    Bitmap shot = engine->renderer().readBackBuffer();
    EXPECT_TRUE(near(at(shot, 1, 1), {0x20, 0x40, 0xC0, 255}));
}

TEST_F(Render, ScreenshotToPngAndTextureFromPng) {
    auto q = Quad::create(W, H, 0x11AA33);
    stage().addChild(q);
    frame();
    auto dir = std::filesystem::temp_directory_path() / ("vt_gpu_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(engine->renderer().saveScreenshot(shot));
    // The screenshot read back as a texture draws the same picture.
    auto tex = Texture::fromPngFile(shot);
    EXPECT_EQ(tex->width(), W);
    stage().removeChildren();
    stage().addChild(Image::create(tex));
    EXPECT_TRUE(near(at(frame(), 7, 7), {0x11, 0xAA, 0x33, 255}));
    EXPECT_THROW(Texture::fromPngFile((dir / "missing.png").string()), GpuError);
    {
        std::ofstream bad(dir / "bad.png");
        bad << "not a png";
    }
    EXPECT_THROW(Texture::fromPngFile((dir / "bad.png").string()), GpuError);
    std::filesystem::remove_all(dir);
}

TEST_F(Render, DeferredContextRunsFramesFirstAndDrawsOnceOpen) {
    engine.reset();
    auto tex = Texture::fromBitmapData(solid(2, 2, 0x00FFFFFF));
    ContextOptions o;
    o.width = W;
    o.height = H;
    o.headless = true;
    o.deferred = true;
    engine = std::make_unique<Engine>(W, H, o);
    std::vector<bool> liveAtFrame;
    stage().addFrameListener(vt::Fn<void()>::keyed(this, 1, [&] { liveAtFrame.push_back(engine->context().live()); }));
    std::vector<std::string> resizes;
    stage().addEventListener(Event::RESIZE, [&](Event&) { resizes.push_back("resize"); });
    stage().setColor(0x102030);
    auto img = Image::create(tex);
    img->setScaleX(4), img->setScaleY(4);
    stage().addChild(img);

    // Before it opens: the window's size is the one asked for, frames run and nothing is drawn or read.
    EXPECT_FALSE(engine->context().live());
    EXPECT_EQ(Context::current(), nullptr);
    int w = 0, h = 0;
    engine->context().windowSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(W, H));
    EXPECT_EQ(stage().fullScreenWidth(), W);
    engine->nextFrame(0.033);
    EXPECT_EQ(liveAtFrame, std::vector<bool>{false});
    EXPECT_TRUE(engine->renderer().readBackBuffer().pixels.empty());
    EXPECT_THROW(engine->renderer().drawToBitmapData(*img, 8, 8), GpuError);
    engine->simulateContextLoss();  // nothing to lose yet

    engine->openDisplay();
    ASSERT_TRUE(engine->context().live());
    EXPECT_EQ(Context::current(), &engine->context());
    EXPECT_FALSE(engine->context().rendererName().empty());
    EXPECT_TRUE(resizes.empty());  // the window has the size the stage was told
    engine->openDisplay();         // once open, nothing more
    engine->nextFrame(0.033);
    EXPECT_EQ(liveAtFrame, (std::vector<bool>{false, true}));
    // The renderer built its programs when the context opened; the texture made before waits no longer.
    Bitmap b = frame();
    EXPECT_TRUE(near(at(b, 3, 3), {0, 255, 255, 255}));
    EXPECT_TRUE(near(at(b, 20, 20), {16, 32, 48, 255}));
    stage().removeFrameListener(vt::Fn<void()>::keyed(this, 1, [] {}));
}

TEST_F(Render, LostContextRestoresThroughEachTexturesHook) {
    auto withHook = Texture::fromBitmapData(solid(4, 4, 0xFF0000FF));
    auto withoutHook = Texture::fromBitmapData(solid(4, 4, 0xFF0000FF));
    int restores = 0;
    withHook->setOnRestore([&] {
        ++restores;
        withHook->uploadBitmapData(solid(4, 4, 0x00FF00FF));  // as if its file were read again
    });
    auto a = Image::create(withHook), b = Image::create(withoutHook);
    a->setScaleX(5), a->setScaleY(5);
    b->setX(30);
    b->setScaleX(5), b->setScaleY(5);
    stage().addChild(a);
    stage().addChild(b);
    stage().setColor(0x000080);
    Bitmap before = frame();
    EXPECT_TRUE(near(at(before, 5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(before, 35, 5), {255, 0, 0, 255}));

    int created = 0;
    stage().addEventListener(Event::CONTEXT3D_CREATE, [&](Event&) { ++created; });
    engine->simulateContextLoss();
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(created, 1);
    Bitmap after = frame();
    EXPECT_TRUE(near(at(after, 5, 5), {0, 255, 0, 255}));  // uploaded again by its hook
    EXPECT_TRUE(near(at(after, 35, 5), {0, 0, 128, 255}));  // no hook: empty, the stage shows through
    // The renderer itself came back too: plain quads draw.
    stage().addChild(Quad::create(4, 4, 0xFFFFFF));
    EXPECT_TRUE(near(at(frame(), 1, 1), {255, 255, 255, 255}));
}

TEST_F(Render, DisposedTextureDrawsNothingAndIsNotRestored) {
    auto tex = Texture::fromBitmapData(solid(4, 4, 0xFFFFFFFF));
    int restores = 0;
    tex->setOnRestore([&] { ++restores; });
    stage().addChild(Image::create(tex));
    tex->dispose();
    EXPECT_TRUE(near(at(frame(), 1, 1), {0, 0, 0, 255}));
    engine->simulateContextLoss();
    EXPECT_EQ(restores, 0);
}

TEST_F(Render, TextureMadeBeforeTheContextIsUploadedOnFirstDraw) {
    engine.reset();
    auto tex = Texture::fromBitmapData(solid(2, 2, 0x00FFFFFF));  // no context now: pixels wait
    engine = vt::test::headlessEngine(W, H);
    auto img = Image::create(tex);
    img->setScaleX(4), img->setScaleY(4);
    stage().addChild(img);
    EXPECT_TRUE(near(at(frame(), 3, 3), {0, 255, 255, 255}));
}

TEST_F(Render, WindowEventsBecomeStageEvents) {
    // The stage is 128 x 96 in a 64 x 48 window: window coordinates are doubled.
    engine.reset();
    engine = vt::test::headlessEngine(2 * W, 2 * H, W, H);
    auto target = Quad::create(40, 40);
    target->setX(20), target->setY(20);
    stage().addChild(target);
    std::vector<std::pair<TouchPhase, Point>> touches;
    target->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        const Touch* t = e.as<TouchEvent>()->getTouch(target.get());
        touches.emplace_back(t->phase, Point(t->globalX, t->globalY));
    });
    std::vector<unsigned> keys;
    std::vector<std::string> other;
    stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) { keys.push_back(e.as<KeyboardEvent>()->keyCode()); });
    stage().addEventListener(Event::RESIZE, [&](Event& e) {
        auto* r = e.as<ResizeEvent>();
        other.push_back("resize " + std::to_string(r->width()) + "x" + std::to_string(r->height()));
    });
    stage().addEventListener(Event::ACTIVATE, [&](Event&) { other.push_back("activate"); });
    stage().addEventListener(Event::DEACTIVATE, [&](Event&) { other.push_back("deactivate"); });

    engine->handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, 15, 15));
    engine->handleEvent(mouseEvent(SDL_MOUSEMOTION, 40, 5));
    engine->handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, 41, 6));
    // A move without a pressed button is no touch.
    engine->handleEvent(mouseEvent(SDL_MOUSEMOTION, 15, 15));
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0], std::make_pair(TouchPhase::BEGAN, Point(30, 30)));
    EXPECT_EQ(touches[1], std::make_pair(TouchPhase::MOVED, Point(80, 10)));
    EXPECT_EQ(touches[2], std::make_pair(TouchPhase::ENDED, Point(82, 12)));

    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_a}) engine->handleEvent(keyDownEvent(k));
    EXPECT_EQ(keys, (std::vector<unsigned>{16777238u, 16777238u}));

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 800, e.window.data2 = 600;
    engine->handleEvent(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine->handleEvent(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    engine->handleEvent(e);
    EXPECT_EQ(other, (std::vector<std::string>{"resize 800x600", "deactivate", "activate"}));
    EXPECT_EQ(stage().fullScreenWidth(), 800);

    // A hidden or minimised window pauses the application, a shown or restored one resumes it.
    std::vector<std::string> throttle;
    stage().addEventListener(Event::THROTTLE, [&](Event& ev) {
        if (auto* t = ev.as<ThrottleEvent>()) throttle.push_back(t->state());
    });
    for (auto w : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) {
        e.window.event = static_cast<Uint8>(w);
        engine->handleEvent(e);
    }
    EXPECT_EQ(throttle, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));

    EXPECT_FALSE(engine->quitRequested());
    e = SDL_Event{};
    e.type = SDL_QUIT;
    engine->handleEvent(e);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(Render, FrameStepRaisesThePerFrameEventAndDraws) {
    int frames = 0;
    auto q = Quad::create(W, H, 0x000000);
    stage().addChild(q);
    q->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++frames;
        q->setColor(0xFFFFFF);  // what the per-frame event changes is drawn in the same frame
    });
    engine->nextFrame(1.0 / 30);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(engine->statistics().drawCalls, 1);
    EXPECT_TRUE(near(at(engine->renderer().readBackBuffer(), 1, 1), {255, 255, 255, 255}));
}

TEST_F(Render, LowQualityTurnsSmoothingOff) {
    Bitmap bmp(2, 1, 0);
    bmp.setPixel(0, 0, 0x000000FF);
    bmp.setPixel(1, 0, 0xFFFFFFFF);
    auto img = Image::create(Texture::fromBitmapData(bmp));
    img->setScaleX(32), img->setScaleY(10);
    stage().addChild(img);
    int smoothMid = at(frame(), 28, 2).r;  // near the seam: filtered to grey
    stage().setQuality("low");
    int lowMid = at(frame(), 28, 2).r;
    EXPECT_GT(smoothMid, 20);
    EXPECT_EQ(lowMid, 0);
}

TEST_F(Render, EventFiltersClaimInputButNotTheStagesOwnTouches) {
    auto target = Quad::create(W, H);
    stage().addChild(target);
    std::vector<TouchPhase> phases;
    target->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        phases.push_back(e.as<TouchEvent>()->getTouch(target.get())->phase);
    });
    int keys = 0;
    stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { ++keys; });
    bool claim = true;
    int seen = 0;
    Engine::EventFilter filter = [&](const SDL_Event&) {
        ++seen;
        return claim;
    };
    engine->addEventFilter(filter);
    auto mouse = [&](Uint32 type, int x, int y) { engine->handleEvent(mouseEvent(type, x, y)); };
    // A press the filter claims (the overlay's dialog) never reaches the stage, nor its release.
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    mouse(SDL_MOUSEBUTTONUP, 5, 5);
    EXPECT_TRUE(phases.empty());
    // A touch the stage holds keeps its moves and end, whatever the filter says.
    claim = false;
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    claim = true;
    mouse(SDL_MOUSEMOTION, 6, 6);
    mouse(SDL_MOUSEBUTTONUP, 6, 6);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::ENDED}));
    // Keys can be claimed (typing into a field); closing the window cannot.
    const SDL_Event k = keyDownEvent(SDLK_ESCAPE);
    engine->handleEvent(k);
    EXPECT_EQ(keys, 0);
    SDL_Event q{};
    q.type = SDL_QUIT;
    engine->handleEvent(q);
    EXPECT_TRUE(engine->quitRequested());
    int before = seen;
    engine->removeEventFilter(filter);
    engine->handleEvent(k);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(seen, before);
}

TEST_F(Render, StatisticsCountFramesPerSecondAndDrawCalls) {
    auto clock = vt::runtime::Clock::installManual();
    engine.reset();  // the engine starts its second on the manual clock
    engine = vt::test::headlessEngine(W, H);
    std::vector<std::string> lines;
    auto old = vt::runtime::Console::setSink([&](const std::string& l) { lines.push_back(l); });
    engine->setShowStats(true);
    stage().addChild(Quad::create(4, 4));
    stage().addChild(Image::create(Texture::fromBitmapData(solid(2, 2, 0xFFFFFFFF))));
    for (int i = 0; i < 10; ++i) {
        clock->advance(100);  // ten frames a second
        engine->nextFrame(0.1);
    }
    vt::runtime::Console::setSink(old);
    vt::runtime::Clock::install(nullptr);
    EXPECT_NEAR(engine->statistics().fps, 10, 1e-9);
    EXPECT_EQ(engine->statistics().drawCalls, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "gpu: 10 fps, 2 draw calls");
}

// Frames queued faster than the software rasterizer draws them each keep a scene of the driver's: stepping
// frames as fast as a headless loop can must leave the resident memory where it was. The frame is cheap to
// queue and full of small quads in every tile, so an unpaced queue grows by tens of megabytes within it.
TEST_F(Render, HeadlessFramesAsFastAsTheyComeKeepTheResidentMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's quarantine keeps freed memory resident";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's quarantine keeps freed memory resident";
#endif
#endif
    auto resident = [] {
        long pages = 0, rss = 0;
        FILE* f = std::fopen("/proc/self/statm", "r");
        if (!f) return int64_t(0);
        const int n = std::fscanf(f, "%ld %ld", &pages, &rss);
        std::fclose(f);
        return n == 2 ? int64_t(rss) * sysconf(_SC_PAGESIZE) : int64_t(0);
    };
    engine.reset();
    engine = vt::test::headlessEngine(1280, 720);
    auto texture = Texture::fromBitmapData(solid(16, 16, 0x80C0FFFF));
    for (int i = 0; i < 4000; ++i) {
        auto img = Image::create(texture);
        img->setX((i * 37) % 1270);
        img->setY((i * 53) % 710);
        img->setAlpha(0.6);
        stage().addChild(img);
    }
    for (int i = 0; i < 5; ++i) engine->nextFrame(0.033);
    const int64_t before = resident();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 150; ++i) engine->nextFrame(0.033);
    EXPECT_LT(resident() - before, int64_t(16) << 20)
        << "resident memory " << before / 1048576 << " -> " << resident() / 1048576 << " MB";
}
