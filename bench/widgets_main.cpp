// The main of a benchmark program whose jobs need Qt's widgets (grids, report
// sheets): an application on the offscreen platform unless one is named, started
// in the program's fixed formats as the program starts.
#include "ui/fixed_formats.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    ui::useFixedFormats();
    ui::keepLibraryNumbersAndMessagesPlain();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
