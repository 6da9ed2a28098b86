#pragma once
// The lines "name : address" of the mail and fax lists of the print dialogs.
#include <QStringList>

namespace mv::db { class Query; }

namespace stammdaten {

// Adds a line "name : address" for each row of the opened query (column 0 the
// name, column 1 the mail address or fax number); rows without an address are
// passed over, and rows without a name too when `nameNoetig`. `anzahl` counts
// each line as it is added; the query is read to its end, not closed.
void kontaktZeilen(mv::db::Query* q, QStringList& Liste, int& anzahl, bool nameNoetig);

} // namespace stammdaten
