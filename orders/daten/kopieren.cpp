// Copying an order with its positions and deleting an order: each in one
// transaction, so that a failing step leaves nothing half done.
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "orders/daten/dataauftrag.h"
#include "orders/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using auftragdaten::kCrLf;

namespace {

// the insert of the columns with one parameter of the same name each
QString einfuegen(const QString& tabelle, const QStringList& spalten)
{
    // For AUFPOS with the columns NUMMER and BMENGE this gives "insert into AUFPOS (NUMMER,
    // BMENGE)", then "values (:NUMMER, :BMENGE)" on the next line. The names go into the SQL as
    // plain text, so they must come from the fixed lists below.
    QStringList parameter;
    for (const QString& s : spalten)
        parameter << QLatin1Char(':') + s;
    return QStringLiteral("insert into %1 (%2)\r\nvalues (%3)")
        .arg(tabelle, spalten.join(QStringLiteral(", ")), parameter.join(QStringLiteral(", ")));
}

// The columns a copied head takes over. Each name is read from the source row and is also column
// and parameter of the insert, so it must exist in AUFSTAMM; a column missing here is not carried
// over. The text is split at single blanks: a piece without its closing blank would fuse two names
// into one, and a double blank would produce an empty name.
const QStringList& kopfSpalten()
{
    static const QStringList s = QStringLiteral(
        "AUFTRAGNR KUNDENUM BESTELLNR PROJEKTNR STRASSE PLZ_ORT LAND PLZ ORT RAHAUFNR BESTDATUM ABRUFAUF BEMERKUNG "
        "RECHADRESS AUFBESTDAT BEARBEITER AUFBESTSTATUS AUFBESTVORSPANN AUFBESTNACHSPANN ZUSTAENDIG TEMP REKLAMATION "
        "LIEFADNR NAME BEZEICHNUNG ZAHLZIELNR LIEFERBEDNR VERSANDARTNR WAEHRUNGNR RAKZ RAAUFTRAGNR RALAUFZEITVON "
        "RALAUFZEITBIS BESTELLER REPARATUR KANBAN LIEFAD_ANREDE LIEFAD_NAME LIEFAD_BEZEICHNUNG LIEFAD_STRASSE "
        "LIEFAD_PLZ_ORT LIEFAD_PLZ LIEFAD_ORT LIEFAD_LAND NETTOSUMME VERTRETERNR ZUSTAENDIG_FERTIGUNG ZUSTAENDIG_AV "
        "ERSTMUSTER LAGERAUF BRIEF_ANREDE LIEFERPLANAUFTRAG AUFTRAGTYP DMS_GRUPPE_NR KOMPLETTLIEFERUNG "
        "ADRESSE_VERSION").split(QLatin1Char(' '));
    return s;
}

// The same scheme for AUFPOS. Columns that _Auftrag_Pos_Kopieren_2 overwrites must be listed as
// well, since the insert names only what stands here. TERMIN is not in the list, so the source
// position's date is not carried over.
const QStringList& positionsSpalten()
{
    static const QStringList s = QStringLiteral(
        "NUMMER AUFTRAGNR AUFPOS PREISART KUNDENNR BMENGE ARTIKELBEZ ARTIKELNR EINZELPREIS RECHKZ RECHNUNGSWERT "
        "BESTELLNR PROJEKTNR RABATT REKLAMATION ANGEBOTNR ANGEBOTPOS BEMERKUNG SKONTOFAEHIG MEHNR RAAUFTRAGNR "
        "RAAUFPOS RAKZ PREISSATZNR MWSTPROZENT PREISMENGE TEILEID REPARATUR KANBAN WERTART BESTPOS MWSTNR "
        "MWSTFIBUCODE TYP BESTELLWERT LAGERAUF AENDERINDEX").split(QLatin1Char(' '));
    return s;
}

// the hint on the change indexes taken from the articles; empty when none
QString aenderungenText(const QStringList& aenderungen)
{
    // Checked after trimming, so a list holding only blank entries also gives no hint.
    const QString liste = aenderungen.join(kCrLf);
    if (liste.trimmed().isEmpty())
        return QString();
    return QStringLiteral("In folgenden Positionen wurde der aktuelle Änderungindex aus dem "
                          "Artikelstamm übernommen:\r\n\r\n")
           + liste;
}

} // namespace

// Copies the head, then lets _Auftrag_Pos_Kopieren_2 add the positions in the same transaction,
// and commits both together. Every early return leaves the block without a commit, and the guard
// rolls back. The result is the new order number; the hint on changed indexes is left in
// m_kopieHinweis.
TErgebnis<int> T_dataAuftrag::_Auftrag_St_Kopieren_2(int AuftragNr)
{
    int neu = 0;
    // Emptied first, so that a copy that fails does not leave the hint of an earlier one behind.
    m_indexAenderungen.clear();
    m_kopieHinweis.clear();
    {
        TransaktionsWaechter ta(gebunden(ta_Kopie), TransaktionsBeginn::Neu);
        // Handed to the positions as their RECHKZ: "J" when the head has LAGERAUF "J", otherwise
        // "N".
        QString berechnet = QStringLiteral("N");
        try {
            // The customer's two columns need aliases because A.* already delivers columns with
            // the same names. The outer join keeps an order whose customer row is missing; both
            // values are then NULL.
            auto alt = abfrage(ta_Kopie,
                               QStringLiteral("Select A.*, K.ZUSTAENDIG_AV as KUNDENZUSTAENDIG_AV, "
                                              "K.ZUSTAENDIG_FERTIGUNG as KUNDENZUSTAENDIG_FERTIGUNG from AUFSTAMM A "
                                              "left outer join KUNDEN K on (K.KUNDENNR = A.KUNDENUM) "
                                              "where A.AUFTRAGNR = :AUFTRAGNR"),
                               {{QStringLiteral("AUFTRAGNR"), AuftragNr}});
            alt->open();
            // Tested before a new number is drawn, so a missing source order uses none up.
            if (alt->eof()) {
                alt->close();
                return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Kopieren des Auftrags.") + kCrLf
                                           + QStringLiteral("Der Auftrag %1 ist nicht vorhanden.").arg(AuftragNr));
            }
            auto p = prozedur(ta_Kopie, QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
            p->execProc();
            neu = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();

            QVariantMap w;
            // Takes over every listed column as it is. The inserts that follow replace single
            // entries under the same key, so they must come after this loop, or the source values
            // would win.
            for (const QString& s : kopfSpalten())
                w.insert(s, alt->fieldByName(s).value());
            w.insert(QStringLiteral("AUFTRAGNR"), neu);
            w.insert(QStringLiteral("BESTDATUM"), QDate::currentDate().startOfDay());
            // The copy belongs to the user who makes it, not to the one named in the source. Login
            // names are cut to 20 characters.
            w.insert(QStringLiteral("BEARBEITER"), Aktueller_Anmeldename.left(20));
            w.insert(QStringLiteral("ZUSTAENDIG"), Aktueller_Anmeldename.left(20));
            // Taken from the customer as it is now, not from the order being copied.
            w.insert(QStringLiteral("ZUSTAENDIG_AV"), alt->fieldByName(QStringLiteral("KUNDENZUSTAENDIG_AV")).value());
            w.insert(QStringLiteral("ZUSTAENDIG_FERTIGUNG"),
                     alt->fieldByName(QStringLiteral("KUNDENZUSTAENDIG_FERTIGUNG")).value());
            // An invalid QVariant is written as NULL, so the copy does not inherit the source's
            // date.
            w.insert(QStringLiteral("AUFBESTDAT"), QVariant());
            // A source without a kind gets the text for auftragsart::Auftrag, so the copy always
            // has one.
            if (alt->fieldByName(QStringLiteral("AUFTRAGTYP")).isNull())
                w.insert(QStringLiteral("AUFTRAGTYP"), auftragsart::text(auftragsart::Auftrag));
            w.insert(QStringLiteral("DMS_GRUPPE_NR"), _dataGlobal->_Get_DMS_GruppenNummer());
            alt->close();
            ausfuehren(ta_Kopie, einfuegen(QStringLiteral("AUFSTAMM"), kopfSpalten()), w);
            // Read from the map because the source query is already closed at this point.
            if (w.value(QStringLiteral("LAGERAUF")).toString() == QLatin1String("J"))
                berechnet = QStringLiteral("J");
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Kopieren des Auftrags.") + kCrLf + fehlerText(e), e);
        }
        // a failure of the positions rolls the head back with them
        if (const TErgebnis<> r = _Auftrag_Pos_Kopieren_2(AuftragNr, neu, berechnet); !r)
            return r;
        try {
            // The change note is given to the guard before the commit. Both calls stand in the try
            // block, so an exception from either becomes an error result.
            ta.melden(aenderung::Auftrag{neu}, TAenderung::Neu);
            ta.festschreiben();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Kopieren des Auftrags.") + kCrLf + fehlerText(e), e);
        }
    }
    // Reached only after the commit, so a hint always belongs to a copy that exists. The working
    // list is emptied once its text has been built.
    m_kopieHinweis = aenderungenText(m_indexAenderungen);
    m_indexAenderungen.clear();
    return neu;
}

// Runs alone or inside the head copy. The guard joins a transaction that is already open on
// ta_Kopie; eigene tells whether it started one itself. Only then does this method reset the hint,
// commit and build the text; otherwise all three are left to the caller.
TErgebnis<> T_dataAuftrag::_Auftrag_Pos_Kopieren_2(int AuftragNrAlt, int AuftragNrNeu, const QString& Berechnet)
{
    TransaktionsWaechter ta(gebunden(ta_Kopie));
    const bool eigene = ta.eigene();
    if (eigene) {
        m_indexAenderungen.clear();
        m_kopieHinweis.clear();
    }
    try {
        // The outer join keeps positions whose article no longer exists. Several positions may
        // share one AUFPOS, as the additional articles of an EDI line do; sorting by NUMMER as
        // well gives them their new numbers in the old order.
        auto alt = abfrage(ta_Kopie,
                           QStringLiteral("select ap.*, a.aendindex as aendindex_artikel from AUFPOS ap "
                                          "left outer join artikel a on (a.artikelnr = ap.artikelnr) "
                                          "where ap.AUFTRAGNR = :AUFTRAGNR order by ap.AUFPOS, ap.NUMMER"),
                           {{QStringLiteral("AUFTRAGNR"), AuftragNrAlt}});
        const QString insert = einfuegen(QStringLiteral("AUFPOS"), positionsSpalten());
        alt->open();
        while (!alt->eof()) {
            QVariantMap w;
            for (const QString& s : positionsSpalten())
                w.insert(s, alt->fieldByName(s).value());
            auto p = prozedur(ta_Kopie, QStringLiteral("AUFPOS_NEXTNUMMER"));
            p->execProc();
            w.insert(QStringLiteral("NUMMER"), p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
            w.insert(QStringLiteral("AUFTRAGNR"), AuftragNrNeu);
            w.insert(QStringLiteral("RECHNUNGSWERT"), 0.0);
            // Price type "T" always gets "J", whatever the caller passed. Any other position gets
            // Berechnet in upper case, so "n" is stored as "N".
            w.insert(QStringLiteral("RECHKZ"), alt->fieldByName(QStringLiteral("PREISART")).asString() == QLatin1String("T")
                                                   ? QStringLiteral("J")
                                                   : Berechnet.toUpper());
            // Emptied so that the copy does not point at the part belonging to the source
            // position.
            w.insert(QStringLiteral("TEILEID"), QVariant());
            const QString indexArtikel = alt->fieldByName(QStringLiteral("AENDINDEX_ARTIKEL")).asString();
            const QString indexAlt = alt->fieldByName(QStringLiteral("AENDERINDEX")).asString();
            // The article's current index replaces the one in the source position, and each
            // difference is noted. Position 3 with "B", whose article now has "C", gives "Position
            // 3: Änderungsindex: C (B)".
            w.insert(QStringLiteral("AENDERINDEX"), indexArtikel);
            if (indexArtikel != indexAlt)
                m_indexAenderungen << QStringLiteral("Position ") + alt->fieldByName(QStringLiteral("AUFPOS")).asString()
                                          + QStringLiteral(": Änderungsindex: ") + indexArtikel + QStringLiteral(" (")
                                          + indexAlt + QStringLiteral(")");
            ausfuehren(ta_Kopie, insert, w);
            alt->next();
        }
        alt->close();
        // When joined, the commit is left to the head copy; committing here would separate the
        // positions from the head.
        if (eigene)
            ta.festschreiben();
    } catch (const std::exception& e) {
        // joined: the head copy rolls back with its guard
        m_indexAenderungen.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Kopieren der Auftragspositionen.") + kCrLf
                                       + fehlerText(e),
                                   e);
    }
    // When joined, the list stays filled, because _Auftrag_St_Kopieren_2 builds the hint from it
    // after its commit.
    if (eigene) {
        m_kopieHinweis = aenderungenText(m_indexAenderungen);
        m_indexAenderungen.clear();
    }
    return {};
}

// All statements run on ta_Exec in one transaction, so the order goes completely or not at all.
// They share one parameter map, which is why each must use the name :iAuftragNr.
TErgebnis<> T_dataAuftrag::_Auftrag_Loeschen(int AuftragNr, bool ReklamationenLoeschen)
{
    const QVariantMap nr{{QStringLiteral("iAuftragNr"), AuftragNr}};
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Problem beim Löschen von Auftrag %1.").arg(AuftragNr),
        [&] {
            // requisitions assigned to the order's positions open again
            ausfuehren(ta_Exec,
                       QStringLiteral("update ANFORDERUNG anf set anf.UNTERAUFNR = -1, anf.UNTERAUFPOS = -1, "
                                      "anf.ERLEDIGT = 'N' where anf.UNTERAUFNR = :iAuftragNr"),
                       nr);
            // Limited to OBERAUFART 'K': reservations with the same number but another kind stay.
            ausfuehren(ta_Exec,
                       QStringLiteral("delete from LAGERRES lr where lr.OBERAUFNR = :iAuftragNr and lr.OBERAUFART = 'K'"),
                       nr);
            // the disposition trees of the positions: the parts' operations
            // and reservations, then the parts
            const QString knoten = QStringLiteral("(select sf.NUMMER from STUECKFERT sf where sf.AUFTRAGNR = :iAuftragNr)");
            // This and the next statement find their rows through STUECKFERT, so they must run
            // before its rows are deleted. Afterwards the subselect would be empty and the
            // operations and reservations would remain.
            ausfuehren(ta_Exec, QStringLiteral("delete from KOSTRES k where k.TEILEID in ") + knoten, nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from LAGERRES lr where lr.TEILEID in ") + knoten, nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from STUECKFERT sf where sf.AUFTRAGNR = :iAuftragNr"), nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from AUFPOS ap where ap.AUFTRAGNR = :iAuftragNr"), nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from AUFSTAMM a where a.AUFTRAGNR = :iAuftragNr"), nr);
            // Without the flag the complaint rows stay and keep the number of the deleted order.
            if (ReklamationenLoeschen)
                ausfuehren(ta_Exec, QStringLiteral("delete from REKLAMATION r where r.AUFTRAGNR = :iAuftragNr"), nr);
            // Bound to ta_Exec and registered inside the transaction's steps, so an earlier
            // statement that throws keeps the note from being registered.
            TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(
                ta_Exec, aenderung::notiz(aenderung::Auftrag{AuftragNr}, TAenderung::Geloescht));
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
