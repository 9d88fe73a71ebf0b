/*
 * Pairs window class names with functions that construct them, or with an empty function where
 * this table builds none, so that the order of creation lives in one place. Control passes in two
 * stages: `run` gives the table from persistentWindows() to a registry, then hands that registry
 * to createProgramWindows(), which has the windows made and afterwards connects the main window to
 * the option window. Building the table constructs no widget; that happens only when a maker is
 * called. A Qt application object must exist by then, since a QWidget cannot be constructed
 * without one.
 */
#include "window_makers.h"

#include "TClearDataWindow.h"
#include "TCorruptWindow.h"
#include "TFilesRegister.h"
#include "THoofOpsie.h"
#include "THoofWindow.h"
#include "TVasteOpsitWindow.h"
#include "catalogue/organisation_alias.h"
#include "clocks/TTipesTLoadWindow.h"
#include "exchange/TCheckValueWindow.h"
#include "exchange/TClubSWindow.h"
#include "exchange/TPCTransferWindow.h"
#include "exchange/TResultTransferWindow.h"
#include "exchange/TTransferCalcWindow.h"
#include "league/TRedevCalcWindow.h"
#include "league/TRedevClubWindow.h"
#include "organisation/organisation_opening.h"
#include "racecalc/TElectronChooseWindow.h"
#include "racecalc/TFileNameWindow.h"
#include "racecalc/TRaceCalc1Window.h"
#include "registers/TBBasketWindow.h"
#include "registers/TBasketReport.h"
#include "registers/TBirdRegisterWindow.h"
#include "registers/TDeleteDisPointWindow.h"
#include "registers/TDisChangeWindow.h"
#include "registers/TDisUpdateWindow.h"
#include "registers/TDistanceCalcWindow.h"
#include "registers/TMemberListWindow.h"
#include "registers/TMemberWindow.h"
#include "registers/TNewRacePointWindow.h"
#include "registers/TPreRace.h"
#include "registers/TRaceAddWindow.h"
#include "schemes/TBestBird1Window.h"
#include "schemes/TBestBirdWindow.h"
#include "schemes/TCUDataWindow.h"
#include "schemes/TRaceMultiWindow.h"
#include "schemes/TSchemeCreateWindow.h"
#include "schemes/TSchemeMenuWindow.h"
#include "schemes/TSchemeNorWindow.h"
#include "schemes/TUPRResultWindow.h"
#include "results/TBRegisterPrint.h"
#include "results/TCUYearWindow.h"
#include "results/TCertPrintWindow.h"
#include "results/TClubAResultWindow.h"
#include "results/TClubResultWindow.h"
#include "results/TDistanceDrukWindow.h"
#include "results/TFilterResult.h"
#include "results/TFirstThreeWindow.h"
#include "results/TMemberPrintWindow.h"
#include "results/TPlaceNumberWindow.h"
#include "results/TPrintWindow.h"
#include "results/TQRListForm.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TResultAWindow.h"
#include "results/TTextWindow.h"
#include "results/TRaceResultWindow.h"
#include "results/TResultWindow.h"
#include "results/TSRegisterWindow.h"

namespace app {

namespace {

// Covers the classes that can be constructed without arguments. A window whose constructor is to
// receive something, such as the organisation alias, needs a lambda of its own in the table.
// Choosing the wrong form for a class without a default constructor fails at compile time, when
// the row instantiates this template.
template <class T>
std::function<QWidget*()> maker()
{
    // The new T* converts to QWidget*, which needs the full class definition and is why the header
    // of every class built here is included above. Each call makes another window, without a
    // parent, and whoever calls the maker has to take ownership of it.
    return [] { return new T; };
}

}

// Returns a fresh vector by value, so the caller has its own copy and may keep it for as long as
// it likes. The position of a row carries meaning: windows are created from the top down, so a
// constructor can count only on the windows of earlier rows being there already. Moving a row
// therefore changes what its window can find while it is being built.
std::vector<ui::PersistentWindow> persistentWindows()
{
    // A row takes one of three forms: maker<T>() for a plain constructor, a lambda where the
    // constructor is given the organisation alias, or {} for a name without a maker. The last is
    // an empty std::function, which tests false and throws std::bad_function_call if called, so it
    // has to be tested first. For example, TMemberListWindow is built by the template,
    // TUPRResultWindow after it by a lambda, and TPrintDetailwindow only holds its place in the
    // order.
    return {
        {"THoofWindow", maker<THoofWindow>()},
        {"TMemberListWindow", maker<TMemberListWindow>()},
        {"TUPRResultWindow", [] { return new TUPRResultWindow(catalogue::organisationAlias); }},
        {"TPrintDetailwindow", {}},
        {"TTransferCalcWindow", maker<TTransferCalcWindow>()},
        {"TCheckValueWindow", maker<TCheckValueWindow>()},
        {"TPCTransferWindow", maker<TPCTransferWindow>()},
        {"TTipesTLoadWindow", maker<TTipesTLoadWindow>()},
        {"TElectronChooseWindow", maker<TElectronChooseWindow>()},
        {"TDistanceCalcWindow", maker<TDistanceCalcWindow>()},
        {"TRaceAddWindow", maker<TRaceAddWindow>()},
        {"TRaceResultWindow", [] { return new TRaceResultWindow(catalogue::organisationAlias); }},
        {"TResultWindow", [] { return new TResultWindow(catalogue::organisationAlias); }},
        {"TSchemeMenuWindow", [] { return new TSchemeMenuWindow(catalogue::organisationAlias); }},
        {"TMemberWindow", maker<TMemberWindow>()},
        {"TSchemeCreateWindow", [] { return new TSchemeCreateWindow(catalogue::organisationAlias); }},
        {"TBirdRegisterWindow", maker<TBirdRegisterWindow>()},
        {"TNewRacePointWindow", maker<TNewRacePointWindow>()},
        {"TPlaceNumberWindow", [] { return new TPlaceNumberWindow(catalogue::organisationAlias); }},
        {"TBasketReport", maker<TBasketReport>()},
        {"TResultTransferWindow", maker<TResultTransferWindow>()},
        {"TPrintWindow", [] { return new TPrintWindow(catalogue::organisationAlias); }},
        {"TQRListForm", [] { return new TQRListForm(catalogue::organisationAlias); }},
        {"TClubResultWindow", [] { return new TClubResultWindow(catalogue::organisationAlias); }},
        {"TRaceNomSelectWindow", [] { return new TRaceNomSelectWindow(catalogue::organisationAlias); }},
        {"TClubAResultWindow", [] { return new TClubAResultWindow(catalogue::organisationAlias); }},
        {"TResultAWindow", [] { return new TResultAWindow(catalogue::organisationAlias); }},
        {"TDistanceDrukWindow", [] { return new TDistanceDrukWindow(catalogue::organisationAlias); }},
        {"TMemberPrintWindow", [] { return new TMemberPrintWindow(catalogue::organisationAlias); }},
        {"TClearDataWindow", maker<TClearDataWindow>()},
        {"TRaceSchemeSelectWindow", {}},
        {"TVasteOpsitWindow", maker<TVasteOpsitWindow>()},
        {"TBRegisterPrint", [] { return new TBRegisterPrint(catalogue::organisationAlias); }},
        {"TSchemeNorWindow", [] { return new TSchemeNorWindow(catalogue::organisationAlias); }},
        {"TBestBirdWindow", [] { return new TBestBirdWindow(catalogue::organisationAlias); }},
        {"TBBasketWindow", maker<TBBasketWindow>()},
        {"THoofOpsie", maker<THoofOpsie>()},
        {"TPrintImportWindow", {}},
        {"TBestBird1Window", [] { return new TBestBird1Window(catalogue::organisationAlias); }},
        {"TRaceCalc1Window", maker<TRaceCalc1Window>()},
        {"TRaceMultiWindow", [] { return new TRaceMultiWindow(catalogue::organisationAlias); }},
        {"TCertPrintWindow", [] { return new TCertPrintWindow(catalogue::organisationAlias); }},
        {"TFileNameWindow", maker<TFileNameWindow>()},
        {"TSchemeCalcWindow", {}},
        {"TCUYearWindow", [] { return new TCUYearWindow(catalogue::organisationAlias); }},
        {"TClubNameWindow", {}},
        {"TClubSWindow", maker<TClubSWindow>()},
        {"TSRegisterWindow", [] { return new TSRegisterWindow(catalogue::organisationAlias); }},
        {"TDisUpdateWindow", maker<TDisUpdateWindow>()},
        {"TCertPrintBWindow", {}},
        {"TRedevCalcWindow", [] { return new TRedevCalcWindow(catalogue::organisationAlias); }},
        {"TRedevClubWindow", [] { return new TRedevClubWindow(catalogue::organisationAlias); }},
        // The viewer makes its two prints, being their one caller.
        {"TPrintRedevSum", {}},
        {"TPrintRedevNom", {}},
        {"TDisChangeWindow", maker<TDisChangeWindow>()},
        {"TDeleteDisPointWindow", maker<TDeleteDisPointWindow>()},
        {"TTextWindow", [] { return new TTextWindow(catalogue::organisationAlias); }},
        {"TCorruptWindow", maker<TCorruptWindow>()},
        {"TFilesRegister", maker<TFilesRegister>()},
        {"TCRPUWindow", {}},
        {"TCUDataWindow", [] { return new TCUDataWindow(catalogue::organisationAlias); }},
        {"TDarkWindow", {}},
        {"TFirstThreeWindow", [] { return new TFirstThreeWindow(catalogue::organisationAlias); }},
        {"TFilterResult", maker<TFilterResult>()},
        {"TPreRace", maker<TPreRace>()},
    };
}

// Expects a registry already filled from persistentWindows(). `run` also publishes it through
// ui::setWindows() beforehand, and keeps the splash window up until this returns.
void createProgramWindows(ui::WindowRegistry& registry)
{
    // Creation comes first because both lookups below need windows that exist. The main window is
    // looked up by type and the option window by the name "HoofOpsie", without the leading T of
    // its class name in the table; a change to that name has to be made here too. When there is no
    // main window, the connection is left out.
    registry.createAll();
    if (auto* main = registry.get<THoofWindow>())
        main->setOptionWindow(registry.find(QStringLiteral("HoofOpsie")));
}

}
