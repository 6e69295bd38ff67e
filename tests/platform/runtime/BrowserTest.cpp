/*
 * Runs a table of addresses through isWebAddress and checks that open refuses those it rejects.
 */
#include "platform/runtime/Browser.h"

#include <gtest/gtest.h>

using vt::runtime::Browser;

TEST(BrowserTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    for (const Case& c : {Case{"http://store.example/app", true}, Case{"HTTPS://store.example", true},
                          Case{"https://", false}, Case{"file:///etc/passwd", false},
                          Case{"javascript:http://x", false}, Case{"--help http://x", false},
                          Case{"http://x\n--new-window", false}, Case{"", false}}) {
        EXPECT_EQ(Browser::isWebAddress(c.url), c.web) << c.url;
        // Only rejected addresses go to open, since an accepted one could start a real browser.
        if (!c.web) {
            EXPECT_FALSE(Browser::open(c.url)) << c.url;
        }
    }
}
