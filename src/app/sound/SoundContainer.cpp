/*
 * Gives access to the one shared sound table and looks up its records by id; the instance itself
 * is kept by DesignInstance.
 */
#include "app/sound/SoundContainer.h"

#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

std::shared_ptr<SoundContainer> SoundContainer::instance() { return DesignInstance<SoundContainer>::instance(); }

bool SoundContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<SoundContainer>::take(inst);
}

std::shared_ptr<SoundData> SoundContainer::readSoundData(const std::optional<std::string>& id) const {
    if (!id || !mapDesignData) return nullptr;
    auto it = mapDesignData->find(*id);
    // The table holds general design records, so an entry of another type also comes back as null.
    return it == mapDesignData->end() ? nullptr : std::dynamic_pointer_cast<SoundData>(it->second);
}

void SoundContainer::registerClassAliases() {
    Utility::registerClassAlias<SoundContainer>("vt.sound.SoundContainer");
    Utility::registerClassAlias<SoundData>("vt.sound.SoundData");
    Utility::registerClassAlias<SoundOptions>("vt.sound.SoundOptions");
}

void SoundContainer::resetForTests() { DesignInstance<SoundContainer>::resetForTests(); }

}  // namespace vt
