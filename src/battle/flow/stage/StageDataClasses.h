#pragma once
// The aliases of the stage records (blocks, spawn points, triggers, scripted scenes, monster designs) and of the
// geometry, random-box and reward records inside them; the story line registers them with its design data.
namespace vt {

void registerStageDataClasses();

}  // namespace vt
