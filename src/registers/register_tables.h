// The names of the tables the registers keep, spelled once. Each is opened by name
// through the organisation's alias or folder.
#pragma once

namespace registers {

inline constexpr const char* membersTable = "MembersList1";         // key MemNo
inline constexpr const char* memberShortListTable = "MemberShortList";   // key MemberName
inline constexpr const char* distancesTable = "DistanceRecord";     // key MemNo;RaceName
inline constexpr const char* stationsTable = "DistPoint";           // key RaceName (the station)
inline constexpr const char* breakPointTable = "BreakPoint";        // its first row is the break point
inline constexpr const char* racePlacesTable = "RacePlaces";        // key RaceName
inline constexpr const char* schemeRacePlacesTable = "SchemeRacePlaces";   // key SchemeName;RaceName
inline constexpr const char* basketTable = "BirdBasket";            // key RaceName;MemNo;RingNo;Letters;Year
inline constexpr const char* nominationsTable = "Nominations";      // key RaceName;NomName
inline constexpr const char* birdsTable = "BirdRegister";           // key MemNo;RingNo;Letters;Year
inline constexpr const char* pointsTable = "MainPointsRecord1";     // key MemNo;RaceName;SchemeName;SchemeSubName
inline constexpr const char* schemeMembersTable = "SchemeMembers";  // key SchemeName;MemNo
inline constexpr const char* schemeBirdsTable = "SchemeBirds";      // key SchemeName;MemberName;...
inline constexpr const char* fixedInformationTable = "FixList";
inline constexpr const char* clubsTable = "Clubs";

// The member index in last-name order: MemberLastName;MemNo, without regard to case.
inline constexpr const char* lastNameIndex = "MMem";

}
