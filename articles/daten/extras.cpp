// The article service: certificate links and the customer articles by
// ident number; each answers instead of showing a box.

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/waitcursor.h"

using namespace datenzugriff;

// Draws the next number and inserts the row linking article and document, both in one transaction
// on ta_Exec. A failure in either step ends the transaction body and answers with that step's
// message; the general message is left for what fails outside the two steps.
TErgebnis<> T_dataArtikel::_Zertifikat_Zuordnen(const QString& ArtikelNr, const QString& Bemerkung, int DokumentNr)
{
    // each step answers with its own message
    auto schritt = [](const QString& meldung, const auto& arbeit) {
        try {
            // Hands the step's result through, which is how the number drawn first reaches the
            // insert.
            return arbeit();
        } catch (const TErgebnisAbbruch&) {
            // An abort that already carries an answer passes unchanged, so its message is not
            // replaced by this step's.
            throw;
        } catch (const std::exception& e) {
            throw TErgebnisAbbruch{TErgebnis<>::Fehler(meldung, e)};
        }
    };
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Eintragen des Zertifikats."),
        [&] {
            const int nummer = schritt(QStringLiteral("Problem beim Ermitteln der nächsten Nummer für Zertifikat."), [&] {
                return naechsteNummer(ta_Exec, QStringLiteral("ZERTIFIKATE_NEXTNUMMER"));
            });
            schritt(QStringLiteral("Problem beim Verbinden von Zertifikat mit Artikel"), [&] {
                return ausfuehren(ta_Exec,
                                  QStringLiteral("insert into Zertifikate (NUMMER, ARTIKEL_NUMMER, ZERTIFIKAT_NUMMER, "
                                                 "ZERTIFIKAT_BEMERKUNG) values (:NUMMER, :ARTIKEL, :DOKUMENT, :BEMERKUNG)"),
                                  {{QStringLiteral("NUMMER"), nummer},
                                   {QStringLiteral("ARTIKEL"), ArtikelNr},
                                   {QStringLiteral("DOKUMENT"), DokumentNr},
                                   {QStringLiteral("BEMERKUNG"), Bemerkung}});
            });
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Nummer is the link row's own NUMMER, not the document number stored in ZERTIFIKAT_NUMMER. A
// number that matches no row deletes nothing, and the count of deleted rows is not checked.
TErgebnis<> T_dataArtikel::_Zertifikat_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschen von Zertifikat"),
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("delete from Zertifikate where NUMMER = :NUMMER"),
                       {{QStringLiteral("NUMMER"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Fills the grid with the articles whose IDENTNR matches Muster, highest NUMMER first. Muster goes
// into the "like" as it is, so the caller supplies the wildcards: "12%" finds every ident number
// starting with 12, "12" only that one.
TErgebnis<> T_dataArtikel::_Get_ArtikelKunden_By_IdentNrTeil(const QString& Muster, mv::comp::TwowDBGrid* Grid)
{
    if (!Grid)
        return TErgebnis<>::Abgebrochen();
    mv::vcl::WaitCursor sanduhr;
    // Emptied before the read, so old rows are gone even when the query fails; the answer tells
    // the caller whether an empty grid means no match or an error.
    Grid->Clear();
    Grid->BeginUpdate();
    // A transaction of its own, local to this call, so the read does not touch the state of the
    // module's ta_Exec.
    mv::db::Transaction t;
    _dataGlobal->_Transaktion_Parameter(&t, QString());
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(&t), QStringLiteral("Problem beim Ermitteln der Artikel zum Kunden."), [&] {
            auto q = abfrage(&t,
                             QStringLiteral("select a.IDENTNR, a.ARTIKELNR, a.ARTIKELBEZ from ARTIKEL a where (a.IDENTNR like "
                                            ":cIdentNrTeil) order by a.NUMMER desc"),
                             {{QStringLiteral("cIdentNrTeil"), Muster}});
            q->open();
            mv::comp::TwowDBGridDataLink& link = Grid->DataLink();
            // Each Append comes before the SetAsString calls that fill the new row. The fields are
            // read by position, so their order must follow the select list.
            for (; !q->eof(); q->next()) {
                link.Append();
                link.SetAsString(QStringLiteral("IDENTNR"), q->field(0).asString());
                link.SetAsString(QStringLiteral("ARTIKELNR"), q->field(1).asString());
                link.SetAsString(QStringLiteral("ARTIKELBEZ"), q->field(2).asString());
            }
            q->close();
        });
    // Closes the BeginUpdate above. A failed read comes back as r and not as an exception, so this
    // line is reached then too; returning directly from the call would leave the grid in its
    // update state.
    Grid->EndUpdate();
    return r;
}
