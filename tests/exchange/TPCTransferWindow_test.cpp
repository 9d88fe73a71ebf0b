// The export window as the user drives it: the race list with its flown mark, the
// pick kept across showings, the boxes at each showing and after an export.
#include "exchange_fixture.h"
#include "window_test.h"

#include "exchange/TPCTransferWindow.h"
#include "exchange/table_export.h"
#include "ui/file_lists.h"
#include "ui/lookup_list.h"

#include <QCheckBox>

namespace {

using Names = std::vector<std::string>;
using testsupport::click;
using testsupport::control;

class PCTransferTest : public ExchangeWindowTest<TPCTransferWindow> {
protected:
    void pickRace(const QString& race) { testsupport::pickEntry(w(), "RaceLookup", race); }
    bool ticked(const char* box) { return control<QCheckBox>(w(), box)->isChecked(); }
    void tick(const char* box) { control<QCheckBox>(w(), box)->setChecked(true); }
};

TEST_F(PCTransferTest, TheRacePickedBeforeTheWindowLastClosedIsExportedAgain)
{
    const std::string target = driveFolder('d', "Transfer");
    show();
    EXPECT_EQ(w().windowTitle(), "Transfer/ Export Data from Pavorin");
    EXPECT_FALSE(control(w(), "CRPUCheckBox")->isEnabled());
    auto* races = control<ui::LookupList>(w(), "RaceLookup");
    ASSERT_EQ(races->count(), 2);
    EXPECT_EQ(races->model()->index(1, 1).data().toString(), "N");   // Bravo's flown mark beside it
    pickRace("Bravo");
    tick("MemberCheckBox");
    tick("ProgramCheckBox");
    w().close();

    show();
    EXPECT_FALSE(ticked("MemberCheckBox"));
    EXPECT_TRUE(ticked("ProgramCheckBox"));   // kept from the last showing
    EXPECT_EQ(races->currentText(), "Bravo");
    click(w(), "RaceCheckBox");
    EXPECT_TRUE(ticked("RaceCheckBox"));
    races->hidePopup();
    control<ui::FolderList>(w(), "DirectoryListBox1")->setFolder(QString::fromStdString(target));
    click(w(), "ExportButton");
    EXPECT_EQ(messages.texts(), Names{exchange::exportDoneText});
    EXPECT_EQ(filesIn(target), (Names{"Bravo.db", "RaceMap1.db"}));
    for (const auto& box : exchange::exportBoxes)
        EXPECT_FALSE(ticked(box.name)) << box.name;
}

TEST_F(PCTransferTest, WithoutAPickTheRaceBoxIsToldAndTheRestGoes)
{
    const std::string target = driveFolder('a');
    show();
    tick("RaceCheckBox");
    tick("DistanceCheckBox");
    control<ui::FolderList>(w(), "DirectoryListBox1")->setFolder(QString::fromStdString(target));
    click(w(), "ExportButton");
    EXPECT_EQ(messages.texts(), (Names{exchange::noRaceText, exchange::exportDoneText}));
    EXPECT_EQ(filesIn(target), Names{"DistanceRecord.db"});
}

}
