// `SchemeRegister`.`Calc`, the marks the calculation run and its callers set:
// "Y" calculate in the next run, "N" leave, "" between runs. Each call walks the
// register once as one unit and posts only the rows whose mark changes.
#pragma once
#include <functional>
#include <string>

namespace schemes {

bool registerIsEmpty(const std::string& database);

// Each row's mark from its name.
void markSchemes(const std::string& database, const std::function<std::string(const std::string& name)>& mark);
void clearMarks(const std::string& database);

// A row with an empty `SchemeName` (a packaged competition whose name was left
// empty) goes; true when there was one.
bool deleteUnnamedScheme(const std::string& database);

}
