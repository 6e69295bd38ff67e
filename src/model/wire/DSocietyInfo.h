/*
 * Describes a guild in one message record, with its own figures inline and its members as a list
 * of shared member records. DUserInfo holds one through a pointer that starts out null, so test it
 * before reading the guild. The member entries are pointers as well.
 */
#pragma once
// One guild (2020002), as the login record and the guild replies carry it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/wire/DUserSocietyInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class DSocietyInfo : public amf::Typed {
public:
    std::string id;
    std::string iconId;
    std::string societyTag;
    std::string name;
    int32_t memberNum = 0;
    // A new guild record starts at level 1, while its other numbers start at 0.
    int32_t societyLevel = 1;
    int32_t contribute = 0;
    std::string notice;
    std::string societyLeaderName;
    bool isAppliedtoJoin = false;
    std::vector<DUserSocietyInfoPtr> memberInfos;
    int32_t limitLevel = 0;
    double createSocietyTime = 0;
    // Held as a raw AMF value with no record class in its type, so a reader has to check what it
    // holds before using it.
    amf::Value applyList;  // join applications, as the guild feature registers them
    void fields(amf::Fields& f) override {
        f("id", id);
        f("iconId", iconId);
        f("societyTag", societyTag);
        f("name", name);
        f("memberNum", memberNum);
        f("societyLevel", societyLevel);
        f("contribute", contribute);
        f("notice", notice);
        f("societyLeaderName", societyLeaderName);
        f("isAppliedtoJoin", isAppliedtoJoin);
        f("memberInfos", memberInfos);
        f("limitLevel", limitLevel);
        f("createSocietyTime", createSocietyTime);
        f("applyList", applyList);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
