// The benchmark's clock files, written from the makers' column tables: a Tipes
// 2.01 file and a Benzing download of one bird a line, and a Bricon XML export of
// one pigeon per block, every bird a ring of its own.
#pragma once
#include "clocks/bricon_reader.h"
#include "clocks/clock_record.h"

#include <string>

namespace bench {

inline constexpr int kBirds = 20000;

std::string tipes2File(int birds);
std::string benzingFile(int birds);
std::string briconXmlFile(int birds);

// Race numbers "1" to "5" and "RACE", each a race of its own for member "17".
const clocks::Allocations& benchAllocations();
// The XML file's fanciers "L0" to "L99" as members of the register.
clocks::MemberLookup benchMembers();

}
