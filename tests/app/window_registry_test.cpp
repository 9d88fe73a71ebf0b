/*
 * Checks the list of persistent windows, the registry that builds widgets from it, and the splash
 * form. The first test reads the list as plain data, while the second hands the same list to a
 * registry and compares the widgets it made with a fixed run of object names. The splash test
 * stands apart from both and judges rendered pixels.
 */
#include "app/THoofWindow.h"
#include "app/TSplashForm.h"
#include "app/window_makers.h"
#include "program_state.h"
#include "scripted_messages.h"
#include "store/engine.h"
#include "temp_folder.h"
#include "ui/shared_values.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(WindowRegistry, MainWindowFirstOfSixtyFiveEachOnce)
{
    const auto order = app::persistentWindows();
    // Fatal on a wrong count, so front() and back() below are not reached with an empty list.
    ASSERT_EQ(order.size(), 65u);
    EXPECT_STREQ(order.front().className, "THoofWindow");
    EXPECT_STREQ(order.back().className, "TPreRace");
    std::set<std::string> names;
    for (const auto& w : order)
        names.insert(w.className);
    // The set drops repeats, so equal sizes mean that no className occurs twice.
    EXPECT_EQ(names.size(), order.size());
}

TEST(WindowRegistry, CreatesTheBuiltWindowsHiddenAndOnlyOnce)
{
    testsupport::ProgramState state;
    testsupport::TempFolder base;
    testsupport::ScriptedMessages messages;
    QDir::setCurrent(QString::fromStdString(base.str()));
    {
        // The registry sits in its own block so that it is destroyed before the messages are
        // checked, and while the temporary folder and the program state still exist.
        ui::WindowRegistry registry(app::persistentWindows());
        registry.createAll();
        // The second call must add nothing: a window built again would show up as an extra name in
        // the comparison below.
        registry.createAll();
        QStringList made;
        for (const QWidget* w : registry.created()) {
            made << w->objectName();
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        }
        // Order counts as well as content. There are 55 names here against 65 entries in the
        // window list, so an entry need not lead to a created window.
        EXPECT_EQ(made, (QStringList{"HoofWindow", "MemberListWindow", "UPRResultWindow", "TransferCalcWindow", "CheckValueWindow",
                                     "PCTransferWindow", "TipesTLoadWindow", "ElectronChooseWindow", "DistanceCalcWindow",
                                     "RaceAddWindow", "RaceResultWindow", "ResultWindow", "SchemeMenuWindow", "MemberWindow",
                                     "SchemeCreateWindow", "BirdRegisterWindow", "NewRacePointWindow", "PlaceNumberWindow",
                                     "BasketReport", "ResultTransferWindow", "PrintWindow", "QRListForm", "ClubResultWindow",
                                     "RaceNomSelectWindow", "ClubAResultWindow", "ResultAWindow", "DistanceDrukWindow",
                                     "MemberPrintWindow", "ClearDataWindow", "VasteOpsitWindow", "BRegisterPrint", "SchemeNorWindow",
                                     "BestBirdWindow", "BBasketWindow", "HoofOpsie", "BestBird1Window", "RaceCalc1Window",
                                     "RaceMultiWindow", "CertPrintWindow", "FileNameWindow", "CUYearWindow", "ClubSWindow",
                                     "SRegisterWindow", "DisUpdateWindow", "RedevCalcWindow", "RedevClubWindow", "DisChangeWindow",
                                     "DeleteDisPointWindow", "TextWindow", "CorruptWindow", "FilesRegister", "CUDataWindow",
                                     "FirstThreeWindow", "FilterResult", "PreRace"}));
        EXPECT_EQ(registry.find("HoofWindow"), registry.get<THoofWindow>());
        EXPECT_EQ(registry.find("CRPUWindow"), nullptr);
    }
    EXPECT_TRUE(messages.none());
}

TEST(SplashForm, ShowsOurPicture)
{
    TSplashForm splash;
    EXPECT_EQ(splash.size(), QSize(480, 300));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Without the picture the window would be one plain colour.
    const QImage shown = splash.grab().toImage();
    // Both points lie on the vertical centre line of the 480 by 300 form, one 40 pixels below the
    // top and one 20 above the bottom.
    EXPECT_NE(shown.pixelColor(240, 40), shown.pixelColor(240, 280));
}
