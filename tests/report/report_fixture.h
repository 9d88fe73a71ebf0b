// Shared by the report suites: a small result sheet in a real store table, a
// sample report over it whose band heights make page breaks easy to count, and
// a reader for PDF text and a comparer for PDF bytes.
#pragma once
#include "program_state.h"
#include "temp_folder.h"

#include "report/report.h"
#include "report/table_source.h"
#include "store/engine.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace reporttest {

// One sheet row; empty texts and a missing position are stored empty.
struct SheetRow {
    std::optional<long long> position;
    std::string memberName, year, letters, ringNo, colour;
    std::optional<double> velocity;
    std::string clubNom, divNom;
};

// Four rows with the awkward values the saved files must carry intact:
//   1  J Smith                        2020 ZA 12345  BB  1234.5    A#1   D1
//   2  O'Brien & "Sons" <Loft>        2021 -- 777    --  87.25     B     --
//   3  Comma, Name                    2019 SA 4      RC  0         --    D3
//   -  LOFTS THAT DID NOT MAKE THE BOARD (nothing else)
std::vector<SheetRow> awkwardRows();
// n plain rows, positions 1..n, velocities falling from 2000.
std::vector<SheetRow> numberedRows(int n);

// A4 without margins; band heights: page header 60, title 100, column header 40,
// detail 100, summary 50, page footer 60. So page 1 holds 8 details (9 without the
// page header) and later pages 9.
void buildSampleReport(report::Report& report);

// The print moment the tests render at: 03/07/2026 14:05:09.
double printMoment();

class ReportTest : public ::testing::Test {
protected:
    testsupport::ProgramState m_state;

    // Creates "Sheet" (no primary key, index "ByVelocity" descending), fills and opens it.
    store::Table& sheet(const std::vector<SheetRow>& rows);
    report::RenderedReport renderSample(const std::vector<SheetRow>& rows);
    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    testsupport::TempFolder m_folder;
    std::unique_ptr<store::Table> m_table;
    std::unique_ptr<report::TableSource> m_source;
    report::Report m_report;
};

bool havePdfToText();
// The text pdftotext reads from the file, pages separated by form feeds; nullopt
// when pdftotext is not installed.
std::optional<QString> pdfText(const QString& path);
// A PDF's bytes less the moment it was made: two saves of one report differ there alone.
std::string withoutMoment(const std::string& pdf);

}
