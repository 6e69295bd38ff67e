#include <gtest/gtest.h>

#include "core/net/ServerInfo.h"

using vt::ServerInfo;

TEST(ServerInfo, EntriesByIndexAndNullBeyond) {
    ServerInfo::resetForTests();
    EXPECT_EQ(ServerInfo::getServerInfo(), nullptr) << "absent until the first insertion";
    ServerInfo::insertServerInfos("127.0.0.1", 20241, "account", "zone_101");
    auto e = ServerInfo::getServerInfo(0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->serverIP, "127.0.0.1");
    EXPECT_EQ(e->serverPort, 20241);
    EXPECT_EQ(e->accountId, "account");
    EXPECT_EQ(e->zoneId, "zone_101");
    EXPECT_EQ(ServerInfo::getServerInfo(1), nullptr);
    EXPECT_EQ(ServerInfo::getServerInfo(-1), nullptr);
    ServerInfo::resetForTests();
}
