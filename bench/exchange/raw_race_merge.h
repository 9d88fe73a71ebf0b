// The baseline of merging other organisations' race files into one of our
// races: the open organisation's tables in plain SQLite files of the same
// layout and indexes (`<table>.sqlite` in one folder, as RawImport lays them
// out), each source file read once where it lies (immutable) and checked whole
// before the first write, then per row the club, member, distance and bird
// look-ups, the level's nominations written by their key and the race row
// written by its key; then the programme's totals and date from the race's rows,
// every written file committed once at the end of the file, and the positions
// renumbered in a transaction of their own, as the merge does. A race file of
// the earlier edition is read with shapelib, its bird rows taking their clock,
// release and night times from its clock rows; it writes no nominations.
#pragma once
#include "raw_positions.h"
#include "raw_source.h"
#include "raw_sql.h"
#include "store/table_def.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

class RawFile;

class RawRaceMerge {
public:
    // The division's tables in `folder`, the race `raceName` flown from `racePoint`
    // laid out as `race`; every file stays open until the merger goes.
    RawRaceMerge(const std::string& folder, const std::string& raceName, const std::string& racePoint,
                 const store::TableDef& race);
    ~RawRaceMerge();
    RawRaceMerge(const RawRaceMerge&) = delete;
    RawRaceMerge& operator=(const RawRaceMerge&) = delete;

    // Merges one race file of this edition; returns the rows merged, or -1 when a
    // value does not fit or a row would need a question answered (a missing
    // member or club, a different name or distance, an unregistered bird).
    int merge(const std::string& sourcePath);
    // Merges an earlier-edition race file (dBASE) with the nomination string of
    // the window's boxes; returns the bird rows merged, or -1 as merge() does.
    int mergeEarlier(const std::string& dbfPath, const std::string& nominations);

private:
    struct Settings {
        std::string orgName, regOption, province;
        double varLimit = 0;
    };
    Settings settings();
    void begin();
    // The programme's totals and date, the commit, the renumbering.
    void finish(bool anyUndated);
    void rollback();
    void resetLookUps();
    bool memberMatches(const store::Value& memNo, const std::string& name);
    bool distanceMatches(const store::Value& memNo, double distance);
    bool birdMayFly(const Values& key, const Settings& s);
    // The race row of the key (the first four values) gets the other values of
    // `fields` (the earlier edition's list or the whole row's), added when missing.
    void writeRow(const Values& row, Statement* update, Statement* add);
    void writeNominations(const std::string& text);
    // The programme's totals and, unless a merged row was undated, its date from the slowest row.
    void completeRace(bool anyUndated);

    std::string m_raceName, m_racePoint;
    store::TableDef m_race;
    std::vector<std::string> m_fields;   // read from the source and written to the race
    std::unique_ptr<RawFile> m_raceFile, m_programme, m_nominations, m_members, m_distances, m_birds, m_clubs,
        m_fixList;
    std::unique_ptr<RawPositions> m_positions;
    std::vector<std::unique_ptr<Statement>> m_statements;
    std::vector<std::string> m_earlierFields;   // written from an earlier-edition row
    Statement *m_updateEarlier = nullptr, *m_addEarlier = nullptr;
    Statement *m_findClub = nullptr, *m_findMember = nullptr, *m_findDistance = nullptr, *m_findBird = nullptr,
              *m_findNomination = nullptr, *m_updateNomination = nullptr, *m_addNomination = nullptr,
              *m_findRow = nullptr, *m_updateRow = nullptr, *m_addRow = nullptr, *m_firstRow = nullptr,
              *m_setRaceDate = nullptr, *m_raceDate = nullptr, *m_clubTotals = nullptr, *m_setTotals = nullptr,
              *m_slowestRow = nullptr;
};

}
