/*
 * Lays out a register report's columns once, in the constructor, and previews it at each showing
 * under the organisation's name as it then stands.
 */
#include "TBRegisterPrint.h"

#include "organisation/organisation_facts.h"

TBRegisterPrint::TBRegisterPrint(std::string database, QWidget* parent)
    : RegisterPrintWindow(std::move(database), "BRegisterPrint", 18, parent), QuickRep1(report())
{
    // Left edge and width close each entry; the band number column takes three fields.
    addColumns({
        {"QRLabel1", "Mem Code", "QRDBText1", {"MemNo"}, 0, 70},
        {"QRLabel2", "Member/Flyer Name", "QRDBText2", {"MemberName"}, 75, 220},
        {"QRLabel3", "Ring Band No", "QRDBText3", {"Year", "Letters", "RingNo"}, 300, 180},
        {"QRLabel4", "Sex", "QRDBText4", {"Sex"}, 485, 40},
        {"QRLabel5", "Colour", "QRDBText5", {"Colour"}, 530, 120},
    });
}

void TBRegisterPrint::FormShow()
{
    preview("Bird Register " + organisation::fixedOrganisationName(database()), "BirdRegister");
}
