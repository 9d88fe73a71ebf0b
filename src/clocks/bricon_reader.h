// Bricon's club systems: the older one's text export "Bricon.txt" (a "3" line per
// bird) and the newer one's XML files, which name the fancier of every pigeon, so
// the member comes from the file and the register, not from the allocation.
#pragma once
#include "clock_record.h"
#include "ring_split.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clocks {

ReadResult readBricon(std::string_view bytes, const ReaderContext& context);

// A member of the register as the XML reader needs it.
struct MemberInfo {
    std::string memNo, memberName, group, orgName;
};
// The member of that number, or nothing.
using MemberLookup = std::function<std::optional<MemberInfo>(const std::string& memNo)>;

// A fancier listed in an XML file (`BriconReg`): licence number as member number.
struct Fancier {
    std::string memNo, fancierId, name;
};

// What the XML reader carries from pigeon to pigeon and from one file to the next
// until a line of the same tag replaces it. The member is not carried: it is found
// again at each "<FancierID>" line, from the fanciers of the same file.
struct BriconXmlCarry {
    std::string id, licence;
    bool taken = false;
    std::string raceNo;
    Ring ring;
    std::string sex, colour;
    std::string year, month, day;
    std::optional<int> clockSeconds;
};

struct BriconXmlResult {
    ReadResult read;
    std::vector<Fancier> fanciers;   // of this file, in the order listed
    int pigeons = 0;                 // "<FedBand>" elements met
};

// The XML is read by element, whatever its indentation or line breaks; each
// element's text is cut by the layout's column rules as though it stood alone on
// a line. A line number is that of the element it is about (an unreadable time is
// named at its "<Time>"). XML that cannot be parsed ends the file there, named at
// the element being read when it broke (or where the reader stopped).
// The start of the reason given where the XML breaks; the line named is within the file.
inline constexpr const char* brokenXmlText = "the XML cannot be read: ";

BriconXmlResult readBriconXml(std::string_view bytes, const ReaderContext& context, const MemberLookup& members,
                              BriconXmlCarry& carry);

}
