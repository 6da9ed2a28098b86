// Quotation positions: appending a row with its price, VAT and values, the
// subtotal of percentage rows, master articles with their price rows and
// pre-calculation articles with their scale prices.
#include <QDateTime>
#include <memory>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebot/dienstzugriff.h"

using namespace datenzugriff;

// Builds quotation positions and computes their values. _Neue_AngebotPos is the common path: it
// completes a row with subtotal, customer data, foreign description and VAT, computes it and hands
// it to _Insert_Angebotsposition. The two Einfuegen methods first read their price rows
// completely, then send them through that path one by one while a TZeilenlauf collects the
// outcomes. Helpers here open their own transaction on ta_View or ta_Exec, so they are called
// before or after another block on the same transaction, not within it.
QString T_dataAngebot::_Positionsart(const QString& Typ)
{
    const QString t = Typ.trimmed().toUpper();
    // These five kinds count as the article kind: " b " becomes "A". Other kinds come back trimmed
    // and in upper case, so "z" becomes "Z".
    if (t == QLatin1String("A") || t == QLatin1String("B") || t == QLatin1String("E") || t == QLatin1String("K")
        || t == QLatin1String("D"))
        return QStringLiteral("A");
    return t;
}

// Supplies the rows for _Summe_Bis_Position in position order, with NUMMER deciding between rows
// that share a position. It has no catch: a database error reaches the caller, so call it inside a
// try as _Neue_AngebotPos does.
QList<TSummenZeile> T_dataAngebot::_Summenzeilen(int AngebotNr)
{
    QList<TSummenZeile> zeilen;
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_View,
                     QStringLiteral("select ap.POS, ap.WERTART, ap.SUMME from ANGEBOTPOS ap where ap.ANGEBOTNR = "
                                    ":NR order by ap.POS, ap.NUMMER"),
                     {{QStringLiteral("NR"), AngebotNr}});
    q->open();
    for (; !q->eof(); q->next())
        zeilen.append({q->fieldByName(QStringLiteral("POS")).asInteger(),
                       q->fieldByName(QStringLiteral("WERTART")).asString(),
                       q->fieldByName(QStringLiteral("SUMME")).asDouble()});
    q->close();
    ta.festschreiben();
    return zeilen;
}

// Returns 0 for a quotation without rows, so callers that add 1 start at position 1. A failed read
// also gives 0.
int T_dataAngebot::_Letzte_Pos(int AngebotNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const int pos = wert(ta_View, QStringLiteral("select coalesce(max(ap.POS), 0) from ANGEBOTPOS ap where "
                                                     "ap.ANGEBOTNR = :NR"),
                             {{QStringLiteral("NR"), AngebotNr}})
                            .toInt();
        ta.festschreiben();
        return pos;
    } catch (const std::exception&) {
        return 0;
    }
}

// Looks for the enquiry in two ways. The highest enquiry number noted in the positions wins; if
// there is none, the enquiry head with the same customer and the same customer reference is taken,
// again the highest. 0 means that neither was found or that the read failed.
int T_dataAngebot::_Anfrage_Zum_Angebot(int AngebotNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // RDB$DATABASE is Firebird's system table with a single row, so the select returns exactly
        // one value even if the quotation does not exist.
        const int nr =
            wert(ta_View,
                 QStringLiteral("select coalesce((select max(ap.ANFRAGENR) from ANGEBOTPOS ap where ap.ANGEBOTNR = :NR "
                                "and ap.ANFRAGENR > 0), (select max(k.NUMMER) from ANGEBOTSTAMM a join "
                                "KUNDANFRAGEKOPF k on (k.KUNDENNR = a.KUNDENNR and k.KUNDANFRAGENR = a.ANFRAGENR) "
                                "where a.ANGEBOTNR = :NR), 0) from RDB$DATABASE"),
                 {{QStringLiteral("NR"), AngebotNr}})
                .toInt();
        ta.festschreiben();
        return nr;
    } catch (const std::exception&) {
        return 0;
    }
}

// Recomputes a stored row from its own quantity, price, discount and VAT rate. Call it after one
// of these has been changed and committed. The answer is true when the row was updated, false when
// there is no such row, and an error when the database failed.
TErgebnis<bool> T_dataAngebot::_Position_Rechnen(int PosNummer)
{
    // Declared outside the try for the error text. It is still 0 there if the failure came before
    // the row was read.
    int pos = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select POS, BMENGE, EINZELPREIS, PREISMENGE, RABATT, MWSTPROZ from ANGEBOTPOS "
                                        "where NUMMER = :NUMMER"),
                         {{QStringLiteral("NUMMER"), PosNummer}});
        q->open();
        // A missing row is no error. The transaction is still ended properly before returning.
        if (q->eof()) {
            q->close();
            ta.festschreiben();
            return false;
        }
        // Reads from the current row of q, so the values must be taken before q->close().
        auto z = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asDouble(); };
        pos = q->fieldByName(QStringLiteral("POS")).asInteger();
        // The leading :: selects the free function that does the arithmetic. Without it the name
        // would mean this method, which takes a row number.
        const TPositionsWerte w = ::_Position_Rechnen(z("BMENGE"), z("EINZELPREIS"), z("PREISMENGE"), z("RABATT"),
                                                    z("MWSTPROZ"));
        q->close();
        ausfuehren(ta_Exec,
                   QStringLiteral("update ANGEBOTPOS set SUMME = :SUMME, MWST = :MWST, GESAMT = :GESAMT where NUMMER = "
                                  ":NUMMER"),
                   {{QStringLiteral("SUMME"), w.Summe},
                    {QStringLiteral("MWST"), w.Mwst},
                    {QStringLiteral("GESAMT"), w.Gesamt},
                    {QStringLiteral("NUMMER"), PosNummer}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Berechnen der Positionswerte für Angebotsposition ")
                                       + QString::number(pos) + QStringLiteral(".\r\n") + fehlerText(e),
                                   e);
    }
}

// Completes the row before anything is written: a failure in the subtotal, the customer query, the
// foreign description or the VAT lookup returns early and inserts nothing. For percentage rows
// EinzelPreis is a percentage, otherwise a price.
TErgebnis<> T_dataAngebot::_Neue_AngebotPos(int AngebotNr, int Pos, const QString& ArtikelNr,
                                            const QString& ArtikelBez, double BMenge, int MehNr, double EinzelPreis,
                                            double PreisMenge, double Rabatt, const QString& Bemerkung,
                                            const QString& PreisArt, const QString& Skontofaehig,
                                            const QString& WertArt, int AnfrageNr, int AnfragePos)
{
    TAngebotPosDaten d;
    d.AngebotNr = AngebotNr;
    d.Pos = Pos;
    d.ArtikelNr = ArtikelNr;
    d.ArtikelBez = ArtikelBez;
    d.BMenge = BMenge;
    d.MehNr = MehNr;
    d.EinzelPreis = EinzelPreis;
    d.PreisMenge = PreisMenge;
    d.Rabatt = Rabatt;
    d.Bemerkung = Bemerkung;
    d.PreisArt = PreisArt;
    d.WertArt = WertArt;
    d.AnfrageNr = AnfrageNr;
    d.AnfragePos = AnfragePos;
    const QString skonto = Skontofaehig.trimmed();
    // An explicit value counts as yes only if it is "J". When it is empty the price kind decides:
    // "A" gives yes, "T" gives no.
    d.Skontofaehig = skonto.isEmpty() ? PreisArt.trimmed() != QLatin1String("T") : skonto == QLatin1String("J");

    QString kundenNr, land, sprache;
    try {
        // Turns the percentage into an amount of the rows up to Pos - 1: 5 percent of a subtotal
        // of 400 gives a price of 20. It stands before the guard below because _Summenzeilen opens
        // its own transaction on ta_View.
        if (WertArt.trimmed() == Wertart_Prozent_Gesamt)
            d.EinzelPreis = EinzelPreis * _Summe_Bis_Position(_Summenzeilen(AngebotNr), Pos - 1) / 100.0;
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // The outer join keeps a head whose customer is missing from KUNDEN. Its number is then
        // still passed to the VAT lookup, with country and language empty.
        auto q = abfrage(ta_View,
                         QStringLiteral("select am.KUNDENNR, k.LAND, k.SPRACHE from ANGEBOTSTAMM am left outer join "
                                        "KUNDEN k on (k.KUNDENNR = am.KUNDENNR) where am.ANGEBOTNR = :NR"),
                         {{QStringLiteral("NR"), AngebotNr}});
        q->open();
        if (!q->eof()) {
            kundenNr = q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
            land = q->fieldByName(QStringLiteral("LAND")).asString().trimmed();
            sprache = q->fieldByName(QStringLiteral("SPRACHE")).asString().trimmed();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen einer Angebotsposition."), e);
    }
    // A row without an article number, such as free text, skips description and VAT and keeps the
    // defaults of TAngebotPosDaten.
    if (!ArtikelNr.trimmed().isEmpty()) {
        Dienstzugriff<T_dataArtikel> artikel(_dataArtikel);
        // Without a customer language there is nothing to translate to, and the foreign
        // description stays unset.
        if (!sprache.isEmpty()) {
            const TErgebnis<> fremd =
                artikel->_Art_get_FremdArtikelbez(QString(), ArtikelNr, d.ArtikelBezFremdsprache, false, sprache);
            if (!fremd)
                return fremd;
        }
        QString code;
        double satz = 0;
        int ustNr = 0;
        const TErgebnis<bool> ust = artikel->_Art_Get_USt(ArtikelNr, kundenNr, code, satz, ustNr, land,
                                                          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        if (!ust)
            return ust;
        // A lookup that works but finds no rate is accepted: the row is inserted with the VAT
        // defaults of the record.
        if (*ust) {
            d.MwstNr = ustNr;
            d.MwstProz = satz;
            d.MwstFibuCode = code;
        }
    }
    // Must come last, since it needs the price after the percentage step and the VAT rate found
    // above.
    const TPositionsWerte w = ::_Position_Rechnen(d.BMenge, d.EinzelPreis, d.PreisMenge, d.Rabatt, d.MwstProz);
    d.Summe = w.Summe;
    d.Mwst = w.Mwst;
    d.Gesamt = w.Gesamt;
    return _Insert_Angebotsposition(d);
}

// Asks the database procedure ART_GET_VKPREIS for the price rows of this article, customer,
// quantity and day, and turns each into a quotation row. A Pos above 0 is used as given, otherwise
// the next free one is taken. The rows all share that position, so surcharges stay with their
// article. Typ has no influence.
TErgebnis<int> T_dataAngebot::_Stammartikel_Einfuegen(int AngebotNr, const QString& ArtikelNr, const QString& Typ,
                                                      int AnfragePos, int AnfrageNr, const QString& KundenNr,
                                                      const QString& ArtikelBez, double Menge, int Pos)
{
    Q_UNUSED(Typ);
    const int pos = Pos > 0 ? Pos : _Letzte_Pos(AngebotNr) + 1;
    // The append below fills this by member order. Exchanging two members of the same type would
    // still compile and put values into the wrong columns.
    struct Preiszeile {
        QString art, artikelNr, typ, skonto, wertart;
        double menge = 0, wert = 0, preismenge = 1, rabatt = 0;
        int mehnr = 0;
    };
    // Read completely before the first insert, because _Neue_AngebotPos uses ta_View itself.
    QList<Preiszeile> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select * from ART_GET_VKPREIS(:ARTIKELNR, :KDNR, :MENGE, :DATUM, 'J') "
                                        "order by ILFDNR, CTYP"),
                         {{QStringLiteral("ARTIKELNR"), ArtikelNr},
                          {QStringLiteral("KDNR"), KundenNr.trimmed()},
                          {QStringLiteral("MENGE"), Menge},
                          {QStringLiteral("DATUM"), QDate::currentDate().startOfDay()}});
        q->open();
        for (; !q->eof(); q->next()) {
            auto t = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asString().trimmed(); };
            auto z = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asDouble(); };
            zeilen.append({t("ART"), t("CARTIKELNR"), t("CTYP"), t("SKONTOFAEHIG"), t("WERTART"), z("DMENGE"),
                           z("WERT"), z("PREISMENGE"), z("RABATTPROZ"),
                           q->fieldByName(QStringLiteral("IMEHNR")).asInteger()});
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Verkaufspreise.\r\n") + fehlerText(e),
                                   e);
    }
    // Takes the outcome of each row. A failing row does not stop those after it, and rows inserted
    // before it remain.
    TZeilenlauf lauf;
    Dienstzugriff<T_dataArtikel> artikel(_dataArtikel);
    for (const Preiszeile& z : zeilen) {
        // Ordinary rows carry the caller's description; surcharge rows, marked "Z", replace it
        // with that of their own article.
        QString bez = ArtikelBez;
        if (z.art == QLatin1String("Z")) {
            // no surcharge row without its description
            const TErgebnis<> b = artikel->_ART_GET_ARTIKELBEZ(z.artikelNr, bez);
            if (!b) {
                // The missing description counts as the outcome of this row, so the skipped
                // surcharge is not lost silently.
                lauf.zaehlen(b);
                continue;
            }
        }
        lauf.zaehlen(_Neue_AngebotPos(AngebotNr, pos, z.artikelNr, bez, z.menge, z.mehnr, z.wert, z.preismenge,
                                      z.rabatt, QString(), z.typ, z.skonto, z.wertart, AnfrageNr, AnfragePos));
    }
    return lauf.ergebnis();
}

// Tells whether the article service knows additional articles for the customer, as of the
// quotation's creation date. The answer is false without asking when the quotation does not exist,
// has no rows or has no customer.
TErgebnis<bool> T_dataAngebot::_Zusatzartikel_Hinweis(int AngebotNr)
{
    QString kunde;
    QDateTime erstellt;
    int zeilen = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select a.KUNDENNR, a.ERSTELLUNGSDATUM, (select count(*) from ANGEBOTPOS p where "
                                        "p.ANGEBOTNR = a.ANGEBOTNR) as ZEILEN from ANGEBOTSTAMM a where a.ANGEBOTNR = "
                                        ":NR"),
                         {{QStringLiteral("NR"), AngebotNr}});
        q->open();
        if (!q->eof()) {
            kunde = q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
            erstellt = q->fieldByName(QStringLiteral("ERSTELLUNGSDATUM")).asDateTime();
            zeilen = q->fieldByName(QStringLiteral("ZEILEN")).asInteger();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Zusatzartikel.\r\n") + fehlerText(e), e);
    }
    if (zeilen == 0 || kunde.isEmpty())
        return false;
    Dienstzugriff<T_dataArtikel> artikel(_dataArtikel);
    return artikel->_Zusatzartikel_Vorhanden(kunde, erstellt);
}

// Takes the customer's open pre-calculation prices for the article and appends one row per scale
// price, with add-on articles in between as LFDNR orders them. They all get the same new position
// after the last one. If no price is found, a single row without quantity and price is inserted so
// that the article still appears.
TErgebnis<int> T_dataAngebot::_Kalkulationsartikel_Einfuegen(int AngebotNr, const QString& ArtikelNr,
                                                             const QString& Typ, const QString& KundenNr,
                                                             const QString& ArtikelBez)
{
    const int pos = _Letzte_Pos(AngebotNr) + 1;
    struct Preiszeile {
        QString artikelNr, zusatz, skonto, wertart;
        double abmenge = 0, wert = 0, preismenge = 1;
    };
    QList<Preiszeile> zeilen;
    int vkMehNr = 0;
    QMap<QString, QString> zusatzBez;
    QMap<QString, int> zusatzMeh;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // A price is valid from GUELTIGVON to GUELTIGBIS, both days included when stored at
        // midnight, because today is compared at midnight too. A null end means no limit.
        auto q = abfrage(ta_View,
                         QStringLiteral("select P.* from PREISE P where (P.ARTIKELNR = :cArtikelNr) and (P.KUNDENNR = "
                                        ":cKundenNr) and (P.TYP = 'P') and (P.GUELTIGVON <= :dDatum) and ((P.GUELTIGBIS "
                                        ">= :dDatum) or (P.GUELTIGBIS is null)) and (P.BERECHERLEDIGT = 'N') order by "
                                        "P.LFDNR, P.NUMMER"),
                         {{QStringLiteral("cArtikelNr"), ArtikelNr},
                          {QStringLiteral("cKundenNr"), KundenNr.trimmed()},
                          {QStringLiteral("dDatum"), QDate::currentDate().startOfDay()}});
        q->open();
        for (; !q->eof(); q->next()) {
            auto t = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asString().trimmed(); };
            auto z = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asDouble(); };
            zeilen.append({t("ARTIKELNR"), t("ZUSATZARTIKELNR"), t("SKONTOFAEHIG"), t("WERTART"), z("ABMENGE"),
                           z("WERT"), z("PREISMENGE")});
        }
        q->close();
        vkMehNr = wert(ta_View, QStringLiteral("select first 1 v.MEHNR from VKARTIKEL v where v.ARTIKELNR = :NR"),
                       {{QStringLiteral("NR"), ArtikelNr}})
                      .toInt();
        // Each add-on article is looked up once: with the same add-on in three scales, the first
        // row fills both maps and the other two are skipped. It happens here so that the insert
        // loop needs no query of its own for it.
        for (const Preiszeile& z : zeilen) {
            if (z.zusatz.isEmpty() || zusatzBez.contains(z.zusatz))
                continue;
            zusatzBez.insert(z.zusatz,
                             wert(ta_View, QStringLiteral("select first 1 a.ARTIKELBEZ from ARTIKEL a where "
                                                          "a.ARTIKELNR = :NR"),
                                  {{QStringLiteral("NR"), z.zusatz}})
                                 .toString());
            zusatzMeh.insert(z.zusatz,
                             wert(ta_View, QStringLiteral("select first 1 v.MEHNR from VKARTIKEL v where "
                                                          "v.ARTIKELNR = :NR"),
                                  {{QStringLiteral("NR"), z.zusatz}})
                                 .toInt());
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Staffelpreise.\r\n") + fehlerText(e), e);
    }
    TZeilenlauf lauf;
    if (zeilen.isEmpty()) {
        // The kinds that _Positionsart folds into "A" give price kind "A", others an empty one.
        // Cash discount is passed as "J", so the empty kind does not decide it.
        const QString art = _Positionsart(Typ) == QLatin1String("A") ? QStringLiteral("A") : QString();
        lauf.zaehlen(_Neue_AngebotPos(AngebotNr, pos, ArtikelNr, ArtikelBez, 0, 0, 0, 1, 0, QString(), art,
                                      QStringLiteral("J"), QString(), 0, 0));
        return lauf.ergebnis();
    }
    int artikelZeilen = 0;
    // -1 means that no article row has come yet; add-on rows use it to choose their unit.
    int letzteMeh = -1;
    for (const Preiszeile& z : zeilen) {
        // A scale that starts at 0 is offered for quantity 1; a scale from 100 keeps 100.
        const double menge = z.abmenge == 0 ? 1 : z.abmenge;
        if (!z.zusatz.isEmpty()) {
            // An add-on takes the unit of the article row before it, so both quantities are in the
            // same measure. Its own unit counts only if it comes before the first article row.
            const int meh = letzteMeh >= 0 ? letzteMeh : zusatzMeh.value(z.zusatz);
            lauf.zaehlen(_Neue_AngebotPos(AngebotNr, pos, z.zusatz, zusatzBez.value(z.zusatz), menge, meh, z.wert,
                                          z.preismenge, 0, QString(), QStringLiteral("P"), z.skonto, z.wertart, 0, 0));
        } else {
            letzteMeh = vkMehNr;
            // Only the first article row carries the description: scales from 1, 100 and 500 give
            // the text once and then two rows with an empty one.
            lauf.zaehlen(_Neue_AngebotPos(AngebotNr, pos, z.artikelNr, artikelZeilen == 0 ? ArtikelBez : QString(),
                                          menge, vkMehNr, z.wert, z.preismenge, 0, QString(), QStringLiteral("A"),
                                          z.skonto, z.wertart, 0, 0));
            ++artikelZeilen;
        }
    }
    return lauf.ergebnis();
}
