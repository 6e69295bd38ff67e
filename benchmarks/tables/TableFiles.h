#pragma once
// Design-table files of the size a live content server ships, made from the records the client reads them
// into and written by the client's own AMF3 writer: every record carries all its fields (sealed traits, sent
// once per class), as the table exporter writes them.
#include <cstdint>
#include <vector>

namespace vt::bench {

// The table classes registered as the program's modules register them before the design files are read.
void registerTableClasses();

// `heroes` designs, each with five quality records, nine skills with limits, three default armor pieces, a
// fragment record with two drop stages and a favour record of ten levels; `strategies` star strategies (seven
// stars of ten attributes) and as many strengthen strategies (sixteen steps of ten attributes and two
// materials), shared by the heroes in turn; the attack and defence tables and the options.
std::vector<uint8_t> heroTableBytes(int32_t heroes, int32_t strategies);
// Items over the seven kinds: four in ten normal items with two drop stages, the rest boxes, experience items,
// pet gems and runes with attribute tables, elements and favour gifts.
std::vector<uint8_t> itemTableBytes(int32_t items);
// Skills of three effects each; one in three is a buff (its effects buff effects), in the buff table.
std::vector<uint8_t> skillTableBytes(int32_t skills);
// Armor designs (three slots, evolve lines of five, strengthen gains and evolve materials), trinket designs
// with rolled attribute scopes, the colour and level options and 100 strengthen costs.
std::vector<uint8_t> equipTableBytes(int32_t armor, int32_t trinkets);
// One VIP record of 16 levels with gift bags and daily bonuses.
std::vector<uint8_t> vipTableBytes();

}  // namespace vt::bench
