// Keys typed as a user types them: each goes to whatever has the focus as it is
// pressed (a grid's cell editor once the first key opened it, say), so a key the
// program would drop is dropped here too. The window must be active.
#pragma once
#include <QString>
#include <QStringList>
#include <Qt>

namespace testsupport {

void typeKeys(const QString& text);
void pressFocusedKey(Qt::Key key);
// Keys typed one by one, a tab character standing for the Tab key.
void typeWithTabs(const char* keys);
// A grid row as a user enters it: each cell's text, Tab between cells, Return at the end.
void typeRow(const QStringList& cells);

}
