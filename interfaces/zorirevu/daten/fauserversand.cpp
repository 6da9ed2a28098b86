// Sending to ZorIrevu: order positions as projects with their produced
// parts and operations, customers and the accumulated shop-floor times.
#include "interfaces/zorirevu/daten/dataplanungfauser.h"

#include <QCoreApplication>
#include <cmath>

#include "core/data/aenderungen.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "interfaces/zorirevu/daten/fauserhilfen.h"
#include "interfaces/zorirevu/daten/zorirevuwerte.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace zorirevu;
using namespace zorirevu::intern;

// Positions are taken one after another, each in its own transaction on ta_Fauser. One query over
// the part tree feeds all three kinds of rows: its first row decides whether the project is
// written, then the same cursor runs on through the parts and operations. ergebnis collects the
// new flag, which goes into AUFPOS just before the commit. An exception in one position is counted
// and logged, and the next position still gets its turn.
TFauserZaehler T_dataPlanungFauser::_Check_Transfer_Aufpos(const QList<TFauserAufpos>& Positionen)
{
    TFauserZaehler z;
    int nummer = 0;
    // the orders whose positions took a flag, told once the run is through
    QList<int> geaendert;
    for (const TFauserAufpos& p : Positionen) {
        ++nummer;
        // Finished positions are passed over even when the caller hands them in. The test looks at
        // the flag in the list, not at the one in the database, so the list has to be freshly read
        // before each run. Other flags go through, an error flag from an earlier run included.
        if (p.PlanFauserKz == kOK || p.PlanFauserKz == kGeloescht)
            continue;
        const QString auftragPos = QString::number(p.AuftragNr) + QLatin1Char('/') + QString::number(p.AufPos);
        const QString satz = QString::number(p.AuftragNr) + QStringLiteral(" / ") + QString::number(p.AufPos);
        // nummer counts from 1 and includes skipped positions, so nummer - 1 is the number already
        // dealt with: the first of four reports 0 of 4, the last one 3 of 4.
        fortschritt(TFauserSchritt::Aufpos, nummer - 1, int(Positionen.size()), auftragPos);
        // The end of the remark is kept, not its beginning: 50 times "a" followed by 250 times "b"
        // leaves just the 250 "b". The quotes are taken out after the cut, so the text can end up
        // shorter than 250 characters but not longer.
        QString bemerkung = Textende(p.Produktionsbemerkung, 250);
        bemerkung.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        // As long as this stays empty, no flag is written, the position keeps the one it has and
        // its order is not told to the windows.
        QString ergebnis;
        try {
            TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
            // The range has a lower bound only; where the position's tree ends is decided by the
            // loop below, which needs the sorting by NUMMER. The condition on KOSTST stands in the
            // join and not in the where part, so a part without such an operation still gives a
            // row, with an empty AGPOS. The coalesce keeps parts whose TEILEART is null, since a
            // null compared by "not in" would drop them.
            auto q = abfrage(
                ta_Fauser,
                QStringLiteral(
                    "select S.NUMMER, S.AUFTRAGNR, S.AUFPOS, S.MENGE, S.FERTIGUNGSMENGE, S.TEILENR, S.OBERTEILEID, "
                    "K.AGPOS, K.KOSTST, K.ARBGANG, K.RZEIT, K.FZEIT, K.NUMMER as KOSTRESNR, A.ARTIKELBEZEICHNUNG, "
                    "A.IDENTNR, A.AENDINDEX, O.FREMDKOST, O.KOSTBEZ, O.FERTPLANPUFFERMIN "
                    "from STUECKFERT S "
                    "left join KOSTRES K on K.TEILEID = S.NUMMER and K.KOSTST > 0 and K.AGPOS is not null "
                    "left join ARTIKEL A on A.ARTIKELNR = S.TEILENR "
                    "left join KOSTENST O on O.KOSTENSTNR = K.KOSTST "
                    "where S.NUMMER >= :ABTEILEID and coalesce(S.TEILEART, '') not in ('M', 'K') "
                    "order by S.NUMMER, K.AGPOS, K.NUMMER"),
                {{QStringLiteral("ABTEILEID"), p.TeileID}});
            // If the part TeileID is missing or its TEILEART is filtered out, the query starts
            // with a higher NUMMER, which may belong to another order, or is empty. The position
            // is then left as it is: nothing sent, nothing counted, no flag.
            q->open();
            // the project only when the tree starts with the position's own part
            if (!q->eof() && q->fieldByName(QStringLiteral("NUMMER")).asInteger() == p.TeileID) {
                const bool loeschen = p.PlanFauserKz == kLoeschen;
                // The internal date is taken when it is valid and not later than the delivery
                // date, or when there is no delivery date. With an internal date of 20 May and a
                // delivery date of 10 May the project gets 10 May. If both are invalid, DELIVERY
                // goes out as null.
                const QDate termin =
                    p.InternerTermin.isValid() && (!p.Termin.isValid() || p.InternerTermin <= p.Termin) ? p.InternerTermin
                                                                                                       : p.Termin;
                QString fehler;
                // The project's NAME, for example "700/1", is the key the parts refer to in
                // PRNAME. CUSTNO carries the same "K#" prefix that _Check_Transfer_Kunden puts
                // before the customer number, so both rows name the same customer. A deletion
                // sends the same values and differs in MODE 1.
                const bool ok = schreiben(
                    QStringLiteral("IMP_PROJECT"),
                    {{QStringLiteral("CUSTNO"), QStringLiteral("K#") + p.KundenNr},
                     {QStringLiteral("NAME"), auftragPos},
                     {QStringLiteral("IDENT"), _Text_Bereinigen(p.ArtikelNr, 24)},
                     {QStringLiteral("DESCR"), _Text_Bereinigen(p.Artikelbez, 254)},
                     {QStringLiteral("DRAWNO"), _Text_Bereinigen(p.IdentNr, 64)},
                     {QStringLiteral("VERSION"), _Text_Bereinigen(p.AendIndex, 8)},
                     {QStringLiteral("ARTNO"), QString()},
                     {QStringLiteral("COMMNO"), QString()},
                     {QStringLiteral("INFO2"), _Text_Bereinigen(p.BestellNr + QLatin1Char('/') + QString::number(p.BestPos), 64)},
                     {QStringLiteral("RELORD"), QString()},
                     {QStringLiteral("ORDDATE"), nullDatum()},
                     {QStringLiteral("PPARTS"), _Zahl_Text(p.BMenge, 2)},
                     {QStringLiteral("DELIVERY"), termin.isValid() ? QVariant(datumText(termin.startOfDay())) : nullDatum()},
                     {QStringLiteral("TYP"), 0},
                     {QStringLiteral("CDATE"), jetzt()},
                     {QStringLiteral("INTERFACE"), 0},
                     {QStringLiteral("MODE"), loeschen ? 1 : 0}},
                    QStringLiteral("Auftr.Pos: ") + satz, loeschen ? 1 : 0, fehler);
                if (!ok) {
                    // Without a project row the parts would have nothing to hang on, so any result
                    // other than kOK keeps the loop below from running.
                    ergebnis = QStringLiteral("FP");
                    ++z.Fehler;
                    protokollieren(QStringLiteral("Auftr.Pos: ") + satz + QStringLiteral("\r\n") + fehler);
                } else if (loeschen) {
                    // A deletion is complete with the project row; no part or operation rows
                    // follow, because ergebnis is not kOK.
                    ergebnis = kGeloescht;
                    ++z.Geloescht;
                } else {
                    ergebnis = kOK;
                    ++z.Anzahl;
                }
            }
            if (ergebnis == kOK) {
                // The part number of the row before. It starts empty, so the first row with a
                // TEILENR counts as a new part.
                QString vorigesTeil;
                // There is no second open: the loop goes on from the row that was checked above,
                // which is the position's own part with its first operation.
                for (; !q->eof(); q->next()) {
                    // Rows in which both fields are null are taken as part of the tree. If just
                    // one of them is null, the row is compared like any other.
                    const bool ohneAuftrag = q->fieldByName(QStringLiteral("AUFTRAGNR")).isNull() &&
                                             q->fieldByName(QStringLiteral("AUFPOS")).isNull();
                    // The query runs on into the trees of later positions, so the first row of
                    // another order or position ends the loop. This relies on the parts of one
                    // position following each other in NUMMER.
                    if (!ohneAuftrag && (q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger() != p.AuftragNr ||
                                         q->fieldByName(QStringLiteral("AUFPOS")).asInteger() != p.AufPos))
                        break;
                    const QString teileNr = feldText(*q, "TEILENR");
                    const double fertigung = q->fieldByName(QStringLiteral("FERTIGUNGSMENGE")).asDouble();
                    const int agPos = q->fieldByName(QStringLiteral("AGPOS")).asInteger();
                    const QString zeile = QString::number(q->fieldByName(QStringLiteral("NUMMER")).asInteger());
                    // A row goes out if its part is produced and it carries an operation. A part
                    // taken from stock has a FERTIGUNGSMENGE of 0 and is skipped together with its
                    // operations, and so is a part whose join found no operation.
                    if (fertigung > 0 && agPos > 0) {
                        QString fehler;
                        // The query gives one row for each operation, so a part with operations 10
                        // and 20 comes up twice. Its row in IMP_SINGLEPART is written at the
                        // change of the part number, ahead of the operation of the same row.
                        if (teileNr != vorigesTeil) {
                            const QString ober = q->fieldByName(QStringLiteral("OBERTEILEID")).asString();
                            // NAME and SEQNUM are the NUMMER of the STUECKFERT row. FKNAME holds
                            // the NUMMER of the part above and stays empty at the top of the tree,
                            // so part 11 below part 10 is sent with NAME "11" and FKNAME "10". The
                            // operations find their part by the same number in ORNAME.
                            if (!schreiben(QStringLiteral("IMP_SINGLEPART"),
                                           {{QStringLiteral("NAME"), zeile},
                                            {QStringLiteral("IDENT"), _Text_Bereinigen(teileNr, 24)},
                                            {QStringLiteral("DESCR"), _Text_Bereinigen(feldText(*q, "ARTIKELBEZEICHNUNG"), 254)},
                                            {QStringLiteral("DRAWNO"), _Text_Bereinigen(feldText(*q, "IDENTNR"), 64)},
                                            {QStringLiteral("VERSION"), _Text_Bereinigen(feldText(*q, "AENDINDEX"), 8)},
                                            {QStringLiteral("ARTNO"), QString()},
                                            {QStringLiteral("COMMNO"), _Get_RuestKennung(teileNr)},
                                            {QStringLiteral("RELORD"), QString()},
                                            {QStringLiteral("DELIVERY"), nullDatum()},
                                            {QStringLiteral("INFO1"), bemerkung},
                                            {QStringLiteral("INFO2"), QString()},
                                            {QStringLiteral("INFO3"), QString()},
                                            {QStringLiteral("PPARTS"), _Zahl_Text(fertigung, 2)},
                                            {QStringLiteral("BITMAP"), QString()},
                                            {QStringLiteral("FKNAME"), ober.left(24)},
                                            {QStringLiteral("PRNAME"), auftragPos.left(24)},
                                            {QStringLiteral("SEQNUM"), zeile},
                                            {QStringLiteral("CDATE"), jetzt()},
                                            {QStringLiteral("INTERFACE"), 0},
                                            {QStringLiteral("MODE"), 0}},
                                           QStringLiteral("Auftr.Pos/Einzelteil: ") + satz + QStringLiteral("   ") + teileNr,
                                           0, fehler)) {
                                // The flag names the row that failed, for example "F ET:10", and
                                // replaces kOK. The break leaves out the part's operations and the
                                // rest of the tree. Anzahl was raised with the project and stays
                                // so, which means that such a position counts in Anzahl and in
                                // Fehler.
                                ergebnis = QStringLiteral("F ET:") + zeile;
                                ++z.Fehler;
                                protokollieren(QStringLiteral("Auftr.Pos/Einzelteil: ") + satz + QStringLiteral("   ") +
                                               teileNr + QStringLiteral("\r\n") + fehler);
                                break;
                            }
                        }
                        const int kostSt = q->fieldByName(QStringLiteral("KOSTST")).asInteger();
                        // External work has no work place of its own: WPLACE stays empty and
                        // OUTCUSTNO carries "Fremd" instead.
                        const bool fremd = feldText(*q, "FREMDKOST") == QLatin1String("J");
                        QString platz;
                        if (!fremd) {
                            // The conversion table comes first. Without an entry the place is made
                            // of number and name, such as "120 Laser"; the planned times that come
                            // back are matched to a cost centre by the number before the blank.
                            platz = _Get_ZorIrevu_Kst(kostSt);
                            if (platz.isEmpty())
                                platz = QString::number(kostSt) + QLatin1Char(' ') + feldText(*q, "KOSTBEZ");
                        }
                        const double rzeit = q->fieldByName(QStringLiteral("RZEIT")).asDouble();
                        const double fzeit = q->fieldByName(QStringLiteral("FZEIT")).asDouble();
                        const double stueck = std::round(fertigung);
                        // The database holds minutes, the interface gets seconds: an RZEIT of 5
                        // becomes 300. If neither set-up nor piece time is known, 60 seconds of
                        // set-up are sent so that the operation does not go out with no duration
                        // at all.
                        const double ptr = rzeit == 0 && fzeit == 0 ? 60 : rzeit * 60;
                        // FZEIT is the time for the whole quantity, PTE the time for one piece: 80
                        // minutes over 8 pieces give 80 * 60 / 8 = 600 seconds. A quantity below
                        // 0.5 rounds to 0, and the whole time is then sent undivided to avoid a
                        // division by zero.
                        const double pte = stueck < 1 ? fzeit * 60 : fzeit * 60 / stueck;
                        const QString text =
                            _Text_Bereinigen(teileNr + QLatin1Char('/') + feldText(*q, "ARBGANG"), 254);
                        // ORNAME ties the operation to the NAME of its part's row, and NAME and
                        // SEQNUM are both the AGPOS. PTWAIT is the cost centre's buffer turned
                        // from minutes into seconds, so 2 becomes 120.
                        if (!schreiben(QStringLiteral("IMP_OPERATION"),
                                       {{QStringLiteral("NAME"), QString::number(agPos)},
                                        {QStringLiteral("DESCR"), text},
                                        {QStringLiteral("INFO"), text},
                                        {QStringLiteral("PTR"), _Zahl_Text(ptr, 0)},
                                        {QStringLiteral("PTE"), _Zahl_Text(pte, 0)},
                                        {QStringLiteral("PTWAIT"),
                                         _Zahl_Text(q->fieldByName(QStringLiteral("FERTPLANPUFFERMIN")).asDouble() * 60, 0)},
                                        {QStringLiteral("PPARTS"), _Zahl_Text(fertigung, 2)},
                                        {QStringLiteral("NCPROG"), nullDatum()},
                                        {QStringLiteral("WPLACE"), _Text_Bereinigen(platz, 24)},
                                        {QStringLiteral("PSTIMMIN"), nullDatum()},
                                        {QStringLiteral("OVERLAPPERC"), nullDatum()},
                                        {QStringLiteral("OVERLAP"), 2},
                                        {QStringLiteral("SEQNUM"), QString::number(agPos)},
                                        {QStringLiteral("OUTCUSTNO"), fremd ? QStringLiteral("Fremd") : QString()},
                                        {QStringLiteral("MATETIME"), nullDatum()},
                                        {QStringLiteral("MATREMARK"), nullDatum()},
                                        {QStringLiteral("ORNAME"), zeile},
                                        {QStringLiteral("CDATE"), jetzt()},
                                        {QStringLiteral("INTERFACE"), 0},
                                        {QStringLiteral("MODE"), 0}},
                                       QStringLiteral("Auftr.Pos/Arbeitsgang: ") + satz + QStringLiteral("   ") +
                                           QString::number(agPos),
                                       0, fehler)) {
                            // Unlike a failing part, a failing operation leaves ergebnis at kOK
                            // and the loop goes on. It shows up in the error count and the log,
                            // not in the position's flag.
                            ++z.Fehler;
                            protokollieren(QStringLiteral("Auftr.Pos/Arbeitsgang: ") + satz + QStringLiteral("   ") +
                                           QString::number(agPos) + QStringLiteral("\r\n") + fehler);
                        }
                    }
                    vorigesTeil = teileNr;
                }
            }
            q->close();
            // The flag is cut to ten characters. "F ET:" takes five of them, which leaves room for
            // five digits of the row number.
            if (!ergebnis.isEmpty())
                ausfuehren(ta_Fauser, QStringLiteral("update AUFPOS set PLANFAUSERKZ = :KZ where NUMMER = :NR"),
                           {{QStringLiteral("KZ"), ergebnis.left(10)}, {QStringLiteral("NR"), p.Nummer}});
            ta.festschreiben();
            // The order is noted after the commit, so a position whose update or commit throws is
            // not told as changed. An order with several positions is noted once.
            if (!ergebnis.isEmpty() && !geaendert.contains(p.AuftragNr))
                geaendert << p.AuftragNr;
        } catch (const std::exception& e) {
            // The exception may come after the project was counted, so Anzahl can include this
            // position as well. Its flag was not committed.
            ++z.Fehler;
            protokollieren(QStringLiteral("Auftr.Pos: ") + satz + QStringLiteral("\r\n") + fehlerText(e));
        }
        QCoreApplication::processEvents();
    }
    // Telling the windows after the run gives one message for each order instead of one for each
    // position, and by then the new flags are committed.
    for (const int nr : std::as_const(geaendert))
        aenderung::melden(aenderung::Auftrag{nr}, TAenderung::Geaendert, this);
    return z;
}

// --- customers ---------------------------------------------------------------------------------

TFauserZaehler T_dataPlanungFauser::_Check_Transfer_Kunden()
{
    // The customers due are first read into a list and the reading transaction is ended. Then each
    // one is sent and flagged on its own, so a failure with one customer does not touch the flags
    // of those already sent.
    TFauserZaehler z;
    // append fills this by position, so the order of the members has to match the order of the
    // values in the loop below.
    struct Kunde {
        QString Nr, Name, Bezeichnung, Strasse, Plz, Ort, Land;
    };
    QList<Kunde> kunden;
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Fauser, QStringLiteral("select KUNDENNR, NAME, BEZEICHNUNG, STRASSE, PLZ, ORT, LAND from "
                                                   "KUNDEN where ART = 'Kunde' and PLANFAUSERKZ = 'aktualis.' order by NAME"));
        for (q->open(); !q->eof(); q->next())
            kunden.append({feldText(*q, "KUNDENNR"), feldText(*q, "NAME"), feldText(*q, "BEZEICHNUNG"),
                           feldText(*q, "STRASSE"), feldText(*q, "PLZ"), feldText(*q, "ORT"), feldText(*q, "LAND")});
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // If the reading fails there is nothing to send; the caller gets a count with this single
        // error.
        ++z.Fehler;
        protokollieren(QStringLiteral("Problem beim Ermitteln der Kunden\r\n") + fehlerText(e));
        return z;
    }
    int nummer = 0;
    for (const Kunde& k : kunden) {
        fortschritt(TFauserSchritt::Kunden, nummer++, int(kunden.size()), QStringLiteral("K#") + k.Nr);
        const QString name = _Text_Bereinigen(k.Name, 64);
        const QString land = _Text_Bereinigen(k.Land, 8);
        const QString satz = QStringLiteral("Adresse: ") + k.Nr + QStringLiteral(" / ") + k.Name;
        QString fehler;
        const bool ok = schreiben(QStringLiteral("IMP_ADDRESS"),
                                  {{QStringLiteral("CustNo"), (QStringLiteral("K#") + k.Nr).left(32)},
                                   {QStringLiteral("Name"), name.isEmpty() ? QStringLiteral("???") : name},
                                   {QStringLiteral("Addition"), _Text_Bereinigen(k.Bezeichnung, 64)},
                                   {QStringLiteral("Street"), _Text_Bereinigen(k.Strasse, 64)},
                                   {QStringLiteral("postcode"), _Text_Bereinigen(k.Plz, 16)},
                                   {QStringLiteral("place"), _Text_Bereinigen(k.Ort, 32)},
                                   {QStringLiteral("cntrysign"), land.isEmpty() ? QStringLiteral("D") : land},
                                   {QStringLiteral("cotyp"), 0},
                                   {QStringLiteral("cDate"), jetzt()},
                                   {QStringLiteral("Interface"), 0},
                                   {QStringLiteral("Mode"), 0}},
                                  satz, 0, fehler);
        if (!ok) {
            ++z.Fehler;
            protokollieren(satz + QStringLiteral("\r\n") + fehler);
            // The update below is skipped, so the customer keeps "aktualis." and is picked up
            // again by the next run.
            continue;
        }
        try {
            // The flag is set after the row has been written, not before, so "OK" is not given to
            // a customer who was not sent. If the update throws, the customer counts as an error
            // and not as sent.
            festSchreiben(ta_Fauser, QStringLiteral("update KUNDEN set PLANFAUSERKZ = 'OK' where KUNDENNR = :NR"),
                          {{QStringLiteral("NR"), k.Nr}});
            ++z.Anzahl;
        } catch (const std::exception& e) {
            ++z.Fehler;
            protokollieren(satz + QStringLiteral("\r\n") + fehlerText(e));
        }
        QCoreApplication::processEvents();
    }
    return z;
}

// --- shop-floor times --------------------------------------------------------------------------

TErgebnis<QList<TFauserZeitZeile>> T_dataPlanungFauser::_Hole_BDEZeiten(const QString& Kennzeichen)
{
    // The short form is the plain list by flag, without the restriction to problem rows.
    return _Hole_BDEZeiten(Kennzeichen, false);
}

// The statement is put together from the two filters, which are joined by "and". An empty
// Kennzeichen sets no condition and gives the rows of every flag.
TErgebnis<QList<TFauserZeitZeile>> T_dataPlanungFauser::_Hole_BDEZeiten(const QString& Kennzeichen, bool Problematisch)
{
    QString sql = QStringLiteral("select NUMMER, ORNAME, NAME, WPLACE, ATE, PLANFAUSERKZ, ZEITNR, STATUS from "
                                 "PLANFAUSER_MDC where NUMMER > 0");
    QVariantMap werte;
    // "F " with its blank is not a stored flag but stands for a whole group: it finds rows such as
    // "F Daten". Other values are compared exactly and bound as a parameter.
    if (Kennzeichen == QLatin1String("F ")) {
        sql += QStringLiteral(" and PLANFAUSERKZ starting with 'F '");
    } else if (!Kennzeichen.isEmpty()) {
        sql += QStringLiteral(" and PLANFAUSERKZ = :KZ");
        werte.insert(QStringLiteral("KZ"), Kennzeichen);
    }
    // This finds rows before a run sends them: no part number, or "0", or no operation. Rows that
    // are already "OK" or carry an error flag are left out. The coalesce on the flag keeps rows
    // without any flag in the list.
    if (Problematisch)
        sql += QStringLiteral(" and (coalesce(ORNAME, '0') = '0' or coalesce(NAME, '') = '') and "
                              "coalesce(PLANFAUSERKZ, '') <> 'OK' and coalesce(PLANFAUSERKZ, '') not starting with 'F'");
    sql += QStringLiteral(" order by NUMMER");
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        QList<TFauserZeitZeile> l;
        auto q = abfrage(ta_Fauser, sql, werte);
        for (q->open(); !q->eof(); q->next())
            l.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), feldText(*q, "ORNAME"), feldText(*q, "NAME"),
                      feldText(*q, "WPLACE"), q->fieldByName(QStringLiteral("ATE")).asDouble(),
                      feldText(*q, "PLANFAUSERKZ"), q->fieldByName(QStringLiteral("ZEITNR")).asInteger(),
                      q->fieldByName(QStringLiteral("STATUS")).asDouble()});
        q->close();
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der BDE-Zeiten"), fehlerText(e));
    }
}

TErgebnis<> T_dataPlanungFauser::_BDEZeit_Loeschen(int Nummer)
{
    try {
        festSchreiben(ta_Fauser, QStringLiteral("delete from PLANFAUSER_MDC where NUMMER = :NR"),
                      {{QStringLiteral("NR"), Nummer}});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der BDE-Zeit."), fehlerText(e));
    }
}

// handKennzeichen also checks the value: "aktualis." and "OK" are accepted, others are refused.
TErgebnis<> T_dataPlanungFauser::_BDEZeit_Kennzeichen_Setzen(int Nummer, const QString& Kennzeichen)
{
    return handKennzeichen(QStringLiteral("update PLANFAUSER_MDC set PLANFAUSERKZ = :KZ where NUMMER = :NR"), Nummer,
                           Kennzeichen, QStringLiteral("Problem beim Setzen der BDE-Zeiten."));
}

// The numbers share one transaction with a single commit after the last update. If one update
// throws, the commit is not reached and the caller gets the error. An empty list succeeds without
// changing anything.
TErgebnis<> T_dataPlanungFauser::_BDEZeiten_OK_Setzen(const QList<int>& Nummern)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        for (int nr : Nummern)
            ausfuehren(ta_Fauser, QStringLiteral("update PLANFAUSER_MDC set PLANFAUSERKZ = 'OK' where NUMMER = :NR"),
                       {{QStringLiteral("NR"), nr}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen der BDE-Zeiten."), fehlerText(e));
    }
}

// The rows due are copied out first, then sent one by one, with the flag committed after each row.
// Rows with incomplete data get an error flag and the loop goes on; a failing write ends it.
TFauserZaehler T_dataPlanungFauser::_Check_Transfer_BDEZeiten()
{
    TFauserZaehler z;
    try {
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Fauser, QStringLiteral("select * from PLANFAUSER_MDC where NUMMER > 0 and PLANFAUSERKZ = "
                                                   "'aktualis.' order by NUMMER"));
        struct Zeile {
            int Nummer;
            QString OrName, Name, WPlace, Supplier;
            double Ate, AParts, Status;
            QDateTime PstimeMax;
        };
        // With the rows copied and the query closed, no cursor is open when the loop commits after
        // each row.
        QList<Zeile> zeilen;
        for (q->open(); !q->eof(); q->next())
            zeilen.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), feldText(*q, "ORNAME"),
                           feldText(*q, "NAME"), feldText(*q, "WPLACE"), feldText(*q, "SUPPLIER"),
                           q->fieldByName(QStringLiteral("ATE")).asDouble(),
                           q->fieldByName(QStringLiteral("APARTS")).asDouble(),
                           q->fieldByName(QStringLiteral("STATUS")).asDouble(),
                           q->fieldByName(QStringLiteral("PSTIMEMAX")).asDateTime()});
        q->close();
        int nummer = 0;
        for (const Zeile& r : zeilen) {
            fortschritt(TFauserSchritt::BDEZeiten, nummer++, int(zeilen.size()), r.OrName + QLatin1Char('/') + r.Name);
            // The error flag is the starting value and is replaced by kOK once the row has been
            // written, so a row failing the check below needs no further step.
            QString kz = QStringLiteral("F Daten");
            // Both the part and the operation are needed to book the time in ZorIrevu. A part
            // number of "0" counts as missing, and blanks alone count as empty.
            if (r.OrName.trimmed() != QLatin1String("0") && !r.OrName.trimmed().isEmpty() && !r.Name.trimmed().isEmpty()) {
                QString fehler;
                if (!schreiben(QStringLiteral("IMP_MDC"),
                               {{QStringLiteral("OrName"), _Text_Bereinigen(r.OrName, 24)},
                                {QStringLiteral("Name"), _Text_Bereinigen(r.Name, 24)},
                                {QStringLiteral("WPlace"), _Text_Bereinigen(r.WPlace, 24)},
                                {QStringLiteral("Supplier"), _Text_Bereinigen(r.Supplier, 32)},
                                {QStringLiteral("Ate"), _Zahl_Text(r.Ate, 0)},
                                {QStringLiteral("AParts"), _Zahl_Text(r.AParts, 0)},
                                {QStringLiteral("Status"), _Zahl_Text(r.Status, 0)},
                                {QStringLiteral("PstimeMax"), r.PstimeMax.isValid() ? QVariant(datumText(r.PstimeMax)) : nullDatum()},
                                {QStringLiteral("cDate"), jetzt()},
                                {QStringLiteral("Interface"), 0},
                                {QStringLiteral("Mode"), 0}},
                               QStringLiteral("BDE-Zeit TeileNr/Arbeitsgang: ") + r.OrName + QStringLiteral(" / ") + r.Name,
                               0, fehler)) {
                    // a failing write ends the step; what was sent keeps its flag
                    ++z.Fehler;
                    protokollieren(QStringLiteral("Problem bei Transfer nach Imp_MDC\r\n_Check_Transfer_BDEZeiten pos:") +
                                   r.OrName + QStringLiteral(" / ") + r.Name + QStringLiteral("\r\n") + fehler);
                    // The break skips the update, so this row and those behind it keep "aktualis."
                    // and the next run starts with them.
                    break;
                }
                kz = kOK;
                ++z.Anzahl;
            } else {
                ++z.Fehler;
            }
            ausfuehren(ta_Fauser, QStringLiteral("update PLANFAUSER_MDC set PLANFAUSERKZ = :KZ where NUMMER = :NR"),
                       {{QStringLiteral("KZ"), kz}, {QStringLiteral("NR"), r.Nummer}});
            // The commit keeps the transaction open for the next row. Each flag is fixed as soon
            // as its row is out; with one commit at the end, a later error would lose the flags
            // and the times would be sent twice.
            ta.festschreibenBehalten();
            QCoreApplication::processEvents();
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        ++z.Fehler;
        protokollieren(QStringLiteral("Problem beim Ermitteln der BDE-Zeiten\r\n") + fehlerText(e));
    }
    return z;
}
