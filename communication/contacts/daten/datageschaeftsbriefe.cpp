/*
 * Reads and writes business letters in GESCHAEFTSBRIEFE and fetches recipient addresses from the
 * customer, supplier and employee tables. Every database step runs on the shared ta_Exec under a
 * TransaktionsWaechter of its own and ends with a commit. Writing steps register their change
 * notice on that guard before committing. Exceptions are turned into a failed TErgebnis here, so
 * callers test the result and need no try block. The three address lookups differ only in their
 * SQL and share one reader, and copying a letter is built from the insert and the update.
 */
#include "communication/contacts/daten/datageschaeftsbriefe.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {
// Shared by the creation of a letter and by the address lookups, so a failed lookup shows this
// text too.
const QString kErzeugen = QStringLiteral("Es ist ein Problem beim Erzeugen eines Geschäftsbrief aufgetreten.");

// the letters' windows are told of a letter once it is committed
void aenderungMelden(TransaktionsWaechter& ta, int Nummer, TAenderung::Art Art)
{
    // The note carries the table name and the number as text. It has to be registered before
    // festschreiben() is called on the same guard.
    ta.melden(aenderung::tabellenNotiz(QStringLiteral("GESCHAEFTSBRIEFE"), QString::number(Nummer), Art));
}
}

T_dataGeschaeftsbriefe::T_dataGeschaeftsbriefe(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataGeschaeftsbriefe"));
    // Only the transaction object is made here. Each method passes it through gebunden() when it
    // starts work, which keeps the constructor free of any database.
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataGeschaeftsbriefe::~T_dataGeschaeftsbriefe() = default;

TErgebnis<QList<TGeschaeftsbrief>> T_dataGeschaeftsbriefe::_Geschaeftsbriefe_Lesen()
{
    QList<TGeschaeftsbrief> l;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, QStringLiteral("Select NUMMER, ADRESSNAME, ADRESSBEZEICHNUNG, ADRESSSTRASSE, ADRESSLAND, "
                                                 "ADRESSPLZ, ADRESSORT, BETREFF, INHALT From GESCHAEFTSBRIEFE Order By "
                                                 "NUMMER Desc"));
        // The nine columns are read by position and fill TGeschaeftsbrief in its declared order,
        // so the select list, the field indexes and the struct must change together.
        for (q->open(); !q->eof(); q->next())
            l << TGeschaeftsbrief{q->field(0).asInteger(), q->field(1).asString(), q->field(2).asString(),
                                  q->field(3).asString(),  q->field(4).asString(), q->field(5).asString(),
                                  q->field(6).asString(),  q->field(7).asString(), q->field(8).asString()};
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Laden der Geschäftsbriefe aufgetreten."), e);
    }
    return l;
}

TErgebnis<int> T_dataGeschaeftsbriefe::Insert_Geschaeftsbrief()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The statement takes its database from ta_Exec, so it is built after the guard line above
        // has put the transaction through gebunden().
        mv::db::Statement s(ta_Exec->defaultDatabase(), ta_Exec);
        // Only BETREFF is given, as an empty text. Returning hands back the number the database
        // assigned, which saves a second query.
        s.setSql(QStringLiteral("Insert Into GESCHAEFTSBRIEFE (BETREFF) Values ('') Returning NUMMER"));
        s.execQuery();
        const int nr = s.field(0).asInteger();
        // Without a positive number there is no letter to name, so no notice is registered, and
        // the caller gets an error further down.
        if (nr > 0)
            aenderungMelden(ta, nr, TAenderung::Neu);
        ta.festschreiben();
        if (nr <= 0)
            return TErgebnis<>::Fehler(kErzeugen);
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(kErzeugen, e);
    }
}

TErgebnis<> T_dataGeschaeftsbriefe::Update_Geschaeftsbrief(const TGeschaeftsbrief& B)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Matching (NUMMER) makes this one statement serve both cases: an existing number is
        // overwritten in all its columns, and a number no longer in the table is inserted again. B
        // must therefore hold the complete letter, since an empty member overwrites the stored
        // text.
        ausfuehren(ta_Exec,
                   QStringLiteral("Update Or Insert Into GESCHAEFTSBRIEFE (NUMMER, ADRESSNAME, ADRESSBEZEICHNUNG, "
                                  "ADRESSSTRASSE, ADRESSLAND, ADRESSPLZ, ADRESSORT, BETREFF, INHALT) Values (:NUMMER, "
                                  ":ADRESSNAME, :ADRESSBEZEICHNUNG, :ADRESSSTRASSE, :ADRESSLAND, :ADRESSPLZ, :ADRESSORT, "
                                  ":BETREFF, :INHALT) Matching (NUMMER)"),
                   {{QStringLiteral("NUMMER"), B.Nummer},
                    {QStringLiteral("ADRESSNAME"), B.AdressName},
                    {QStringLiteral("ADRESSBEZEICHNUNG"), B.AdressBezeichnung},
                    {QStringLiteral("ADRESSSTRASSE"), B.AdressStrasse},
                    {QStringLiteral("ADRESSLAND"), B.AdressLand},
                    {QStringLiteral("ADRESSPLZ"), B.AdressPLZ},
                    {QStringLiteral("ADRESSORT"), B.AdressOrt},
                    {QStringLiteral("BETREFF"), B.Betreff},
                    {QStringLiteral("INHALT"), B.Inhalt}});
        aenderungMelden(ta, B.Nummer, TAenderung::Geaendert);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Speichern eines Geschäftsbrief aufgetreten."), e);
    }
    return {};
}

TErgebnis<> T_dataGeschaeftsbriefe::Delete_Geschaeftsbrief(int Nummer)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The number of deleted rows is not looked at, so deleting a letter that is already gone
        // also ends as a success.
        ausfuehren(ta_Exec, QStringLiteral("Delete From GESCHAEFTSBRIEFE Where NUMMER = :NUMMER"),
                   {{QStringLiteral("NUMMER"), Nummer}});
        aenderungMelden(ta, Nummer, TAenderung::Geloescht);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Löschen eines Geschäftsbrief aufgetreten."), e);
    }
    return {};
}

TErgebnis<int> T_dataGeschaeftsbriefe::_Geschaeftsbrief_Kopieren(const TGeschaeftsbrief& Brief)
{
    // Creating and filling are two steps with a commit each, because both methods open their own
    // transaction on ta_Exec. The new row is already committed when the update begins.
    const TErgebnis<int> neu = Insert_Geschaeftsbrief();
    if (!neu)
        return neu;
    // Only the number differs in the copy. Copying letter 12 when the database assigns 40 writes
    // the values of 12 under 40 and leaves row 12 as it is.
    TGeschaeftsbrief b = Brief;
    b.Nummer = *neu;
    if (const TErgebnis<> r = Update_Geschaeftsbrief(b); !r)
        return r;
    return *neu;
}

// Sql must have the single parameter :NR and deliver its columns in the order read below: four for
// an employee (Personal true), six otherwise. Nummer is a QVariant because the tables are not all
// asked with the same type.
TErgebnis<TBriefadresse> T_dataGeschaeftsbriefe::adresse(const QString& Sql, const QVariant& Nummer, bool Personal)
{
    TBriefadresse a;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, Sql, {{QStringLiteral("NR"), Nummer}});
        q->open();
        // A number that is not found leaves all members empty and still counts as success, so the
        // caller has to look at the content.
        if (!q->eof()) {
            if (Personal) {
                a.Name = q->field(0).asString().trimmed() + QLatin1Char(' ') + q->field(1).asString().trimmed();
                a.Strasse = q->field(2).asString();
                a.Land = QStringLiteral("D");
                // PLZORT holds postcode and town in one text, which goes into Ort undivided. PLZ
                // and Bezeichnung stay empty.
                a.Ort = q->field(3).asString();
            } else {
                // Filled by position: the select order NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT
                // is the member order of TBriefadresse.
                a = {q->field(0).asString(), q->field(1).asString(), q->field(2).asString(),
                     q->field(3).asString(), q->field(4).asString(), q->field(5).asString()};
            }
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(kErzeugen, e);
    }
    return a;
}

TErgebnis<TBriefadresse> T_dataGeschaeftsbriefe::_Adresse_Von_Kunde(int KundenNr)
{
    // The customer number is bound as text, 10023 as "10023", while supplier and employee numbers
    // are bound as integers.
    return adresse(QStringLiteral("Select NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT From KUNDEN Where KUNDENNR = :NR"),
                   QString::number(KundenNr), false);
}

TErgebnis<TBriefadresse> T_dataGeschaeftsbriefe::_Adresse_Von_Lieferant(int LiefNr)
{
    return adresse(QStringLiteral("Select NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT From LIEFERST Where LIEFNR = :NR"),
                   LiefNr, false);
}

TErgebnis<TBriefadresse> T_dataGeschaeftsbriefe::_Adresse_Von_Personal(int PersNr)
{
    return adresse(QStringLiteral("Select NACHNAME, VORNAME, STRASSE, PLZORT From PERSONAL Where PERSNR = :NR"), PersNr,
                   true);
}
