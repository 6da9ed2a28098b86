// The rules of a work plan: numbering, costs, operation text, parts per
// format, geometry files and the work plan of the article's workbook.
#include "articles/daten/dataarbeitsplan.h"

#include <QFileInfo>
#include <cmath>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/services/rtfhilfen.h"
#include "core/util/runden.h"
#include "output/office/dataoleoffice.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace {

// Named range of the workbook that holds the plan. Both Excel imports read it first, and if it
// cannot be read they return that failure before any row is touched.
const QString Bereichsname = QStringLiteral("MVArbeitsplan");

} // namespace

// Each object owns one transaction that all its methods share. A method therefore has to finish
// its own unit of work on m_ta before it calls another one that begins anew.
T_dataArbeitsplan::T_dataArbeitsplan() : m_ta(new mv::db::Transaction)
{
    m_ta->setObjectName(QStringLiteral("ta_Arbeitsplan"));
    m_ta->setParams(rcParameter());
}

T_dataArbeitsplan::~T_dataArbeitsplan()
{
    // Work still open on m_ta is committed here, not rolled back. This must come before the
    // delete, which takes the transaction away.
    try {
        transaktionFestschreiben(m_ta);
    } catch (...) {
        // the module goes either way; a destructor must not throw
    }
    delete m_ta;
}

// Positions advance in steps of ten, so others fit in between. An empty plan starts at 10 whatever
// LetzteAgPos holds; after 30 comes 40, after 35 comes 45.
int T_dataArbeitsplan::_AgPos_Neu(bool PlanLeer, int LetzteAgPos)
{
    return PlanLeer ? 10 : LetzteAgPos + 10;
}

TErgebnis<int> T_dataArbeitsplan::_Naechste_AgPos(const QString& ArtikelNr)
{
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // max() over no rows still delivers one row holding NULL, so an empty plan shows up as a
        // null value and not as a missing row. The return below treats both alike and answers 10.
        const QVariant v = wert(m_ta,
                                QStringLiteral("select max(a.AGPOS) from ARBEIT_A a where a.ARTIKELNR = :cArtikelNr"),
                                {{QStringLiteral("cArtikelNr"), ArtikelNr}});
        ta.festschreiben();
        return _AgPos_Neu(!v.isValid() || v.isNull(), v.toInt());
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der nächsten Arbeitsgangposition."), e);
    }
}

// Only draws the number; no row is written. The caller inserts the operation with it afterwards,
// as _Arbeitsgang_Anhaengen does.
TErgebnis<int> T_dataArbeitsplan::_ArbeitA_NextNummer()
{
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto p = prozedur(m_ta, QStringLiteral("ARBEIT_A_NEXTNUMMER"));
        p->execProc();
        const int n = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der nächsten Arbeitsgangnummer."), e);
    }
}

// The division by 60 means EZeit counts minutes against an hourly rate, and KGemKost is a
// percentage on top of that rate. 6 minutes, 10 pieces, a rate of 50 and 20 percent give 6 * 10 *
// 60 / 60 = 60. Setup time has no part in it.
double T_dataArbeitsplan::_Fertigungskosten(double EZeit, int Anzahl, double KStdSatz, double KGemKost)
{
    return _Runden(2, EZeit * Anzahl * (KStdSatz + KStdSatz * KGemKost / 100.0) / 60.0);
}

// A cost centre that does not exist costs 0 and is not an error, so the caller cannot tell it from
// an operation without time.
TErgebnis<double> T_dataArbeitsplan::_Arbeitsgang_Kosten(double EZeit, int Anzahl, int KostSt)
{
    double kosten = 0;
    // The lambda fills kosten by reference; the value counts only once r reports success, which is
    // checked before it is returned.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Ermitteln der Fertigungskosten."),
        [&] {
            auto q = abfrage(m_ta,
                             QStringLiteral("select k.KSTDSATZ, k.KGEMKOST from KOSTENST k where k.KOSTENSTNR = :iKostSt"),
                             {{QStringLiteral("iKostSt"), KostSt}});
            q->open();
            if (!q->eof())
                kosten = _Fertigungskosten(EZeit, Anzahl, q->fieldByName(QStringLiteral("KSTDSATZ")).asDouble(),
                                           q->fieldByName(QStringLiteral("KGEMKOST")).asDouble());
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return kosten;
}

// The form of the answer depends on Material. Without material the stored text comes back
// untouched, RTF included; with material it is turned into plain text, and cost centres that
// demand a material booking get the material lines added. An unknown cost centre gives an empty
// text, not a failure.
TErgebnis<QString> T_dataArbeitsplan::_Arbeitsgang_Text(int KostSt, const TMaterialAngaben& Material)
{
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto q = abfrage(m_ta,
                         QStringLiteral("select k.ARBGANGTEXT, k.MATERIALBUCHUNG_ZWINGEND from KOSTENST k where "
                                        "k.KOSTENSTNR = :iKostSt"),
                         {{QStringLiteral("iKostSt"), KostSt}});
        q->open();
        if (q->eof()) {
            ta.festschreiben();
            return QString();
        }
        const QString text = q->fieldByName(QStringLiteral("ARBGANGTEXT")).asString();
        // Both fields are copied out before the query is closed. Only "J" switches the material
        // lines on; any other content counts as no.
        const bool materialbuchung = q->fieldByName(QStringLiteral("MATERIALBUCHUNG_ZWINGEND")).asString() == QLatin1String("J");
        q->close();
        // The database part ends here, since the rest works on the copied values alone.
        ta.festschreiben();
        if (!Material.Vorhanden)
            return text;
        QString ergebnis;
        // The conversion has to come before the additions: they are plain text with line breaks
        // and could not simply be hung onto an RTF document.
        _RTF_In_Text(text, false, ergebnis);
        ergebnis = ergebnis.trimmed();
        if (materialbuchung) {
            const QString muster = QStringLiteral("#,##0.00");
            // The dimensions are written only for exact measures, while the material lines below
            // follow in either case. The third dimension is the format's FormatZ, not a measure of
            // the part.
            if (Material.Exaktmasse)
                ergebnis += QStringLiteral("\r\nTeilemaße: ") + mv::text::formatFloat(muster, Material.TeileMass1)
                            + QStringLiteral(" x ") + mv::text::formatFloat(muster, Material.TeileMass2)
                            + QStringLiteral(" x ") + mv::text::formatFloat(muster, Material.FormatZ);
            ergebnis += QStringLiteral("\r\nMaterial: ") + Material.MatBezeich + QStringLiteral("\r\nWerkstoff: ")
                        + Material.MatWerkst;
        }
        // Trimmed a second time because an empty operation text would leave the result starting
        // with the line break of the first added line.
        return ergebnis.trimmed();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Arbeitsgangtextes."), e);
    }
}

// Counts the parts lengthwise and turned by 90 degrees and keeps the larger count. Format 2000 x
// 1000, part 300 x 200, web 10: lengthwise 2000/310 and 1000/210 give 6 * 4 = 24, turned 2000/210
// and 1000/310 give 9 * 3 = 27, so the answer is 27.
double T_dataArbeitsplan::_Teile_Pro_Format(const TFormatMasse& M)
{
    // The web is added to every part, the last one included. The 1 for a missing edge is a mere
    // placeholder, as faktor does not divide when teilDa is false.
    const double aX = M.X > 0 ? M.X + M.Steg : 1;
    const double aY = M.Y > 0 ? M.Y + M.Steg : 1;
    // a factor along one edge of the format: the format (or its
    // calculation dimension) divided by the part's edge with the web
    auto faktor = [&](double format, double kalk, double kante, bool teilDa, double sonst) {
        // The order of the two tests matters: a calculation dimension replaces the result of the
        // format. When neither is above 0, or the part has no such edge, the fallback stays.
        double n = sonst;
        if (format > 0 && teilDa)
            n = format / kante;
        if (kalk > 0 && teilDa)
            n = kalk / kante;
        return n;
    };
    auto anzahl = [&](double nX, double nY) {
        // Each edge is cut to whole parts before multiplying, because leftovers of two edges do
        // not add up to a part: 6.45 * 4.76 counts as 24, not 30. With KeineGanzenTeile the
        // fraction is kept.
        return M.KeineGanzenTeile ? nX * nY : std::trunc(nX) * std::trunc(nY);
    };
    const double nX = faktor(M.FormatX, M.KalkMassX, aX, M.X > 0, 1);
    const double nY = faktor(M.FormatY, M.KalkMassY, aY, M.Y > 0, 1);
    const double laengs = anzahl(nX, nY);
    // Turned, the part's X edge lies along the format's Y edge and the other way round. The
    // fallback is the lengthwise factor instead of 1, so a length-only calculation survives the
    // turn: FormatX 6000, X 300 and web 10 with nothing else set give 19 both ways.
    const double nYGedreht = faktor(M.FormatY, M.KalkMassY, aX, M.X > 0, nY);
    const double nXGedreht = faktor(M.FormatX, M.KalkMassX, aY, M.Y > 0, nX);
    const double gedreht = anzahl(nXGedreht, nYGedreht);
    double ergebnis = gedreht > laengs ? gedreht : laengs;
    // The count so far covers only the calculation length, so it is scaled up to the whole format.
    // With the example above and KalkMassX 500, the turned count is 2 * 3 = 6, and 2000 * (6 /
    // 500) gives 24. This product is not cut to whole parts again.
    if (M.KalkMassX > 0 && M.FormatX > 0)
        ergebnis = M.FormatX * (ergebnis / M.KalkMassX);
    return ergebnis;
}

// The tool program is the file name up to ".GEO" in any case: "D:\teile\4711.geo" gives "4711". A
// name without that extension gives an empty text.
QString T_dataArbeitsplan::_ProgWerkzeug_Aus_GeoDatei(const QString& Datei)
{
    // the folder may be written with either separator
    QString name = Datei;
    // lastIndexOf answers -1 for a separator that does not occur, so the larger value is the last
    // separator even in mixed paths. Cutting the folder off first keeps a folder name containing
    // ".geo" from being matched.
    const int trenner = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (trenner >= 0)
        name = name.mid(trenner + 1);
    const int geo = name.indexOf(QLatin1String(".GEO"), 0, Qt::CaseInsensitive);
    return geo < 0 ? QString() : name.left(geo);
}

// Only the first dropped file counts. If it is not a .geo file the answer is empty, even when a
// later one would be.
QString T_dataArbeitsplan::_GeoDatei_Aus_Drop(const QStringList& Dateien)
{
    if (Dateien.isEmpty())
        return QString();
    const QString& erste = Dateien.first();
    return erste.endsWith(QLatin1String(".geo"), Qt::CaseInsensitive) ? erste : QString();
}

// An empty Datei clears GEOFILE but leaves PROGWERKZEUG as it stands. With a file both are set
// together, so the program name follows the file.
TErgebnis<> T_dataArbeitsplan::_GeoDatei_Zuweisen(int Nummer, const QString& Datei)
{
    QVariantMap werte{{QStringLiteral("GEOFILE"), Datei}, {QStringLiteral("NUMMER"), Nummer}};
    QString sql = QStringLiteral("update ARBEIT_A set GEOFILE = :GEOFILE");
    // The column is added to the statement only together with its value, so the parameters in the
    // text and in werte stay in step.
    if (!Datei.isEmpty()) {
        sql += QStringLiteral(", PROGWERKZEUG = :PROGWERKZEUG");
        werte.insert(QStringLiteral("PROGWERKZEUG"), _ProgWerkzeug_Aus_GeoDatei(Datei));
    }
    return _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Zuweisen der Geo-Datei an den Arbeitsgang."),
        [&] { ausfuehren(m_ta, sql + QStringLiteral(" where NUMMER = :NUMMER"), werte); },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// An empty text is not a number here. Since the answer is 0 both for "0" and for an unreadable
// text, callers that care must pass ok; it may be null.
double T_dataArbeitsplan::zahl(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    double v = 0;
    const bool gut = !t.isEmpty() && mv::text::tryStrToFloat(t, v);
    if (ok)
        *ok = gut;
    return gut ? v : 0;
}

// Rows and columns count from 1. A row with a blank first cell is passed over without ending the
// search, so the range may have gaps. A heading row is kept here and fails later, when its cost
// centre is read as a number.
QList<T_dataArbeitsplan::TExcelZeile> T_dataArbeitsplan::_Excel_Zeilen(const TBereichArray& Bereich)
{
    QList<TExcelZeile> zeilen;
    for (int r = 1; r <= TBereichArray::Groesse; ++r) {
        if (Bereich(r, 1).trimmed().isEmpty())
            continue;
        zeilen.append({Bereich(r, 1).trimmed(), Bereich(r, 2).trimmed(), Bereich(r, 3).trimmed()});
    }
    return zeilen;
}

// Replaces the article's whole plan. All reading is done before the old rows are deleted, and
// deleting and inserting share one transaction, so an error on the way does not leave half a plan.
// Rows without a numeric cost centre are returned as messages while the others are taken over; if
// no row is usable, the plan ends up empty.
TErgebnis<QStringList> T_dataArbeitsplan::_Arbeitsplan_Aus_Excel(const QString& ArtikelNr, const QString& Datei,
                                                                 T_dataOleOffice& Office,
                                                                 const TMaterialAngaben& Material)
{
    if (ArtikelNr.trimmed().isEmpty() || Datei.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    TBereichArray bereich;
    // the plan stays as it is unless the range could be read
    // a range the workbook lacks is told to the user
    if (const TErgebnis<> gelesen = Office._Excel_Bereich_Lesen(Datei, Bereichsname, bereich); !gelesen)
        return gelesen;
    QStringList uebersprungen;
    const QList<TExcelZeile> zeilen = _Excel_Zeilen(bereich);
    // texts and numbers of the cost centres before the transaction runs
    struct Neu {
        int kostSt;
        QString text;
        double rzeit;
        // When false, the insert writes NULL in place of the time, which keeps "no time given"
        // apart from a time of 0. mitEZeit does the same for ezeit.
        bool mitRZeit;
        double ezeit;
        bool mitEZeit;
    };
    QList<Neu> neue;
    for (const TExcelZeile& z : zeilen) {
        bool ok = false;
        const int kostSt = z.KostSt.toInt(&ok);
        // The whole cell must be an integer: "120" passes, "120a" and "12.5" are reported and
        // skipped.
        if (!ok) {
            uebersprungen << QStringLiteral("Fehler bei der Übernahme der Arbeitsplankostenstelle: ") + z.KostSt;
            continue;
        }
        Neu n{kostSt, QString(), 0, false, 0, false};
        QString arbgang;
        double ruestVorgabe = 0;
        bool vorhanden = false;
        {
            // The block ends this guard before _Arbeitsgang_Text puts its own on the same
            // transaction.
            TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
            auto q = abfrage(m_ta,
                             QStringLiteral("select k.RUESTZEIT_VORGABE from KOSTENST k where k.KOSTENSTNR = :iKostSt"),
                             {{QStringLiteral("iKostSt"), kostSt}});
            q->open();
            vorhanden = !q->eof();
            if (vorhanden)
                ruestVorgabe = q->fieldByName(QStringLiteral("RUESTZEIT_VORGABE")).asDouble();
            q->close();
            ta.festschreiben();
        }
        // A cost centre missing from KOSTENST is not skipped: its row still goes into the plan,
        // without text and without a preset setup time.
        if (vorhanden) {
            // the plan stays as it is when a text cannot be read
            const TErgebnis<QString> text = _Arbeitsgang_Text(kostSt, Material);
            if (!text)
                return text;
            n.text = *text;
            if (ruestVorgabe > 0) {
                n.rzeit = ruestVorgabe;
                n.mitRZeit = true;
            }
        }
        bool zok = false;
        // This runs after the preset so that the workbook wins. With a preset of 15, a cell "20"
        // gives 20 and "0" gives 0, while an empty or unreadable cell leaves 15.
        if (!z.RZeit.isEmpty()) {
            const double v = zahl(z.RZeit, &zok);
            if (zok) {
                n.rzeit = v;
                n.mitRZeit = true;
            }
        }
        // There is no preset for this time, so an empty or unreadable cell ends as NULL.
        if (!z.EZeit.isEmpty()) {
            const double v = zahl(z.EZeit, &zok);
            if (zok) {
                n.ezeit = v;
                n.mitEZeit = true;
            }
        }
        neue.append(n);
    }
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        ausfuehren(m_ta, QStringLiteral("delete from ARBEIT_A a where a.ARTIKELNR = :cArtikelNr"),
                   {{QStringLiteral("cArtikelNr"), ArtikelNr}});
        int agpos = 0;
        for (const Neu& n : neue) {
            // agpos is 0 only before the first row, which stands for the empty plan. The new rows
            // get 10, 20, 30 in workbook order.
            agpos = _AgPos_Neu(agpos == 0, agpos);
            // The procedure is called directly because _ArbeitA_NextNummer commits m_ta itself,
            // which would split the delete from the inserts.
            auto p = prozedur(m_ta, QStringLiteral("ARBEIT_A_NEXTNUMMER"));
            p->execProc();
            const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ausfuehren(m_ta,
                       QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, ARBGANG, RZEIT, "
                                      "EZEIT) values (:NUMMER, :ARTIKELNR, :AGPOS, 1, :KOSTST, :ARBGANG, :RZEIT, :EZEIT)"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("ARTIKELNR"), ArtikelNr},
                        {QStringLiteral("AGPOS"), agpos},
                        {QStringLiteral("KOSTST"), n.kostSt},
                        {QStringLiteral("ARBGANG"), n.text.isEmpty() ? QVariant() : QVariant(n.text)},
                        {QStringLiteral("RZEIT"), n.mitRZeit ? QVariant(n.rzeit) : QVariant()},
                        {QStringLiteral("EZEIT"), n.mitEZeit ? QVariant(n.ezeit) : QVariant()}});
        }
        ta.festschreiben();
        return uebersprungen;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler bei der Übernahme der Excel-Daten."), e);
    }
}

// Updates only the times of existing operations; positions, texts and the set of rows stay. Cost
// centres found on one side only are ignored. Two operations of the same cost centre get the times
// of the same workbook row.
TErgebnis<QStringList> T_dataArbeitsplan::_Zeiten_Aus_Excel(const QString& ArtikelNr, const QString& Datei,
                                                            T_dataOleOffice& Office)
{
    if (ArtikelNr.trimmed().isEmpty() || Datei.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    TBereichArray bereich;
    // a range the workbook lacks is told to the user
    if (const TErgebnis<> gelesen = Office._Excel_Bereich_Lesen(Datei, Bereichsname, bereich); !gelesen)
        return gelesen;
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto q = abfrage(m_ta,
                         QStringLiteral("select a.NUMMER, a.KOSTST, a.RZEIT, a.EZEIT from ARBEIT_A a where a.ARTIKELNR "
                                        "= :cArtikelNr order by a.AGPOS"),
                         {{QStringLiteral("cArtikelNr"), ArtikelNr}});
        q->open();
        // Holds the cells as text; they become numbers only in the second pass, where an
        // unreadable one can be reported with its cost centre.
        struct Aenderung {
            int nummer;
            QString kost, rzeit, ezeit;
        };
        // The changes are collected first and written after the query is closed, so ARBEIT_A is
        // not updated while it is still being read.
        QList<Aenderung> aenderungen;
        QStringList uebersprungen;
        for (; !q->eof(); q->next()) {
            if (q->fieldByName(QStringLiteral("KOSTST")).isNull())
                continue;
            // The number is turned into plain digits because the search compares it with the text
            // of the range's first column.
            const QString kost = QString::number(q->fieldByName(QStringLiteral("KOSTST")).asInteger());
            const int zeile = T_dataOleOffice::_Bereich_Spalte_Suchen(1, kost, bereich);
            if (zeile <= 0)
                continue;
            aenderungen.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), bereich(zeile, 1),
                                bereich(zeile, 2).trimmed(), bereich(zeile, 3).trimmed()});
        }
        q->close();
        for (const Aenderung& a : aenderungen) {
            // an empty cell leaves its time as it is; a text that is no
            // number stops the operation's change
            bool okR = true, okE = true;
            // An empty cell counts as readable with the value 0; the MIT_ flag below keeps that 0
            // out of the table.
            const double r = a.rzeit.isEmpty() ? 0 : zahl(a.rzeit, &okR);
            const double e = a.ezeit.isEmpty() ? 0 : zahl(a.ezeit, &okE);
            // One unreadable cell drops both times: "12" beside "abc" changes nothing in this
            // operation, and the loop goes on with the next.
            if (!okR || !okE) {
                uebersprungen << QStringLiteral("Fehler beim Abgleich der Arbeitsplankostenstelle: ") + a.kost;
                continue;
            }
            // One fixed statement serves every combination. With an empty RZEIT cell and "4" for
            // EZEIT, MIT_R is 0 and RZEIT is set to itself, while MIT_E is 1 and EZEIT becomes 4.
            ausfuehren(m_ta,
                       QStringLiteral("update ARBEIT_A set RZEIT = iif(:MIT_R = 1, :RZEIT, RZEIT), EZEIT = iif(:MIT_E = "
                                      "1, :EZEIT, EZEIT) where NUMMER = :NUMMER"),
                       {{QStringLiteral("MIT_R"), a.rzeit.isEmpty() ? 0 : 1},
                        {QStringLiteral("RZEIT"), r},
                        {QStringLiteral("MIT_E"), a.ezeit.isEmpty() ? 0 : 1},
                        {QStringLiteral("EZEIT"), e},
                        {QStringLiteral("NUMMER"), a.nummer}});
        }
        ta.festschreiben();
        return uebersprungen;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler bei der Aktualisierung der Zeiten."), e);
    }
}

// Position, preset with text, and number are each fetched in a transaction of their own; the row
// is written last, so a failure before that leaves the plan unchanged. The answer is the new row's
// NUMMER, not its position.
TErgebnis<int> T_dataArbeitsplan::_Arbeitsgang_Anhaengen(const QString& ArtikelNr, int KostSt,
                                                         const TMaterialAngaben& Material)
{
    const TErgebnis<int> agpos = _Naechste_AgPos(ArtikelNr);
    if (!agpos)
        return agpos;
    QString text;
    double ruest = 0;
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // Because of coalesce, a cost centre without a preset delivers 0, so an invalid value
        // below can only mean that there is no such cost centre.
        const QVariant v = wert(m_ta,
                                QStringLiteral("select coalesce(k.RUESTZEIT_VORGABE, 0) from KOSTENST k where "
                                               "k.KOSTENSTNR = :iKostSt"),
                                {{QStringLiteral("iKostSt"), KostSt}});
        // Must be committed before _Arbeitsgang_Text is called, which begins anew on the same
        // m_ta.
        ta.festschreiben();
        ruest = v.toDouble();
        if (v.isValid()) {
            const TErgebnis<QString> t = _Arbeitsgang_Text(KostSt, Material);
            if (!t)
                return t;
            text = *t;
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen des Arbeitsgangs."), e);
    }
    const TErgebnis<int> nummer = _ArbeitA_NextNummer();
    if (!nummer)
        return nummer;
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // ANZAHL starts at 1, and an empty text or a preset not above 0 is stored as NULL. EZEIT
        // is not named, so the table decides its value.
        ausfuehren(m_ta,
                   QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, ARBGANG, RZEIT) values "
                                  "(:NUMMER, :ARTIKELNR, :AGPOS, 1, :KOSTST, :ARBGANG, :RZEIT)"),
                   {{QStringLiteral("NUMMER"), *nummer},
                    {QStringLiteral("ARTIKELNR"), ArtikelNr},
                    {QStringLiteral("AGPOS"), *agpos},
                    {QStringLiteral("KOSTST"), KostSt},
                    {QStringLiteral("ARBGANG"), text.isEmpty() ? QVariant() : QVariant(text)},
                    {QStringLiteral("RZEIT"), ruest > 0 ? QVariant(ruest) : QVariant()}});
        ta.festschreiben();
        return *nummer;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen des Arbeitsgangs."), e);
    }
}

// Adds the template's operations to the article and answers how many were copied; rows already
// there stay. A blank number on either side is answered with 0, not with a failure.
TErgebnis<int> T_dataArbeitsplan::_Arbeitsplan_Aus_Artikel_Anhaengen(const QString& ArtikelNr, const QString& VorlageNr)
{
    if (ArtikelNr.trimmed().isEmpty() || VorlageNr.trimmed().isEmpty())
        return 0;
    int n = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Übernehmen des Arbeitsplans."),
        [&] {
            // A single statement copies all rows, drawing a fresh NUMMER for each from the
            // generator. AGPOS is taken over unchanged and not continued after existing positions;
            // GEOFILE and PROGWERKZEUG are not copied.
            n = ausfuehren(m_ta,
                           QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, ARBGANG, RZEIT, "
                                          "EZEIT) select gen_id(GEN_ARBEIT_A, 1), :cZiel, a.AGPOS, a.ANZAHL, a.KOSTST, "
                                          "a.ARBGANG, a.RZEIT, a.EZEIT from ARBEIT_A a where a.ARTIKELNR = :cVorlage "
                                          "order by a.AGPOS, a.NUMMER"),
                           {{QStringLiteral("cZiel"), ArtikelNr}, {QStringLiteral("cVorlage"), VorlageNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return n;
}

TErgebnis<> T_dataArbeitsplan::_LoescheArbeitsplanZuArtikel(const QString& ArtikelNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(m_ta),
        QStringLiteral("Fehler beim Löschen des Arbeitsplan zum Artikel \"") + ArtikelNr
            + QStringLiteral("\" aus Arbeit_a."),
        [&] {
            // The number is upper-cased for the comparison, unlike in the other methods, which
            // pass it as given.
            ausfuehren(m_ta, QStringLiteral("delete from Arbeit_a aa where aa.artikelnr =:artikelnr"),
                       {{QStringLiteral("artikelnr"), ArtikelNr.toUpper()}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// The caller brings Nummer and AgPos, which _ArbeitA_NextNummer and _Naechste_AgPos supply. The
// row starts without cost centre, text or times.
TErgebnis<> T_dataArbeitsplan::_Arbeitsgang_Neu(const QString& ArtikelNr, int Nummer, int AgPos)
{
    return _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Anlegen des Arbeitsgangs."),
        [&] {
            TransaktionsWaechter ta(m_ta);
            ausfuehren(m_ta,
                       QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL) values (:NUMMER, "
                                      ":ARTIKELNR, :AGPOS, 1)"),
                       {{QStringLiteral("NUMMER"), Nummer},
                        {QStringLiteral("ARTIKELNR"), ArtikelNr},
                        {QStringLiteral("AGPOS"), AgPos}});
            // The change of the article is reported on the guard before its commit, so the notice
            // belongs to the same unit of work as the insert.
            ta.melden(aenderung::Artikel{ArtikelNr});
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<> T_dataArbeitsplan::_Arbeitsgang_Loeschen(const QString& ArtikelNr, int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(m_ta), QStringLiteral("Problem beim Löschen des Arbeitsgangs."),
        [&] {
            TransaktionsWaechter ta(m_ta);
            // Both numbers have to match, so an operation cannot be deleted by way of another
            // article. A pair that matches nothing deletes nothing and still counts as success.
            ausfuehren(m_ta, QStringLiteral("delete from ARBEIT_A where NUMMER = :NUMMER and ARTIKELNR = :ARTIKELNR"),
                       {{QStringLiteral("NUMMER"), Nummer}, {QStringLiteral("ARTIKELNR"), ArtikelNr}});
            ta.melden(aenderung::Artikel{ArtikelNr});
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// The copying itself is done by the stored procedure; what happens to operations the target
// already has is decided there.
TErgebnis<> T_dataArbeitsplan::_ArbeitsplanKopieren(const QString& AltNr, const QString& NeuNr)
{
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto p = prozedur(m_ta, QStringLiteral("ART_ARBEITSPLAN_KOPIEREN"),
                          {{QStringLiteral("CARTIKELNRALT"), AltNr}, {QStringLiteral("CARTIKELNRNEU"), NeuNr}});
        p->execProc();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The database's text goes into the message for the user and is also handed over
        // separately as the second argument.
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Kopieren des Arbeitsplan von Artikel \"") + AltNr
                                       + QStringLiteral("\" nach Artikel \"") + NeuNr + QStringLiteral("\".\r\n")
                                       + fehlerText(e),
                                   fehlerText(e));
    }
    return {};
}
