/*
 * Validates, stores, reads and deletes agent records with named-parameter SQL. The methods that
 * reach the database do so inside a lambda handed to _Transaktion_Ausfuehren, bind the shared m_ta
 * first through gebunden, and carry their results out in locals the lambda captures by reference.
 * Checks on the input come before that, so a refused call runs no SQL. Deleting starts with the
 * assignment count and ends in a refusal, a question or the delete, so a caller normally calls it
 * twice: first unconfirmed, then confirmed.
 */
#include "partners/kunden/vertreter.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

TErgebnis<> TVertreterDienst::_Vertreter_Speichern(TVertreter& Vertreter)
{
    // Trimming before the test makes a surname of nothing but blanks count as empty; the text
    // stored below is trimmed the same way.
    if (Vertreter.Nachname.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen Nachnamen an."));
    // The new number goes into a local first, so a failed save leaves Vertreter.Nummer as the
    // caller had it and a second attempt still counts as a new agent.
    int nummer = Vertreter.Nummer;
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Fehler beim Speichern des Außendienstmitarbeiters."), [&] {
            // A Firebird generator advances outside transaction control: a save that is rolled
            // back uses its number up and leaves a gap. An agent that already has number 12 skips
            // this step and keeps 12.
            if (nummer < 1)
                nummer = wert(m_ta, QStringLiteral("select gen_id(GEN_VERTRETER, 1) from RDB$DATABASE")).toInt();
            // Matching (NUMMER) lets one statement serve both cases: a row with that number is
            // updated, otherwise one is inserted. An update touches just the columns listed here,
            // so a column that TVertreter does not carry has to stay out of the list.
            ausfuehren(m_ta,
                       QStringLiteral("Update Or Insert Into VERTRETER (NUMMER, NACHNAME, VORNAME, STRASSE, PLZ, ORT, "
                                      "TELEFON, MOBIL, EMAIL, FAX, PROVISIONSVEREINBARUNG, BEMERKUNG) Values (:NUMMER, "
                                      ":NACHNAME, :VORNAME, :STRASSE, :PLZ, :ORT, :TELEFON, :MOBIL, :EMAIL, :FAX, "
                                      ":PROVISIONSVEREINBARUNG, :BEMERKUNG) Matching (NUMMER)"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("NACHNAME"), Vertreter.Nachname.trimmed()},
                        {QStringLiteral("VORNAME"), Vertreter.Vorname.trimmed()},
                        {QStringLiteral("STRASSE"), Vertreter.Strasse},
                        {QStringLiteral("PLZ"), Vertreter.Plz},
                        {QStringLiteral("ORT"), Vertreter.Ort},
                        {QStringLiteral("TELEFON"), Vertreter.Telefon},
                        {QStringLiteral("MOBIL"), Vertreter.Mobil},
                        {QStringLiteral("EMAIL"), Vertreter.Email},
                        {QStringLiteral("FAX"), Vertreter.Fax},
                        {QStringLiteral("PROVISIONSVEREINBARUNG"), Vertreter.Provisionsvereinbarung},
                        {QStringLiteral("BEMERKUNG"), Vertreter.Bemerkung}});
        });
    if (ok)
        Vertreter.Nummer = nummer;
    return ok;
}

TErgebnis<bool> TVertreterDienst::_Vertreter_Laden(int Nummer, TVertreter& Vertreter)
{
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Fehler beim Ermitteln des Außendienstmitarbeiters."), [&] {
                        auto q = abfrage(m_ta, QStringLiteral("select * from VERTRETER where NUMMER = :NUMMER"),
                                         {{QStringLiteral("NUMMER"), Nummer}});
                        q->open();
                        // A missing row is no error: the lambda simply returns, gefunden stays
                        // false and Vertreter keeps what the caller had in it.
                        if (q->eof())
                            return;
                        auto f = [&](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
                        Vertreter.Nummer = Nummer;
                        Vertreter.Nachname = f("NACHNAME");
                        Vertreter.Vorname = f("VORNAME");
                        Vertreter.Strasse = f("STRASSE");
                        Vertreter.Plz = f("PLZ");
                        Vertreter.Ort = f("ORT");
                        Vertreter.Telefon = f("TELEFON");
                        Vertreter.Mobil = f("MOBIL");
                        Vertreter.Email = f("EMAIL");
                        Vertreter.Fax = f("FAX");
                        Vertreter.Provisionsvereinbarung = f("PROVISIONSVEREINBARUNG");
                        Vertreter.Bemerkung = f("BEMERKUNG");
                        q->close();
                        gefunden = true;
                    });
    // Failure and absence stay apart for the caller: a database error returns r, an unknown number
    // returns a successful result that holds false.
    if (!r)
        return r;
    return gefunden;
}

TErgebnis<int> TVertreterDienst::_Vertreter_Zuordnungen(int Nummer)
{
    int anzahl = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Fehler beim Prüfen der Zuordnungen des Außendienstmitarbeiters."), [&] {
                        const QVariantMap w = {{QStringLiteral("NUMMER"), Nummer}};
                        // Both counts go into one sum, so 3 customers and 2 orders give 5.
                        // _Vertreter_Loeschen only asks whether it is 0.
                        anzahl = wert(m_ta, QStringLiteral("select count(*) from KUNDEN where VERTRETERNR = :NUMMER"), w)
                                     .toInt()
                                 + wert(m_ta, QStringLiteral("select count(*) from AUFSTAMM where VERTRETERNR = :NUMMER"),
                                        w)
                                       .toInt();
                    });
    if (!r)
        return r;
    return anzahl;
}

TErgebnis<> TVertreterDienst::_Vertreter_Loeschen(int Nummer, const QString& Nachname, bool Bestaetigt)
{
    if (Nummer <= 0)
        return TErgebnis<>::Abgebrochen();
    // a failed check is its error: nothing is deleted on a doubt
    const TErgebnis<int> zuordnungen = _Vertreter_Zuordnungen(Nummer);
    if (!zuordnungen)
        return zuordnungen;
    if (*zuordnungen != 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Dem Außendienstmitarbeiter \"") + Nachname
                                      + QStringLiteral("\" sind ein oder mehrere Kunden bzw. Aufträge zugeordnet. \r"
                                                       "Löschen des Mitarbeiters ist nicht möglich."));
    // The count above runs again on the confirmed call, so an assignment made while the question
    // was on screen still leads to the refusal.
    if (!Bestaetigt)
        return TErgebnis<>::Rueckfrage(QStringLiteral("Möchten Sie den ausgewählten Außendienstmitarbeiter \"") + Nachname
                                       + QStringLiteral("\" wirklich löschen?"));
    return _Transaktion_Ausfuehren(gebunden(m_ta), QStringLiteral("Fehler beim Löschen des Außendienstmitarbeiters."), [&] {
                               ausfuehren(m_ta, QStringLiteral("Delete From VERTRETER Where NUMMER = :NUMMER"),
                                          {{QStringLiteral("NUMMER"), Nummer}});
                           });
}

// "Muster" and "Eva" give "Muster, Eva"; a first name of blanks gives "Muster" without a trailing
// comma, because the test looks at the trimmed text.
QString TVertreterDienst::_Anzeigename(const QString& Nachname, const QString& Vorname)
{
    return Vorname.trimmed().isEmpty() ? Nachname.trimmed() : Nachname.trimmed() + QStringLiteral(", ") + Vorname.trimmed();
}
