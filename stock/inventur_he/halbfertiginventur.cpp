// The stocktaking of semi-finished goods.
#include "stock/inventur_he/halbfertiginventur.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <optional>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/services/rtfhilfen.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/win1252.h"
#include "stock/inventur/pdaexport.h"

using namespace datenzugriff;

namespace {

// Manages count lists of semi-finished goods in the database, from creation to handing them over
// to stock counting. _Kopf_Anlegen yields the list number under which lines are generated from
// open orders or added singly; counted degrees and quantities are then recorded, valued, and,
// where the degree reached 100, copied into a stock count list. A list can also be written out as
// a file for handheld devices. The database methods share the transaction m_t and begin it anew
// themselves, so reads that feed a loop are finished before the loop writes. Failures reach the
// caller as a TErgebnis, as -1 with a message, or as an exception, depending on the method.
QString ersetzenOhneGross(QString t, const QString& alt, const QString& neu)
{
    return t.replace(alt, neu, Qt::CaseInsensitive);
}

} // namespace

TInventurHE::TInventurHE(mv::db::Transaction* transaktion) : m_t(transaktion) {}

// Turns an article text, possibly RTF, into a single line of at most 100 characters for
// TEILE_BEZEICHNUNG. Both ways of adding lines use it, so the same position gets the same text
// either way.
QString TInventurHE::Bezeichnung_Bereinigen(const QString& Text)
{
    QString t;
    _RTF_In_Text(Text, true, t);
    // The pair "\r\n" goes first, so a Windows line break becomes one space and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    // The order of the replacements matters. "A : B" first becomes "A:  B" with two spaces, and
    // the next step takes one of them, which leaves "A: B". A text already written as "A: B" ends
    // as "A:B".
    t = ersetzenOhneGross(t, QStringLiteral(" :"), QStringLiteral(": "));
    t = ersetzenOhneGross(t, QStringLiteral(": "), QStringLiteral(":"));
    t = ersetzenOhneGross(t, QStringLiteral("  "), QStringLiteral(" "));
    return t.left(100);
}

// Creates an empty, open list for the current year and returns its number. The number is drawn
// before the insert because the caller needs it to add lines. Titles are cut to 100 and 20
// characters instead of being refused. Database errors leave as exceptions.
int TInventurHE::_Kopf_Anlegen(const QString& Titel, const QString& TitelPda)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int nr = wert(m_t, QStringLiteral("select ID from SP_GEN_INVENTUR_HE_KOPF_ID")).toInt();
    ausfuehren(m_t,
               QStringLiteral("insert into INVENTUR_HE_KOPF (NUMMER, JAHR, ERSTELLT_AM, ERSTELLT_VON_PERSNR, TITEL, "
                              "TITEL_PDA, ERLEDIGT) values (:n, :j, :am, -1, :t, :tp, 'N')"),
               {{QStringLiteral("n"), nr},
                {QStringLiteral("j"), QDate::currentDate().year()},
                {QStringLiteral("am"), QDateTime::currentDateTime()},
                {QStringLiteral("t"), Titel.left(100)},
                {QStringLiteral("tp"), TitelPda.left(20)}});
    ta.festschreiben();
    return nr;
}

// Fills a list with the open order positions whose degree of completion fits Auswahl. The
// positions are first read completely and then written one by one, each in its own transaction, so
// one bad position does not undo the others. The result is the number of lines written, or an
// error if the reading or any line failed.
TErgebnis<int> TInventurHE::_ErzeugeInventurZaehlliste(int KopfNr, THEAuswahl Auswahl, const std::function<void(int, int)>& Schritt)
{
    // A position at 0 percent fits none of the choices. One at 45 is found by BegonnenUndFertig
    // and by the last case, one at 100 by NurFertig and BegonnenUndFertig. The text is a fixed
    // condition appended to the query, not user input.
    const QString grad = Auswahl == THEAuswahl::NurFertig ? QStringLiteral("f.RFERTIGUNGSGRAD >= 100.0")
                         : Auswahl == THEAuswahl::BegonnenUndFertig
                             ? QStringLiteral("f.RFERTIGUNGSGRAD > 0.0")
                             : QStringLiteral("f.RFERTIGUNGSGRAD > 0.0 and f.RFERTIGUNGSGRAD < 100.0");
    struct Position {
        QVariantMap werte;
        QString bez;
        double grad;
    };
    QList<Position> positionen;
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        // The coalesce calls keep rows with NULL fields in play: without them a missing AUFTRAGTYP
        // or LIEFERKZ would make the comparison unknown and drop the position. A missing
        // PREISMENGE counts as 1. With 10 ordered and 4 delivered, the open quantity is 6.
        auto q = abfrage(m_t,
                         QStringLiteral("select p.KUNDENNR, p.AUFTRAGNR, p.AUFPOS, p.BMENGE, p.LIEFMENGE, "
                                        "coalesce(p.BMENGE, 0) - coalesce(p.LIEFMENGE, 0) as OFFENEAUFTRAGSMENGE, "
                                        "p.ARTIKELBEZ, p.ARTIKELNR, p.BESTELLWERT, p.EINZELPREIS, p.PREISART, p.MEHNR, "
                                        "coalesce(p.PREISMENGE, 1), k.SUCHNAME, f.RFERTIGUNGSGRAD, me.MENG_EINH from "
                                        "AUFPOS p join AUFSTAMM s on s.AUFTRAGNR = p.AUFTRAGNR left outer join KUNDEN k "
                                        "on k.KUNDENNR = p.KUNDENNR cross join AUFPOS_GET_FERTSTATUS(p.AUFTRAGNR, "
                                        "p.AUFPOS) f left outer join MENGEINH me on me.NUMMER = p.MEHNR where "
                                        "upper(coalesce(s.AUFTRAGTYP, '')) <> upper('Mengenkontrakt') and p.PREISART = "
                                        "'A' and coalesce(p.LIEFERKZ, 'N') = 'N' and ")
                             + grad + QStringLiteral(" order by p.AUFTRAGNR, p.AUFPOS"));
        for (q->open(); !q->eof(); q->next()) {
            Position p;
            // The keys double as parameter names of the insert below, so a renamed key has to be
            // renamed there too. Fields 6 and 14 are missing from the map because text and degree
            // are still converted before writing.
            p.werte = {{QStringLiteral("KUNDENNR"), q->field(0).asString()},
                       {QStringLiteral("AUFTRAGNR"), q->field(1).asInteger()},
                       {QStringLiteral("AUFPOS"), q->field(2).asInteger()},
                       {QStringLiteral("BMENGE"), q->field(3).asDouble()},
                       {QStringLiteral("LIEFMENGE"), q->field(4).asDouble()},
                       {QStringLiteral("OFFENEAUFTRAGSMENGE"), q->field(5).asDouble()},
                       {QStringLiteral("TEILENR"), q->field(7).asString()},
                       {QStringLiteral("BESTELLWERT"), q->field(8).asDouble()},
                       {QStringLiteral("EINZELPREIS"), q->field(9).asDouble()},
                       {QStringLiteral("PREISART"), q->field(10).asString()},
                       {QStringLiteral("MEHNR"), q->field(11).asInteger()},
                       {QStringLiteral("PREISMENGE"), q->field(12).asDouble()},
                       {QStringLiteral("SUCHNAME"), q->field(13).asString()},
                       {QStringLiteral("MENG_EINH"), q->field(15).asString().left(10)}};
            p.bez = q->field(6).asString();
            p.grad = q->field(14).asDouble();
            positionen << p;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Die Ermittlung der offenen Aufträge für Inventurzählliste halbfertiger Erzeugnisse \"%1\" "
                           "konnte nicht geöffnet werden.\r\n")
                    .arg(KopfNr)
                + fehlerText(e),
            e);
    }
    // a position that fails is passed over; the first failure is the answer
    std::optional<TErgebnis<>> fehler;
    int geschrieben = 0;
    int zeile = 0;
    for (Position& p : positionen) {
        // The callback gets an index starting at 0 and the total, before the line is written.
        if (Schritt)
            Schritt(zeile++, int(positionen.size()));
        try {
            TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
            p.werte.insert(QStringLiteral("K"), KopfNr);
            p.werte.insert(QStringLiteral("BEZ"), Bezeichnung_Bereinigen(p.bez));
            // Rounding comes before the cast, which would otherwise just cut off: 66.7 is stored
            // as 67, not as 66.
            p.werte.insert(QStringLiteral("GRAD"), int(_Runden(0, p.grad)));
            // The computed degree goes into FERTIGUNGSGRAD_SYSTEM alone. FERTIGUNGSGRAD, the
            // quantity and the values start at 0, so the line counts as not yet recorded and
            // _Bewertung passes it over until a degree is entered.
            ausfuehren(m_t,
                       QStringLiteral("insert into INVENTUR_HE_LISTE (NUMMER_INVENTUR_HE_KOPF, KUNDENNR, SUCHNAME, TEILENR, "
                                      "TEILE_BEZEICHNUNG, AUFTRAGNR, AUFPOS, BMENGE, PREISART, BESTELLWERT, EINZELPREIS, "
                                      "LIEFMENGE, OFFENEAUFTRAGSMENGE, MEHNR, MENG_EINH, PREISMENGE, FERTIGUNGSGRAD_SYSTEM, "
                                      "FERTIGUNGSGRAD, ZAEHL_MENGE, BEWERTUNG, MATERIAL_KOSTEN, FERTIGUNGS_KOSTEN) values "
                                      "(:K, :KUNDENNR, :SUCHNAME, :TEILENR, :BEZ, :AUFTRAGNR, :AUFPOS, :BMENGE, :PREISART, "
                                      ":BESTELLWERT, :EINZELPREIS, :LIEFMENGE, :OFFENEAUFTRAGSMENGE, :MEHNR, :MENG_EINH, "
                                      ":PREISMENGE, :GRAD, 0, 0, 0, 0, 0)"),
                       p.werte);
            ta.festschreiben();
            ++geschrieben;
        } catch (const std::exception& e) {
            if (!fehler)
                fehler = TErgebnis<>::Fehler(
                    QStringLiteral("Beim Hinzufügen einer Eintragung in die Inventurzählliste \"%1\" für halbfertige "
                                   "Erzeugnisse ist ein Fehler aufgetreten: ")
                            .arg(KopfNr)
                        + fehlerText(e),
                    e);
        }
    }
    // An error here does not mean an empty list: the positions that succeeded are already
    // committed and stay.
    if (fehler)
        return *fehler;
    return geschrieben;
}

// Values one line: reads its counted data, lets the database procedure INVENTUR_HE_GET_WERT work
// out the value, adds last invoice and costs of the article, and writes everything back. Reading
// and writing share one transaction, so a failure leaves the line's former valuation in place.
TErgebnis<> TInventurHE::_Bewerten(int ZeilenNr)
{
    return _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Problem beim Bewerten der Inventurdaten."),
        [&] {
            auto z = abfrage(m_t,
                             QStringLiteral("select AUFTRAGNR, AUFPOS, FERTIGUNGSGRAD, ZAEHL_MENGE, BMENGE, BESTELLWERT, "
                                            "TEILENR, PREISMENGE, OFFENEAUFTRAGSMENGE, INV_ERFASST_DATUM from "
                                            "INVENTUR_HE_LISTE where NUMMER = :n"),
                             {{QStringLiteral("n"), ZeilenNr}});
            z->open();
            // A line that no longer exists is not an error; the step ends without writing.
            if (z->eof())
                return;
            QVariantMap w;
            // The names are matched to the selected columns by position. Changing the column list
            // above means changing this array and the loop's bound of 10 with it.
            const char* namen[] = {"I_IAUFTRAG_NR", "I_IAUFPOS",        "I_IFERTIGUNGSGRAD", "I_DZAEHLMENGE",
                                   "I_DBMENGE",     "I_DBESTELLWERT",   "I_CARTIKELNR",      "I_DPREISMENGE",
                                   "I_DOFFENEMENGE", "I_DZAEHLDATUM"};
            for (int i = 0; i < 10; ++i)
                w.insert(QLatin1String(namen[i]), z->field(i).value());
            z->close();
            auto p = abfrage(m_t,
                             QStringLiteral("select O_DWERT, O_DEINZELPREIS, O_IPREISSATZNR from INVENTUR_HE_GET_WERT("
                                            ":I_IAUFTRAG_NR, :I_IAUFPOS, :I_IFERTIGUNGSGRAD, :I_DZAEHLMENGE, :I_DBMENGE, "
                                            ":I_DBESTELLWERT, :I_CARTIKELNR, :I_DPREISMENGE, :I_DOFFENEMENGE, "
                                            ":I_DZAEHLDATUM)"),
                             w);
            p->open();
            const double wertZeile = p->field(0).asDouble();
            // NULL for the price record means that no price was found. It is stored as -1, and the
            // price is then set to 0 whatever the procedure returned in that column.
            const int satz = p->field(2).isNull() ? -1 : p->field(2).asInteger();
            const double preis = satz == -1 ? 0.0 : p->field(1).asDouble();
            p->close();
            // the article's last invoice and its cost calculation
            QVariant rechNr, rechDatum;
            auto r = abfrage(m_t, QStringLiteral("select OC_RECHNR, OC_RECHDATUM from ARTIKEL_GET_LETZTE_RECHNUNG(:a)"),
                             {{QStringLiteral("a"), w.value(QStringLiteral("I_CARTIKELNR"))}});
            r->open();
            if (!r->eof()) {
                bool ok = false;
                // The invoice number arrives as text and is stored just when it is a whole number:
                // " 4711 " gives 4711, while a text with letters leaves rechNr empty.
                const int nr = r->field(0).asString().trimmed().toInt(&ok);
                if (ok)
                    rechNr = nr;
                const QString d = r->field(1).asString().trimmed();
                // An empty text stays an empty value, because the cast to timestamp in the update
                // could not convert it and would fail the whole valuation.
                if (!d.isEmpty())
                    rechDatum = d;
            }
            r->close();
            // Without a cost calculation for the article the costs are written as 0, which also
            // overwrites costs from an earlier valuation.
            double matKosten = 0, fertKosten = 0;
            auto k = abfrage(m_t, QStringLiteral("select first 1 ODMATKOSTEN, ODFERTKOSTEN from KOSTKALK_GET_TEILEKOSTEN(:a)"),
                             {{QStringLiteral("a"), w.value(QStringLiteral("I_CARTIKELNR"))}});
            k->open();
            if (!k->eof()) {
                matKosten = k->field(0).asDouble();
                fertKosten = k->field(1).asDouble();
            }
            k->close();
            ausfuehren(m_t,
                       QStringLiteral("update INVENTUR_HE_LISTE set BEWERTUNG = :w, ARTIKEL_PREIS = :p, "
                                      "ARTIKEL_PREIS_SATZ_NR = :s, LETZTE_RECHNR = :rn, LETZTE_RECH_DRUCK_DATUM = "
                                      "cast(:rd as timestamp), MATERIAL_KOSTEN = :mk, FERTIGUNGS_KOSTEN = :fk where "
                                      "NUMMER = :n"),
                       {{QStringLiteral("w"), wertZeile},
                        {QStringLiteral("p"), preis},
                        {QStringLiteral("s"), satz},
                        {QStringLiteral("rn"), rechNr},
                        {QStringLiteral("rd"), rechDatum},
                        {QStringLiteral("mk"), matKosten},
                        {QStringLiteral("fk"), fertKosten},
                        {QStringLiteral("n"), ZeilenNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Values the lines of a list that the given view shows and returns how many were valued. The first
// line that fails ends the run with its error; lines valued before it keep their new values, since
// _Bewerten commits line by line.
TErgebnis<int> TInventurHE::_Bewertung(int KopfNr, const THEAnsicht& Ansicht, bool NurOhneWert,
                            const std::function<void(int, int)>& Schritt)
{
    struct Zeile {
        int nummer;
        int grad;
        double wert;
    };
    // Just the fields needed for the decision are collected, and the read is committed before the
    // loop, because _Bewerten starts its own transaction on the same m_t.
    QList<Zeile> zeilen;
    {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        auto q = abfrage(m_t, Zeilen_Sql(Ansicht), {{QStringLiteral("nummer_inventur_he_kopf"), KopfNr}});
        for (q->open(); !q->eof(); q->next())
            zeilen << Zeile{q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                            q->fieldByName(QStringLiteral("FERTIGUNGSGRAD")).asInteger(),
                            q->fieldByName(QStringLiteral("BEWERTUNG")).asDouble()};
        q->close();
        ta.festschreiben();
    }
    int bewertet = 0;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (Schritt)
            Schritt(i, int(zeilen.size()));
        const Zeile& z = zeilen[i];
        // Lines without a recorded degree are skipped. With NurOhneWert, a line at degree 50 and
        // value 120 is skipped too, while one at degree 50 and value 0 is valued, even if an
        // earlier run arrived at that 0.
        if (z.grad <= 0 || (NurOhneWert && z.wert != 0.0))
            continue;
        if (const TErgebnis<> r = _Bewerten(z.nummer); !r)
            return r;  // the valuation ends here
        ++bewertet;
    }
    return bewertet;
}

// Adds a single order position to a list by hand and returns the new line's number, or -1 with the
// reason in Meldung. Unlike the generated list it does not ask for delivery state, price type or
// degree. Database errors are not turned into a Meldung but leave as exceptions.
int TInventurHE::_Position_Hinzufuegen(int KopfNr, const QString& Auftrag, const QString& Position, QString& Meldung)
{
    Meldung.clear();
    bool okA = false, okP = false;
    const int auftrag = Auftrag.trimmed().toInt(&okA);
    const int pos = Position.trimmed().toInt(&okP);
    // Both texts must be whole numbers after trimming: " 12 " is accepted, "12a" and an empty text
    // are not.
    if (!okA || !okP) {
        Meldung = QStringLiteral("Die von Ihnen eingegebenen Auftragsdaten sind ungültig.");
        return -1;
    }
    const QString schluessel = QStringLiteral("%1/%2").arg(auftrag).arg(pos);
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    // A position may appear once per list. The check and the insert lie in the same transaction,
    // and the refusals return before anything is written.
    if (wert(m_t,
             QStringLiteral("select count(*) from INVENTUR_HE_LISTE where NUMMER_INVENTUR_HE_KOPF = :k and AUFTRAGNR = :a "
                            "and AUFPOS = :p"),
             {{QStringLiteral("k"), KopfNr}, {QStringLiteral("a"), auftrag}, {QStringLiteral("p"), pos}})
            .toInt()
        > 0) {
        Meldung = QStringLiteral("Die Auftragsnummer \"%1\" ist bereits in der Inventurzählliste vorhanden.").arg(schluessel);
        return -1;
    }
    // Here the procedure for the degree is joined with a left outer join, so a position for which
    // it returns no row is still found. If several records share the order and position number,
    // the one with the lowest NUMMER is taken.
    auto q = abfrage(m_t,
                     QStringLiteral("select first 1 p.KUNDENNR, k.SUCHNAME, p.ARTIKELNR, p.ARTIKELBEZ, p.BMENGE, p.PREISART, "
                                    "p.BESTELLWERT, p.EINZELPREIS, p.LIEFMENGE, coalesce(p.BMENGE, 0) - "
                                    "coalesce(p.LIEFMENGE, 0), p.MEHNR, me.MENG_EINH, coalesce(p.PREISMENGE, 1), "
                                    "f.RFERTIGUNGSGRAD from AUFPOS p left outer join MENGEINH me on me.NUMMER = p.MEHNR "
                                    "left outer join KUNDEN k on k.KUNDENNR = p.KUNDENNR left outer join "
                                    "AUFPOS_GET_FERTSTATUS(p.AUFTRAGNR, p.AUFPOS) f on 1 = 1 where p.AUFTRAGNR = :a and "
                                    "p.AUFPOS = :p order by p.NUMMER"),
                     {{QStringLiteral("a"), auftrag}, {QStringLiteral("p"), pos}});
    q->open();
    if (q->eof()) {
        Meldung = QStringLiteral("Der Auftrag \"%1\" ist nicht vorhanden.").arg(schluessel);
        return -1;
    }
    // The number is drawn beforehand, unlike in the generated list, whose insert names no NUMMER,
    // because this method has to return it.
    const int nr = wert(m_t, QStringLiteral("select ID from SP_GEN_INVENTUR_HE_LISTE_ID")).toInt();
    // The values are picked by column position and must be read before q is closed. The remaining
    // degree and amount columns start at 0, as in a generated line.
    const QVariantMap w{{QStringLiteral("n"), nr},
                        {QStringLiteral("k"), KopfNr},
                        {QStringLiteral("a"), auftrag},
                        {QStringLiteral("p"), pos},
                        {QStringLiteral("kd"), q->field(0).asString()},
                        {QStringLiteral("such"), q->field(1).asString()},
                        {QStringLiteral("teil"), q->field(2).asString()},
                        {QStringLiteral("bez"), Bezeichnung_Bereinigen(q->field(3).asString())},
                        {QStringLiteral("bm"), q->field(4).asDouble()},
                        {QStringLiteral("pa"), q->field(5).asString().left(1)},
                        {QStringLiteral("bw"), q->field(6).asDouble()},
                        {QStringLiteral("ep"), q->field(7).asDouble()},
                        {QStringLiteral("lm"), q->field(8).asDouble()},
                        {QStringLiteral("om"), q->field(9).asDouble()},
                        {QStringLiteral("meh"), q->field(10).asInteger()},
                        {QStringLiteral("me"), q->field(11).asString().left(10)},
                        {QStringLiteral("pm"), q->field(12).asDouble()},
                        {QStringLiteral("g"), int(_Runden(0, q->field(13).asDouble()))}};
    q->close();
    ausfuehren(m_t,
               QStringLiteral("insert into INVENTUR_HE_LISTE (NUMMER, NUMMER_INVENTUR_HE_KOPF, AUFTRAGNR, AUFPOS, KUNDENNR, "
                              "SUCHNAME, TEILENR, TEILE_BEZEICHNUNG, BMENGE, PREISART, BESTELLWERT, EINZELPREIS, LIEFMENGE, "
                              "OFFENEAUFTRAGSMENGE, MEHNR, MENG_EINH, PREISMENGE, FERTIGUNGSGRAD_SYSTEM, FERTIGUNGSGRAD, "
                              "ZAEHL_MENGE, BEWERTUNG, MATERIAL_KOSTEN, FERTIGUNGS_KOSTEN) values (:n, :k, :a, :p, :kd, "
                              ":such, :teil, :bez, :bm, :pa, :bw, :ep, :lm, :om, :meh, :me, :pm, :g, 0, 0, 0, 0, 0)"),
               w);
    ta.festschreiben();
    return nr;
}

// Deleting a number that does not exist changes nothing and is not reported.
void TInventurHE::_Zeile_Entfernen(int ZeilenNr)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    ausfuehren(m_t, QStringLiteral("delete from INVENTUR_HE_LISTE where NUMMER = :n"), {{QStringLiteral("n"), ZeilenNr}});
    ta.festschreiben();
}

// Short form that records degree and quantity and leaves date, employees and device as they are.
// Returns false for a degree outside 0 to 100, for a negative quantity, or when no line has this
// number. BEWERTUNG is not recalculated, so a value from before stays until _Bewerten runs for the
// line.
bool TInventurHE::_Erfassung_Schreiben(int ZeilenNr, int Fertigungsgrad, double Zaehlmenge)
{
    if (Fertigungsgrad < 0 || Fertigungsgrad > 100 || Zaehlmenge < 0)
        return false;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(m_t,
                             QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = :g, ZAEHL_MENGE = :m where "
                                            "NUMMER = :n"),
                             {{QStringLiteral("g"), Fertigungsgrad},
                              {QStringLiteral("m"), Zaehlmenge},
                              {QStringLiteral("n"), ZeilenNr}});
    ta.festschreiben();
    return n == 1;
}

// Full form, which also writes date, employees and device. Fields left empty in e are written as
// empty values, so it overwrites details recorded earlier; the other overload is the one that
// preserves them.
bool TInventurHE::_Erfassung_Schreiben(int ZeilenNr, const THEErfassung& e)
{
    const QString geraet = e.Geraet.trimmed();
    // A device name longer than 20 characters is refused instead of shortened, in contrast to the
    // titles in _Kopf_Anlegen.
    if (e.Fertigungsgrad < 0 || e.Fertigungsgrad > 100 || e.Zaehlmenge < 0 || geraet.size() > 20)
        return false;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    // Numbers above 0 must exist in PERSONAL. 0 and negative numbers mean "no employee" and pass
    // without a query.
    for (int pers : {e.PersonalNr1, e.PersonalNr2})
        if (pers > 0
            && wert(m_t, QStringLiteral("select count(*) from PERSONAL where PERSNR = :p"), {{QStringLiteral("p"), pers}})
                   .toInt()
                   == 0)
            return false;
    // Stores "no employee" as an empty value and not as 0, the form that _Uebernahme expects when
    // it reads PERSONAL_NR_1.
    auto oderLeer = [](int nr) { return nr > 0 ? QVariant(nr) : QVariant(); };
    const int n = ausfuehren(
        m_t,
        QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = :g, ZAEHL_MENGE = :m, INV_ERFASST_DATUM = :d, "
                       "PERSONAL_NR_1 = :p1, PERSONAL_NR_2 = :p2, PDA_GERAETE_ID = :geraet where NUMMER = :n"),
        {{QStringLiteral("g"), e.Fertigungsgrad},
         {QStringLiteral("m"), e.Zaehlmenge},
         {QStringLiteral("d"), e.Datum.isValid() ? QVariant(e.Datum) : QVariant()},
         {QStringLiteral("p1"), oderLeer(e.PersonalNr1)},
         {QStringLiteral("p2"), oderLeer(e.PersonalNr2)},
         {QStringLiteral("geraet"), geraet.isEmpty() ? QVariant() : QVariant(geraet)},
         {QStringLiteral("n"), ZeilenNr}});
    ta.festschreiben();
    // The update filters on NUMMER, so a count other than 1 means that the line was not there.
    return n == 1;
}

QString TInventurHE::_Titel(int KopfNr)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const QString t = wert(m_t, QStringLiteral("select O_CTITEL from GET_TITEL_INVENTUR_HE(:n)"),
                           {{QStringLiteral("n"), KopfNr}})
                          .toString();
    ta.festschreiben();
    return t;
}

// Lets a database procedure delete the list and reports three outcomes: an error if the call
// failed, false if the procedure did not confirm the deletion with "J", and true if it did.
// Naechste receives the list number that the procedure names as the next one.
TErgebnis<bool> TInventurHE::_Loeschen(int KopfNr, int& Naechste)
{
    bool geloescht = false;
    Naechste = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        m_t, QStringLiteral("Beim Löschen der Inventurliste %1 ist ein Fehler aufgetreten.").arg(KopfNr),
        [&] {
            auto p = abfrage(m_t, QStringLiteral("select O_CDELETE_ERFOLGREICH, O_INEXT_INVENTURLISTEN_NR from "
                                                 "DELETE_INVENTUR_HE(:n)"),
                             {{QStringLiteral("n"), KopfNr}});
            p->open();
            geloescht = p->field(0).asString() == QLatin1String("J");
            Naechste = p->field(1).asInteger();
            p->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r) {
        // The step may have set Naechste before the transaction failed at its end, so the number
        // is withdrawn again.
        Naechste = -1;
        return r;
    }
    return geloescht;
}

// Copies the lines of a list counted at 100 percent into the stock count list ZielListe and
// returns how many were copied now, or -1 with Meldung. Lines are committed singly: after a
// failure at the third, the first two stay copied, and a repeated run skips them by their mark and
// continues with the third. Errors while reading the lines leave as exceptions, since the try
// block covers just the writing.
int TInventurHE::_Uebernahme(int HeKopfNr, const QString& ZielListe, THEZielort Regel, int ZielLagerort,
                             QString& Meldung, const std::function<void(int, int, const QString&)>& Schritt)
{
    Meldung.clear();
    if (HeKopfNr <= 0) {
        Meldung = QStringLiteral("Bitte wählen Sie eine gültige Inventur-Zählliste \"Halbfertige Erzeugnisse\" aus.");
        return -1;
    }
    bool ok = false;
    const int ziel = ZielListe.trimmed().toInt(&ok);
    const QString zielFalsch = QStringLiteral("Bitte wählen Sie eine gültige Inventur-Zählliste (Stamm) aus.");
    if (!ok) {
        Meldung = zielFalsch;
        return -1;
    }
    struct Zeile {
        int nummer, auftrag, pos, meh, pers;
        QString teil, bez;
        // Quantity and date are kept as QVariant, so they reach the target line as they were read,
        // without a conversion that would turn a missing value into a number.
        QVariant menge;
        QVariant datum;
        bool uebernommen;
    };
    QList<Zeile> zeilen;
    {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        if (wert(m_t, QStringLiteral("select count(*) from INVENTUR_KOPF where NUMMER = :n"), {{QStringLiteral("n"), ziel}})
                .toInt()
            == 0) {
            Meldung = zielFalsch;
            return -1;
        }
        if (Regel == THEZielort::Gewaehlt && ZielLagerort < 0) {
            Meldung = QStringLiteral("Bitte wählen Sie einen gültigen Ziellagerort aus.");
            return -1;
        }
        // The counted FERTIGUNGSGRAD decides here, not FERTIGUNGSGRAD_SYSTEM: a line the system
        // holds to be at 80 is taken over once it was counted at 100.
        auto q = abfrage(m_t,
                         QStringLiteral("select NUMMER, AUFTRAGNR, AUFPOS, MEHNR, PERSONAL_NR_1, TEILENR, "
                                        "TEILE_BEZEICHNUNG, ZAEHL_MENGE, INV_ERFASST_DATUM, INVENTUR_LISTE_SATZ_NR from "
                                        "INVENTUR_HE_LISTE where NUMMER_INVENTUR_HE_KOPF = :k and FERTIGUNGSGRAD >= 100 "
                                        "order by NUMMER"),
                         {{QStringLiteral("k"), HeKopfNr}});
        for (q->open(); !q->eof(); q->next())
            // a line counted without employee has none (NULL), never employee 0
            zeilen << Zeile{q->field(0).asInteger(),     q->field(1).asInteger(), q->field(2).asInteger(),
                            q->field(3).asInteger(),     q->field(4).isNull() ? -1 : q->field(4).asInteger(), q->field(5).asString(),
                            q->field(6).asString(),      q->field(7).value(),     q->field(8).value(),
                            !q->field(9).isNull()};
        q->close();
        ta.festschreiben();
    }
    int uebernommen = 0;
    for (int i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        // The callback also runs for lines that are skipped next, so the progress refers to the
        // whole list and not to the returned count.
        if (Schritt)
            Schritt(i, int(zeilen.size()), z.teil);
        if (z.uebernommen)
            continue;
        // Declared outside the try block because the error message uses it; it is still 0 if the
        // failure comes before a number was drawn.
        int neu = 0;
        try {
            TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
            int ort = 0;
            QString name;
            bool gefunden = false;
            // Runs a query that yields number and name of a location and takes its first row.
            // Without a row, gefunden stays false and the fallback after the switch applies.
            auto ortLesen = [&](const QString& sql, const QVariantMap& w) {
                auto o = abfrage(m_t, sql, w);
                o->open();
                if (!o->eof()) {
                    ort = o->field(0).asInteger();
                    name = o->field(1).asString();
                    gefunden = true;
                }
                o->close();
            };
            switch (Regel) {
            case THEZielort::Stammlagerort:
                // The inner join yields no row if the article is unknown or its location does not
                // exist, and the line then goes to the fallback location.
                ortLesen(QStringLiteral("select lo.NUMMER, lo.LAGERORT from ARTIKEL a join LAGERORT lo on lo.NUMMER = "
                                        "a.LAGERORTNR where a.ARTIKELNR = :a"),
                         {{QStringLiteral("a"), z.teil}});
                break;
            case THEZielort::Sonstiger:
            case THEZielort::Gewaehlt:
                // Both rules look up a number: Sonstiger uses the fixed 0, Gewaehlt the caller's
                // choice. The name is read along because the count line stores it beside the
                // number.
                ortLesen(QStringLiteral("select NUMMER, LAGERORT from LAGERORT where NUMMER = :n"),
                         {{QStringLiteral("n"), Regel == THEZielort::Sonstiger ? 0 : ZielLagerort}});
                break;
            case THEZielort::Produktionsbemerkung: {
                const QString bem = wert(m_t,
                                         QStringLiteral("select first 1 PRODUKTIONSBEMERKUNG from AUFPOS where AUFTRAGNR "
                                                        "= :a and AUFPOS = :p and PREISART = 'A'"),
                                         {{QStringLiteral("a"), z.auftrag}, {QStringLiteral("p"), z.pos}})
                                        .toString();
                // The location is expected in the first line of the remark. "Regal 7\r\nrest"
                // gives "Regal 7", which is then compared with the location names without regard
                // to case and outer spaces. An empty first line skips the search.
                const QString erste = bem.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
                if (!erste.isEmpty())
                    ortLesen(QStringLiteral("select first 1 NUMMER, LAGERORT from LAGERORT where "
                                            "upper(trim(LAGERORT)) = upper(trim(:t)) order by NUMMER"),
                             {{QStringLiteral("t"), erste.left(50)}});
                break;
            }
            }
            // A line is not lost for want of a location. If the rule finds none, it is booked on
            // location 0 under this fixed name.
            if (!gefunden) {
                ort = 0;
                name = QStringLiteral("Sonstiger Lagerort");
            }
            // The number is needed twice, as key of the new count line and as the mark in the
            // source line.
            neu = wert(m_t, QStringLiteral("select NEXT_ID from INVENTUR_LISTE_NEXTNUMMER")).toInt();
            // the count line and the mark that keeps it from a second takeover, together
            ausfuehren(m_t,
                       QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                                      "TEILEART, TEILENR, BESTAND_LAGERORT, INV_ERFASST_MENGE, INV_ERFASST_DATUM, "
                                      "INV_ERFASST_PERSNR, MEH_NUMMER, TEILE_BEZEICHNUNG, BEWERTUNG_GRAD, "
                                      "INV_GEBUCHT_ERLEDIGT, LAGERORT_GRUPPE, LAGERORT_LEER, LAGERORT_SELEKTIERT, "
                                      "CHARGENNUMMER) values (:n, :k, :o, :name, 'A', :teil, -1, :m, :d, :p, :meh, :bez, "
                                      "100, 'N', 'N', 'N', 'J', 0)"),
                       {{QStringLiteral("n"), neu},
                        {QStringLiteral("k"), ziel},
                        {QStringLiteral("o"), ort},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("teil"), z.teil},
                        {QStringLiteral("m"), z.menge},
                        {QStringLiteral("d"), z.datum},
                        {QStringLiteral("p"), z.pers > 0 ? QVariant(z.pers) : QVariant(QMetaType::fromType<int>())},
                        {QStringLiteral("meh"), z.meh},
                        {QStringLiteral("bez"), z.bez}});
            // The filled INVENTUR_LISTE_SATZ_NR is what z.uebernommen reads on the next run. If
            // this update stood in a separate transaction, a failure between the two could lead to
            // the same goods being counted twice.
            ausfuehren(m_t,
                       QStringLiteral("update INVENTUR_HE_LISTE set INVENTUR_LISTE_SATZ_NR = :s, INVENTUR_LISTE_KOPF_NR = "
                                      ":k where NUMMER = :n"),
                       {{QStringLiteral("s"), neu}, {QStringLiteral("k"), ziel}, {QStringLiteral("n"), z.nummer}});
            ta.festschreiben();
            ++uebernommen;
        } catch (const std::exception& e) {
            Meldung = QStringLiteral("Problem beim Einfügen der Inventurdaten HE aus Satznummer %1:\r\n").arg(neu)
                      + fehlerText(e);
            return -1;
        }
    }
    return uebernommen;
}

// Builds the file content for the handheld devices: lines starting with "#" that describe the
// list, then a row of column titles, then one row per position, with quoted fields separated by
// semicolons. The text is converted to Windows-1252 at the end.
QByteArray TInventurHE::_PDA_Inhalt(int KopfNr)
{
    const QString crlf = QStringLiteral("\r\n");
    auto zitiert = [](const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); };
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    QString t;
    auto k = abfrage(m_t, QStringLiteral("select NUMMER, JAHR, TITEL, TITEL_PDA from INVENTUR_HE_KOPF where NUMMER = :n"),
                     {{QStringLiteral("n"), KopfNr}});
    k->open();
    // Without a header record the description lines are still written, with empty title and year,
    // so the layout of the file stays the same.
    const bool da = !k->eof();
    t += QStringLiteral("# VERSION = 2") + crlf;
    t += QStringLiteral("# KOPF_NUMMER = ") + QString::number(KopfNr) + crlf;
    t += QStringLiteral("# TITEL = ") + (da ? k->field(2).asString() : QString()) + crlf;
    t += QStringLiteral("# TITEL_PDA = ") + (da ? k->field(3).asString() : QString()) + crlf;
    t += QStringLiteral("# JAHR = ") + (da && !k->field(1).isNull() ? QString::number(k->field(1).asInteger()) : QString())
         + crlf;
    k->close();
    QStringList titel;
    for (const char* s : {"Kopf-Nummer", "Nummer (Barcode)", "AuftragNrPos", "Artikelnummer", "Teilebezeichnung",
                          "Fertigungsgrad_System"})
        titel << zitiert(QString::fromUtf8(s));
    t += titel.join(QLatin1Char(';')) + crlf;
    // Sorted by order and position, with NUMMER as the last key so that equal positions keep a
    // stable order.
    auto q = abfrage(m_t,
                     QStringLiteral("select NUMMER, AUFTRAGNR, AUFPOS, TEILENR, TEILE_BEZEICHNUNG, FERTIGUNGSGRAD_SYSTEM "
                                    "from INVENTUR_HE_LISTE where NUMMER_INVENTUR_HE_KOPF = :k order by AUFTRAGNR, AUFPOS, "
                                    "NUMMER"),
                     {{QStringLiteral("k"), KopfNr}});
    for (q->open(); !q->eof(); q->next()) {
        QString bez = q->field(4).asString();
        // The fields are wrapped in double quotes without any escaping, so a quote inside the text
        // would end the field early; it becomes an apostrophe. Line breaks would split the row and
        // turn into spaces, again with the pair first so that it yields one space.
        bez.replace(QLatin1Char('"'), QLatin1Char('\'')).replace(crlf, QStringLiteral(" "))
            .replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\t'), QLatin1Char(' '));
        // The values must follow the order of the column titles above. Order 4711, position 2 is
        // written as "A4711P2"; a missing system degree gives an empty quoted field.
        const QStringList werte{QString::number(KopfNr),
                                QString::number(q->field(0).asInteger()),
                                QStringLiteral("A%1P%2").arg(q->field(1).asInteger()).arg(q->field(2).asInteger()),
                                q->field(3).asString(),
                                bez,
                                q->field(5).isNull() ? QString() : QString::number(q->field(5).asInteger())};
        QStringList z;
        for (const QString& w : werte)
            z << zitiert(w);
        t += z.join(QLatin1Char(';')) + crlf;
    }
    q->close();
    ta.festschreiben();
    return mv::text::toWin1252(t);
}

// Writes the list as one file per device and returns the paths of the files that were written. An
// empty result means that a check refused the export or that no file could be written.
QStringList TInventurHE::_PDA_Export(const QString& Ordner, const QStringList& Geraete, int KopfNr, QString& Meldung)
{
    QStringList dateien;
    Meldung.clear();
    QStringList geraete;
    // Devices whose name is empty after Geraetename_Sicher are dropped before the check, so a list
    // of unusable names is treated like no devices at all.
    for (const QString& g : Geraete)
        if (!TPdaExport::Geraetename_Sicher(g).isEmpty())
            geraete << TPdaExport::Geraetename_Sicher(g);
    if (geraete.isEmpty()) {
        Meldung = QStringLiteral("Es liegen keine PDA-Geräte-Eintragungen in der INI-Datei vor.");
        return dateien;
    }
    if (Ordner.isEmpty() || !QFileInfo(Ordner).isDir()) {
        Meldung = QStringLiteral("Das Export-Verzeichnis \"") + Ordner
                  + QStringLiteral(" \"für PDAs ist nicht eingerichtet oder nicht gültig.");
        return dateien;
    }
    // Built once before the loop, so the devices receive the same data even if the list changes in
    // the meantime.
    const QByteArray inhalt = _PDA_Inhalt(KopfNr);
    for (const QString& g : geraete) {
        // the count lists' writer: safe device name, fresh number, the whole content or nothing
        const QString pfad = TPdaExport::_Datei_Schreiben(Ordner, g, QStringLiteral("IVZLHE"), KopfNr, inhalt, FrischeNummer);
        // A device that fails does not stop the others. Meldung is replaced at each pass and so
        // describes the last device; which files exist is told by the returned list.
        if (!pfad.isEmpty()) {
            dateien << pfad;
            Meldung = QStringLiteral("Die Inventurdaten der Zählliste für halbfertige Erzeugnisse %1 wurden in die Datei \"")
                          .arg(KopfNr)
                      + pfad + QStringLiteral(" geschrieben.\r\nLaden Sie nun die Datei auf das PDA.");
        } else {
            Meldung = QStringLiteral("Die Inventurdaten der Zählliste %1 konnten nicht erfolgreich geschrieben werden.")
                          .arg(KopfNr);
        }
    }
    return dateien;
}
