/*
 * Ties the guild's message classes to the numbers they travel under, one registration call for
 * each class. Most records come first, then requests and replies in rising number order, and last
 * two records whose number is not taken from MSG_NUM. Both directions are registered in the one
 * function, so client and zone server work from the same table.
 */
#include "features/guild/SocietyMessages.h"

#include "core/base/Module.h"
#include "core/base/Utility.h"

namespace vt {

// Runs straight through without conditions and returns nothing, so a caller gets no word of a
// registration that did not take. Class and number are given separately on each line and must
// belong together: a copied line with only one of them changed still compiles and ties a class to
// another's number.
void registerSocietyMessages() {
    // The five records up to DSocietyForestBossInfo derive from Msg, so their MSG_NUM is the
    // number in the base class: Msg<2020003> gives 2020003. They travel inside replies and pushes;
    // this one, for example, is carried by 1020018, 1020030 and 1020038.
    Module::registerMessageClass<DUserSocietyMessageInfo>(DUserSocietyMessageInfo::MSG_NUM);
    Module::registerMessageClass<DAppliedToJoinData>(DAppliedToJoinData::MSG_NUM);
    Module::registerMessageClass<DSocietyPatrolInitMsgInfo>(DSocietyPatrolInitMsgInfo::MSG_NUM);
    Module::registerMessageClass<DSocietyChatInfo>(DSocietyChatInfo::MSG_NUM);
    Module::registerMessageClass<DSocietyForestBossInfo>(DSocietyForestBossInfo::MSG_NUM);
    // From here the lines go in pairs, request first and reply second, such as 1020001 and
    // 1020002. Keeping that order makes a forgotten half easy to spot.
    Module::registerMessageClass<CUserCreateSocietyRequest>(CUserCreateSocietyRequest::MSG_NUM);
    Module::registerMessageClass<SUserCreateSocietyResponse>(SUserCreateSocietyResponse::MSG_NUM);
    Module::registerMessageClass<CApplyToJoinSocietyRequest>(CApplyToJoinSocietyRequest::MSG_NUM);
    Module::registerMessageClass<SApplyToJoinSocietyResponse>(SApplyToJoinSocietyResponse::MSG_NUM);
    Module::registerMessageClass<CCancelJoinRequest>(CCancelJoinRequest::MSG_NUM);
    Module::registerMessageClass<SCancelJoinResponse>(SCancelJoinResponse::MSG_NUM);
    Module::registerMessageClass<CAuditAddedMembersRequest>(CAuditAddedMembersRequest::MSG_NUM);
    Module::registerMessageClass<SAuditAddedMembersResponse>(SAuditAddedMembersResponse::MSG_NUM);
    Module::registerMessageClass<CRefuseAddMemberRequest>(CRefuseAddMemberRequest::MSG_NUM);
    Module::registerMessageClass<SRefuseAddMemberResponse>(SRefuseAddMemberResponse::MSG_NUM);
    Module::registerMessageClass<CUpdateProclamationRequest>(CUpdateProclamationRequest::MSG_NUM);
    Module::registerMessageClass<SUpdateProclamationResponse>(SUpdateProclamationResponse::MSG_NUM);
    Module::registerMessageClass<CInitMemberListRequest>(CInitMemberListRequest::MSG_NUM);
    Module::registerMessageClass<SInitMemberListResponse>(SInitMemberListResponse::MSG_NUM);
    Module::registerMessageClass<CExitSocietyRequest>(CExitSocietyRequest::MSG_NUM);
    Module::registerMessageClass<SExitSocietyResponse>(SExitSocietyResponse::MSG_NUM);
    // Neither name in this pair says request or response, but the numbers do: 1020017 asks and
    // 1020018 answers.
    Module::registerMessageClass<CGetSocietySystemMessage>(CGetSocietySystemMessage::MSG_NUM);
    Module::registerMessageClass<SSendSocietySystemMessage>(SSendSocietySystemMessage::MSG_NUM);
    Module::registerMessageClass<CDissolveRequest>(CDissolveRequest::MSG_NUM);
    Module::registerMessageClass<SDissolveResponse>(SDissolveResponse::MSG_NUM);
    Module::registerMessageClass<CPromotionsRequest>(CPromotionsRequest::MSG_NUM);
    Module::registerMessageClass<SPromotionResponse>(SPromotionResponse::MSG_NUM);
    Module::registerMessageClass<CDemotionRequest>(CDemotionRequest::MSG_NUM);
    Module::registerMessageClass<SDemotionResponse>(SDemotionResponse::MSG_NUM);
    Module::registerMessageClass<CKickOutOfSocietyRequest>(CKickOutOfSocietyRequest::MSG_NUM);
    Module::registerMessageClass<SKickOutOfSocietyResponse>(SKickOutOfSocietyResponse::MSG_NUM);
    Module::registerMessageClass<CGetSocietyRewardRequest>(CGetSocietyRewardRequest::MSG_NUM);
    Module::registerMessageClass<SGetSocietyRewardResponse>(SGetSocietyRewardResponse::MSG_NUM);
    Module::registerMessageClass<CInitSocietyListRequest>(CInitSocietyListRequest::MSG_NUM);
    Module::registerMessageClass<SInitSocietyListResponse>(SInitSocietyListResponse::MSG_NUM);
    Module::registerMessageClass<CSocietyChangeIconRequest>(CSocietyChangeIconRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyChangeIconResponse>(SSocietyChangeIconResponse::MSG_NUM);
    Module::registerMessageClass<CShowAuditListRequest>(CShowAuditListRequest::MSG_NUM);
    Module::registerMessageClass<SShowAuditListResponse>(SShowAuditListResponse::MSG_NUM);
    Module::registerMessageClass<CShowOtherSocietyListRequest>(CShowOtherSocietyListRequest::MSG_NUM);
    Module::registerMessageClass<SShowOtherSocietyListResponse>(SShowOtherSocietyListResponse::MSG_NUM);
    // This and the next line are both server messages, 1020037 and 1020038, with no request class
    // beside them. The odd number therefore does not mark a request here.
    Module::registerMessageClass<SKickOutMessage>(SKickOutMessage::MSG_NUM);
    Module::registerMessageClass<SSocietyMessageBoardReceive>(SSocietyMessageBoardReceive::MSG_NUM);
    Module::registerMessageClass<CInitSocietyMessageListRequest>(CInitSocietyMessageListRequest::MSG_NUM);
    Module::registerMessageClass<SInitSocietyMessageListResponse>(SInitSocietyMessageListResponse::MSG_NUM);
    Module::registerMessageClass<CSocietySendMessageRequest>(CSocietySendMessageRequest::MSG_NUM);
    Module::registerMessageClass<SSocietySendMessageResponse>(SSocietySendMessageResponse::MSG_NUM);
    Module::registerMessageClass<CClearMessageRequest>(CClearMessageRequest::MSG_NUM);
    Module::registerMessageClass<SClearMessageResponse>(SClearMessageResponse::MSG_NUM);
    // The numbers skip 1020045, which turns the parity round: 1020046 asks and 1020047 answers.
    // Code that tells requests from replies by parity has to switch sides at this point.
    Module::registerMessageClass<CSocietyReleaseHelpRequest>(CSocietyReleaseHelpRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyReleaseHelpResponse>(SSocietyReleaseHelpResponse::MSG_NUM);
    Module::registerMessageClass<CSocietyShowHelpRequest>(CSocietyShowHelpRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyShowHelpResponse>(SSocietyShowHelpResponse::MSG_NUM);
    Module::registerMessageClass<CSoicetyHelpOtherRequest>(CSoicetyHelpOtherRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyHelpOtherResponse>(SSocietyHelpOtherResponse::MSG_NUM);
    Module::registerMessageClass<CSocietyPatrolInitRequest>(CSocietyPatrolInitRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyPatrolInitResponse>(SSocietyPatrolInitResponse::MSG_NUM);
    Module::registerMessageClass<CSocietyQuickPatrolRequest>(CSocietyQuickPatrolRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyQuickPatrolResponse>(SSocietyQuickPatrolResponse::MSG_NUM);
    Module::registerMessageClass<CSocietyPatrolLogicRequest>(CSocietyPatrolLogicRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyPatrolLogicResponse>(SSocietyPatrolLogicResponse::MSG_NUM);
    Module::registerMessageClass<CSocietyPatrolRewardRequest>(CSocietyPatrolRewardRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyPatrolRewardResponse>(SSocietyPatrolRewardResponse::MSG_NUM);
    Module::registerMessageClass<CSocietyEditorLimitLevelRequest>(CSocietyEditorLimitLevelRequest::MSG_NUM);
    Module::registerMessageClass<SSocietyEditorLimitLevelResponse>(SSocietyEditorLimitLevelResponse::MSG_NUM);
    // 1020062 and 1020063 have no class in this list, so the pairs go on at 1020064 with the
    // search and its reply at 1020065.
    Module::registerMessageClass<CSocietySearchRequest>(CSocietySearchRequest::MSG_NUM);
    Module::registerMessageClass<SSocietySearchResponse>(SSocietySearchResponse::MSG_NUM);
    // Another server message without a request class; its even number is no sign of a request,
    // unlike those of the pairs just above.
    Module::registerMessageClass<SSendSocietyForestBossMessage>(SSendSocietyForestBossMessage::MSG_NUM);
    // The common error stands apart at 1020099 and is not the partner of any single request.
    Module::registerMessageClass<SSocietyErrorResponse>(SSocietyErrorResponse::MSG_NUM);
    // This record derives from amf::Typed and not from Msg, so it inherits no MSG_NUM and passes
    // its own constant, 2020007.
    Module::registerMessageClass<DUserHelpTaskInfo>(DUserHelpTaskInfo::NUMBER);
    // The number is written out here and not read from the class, so nothing in this line follows
    // along if DSocietyInfo is renumbered. The class itself comes from the shared wire model,
    // outside the guild's own messages.
    Module::registerMessageClass<DSocietyInfo>(2020002);
}

}  // namespace vt
