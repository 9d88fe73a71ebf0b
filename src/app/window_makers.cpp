#include "window_makers.h"

#include "TClearDataWindow.h"
#include "TCorruptWindow.h"
#include "TFilesRegister.h"
#include "THoofOpsie.h"
#include "THoofWindow.h"
#include "TVasteOpsitWindow.h"
#include "registers/TBirdRegisterWindow.h"
#include "registers/TMemberListWindow.h"
#include "registers/TMemberWindow.h"

namespace app {

namespace {

template <class T>
std::function<QWidget*()> maker()
{
    return [] { return new T; };
}

}

std::vector<ui::PersistentWindow> persistentWindows()
{
    return {
        {"THoofWindow", maker<THoofWindow>()},
        {"TMemberListWindow", maker<TMemberListWindow>()},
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
        {"TMemberWindow", maker<TMemberWindow>()},
        {"TSchemeCreateWindow", {}},
        {"TBirdRegisterWindow", maker<TBirdRegisterWindow>()},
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
        {"TRedevCalcWindow", {}},
        {"TRedevClubWindow", {}},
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
}

void createProgramWindows(ui::WindowRegistry& registry)
{
    registry.createAll();
    if (auto* main = registry.get<THoofWindow>())
        main->setOptionWindow(registry.find(QStringLiteral("HoofOpsie")));
}

}
