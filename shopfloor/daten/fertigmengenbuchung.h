#pragma once
// The stock that follows a finished quantity, booked inside the caller's
// running transaction: the time record of the quantity, the claim of the
// open demand and the stock movements commit together or not at all.
#include "shopfloor/daten/zeitbuchung.h"

namespace mv::db {
class Transaction;
}

namespace zeiterfassung {

// Takes the lock of the node's row (STUECKFERT) for the rest of the
// transaction: from here to the commit no other booking of the node runs,
// so the open demand read afterwards is what this booking may fill.
// Another booking of the node still running is waited for; after a while
// the booking is refused (TErgebnisAbbruch) with a message to try again.
void knotenSperren(mv::db::Transaction* t, int TeileID);

// Whether a finished quantity adds the node's part to stock and consumes
// its reservations, read in `t`.
TLagerbuchungsRegel lagerregelIn(mv::db::Transaction* t, int TeileID, int KostResNr, int KostenSt);

// Books the stock of a finished quantity in `t` after claiming the node
// (knotenSperren): the finished part in (at most the open demand unless the
// setting says "Istmenge"), the reservations out. Movements the stock
// service refuses are listed as not booked, those it asks about wait for
// the user; a failure of the database throws TErgebnisAbbruch and the
// caller rolls everything back.
TFertigmengenBuchung fertigmengeBuchenIn(mv::db::Transaction* t, const TFertigmeldung& m);

// the finished quantity of a time booking, as the stock takes it
TFertigmeldung fertigmeldungAus(const TZeitBuchung& b);

} // namespace zeiterfassung
