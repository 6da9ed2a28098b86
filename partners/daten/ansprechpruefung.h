#pragma once
// The contact check of customers and suppliers: contacts entered twice and the
// warning that names what was found.
#include <QString>

namespace mv::db { class Query; }

namespace stammdaten {

// Opens the query (one row per name entered more than once, column NAME) and
// gives the check's line "Es sind Ansprechpartner doppelt erfasst worden: A, B",
// empty when there is none or the query could not be opened (that is reported).
QString doppelteAnsprechpartner(mv::db::Query* q);

// The warning of the check for the partner kind ("Kunden/Interessenten",
// "Lieferanten") with the lines found; empty when both are empty.
QString ansprechProblemText(const QString& partner, const QString& leer, const QString& doppelt);

} // namespace stammdaten
