#pragma once
// The sound design table: sound ids (panel ids, "ButtonClick", "FightWin", ...) to the file to play and how,
// and the optional channel volumes.
#include <memory>
#include <optional>
#include <string>

#include "core/base/ISingletonManager.h"
#include "core/data/Data.h"
#include "core/data/DesignDataContainer.h"

namespace vt {

class SoundData : public DesignData {
public:
    std::string filename;  // below "musics/", without ".mp3"
    bool loop = false;     // play as the looping music
    bool cache = false;    // keep the loaded sound after it has ended
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("filename", filename);
        f("loop", loop);
        f("cache", cache);
    }
};

// Channel volumes from 0 (silent) to 1 (full); -1 when not set.
class SoundOptions : public amf::Typed {
public:
    double musicVolume = -1;
    double soundVolume = -1;
    void fields(amf::Fields& f) override {
        f("musicVolume", musicVolume);
        f("soundVolume", soundVolume);
    }
};

class SoundContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::shared_ptr<SoundOptions> options;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("options", options);
    }

    // The shared table; empty until the file is read.
    static std::shared_ptr<SoundContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    // The record stored under exactly that id; null when the table was not read or has none.
    std::shared_ptr<SoundData> readSoundData(const std::optional<std::string>& id) const;

    // The serialization names of the three classes (the framework module registers them).
    static void registerClassAliases();
    static void resetForTests();
};

}  // namespace vt
