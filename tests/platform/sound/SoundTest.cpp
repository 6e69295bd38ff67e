#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/Console.h"
#include "platform/sound/MixerBackend.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "support/TempRoots.h"

using namespace vt;
using namespace vt::sound;

namespace {

// `frames` silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, stereo): about 26 ms each.
std::string silentMp3(int frames) {
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x00';
    std::string out;
    for (int i = 0; i < frames; ++i) out += frame;
    return out;
}

class RecordingSoundTest : public ::testing::Test {
protected:
    void SetUp() override { SoundSystem::install(rec); }
    void TearDown() override { SoundSystem::install(std::make_shared<RecordingBackend>()); }
    std::shared_ptr<RecordingBackend> rec = std::make_shared<RecordingBackend>();
    test::TempRoots roots;
};

// SDL's dummy audio driver: the mixer runs without a sound card.
class MixerSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SoundSystem::install(std::make_shared<MixerBackend>());
        roots.putInstall("musics/bgm.mp3", silentMp3(80));
        roots.putInstall("musics/click.mp3", silentMp3(10));
        roots.putInstall("musics/broken.mp3", "this is no sound file");
    }
    void TearDown() override { SoundSystem::install(std::make_shared<RecordingBackend>()); }
    test::TempRoots roots;
};

}  // namespace

TEST_F(RecordingSoundTest, ChannelsEndThroughThePumpAndStoppedOnesStayQuiet) {
    Sound s;
    s.load("musics/a.mp3");
    ASSERT_EQ(rec->loads.size(), 1u);
    EXPECT_EQ(rec->loads[0].path, roots.install + "/musics/a.mp3");
    EXPECT_FALSE(rec->loads[0].streamed);

    auto first = s.play(0, 0, 0.5);
    auto second = s.play(250);  // the same sound overlaps itself
    ASSERT_TRUE(first && second);
    EXPECT_EQ(rec->plays[0].volume, 0.5);
    EXPECT_EQ(rec->plays[1].volume, 1.0);
    EXPECT_EQ(rec->plays[1].startMs, 250);

    std::vector<ChannelId> ended;
    auto onEnd = [&](const SoundChannelPtr& c) { ended.push_back(c->id()); };
    first->setCompleteHandler(onEnd);
    second->setCompleteHandler(onEnd);
    const ChannelId firstId = first->id();

    rec->setPosition(second->id(), 420);
    EXPECT_EQ(second->position(), 420);
    second->stop();
    EXPECT_FALSE(second->playing());
    EXPECT_EQ(second->position(), 420);  // kept from the moment it stopped

    rec->finish(firstId);
    EXPECT_TRUE(ended.empty());  // nothing arrives before the pump
    SoundSystem::pump();
    EXPECT_EQ(ended, std::vector<ChannelId>{firstId});
    EXPECT_FALSE(first->playing());
}

TEST_F(RecordingSoundTest, LoadErrorsArriveAsEventsWithTheirText) {
    rec->failLoads("bad.mp3", "Error #2032: Stream Error");
    struct Case {
        const char* path;
        bool fails;
        const char* text;
    };
    const Case cases[] = {{"musics/bad.mp3", true, "Error #2032: Stream Error"},
                          {"../outside.mp3", true, "path refused: ../outside.mp3"},
                          {"musics/good.mp3", false, ""}};
    for (const auto& c : cases) {
        Sound s;
        std::vector<std::string> errors;
        s.setErrorHandler([&](const std::string& e) { errors.push_back(e); });
        s.load(c.path);
        EXPECT_TRUE(errors.empty()) << c.path;
        SoundSystem::pump();
        EXPECT_EQ(errors.size(), c.fails ? 1u : 0u) << c.path;
        if (c.fails && !errors.empty()) {
            EXPECT_EQ(errors[0], c.text);
        }
    }
    rec->withholdChannels = true;
    Sound s;
    s.load("musics/good.mp3");
    EXPECT_EQ(s.play(), nullptr);
}

TEST_F(MixerSoundTest, DecodesMp3AsChunksAndAsStreamedMusic) {
    Sound effect, music;
    std::vector<std::string> errors;
    effect.setErrorHandler([&](const std::string& e) { errors.push_back(e); });
    music.setErrorHandler([&](const std::string& e) { errors.push_back(e); });
    effect.load("musics/click.mp3");
    music.load("musics/bgm.mp3", true);
    SoundSystem::pump();
    ASSERT_TRUE(errors.empty()) << errors[0];

    auto a = effect.play();
    auto b = effect.play(0, 0, 0.3);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(effect.play(60'000), nullptr);  // past its end

    auto m = music.play(1000, 999);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->position(), 1000, 100);

    // Stopping raises no end event, for an effect as for the music.
    bool ended = false;
    a->setCompleteHandler([&](const SoundChannelPtr&) { ended = true; });
    m->setCompleteHandler([&](const SoundChannelPtr&) { ended = true; });
    a->stop();
    m->stop();
    SoundSystem::pump();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(a->playing());
}

TEST_F(MixerSoundTest, MissingAndUndecodableFilesFailToLoad) {
    for (const char* path : {"musics/none.mp3", "musics/broken.mp3"}) {
        for (bool streamed : {false, true}) {
            Sound s;
            std::string error;
            s.setErrorHandler([&](const std::string& e) { error = e; });
            s.load(path, streamed);
            SoundSystem::pump();
            EXPECT_NE(error.find("cannot load"), std::string::npos) << path << " " << streamed << ": " << error;
            EXPECT_EQ(s.play(), nullptr);
        }
    }
}

// SDL's disk driver "plays" into a file: a file that cannot be made is a device that will not open, and making
// it possible again, with SDL's report of an added device, is a device appearing.
TEST(MixerBackendTest, WithoutADeviceItTriesOnceThenWaitsSilentlyForOneToAppear) {
    test::TempRoots roots;
    roots.putInstall("musics/click.mp3", silentMp3(10));
    roots.putInstall("musics/broken.mp3", "this is no sound file");
    const std::string sound = roots.install + "/musics/click.mp3";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (roots.base + "/no-such-folder/out.raw").c_str(), 1);
    std::vector<std::string> lines;
    auto old = runtime::Console::setSink([&](const std::string& l) { lines.push_back(l); });
    auto added = [](bool capture) {
        SDL_Event e{};
        e.type = SDL_AUDIODEVICEADDED;
        e.adevice.iscapture = capture ? 1 : 0;
        SDL_PushEvent(&e);
    };
    {
        MixerBackend backend;
        std::vector<SoundId> waiting;
        for (int attempt = 0; attempt < 3; ++attempt) {
            waiting.push_back(backend.load(sound, false));
            EXPECT_TRUE(backend.poll().empty()) << "a sound without a device waits, it does not fail: " << attempt;
            EXPECT_EQ(backend.play(waiting.back(), 0, 0, 1), 0);
        }
        ASSERT_EQ(lines.size(), 1u) << "one line for the missing device, not one a sound";
        EXPECT_NE(lines[0].find("audio device unavailable: "), std::string::npos) << lines[0];
        // Kept up: its device events are what tell of a device appearing.
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);

        // The device could open now, but nothing says so: no sound tries it.
        setenv("SDL_DISKAUDIOFILE", (roots.base + "/out.raw").c_str(), 1);
        const SoundId broken = backend.load(roots.install + "/musics/broken.mp3", false);
        added(true);  // a microphone is no device to play on
        EXPECT_TRUE(backend.poll().empty());
        EXPECT_EQ(backend.play(waiting[0], 0, 0, 1), 0);
        backend.unload(waiting[1]);

        // An output device: the next frame opens it and the waiting sounds load, each as it would have.
        added(false);
        const auto events = backend.poll();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, BackendEvent::Kind::LoadError);
        EXPECT_EQ(events[0].id, broken);
        EXPECT_NE(backend.play(waiting[0], 0, 0, 1), 0);
        EXPECT_NE(backend.play(waiting[2], 0, 0, 1), 0);
        EXPECT_EQ(backend.play(waiting[1], 0, 0, 1), 0) << "an unloaded sound stays unloaded";
        EXPECT_NE(backend.play(backend.load(sound, false), 0, 0, 1), 0);
        EXPECT_EQ(lines.size(), 1u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // the backend's end shuts it down
    runtime::Console::setSink(old);
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
