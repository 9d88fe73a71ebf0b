// A member's new number or name, or its removal, carried into the tables that
// repeat the member. Only rows of the member's own number are reached (a namesake
// keeps its rows), found by key where the table's key leads with `MemNo`. Every
// table is opened before the first write, so one that cannot be opened stops the
// run with EngineError before anything changes. A change, and a removal, is one
// job unit over every table it reaches (store/job_unit.h): after an error or a
// kill they all hold the old rows or all the new.
#pragma once
#include "store/table.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace registers {

// The name of the job that changes member `memNo`, should a kill leave it to be put back.
std::string memberChangeJob(const std::string& memNo);
// The name of the job that deletes member `memNo` and its rows elsewhere.
std::string memberDeleteJob(const std::string& memNo);
// The name of the job that adds member `memNo` with its distance rows.
std::string memberAddJob(const std::string& memNo);

// The rows whose `MemNo` is `memNo`, read before any is changed, so a row that a
// change moves in key order is neither passed over nor met twice.
std::vector<store::Bookmark> rowsOfMember(store::Table& table, const std::string& memNo);

class MemberChangeCascade {
public:
    // Opens the race file of every race whose `Flown` is "Y" (a settled race
    // without its file is passed over), `BirdRegister`, `DistanceRecord`,
    // `MainPointsRecord1` and `SchemeMembers`. Open and unflown races, `SchemeBirds`,
    // `BirdBasket` and the league tables keep the old values.
    explicit MemberChangeCascade(const std::string& database);
    ~MemberChangeCascade();

    // The file of the first table in which a row of `oldMemNo` would take a key
    // another row holds once it carries `newMemNo` (a deleted member's rows in a
    // settled race, say); nothing when every table can take the change.
    std::optional<std::string> clash(const std::string& oldMemNo, const std::string& newMemNo);

    // Every row whose `MemNo` is `oldMemNo` gets `newMemNo` and, where the table
    // has one, `MemberName` := `newName`. Returns the rows changed. A row that
    // would take the key of a row already there raises KeyViolation, and every
    // table keeps the old values. Run inside the caller's job unit, when one is
    // open, it is part of that.
    int run(const std::string& oldMemNo, const std::string& newMemNo, const std::string& newName);

private:
    std::string m_database;
    std::vector<std::unique_ptr<store::Table>> m_tables;
};

class MemberDeleteCascade {
public:
    // Opens `BirdRegister`, `DistanceRecord`, `MainPointsRecord1`, `SchemeMembers`,
    // `SchemeBirds` and the member register. No race file is touched.
    explicit MemberDeleteCascade(const std::string& database);
    ~MemberDeleteCascade();

    // Deletes every row of the number from the first four, in that order; then the
    // `SchemeBirds` rows of the name (which carry no number), unless a member still
    // on the register has that name. Run once the member's own row is gone, in the
    // job unit that deleted it. Returns the rows deleted.
    int run(const std::string& memNo, const std::string& memberName);

private:
    std::string m_database;
    std::vector<std::unique_ptr<store::Table>> m_byNumber;
    std::unique_ptr<store::Table> m_schemeBirds;
    std::unique_ptr<store::Table> m_members;
};

}
