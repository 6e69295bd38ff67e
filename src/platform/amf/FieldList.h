#pragma once
// VT_FIELDS: a typed class's members listed once, each under its own name on the wire, or written
// ("wire", member) where the wire name is not a C++ name. It is the class's fields() override: the base's members
// first, then these in order, which is the order they are written in.
//     class CEquipStrengthenRequest : public Msg<1005001> {
//     public:
//         std::string heroId;
//         int32_t equipType = 0;
//         bool autoStrengthen = false;
//         VT_FIELDS(heroId, equipType, ("auto", autoStrengthen))
//     };
// VT_FIELDS continues the list of the class that Msg<N, Base> (core/net/Msg.h) names as Fielded, its Base;
// VT_FIELDS_OF(Base, ...) names the base itself, for records and for classes without a number of their own. A
// class below a message class that has no Msg<> of its own must use VT_FIELDS_OF, or it would skip its parent's
// members.
// Plain counted macros rather than recursive ones: a file of many messages preprocesses in linear time.
#include "platform/amf/Fields.h"

// A list made so names the same members of the instance every time: the class vouches for it
// (Typed::amfSameFields), unless a base's fields() does more than list and says so with `amfListsAnew`.
#define VT_FIELDS(...) VT_FIELDS_OF(Fielded, __VA_ARGS__)
#define VT_FIELDS_OF(Base, ...)                          \
    void fields(::vt::amf::Fields& vtFields_) override { \
        Base::fields(vtFields_);                         \
        VT_FIELDS_EACH_(__VA_ARGS__)                     \
    }                                                    \
    size_t amfSameFields() const override { return ::vt::amf::listedSize(this); }

namespace vt::amf {
template <class T>
constexpr size_t listedSize(const T*) {
    if constexpr (requires { T::amfListsAnew; }) return 0;
    else return sizeof(T);
}
}  // namespace vt::amf

// One entry: a bare member is written under its name; a parenthesised pair under the name it gives.
#define VT_FIELD_(x) VT_FIELDS_CAT_(VT_FIELD_PAIR_IS_, VT_FIELD_IS_PAIR_(x))(x)
#define VT_FIELD_PAIR_IS_0(x) vtFields_(#x, x);
#define VT_FIELD_PAIR_IS_1(x) VT_FIELD_PAIR_ x
#define VT_FIELD_PAIR_(name, member) vtFields_(name, member);
#define VT_FIELD_IS_PAIR_(x) VT_FIELDS_SECOND_(VT_FIELD_PROBE_ x, 0, ~)
#define VT_FIELD_PROBE_(...) ~, 1
#define VT_FIELDS_SECOND_(...) VT_FIELDS_SECOND_I_(__VA_ARGS__)
#define VT_FIELDS_SECOND_I_(a, b, ...) b
#define VT_FIELDS_CAT_(a, b) VT_FIELDS_CAT_I_(a, b)
#define VT_FIELDS_CAT_I_(a, b) a##b

// Up to 48 members per class.
#define VT_FIELDS_EACH_(...) VT_FIELDS_CAT_(VT_FIELDS_, VT_FIELDS_COUNT_(__VA_ARGS__))(__VA_ARGS__)
#define VT_FIELDS_COUNT_(...) \
    VT_FIELDS_COUNT_I_(__VA_ARGS__, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, \
                                       32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, \
                                       16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, ~)
#define VT_FIELDS_COUNT_I_( \
    _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, \
    _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, \
    _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, \
    n, ...)                 \
    n
#define VT_FIELDS_1(a) VT_FIELD_(a)
#define VT_FIELDS_2(a, ...) VT_FIELD_(a) VT_FIELDS_1(__VA_ARGS__)
#define VT_FIELDS_3(a, ...) VT_FIELD_(a) VT_FIELDS_2(__VA_ARGS__)
#define VT_FIELDS_4(a, ...) VT_FIELD_(a) VT_FIELDS_3(__VA_ARGS__)
#define VT_FIELDS_5(a, ...) VT_FIELD_(a) VT_FIELDS_4(__VA_ARGS__)
#define VT_FIELDS_6(a, ...) VT_FIELD_(a) VT_FIELDS_5(__VA_ARGS__)
#define VT_FIELDS_7(a, ...) VT_FIELD_(a) VT_FIELDS_6(__VA_ARGS__)
#define VT_FIELDS_8(a, ...) VT_FIELD_(a) VT_FIELDS_7(__VA_ARGS__)
#define VT_FIELDS_9(a, ...) VT_FIELD_(a) VT_FIELDS_8(__VA_ARGS__)
#define VT_FIELDS_10(a, ...) VT_FIELD_(a) VT_FIELDS_9(__VA_ARGS__)
#define VT_FIELDS_11(a, ...) VT_FIELD_(a) VT_FIELDS_10(__VA_ARGS__)
#define VT_FIELDS_12(a, ...) VT_FIELD_(a) VT_FIELDS_11(__VA_ARGS__)
#define VT_FIELDS_13(a, ...) VT_FIELD_(a) VT_FIELDS_12(__VA_ARGS__)
#define VT_FIELDS_14(a, ...) VT_FIELD_(a) VT_FIELDS_13(__VA_ARGS__)
#define VT_FIELDS_15(a, ...) VT_FIELD_(a) VT_FIELDS_14(__VA_ARGS__)
#define VT_FIELDS_16(a, ...) VT_FIELD_(a) VT_FIELDS_15(__VA_ARGS__)
#define VT_FIELDS_17(a, ...) VT_FIELD_(a) VT_FIELDS_16(__VA_ARGS__)
#define VT_FIELDS_18(a, ...) VT_FIELD_(a) VT_FIELDS_17(__VA_ARGS__)
#define VT_FIELDS_19(a, ...) VT_FIELD_(a) VT_FIELDS_18(__VA_ARGS__)
#define VT_FIELDS_20(a, ...) VT_FIELD_(a) VT_FIELDS_19(__VA_ARGS__)
#define VT_FIELDS_21(a, ...) VT_FIELD_(a) VT_FIELDS_20(__VA_ARGS__)
#define VT_FIELDS_22(a, ...) VT_FIELD_(a) VT_FIELDS_21(__VA_ARGS__)
#define VT_FIELDS_23(a, ...) VT_FIELD_(a) VT_FIELDS_22(__VA_ARGS__)
#define VT_FIELDS_24(a, ...) VT_FIELD_(a) VT_FIELDS_23(__VA_ARGS__)
#define VT_FIELDS_25(a, ...) VT_FIELD_(a) VT_FIELDS_24(__VA_ARGS__)
#define VT_FIELDS_26(a, ...) VT_FIELD_(a) VT_FIELDS_25(__VA_ARGS__)
#define VT_FIELDS_27(a, ...) VT_FIELD_(a) VT_FIELDS_26(__VA_ARGS__)
#define VT_FIELDS_28(a, ...) VT_FIELD_(a) VT_FIELDS_27(__VA_ARGS__)
#define VT_FIELDS_29(a, ...) VT_FIELD_(a) VT_FIELDS_28(__VA_ARGS__)
#define VT_FIELDS_30(a, ...) VT_FIELD_(a) VT_FIELDS_29(__VA_ARGS__)
#define VT_FIELDS_31(a, ...) VT_FIELD_(a) VT_FIELDS_30(__VA_ARGS__)
#define VT_FIELDS_32(a, ...) VT_FIELD_(a) VT_FIELDS_31(__VA_ARGS__)
#define VT_FIELDS_33(a, ...) VT_FIELD_(a) VT_FIELDS_32(__VA_ARGS__)
#define VT_FIELDS_34(a, ...) VT_FIELD_(a) VT_FIELDS_33(__VA_ARGS__)
#define VT_FIELDS_35(a, ...) VT_FIELD_(a) VT_FIELDS_34(__VA_ARGS__)
#define VT_FIELDS_36(a, ...) VT_FIELD_(a) VT_FIELDS_35(__VA_ARGS__)
#define VT_FIELDS_37(a, ...) VT_FIELD_(a) VT_FIELDS_36(__VA_ARGS__)
#define VT_FIELDS_38(a, ...) VT_FIELD_(a) VT_FIELDS_37(__VA_ARGS__)
#define VT_FIELDS_39(a, ...) VT_FIELD_(a) VT_FIELDS_38(__VA_ARGS__)
#define VT_FIELDS_40(a, ...) VT_FIELD_(a) VT_FIELDS_39(__VA_ARGS__)
#define VT_FIELDS_41(a, ...) VT_FIELD_(a) VT_FIELDS_40(__VA_ARGS__)
#define VT_FIELDS_42(a, ...) VT_FIELD_(a) VT_FIELDS_41(__VA_ARGS__)
#define VT_FIELDS_43(a, ...) VT_FIELD_(a) VT_FIELDS_42(__VA_ARGS__)
#define VT_FIELDS_44(a, ...) VT_FIELD_(a) VT_FIELDS_43(__VA_ARGS__)
#define VT_FIELDS_45(a, ...) VT_FIELD_(a) VT_FIELDS_44(__VA_ARGS__)
#define VT_FIELDS_46(a, ...) VT_FIELD_(a) VT_FIELDS_45(__VA_ARGS__)
#define VT_FIELDS_47(a, ...) VT_FIELD_(a) VT_FIELDS_46(__VA_ARGS__)
#define VT_FIELDS_48(a, ...) VT_FIELD_(a) VT_FIELDS_47(__VA_ARGS__)
