// Applying the catalogue makes some 150 table files, and most tests start from
// the same folder. Where PAVORIN_TEST_CATALOGUE_COPIES names a folder (the test
// script gives one of its own), each level, country and year is applied once a
// test program, into that folder, and copied from there into each test's folder.
#pragma once
#include "catalogue/catalogue.h"

#include <string>

namespace testsupport {

// Fills the empty folder `folder` with the catalogue applied for `context`. False,
// with nothing done, where no folder of copies is set or `folder` is not empty.
bool copyAppliedCatalogue(const std::string& folder, const catalogue::CatalogueContext& context);

}
