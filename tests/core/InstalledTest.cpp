/*
 * Checks a per-interface slot that answers with default behaviour until an implementation is
 * installed, and again once null is installed. The slot is static, so ScopedInstall limits a
 * replacement to a block.
 */
#include "core/base/Installed.h"

#include <gtest/gtest.h>

#include "support/ScopedInstall.h"

using namespace vt;

namespace {
// Defaults that keep state, as the headless battle view keeps its camera.
class Counter : public Installed<Counter> {
public:
    virtual int next() { return ++count_; }

private:
    int count_ = 0;
};

class Fixed : public Counter {
public:
    int next() override { return 100; }
};

// An interface with a call only a higher layer can answer, defaulted by a class of its own.
class FrameDefaults;
// FrameDefaults is only declared at this point: it derives from Frames, so it cannot be complete
// before Frames is.
class Frames : public Installed<Frames, FrameDefaults> {
public:
    virtual int rate() = 0;
};
class FrameDefaults : public Frames {
public:
    int rate() override { return 30; }
};
class FastFrames : public Frames {
public:
    int rate() override { return 60; }
};
}  // namespace

TEST(Installed, DefaultsUntilAnImplementationIsInstalledAndAfterNull) {
    EXPECT_FALSE(Counter::installed());
    // Expects an untouched count, so a test that advances the defaults must reset them when it
    // ends.
    EXPECT_EQ(Counter::get().next(), 1);
    {
        test::ScopedInstall<Counter> fixed(std::make_shared<Fixed>());
        EXPECT_TRUE(Counter::installed());
        EXPECT_EQ(Counter::get().next(), 100);
    }
    EXPECT_FALSE(Counter::installed());
    EXPECT_EQ(dynamic_cast<Fixed*>(&Counter::get()), nullptr) << "null must put the defaults back";
}

TEST(Installed, EveryInstallStartsTheDefaultsAfresh) {
    Counter::install(nullptr);
    EXPECT_EQ(Counter::get().next(), 1);
    EXPECT_EQ(Counter::get().next(), 2) << "the defaults keep their state while in use";
    Counter::install(nullptr);
    EXPECT_EQ(Counter::get().next(), 1) << "a reset carried the old defaults' state over";
    // Moves the count to 2, so defaults that survived the two installs below would answer 3
    // instead of 1.
    Counter::get().next();
    Counter::install(std::make_shared<Fixed>());
    Counter::install(nullptr);
    EXPECT_EQ(Counter::get().next(), 1) << "the defaults in use before an install came back with their state";
    // Leaves fresh defaults to whichever test runs next.
    Counter::install(nullptr);
}

TEST(Installed, ADefaultClassAnswersForAnAbstractInterface) {
    EXPECT_EQ(Frames::get().rate(), 30);
    EXPECT_FALSE(Frames::installed());
    {
        test::ScopedInstall<Frames> fast(std::make_shared<FastFrames>());
        EXPECT_EQ(Frames::get().rate(), 60);
    }
    EXPECT_EQ(Frames::get().rate(), 30);
}
