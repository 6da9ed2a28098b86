// The positions of the order form: reading them with the display filters,
// what a new position gets, the field rules, saving and deleting, the net
// value, and the entry _Neue_AuftragPos.
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/satzaenderung.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/seitenmarke.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/angebote.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/diagnostics/sqlanzeige.h"
#include "orders/aktionen/preiswahl.h"
#include "orders/auftragsform/auftragskopf.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/auftragsform/schreibfrei.h"
#include "orders/auftragsform/positionsregeln.h"
#include "orders/daten/auftragsarten.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/text/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// the columns the form writes (NUMMER is the key)
const char* const kSchreibSpalten[] = {
    "NUMMER",        "AUFTRAGNR",   "AUFPOS",          "PREISART",        "KUNDENNR",     "BMENGE",
    "ARTIKELBEZ",    "ARTIKELNR",   "TERMIN",          "EINZELPREIS",     "SUMME",        "DISPONIERT",
    "RECHKZ",        "RECHNUNGSWERT", "BESTELLNR",     "PROJEKTNR",       "INTERNERTERMIN", "RABATT",
    "REKLAMATION",   "ANGEBOTNR",   "ANGEBOTPOS",      "BEMERKUNG",       "SKONTOFAEHIG", "MEHNR",
    "RAAUFTRAGNR",   "RAAUFPOS",    "RAKZ",            "PREISSATZNR",     "MWSTPROZENT",  "PREISMENGE",
    "TEILEID",       "REPARATUR",   "KANBAN",          "WERTART",         "BESTPOS",      "MWSTNR",
    "MWSTFIBUCODE",  "TYP",         "BESTELLWERT",     "ARTIKELBEZ_FREMDSPRACHE", "PRODUKTIONSBEMERKUNG",
    "PLANFAUSERKZ",  "AENDERINDEX", "SERIENNR_START",  "LAGERAUF",        "DECKUNG_DURCH_LAGERAUFTRAG",
    "REKLA_AUFTRAGNR", "REKLA_AUFTRAGPOS", "ERSTAUFTRAG"};

// Compares the exact text of the order type, so an empty type or one with extra blanks is not
// recognised.
bool istLieferplan(const QString& typ)
{
    return typ == auftragsart::text(auftragsart::Lieferplanauftrag);
}

// A missing column and a null value both give 0, so callers cannot tell them from a real zero.
double zahlVon(const mv::db::DataSet& ds, const char* feld)
{
    const mv::db::Field* f = ds.findField(QLatin1String(feld));
    return f && !f->isNull() ? f->asDouble() : 0.0;
}

} // namespace

// Reads a field of the current position as text and gives an empty text when there is no row or no
// such column. Rules can therefore compare the result without testing the query first.
QString TFAuftrag::posFeld(const char* name) const
{
    // A first position that is just being entered has to count as a row even if the list is still
    // empty, hence the test for the edit state.
    if (!QAufpos->active() || (QAufpos->isEmpty() && !QAufpos->isEditing()))
        return QString();
    mv::db::Field* f = QAufpos->findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

// Answers for the rows that QAufpos has loaded, and the display filters in positionSql may narrow
// these.
bool TFAuftrag::positionenVorhanden()
{
    return QAufpos->active() && !QAufpos->isEmpty();
}

// Connects QAufpos to the form's rules. A new row passes positionVorInsert and then positionNeu; a
// save passes positionVorPost, positionMelden and positionNachPost.
void TFAuftrag::positionenBinden()
{
    QStringList spalten;
    for (const char* s : kSchreibSpalten)
        spalten << QLatin1String(s);
    // Only the listed AUFPOS columns are written back. The columns that positionSql joins in, such
    // as IDENTNR or BELEGE, belong to other sources and must stay out of the list.
    fensterbau::schreibSql(QAufpos, QStringLiteral("AUFPOS"), spalten, QStringLiteral("NUMMER"));
    // a position is deleted by the orders service (_Position_Loeschen), never by the dataset
    QAufpos->setDeleteSql(QString());
    // _Aufpos_Lesen sets the SQL anew and reopens the query, so formats, read-only marks and
    // change rules are put on the fields after each opening.
    QAufpos->afterOpen = [this](mv::db::DataSet& ds) {
        positionFelderBinden();
        _Seite_Markieren(aopgr_Auftragspositionen, aop_Positionen, !ds.isEmpty());
    };
    QAufpos->beforeInsert = [this](mv::db::DataSet& ds) { positionVorInsert(ds); };
    QAufpos->onNewRecord = [this](mv::db::DataSet& ds) { positionNeu(ds); };
    QAufpos->beforePost = [this](mv::db::DataSet& ds) { positionVorPost(ds); };
    // The order matters: positionNachPost saves the transaction and reopens the query. The message
    // has to be registered before that save, and AUFPOS has to be read while the posted row is
    // still current.
    QAufpos->afterPost = [this](mv::db::DataSet& ds) {
        positionMelden(ds.fieldByName(QStringLiteral("AUFPOS")).asInteger());
        positionNachPost(ds);
    };
    QAufpos->afterScroll = [this](mv::db::DataSet&) { positionZeileGeaendert(); };
}

void TFAuftrag::positionMelden(int AufPos)
{
    // told to the other windows once the positions' transaction commits
    TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(
        ta_Lokal, aenderung::notiz(aenderung::Auftrag{Auftragsnummer(), AufPos}, TAenderung::Geaendert, this));
}

// Sets display formats, read-only marks and change rules on the fields of the open query. Columns
// that the query does not deliver are skipped, because findField is tested each time.
void TFAuftrag::positionFelderBinden()
{
    const auto feld = [this](const char* name) { return QAufpos->findField(QLatin1String(name)); };
    for (const char* f : {"BMENGE", "RABATT", "LIEFMENGE", "ZUTEILUNGSMENGE"})
        if (mv::db::Field* x = feld(f))
            x->setDisplayFormat(QStringLiteral("0.00"));
    for (const char* f : {"EINZELPREIS", "SUMME", "BESTELLWERT"})
        if (mv::db::Field* x = feld(f))
            x->setDisplayFormat(QStringLiteral("#,###,##0.00 "));
    if (mv::db::Field* x = feld("RECHNUNGSWERT"))
        x->setDisplayFormat(QStringLiteral("#,###,0.00"));
    for (const char* f : {"TERMIN", "INTERNERTERMIN", "LIEFDATUM", "MIN_START_TERMIN", "PLANTERMIN"})
        if (mv::db::Field* x = feld(f))
            x->setDisplayFormat(QStringLiteral("dd.mm.yy"));
    // These columns are joined in, calculated or kept by the program, so the user cannot type into
    // them. Code that fills some of them, such as positionNeu and positionWerte, holds a
    // Schreibfrei object while it writes.
    for (const char* f : {"ARTIKELNR", "LIEFERKZ", "DISPONIERT", "ZUTEILUNGSMENGE", "BELEGE", "RFERTIGUNGSGRAD",
                          "OIGESAMTKOSTEN_PROZENT", "REKLVORHANDEN", "RA_AUFTRAGTYP", "ARTIKELBEZEICHNUNG", "IDENTNR",
                          "ARTIKELSPERRE", "LIEFMENGE", "LIEFDATUM", "SUMME", "BESTELLWERT", "MIN_START_TERMIN",
                          "PLANTERMIN", "PLANDIFFTAGETERMIN", "REKLA_AUFTRAGNR", "REKLA_AUFTRAGPOS",
                          "DECKUNG_DURCH_LAGERAUFTRAG"})
        if (mv::db::Field* x = feld(f))
            x->setReadOnly(true);
    // When RAKZ of the head is "J", the two RA references of the position cannot be typed in.
    const bool vertrag = kopfFeld("RAKZ") == QLatin1String("J");
    for (const char* f : {"RAAUFTRAGNR", "RAAUFPOS"})
        if (mv::db::Field* x = feld(f))
            x->setReadOnly(vertrag);
    // Wraps a rule so that it is skipped while m_regelnAus is set and otherwise runs inside
    // guarded. The rule is copied into the handler, because the handler outlives this method.
    const auto regel = [this, &feld](const char* name, std::function<void(mv::db::Field&)> r) {
        if (mv::db::Field* x = feld(name))
            x->onChange = [this, r](mv::db::Field& f) {
                // A rule bound here starts only with the flag off, so rules that set it for their
                // own writes may put it back to plain false.
                if (m_regelnAus)
                    return;
                mv::vcl::guarded([&] { r(f); });
            };
    };
    regel("BMENGE", [this](mv::db::Field&) { mengeGeaendert(); });
    regel("EINZELPREIS", [this](mv::db::Field&) { positionWerte(); });
    regel("RABATT", [this](mv::db::Field&) { positionWerte(); });
    // The price unit is a divisor in the value of a position. An empty or zero unit is therefore
    // reported and the values are not recalculated; positionVorPost later refuses the row if the
    // unit is still missing.
    regel("PREISMENGE", [this](mv::db::Field& f) {
        if (f.isNull() || f.asDouble() == 0.0) {
            messageDlg(TAufposRegeln::Meldung_Preismenge, MsgType::Information, mv::vcl::mbOK);
            return;
        }
        positionWerte();
    });
    regel("TERMIN", [this](mv::db::Field& f) { terminGeaendert(f); });
    regel("INTERNERTERMIN", [this](mv::db::Field& f) { internerTerminGeaendert(f); });
    regel("TYP", [this](mv::db::Field& f) { statusGeaendert(f); });
    regel("AUFPOS", [this](mv::db::Field& f) { aufposGeaendert(f); });
    regel("AENDERINDEX", [this](mv::db::Field& f) { aenderindexGeaendert(f); });
    regel("ANGEBOTNR", [this](mv::db::Field&) { angebotGeaendert(); });
    regel("ANGEBOTPOS", [this](mv::db::Field&) { angebotGeaendert(); });
    regel("BESTELLWERT", [this](mv::db::Field&) { kreditlimitPruefen(); });
    // PLANFAUSERKZ is kept only on positions with PREISART "A"; on others an entry is removed at
    // once. The flag stops the clearing from calling this same rule again.
    regel("PLANFAUSERKZ", [this](mv::db::Field& f) {
        if (posFeld("PREISART") != QLatin1String("A") && !f.isNull()) {
            m_regelnAus = true;
            f.clear();
            m_regelnAus = false;
        }
    });
}

// --- reading -----------------------------------------------------------------------------------

QString TFAuftrag::positionSql() const
{
    // Builds the query for the grid. The procedures take their arguments from the row of A, so
    // they come after it in the joins, and the left outer join on (1 = 1) keeps a position even
    // when a procedure returns no row. For positions other than PREISART "A" the RFERTIGUNGSGRAD
    // is 0.
    QString sql = QStringLiteral(
        "select A.*, Case A.PREISART When 'A' then agf.RFERTIGUNGSGRAD else 0 End as RFERTIGUNGSGRAD, "
        "Case A.PREISART When 'A' then av.OIGESAMTKOSTEN_PROZENT else 0 End as OIGESAMTKOSTEN_PROZENT, "
        "agb.RANZAHL as BELEGE, case when A.REKLAMATION = 'J' then 3 else NULL end as REKLVORHANDEN, "
        "aga.OCAUFTRAGTYP as RA_AUFTRAGTYP, ART.ARTIKELBEZEICHNUNG, ART.IDENTNR, ART.GESPERRT as ARTIKELSPERRE "
        "from AUFPOS A left outer join ARTIKEL ART on (ART.ARTIKELNR = A.ARTIKELNR) "
        "left outer join AUFPOS_VERGLEICH_KOST_BESTWERT(A.AUFTRAGNR, A.AUFPOS, A.PREISART) av on (1 = 1) "
        "left outer join AUFPOS_GET_FERTSTATUS(A.AUFTRAGNR, A.AUFPOS) agf on (1 = 1) "
        "left outer join AUFPOS_GET_BELEGE_ANZAHL(A.AUFTRAGNR, A.AUFPOS) agb on (1 = 1) "
        "left outer join AUFTRAG_GET_AUFTRAGTYP(A.RAAUFTRAGNR) aga on (1 = 1)");
    sql += QStringLiteral(" where (A.AUFTRAGNR = :iAuftragNr)");
    // Each unchecked box hides the rows with its mark. The test for null is needed because a
    // comparison with null is not true in SQL; a position without the mark would otherwise
    // disappear as well.
    if (!cb_AnzeigeDisponiert->isChecked())
        sql += QStringLiteral("  and ((A.DISPONIERT = 'N') or (A.DISPONIERT is null)) ");
    if (!cb_AnzeigeGeliefert->isChecked())
        sql += QStringLiteral("  and ((A.LIEFERKZ = 'N') or (A.LIEFERKZ is null)) ");
    if (!cb_AnzeigeBerechnet->isChecked())
        sql += QStringLiteral("  and ((A.RECHKZ = 'N') or (A.RECHKZ is null)) ");
    // NUMMER settles the order when several positions share one AUFPOS, so the rows keep their
    // places after each reading.
    sql += QStringLiteral(" order by A.AUFPOS, A.NUMMER");
    return sql;
}

// Reads the positions again with the current filters, refreshes the counters and returns to the
// former row. Entries that have not been posted are dropped, so a caller that wants to keep them
// must call _Aufpos_Speichern first, as bestellnummerGeaendert does.
void TFAuftrag::_Aufpos_Lesen()
{
    int nummer = 0;
    // A row in edit state is not remembered, because its edit is cancelled below and a new row
    // would not exist afterwards.
    if (QAufpos->active() && !QAufpos->isEmpty() && !QAufpos->isEditing())
        nummer = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    const int auftrag = Auftragsnummer();
    QAufpos->disableControls();
    try {
        if (QAufpos->isEditing())
            QAufpos->cancel();
        QAufpos->close();
        // Posted rows are saved before the new reading starts; ensureActive then makes sure that
        // the query has a transaction to open in.
        transaktionBehalten(ta_Lokal);
        ta_Lokal->ensureActive();
        const QString sql = positionSql();
        // With the SQL display switched on, the user can decline the query. The list then stays
        // closed, and the controls have to be released here because this return skips the end of
        // the method.
        if (zQuorSQLAnzeige() && !_SQL_Anzeigen(true, sql)) {
            QAufpos->enableControls();
            return;
        }
        QAufpos->setSql(sql);
        QAufpos->paramByName(QStringLiteral("iAuftragNr")).setAsInteger(auftrag);
        QAufpos->open();
        int alle = 0;
        int positionen = 0;
        _Ergebnis_Zeigen(Positionsregeln->Anzahl(ta_Lokal, auftrag, alle, positionen),
                         QStringLiteral("TAufposRegeln.Anzahl()"));
        // The hidden rows are the difference between the count for the order and the rows in the
        // grid: 12 in the order and 9 shown give 3, marked bold and red. A failed count leaves the
        // figure at its start value, and max keeps it from going below 0.
        const int ausgeblendet = std::max(0, alle - QAufpos->recordCount());
        GroupBoxPos->setTitle(QStringLiteral("Auftragspositionen [Anzahl: ") + QString::number(positionen)
                              + QLatin1Char(']'));
        lbl_AnzahlAufposGesamt->setText(QString::number(alle));
        lbl_AnzahlAufposAusgeblendet->setText(QString::number(ausgeblendet));
        for (QLabel* l : {lbl_AnzahlAufposAusgeblendet, lbl_AnzahlAufposAusgeblendet0}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, ausgeblendet > 0 ? QColor(Qt::red) : QColor(Qt::black));
            l->setPalette(p);
            QFont f = l->font();
            f.setBold(ausgeblendet > 0);
            l->setFont(f);
        }
        // The panel is opened when rows are hidden, so the user can see why positions are missing.
        // It is not closed again here.
        if (ausgeblendet > 0)
            ip_AnzeigeAufposContainer->setVisible(true);
        // If the filters now hide the former row, the search finds nothing and the grid stays on
        // another row.
        if (nummer > 0)
            QAufpos->locate(QStringLiteral("NUMMER"), nummer);
    } catch (const std::exception& e) {
        // The title loses its count, since the old number would no longer belong to a list that
        // could not be read.
        GroupBoxPos->setTitle(QStringLiteral("Auftragspositionen"));
        transaktionZuruecknehmen(ta_Lokal, true);
        if (_dataGlobal)
            _Fehlermeldung_Dataset(QAufpos, QStringLiteral("TFAuftrag._Aufpos_Lesen()"),
                                                QStringLiteral("Problem beim Ermitteln der Auftragspositionen."),
                                                QString::fromUtf8(e.what()), &e);
    }
    // Reached after success and after a reported error, so the controls do not stay disabled. The
    // buttons are set explicitly because an empty or closed list also needs them set.
    QAufpos->enableControls();
    positionZeileGeaendert();
}

// Posts an open position and saves the transaction. Failures are dealt with here and there is no
// return value, so a caller cannot tell from the call whether the row was written.
void TFAuftrag::_Aufpos_Speichern()
{
    try {
        if (QAufpos->active() && QAufpos->isEditing())
            QAufpos->post();
        // Runs even without an open edit, because rows posted earlier may still be waiting in the
        // transaction.
        transaktionBehalten(ta_Lokal);
    } catch (const mv::db::Abort&) {
        // the rule that refused the row has told the user
    } catch (const mv::db::UpdateConflict& k) {
        // another workstation changed the position since: the user reads it
        // anew, or keeps his values (written with the next save unless it
        // changed again)
        if (messageDlg(k.message() + QStringLiteral("\r\n\r\n") + satzaenderung::neuLadenFrage(), MsgType::Warning,
                       mv::vcl::mbYesNo, mv::vcl::mbNo)
            == mv::vcl::mrYes)
            mv::vcl::guarded([this] { QAufpos->cancel(); });
        else
            QAufpos->keepTypedValues();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Dataset(QAufpos, QStringLiteral("TFAuftrag._Aufpos_Speichern()"),
                                                QStringLiteral("Fehler beim Speichern der Auftragsposition.\r\n")
                                                    + QString::fromUtf8(e.what()),
                                                QString(), &e);
    }
}

// --- a new position ------------------------------------------------------------------------------

void TFAuftrag::positionVorInsert(mv::db::DataSet& ds)
{
    // Finds the position after which the new one will be numbered, while the old current row can
    // still be read. The results go to m_letzteAufpos and m_letzteBestpos, which positionNeu and
    // _Neue_AuftragPos use next.
    QList<TAufposZeile> zeilen;
    int aktuell = -1;
    if (!ds.isEmpty()) {
        const int nr = ds.fieldByName(QStringLiteral("NUMMER")).asInteger();
        const TErgebnis<QList<TAufposZeile>> gelesen = Positionsregeln->Zeilen(ta_Lokal, Auftragsnummer());
        _Ergebnis_Zeigen(gelesen, QStringLiteral("TAufposRegeln.Zeilen()"));
        zeilen = gelesen.wertOder({});
        for (int i = 0; i < zeilen.size(); ++i)
            if (zeilen.at(i).Nummer == nr)
                aktuell = i;
        // A current row that is not in the list is replaced by the last one. With the keys 41, 42
        // and 45, row 42 gives index 1 and an unknown key gives index 2; an empty list stays at
        // -1.
        if (aktuell < 0)
            aktuell = int(zeilen.size()) - 1;
    }
    TAufposRegeln::Letzte_Artikelposition(zeilen, aktuell, m_letzteAufpos, m_letzteBestpos);
}

// Fills a new row with its defaults, many of them taken from the head. The rules are off
// meanwhile, since they would otherwise calculate, check and ask questions on a half-filled row.
void TFAuftrag::positionNeu(mv::db::DataSet& ds)
{
    // Some of the fields set below, such as DISPONIERT and LIEFERKZ, are read-only for the user,
    // so the object has to live until the last of them is written.
    Schreibfrei frei(ds);
    const bool aus = m_regelnAus;
    m_regelnAus = true;
    const auto setzen = [&ds](const char* f, const QVariant& v) {
        if (mv::db::Field* x = ds.findField(QLatin1String(f))) {
            // An invalid value empties the field, and a column that the query does not deliver is
            // passed over.
            if (v.isValid())
                x->setValue(v);
            else
                x->clear();
        }
    };
    const int nummer = _dataAuftrag ? _dataAuftrag->_AufPos_NextNummer() : -1;
    // Without a key the row could not be saved later. A missing _dataAuftrag gives -1 and ends
    // here too; the flag is restored before the exception leaves the method.
    if (nummer <= 0) {
        m_regelnAus = aus;
        throw mv::db::Error(QStringLiteral("Satznummer konnte nicht erzeugt werden."));
    }
    const QString typ = kopfFeld("AUFTRAGTYP");
    setzen("NUMMER", nummer);
    setzen("AUFTRAGNR", Auftragsnummer());
    setzen("KUNDENNR", kopfFeld("KUNDENUM").trimmed());
    setzen("BESTELLNR", kopfFeld("BESTELLNR"));
    setzen("PROJEKTNR", kopfFeld("PROJEKTNR"));
    // The new number follows the one found by positionVorInsert: after position 4 comes 5. It may
    // already be in use when the row is inserted between others.
    setzen("AUFPOS", m_letzteAufpos + 1);
    setzen("BMENGE", 1.0);
    setzen("REKLAMATION", QStringLiteral("N"));
    setzen("RAKZ", kopfFeld("RAKZ"));
    setzen("REPARATUR", kopfFeld("REPARATUR") == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N"));
    setzen("KANBAN", kopfFeld("KANBAN"));
    setzen("LAGERAUF", kopfFeld("LAGERAUF"));
    // Positions of a Lieferplanauftrag start as already planned. mengeGeaendert and
    // terminGeaendert therefore leave this order type out of their planning messages.
    const QString lieferplan = istLieferplan(typ) ? QStringLiteral("J") : QStringLiteral("N");
    setzen("DISPONIERT", lieferplan);
    setzen("DECKUNG_DURCH_LAGERAUFTRAG", lieferplan);
    setzen("LIEFERKZ", QStringLiteral("N"));
    setzen("RECHKZ", QStringLiteral("N"));
    setzen("RABATT", 0.0);
    setzen("ERSTAUFTRAG", QStringLiteral("N"));
    setzen("PREISMENGE", 1.0);
    m_regelnAus = aus;
}

// the value kinds, the price set and the rest in the order the callers pass them
bool TFAuftrag::_Neue_AuftragPos(int AufPos, int RaAuftragNr, int RaAufPos, const QString& ArtikelNr,
                                 const QString& ArtikelBez, const QString& Termin, double BMenge, int MehNr,
                                 double Einzelpreis, double Preismenge, double Rabatt, const QString& Anhang,
                                 const QString& Preisart, const QString& Skontofaehig, const QString& Bemerkung,
                                 int AngebotNr, int AngebotPos, const QString& ProjektNr, int PreissatzNr,
                                 const QString& Wertart, int ReklaAuftragNr, int ReklaAufPos)
{
    // Appends a position from given values and returns true with the row still in edit state: it
    // is not posted here, so the caller can add to it or save it with _Aufpos_Speichern. Since the
    // rules are off, the values that they would derive are worked out in this method. A failure
    // cancels the row, is reported and gives false.
    const int auftrag = Auftragsnummer();
    if (auftrag <= 0 || !QAufpos->active())
        return false;
    const bool aus = m_regelnAus;
    m_regelnAus = true;
    mv::db::DataSet& p = *QAufpos;
    const auto feld = [&p](const char* f) -> mv::db::Field& { return p.fieldByName(QLatin1String(f)); };
    // a figure the new line needs that cannot be read ends it: no line with a stand-in
    const auto gelesen = [](const auto& r) {
        if (!r)
            throw mv::db::Error(r.Meldung());
        return *r;
    };
    try {
        // append runs positionVorInsert and positionNeu first, so key, defaults and
        // m_letzteBestpos are in place before the arguments overwrite them.
        p.append();
        Schreibfrei frei(p);
        feld("AUFPOS").setAsInteger(AufPos);
        const QString preisart = Preisart.trimmed();
        // Only positions with PREISART "A" get a BESTPOS. The result is also kept in
        // m_letzteBestpos, from which the next search for a number starts.
        if (preisart == QLatin1String("A"))
            feld("BESTPOS").setAsInteger(
                m_letzteBestpos =
                    gelesen(Positionsregeln->Naechste_Bestpos_Kunde(ta_Lokal, kopfFeld("KUNDENUM"), m_letzteBestpos)));
        if (RaAuftragNr > 0)
            feld("RAAUFTRAGNR").setAsInteger(RaAuftragNr);
        if (RaAufPos > 0)
            feld("RAAUFPOS").setAsInteger(RaAufPos);
        // The first serial number is wanted only with a complete RA reference. If it cannot be
        // found the field stays as it is and the position is still created.
        if (RaAuftragNr > 0 && RaAufPos > 0 && _dataAuftrag) {
            int start = 0;
            if (const TErgebnis<bool> r = _dataAuftrag->_SerienNr_Start_Ermitteln(RaAuftragNr, RaAufPos, auftrag, start);
                _Ergebnis_Zeigen(r, QStringLiteral("_RA_Pos_SerienStart")) && *r)
                feld("SERIENNR_START").setAsInteger(start);
        }
        const QString artikel = ArtikelNr.trimmed().toUpper();
        if (!artikel.isEmpty()) {
            feld("ARTIKELNR").setAsString(artikel);
            if (_dataGlobal)
                _dataGlobal->_Check_AutoHinweis_ART(artikel, QStringLiteral("ARTAUFTR"));
        }
        // A price unit of 0 is taken as 1, because the price is divided by it below.
        const double einheit = Preismenge == 0.0 ? 1.0 : Preismenge;
        feld("RAKZ").setAsString(kopfFeld("RAKZ"));
        if (AngebotNr > 0) {
            feld("ANGEBOTNR").setAsInteger(AngebotNr);
            feld("ANGEBOTPOS").setAsInteger(AngebotPos);
        }
        feld("MEHNR").setAsInteger(MehNr);
        feld("BMENGE").setAsDouble(BMenge);
        feld("ARTIKELBEZ").setAsString(ArtikelBez);
        feld("EINZELPREIS").setAsDouble(Einzelpreis);
        feld("PREISMENGE").setAsDouble(einheit);
        feld("RABATT").setAsDouble(Rabatt);
        feld("PREISART").setAsString(preisart);
        if (!Termin.trimmed().isEmpty()) {
            // The first ten characters are read as day, month and year, so a time behind the date
            // does no harm. A text that is not a valid date leaves TERMIN empty.
            const QDate d = QDate::fromString(Termin.trimmed().left(10), QStringLiteral("dd.MM.yyyy"));
            if (d.isValid())
                feld("TERMIN").setAsDate(d);
        }
        // value: the price argument per price unit × quantity less the discount
        const QString wertart = Wertart.trimmed();
        double preis = Einzelpreis;
        // For this value kind the price argument is a percentage of the basis worked out from the
        // order's positions: a basis of 1000 and an argument of 5 give a price of 50, and that
        // amount is stored as EINZELPREIS.
        if (wertart == TAufposRegeln::Wertart_Prozent_Gesamt) {
            preis = TAufposRegeln::Prozent_Gesamt_Basis(gelesen(Positionsregeln->Zeilen(ta_Lokal, auftrag)), AufPos)
                    / 100.0 * Einzelpreis;
            feld("EINZELPREIS").setAsDouble(preis);
        }
        const double rabatt = Einzelpreis / einheit * BMenge / 100.0 * Rabatt;
        // For an ordinary price of 50 per 100 pieces, 200 pieces and 10 percent discount, the
        // gross value is 200 * 0.5 = 100, the discount 10 and the sum 90.
        const double summe = BMenge * (preis / einheit) - rabatt;
        feld("WERTART").setAsString(wertart);
        feld("SUMME").setAsDouble(summe);
        feld("BESTELLWERT").setAsDouble(summe);
        feld("SKONTOFAEHIG").setAsString(Skontofaehig);
        if (!ProjektNr.trimmed().isEmpty())
            feld("PROJEKTNR").setAsString(ProjektNr);
        QString bemerkung;
        if (!Bemerkung.isEmpty())
            bemerkung = Bemerkung + QStringLiteral("\r\n");
        // The line break belongs to the remark, so an attachment text without a remark starts
        // directly, and a remark alone ends with the break.
        if (!Anhang.isEmpty())
            bemerkung += Anhang;
        if (!bemerkung.isEmpty())
            feld("BEMERKUNG").setAsString(bemerkung);
        // The sum is booked on the price record here; positionVorLoeschen books the same record
        // with the negative sum when the position is deleted.
        if (PreissatzNr > 0) {
            feld("PREISSATZNR").setAsInteger(PreissatzNr);
            if (_dataArtikel) {
                QString berechnet;
                _Ergebnis_Zeigen(_dataArtikel->_Preis_Vk_Berechnet(PreissatzNr, berechnet, summe),
                                 QStringLiteral("_Preis_Vk_Berechnet"));
            }
        }
        const QString kunde = kopfFeld("KUNDENUM");
        if (!artikel.isEmpty() && _dataArtikel) {
            QString fremd;
            _Ergebnis_Zeigen(_dataArtikel->_Art_get_FremdArtikelbez(ArtikelBez, artikel, fremd, false, m_sprache),
                             QStringLiteral("_Art_get_FremdArtikelbez"));
            if (!fremd.isEmpty())
                feld("ARTIKELBEZ_FREMDSPRACHE").setAsString(fremd);
            QString code;
            double satz = 0;
            int ustNr = 0;
            const TErgebnis<bool> ust = _dataArtikel->_Art_Get_USt(artikel, kunde, code, satz, ustNr, kopfFeld("LAND"),
                                                                   QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            _Ergebnis_Zeigen(ust, QStringLiteral("T_dataArtikel._Art_Get_USt()"));
            // Without a rate the three tax fields are left untouched; a failed lookup has been
            // shown but does not stop the new position.
            if (ust.wertOder(false)) {
                feld("MWSTNR").setAsInteger(ustNr);
                feld("MWSTPROZENT").setAsDouble(satz);
                feld("MWSTFIBUCODE").setAsString(code);
            }
        }
        // The index is emptied first and then filled from the article, so a text position or an
        // unknown article has none.
        feld("AENDERINDEX").clear();
        if (preisart == QLatin1String("A") && !artikel.isEmpty()) {
            const QVariant index = datenzugriff::wert(ta_Lokal,
                                                    QStringLiteral("select first 1 a.AENDINDEX from ARTIKEL a where "
                                                                   "a.ARTIKELNR = :cArtikelNr"),
                                                    {{QStringLiteral("cArtikelNr"), artikel}});
            if (index.isValid())
                feld("AENDERINDEX").setAsString(index.toString());
            // the first order of the article: no other line carries it
            const int andere = datenzugriff::wert(ta_Lokal,
                                                QStringLiteral("select count(*) from AUFPOS ap where ap.ARTIKELNR = "
                                                               ":cArtikelNr and ap.NUMMER <> :iNummer"),
                                                {{QStringLiteral("cArtikelNr"), artikel},
                                                 {QStringLiteral("iNummer"), feld("NUMMER").asInteger()}})
                                   .toInt();
            // The new row's own key is left out of the count, so 0 other lines make this the first
            // order of the article, marked "J".
            feld("ERSTAUFTRAG").setAsString(andere < 1 ? QStringLiteral("J") : QStringLiteral("N"));
        }
        // When the head has LAGERAUF "J", the position is marked as already invoiced and carries
        // no unit price.
        if (kopfFeld("LAGERAUF") == QLatin1String("J")) {
            feld("LAGERAUF").setAsString(QStringLiteral("J"));
            feld("RECHKZ").setAsString(QStringLiteral("J"));
            feld("EINZELPREIS").setAsDouble(0);
        } else {
            feld("LAGERAUF").setAsString(QStringLiteral("N"));
        }
        // The value -1 stands for no complaint reference; other numbers are written together with
        // their position.
        if (ReklaAuftragNr != -1) {
            feld("REKLA_AUFTRAGNR").setAsInteger(ReklaAuftragNr);
            feld("REKLA_AUFTRAGPOS").setAsInteger(ReklaAufPos);
        }
        // Setting TERMIN did not start terminGeaendert because the rules are off, so the internal
        // date is worked out here.
        if (_dataAuftrag && !feld("TERMIN").isNull()) {
            QDate intern;
            if (_dataAuftrag->_AufPos_InternerTermin_Berechnen(feld("TERMIN").asString(), QString(),
                                                               feld("TERMIN").asDate(), QDate(), preisart, artikel,
                                                               kopfFeld("VERSANDTERMIN"), intern))
                feld("INTERNERTERMIN").setAsDate(intern);
        }
        m_regelnAus = aus;
        return true;
    } catch (const std::exception& e) {
        m_regelnAus = aus;
        try {
            // The half-filled row has to go, or the next save would try to post it.
            if (p.isEditing())
                p.cancel();
        } catch (const std::exception&) {
            // the failure that led here is reported below
        }
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAuftrag._Neue_AuftragPos()"),
                                        QStringLiteral("Fehler beim Speichern der Auftragsposition.\r\n")
                                            + QString::fromUtf8(e.what()),
                                        QString(), &e);
        return false;
    }
}

// --- field rules -----------------------------------------------------------------------------------

void TFAuftrag::positionWerte()
{
    if (!QAufpos->isEditing())
        return;
    const bool aus = m_regelnAus;
    // The old value has to be read before Werte_Setzen, as it decides below whether the credit
    // limit is checked.
    const double wertVorher = zahlVon(*QAufpos, "BESTELLWERT");
    m_regelnAus = true;
    try {
        // SUMME and BESTELLWERT are read-only for the user, so the calculation needs the write
        // permission. With the rules off, its own writes do not start this method again.
        Schreibfrei frei(*QAufpos);
        TAufposRegeln::Werte_Setzen(*QAufpos);
    } catch (...) {
        m_regelnAus = aus;
        throw;
    }
    // The rule on BESTELLWERT was silent during the calculation, so the credit check is called by
    // hand just below, and only if the caller had the rules on.
    m_regelnAus = aus;
    // a new order value is checked against the customer's credit limit
    if (!aus && zahlVon(*QAufpos, "BESTELLWERT") != wertVorher)
        kreditlimitPruefen();
    // An empty reference reads as 0, so the start of the serial numbers is looked up again only
    // when both the RA order and its position are filled in.
    const int ra = QAufpos->fieldByName(QStringLiteral("RAAUFTRAGNR")).asInteger();
    const int rapos = QAufpos->fieldByName(QStringLiteral("RAAUFPOS")).asInteger();
    if (ra >= 1 && rapos >= 1 && _dataAuftrag) {
        int start = 0;
        if (const TErgebnis<bool> r = _dataAuftrag->_SerienNr_Start_Ermitteln(ra, rapos, Auftragsnummer(), start);
            _Ergebnis_Zeigen(r, QStringLiteral("_RA_Pos_SerienStart")) && *r) {
            Schreibfrei frei(*QAufpos);
            m_regelnAus = true;
            QAufpos->fieldByName(QStringLiteral("SERIENNR_START")).setAsInteger(start);
            m_regelnAus = aus;
        }
    }
    _Nettosumme_Berechnen();
}

// Brings NETTOSUMME in the head up to date. The new sum is written into the edited head but not
// posted here.
void TFAuftrag::_Nettosumme_Berechnen()
{
    const int auftrag = Auftragsnummer();
    if (auftrag <= 0)
        return;
    int ausser = 0;
    double wert = 0;
    // The value of a row in edit is not in the database yet. Its key and the typed value are
    // handed to Nettosumme separately; without an edit both stay 0.
    if (QAufpos->active() && QAufpos->isEditing()) {
        ausser = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
        wert = zahlVon(*QAufpos, "BESTELLWERT");
    }
    double summe = 0;
    if (!_Ergebnis_Zeigen(Positionsregeln->Nettosumme(ta_Lokal, auftrag, summe, ausser, wert),
                          QStringLiteral("TAufposRegeln.Nettosumme()")))
        return;
    // An unchanged sum must not put the head into edit state. A null field is still written, so
    // that an order worth 0 gets a real 0.
    if (qryAufstamm->fieldByName(QStringLiteral("NETTOSUMME")).asDouble() == summe
        && !qryAufstamm->fieldByName(QStringLiteral("NETTOSUMME")).isNull())
        return;
    if (!qryAufstamm->isEditing())
        qryAufstamm->edit();
    qryAufstamm->fieldByName(QStringLiteral("NETTOSUMME")).setAsDouble(summe);
}

// A new quantity may bring another price. The method looks up the price for that quantity, lets
// the user choose among several, asks before replacing the current one and then recalculates the
// position.
void TFAuftrag::mengeGeaendert()
{
    const QString typ = kopfFeld("AUFTRAGTYP");
    // A filled TEILEID means that planning has begun with the old quantity. The change is allowed,
    // the user is just told to renew the planning if needed.
    if (!istLieferplan(typ) && QAufpos->fieldByName(QStringLiteral("TEILEID")).asInteger() > 0)
        messageDlg(QStringLiteral("Für diese Auftragsposition wurde die Disposition bereits begonnen.\r\nBitte erzeugen "
                                  "Sie gegebenenfalls die Disposition neu."),
                   MsgType::Information, mv::vcl::mbOK);
    const QString artikel = posFeld("ARTIKELNR").trimmed();
    // Without an article there is nothing to look up, and the plain false result leads straight to
    // the recalculation.
    const TErgebnis<bool> gefunden =
        !artikel.isEmpty() && _dataArtikel
            ? _dataArtikel->_Art_Einzelpreis_Zusatzartikel_Einstellen(artikel, kopfFeld("KUNDENUM"), true,
                                                                      QDateTime::currentDateTime(),
                                                                      zahlVon(*QAufpos, "BMENGE"))
            : TErgebnis<bool>(false);
    _Ergebnis_Zeigen(gefunden, QStringLiteral("_Art_Einzelpreis_Zusatzartikel_Einstellen"));
    if (gefunden.wertOder(false)) {
        // The lookup leaves its result in this query of _dataArtikel. Price and count are read
        // before it is closed; the fields cannot be relied on afterwards.
        mv::db::Query* preise = _dataArtikel->qryArtGetVkPreis;
        double preis = preise->fieldByName(QStringLiteral("WERT")).asDouble();
        // several of the article's own prices apply alike: the user chooses
        const bool waehlen = preise->fieldByName(QStringLiteral("IANZAHLPREISE")).asInteger() > 1;
        preise->close();
        // If the picker is not registered, the price found by the lookup is used without a choice.
        if (waehlen && Formularregister().vorhanden(QStringLiteral("TFPreise_Auswahl"))) {
            // the price of the first marked row
            QList<int> gewaehlt;
            if (mv::vcl::Form* f =
                    Formularregister().erzeugen(QStringLiteral("TFPreise_Auswahl"), this, TFormularSchluessel())) {
                f->setProperty("ArtikelNr", artikel);
                f->setProperty("KundenNr", kopfFeld("KUNDENUM"));
                // "Übernehmen" closes the picker with OK
                if (f->showModal() == mv::vcl::mrOk)
                    for (const QVariant& v : f->property("Gewaehlte_Preise").toList())
                        gewaehlt << v.toInt();
                f->free();
            }
            // A cancelled picker or an empty choice gives no rows, and the price found by the
            // lookup stays the suggestion.
            const QList<auftragaktionen::TPreiswahlZeile> zeilen =
                gewaehlt.isEmpty() ? QList<auftragaktionen::TPreiswahlZeile>{}
                                   : auftragaktionen::_Preiswahl_Zeilen({gewaehlt.first()}, artikel, 0, 0, QString());
            if (!zeilen.isEmpty())
                preis = zeilen.first().Wert;
        }
        // A price of 0 counts as no price and is not offered, and neither is one equal to the
        // current price.
        if (preis != 0.0 && preis != zahlVon(*QAufpos, "EINZELPREIS")
            && messageDlg(QStringLiteral("Der Einzelpreis wird entsprechend der Bestellmenge geändert!"),
                          MsgType::Confirmation, mv::vcl::mbYesNo)
                   == mv::vcl::mrYes) {
            // With the rules off, the new price does not start a calculation of its own; the call
            // at the end does it once, for the new quantity and whichever price the user settled
            // on.
            m_regelnAus = true;
            QAufpos->fieldByName(QStringLiteral("EINZELPREIS")).setAsDouble(preis);
            m_regelnAus = false;
        }
    }
    positionWerte();
}

// Follows a changed delivery date: logs it if wanted, warns about a position already planned, and
// otherwise derives the internal date again.
void TFAuftrag::terminGeaendert(mv::db::Field& f)
{
    if (m_terminRegelAus)
        return;
    const QVariant alt = f.oldValue();
    const int auftrag = Auftragsnummer();
    const int pos = QAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger();
    // Only a change from an existing date to a different one is logged; the first entry of a date
    // has no old value.
    if (_dataGlobal && _dataGlobal->AufPos_Protokollierung_Aenderungen == QLatin1String("J") && alt.isValid()
        && !alt.isNull() && alt.toDate() != f.asDate() && _dataAuftrag)
        _Ergebnis_Zeigen(_dataAuftrag->_Protokoll_AufPos_Aenderung_Termin(auftrag, pos, alt.toDate(), f.asDate()),
                         QStringLiteral("T_dataAuftrag._Protokoll_AufPos_Aenderung_Termin()"));
    const bool disponiert = posFeld("DISPONIERT") == QLatin1String("J");
    if (!istLieferplan(kopfFeld("AUFTRAGTYP")) && disponiert && _dataGlobal
        && _dataGlobal->MELDUNG_AUFPOS_DISPO_TERMIN == QLatin1String("J"))
        messageDlg(QStringLiteral("Achtung: Position ") + QString::number(pos) + QStringLiteral(" von ")
                       + QStringLiteral("Auftrag ") + QString::number(auftrag)
                       + QStringLiteral(" wurde bereits disponiert.")
                       + QStringLiteral("\r\nBitte prüfen Sie die Disposition des Artikels und eventuell ")
                       + QStringLiteral("gedruckte\r\nFertigungsbelege. Drucken Sie diese gegebenenfalls ")
                       + QStringLiteral("erneut aus."),
                   MsgType::Warning, mv::vcl::mbOK);
    // Once planning has begun, the internal date is left alone. Otherwise it is emptied first, so
    // that an emptied or unusable delivery date does not leave an outdated internal date behind.
    if (!disponiert && QAufpos->fieldByName(QStringLiteral("TEILEID")).asInteger() <= 0 && _dataAuftrag) {
        // The flag keeps internerTerminGeaendert from logging the derived date as if the user had
        // typed it.
        m_regelnAus = true;
        QAufpos->fieldByName(QStringLiteral("INTERNERTERMIN")).clear();
        QDate intern;
        if (!f.isNull()
            && _dataAuftrag->_AufPos_InternerTermin_Berechnen(f.asString(), QString(), f.asDate(), QDate(),
                                                              posFeld("PREISART"), posFeld("ARTIKELNR"),
                                                              kopfFeld("VERSANDTERMIN"), intern))
            QAufpos->fieldByName(QStringLiteral("INTERNERTERMIN")).setAsDate(intern);
        m_regelnAus = false;
    }
}

// Logs a changed internal date under the same conditions as terminGeaendert; it derives no other
// field from it.
void TFAuftrag::internerTerminGeaendert(mv::db::Field& f)
{
    const QVariant alt = f.oldValue();
    if (_dataGlobal && _dataGlobal->AufPos_Protokollierung_Aenderungen == QLatin1String("J") && alt.isValid()
        && !alt.isNull() && alt.toDate() != f.asDate() && _dataAuftrag)
        _Ergebnis_Zeigen(_dataAuftrag->_Protokoll_AufPos_Aenderung_InternerTermin(
                             Auftragsnummer(), QAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger(), alt.toDate(),
                             f.asDate()),
                         QStringLiteral("T_dataAuftrag._Protokoll_AufPos_Aenderung_InternerTermin()"));
}

// Applies a chosen status: stores it in its saved form, removes the price on "Storno" and adds a
// line to the head's remark.
void TFAuftrag::statusGeaendert(mv::db::Field& f)
{
    const QString status = f.asString();
    // Read before the field is rewritten, to recognise a position that is coming back from
    // "Storno".
    const QString vorher = f.oldValue().toString();
    {
        // The block ends the write permission before positionWerte takes one of its own. The rules
        // are off because writing TYP would otherwise call this method again.
        Schreibfrei frei(*QAufpos);
        m_regelnAus = true;
        if (status != TAufposRegeln::Status_Gespeichert(status))
            f.setAsString(TAufposRegeln::Status_Gespeichert(status));
        if (status == QLatin1String("Storno"))
            QAufpos->fieldByName(QStringLiteral("EINZELPREIS")).setAsDouble(0);
        m_regelnAus = false;
    }
    // Setting the price to 0 did not start its rule, so the recalculation is called here. When the
    // status leaves "Storno" the old price is not restored, and the user is asked to check it.
    if (status == QLatin1String("Storno"))
        positionWerte();
    else if (vorher == QLatin1String("Storno"))
        messageDlg(QStringLiteral("Bitte prüfen Sie die Position, da beim Stornieren der Einzelpreis Wertneutral "
                                  "gesetzt wurde."),
                   MsgType::Information, mv::vcl::mbOK);
    // This comes after the price has been set. positionZeileGeaendert sets the same mark whenever
    // the current row changes.
    QAufpos->fieldByName(QStringLiteral("EINZELPREIS")).setReadOnly(f.asString() == QLatin1String("Storno"));
    // the status choice is written into the head's remark
    if (!status.isEmpty() && qryAufstamm->active() && !qryAufstamm->isEmpty()) {
        const QString benutzer = Aktueller_Anwendername.isEmpty() ? Anmeldename : Aktueller_Anwendername;
        const QString zeile = TAufposRegeln::Status_Bemerkungszeile(
            QAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger(), status,
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")), benutzer);
        if (!qryAufstamm->isEditing())
            qryAufstamm->edit();
        mv::db::Field& b = qryAufstamm->fieldByName(QStringLiteral("BEMERKUNG"));
        // The newest line goes on top, and the older remark follows after a line break.
        b.setAsString(b.asString().isEmpty() ? zeile : zeile + QStringLiteral("\r\n") + b.asString());
        // The head is saved at once, along with whatever else was being edited in it, while the
        // position itself may still be open.
        qryAufstamm->post();
        transaktionBehalten(ta_Aufstamm);
    }
}

// Checks a changed position number. An empty number is put back by itself; the other refusals
// cancel the whole edit of the row, including changes in its other fields.
void TFAuftrag::aufposGeaendert(mv::db::Field& f)
{
    if (brAufpos->FixedColumns() != 0)
        return;
    const QVariant alt = f.oldValue();
    const auto abbrechen = [this](const QString& text) {
        messageDlg(text, MsgType::Information, mv::vcl::mbOK);
        QAufpos->cancel();
    };
    if (f.isNull()) {
        messageDlg(QStringLiteral("Die Positionsnummer darf nicht gelöscht werden.\r\nEs wird die ursprüngliche "
                                  "Positionsnummer wieder eingesetzt."),
                   MsgType::Information, mv::vcl::mbOK);
        m_regelnAus = true;
        // The old value is written with the rules off, or restoring it would run this check again.
        f.setValue(alt);
        m_regelnAus = false;
        return;
    }
    if (posFeld("DISPONIERT") == QLatin1String("J")) {
        abbrechen(QStringLiteral("Änderung der Positionsnummer nicht möglich, da die Position schon disponiert "
                                 "wurde!\r\nEventuell vorher Disposition löschen!"));
        return;
    }
    // The question is asked for the old number, since that is the one the planning was stored
    // under. A new row has no old value and passes.
    if (const TErgebnis<bool> begonnen = _dataAuftrag && alt.isValid()
                                             ? _dataAuftrag->_Aufpos_Dispo_Begonnen(Auftragsnummer(), alt.toInt())
                                             : TErgebnis<bool>(false);
        _Ergebnis_Zeigen(begonnen, QStringLiteral("_dataAuftrag._Aufpos_Dispo_Begonnen")) && *begonnen) {
        abbrechen(QStringLiteral("Änderung der Positionsnummer nicht möglich, da mit der Disposition der Position "
                                 "schon begonnen wurde."));
        return;
    }
    // Only article positions need a number of their own; other kinds may share one. A count that
    // fails is shown and gives -1, which does not block the change.
    if (posFeld("PREISART") == QLatin1String("A") && _Count_Auftragsposition(Auftragsnummer(), f.asInteger()) > 0)
        abbrechen(QStringLiteral("Änderung der Positionsnummer nicht möglich, da diese Positionsnummer bereits einem "
                                 "Artikel vergeben wurde."));
}

// Compares the typed change index with the one stored in the article and sets the status from it.
// With "C" in the article, "B" gives "Sperre" and "C" an empty status; blanks at the ends do not
// matter.
void TFAuftrag::aenderindexGeaendert(mv::db::Field& f)
{
    const QString artikel = posFeld("ARTIKELNR").trimmed();
    if (artikel.isEmpty())
        return;
    const QVariant index = datenzugriff::wert(
        ta_View, QStringLiteral("select first 1 a.AENDINDEX from ARTIKEL a where a.ARTIKELNR = :cArtikelNr"),
        {{QStringLiteral("cArtikelNr"), artikel}});
    if (!index.isValid())
        return;
    // With the rules off, this status does not pass through statusGeaendert, so it adds no line to
    // the head's remark.
    m_regelnAus = true;
    QAufpos->fieldByName(QStringLiteral("TYP"))
        .setAsString(index.toString().trimmed() != f.asString().trimmed() ? QStringLiteral("Sperre") : QString());
    m_regelnAus = false;
}

// Runs for a change of either quotation field. The number and the position are usually entered one
// after the other, and nothing happens until both are filled.
void TFAuftrag::angebotGeaendert()
{
    const int angebot = QAufpos->fieldByName(QStringLiteral("ANGEBOTNR")).asInteger();
    const int pos = QAufpos->fieldByName(QStringLiteral("ANGEBOTPOS")).asInteger();
    if (angebot < 1 || pos < 1)
        return;
    // the quotation position counts as ordered; several rows of it only on
    // the user's yes
    const QString routine = QStringLiteral("T_dataAngebot");
    _Ergebnis_Zeigen(
        _Mit_Rueckfrage([&](bool ja) { return Schnittstelle<IAngebote>().Position_Auftrag_Erhalten(angebot, pos, ja); },
                        routine),
        routine);
}

// Warns when the customer's open invoices exceed his credit limit. It returns nothing and blocks
// nothing, so the position can be saved regardless.
void TFAuftrag::kreditlimitPruefen()
{
    QVariantMap kunde;
    const TErgebnis<bool> gelesen = Kopfregeln->Kunde_Lesen(ta_View, kopfFeld("KUNDENUM"), kunde);
    if (!_Ergebnis_Zeigen(gelesen, QStringLiteral("TFAuftrag._Kunde_Uebernehmen()")) || !*gelesen)
        return;
    const QString limit = kunde.value(QStringLiteral("KREDLIMIT")).toString().trimmed();
    // An empty limit and "0" both mean that the customer has no limit to check.
    if (limit.isEmpty() || limit == QLatin1String("0"))
        return;
    // Without open invoices the sums would be null, which coalesce turns into 0.
    const QVariant offen = datenzugriff::wert(
        ta_View,
        QStringLiteral("select coalesce(sum(rk.GESAMT), 0) - coalesce(sum(rk.ZAHLUNG), 0) from RECHKOPF rk where "
                       "rk.ERLEDIGT = 'N' and rk.KUNDENNR = :cKundenNr"),
        {{QStringLiteral("cKundenNr"), kopfFeld("KUNDENUM")}});
    m_offeneRechnungen = offen.toDouble();
    const double kredit = kunde.value(QStringLiteral("KREDLIMIT")).toDouble();
    // Invoices of 12000 with 1500 paid leave 10500 open; with a limit of 10000 the message names
    // 500. Reaching the limit exactly gives no message.
    if (m_offeneRechnungen - kredit > 0)
        // in the program's own money and number format
        messageDlg(QStringLiteral("Das Kreditlimit des Kunden liegt bei: ")
                       + mv::text::formatText(QStringLiteral("%.2m"), kredit) + QStringLiteral(".") + QStringLiteral("\r\n")
                       + QStringLiteral("Es wurde bereits um: ")
                       + mv::text::formatText(QStringLiteral("%.2n"), m_offeneRechnungen - kredit)
                       + QStringLiteral(" überschritten!"),
                   MsgType::Warning, mv::vcl::mbOK);
}

// --- saving and deleting -----------------------------------------------------------------------

void TFAuftrag::positionVorPost(mv::db::DataSet& ds)
{
    // Order number and project number are taken from the head with each post, so the positions
    // agree with it; a different value on the row itself is overwritten.
    ds.fieldByName(QStringLiteral("BESTELLNR")).setAsString(kopfFeld("BESTELLNR"));
    ds.fieldByName(QStringLiteral("PROJEKTNR")).setAsString(kopfFeld("PROJEKTNR"));
    // This is only a hint, and the row is posted all the same. The two checks below can refuse it.
    if (ds.fieldByName(QStringLiteral("PREISART")).asString() == QLatin1String("T")
        && zahlVon(ds, "EINZELPREIS") > 0)
        messageDlg(QStringLiteral("Achtung: Sie haben einer Textartikel-Position einen Einzelpreis zugewiesen.\r\n\r\n"
                                  "Bitte beachten Sie, dass dieser Textartikel beim Erzeugen einer Rechnung\r\n"
                                  "unberücksichtigt bleibt. Ändern Sie gegebenenfalls die Preisart in\r\n"
                                  "'Preisartikel' ab oder entfernen Sie den Einzelpreis (Wert 0,00)."),
                   MsgType::Warning, mv::vcl::mbOK);
    // The Abort ends the post after the user has been told; _Aufpos_Speichern catches it without a
    // second message, and the row stays in edit state.
    if (TAufposRegeln::Preismenge_Fehlt(ds)) {
        messageDlg(TAufposRegeln::Meldung_Preismenge, MsgType::Information, mv::vcl::mbOK);
        throw mv::db::Abort();
    }
    const QString fehler = Positionsregeln->Position_Pruefen(ta_Lokal, ds);
    if (!fehler.isEmpty()) {
        messageDlg(fehler, MsgType::Warning, mv::vcl::mbOK);
        throw mv::db::Abort();
    }
}

void TFAuftrag::positionNachPost(mv::db::DataSet& ds)
{
    // Code that posts many rows, such as _Kunde_Uebernehmen, switches the rules off and must not
    // have the list reopened under it.
    if (m_regelnAus)
        return;
    // The values are copied because _Aufpos_Lesen closes and reopens the same query, after which
    // ds may stand on another row.
    const int nummer = ds.fieldByName(QStringLiteral("NUMMER")).asInteger();
    const int pos = ds.fieldByName(QStringLiteral("AUFPOS")).asInteger();
    const QString artikel = ds.fieldByName(QStringLiteral("ARTIKELNR")).asString();
    const double menge = zahlVon(ds, "BMENGE");
    const QDate intern = ds.fieldByName(QStringLiteral("INTERNERTERMIN")).asDate();
    transaktionBehalten(ta_Lokal);
    _Aufpos_Lesen();
    if (QAufpos->active())
        QAufpos->locate(QStringLiteral("NUMMER"), nummer);
    // The row is saved by now, so the net sum is formed without a separate value for an edited
    // row.
    _Nettosumme_Berechnen();
    // A position of a Lieferplanauftrag needs a reservation. It is created at the first save and
    // not again while one exists, so a later change of quantity does not add a second.
    if (istLieferplan(kopfFeld("AUFTRAGTYP")) && _dataAuftrag
        && !_dataAuftrag->_AufPos_Hat_Reservierung(Auftragsnummer(), pos))
        _Ergebnis_Zeigen(
            _dataAuftrag->_AufPos_ReservierungErzeugen(Auftragsnummer(), pos, QStringLiteral("K"), artikel, menge, intern),
            QStringLiteral("T_dataAuftrag._AufPos_ReservierungErzeugen()"));
}

// Undoes what hangs on a position before it is deleted: the reservations of kind "K", the requests
// when LAGERAUF is "J", and the booking on the price record. A step that fails is shown and the
// next one still runs.
void TFAuftrag::positionVorLoeschen(mv::db::DataSet& ds)
{
    const int auftrag = ds.fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
    const int pos = ds.fieldByName(QStringLiteral("AUFPOS")).asInteger();
    if (_dataAuftrag) {
        _Ergebnis_Zeigen(_dataAuftrag->_Reservierungen_Loeschen(auftrag, pos, QStringLiteral("K")),
                         QStringLiteral("T_dataAuftrag._Reservierungen_Loeschen()"));
        if (kopfFeld("LAGERAUF") == QLatin1String("J"))
            _Ergebnis_Zeigen(_dataAuftrag->_AufPos_AnforderungenZuruecksetzen(auftrag, pos),
                             QStringLiteral("T_dataAuftrag._AufPos_AnforderungenZuruecksetzen()"));
    }
    // the one-time price record is reversed here, once for every way a
    // position is deleted
    const int preissatz = ds.fieldByName(QStringLiteral("PREISSATZNR")).asInteger();
    // The negative sum cancels the booking made when the position was created: 90 booked then is
    // balanced by -90 now.
    if (preissatz > 0 && _dataArtikel) {
        QString berechnet;
        _Ergebnis_Zeigen(_dataArtikel->_Preis_Vk_Berechnet(preissatz, berechnet, -zahlVon(ds, "SUMME")),
                         QStringLiteral("_Preis_Vk_Berechnet"));
    }
}

// A failed count gives -1 and so differs from 0, which means that the number is free.
int TFAuftrag::_Count_Auftragsposition(int AuftragNr, int AufPos)
{
    const TErgebnis<int> n = Positionsregeln->Count_Auftragsposition(ta_View, AuftragNr, AufPos);
    _Ergebnis_Zeigen(n, QStringLiteral("TFAuftrag._Count_Auftragsposition()"));
    return n.wertOder(-1);
}

// A failed reading gives 0, the same as an order without positions, so a caller cannot tell the
// two apart.
int TFAuftrag::_Auftrag_Get_MaxAufpos(int AuftragNr)
{
    const TErgebnis<int> n = Positionsregeln->Auftrag_Get_MaxAufpos(ta_View, AuftragNr);
    _Ergebnis_Zeigen(n, QStringLiteral("TFAuftrag._Auftrag_Get_MaxAufpos()"));
    return n.wertOder(0);
}

// --- the current row ------------------------------------------------------------------------------

void TFAuftrag::positionZeileGeaendert()
{
    const bool zeile = positionenVorhanden();
    const QString preisart = posFeld("PREISART");
    const QString status = posFeld("TYP");
    const QString typ = kopfFeld("AUFTRAGTYP");
    const bool artikel = zeile && preisart == QLatin1String("A");
    // The status "Sperre", which aenderindexGeaendert sets for a differing index, and "Storno"
    // both block the actions that plan, book or use material.
    const bool gesperrt = status == QLatin1String("Sperre") || status == QLatin1String("Storno");
    // A button whose name is in m_rechtVerweigert stays disabled, whatever the state of the row
    // would allow.
    const auto frei = [this](QWidget* w, bool an) { w->setEnabled(an && !m_rechtVerweigert.contains(w->objectName())); };
    // Planning is on unless the setting is "N", but without _dataGlobal it is off. The order types
    // below can switch it off further, not on again.
    bool dispo = _dataGlobal && _dataGlobal->Auftrag_Disposition != QLatin1String("N");
    if (istLieferplan(typ))
        dispo = false;
    if ((typ == auftragsart::text(auftragsart::Mengenkontrakt) || typ == auftragsart::text(auftragsart::Kanbanauftrag))
        && _dataGlobal && _dataGlobal->Auftrag_Dispo_MK_Kanban == QLatin1String("N"))
        dispo = false;
    frei(BtDispo, dispo && artikel && !gesperrt);
    // This button concerns the whole order, so it needs an order number but no article row.
    frei(btn_Dispo_Alle, dispo && Auftragsnummer() > 0);
    frei(BtLiefUebersicht, artikel);
    frei(BtRechUebersicht, artikel);
    frei(BtLagerBuchen, artikel && !gesperrt);
    frei(BtZeiterfassung, artikel && !gesperrt);
    frei(BtFertAuf, artikel);
    frei(BtVorkalkulation, artikel);
    frei(btMaterialverbrauch, artikel && !gesperrt);
    frei(BtNachkalk, zeile);
    // The price of a cancelled position stays 0 because it cannot be typed over; on other rows the
    // field is opened again.
    if (QAufpos->active())
        if (mv::db::Field* f = QAufpos->findField(QStringLiteral("EINZELPREIS")))
            f->setReadOnly(status == QLatin1String("Storno"));
    QFont schrift = BtDispo->font();
    // The red button marks a negative RFERTIGUNGSGRAD on a position without TEILEID. positionSql
    // gives 0 for positions that are not articles, so those do not turn red.
    const bool rot = _dataGlobal && _dataGlobal->Auftrag_Disposition != QLatin1String("N") && zeile
                     && zahlVon(*QAufpos, "RFERTIGUNGSGRAD") < 0 && zahlVon(*QAufpos, "TEILEID") == 0;
    schrift.setBold(rot);
    BtDispo->setFont(schrift);
    QPalette p = BtDispo->palette();
    p.setColor(QPalette::ButtonText, rot ? QColor(Qt::red) : QColor(Qt::black));
    BtDispo->setPalette(p);
}
