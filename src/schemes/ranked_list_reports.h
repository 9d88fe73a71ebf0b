// The layouts of the three list reports of the scheme results: best birds,
// averages (to win) and the union award categories. Plain layout data, so the
// windows only bind and preview.
#pragma once
#include "scheme_report_window.h"

namespace schemes {

void layOutBestBirds(report::Report& r);
void layOutAverages(report::Report& r);
void layOutUprResults(report::Report& r);

}
