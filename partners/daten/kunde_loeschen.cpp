// Deleting a customer with its dependent data (T_dataKunde._Kunde_Loeschen).
#include <QList>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "partners/daten/datakunde.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// one kind of data that names the customer
struct Abhaengig {
    const char* tabelle;
    // The column of that table holding the customer number; its name differs from table to table.
    const char* spalte;
    // The line shown to the user for this kind; UTF-8, since some contain umlauts.
    const char* zeile;
    bool sperrt;  // the customer may not be deleted while rows exist
};

// The order here is both the order of the lines in the message and the order of deletion. Table
// and column names are put into the SQL as text because identifiers cannot be bound, so they must
// stay fixed literals.
const Abhaengig kArten[] = {
    {"ANSPRECH", "KUNDENNR", " - Ansprechpartner", false},
    {"AKTIONEN", "KUNDENNUMMER", " - Aktionen", false},
    {"KDLIEFAD", "KUNDENNR", " - Lieferadressen", false},
    {"KDRECHAD", "KUNDENNR", " - Rechnungsadressen", false},
    {"AUTOHINWEISE", "KDNR", " - Automatische Hinweise", false},
    {"ARTIKEL", "KUNDENNR", " - Artikel", false},
    {"KUNDANFRAGEKOPF", "KUNDENNR", " - Anfragen", true},
    {"ANGEBOTSTAMM", "KUNDENNR", " - Angebote", true},
    {"AUFSTAMM", "KUNDENUM", " - Aufträge", true},
    {"LIEFKOPF", "KUNDENR", " - Lieferscheine", true},
    {"RECHKOPF", "KUNDENNR", " - Rechnungen", true},
};

// the customer's articles are deleted with everything that belongs to them
const char* const kArtikelDaten[] = {
    "delete from STUECK_A s where s.ARTIKELNR in (select a.ARTIKELNR from ARTIKEL a where a.KUNDENNR = :KUNDENNR)",
    "delete from ARBEIT_A s where s.ARTIKELNR in (select a.ARTIKELNR from ARTIKEL a where a.KUNDENNR = :KUNDENNR)",
    "delete from PREISE s where s.ARTIKELNR in (select a.ARTIKELNR from ARTIKEL a where a.KUNDENNR = :KUNDENNR)",
    "delete from PREISE_EK s where s.ARTIKELNR in (select a.ARTIKELNR from ARTIKEL a where a.KUNDENNR = :KUNDENNR)",
    "delete from ARTIKEL_BEZEICHNUNG s where s.ARTIKELNR in (select a.ARTIKELNR from ARTIKEL a where a.KUNDENNR = :KUNDENNR)",
    "delete from ZERTIFIKATE s where s.ARTIKEL_NUMMER in (select a.ARTIKELNR from ARTIKEL a where a.KUNDENNR = :KUNDENNR)",
};

const QString kZeilenende = QStringLiteral("\r");

} // namespace

// Works in two passes over one transaction: the first collects the kinds of data that exist, the
// second deletes them. A question is answered by calling again with Bestaetigt set; the check then
// runs anew, so a confirmation never overrides a blocking kind. A customer without dependent data
// is deleted without a question.
TErgebnis<> T_dataKunde::_Kunde_Loeschen(int KdNr, bool Bestaetigt)
{
    // One map serves all statements, which is why each of them names its parameter :KUNDENNR, even
    // where the column is called KDNR or KUNDENUM.
    const QVariantMap kunde{{QStringLiteral("KUNDENNR"), QString::number(KdNr)}};
    gebunden(ta_Exec);
    TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
    QString liste;
    QList<const Abhaengig*> gefunden;
    bool gesperrt = false;
    try {
        for (const Abhaengig& a : kArten) {
            const QString sql = QStringLiteral("Select First(1) A.%1 From %2 A Where A.%1 = :KUNDENNR")
                                    .arg(QLatin1String(a.spalte), QLatin1String(a.tabelle));
            // An invalid value means no row: the where clause rules out a null in the selected
            // column.
            if (!wert(ta_Exec, sql, kunde).isValid())
                continue;
            gefunden << &a;
            liste += QString::fromUtf8(a.zeile) + kZeilenende;
            // Once set it stays set, and the loop goes on, so the message lists all kinds found
            // and not just the first blocking one.
            gesperrt = gesperrt || a.sperrt;
            // an article of the customer that a document names keeps the
            // customer (the documents would lose their article)
            if (QLatin1String(a.tabelle) == QLatin1String("ARTIKEL")
                && wert(ta_Exec,
                        QStringLiteral("select count(*) from ARTIKEL a where a.KUNDENNR = :KUNDENNR and "
                                       "(select v.IANZAHL from ARTIKEL_BELEG_VERWENDUNG(a.ARTIKELNR) v) > 0"),
                        kunde)
                           .toInt()
                       > 0) {
                liste += QStringLiteral(" - Belege mit Artikeln des Kunden") + kZeilenende;
                gesperrt = true;
            }
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Prüfen der Kundendaten aufgetreten."), e);
    }
    const QString kopf = QStringLiteral("Es wurden Daten gefunden, die mit dem Kunden verknüpft sind.") + kZeilenende;
    if (gesperrt) {
        // Only selects have run up to here, so this commit changes no data; it ends the
        // transaction before the message goes back to the caller.
        ta.festschreiben();
        return TErgebnis<>::Abgelehnt(kopf + liste + kZeilenende
                                      + QStringLiteral("Dieser Kunde darf nicht gelöscht werden."));
    }
    // Contacts and delivery addresses alone, for example, lead to this question; a single invoice
    // has already led to the refusal above.
    if (!gefunden.isEmpty() && !Bestaetigt) {
        ta.festschreiben();
        return TErgebnis<>::Rueckfrage(
            kopf + liste + kZeilenende
            + QStringLiteral("Möchten Sie dennoch den Kunden und alle diese verknüpften Daten löschen?"));
    }
    try {
        // Blocking kinds cannot occur here, because finding one has returned above; documents are
        // therefore never deleted.
        for (const Abhaengig* a : gefunden) {
            if (QLatin1String(a->tabelle) == QLatin1String("ARTIKEL")) {
                // These must run before the articles themselves go: their subselects find the
                // article numbers through ARTIKEL and would match nothing afterwards.
                for (const char* sql : kArtikelDaten)
                    ausfuehren(ta_Exec, QLatin1String(sql), kunde);
            }
            ausfuehren(ta_Exec,
                       QStringLiteral("Delete From %1 A Where A.%2 = :KUNDENNR")
                           .arg(QLatin1String(a->tabelle), QLatin1String(a->spalte)),
                       kunde);
        }
        // The customer's own row goes last, after the rows that refer to it.
        ausfuehren(ta_Exec, QStringLiteral("Delete From KUNDEN A Where A.KUNDENNR = :KUNDENNR"), kunde);
        ta.melden(aenderung::Kunde{KdNr}, TAenderung::Geloescht);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        // Takes back the deletions already made, so a failure halfway leaves the customer with all
        // its data.
        ta.zuruecknehmen();
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Löschen der Kundendaten aufgetreten."), e);
    }
}
