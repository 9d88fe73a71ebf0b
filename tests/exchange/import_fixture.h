// An open organisation and a folder of another organisation's files beside it:
// table files of our layout (copied empty from the open organisation's own and
// filled through the store) and dBASE files of the earlier edition.
#pragma once
#include "exchange/import_rows.h"
#include "open_organisation.h"

#include <string>
#include <vector>

namespace exchangetest {

using testsupport::FieldValues;

class ImportFixture : public testsupport::OpenOrganisation {
public:
    struct DbfField {
        const char* name;
        char type;
        int width;
        int decimals;
    };

protected:
    void SetUp() override;
    void openAt(race::Level level);

    std::string other() const;
    // `other`/<table>.db, empty with the table's layout, then these rows.
    void giveFile(const std::string& table, const std::vector<FieldValues>& rows,
                  const std::string& fileName = "") const;
    // A dBASE file in `other` (the library names it with ".dbf"): fields (name, 'C' text, 'N' number with decimals, 'I'
    // whole number, 'D' date written "yyyymmdd") and rows of texts ("" writes a blank).
    void giveDbf(const std::string& fileName, const std::vector<DbfField>& fields,
                 const std::vector<std::vector<std::string>>& rows) const;
    // "NAAMLYS.DBF" in `other` with the earlier edition's member fields, one row
    // a member as earlierMember() gives it.
    void giveEarlierMembers(const std::vector<std::vector<std::string>>& rows) const;
    static std::vector<std::string> earlierMember(const char* no, const char* naam, const char* groep,
                                                  const char* club);
    void setOwnClub(const std::string& name) const;

    // Importing the file is refused with a message holding `says`; the file's bytes
    // stay as they were and nothing appears beside it.
    void expectRefused(const std::string& fileName, const std::string& says) const;

    // Imports `other`/fileName as the import window's dispatch would.
    exchange::RegisterImportOutcome importFile(const std::string& fileName) const;
};

}
