#pragma once
// Feature module tests: the display fixture with fresh modules, UI root (1280 x 720), confirm module, player
// record and request sender, a fake application frame, and the link of the process on loopback to a zone peer.
// A test's own SetUp adds its tables, screens and modules after ModuleFixture::SetUp, then calls connect(); its
// TearDown undoes its own part first, then calls ModuleFixture::TearDown.
#include <gtest/gtest.h>

#include <memory>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/AppFrame.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "frame/ConfirmModule.h"
#include "model/user/ModelLinks.h"
#include "model/user/UserManager.h"
#include "support/FakeAppFrame.h"
#include "support/LinkHarness.h"
#include "support/ModelLinksReset.h"
#include "support/ZonePeer.h"

namespace vt::test {

class ModuleFixture : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        UserManager::instance().resetForTests();
        NetMessageHelper::resetForTests();
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
        frame = std::make_shared<FakeAppFrame>();
        AppFrame::install(frame);
        UIMain::instance()->setSize(1280, 720);
    }
    void TearDown() override {
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        AppFrame::install(nullptr);
        test::resetModelLinks();
        UserManager::instance().resetForTests();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        DisplayFixture::TearDown();
    }
    // The link's connection to the peer, once both ends see it.
    void connect() {
        link->connect("127.0.0.1", peer.port());
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
    }

    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<FakeAppFrame> frame;
};

}  // namespace vt::test
