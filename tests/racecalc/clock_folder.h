// An opened club for the clock tests: a base folder, the organisation's folder
// with every catalogue table behind the alias Pavset1, the shared values set as an
// opening sets them, and the message double in place. Clock files are put at their
// fixed Windows places, mapped under the base folder.
#pragma once
#include "scripted_messages.h"
#include "temp_folder.h"

#include "racecalc/clock_interpretation.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ClockFolder : public ::testing::Test {
protected:
    static constexpr const char* alias = "Pavset1";

    void SetUp() override;
    void TearDown() override;

    std::string base() const { return m_base.str(); }
    std::string organisationFolder() const;
    // The file at a Windows path ("c:\Tipes\W1.txt") or, without a drive, in the base
    // folder; the folders found without regard to case, the name exactly as given.
    std::string place(const std::string& windowsPath) const;
    void put(const std::string& windowsPath, const std::string& bytes) const;
    bool exists(const std::string& windowsPath) const;

    void allocate(const std::string& raceNo, const std::string& raceName, const std::string& memNo,
                  std::int64_t shipped = 0);
    void addMember(const std::string& memNo, const std::string& name, const std::string& group = "A",
                   const std::string& club = "Kestrels");
    void addRow(const std::string& table, const std::vector<std::pair<std::string, store::Value>>& values);
    std::int64_t rowCount(const std::string& table);
    // One field of every row as text, in the order of the index ("" = primary).
    std::vector<std::string> column(const std::string& table, const std::string& field,
                                    const std::string& index = "");
    // "MemNo|Letters|Year|RingNo|RaceName" of every clock row in primary order.
    std::vector<std::string> clockRows();

    racecalc::InterpretationRequest request(const std::string& clockCode, const std::string& breederNo = "") const;

    testsupport::TempFolder m_base;
    testsupport::ScriptedMessages messages;
    store::Table m_filesData;
};
