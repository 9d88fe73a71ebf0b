// Keys typed as a user types them: each goes to whatever has the focus as it is
// pressed (a grid's cell editor once the first key opened it, say), so a key the
// program would drop is dropped here too. The window must be active.
#pragma once
#include <QString>
#include <Qt>

namespace testsupport {

void typeKeys(const QString& text);
void pressFocusedKey(Qt::Key key);

}
