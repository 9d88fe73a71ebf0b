// "2.  Interpet Race Data": reads the chosen clock's files into the clock table.
// Each file is read whole before anything is written; its good birds are written
// as one unit, and a line that cannot be read is passed over and named, so no bad
// line ever stops the run half-way. A source file the run deletes after reading
// goes only once its unit has committed, and stays when any of its lines was
// passed over. A file is the whole here, as its own message says: a run stopped
// between files has taken those before whole, and reading again takes the rest,
// the birds already held passed over. The outcome carries the messages to show,
// in order, and what was passed over for the one box at the end.
#pragma once
#include "clock_record.h"
#include "tauris_reader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace clocks {

// The fanciers of the Bricon XML file read last, by licence (`MemNo`).
inline constexpr const char* briconFanciersTable = "BriconReg";
// The one-column work list several windows use; each interpretation empties it.
inline constexpr const char* workListTable = "Skoon";

struct InterpretationRequest {
    std::string clockCode;   // `Label37`
    std::string breederNo;   // `Edit2`, the Tipes DOS breeder number
    std::string baseFolder;  // the program folder
    std::string database;    // the organisation's tables: an alias or a folder
    CalendarDay today;
};

struct PassedOver {
    struct Line {
        std::string file;
        int line = 0;
        std::string what;
    };
    std::vector<Line> lines;                               // unreadable, or kept without a date
    int alreadyHeld = 0;                                    // birds the clock table held already
    std::vector<std::pair<std::string, int>> notAllocated;  // race number, birds; in the order met
    int withoutMember = 0;                                  // Bricon XML pigeons of no known member
    std::vector<std::string> files;                         // files not read, not written or kept

    bool empty() const
    {
        return lines.empty() && alreadyHeld == 0 && notAllocated.empty() && withoutMember == 0 && files.empty();
    }
};

struct InterpretationOutcome {
    std::vector<std::string> messages;   // information boxes, in order
    bool showTaurisPanel = false;        // TauRIS files are read from the panel's buttons
    int written = 0;
    PassedOver passedOver;
};

inline constexpr const char* noAllocationMessage = "First do the Race No Allocation please";
inline constexpr const char* noBreederMessage = "First Enter Selected Breeder No from Tipes program";

InterpretationOutcome interpretClockData(const InterpretationRequest& request);

// The TauRIS panel's buttons: the race files of a folder ("c:\program files\tauris
// club\" or "a:"), for the clock codes "Tauris SA" and "Tauris Can" only.
InterpretationOutcome readTaurisFolder(const InterpretationRequest& request, const std::string& windowsFolder);

// The end box: the first lines passed over, a count of the rest, and the other
// counts and files; nothing when nothing was passed over.
std::optional<std::string> passedOverText(const PassedOver& passedOver);

// "Race No 7 was on the clock but not allocated. Please allocate and run Interpet Race Data again"
std::string notAllocatedMessage(const std::string& raceNo);

}
