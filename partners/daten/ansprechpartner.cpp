/*
 * Reads, writes and deletes one row of ANSPRECH, with the public fields of the object as the
 * working copy in between. A caller loads a row by number or fills the fields itself, then saves
 * or deletes; both of these take the key from the field NR, so it must be set first. Each
 * operation builds a local transaction on the stored connection. The three yes/no values are bool
 * in the object and the letters J and N in the table.
 */
#include "partners/daten/ansprechpartner.h"

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Counterpart of istJ: a value written through this reads back there as the same bool.
QString jn(bool wert)
{
    return wert ? QStringLiteral("J") : QStringLiteral("N");
}

// Trims first, so a J padded with blanks still counts. Other contents, such as N, a small j or an
// empty text, read as false.
bool istJ(const mv::db::Field& f)
{
    return f.asString().trimmed() == QLatin1String("J");
}

} // namespace

// Keeps the pointer without owning it; the connection must outlive the calls made on this object.
TAnsprechpartner::TAnsprechpartner(mv::db::Database* datenbank) : database(datenbank) {}

void TAnsprechpartner::_Laden(int Nr)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(database);
    t.setParams(datenzugriff::rcParameter());
    TransaktionsWaechter ta(&t);
    auto q = datenzugriff::abfrage(&t,
                                 QStringLiteral("Select NR, KUNDENNR, NAME, VORNAME, FUNKTION, TELEFON, FAX, EMAIL, "
                                                "MOBILTELEFON, BRIEFANREDE, NEWSLETTER_SPERRE, "
                                                "ANSPRECH_WEIHNACHTSGESCHENK, ANSPRECH_WEIHNACHTSKARTE From ANSPRECH "
                                                "Where NR = :NR"),
                                 {{QStringLiteral("NR"), Nr}});
    q->open();
    if (q->eof())
        throw mv::db::Error(QStringLiteral("Der Ansprechpartner %1 existiert nicht.").arg(Nr));
    NR = q->fieldByName(QStringLiteral("NR")).asInteger();
    bool zahl = false;
    // The number is handled as text in the table and as int here: ' 1200 ' becomes 1200, while
    // '12A' or an empty text leaves zahl false and raises the error below. At that point NR
    // already holds the new number and the text fields still have their former contents.
    KundenNr = q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed().toInt(&zahl);
    if (!zahl)
        throw mv::db::Error(QStringLiteral("'%1' ist keine gültige Kundennummer.")
                                .arg(q->fieldByName(QStringLiteral("KUNDENNR")).asString()));
    Name = q->fieldByName(QStringLiteral("NAME")).asString();
    Vorname = q->fieldByName(QStringLiteral("VORNAME")).asString();
    Funktion = q->fieldByName(QStringLiteral("FUNKTION")).asString();
    Telefon = q->fieldByName(QStringLiteral("TELEFON")).asString();
    Fax = q->fieldByName(QStringLiteral("FAX")).asString();
    EMail = q->fieldByName(QStringLiteral("EMAIL")).asString();
    Mobil = q->fieldByName(QStringLiteral("MOBILTELEFON")).asString();
    Briefanrede = q->fieldByName(QStringLiteral("BRIEFANREDE")).asString();
    NewsletterSperre = istJ(q->fieldByName(QStringLiteral("NEWSLETTER_SPERRE")));
    Weihnachtsgeschenk = istJ(q->fieldByName(QStringLiteral("ANSPRECH_WEIHNACHTSGESCHENK")));
    Weihnachtskarte = istJ(q->fieldByName(QStringLiteral("ANSPRECH_WEIHNACHTSKARTE")));
    q->close();
    // Nothing was written, so the read ends with zuruecknehmen() instead of a commit.
    ta.zuruecknehmen();
}

void TAnsprechpartner::_Speichern()
{
    mv::db::Transaction t;
    t.setDefaultDatabase(database);
    t.setParams(datenzugriff::rcParameter());
    TransaktionsWaechter ta(&t);
    // An existing row with this NR is overwritten in the listed columns, otherwise a row is added.
    // NR starts at 0 in a new object and would be stored as 0 if it were not set before.
    datenzugriff::ausfuehren(
        &t,
        QStringLiteral("Update Or Insert Into ANSPRECH ( NR, KUNDENNR, NAME, VORNAME, FUNKTION, TELEFON, FAX, EMAIL, "
                       "MOBILTELEFON, BRIEFANREDE, NEWSLETTER_SPERRE, ANSPRECH_WEIHNACHTSGESCHENK, "
                       "ANSPRECH_WEIHNACHTSKARTE) Values ( :NR, :KUNDENNR, :NAME, :VORNAME, :FUNKTION, :TELEFON, :FAX, "
                       ":EMAIL, :MOBILTELEFON, :BRIEFANREDE, :NEWSLETTER_SPERRE, :ANSPRECH_WEIHNACHTSGESCHENK, "
                       ":ANSPRECH_WEIHNACHTSKARTE) Matching (NR)"),
        {{QStringLiteral("NR"), NR},
         {QStringLiteral("KUNDENNR"), QString::number(KundenNr)},
         {QStringLiteral("NAME"), Name},
         {QStringLiteral("VORNAME"), Vorname},
         {QStringLiteral("FUNKTION"), Funktion},
         {QStringLiteral("TELEFON"), Telefon},
         {QStringLiteral("FAX"), Fax},
         {QStringLiteral("EMAIL"), EMail},
         {QStringLiteral("MOBILTELEFON"), Mobil},
         {QStringLiteral("BRIEFANREDE"), Briefanrede},
         {QStringLiteral("NEWSLETTER_SPERRE"), jn(NewsletterSperre)},
         {QStringLiteral("ANSPRECH_WEIHNACHTSGESCHENK"), jn(Weihnachtsgeschenk)},
         {QStringLiteral("ANSPRECH_WEIHNACHTSKARTE"), jn(Weihnachtskarte)}});
    ta.festschreiben();
}

// Goes by NR alone. The fields stay filled, so a later _Speichern() would insert the person again
// under the same number.
void TAnsprechpartner::_Loeschen()
{
    mv::db::Transaction t;
    t.setDefaultDatabase(database);
    t.setParams(datenzugriff::rcParameter());
    TransaktionsWaechter ta(&t);
    datenzugriff::ausfuehren(&t, QStringLiteral("Delete From ANSPRECH Where NR = :NR"), {{QStringLiteral("NR"), NR}});
    ta.festschreiben();
}
