#pragma once
// The start-up road's singletons back at their start, before a road runs (tests and the start-to-cover benchmark)
// and after it, so one run leaves nothing for the next.
#include "app/BaseModule.h"
#include "app/GameMain.h"
#include "app/InitialUpdateChecker.h"
#include "app/LoginXmlInfoManager.h"
#include "app/scene/SceneInfoManager.h"
#include "app/scene/SceneManager.h"
#include "core/GlobalTimer.h"
#include "core/Properties.h"
#include "features/login/LoginModule.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"
#include "platform/runtime/Clock.h"

namespace vt::test {

inline void resetRoadBeforeRun() {
    Properties::resetForTests();
    InitialUpdateChecker::resetForTests();
    LogoModule::resetForTests();
    LoginModule::resetForTests();
    LoginXmlInfoManager::resetForTests();
    SceneInfoManager::resetForTests();
    ServerContainer::resetForTests();
}

inline void resetRoadAfterRun() {
    SceneManager::resetForTests();
    LogoModule::resetForTests();
    LoginModule::resetForTests();
    InitialUpdateChecker::resetForTests();
    ServerContainer::resetForTests();
    GameMain::resetForTests();
    BaseModule::resetForTests();
    GlobalTimer::instance().resetForTests();
    Properties::resetForTests();
    runtime::Clock::install(nullptr);
}

}  // namespace vt::test
