#include <gtest/gtest.h>

#include "features/account/AccountMessages.h"
#include "support/WireBytes.h"

using namespace vt;
using vt::test::defaultWireHex;

// Each account message as a default instance is written: its alias, number and id, then every member's wire
// name in order with its default value. The bytes were taken from the classes before their lean declaration.
TEST(AccountWireTest, EachMessageKeepsItsBytes) {
    const test::WireRow rows[] = {
        {"CAccountLoginRequest", &defaultWireHex<CAccountLoginRequest>,
         "0a730f313030313030310d6d73674e756d056964137365727669636549640f6c6f67696e49641170617373776f726411"
         "6465766963654964136c6f67696e5479706504bd8c290600060f6163636f756e7406010601010400"},
        {"SAccountLoginResponse", &defaultWireHex<SAccountLoginResponse>,
         "0a730f313030313030320d6d73674e756d0569640b7374617465136163636f756e744964176163636f756e744e616d65"
         "0b746f6b656e136c6f67696e5479706504bd8c2a060004000601060106010400"},
        {"CAccountRegistRequest", &defaultWireHex<CAccountRegistRequest>,
         "0a630f313030313030330d6d73674e756d056964137365727669636549640f6c6f67696e49641170617373776f726411"
         "646576696365496404bd8c2b0600060f6163636f756e740601060101"},
        {"SAccountRegistResponse", &defaultWireHex<SAccountRegistResponse>,
         "0a630f313030313030340d6d73674e756d0569640b7374617465136163636f756e744964176163636f756e744e616d65"
         "0b746f6b656e04bd8c2c06000400060106010601"},
        {"CAccountBindingRequest", &defaultWireHex<CAccountBindingRequest>,
         "0a530f313030313030350d6d73674e756d056964137365727669636549640f6c6f67696e49641170617373776f726404"
         "bd8c2d0600060f6163636f756e7406010601"},
        {"SAccountBindingResponse", &defaultWireHex<SAccountBindingResponse>,
         "0a730f313030313030360d6d73674e756d0569640b73746174650f6c6f67696e4964136163636f756e74496417616363"
         "6f756e744e616d651170617373776f726404bd8c2e060004000601060106010601"},
    };
    test::expectWireRows(rows);
}
