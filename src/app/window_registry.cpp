/*
 * Creates the program's long-lived windows from a fixed ordered table, owns them until the
 * registry is destroyed, and finds them again by object name. createAll() walks the table and
 * records each window it makes; find() and the destructor work on that record. A separate
 * file-level pointer gives the rest of the program access to one registry without owning it.
 */
#include "window_registry.h"

#include "TClearDataWindow.h"
#include "TCorruptWindow.h"
#include "TFilesRegister.h"
#include "THoofOpsie.h"
#include "THoofWindow.h"
#include "TVasteOpsitWindow.h"
#include "organisation_opening.h"
#include "organisation_rename.h"
#include "league/TRedevCalcWindow.h"
#include "league/TRedevClubWindow.h"

#include <algorithm>
#include <cstring>

namespace app {

namespace {

// Fits only classes constructed without arguments; the two league windows in the table take some
// and so have lambdas of their own.
template <class T>
std::function<QWidget*()> maker()
{
    return [] { return new T; };
}

// Not owned, and not reset by the registry's destructor: whoever set it must call
// setWindows(nullptr) before that registry goes, or windows() would return a dangling pointer.
WindowRegistry* current = nullptr;

}

// The table is built at the first call and shared afterwards, so the returned reference stays
// valid until the program's static objects are destroyed.
const std::vector<PersistentWindow>& persistentWindows()
{
    static const std::vector<PersistentWindow> order{
        {"THoofWindow", maker<THoofWindow>()},
        {"TMemberListWindow", {}},
        {"TUPRResultWindow", {}},
        {"TPrintDetailwindow", {}},
        {"TTransferCalcWindow", {}},
        {"TCheckValueWindow", {}},
        {"TPCTransferWindow", {}},
        {"TTipesTLoadWindow", {}},
        {"TElectronChooseWindow", {}},
        {"TDistanceCalcWindow", {}},
        {"TRaceAddWindow", {}},
        {"TRaceResultWindow", {}},
        {"TResultWindow", {}},
        {"TSchemeMenuWindow", {}},
        {"TMemberWindow", {}},
        {"TSchemeCreateWindow", {}},
        {"TBirdRegisterWindow", {}},
        {"TNewRacePointWindow", {}},
        {"TPlaceNumberWindow", {}},
        {"TBasketReport", {}},
        {"TResultTransferWindow", {}},
        {"TPrintWindow", {}},
        {"TQRListForm", {}},
        {"TClubResultWindow", {}},
        {"TRaceNomSelectWindow", {}},
        {"TClubAResultWindow", {}},
        {"TResultAWindow", {}},
        {"TDistanceDrukWindow", {}},
        {"TMemberPrintWindow", {}},
        {"TClearDataWindow", maker<TClearDataWindow>()},
        {"TRaceSchemeSelectWindow", {}},
        {"TVasteOpsitWindow", maker<TVasteOpsitWindow>()},
        {"TBRegisterPrint", {}},
        {"TSchemeNorWindow", {}},
        {"TBestBirdWindow", {}},
        {"TBBasketWindow", {}},
        {"THoofOpsie", maker<THoofOpsie>()},
        {"TPrintImportWindow", {}},
        {"TBestBird1Window", {}},
        {"TRaceCalc1Window", {}},
        {"TRaceMultiWindow", {}},
        {"TCertPrintWindow", {}},
        {"TFileNameWindow", {}},
        {"TSchemeCalcWindow", {}},
        {"TCUYearWindow", {}},
        {"TClubNameWindow", {}},
        {"TClubSWindow", {}},
        {"TSRegisterWindow", {}},
        {"TDisUpdateWindow", {}},
        {"TCertPrintBWindow", {}},
        {"TRedevCalcWindow", [] { return new TRedevCalcWindow(organisationAlias, raceFilesFlown); }},
        {"TRedevClubWindow", [] { return new TRedevClubWindow(organisationAlias); }},
        // The viewer makes its two prints, being their one caller.
        {"TPrintRedevSum", {}},
        {"TPrintRedevNom", {}},
        {"TDisChangeWindow", {}},
        {"TDeleteDisPointWindow", {}},
        {"TTextWindow", {}},
        {"TCorruptWindow", maker<TCorruptWindow>()},
        {"TFilesRegister", maker<TFilesRegister>()},
        {"TCRPUWindow", {}},
        {"TCUDataWindow", {}},
        {"TDarkWindow", {}},
        {"TFirstThreeWindow", {}},
        {"TFilterResult", {}},
        {"TPreRace", {}},
    };
    return order;
}

// Deletes in reverse order of creation, so a window goes before those it could have relied on when
// it was built; the main window, first in the table, goes last.
WindowRegistry::~WindowRegistry()
{
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        delete *it;
}

void WindowRegistry::createAll()
{
    for (const auto& entry : persistentWindows()) {
        // Compares the text of the names, not their pointers. A second createAll() finds
        // "THoofWindow" recorded and makes no second main window.
        const bool made = std::any_of(m_made.begin(), m_made.end(),
                                      [&](const char* name) { return std::strcmp(name, entry.className) == 0; });
        if (!entry.make || made)
            continue;
        // The window is recorded only after its constructor returns, so during construction find()
        // sees the windows of earlier rows but neither this one nor later ones.
        QWidget* window = entry.make();
        window->hide();
        m_windows.push_back(window);
        m_made.push_back(entry.className);
    }
    // The main window keeps to itself while the option window is on screen.
    if (auto* main = get<THoofWindow>())
        main->setOptionWindow(find(QStringLiteral("HoofOpsie")));
}

// Matches the whole name, letter case included, and returns the first match in creation order. The
// result is null for a window without a maker or not yet created, so callers have to allow for
// that.
QWidget* WindowRegistry::find(const QString& objectName) const
{
    for (QWidget* w : m_windows)
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

WindowRegistry* windows() { return current; }
void setWindows(WindowRegistry* registry) { current = registry; }

}
