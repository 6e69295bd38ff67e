#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
// it possible again is the device coming back.
TEST(MixerBackendTest, ADeviceThatWouldNotOpenIsTriedAgainAndUsedOnceItOpens) {
    test::TempRoots roots;
    roots.putInstall("musics/click.mp3", silentMp3(10));
    const std::string sound = roots.install + "/musics/click.mp3";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (roots.base + "/no-such-folder/out.raw").c_str(), 1);
    {
        MixerBackend backend;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const SoundId id = backend.load(sound, false);
            auto events = backend.poll();
            ASSERT_EQ(events.size(), 1u) << attempt;
            EXPECT_EQ(events[0].kind, BackendEvent::Kind::LoadError);
            EXPECT_EQ(events[0].id, id);
            EXPECT_EQ(events[0].text.rfind("audio device unavailable: ", 0), 0u) << events[0].text;
            EXPECT_EQ(backend.play(id, 0, 0, 1), 0);
            // Kept up for the next try: shutting SDL's audio down waits for its device watcher.
            EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << attempt;
        }
        setenv("SDL_DISKAUDIOFILE", (roots.base + "/out.raw").c_str(), 1);
        const SoundId id = backend.load(sound, false);
        EXPECT_TRUE(backend.poll().empty());
        EXPECT_NE(backend.play(id, 0, 0, 1), 0);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // the backend's end shuts it down
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
