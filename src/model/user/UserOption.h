/*
 * Keeps three switches behind setters, so a login fill and a change by the player take the same
 * path. initByMsg takes a record in and readMsg gives one out; both copy, so the record and the
 * options do not affect each other afterwards.
 */
#pragma once
// The player's story-replay, music and sound switches (2003004). Setting music or sound also sets the sound
// system's stored switch.
#include <memory>

#include "platform/amf/Fields.h"

namespace vt {

class DUserOptionInfo : public amf::Typed {
public:
    // All three start false, so a switch the record does not set is turned off by the fill.
    bool storyPlay = false;
    bool musicEnabled = false;
    bool soundEnabled = false;
    void fields(amf::Fields& f) override {
        f("storyPlay", storyPlay);
        f("musicEnabled", musicEnabled);
        f("soundEnabled", soundEnabled);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class UserOption {
public:
    bool storyPlay() const { return storyPlay_; }
    bool musicEnabled() const { return musicEnabled_; }
    bool soundEnabled() const { return soundEnabled_; }
    void setStoryPlay(bool v) { storyPlay_ = v; }
    void setMusicEnabled(bool v);
    void setSoundEnabled(bool v);
    // A missing record changes nothing.
    void initByMsg(const DUserOptionInfo* info) {
        if (!info) return;
        // Goes through the setters because writing the members directly would leave the sound
        // system on its old switches.
        setStoryPlay(info->storyPlay);
        setMusicEnabled(info->musicEnabled);
        setSoundEnabled(info->soundEnabled);
    }
    std::shared_ptr<DUserOptionInfo> readMsg() const {
        auto m = std::make_shared<DUserOptionInfo>();
        m->storyPlay = storyPlay_;
        m->musicEnabled = musicEnabled_;
        m->soundEnabled = soundEnabled_;
        return m;
    }

private:
    bool storyPlay_ = false, musicEnabled_ = false, soundEnabled_ = false;
};

}  // namespace vt
