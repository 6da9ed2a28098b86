/*
 * Maintains the work plan (VKARBEIT) and parts list (VKSTUECK) of a VK article, fills or refreshes
 * the work plan from an Excel range, and carries an article with its parts into the master data.
 * Lookups of cost centres, master articles and the parts tree run in short transactions of their
 * own on ta_Query, while the rows are written on ta_Lokal inside _Transaktion_Ausfuehren. What a
 * write needs from a cost centre or a workbook is therefore read first, and a failed read ends the
 * routine before any row is touched. Rates come from a cost centre through saetze, and amounts
 * from the shared pre-calculation formula. Failures travel back as TErgebnis, but the plain
 * lookups let exceptions pass to their caller.
 */
#include "quotations/vkartikel/vkregeln.h"

#include <QFileInfo>
#include <QSet>

#include "articles/daten/artikeldoku.h"
#include "articles/daten/dataarbeitsplan.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "output/office/dataoleoffice.h"
#include "output/office/oletypen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quotations/vorkalk/datavorkalk.h"
#include "quotations/vorkalk/kalkulation.h"

using namespace datenzugriff;

namespace vkartikel {

namespace {

const QString kKostenstelleFehlt = QStringLiteral("Die angegebene Kostenstelle ist nicht vorhanden.");

// Accepts a decimal comma as well as a point: " 1,5 " becomes 1.5. Thousands separators are not
// handled, as "1.234,5" turns into "1.234.5" and no longer parses. Text that does not parse, the
// empty one included, gives 0, and a caller can tell this from a real 0 only through ok.
double zahl(const QString& text, bool* ok = nullptr)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

} // namespace

// The setup rate is the cost centre's own default when that is above 0, else its hourly rate. A
// default setup time above 0 changes this: rzeitSetzen is raised and the setup default is taken as
// it stands, even at 0. With an hourly rate of 60 and a setup default of 0, the setup rate is 60
// without a default time, but 0 with a default time of 0.5.
Kostenstellensaetze saetze(const QString& arbgangtext, double ruestkostenVorgabe, double kstdsatz,
                           double ruestzeitVorgabe)
{
    Kostenstellensaetze s;
    s.arbgang = arbgangtext;
    s.stdsatzRk = ruestkostenVorgabe > 0 ? ruestkostenVorgabe : kstdsatz;
    s.stdsatzEk = kstdsatz;
    if (ruestzeitVorgabe > 0) {
        s.rzeitSetzen = true;
        s.rzeit = ruestzeitVorgabe;
        s.stdsatzRk = ruestkostenVorgabe;
    }
    return s;
}

// False means there is no such cost centre; s and artikelNr then keep what the caller put in,
// which arbeitsplanAusExcel relies on for its rows without rates. Both ways out commit the read
// transaction. Database errors are not caught here, so callers that answer with a TErgebnis wrap
// the call in a try block.
bool kostenstelleLesen(T_dataVorkalk& vk, int kostSt, Kostenstellensaetze& s, QString* artikelNr)
{
    TransaktionsWaechter ta(gebunden(vk.ta_Query), TransaktionsBeginn::Neu);
    auto q = abfrage(vk.ta_Query,
                     QStringLiteral("select k.ARBGANGTEXT, k.RUESTKOSTEN_VORGABE, k.KSTDSATZ, k.RUESTZEIT_VORGABE, "
                                    "k.ARTIKELNR from KOSTENST k where (k.KOSTENSTNR = :iKostenStNr)"),
                     {{QStringLiteral("iKostenStNr"), kostSt}});
    q->open();
    if (q->eof()) {
        ta.festschreiben();
        return false;
    }
    // The fields are read by position, so the order of the select list must match the parameters
    // of saetze, with ARTIKELNR last.
    s = saetze(q->field(0).asString(), q->field(1).asDouble(), q->field(2).asDouble(), q->field(3).asDouble());
    if (artikelNr)
        *artikelNr = q->field(4).asString().trimmed();
    q->close();
    ta.festschreiben();
    return true;
}

// Text that is not a whole number gives 0, the same as a typed "0": " 120 " gives 120, "12a" gives
// 0.
int kostenstelleAusText(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Looks up the cost centre first and refuses an unknown one before anything is written. The row
// then goes in with ANZAHL 1 and both amounts at 0, and _Arbeitsgang_Werte_Rechnen fills the
// amounts in by the row's number. That call has to come after the insert, because it is given
// nothing but this number. The result is the new NUMMER.
TErgebnis<int> arbeitsgangAnhaengen(T_dataVorkalk& vk, const QString& artikelNr, int kostSt)
{
    const QString meldung = QStringLiteral("Fehler beim Berechnen der Arbeitsplandaten.");
    Kostenstellensaetze s;
    try {
        if (!kostenstelleLesen(vk, kostSt, s))
            return TErgebnis<>::Abgelehnt(kKostenstelleFehlt);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(vk.ta_Lokal), meldung, [&] {
            // An article without operations gives 0 through coalesce, so its first operation gets
            // AGPOS 1. Read in the same transaction as the insert that uses it.
            const int agpos = wert(vk.ta_Lokal,
                                   QStringLiteral("select coalesce(max(AGPOS), 0) from VKARBEIT where ARTIKELNR = :A"),
                                   {{QStringLiteral("A"), artikelNr}})
                                  .toInt()
                              + 1;
            nummer = vk._VkArbeit_NextNummer();
            QVariantMap w{{QStringLiteral("NUMMER"), nummer},
                          {QStringLiteral("ARTIKELNR"), artikelNr},
                          {QStringLiteral("AGPOS"), agpos},
                          {QStringLiteral("KOSTST"), kostSt},
                          {QStringLiteral("ARBGANG"), s.arbgang},
                          {QStringLiteral("STDSATZ_RK"), s.stdsatzRk},
                          {QStringLiteral("STDSATZ_EK"), s.stdsatzEk},
                          {QStringLiteral("RZEIT"), s.rzeitSetzen ? s.rzeit : 0.0}};
            ausfuehren(vk.ta_Lokal,
                       QStringLiteral("insert into VKARBEIT (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, ARBGANG, RZEIT, "
                                      "EZEIT, STDSATZ_RK, STDSATZ_EK, RUESTWERT, ARBWERT) values (:NUMMER, :ARTIKELNR, "
                                      ":AGPOS, 1, :KOSTST, :ARBGANG, :RZEIT, 0, :STDSATZ_RK, :STDSATZ_EK, 0, 0)"),
                       w);
        });
    if (!r)
        return r;
    if (const TErgebnis<> werte = vk._Arbeitsgang_Werte_Rechnen(nummer); !werte)
        return werte;
    return nummer;
}

// A missing global data module or a step of 0 or below falls back to 10, so positions always move
// forward.
int stuecklistenSchritt()
{
    const int s = _dataGlobal ? _dataGlobal->STUECKLISTENPOS_SCHRITT : 0;
    return s > 0 ? s : 10;
}

// 0 for an article without a parts list, so that adding the step to it gives the first position.
int letztePos(T_dataVorkalk& vk, const QString& artikelNr)
{
    TransaktionsWaechter ta(gebunden(vk.ta_Query), TransaktionsBeginn::Neu);
    const int p = wert(vk.ta_Query, QStringLiteral("select coalesce(max(POS), 0) from VKSTUECK where ARTIKELNR = :A"),
                       {{QStringLiteral("A"), artikelNr}})
                      .toInt();
    ta.festschreiben();
    return p;
}

// Article "4711" with last position 20 and step 10 gives "4711-30", which matches the position
// teilAnhaengen assigns next when given the same step. The proposal is not checked against
// existing articles.
QString unterteilVorschlag(const QString& artikelNr, int letztePos, int schritt)
{
    return artikelNr.trimmed() + QLatin1Char('-') + QString::number(letztePos + schritt);
}

// Appends below the highest POS, so a list ending at 20 continues at 30 with a step of 10. The
// position is determined again here instead of being taken from the caller, so a value read
// earlier with letztePos cannot go stale. The part number is stored trimmed and in upper case;
// whether such a part exists is not checked. The result is the new NUMMER.
TErgebnis<int> teilAnhaengen(T_dataVorkalk& vk, const QString& artikelNr, const QString& uteilKz,
                             const QString& uteilNr, double menge)
{
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(vk.ta_Lokal), QStringLiteral("Fehler beim Anhängen des Stücklistenteils."), [&] {
            const int pos = wert(vk.ta_Lokal,
                                 QStringLiteral("select coalesce(max(POS), 0) from VKSTUECK where ARTIKELNR = :A"),
                                 {{QStringLiteral("A"), artikelNr}})
                                .toInt()
                            + stuecklistenSchritt();
            nummer = vk._VkStueck_NextNummer();
            ausfuehren(vk.ta_Lokal,
                       QStringLiteral("insert into VKSTUECK (NUMMER, ARTIKELNR, POS, UTEILKZ, UTEILNR, UTEILMENGE) "
                                      "values (:N, :A, :P, :K, :T, :M)"),
                       {{QStringLiteral("N"), nummer},
                        {QStringLiteral("A"), artikelNr},
                        {QStringLiteral("P"), pos},
                        {QStringLiteral("K"), uteilKz},
                        {QStringLiteral("T"), uteilNr.trimmed().toUpper()},
                        {QStringLiteral("M"), menge}});
        });
    if (!r)
        return r;
    return nummer;
}

// Discount and surcharge are both percentages of the full value, so they do not compound: 100 with
// 10 % off and 5 % on gives 100 - 10 + 5 = 95.
double kalkEkPreis(double wert, double prozent, double kalkZuschlag)
{
    return wert - prozent * wert / 100.0 + kalkZuschlag * wert / 100.0;
}

// Unlike kalkEkPreis, the surcharge percentage applies to the net price, after the discount and
// with the absolute surcharges added. A value of 100 with 10 % off, surcharges of 5 and 5 % on top
// gives a net of 95 and a result of 95 + 4.75 = 99.75.
double kalkEkPreisMaterial(double wert, double prozent, double zuschlaege, double kalkZuschlag)
{
    const double netto = wert - prozent * wert / 100.0 + zuschlaege;
    return netto + kalkZuschlag * netto / 100.0;
}

// Replaces the whole work plan of the article by the rows of the range MVArbeitsplan and returns
// the number of rows written. An empty article number or file name ends it as Abgebrochen. Rows
// whose cost centre is not a whole number are left out and reported in fehler, when given, without
// stopping the import. If no usable row remains, the old plan is still deleted and the result is
// 0.
TErgebnis<int> arbeitsplanAusExcel(T_dataVorkalk& vk, const QString& artikelNr, const QString& datei,
                                   T_dataOleOffice& office, QStringList* fehler)
{
    const QString meldung = QStringLiteral("Fehler bei der Übernahme der Excel-Daten.");
    if (artikelNr.trimmed().isEmpty() || datei.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    TBereichArray bereich;
    // a range the workbook lacks is told to the user
    if (const TErgebnis<> gelesen = office._Excel_Bereich_Lesen(datei.trimmed(), QStringLiteral("MVArbeitsplan"), bereich); !gelesen)
        return gelesen;
    const QList<T_dataArbeitsplan::TExcelZeile> zeilen = T_dataArbeitsplan::_Excel_Zeilen(bereich);
    // the cost centres are read before anything is written
    struct Neu {
        int kostSt;
        Kostenstellensaetze s;
        // Kept as text because an empty cell means something other than 0 when the rows are
        // written.
        QString rzeit, ezeit;
    };
    QList<Neu> neu;
    try {
        for (const auto& z : zeilen) {
            bool zahlOk = false;
            Neu n{z.KostSt.trimmed().toInt(&zahlOk), {}, z.RZeit, z.EZeit};
            if (!zahlOk) {
                if (fehler)
                    *fehler << QStringLiteral("Fehler bei der Übernahme der Arbeitsplankostenstelle: ") + z.KostSt;
                continue;
            }
            // a cost centre not (yet) in the cost-centre table keeps its
            // number and the times of the row, without rates
            kostenstelleLesen(vk, n.kostSt, n.s);
            neu << n;
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
    const bool sekunden = vk._Zeiteinheit_Sekunden();
    QList<int> nummern;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(vk.ta_Lokal), meldung, [&] {
            // The old rows go in the same transaction that inserts the new ones, so the deletion
            // and the new plan belong together.
            ausfuehren(vk.ta_Lokal, QStringLiteral("delete from VKARBEIT where ARTIKELNR = :A"),
                       {{QStringLiteral("A"), artikelNr}});
            // Counts the rows written, not the rows of the sheet, so skipped rows leave no gap in
            // AGPOS.
            int agpos = 0;
            for (const Neu& n : neu) {
                const int nummer = vk._VkArbeit_NextNummer();
                // An empty setup cell takes the cost centre's default time if it has one, else 0.
                // A cell holding "0" is a stated value and stays 0, whatever the default.
                const double rzeit = n.rzeit.isEmpty() ? (n.s.rzeitSetzen ? n.s.rzeit : 0.0) : zahl(n.rzeit);
                const double ezeit = n.ezeit.isEmpty() ? 0.0 : zahl(n.ezeit);
                // The amounts are worked out here and stored with the row, so no later
                // recalculation by number is needed as in arbeitsgangAnhaengen. arbeitsgangWerte
                // expects the unit time before the setup time and EK before RK, the reverse of the
                // column order; all four are plain numbers, so a swap would compile unnoticed.
                ausfuehren(vk.ta_Lokal,
                           QStringLiteral("insert into VKARBEIT (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, ARBGANG, "
                                          "RZEIT, EZEIT, STDSATZ_RK, STDSATZ_EK, RUESTWERT, ARBWERT) values (:N, :A, "
                                          ":P, 1, :K, :T, :RZ, :EZ, :RK, :EK, :RW, :AW)"),
                           {{QStringLiteral("N"), nummer},
                            {QStringLiteral("A"), artikelNr},
                            {QStringLiteral("P"), ++agpos},
                            {QStringLiteral("K"), n.kostSt},
                            {QStringLiteral("T"), n.s.arbgang},
                            {QStringLiteral("RZ"), rzeit},
                            {QStringLiteral("EZ"), ezeit},
                            {QStringLiteral("RK"), n.s.stdsatzRk},
                            {QStringLiteral("EK"), n.s.stdsatzEk},
                            {QStringLiteral("RW"), vorkalk::arbeitsgangWerte(ezeit, rzeit, n.s.stdsatzEk,
                                                                             n.s.stdsatzRk, 1, sekunden)
                                                       .ruestwert},
                            {QStringLiteral("AW"), vorkalk::arbeitsgangWerte(ezeit, rzeit, n.s.stdsatzEk,
                                                                             n.s.stdsatzRk, 1, sekunden)
                                                       .arbwert}});
                nummern << nummer;
            }
        });
    if (!r)
        return r;
    return int(nummern.size());
}

// Changes the times of existing operations and nothing else in the plan: no row is added or
// removed, and rates and quantity stay those stored in the row. The amounts are recalculated from
// them with the new times. The result counts the changed rows, so 0 means that nothing differed or
// no cost centre matched.
TErgebnis<int> zeitenAusExcel(T_dataVorkalk& vk, const QString& artikelNr, const QString& datei,
                              T_dataOleOffice& office)
{
    if (artikelNr.trimmed().isEmpty() || datei.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    TBereichArray bereich;
    // a range the workbook lacks is told to the user
    if (const TErgebnis<> gelesen = office._Excel_Bereich_Lesen(datei.trimmed(), QStringLiteral("MVArbeitsplan"), bereich); !gelesen)
        return gelesen;
    const bool sekunden = vk._Zeiteinheit_Sekunden();
    int geaendert = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(vk.ta_Lokal), QStringLiteral("Fehler bei der Aktualisierung der Zeiten."), [&] {
            auto q = abfrage(vk.ta_Lokal,
                             QStringLiteral("select NUMMER, KOSTST, RZEIT, EZEIT, STDSATZ_EK, STDSATZ_RK, ANZAHL from "
                                            "VKARBEIT where ARTIKELNR = :A order by AGPOS, NUMMER"),
                             {{QStringLiteral("A"), artikelNr}});
            q->open();
            // Changes are collected first and written after the query is closed, so VKARBEIT is
            // not updated while a cursor still reads it.
            struct Neu {
                int nummer;
                double rzeit, ezeit, ek, rk, anzahl;
            };
            QList<Neu> neu;
            for (; !q->eof(); q->next()) {
                const QString kostSt = q->fieldByName(QStringLiteral("KOSTST")).asString().trimmed();
                // The search looks for the cost centre in the range and its result serves as the
                // row index below; 0 or less leaves the operation untouched. Since the search
                // knows only the cost centre, several operations on the same one all receive the
                // same times.
                const int zeile = kostSt.isEmpty() ? 0 : T_dataOleOffice::_Bereich_Spalte_Suchen(1, kostSt, bereich);
                if (zeile <= 0)
                    continue;
                // Column 2 holds the setup time and column 3 the unit time. An empty cell counts
                // as 0 here and overwrites the stored time; the cost centre's default is not
                // consulted as it is in arbeitsplanAusExcel.
                const double rzeit = zahl(bereich(zeile, 2));
                const double ezeit = zahl(bereich(zeile, 3));
                // Rows with both times unchanged are neither written nor counted.
                if (rzeit == q->fieldByName(QStringLiteral("RZEIT")).asDouble()
                    && ezeit == q->fieldByName(QStringLiteral("EZEIT")).asDouble())
                    continue;
                neu.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), rzeit, ezeit,
                            q->fieldByName(QStringLiteral("STDSATZ_EK")).asDouble(),
                            q->fieldByName(QStringLiteral("STDSATZ_RK")).asDouble(),
                            q->fieldByName(QStringLiteral("ANZAHL")).asDouble()});
            }
            q->close();
            for (const Neu& n : neu) {
                // Uses the row's own ANZAHL, where the import of a whole plan calculates with 1.
                const auto w = vorkalk::arbeitsgangWerte(n.ezeit, n.rzeit, n.ek, n.rk, n.anzahl, sekunden);
                ausfuehren(vk.ta_Lokal,
                           QStringLiteral("update VKARBEIT set RZEIT = :RZ, EZEIT = :EZ, ARBWERT = :AW, RUESTWERT = "
                                          ":RW where NUMMER = :N"),
                           {{QStringLiteral("RZ"), n.rzeit},
                            {QStringLiteral("EZ"), n.ezeit},
                            {QStringLiteral("AW"), w.arbwert},
                            {QStringLiteral("RW"), w.ruestwert},
                            {QStringLiteral("N"), n.nummer}});
                ++geaendert;
            }
        });
    if (!r)
        return r;
    return geaendert;
}

// gesperrt, when given, is always set: true only for an existing article with GESPERRT "J", false
// for one that does not exist.
bool stammartikelVorhanden(T_dataVorkalk& vk, const QString& artikelNr, bool* gesperrt)
{
    TransaktionsWaechter ta(gebunden(vk.ta_Query), TransaktionsBeginn::Neu);
    auto q = abfrage(vk.ta_Query,
                     QStringLiteral("select a.ARTIKELBEZ, a.TYP, a.BERECHTYP, a.GESPERRT from ARTIKEL a where "
                                    "(a.ARTIKELNR = :cArtikelNr)"),
                     {{QStringLiteral("cArtikelNr"), artikelNr.trimmed()}});
    q->open();
    const bool da = !q->eof();
    if (gesperrt)
        *gesperrt = da && q->fieldByName(QStringLiteral("GESPERRT")).asString() == QStringLiteral("J");
    q->close();
    ta.festschreiben();
    return da;
}

// Works in two stages. The main article comes first, and a step failing there ends the transfer
// with its answer. With the parts list option its parts follow, and a failure there is noted while
// the remaining steps carry on. Success as the result therefore does not mean every part was taken
// over; the caller has to look at fehler as well. aufrufe, when given, records the steps in the
// order they are called.
TErgebnis<> inStammUebernehmen(T_dataVorkalk& vk, const QString& artikelNr, const QString& typ, const Uebernahme& was,
                               QStringList& fehler, QStringList* aufrufe, QList<TErgebnis<>>* probleme)
{
    // Shared by all three step lambdas, but only the article step evaluates it.
    int status = 0;
    const QString lagerteil = _dataGlobal ? _dataGlobal->Artikel_Lagerteil : QString();
    // a step: done, or the failure (the procedure's refusal, status below 0,
    // has nothing more to tell)
    auto artikel = [&](const QString& nr, const QString& t, const QString& lager) -> TErgebnis<> {
        // 1 when the article already exists in the master data, 0 when it does not. Looked up
        // immediately before each call, so articles created by earlier steps are taken into
        // account.
        const int modus = stammartikelVorhanden(vk, nr) ? 1 : 0;
        if (aufrufe)
            *aufrufe << QStringLiteral("Artikel %1 %2").arg(nr).arg(modus);
        const TErgebnis<> r = vk._VK_Artikel_In_Stamm(nr, t, lager, modus, status);
        // The call itself went through but the procedure declined. Abgebrochen makes this count as
        // a failure without a message of its own.
        if (r && status < 0)
            return TErgebnis<>::Abgebrochen();
        return r;
    };
    auto arbeitsplan = [&](const QString& nr) {
        if (aufrufe)
            *aufrufe << QStringLiteral("Arbeitsplan ") + nr;
        return vk._VK_Arbeitsplan_In_Stamm(nr, 0, status);
    };
    auto stueckliste = [&](const QString& nr) {
        if (aufrufe)
            *aufrufe << QStringLiteral("Stückliste ") + nr;
        return vk._VK_Stueckliste_In_Stamm(nr, 0, status);
    };
    // a step of the main article that failed stops the transfer with its answer
    if (was.kopfdaten)
        if (const TErgebnis<> r = artikel(artikelNr, typ, lagerteil); !r)
            return r;
    // as the dialog's text says: the work plan option carries the article's
    // parts list with it, the parts list option the parts' own
    if (was.arbeitsplan) {
        if (const TErgebnis<> r = arbeitsplan(artikelNr); !r)
            return r;
        if (const TErgebnis<> r = stueckliste(artikelNr); !r)
            return r;
    }
    if (!was.stueckliste)
        return {};
    struct Teil {
        QString nr, typ;
    };
    // The tree is read completely and its transaction committed before the first part is
    // transferred, because the article step starts another transaction on the same ta_Query
    // through stammartikelVorhanden.
    QList<Teil> teile;
    try {
        TransaktionsWaechter ta(gebunden(vk.ta_Query), TransaktionsBeginn::Neu);
        auto q = abfrage(vk.ta_Query, QStringLiteral("select * from Vorkalk_Stueckli_Aufl(:sArtikelNr,1)"),
                         {{QStringLiteral("sArtikelNr"), artikelNr}});
        q->open();
        QSet<QString> gesehen;
        for (; !q->eof(); q->next()) {
            // Entries of TEILEART "S" are not transferred as parts.
            if (q->fieldByName(QStringLiteral("TEILEART")).asString().trimmed() == QStringLiteral("S"))
                continue;
            const QString nr = q->fieldByName(QStringLiteral("TEILENR")).asString().trimmed();
            // a part used twice in the tree is taken over once
            if (nr.isEmpty() || gesehen.contains(nr))
                continue;
            gesehen.insert(nr);
            // For a part that occurs several times, the type of its first occurrence counts.
            teile.append({nr, q->fieldByName(QStringLiteral("CTYP")).asString().trimmed()});
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The error text goes into the list as well as into the refusal, so a caller that shows
        // only one of them still has the cause.
        fehler << fehlerText(e);
        return TErgebnis<>::Abgelehnt(QStringLiteral("Beim Übertragen der Stückliste bzw. Anlegen der "
                                                     "Stücklistenteile ist ein Problem aufgetreten.\r\n")
                                      + fehlerText(e));
    }
    // a part's step that failed is listed, its answer kept for the window
    const auto teilSchritt = [&](const TErgebnis<>& r, const Teil& t, const char* was) {
        if (r)
            return;
        // An aborted step carries no message, so it is kept out of probleme, but it still gets its
        // line in fehler below.
        if (probleme && r.art() != TErgebnisBasis::Abgebrochen)
            probleme->append(r);
        fehler << QStringLiteral("Teil ") + t.nr + QStringLiteral(": ") + QString::fromUtf8(was)
                      + QStringLiteral(" nicht übernommen");
    };
    // Each part passes through the same order as the main article: header data, work plan, parts
    // list. Header data and work plan depend on their options, while the parts list step runs for
    // every part, as this stage is reached only with that option set. Parts are passed with "J" as
    // the stock flag, not with the configured value used for the main article.
    for (const Teil& t : teile) {
        if (was.kopfdaten)
            teilSchritt(artikel(t.nr, t.typ, QStringLiteral("J")), t, "Kopfdaten");
        if (was.arbeitsplan)
            teilSchritt(arbeitsplan(t.nr), t, "Arbeitsplan");
        teilSchritt(stueckliste(t.nr), t, "Stückliste");
    }
    return {};
}

// Decides by the file name alone: the text after the last dot, in lower case, must be among the
// known document kinds. "Plan.V2.PDF" is looked up as "pdf".
bool dokumentErlaubt(const QString& datei)
{
    return artikeldoku::dokumentArten().contains(QFileInfo(datei.trimmed()).suffix().toLower());
}

} // namespace vkartikel
