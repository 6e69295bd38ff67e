#pragma once
// The start-up road's singletons back at their start, before a road runs (tests and the start-to-cover benchmark)
// and after it, so one run leaves nothing for the next.
#include "app/loading/LoginXmlInfoManager.h"
#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/main/InitialUpdateChecker.h"
#include "app/scene/SceneInfoManager.h"
#include "app/scene/SceneManager.h"
#include "core/base/Properties.h"
#include "core/events/GlobalTimer.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "features/login/LoginModule.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"
#include "features/tutorial/GuideModule.h"
#include "platform/runtime/Clock.h"

namespace vt::test {

// Folders loaded by an earlier program keep textures of that program's GL context, which ended with it: a
// road that found them would draw its start-up movies with textures that no longer exist, a black screen.
inline void resetTextures() {
    TextureManager::instance().resetForTests();
    UICommonTextureManager::instance().resetForTests();
    UITextFieldTextureManager::instance().resetForTests();
}

inline void resetRoadBeforeRun() {
    resetTextures();
    Properties::resetForTests();
    InitialUpdateChecker::resetForTests();
    LogoModule::resetForTests();
    LoginModule::resetForTests();
    LoginXmlInfoManager::resetForTests();
    SceneInfoManager::resetForTests();
    ServerContainer::resetForTests();
    // The feature roads start from home: the tutorial is off unless a road switches it on.
    GuideModule::resetSwitchForTests("off");
}

inline void resetRoadAfterRun() {
    SceneManager::resetForTests();
    LogoModule::resetForTests();
    LoginModule::resetForTests();
    InitialUpdateChecker::resetForTests();
    ServerContainer::resetForTests();
    GameMain::resetForTests();
    GuideModule::resetSwitchForTests();
    BaseModule::resetForTests();
    GlobalTimer::instance().resetForTests();
    Properties::resetForTests();
    resetTextures();
    runtime::Clock::install(nullptr);
}

}  // namespace vt::test
