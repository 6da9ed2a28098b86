/*
 * Maintains production orders: creates, reads, saves, browses and deletes heads in LAUFSTM, and
 * does the same for their positions in LAUFPOS with the rules on what may still change. All
 * methods share the transaction m_ta, either the caller's or an own one, and each step on it is
 * begun and committed separately. Changes to a position first read it with _Position_Lesen, test
 * its completion flag and status, and only then open the writing transaction. A refusal usually
 * comes back as false with a text in Meldung, a database failure as an error answer or an
 * exception.
 */
#include "disposition/daten/fertigungsauftragspflege.h"

#include <QDate>
#include <QSet>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "disposition/daten/fertigungsauftrag.h"
#include "disposition/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// The tables keep yes and no as 'J' and 'N'; _Kopf_Lesen compares with 'J' on the way back.
QString jn(bool b)
{
    return b ? QStringLiteral("J") : QStringLiteral("N");
}

// a failed step: the message with the database's text, as the answer
TErgebnis<> fehler(const QString& text, const std::exception& e)
{
    return TErgebnis<>::Fehler(text + QStringLiteral("\r\n") + fehlerText(e), e);
}

// the columns of a position the window reads, with its status
const char* const kPositionSelect =
    "select lap.NUMMER, lap.AUFTRAGNR, lap.POS, lap.MENGE, lap.MEHNR, lap.TEILENR, lap.BEZEICHNUNG, "
    "lap.AENDERUNGSINDEX, lap.TERMIN, lap.ERLKZ, lap.FERTIGMENGE, lap.INFO, lap.TEILEID, lap.OBERAUFTRAGNR, "
    "lap.OBERAUFTRAGPOS, lap.OBERAUFTRAGART, lap.DRUCKDATUM, lap.PRIORITAET, lap.PLANSTATUS, lap.KUNDE, "
    "a.KENNZEICHEN_FERTIGUNG, "
    "(select first 1 b.BELEGNR from AUFPOS_GET_BELEGE(lap.AUFTRAGNR, lap.POS, 'L') b order by b.BELEGDATUM) as BELEGE, "
    "case when coalesce(lap.ERLKZ, 'N') <> 'N' then 9 else "
    "(select first 1 s.STATUS from AUFTR_POS_FERTIG_STATUS(lap.AUFTRAGNR, lap.POS, lap.TEILEID) s) end as STATUS "
    "from LAUFPOS lap join ARTIKEL a on (lap.TEILENR = a.ARTIKELNR) ";

// Reads the query's current row and does not move it. Each column must be in kPositionSelect,
// which both callers use, so a new field has to be added in both places.
TFertigungsposition positionAus(mv::db::Query& q)
{
    TFertigungsposition p;
    p.Nummer = q.fieldByName(QStringLiteral("NUMMER")).asInteger();
    p.AuftragNr = q.fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
    p.Pos = q.fieldByName(QStringLiteral("POS")).asInteger();
    p.Menge = q.fieldByName(QStringLiteral("MENGE")).asDouble();
    p.MehNr = q.fieldByName(QStringLiteral("MEHNR")).asInteger();
    p.TeileNr = q.fieldByName(QStringLiteral("TEILENR")).asString();
    p.Bezeichnung = q.fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    p.Aenderungsindex = q.fieldByName(QStringLiteral("AENDERUNGSINDEX")).asString();
    p.Termin = q.fieldByName(QStringLiteral("TERMIN")).asDateTime();
    p.ErlKz = q.fieldByName(QStringLiteral("ERLKZ")).asString();
    p.Fertigmenge = q.fieldByName(QStringLiteral("FERTIGMENGE")).asDouble();
    p.Info = q.fieldByName(QStringLiteral("INFO")).asString();
    p.TeileID = q.fieldByName(QStringLiteral("TEILEID")).asInteger();
    p.OberAuftragNr = q.fieldByName(QStringLiteral("OBERAUFTRAGNR")).asInteger();
    p.OberAuftragPos = q.fieldByName(QStringLiteral("OBERAUFTRAGPOS")).asInteger();
    p.OberAuftragArt = q.fieldByName(QStringLiteral("OBERAUFTRAGART")).asString();
    p.Druckdatum = q.fieldByName(QStringLiteral("DRUCKDATUM")).asDateTime();
    p.Prioritaet = q.fieldByName(QStringLiteral("PRIORITAET")).asInteger();
    p.Planstatus = q.fieldByName(QStringLiteral("PLANSTATUS")).asInteger();
    p.Kunde = q.fieldByName(QStringLiteral("KUNDE")).asString();
    p.KennzeichenFertigung = q.fieldByName(QStringLiteral("KENNZEICHEN_FERTIGUNG")).asString();
    p.Belege = q.fieldByName(QStringLiteral("BELEGE")).asInteger();
    // The select has already turned a completed position (ERLKZ other than 'N') into 9 without
    // asking the procedure. 99 lies outside 1 to 9, and _Menge_Aendern and _Loeschen_Pruefen rely
    // on that: an unknown status counts neither as started nor as finished.
    const auto& s = q.fieldByName(QStringLiteral("STATUS"));
    // a status the procedure could not give shows as "Fertig" without colour
    p.Status = s.isNull() ? 99 : s.asInteger();
    return p;
}

} // namespace

// A transaction passed in is borrowed and must outlive this object; with null the object creates
// its own in m_eigene. m_ta points to the one in use, so the methods need not know which it is.
TFertigungsauftragPflege::TFertigungsauftragPflege(mv::db::Transaction* Transaktion) : m_ta(Transaktion)
{
    if (!m_ta) {
        m_eigene = std::make_unique<mv::db::Transaction>();
        m_eigene->setParams(rcParameter());
        m_ta = m_eigene.get();
    }
    gebunden(m_ta);
}

// Defined here, where the full Transaction type is included, because m_eigene has to destroy one.
// A borrowed transaction is left alone.
TFertigungsauftragPflege::~TFertigungsauftragPflege() = default;

// False has two meanings: with an empty Meldung nothing was typed, with a text the input is no
// number. " 12 " gives 12. "12a" gives the message and sets Nummer to 0, while an empty text
// leaves Nummer as it was.
bool TFertigungsauftragPflege::_Nummer_Lesen(const QString& Text, int& Nummer, QString& Meldung)
{
    Meldung.clear();
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    Nummer = t.toInt(&ok);
    if (!ok) {
        Meldung = Text + QStringLiteral(" ist keine gültige Nummer!");
        return false;
    }
    return true;
}

TErgebnis<int> TFertigungsauftragPflege::_Neu()
{
    try {
        // Looked up before the transaction on m_ta begins, so that one covers the inserts only.
        const int gruppe = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
        TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
        // The login name is cut to 30 characters. Head and DMS group are committed together, so no
        // head is left without its group when the update fails.
        const int nr = _Fertigungsauftrag_Anlegen(m_ta, dispo::benutzer().left(30));
        if (gruppe > 0)
            ausfuehren(m_ta, QStringLiteral("update LAUFSTM set DMS_GRUPPE_NR = :G where AUFTRAGNR = :NR"),
                       {{QStringLiteral("G"), gruppe}, {QStringLiteral("NR"), nr}});
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Fehler beim Anlegen eines neuen Fertigungsauftrags."), e);
    }
}

bool TFertigungsauftragPflege::_Vorhanden(int AuftragNr)
{
    return datenzugriff::festLesen(m_ta, QStringLiteral("select count(*) from LAUFSTM where AUFTRAGNR = :NR"),
                        {{QStringLiteral("NR"), AuftragNr}})
               .toInt()
           > 0;
}

// Opens its own transaction and fills Kopf only when the row exists; on false Kopf is unchanged.
// Database errors are thrown, so false really means "not found".
bool TFertigungsauftragPflege::_Kopf_Lesen(int AuftragNr, TFertigungskopf& Kopf)
{
    TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select las.AUFTRAGNR, las.BENUTZER, las.DATUM, las.ZUSTAENDIG, las.BEMERKUNG, "
                                    "las.MATERIAL, las.WERKZEUG, las.PRUEFMITTEL, las.DMS_GRUPPE_NR from LAUFSTM las "
                                    "where las.AUFTRAGNR = :NR"),
                     {{QStringLiteral("NR"), AuftragNr}});
    q->open();
    if (q->eof())
        return false;
    Kopf.AuftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
    Kopf.Benutzer = q->fieldByName(QStringLiteral("BENUTZER")).asString();
    Kopf.Datum = q->fieldByName(QStringLiteral("DATUM")).asDateTime();
    Kopf.Zustaendig = q->fieldByName(QStringLiteral("ZUSTAENDIG")).asString();
    Kopf.Bemerkung = q->fieldByName(QStringLiteral("BEMERKUNG")).asString();
    // Only 'J' counts as yes; any other content, an empty one included, reads as false.
    Kopf.Material = q->fieldByName(QStringLiteral("MATERIAL")).asString() == QLatin1String("J");
    Kopf.Werkzeug = q->fieldByName(QStringLiteral("WERKZEUG")).asString() == QLatin1String("J");
    Kopf.Pruefmittel = q->fieldByName(QStringLiteral("PRUEFMITTEL")).asString() == QLatin1String("J");
    Kopf.DMS_Gruppe_Nr = q->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger();
    q->close();
    ta.festschreiben();
    return true;
}

// Writes the editable fields only. Changes to user, date or DMS group in Kopf are not saved, and
// Zustaendig is cut to 50 characters.
TErgebnis<> TFertigungsauftragPflege::_Kopf_Speichern(const TFertigungskopf& Kopf)
{
    try {
        datenzugriff::festSchreiben(m_ta,
                         QStringLiteral("update LAUFSTM set ZUSTAENDIG = :Z, BEMERKUNG = :B, MATERIAL = :M, WERKZEUG = :W, "
                                        "PRUEFMITTEL = :P where AUFTRAGNR = :NR"),
                         {{QStringLiteral("Z"), Kopf.Zustaendig.left(50)},
                          {QStringLiteral("B"), Kopf.Bemerkung},
                          {QStringLiteral("M"), jn(Kopf.Material)},
                          {QStringLiteral("W"), jn(Kopf.Werkzeug)},
                          {QStringLiteral("P"), jn(Kopf.Pruefmittel)},
                          {QStringLiteral("NR"), Kopf.AuftragNr}});
        return {};
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Fehler beim Speichern des Fertigungsauftrags."), e);
    }
}

// Direction 0 goes to the first order, 1 to the previous, 2 to the next, any other value to the
// last. With orders 10, 12 and 15, direction 1 from 12 gives 10 and direction 2 gives 15.
// AuftragNr itself need not exist, as the comparison only looks for the nearest neighbour.
int TFertigungsauftragPflege::_Blaettern(int AuftragNr, int Richtung)
{
    QString sql;
    switch (Richtung) {
    case 0: sql = QStringLiteral("select min(AUFTRAGNR) from LAUFSTM"); break;
    case 1: sql = QStringLiteral("select max(AUFTRAGNR) from LAUFSTM where AUFTRAGNR < :NR"); break;
    case 2: sql = QStringLiteral("select min(AUFTRAGNR) from LAUFSTM where AUFTRAGNR > :NR"); break;
    default: sql = QStringLiteral("select max(AUFTRAGNR) from LAUFSTM"); break;
    }
    QVariantMap werte;
    // NR is bound only for the two statements that contain it.
    if (Richtung == 1 || Richtung == 2)
        werte.insert(QStringLiteral("NR"), AuftragNr);
    const QVariant v = datenzugriff::festLesen(m_ta, sql, werte);
    // min and max over no rows give NULL, so NULL means the end is reached: browsing back from the
    // first order stays there. For first and last it means there are no orders at all, answered
    // with 0.
    if (v.isNull() || !v.isValid())
        return (Richtung == 1 || Richtung == 2) ? AuftragNr : 0;
    return v.toInt();
}

// The positions have to be deleted first, since this removes the head row only. Count and delete
// share one transaction, and each false comes with a text in Meldung.
bool TFertigungsauftragPflege::_Kopf_Loeschen(int AuftragNr, QString& Meldung)
{
    Meldung.clear();
    try {
        TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
        if (wert(m_ta, QStringLiteral("select count(*) from LAUFPOS where AUFTRAGNR = :NR"),
                 {{QStringLiteral("NR"), AuftragNr}})
                .toInt()
            > 0) {
            Meldung = QStringLiteral("Löschen nicht möglich:\n\rBitte erst Auftragspositionen löschen.");
            return false;
        }
        ausfuehren(m_ta, QStringLiteral("delete from LAUFSTM where AUFTRAGNR = :NR"), {{QStringLiteral("NR"), AuftragNr}});
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        Meldung = QStringLiteral("Fehler beim Löschen des Auftrags !");
        return false;
    }
}

// A failure while reading returns the error instead of the rows collected so far, so a caller
// never takes half an order for the whole. An order without positions gives an empty list and no
// error.
TErgebnis<QList<TFertigungsposition>> TFertigungsauftragPflege::_Positionen(int AuftragNr)
{
    QList<TFertigungsposition> liste;
    try {
        TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
        auto q = abfrage(m_ta,
                         QLatin1String(kPositionSelect)
                             + QStringLiteral("where (lap.AUFTRAGNR = :iAuftragNr) order by lap.AUFTRAGNR, lap.POS"),
                         {{QStringLiteral("iAuftragNr"), AuftragNr}});
        q->open();
        for (; !q->eof(); q->next())
            liste << positionAus(*q);
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Problem beim Einlesen der Fertigungsauftragspositionen."),
               e);
    }
    return liste;
}

// Begins and commits m_ta itself, so call it before opening a transaction for writing, as the
// methods below do. The inner join with ARTIKEL means that a position whose part no longer exists
// there is reported as not found.
bool TFertigungsauftragPflege::_Position_Lesen(int Nummer, TFertigungsposition& Position)
{
    TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta, QLatin1String(kPositionSelect) + QStringLiteral("where lap.NUMMER = :N"),
                     {{QStringLiteral("N"), Nummer}});
    q->open();
    if (q->eof())
        return false;
    Position = positionAus(*q);
    q->close();
    ta.festschreiben();
    return true;
}

// Locks the head, reads the article, then takes position and row number and inserts. The answer is
// the NUMMER of the new row, or -1 when nothing was added: with a text in Meldung for an unknown
// order or article, without one for order 0.
TErgebnis<int> TFertigungsauftragPflege::_Artikel_Hinzu(int AuftragNr, const QString& ArtikelNr, QString& Meldung)
{
    Meldung.clear();
    if (AuftragNr == 0)
        return -1;
    try {
        TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
        // the head stays locked to the end: the highest position is ours
        if (ausfuehren(m_ta, QStringLiteral("update LAUFSTM set AUFTRAGNR = AUFTRAGNR where AUFTRAGNR = :NR"),
                       {{QStringLiteral("NR"), AuftragNr}})
            == 0) {
            // The update changed no row, so the head does not exist; the locking statement doubles
            // as the existence test.
            Meldung = QStringLiteral("Die angegebene Fertigungsauftragsnummer ist nicht vorhanden.");
            return -1;
        }
        auto a = abfrage(m_ta,
                         QStringLiteral("select a.ARTIKELNR, a.ARTIKELBEZ, a.AENDINDEX, a.GEWICHT, a.KALKEKPREIS, a.MEHNR "
                                        "from ARTIKEL a where a.ARTIKELNR = :cArtikelNr"),
                         {{QStringLiteral("cArtikelNr"), ArtikelNr}});
        a->open();
        if (a->eof()) {
            Meldung = QStringLiteral("Artikel-Nr. nicht vorhanden !");
            return -1;
        }
        // Copied into local variables because the query is closed before the insert. The index is
        // cut to 5 characters, the same limit as in _Feld_Aendern.
        const QString bez = a->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
        const QString index = a->fieldByName(QStringLiteral("AENDINDEX")).asString().left(5);
        const int mehnr = a->fieldByName(QStringLiteral("MEHNR")).asInteger();
        a->close();
        // Must come after the update on the head: without that lock a second user adding an
        // article could read the same highest position.
        const int pos = _Fertigungsposition_Naechste(m_ta, AuftragNr);
        // NUMMER identifies the row across all orders and is the key the other position methods
        // expect; POS counts within one order only.
        auto p = prozedur(m_ta, QStringLiteral("LAUFPOS_NEXTNUMMER"));
        p->execProc();
        const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        // A new position starts open, with quantity 0 and planning status 0. The date is not set,
        // it comes later through _Feld_Aendern.
        ausfuehren(m_ta,
                   QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG, "
                                  "AENDERUNGSINDEX, ERLKZ, FERTIGMENGE, PLANSTATUS) values (:NUMMER, :NR, :POS, 0, "
                                  ":MEHNR, :TEILENR, :BEZ, :IDX, 'N', 0, 0)"),
                   {{QStringLiteral("NUMMER"), nummer},
                    {QStringLiteral("NR"), AuftragNr},
                    {QStringLiteral("POS"), pos},
                    {QStringLiteral("MEHNR"), mehnr},
                    {QStringLiteral("TEILENR"), ArtikelNr},
                    {QStringLiteral("BEZ"), bez},
                    {QStringLiteral("IDX"), index}});
        ta.festschreiben();
        return nummer;
    } catch (const std::exception& e) {
        // Meldung is for refusals only; a database failure travels in the answer, so the caller
        // does not get two texts.
        Meldung.clear();
        return fehler(QStringLiteral("Fehler beim Anlegen der Auftragsposition."), e);
    }
}

// True means saved, false refused or not found, an error that the write failed. Only a text in
// Meldung tells a refusal from a missing position.
TErgebnis<bool> TFertigungsauftragPflege::_Menge_Aendern(int Nummer, double Menge, QString& Meldung)
{
    Meldung.clear();
    TFertigungsposition p;
    if (!_Position_Lesen(Nummer, p))
        return false;
    // Tested before the status: a completed position also has status 9 and would otherwise get the
    // text asking to delete the disposition.
    if (p.ErlKz == QLatin1String("J")) {
        Meldung = QStringLiteral("Ändern nicht mehr möglich.");
        return false;
    }
    // 99 stands for an unreadable status and does not block the change; 1 to 9 do.
    if (p.Status > 0 && p.Status != 99) {
        Meldung = QStringLiteral("Für diese Auftragsposition wurde die Disposition bereits begonnen.\r\nDie Menge darf "
                                 "daher nicht mehr geändert werden.\r\n\r\nBitte erst die Disposition löschen.");
        return false;
    }
    // Fewer pieces wanted than already made closes the position: with Fertigmenge 10, a new
    // quantity of 8 writes 'J' and 12 writes 'N'.
    const bool erledigt = p.Fertigmenge > Menge;
    try {
        TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
        ausfuehren(m_ta, QStringLiteral("update LAUFPOS set MENGE = :M, ERLKZ = :E where NUMMER = :N"),
                   {{QStringLiteral("M"), Menge}, {QStringLiteral("E"), jn(erledigt)}, {QStringLiteral("N"), Nummer}});
        // Closing the position also closes the operations of its part tree, in the same
        // transaction, so that both are committed together. A position without a TeileID has no
        // operations to address.
        if (erledigt && p.TeileID > 0)
            ausfuehren(m_ta, QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where TEILEID = :T"),
                       {{QStringLiteral("T"), p.TeileID}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Fehler beim Speichern der Menge."), e);
    }
}

// Changes one column of a position. The value passes the list of allowed columns, the completion
// lock and a conversion for its column, then goes into one update. Answers are as in
// _Menge_Aendern.
TErgebnis<bool> TFertigungsauftragPflege::_Feld_Aendern(int Nummer, const QString& Feld, const QVariant& Wert, QString& Meldung)
{
    Meldung.clear();
    const QString feld = Feld.toUpper();
    // The quantity has rules of its own on status and completion, so it must not go through the
    // general update below; it is missing from the list for that reason.
    if (feld == QLatin1String("MENGE"))
        return _Menge_Aendern(Nummer, Wert.toDouble(), Meldung);
    // the columns a user may type; a fixed list, never a name taken from outside
    static const QSet<QString> kSpalten{QStringLiteral("POS"),           QStringLiteral("AENDERUNGSINDEX"),
                                        QStringLiteral("BEZEICHNUNG"),   QStringLiteral("TERMIN"),
                                        QStringLiteral("PRIORITAET"),    QStringLiteral("PLANSTATUS"),
                                        QStringLiteral("INFO"),          QStringLiteral("OBERAUFTRAGNR"),
                                        QStringLiteral("OBERAUFTRAGPOS"), QStringLiteral("OBERAUFTRAGART"),
                                        QStringLiteral("KUNDE"),         QStringLiteral("ERLKZ")};
    // An unlisted column is refused without a text.
    if (!kSpalten.contains(feld))
        return false;
    TFertigungsposition p;
    if (!_Position_Lesen(Nummer, p))
        return false;
    // A completed position accepts only priority and planning status. ERLKZ itself is locked as
    // well, so a completion cannot be taken back through this method.
    if (p.ErlKz == QLatin1String("J") && feld != QLatin1String("PRIORITAET") && feld != QLatin1String("PLANSTATUS")) {
        Meldung = QStringLiteral("Ändern nicht mehr möglich.");
        return false;
    }
    QVariant neu = Wert;
    if (feld == QLatin1String("POS") || feld == QLatin1String("PRIORITAET") || feld == QLatin1String("PLANSTATUS")
        || feld == QLatin1String("OBERAUFTRAGNR") || feld == QLatin1String("OBERAUFTRAGPOS")) {
        bool ok = true;
        const QString t = Wert.toString().trimmed();
        // An emptied field is written as an empty value and not as 0; anything else has to be a
        // whole number.
        if (t.isEmpty())
            neu = QVariant();
        else {
            neu = t.toInt(&ok);
            if (!ok) {
                Meldung = Wert.toString() + QStringLiteral(" ist keine gültige Nummer!");
                return false;
            }
        }
        // Allows only 0, 1 and 5. An emptied field passes too, because an empty QVariant converts
        // to 0. Other numbers are refused without a text.
        if (feld == QLatin1String("PLANSTATUS") && !(neu.toInt() == 0 || neu.toInt() == 1 || neu.toInt() == 5))
            return false;
    } else if (feld == QLatin1String("ERLKZ")) {
        // Any input but j or J becomes 'N', so the column never receives a third value.
        neu = Wert.toString().trimmed().toUpper() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
    } else if (feld == QLatin1String("TERMIN")) {
        // An invalid or empty date clears the column; it is not refused.
        neu = Wert.toDateTime().isValid() ? QVariant(Wert.toDateTime()) : QVariant();
    } else if (feld == QLatin1String("OBERAUFTRAGART")) {
        // Keeps one upper-case letter: "kunde" becomes "K", the value _Kunde_Ermitteln looks for.
        neu = Wert.toString().trimmed().toUpper().left(1);
    } else if (feld == QLatin1String("AENDERUNGSINDEX")) {
        neu = Wert.toString().left(5);
    } else if (feld == QLatin1String("KUNDE")) {
        neu = Wert.toString().left(50);
    }
    try {
        TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
        // Requests in ANFORDERUNG point to a position by order number and POS, so renumbering
        // would cut them off. The test runs only on a real change: typing 3 again at position 3
        // passes even with requests.
        if (feld == QLatin1String("POS") && neu.toInt() != p.Pos
            && wert(m_ta,
                    QStringLiteral("select count(anf.NUMMER) as ANZAHL_ANF_KUNDAUF from ANFORDERUNG anf where "
                                   "(anf.UNTERAUFNR = :iUnterAufNr) and (anf.UNTERAUFPOS = :iUnterAufPos)"),
                    {{QStringLiteral("iUnterAufNr"), p.AuftragNr}, {QStringLiteral("iUnterAufPos"), p.Pos}})
                       .toInt()
                   > 0) {
            Meldung = QStringLiteral("Für diese Auftragsposition existieren bereits Anforderungen.\r\nDie "
                                     "Positionsnummer darf daher nicht mehr geändert werden.");
            return false;
        }
        // A column name cannot be bound as a parameter and is placed into the text. That is
        // allowed only because feld has passed the fixed list above; value and row number are
        // bound.
        ausfuehren(m_ta, QStringLiteral("update LAUFPOS set %1 = :W where NUMMER = :N").arg(feld),
                   {{QStringLiteral("W"), neu}, {QStringLiteral("N"), Nummer}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Fehler beim Speichern der Auftragsposition."), e);
    }
}

// An empty answer means the position may be deleted, any text is the reason against it.
// Anforderungen is meaningful only with an empty answer; after a refusal it is 0.
QString TFertigungsauftragPflege::_Loeschen_Pruefen(int Nummer, int& Anforderungen)
{
    Anforderungen = 0;
    TFertigungsposition p;
    if (!_Position_Lesen(Nummer, p))
        return QStringLiteral("Die Auftragsposition ist nicht vorhanden.");
    // Codes 1 to 8 mean the disposition has begun, 9 that the position is finished. 0 and the 99
    // for an unreadable status go on to the row counts, which then decide.
    if (p.Status >= 1 && p.Status <= 8)
        return QStringLiteral("Löschen der Auftragsposition nicht möglich:\r\nFür diese Auftragsposition wurde die "
                              "Disposition bereits begonnen.\r\n\r\nBitte vorher die Disposition löschen.");
    if (p.Status == 9)
        return QStringLiteral("Löschen der Auftragsposition nicht möglich:\r\nDiese Auftragsposition ist bereits als "
                              "fertig gekennzeichnet.");
    const QVariantMap werte{{QStringLiteral("NR"), p.AuftragNr}, {QStringLiteral("POS"), p.Pos}};
    // Catches a position whose status does not show it but which already has tree rows; deleting
    // it would leave those rows without a position.
    if (datenzugriff::festLesen(m_ta, QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR = :NR and AUFPOS = :POS"), werte)
            .toInt()
        > 0)
        return QStringLiteral("Die Disposition wurde bereits erzeugt. Bitte diese erst löschen.");
    if (datenzugriff::festLesen(m_ta,
                     QStringLiteral("select count(*) from LAGERBEW where BELEGART = 'F' and BELEGNR = :NR and BELEGPOS = "
                                    ":POS"),
                     werte)
            .toInt()
        > 0)
        return QStringLiteral("Die Position kann nicht gelöscht werden, da für sie bereits Lagerbewegungen gebucht sind.");
    // Requests do not prevent the deletion. The number is there for the caller to tell the user,
    // as _Position_Loeschen will release them.
    Anforderungen = datenzugriff::festLesen(m_ta,
                                 QStringLiteral("select count(*) from ANFORDERUNG where UNTERAUFNR = :NR and UNTERAUFPOS "
                                                "= :POS"),
                                 werte)
                        .toInt();
    return QString();
}

// Repeats the check itself, so a caller that has not asked before cannot get past it. The count of
// requests is not used here. If the position vanishes between check and reading, the answer is
// false with an empty Meldung.
bool TFertigungsauftragPflege::_Position_Loeschen(int Nummer, QString& Meldung)
{
    int anforderungen = 0;
    Meldung = _Loeschen_Pruefen(Nummer, anforderungen);
    if (!Meldung.isEmpty())
        return false;
    TFertigungsposition p;
    if (!_Position_Lesen(Nummer, p))
        return false;
    try {
        TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
        // Detaches the requests from the position and opens them again, so they can be assigned
        // anew. Doing this in one transaction with the delete keeps them from being released while
        // the position stays.
        ausfuehren(m_ta,
                   QStringLiteral("update ANFORDERUNG set ERLEDIGT = 'N', UNTERAUFNR = -1, UNTERAUFPOS = -1 where "
                                  "UNTERAUFNR = :NR and UNTERAUFPOS = :POS"),
                   {{QStringLiteral("NR"), p.AuftragNr}, {QStringLiteral("POS"), p.Pos}});
        ausfuehren(m_ta, QStringLiteral("delete from LAUFPOS where NUMMER = :OLD_NUMMER"),
                   {{QStringLiteral("OLD_NUMMER"), Nummer}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        Meldung = QStringLiteral("Fehler beim Löschen der Auftragsposition.\r\n") + fehlerText(e);
        return false;
    }
}

// Fills KUNDE with the search name of the customer order above the position. It applies only to
// parent type 'K' with a parent number; other positions answer false and stay as they are.
TErgebnis<bool> TFertigungsauftragPflege::_Kunde_Ermitteln(int Nummer)
{
    TFertigungsposition p;
    if (!_Position_Lesen(Nummer, p) || p.OberAuftragArt != QLatin1String("K") || p.OberAuftragNr <= 0)
        return false;
    const QString name = datenzugriff::festLesen(m_ta, QStringLiteral("select SUCHNAME from AUFTR_GET_KUNDSUCHNAME(:NR)"),
                                      {{QStringLiteral("NR"), p.OberAuftragNr}})
                             .toString();
    QString meldung;
    // Saved through _Feld_Aendern, so its rules hold here too: the name is cut to 50 characters
    // and a completed position is refused. The text of such a refusal is dropped, the caller sees
    // only false.
    return _Feld_Aendern(Nummer, QStringLiteral("KUNDE"), name, meldung);
}

// Meant to follow the completion of a position: an open or missing one answers false and nothing
// is written. A completed position without a TeileID answers true, although there is nothing to
// update. Errors are thrown.
bool TFertigungsauftragPflege::_Arbeitsgaenge_Erledigen(int Nummer)
{
    TFertigungsposition p;
    if (!_Position_Lesen(Nummer, p) || p.ErlKz != QLatin1String("J"))
        return false;
    if (p.TeileID > 0)
        datenzugriff::festSchreiben(m_ta, QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where TEILEID = :T"),
                         {{QStringLiteral("T"), p.TeileID}});
    return true;
}

QStringList TFertigungsauftragPflege::_Zustaendige()
{
    QStringList namen;
    TransaktionsWaechter ta(m_ta, TransaktionsBeginn::Neu);
    // coalesce removes users with a NULL name along with those with an empty one, so the list has
    // no blank entries.
    auto q = abfrage(m_ta, QStringLiteral("select NAME from USERDATEN where coalesce(NAME, '') <> '' order by NAME"));
    q->open();
    for (; !q->eof(); q->next())
        namen << q->field(0).asString();
    q->close();
    ta.festschreiben();
    return namen;
}

// Nummern holds the row numbers (NUMMER), not the positions within an order. The single commit
// after the loop stamps a print run as a whole: if the third of five updates fails, the first two
// are not committed either. An empty list is a success.
TErgebnis<> TFertigungsauftragPflege::_Druckdatum_Setzen(const QList<int>& Nummern, const QDateTime& Gedruckt)
{
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        for (int n : Nummern)
            ausfuehren(m_ta, QStringLiteral("update LAUFPOS set DRUCKDATUM = :DRUCKDATUM where NUMMER = :OLD_NUMMER"),
                       {{QStringLiteral("DRUCKDATUM"), Gedruckt}, {QStringLiteral("OLD_NUMMER"), n}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern des Druckdatums.\r\n") + fehlerText(e), e);
    }
}
