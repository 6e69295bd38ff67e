#pragma once
// Energy regeneration by the server's clock: one point per timePerEnergy seconds, never past the user table's
// energyMax (purchases and rewards may pass it; regeneration then waits), the countdown running at the cap too,
// as the client's tick does. It is settled before every request of a logged-in player and at the login, so what
// a handler reads or charges is the energy of now, as the client's own tick has counted it.
//
// The record's energyRecTime is the countdown as of a reading kept in the store's state "energy" (by login id);
// a reading moves on by whole seconds only, so the part of a second already run is kept and settling however
// often loses and gains nothing. refreshEnergyTime is the energy purchase's alone (its day marker).
#include <cstdint>

#include "PlayerStore.h"

namespace vt::zone {

class ZoneRequest;

// The points due by nowMs go to the account's player. The countdown and its reading are moved on when a point
// falls due, or always with `toNow` (the login, whose answer carries the countdown: whole seconds, so the
// client's point never comes before the server's). A player without a reading (a record of the former
// reckoning) counts from its refreshEnergyTime, else from now.
void settleEnergy(PlayerStore& store, ZoneAccount& account, int64_t nowMs, bool toNow = false);
// The request's player, when its connection has one: the call before every handler.
void settleEnergy(ZoneRequest& req);
// A new player: its countdown, as the creation answer gives it, starts now.
void startEnergy(PlayerStore& store, const ZoneAccount& account, int64_t nowMs);

}  // namespace vt::zone
