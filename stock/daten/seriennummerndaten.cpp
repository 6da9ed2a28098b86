// Serial numbers: the list of one position, new rows and generation.
#include "stock/daten/seriennummerndaten.h"

#include <QSet>

#include <functional>
#include <memory>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// a handed-over number: the integer, or none for a blank text; a text that
// is no whole number gives -1 (matches no row: keys are above 0)
QVariant nummer(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    // toInt also fails when the number does not fit an int: " 12 " gives 12, while "12a" and
    // "3000000000" both give -1.
    const int n = t.toInt(&ok);
    return ok ? n : -1;
}

// one change of the dialog, committed in a short transaction of its own
TErgebnis<> speichern(const QString& Meldung, const std::function<void(mv::db::Transaction*)>& Arbeit)
{
    // Made without an owner, so the unique_ptr alone deletes it. It lives until the work has run
    // and the result has been formed.
    const std::unique_ptr<mv::db::Transaction> t(neueTransaktion(nullptr, QStringLiteral("ta_Seriennummern")));
    return _Transaktion_Ausfuehren(gebunden(t.get()), Meldung, [&] { Arbeit(t.get()); });
}

} // namespace

// Builds statement and bound values together. With FilterAuftrag on, AuftragNr "4711" and
// AuftragPos blank, the only condition added is "and s.AUFTRAG_NR = :AUFTRAG_NR", and Werte holds
// AUFTRAG_NR = 4711. With all filters off the list covers every row with a NUMMER above 0.
QString TSeriennummernDaten::Liste_Sql(const TSeriennummernZuordnung& z, QVariantMap& Werte)
{
    Werte.clear();
    QString sql = QStringLiteral("select s.* from SERIENNUMMERN s where s.NUMMER > 0");
    auto bedingung = [&](bool an, const QString& text, const char* spalte) {
        const QVariant v = nummer(text);
        // A condition and its value are added together or not at all, so no placeholder is left
        // without a value.
        if (!an || !v.isValid())
            return;
        // Only the fixed column names from the calls below become part of the statement text; what
        // the caller typed is bound as an integer.
        const QString name = QLatin1String(spalte);
        sql += QStringLiteral(" and s.") + name + QStringLiteral(" = :") + name;
        Werte.insert(name, v);
    };
    bedingung(z.FilterAuftrag, z.AuftragNr, "AUFTRAG_NR");
    bedingung(z.FilterAuftrag, z.AuftragPos, "AUFTRAG_POS");
    bedingung(z.FilterLieferschein, z.LieferscheinNr, "LIEFERSCHEIN_NR");
    bedingung(z.FilterLieferschein, z.LieferscheinPos, "LIEFERSCHEIN_POS");
    bedingung(z.FilterBestellung, z.BestellungNr, "BESTELLUNG_NR");
    bedingung(z.FilterBestellung, z.BestellungPos, "BESTELLUNG_POS");
    return sql + QStringLiteral(" order by s.NUMMER");
}

QVariantMap TSeriennummernDaten::Neue_Zeile_Bezuege(const TSeriennummernZuordnung& z)
{
    QVariantMap m;
    // All six columns are set to null first, because the insert statements name all of them and
    // need a value for each placeholder.
    for (const char* s : {"LIEFERSCHEIN_NR", "LIEFERSCHEIN_POS", "AUFTRAG_NR", "AUFTRAG_POS", "BESTELLUNG_NR", "BESTELLUNG_POS"})
        m.insert(QLatin1String(s), QVariant());
    // The document number decides for the pair: a position without a number is dropped, a number
    // with a blank position is kept with a null position. The same holds for the two pairs below.
    if (!z.LieferscheinNr.trimmed().isEmpty()) {
        m[QStringLiteral("LIEFERSCHEIN_NR")] = nummer(z.LieferscheinNr);
        m[QStringLiteral("LIEFERSCHEIN_POS")] = nummer(z.LieferscheinPos);
    }
    if (!z.AuftragNr.trimmed().isEmpty()) {
        m[QStringLiteral("AUFTRAG_NR")] = nummer(z.AuftragNr);
        m[QStringLiteral("AUFTRAG_POS")] = nummer(z.AuftragPos);
    }
    if (!z.BestellungNr.trimmed().isEmpty()) {
        m[QStringLiteral("BESTELLUNG_NR")] = nummer(z.BestellungNr);
        m[QStringLiteral("BESTELLUNG_POS")] = nummer(z.BestellungPos);
    }
    return m;
}

// Looks only at the customer's order number and position. The quantity is not tested; 0 passes and
// then yields no serial numbers.
QString TSeriennummernDaten::Generieren_Pruefen(const TSeriennummernZuordnung& z)
{
    if (z.KundeBestellNr.trimmed().isEmpty() || z.KundeBestellPos.trimmed().isEmpty())
        return QStringLiteral("Die Bestelldaten des Kunden (Bestellnummer /-position) sind unvollständig.");
    return QString();
}

// For order number "A77", position "2" and quantity 3 this gives A77-2-1, A77-2-2 and A77-2-3. A
// quantity of 0 or less gives an empty list.
QStringList TSeriennummernDaten::Seriennummern_Bilden(const TSeriennummernZuordnung& z)
{
    QStringList l;
    const QString vorne = z.KundeBestellNr.trimmed() + QLatin1Char('-') + z.KundeBestellPos.trimmed() + QLatin1Char('-');
    for (int i = 1; i <= z.Bestellmenge; ++i)
        l << vorne + QString::number(i);
    return l;
}

int TSeriennummernDaten::Neue_Nummer(mv::db::Transaction* t)
{
    auto p = prozedur(t, QStringLiteral("SP_GEN_SERIENNUMMERN_ID"));
    p->execProc();
    return p->paramByName(QStringLiteral("ID")).asInteger();
}

// Fills gaps instead of starting anew: if A77-2-2 is already listed and the quantity is 3, only
// A77-2-1 and A77-2-3 are written and 2 is returned. An incomplete order reference gives 0 without
// touching the database.
int TSeriennummernDaten::Generieren(mv::db::Transaction* t, const TSeriennummernZuordnung& z)
{
    if (!Generieren_Pruefen(z).isEmpty())
        return 0;
    QVariantMap werte;
    // "Already there" means among the rows of Liste_Sql, so the filters switched on in z decide
    // which existing numbers are seen.
    auto q = abfrage(t, Liste_Sql(z, werte), werte);
    q->open();
    QSet<QString> vorhanden;
    for (; !q->eof(); q->next())
        vorhanden.insert(q->fieldByName(QStringLiteral("SERIENNUMMER_VON")).asString());
    q->close();
    int neu = 0;
    const QVariantMap bezuege = Neue_Zeile_Bezuege(z);
    for (const QString& s : Seriennummern_Bilden(z)) {
        if (vorhanden.contains(s))
            continue;
        QVariantMap w = bezuege;
        // Drawn only after the check above, so skipped serial numbers use up no key.
        w.insert(QStringLiteral("NUMMER"), Neue_Nummer(t));
        w.insert(QStringLiteral("SERIENNUMMER_VON"), s);
        ausfuehren(t,
                   QStringLiteral("insert into SERIENNUMMERN (NUMMER, SERIENNUMMER_VON, LIEFERSCHEIN_NR, LIEFERSCHEIN_POS, "
                                  "AUFTRAG_NR, AUFTRAG_POS, BESTELLUNG_NR, BESTELLUNG_POS) values (:NUMMER, "
                                  ":SERIENNUMMER_VON, :LIEFERSCHEIN_NR, :LIEFERSCHEIN_POS, :AUFTRAG_NR, :AUFTRAG_POS, "
                                  ":BESTELLUNG_NR, :BESTELLUNG_POS)"),
                   w);
        vorhanden.insert(s);
        ++neu;
    }
    return neu;
}

TErgebnis<> TSeriennummernDaten::Feld_Speichern(int Nummer, const QString& Spalte, const QString& Wert)
{
    // the column name goes into the statement: only the editable ones
    static const QStringList kEditierbar{QStringLiteral("SERIENNUMMER_VON"), QStringLiteral("SERIENNUMMER_BIS"),
                                         QStringLiteral("BEMERKUNG")};
    // Refused before a transaction is opened, and as Abgelehnt, which keeps it apart from a
    // database failure. A further editable column must be added to the list above.
    if (!kEditierbar.contains(Spalte))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Spalte „%1“ der Seriennummern kann nicht bearbeitet werden.").arg(Spalte));
    return speichern(QStringLiteral("Problem beim Speichern der Seriennummer."), [&](mv::db::Transaction* t) {
        ausfuehren(t, QStringLiteral("update SERIENNUMMERN set ") + Spalte + QStringLiteral(" = :WERT where NUMMER = :NUMMER"),
                   {{QStringLiteral("WERT"), Wert}, {QStringLiteral("NUMMER"), Nummer}});
    });
}

TErgebnis<int> TSeriennummernDaten::Zeile_Anlegen(const TSeriennummernZuordnung& z)
{
    // Hides the helper nummer() in this body; the texts are converted in Neue_Zeile_Bezuege. The
    // lambda fills it by reference, and it is returned only if the save succeeded.
    int nummer = 0;
    const TErgebnis<> r = speichern(QStringLiteral("Problem beim Anlegen der Seriennummer."), [&](mv::db::Transaction* t) {
        QVariantMap w = Neue_Zeile_Bezuege(z);
        nummer = Neue_Nummer(t);
        w.insert(QStringLiteral("NUMMER"), nummer);
        // SERIENNUMMER_VON is not part of the insert; the text is entered afterwards through
        // Feld_Speichern with the key returned here.
        ausfuehren(t,
                   QStringLiteral("insert into SERIENNUMMERN (NUMMER, LIEFERSCHEIN_NR, LIEFERSCHEIN_POS, AUFTRAG_NR, "
                                  "AUFTRAG_POS, BESTELLUNG_NR, BESTELLUNG_POS) values (:NUMMER, :LIEFERSCHEIN_NR, "
                                  ":LIEFERSCHEIN_POS, :AUFTRAG_NR, :AUFTRAG_POS, :BESTELLUNG_NR, :BESTELLUNG_POS)"),
                   w);
    });
    if (!r)
        return r;
    return nummer;
}

TErgebnis<> TSeriennummernDaten::Zeile_Loeschen(int Nummer)
{
    return speichern(QStringLiteral("Problem beim Löschen der Seriennummer."), [&](mv::db::Transaction* t) {
        ausfuehren(t, QStringLiteral("delete from SERIENNUMMERN where NUMMER = :NUMMER"), {{QStringLiteral("NUMMER"), Nummer}});
    });
}

// The count is handed out only on success: if the third insert fails, the caller gets the failure
// and not 2. A successful 0 can mean that nothing was missing or that the order reference is
// incomplete; Generieren_Pruefen tells these apart.
TErgebnis<int> TSeriennummernDaten::Generieren_Speichern(const TSeriennummernZuordnung& z)
{
    int neu = 0;
    const TErgebnis<> r = speichern(QStringLiteral("Problem beim Generieren der Seriennummern."),
                                    [&](mv::db::Transaction* t) { neu = Generieren(t, z); });
    if (!r)
        return r;
    return neu;
}
