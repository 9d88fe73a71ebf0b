// How a field's value reads on a report: an empty field prints blank, text as
// stored, numbers through the element's mask when it has one, dates "mm/dd/yyyy"
// and times "hh:mm:ss" whatever the desktop's settings.
#pragma once
#include "report/data_source.h"

#include <QString>

namespace report {

// The mask applies to number fields only; text that happens to hold digits prints
// as stored. A date-time shows its time only when it is not midnight. Currency has
// two decimals.
QString fieldText(const FieldValue& field, const QString& mask = {});

}
