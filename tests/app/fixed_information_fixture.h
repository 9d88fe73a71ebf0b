// An organisation open at one level, as the fixed information window finds it.
#pragma once
#include "open_organisation.h"

class FixedInformationTest : public testsupport::OpenOrganisation {
public:
    // One row's values by field.
    using Row = testsupport::FieldValues;
};
