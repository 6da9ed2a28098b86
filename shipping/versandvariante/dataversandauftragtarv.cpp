// The variant shipping order's data module: head, packages and positions.
#include "shipping/versandvariante/dataversandauftragtarv.h"

#include <QCoreApplication>

#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/util/texte.h"
#include "platform/db/error.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shipping/versandvariante/intern.h"

using namespace datenzugriff;
using versandvariante_intern::melden;

namespace {

// the order's windows and lists are told of it once the work is committed
void auftragMelden(TransaktionsWaechter& ta, int Nummer, TAenderung::Art Art)
{
    // The notice is handed to the guard, not sent directly, so it has to be registered before
    // festschreiben; callers here do it right after their last write.
    ta.melden(aenderung::tabellenNotiz(QStringLiteral("VERSANDAUFTRAG"), QString::number(Nummer), Art));
}

} // namespace

// Reading and writing get separate transactions: lists and lookups run on ta_View, changes on
// ta_Exec. That lets a method finish a read on the one before it begins its work on the other, as
// _Lieferschein_Uebernehmen does.
T_dataVersandauftrag_Tarv::T_dataVersandauftrag_Tarv(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataVersandauftrag_Tarv"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    // The first instance becomes the shared one; a further instance works on its own and leaves
    // the shared pointer alone.
    if (!_dataVersandauftrag_Tarv)
        _dataVersandauftrag_Tarv = this;
}

T_dataVersandauftrag_Tarv::~T_dataVersandauftrag_Tarv()
{
    // Only the shared instance clears the pointer, otherwise the end of a second instance would
    // cut off the first. After clearing, _DataVersandauftrag_Tarv() creates a new module instead
    // of handing out a dead one.
    if (_dataVersandauftrag_Tarv == this)
        _dataVersandauftrag_Tarv = nullptr;
    // Both transactions are finished while the module still exists, before the QObject base class
    // deletes its children.
    transaktionenAbschliessen({ta_Exec, ta_View});
}

T_dataVersandauftrag_Tarv* _DataVersandauftrag_Tarv()
{
    // Created on first use. The result of new is not stored here because the constructor enters
    // itself in the shared pointer; the application object as parent deletes the module at the end
    // of the program.
    if (!_dataVersandauftrag_Tarv)
        new T_dataVersandauftrag_Tarv(QCoreApplication::instance());
    return _dataVersandauftrag_Tarv;
}

// ---------------------------------------------------------------- head

int T_dataVersandauftrag_Tarv::_Get_Versandauftrag_ID()
{
    // Runs and commits in a transaction of its own on ta_Exec. A caller must therefore fetch the
    // number before it starts its own work on ta_Exec, since both guards ask for a new transaction
    // there.
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const int id = wert(ta_Exec, QStringLiteral("select ID from SP_GEN_VERSANDAUFTRAG_ID")).toInt();
    ta.festschreiben();
    return id;
}

// Creates the head in two steps, first the number, then the row. Nummer is set as soon as it has
// been fetched, so after a failed insert it holds a number without an order; the return value is
// what tells success.
bool T_dataVersandauftrag_Tarv::_Versandauftrag_Erzeugen(int& Nummer, const TVersandauftragDaten& D)
{
    try {
        // Has to come before the guard below: the call opens and commits its own transaction on
        // the same ta_Exec.
        Nummer = _Get_Versandauftrag_ID();
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The texts are cut to fixed lengths before they are bound, so a name of 120 characters is
        // stored with its first 100 instead of going to the database in full length. The order
        // starts as not deleted, with 'N'.
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into VERSANDAUFTRAG (NUMMER, SY_GELOESCHT, KUNDE_NUMMER, KUNDE_SUCHNAME, "
                                  "KUNDE_NAME, KUNDE_BEZEICHNUNG, KUNDE_STRASSE, KUNDE_PLZ_ORT, KUNDE_LIEFERANT, "
                                  "LIEFERUNG_ANREDE, LIEFERUNG_NAME, LIEFERUNG_BEZEICHNUNG, LIEFERUNG_STRASSE, "
                                  "LIEFERUNG_PLZ_ORT) values (:iNummer, 'N', :iKundeNr, :cSuchname, :cName, "
                                  ":cBezeichnung, :cStrasse, :cPlzOrt, :cLieferant, :cLAnrede, :cLName, "
                                  ":cLBezeichnung, :cLStrasse, :cLPlzOrt)"),
                   {{QStringLiteral("iNummer"), Nummer},
                    {QStringLiteral("iKundeNr"), D.KundeNummer},
                    {QStringLiteral("cSuchname"), D.KundeSuchname.left(50)},
                    {QStringLiteral("cName"), D.KundeName.left(100)},
                    {QStringLiteral("cBezeichnung"), D.KundeBezeichnung.left(100)},
                    {QStringLiteral("cStrasse"), D.KundeStrasse.left(100)},
                    {QStringLiteral("cPlzOrt"), D.KundePlzOrt.left(100)},
                    {QStringLiteral("cLieferant"), D.KundeLieferant.left(40)},
                    {QStringLiteral("cLAnrede"), D.LieferungAnrede.left(100)},
                    {QStringLiteral("cLName"), D.LieferungName.left(100)},
                    {QStringLiteral("cLBezeichnung"), D.LieferungBezeichnung.left(100)},
                    {QStringLiteral("cLStrasse"), D.LieferungStrasse.left(100)},
                    {QStringLiteral("cLPlzOrt"), D.LieferungPlzOrt.left(100)}});
        auftragMelden(ta, Nummer, TAenderung::Neu);
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        // When this handler runs, the guard has already been destroyed by leaving the try block,
        // so the report is made after the transaction has ended. The other methods with the same
        // layout rely on this too.
        melden("T_dataVersandauftrag_Tarv._Versandauftrag_Erzeugen()", "Problem beim Anlegen des Versandauftrages.", e);
        return false;
    }
}

bool T_dataVersandauftrag_Tarv::_Get_Versandauftrag(int Nummer, bool SQLAnzeigen, TVersandauftragKopf_Tarv& K)
{
    // The caller's record is cleared first, so after a miss or an error it holds no values of an
    // order read earlier.
    K = TVersandauftragKopf_Tarv();
    const QString sql = QStringLiteral(
        "select va.NUMMER, va.KUNDE_NUMMER, va.KUNDE_SUCHNAME, va.KUNDE_NAME, va.KUNDE_BEZEICHNUNG, va.KUNDE_STRASSE, "
        "va.KUNDE_PLZ_ORT, va.KUNDE_LIEFERANT, va.LIEFERUNG_ANREDE, va.LIEFERUNG_NAME, va.LIEFERUNG_BEZEICHNUNG, "
        "va.LIEFERUNG_STRASSE, va.LIEFERUNG_PLZ_ORT, va.SY_ERSTELLT_AM, va.SY_ERSTELLT_VON, va.SY_GELOESCHT "
        "from VERSANDAUFTRAG va where (va.NUMMER = :iNummer)");
    try {
        // Shows the statement with its placeholder :iNummer, not with the number, and does so
        // before the transaction is opened.
        if (SQLAnzeigen)
            _SQL_Anzeigen(true, sql);
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, sql, {{QStringLiteral("iNummer"), Nummer}});
        q->open();
        // Remembered in a variable because the query is closed and the transaction committed
        // before the answer is returned.
        const bool da = !q->eof();
        if (da) {
            auto s = [&](const char* feld) { return q->fieldByName(QString::fromLatin1(feld)).asString(); };
            K.Nummer = s("NUMMER");
            K.KundeNummer = s("KUNDE_NUMMER");
            K.KundeSuchname = s("KUNDE_SUCHNAME");
            K.KundeName = s("KUNDE_NAME");
            K.KundeBezeichnung = s("KUNDE_BEZEICHNUNG");
            K.KundeStrasse = s("KUNDE_STRASSE");
            K.KundePlzOrt = s("KUNDE_PLZ_ORT");
            K.KundeLieferant = s("KUNDE_LIEFERANT");
            K.LieferungAnrede = s("LIEFERUNG_ANREDE");
            K.LieferungName = s("LIEFERUNG_NAME");
            K.LieferungBezeichnung = s("LIEFERUNG_BEZEICHNUNG");
            K.LieferungStrasse = s("LIEFERUNG_STRASSE");
            K.LieferungPlzOrt = s("LIEFERUNG_PLZ_ORT");
            const mv::db::Field& am = q->fieldByName(QStringLiteral("SY_ERSTELLT_AM"));
            // The creation date is kept as display text such as 05.03.2024; a null date becomes an
            // empty text instead of some default day.
            K.ErstelltAm = am.isNull() ? QString() : am.asDateTime().toString(QStringLiteral("dd.MM.yyyy"));
            K.ErstelltVon = s("SY_ERSTELLT_VON");
            K.Geloescht = _Ist_J(s("SY_GELOESCHT"));
        }
        q->close();
        ta.festschreiben();
        // False without a report means that no such order exists; a database error also returns
        // false, but is reported in the handler below. A deleted order is still found and carries
        // its state in K.Geloescht.
        return da;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._Get_Versandauftrag()", "Problem beim Ermitteln der Versandauftragsdaten.", e);
        return false;
    }
}

// Deleting an order only sets its mark, and the same method takes the mark back; packages and
// positions are not touched. The update does not check whether a row was hit, so an unknown number
// also returns true.
bool T_dataVersandauftrag_Tarv::_Set_Versandauftrag_Geloescht(int Nummer, bool Geloescht)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("update VERSANDAUFTRAG va set va.SY_GELOESCHT = :cGeloescht "
                                           "where (va.NUMMER = :iNummer)"),
                   {{QStringLiteral("cGeloescht"), _JN_Aus_Bool(Geloescht)}, {QStringLiteral("iNummer"), Nummer}});
        // Sent as a change and not as a deletion, since the row remains and can be restored.
        auftragMelden(ta, Nummer, TAenderung::Geaendert);
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._Set_Versandauftrag_Geloescht()",
               "Problem beim Setzen/Zurücksetzen der 'Gelöscht'-Markierung des Versandauftrags.", e);
        return false;
    }
}

// Starts from the delivery address and finds the customer through it. There is no try block here:
// a database error goes to the caller as an exception, while an address that does not exist comes
// back as a refusal with a text for the user.
TErgebnis<> T_dataVersandauftrag_Tarv::_Get_KundenDaten(int LieferadresseNr, TVersandauftragDaten& D)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    // the joined texts are null when one of their parts is null
    auto q = abfrage(ta_View,
                     QStringLiteral("select k.KUNDENNR, k.SUCHNAME, k.NAME, k.BEZEICHNUNG, k.STRASSE, "
                                    "k.LAND || ' ' || k.PLZ || ' ' || k.ORT as KUNDE_PLZ_ORT, k.LIEFERANT, "
                                    "la.ANREDE, la.NAME as L_NAME, la.BEZEICHNUNG as L_BEZEICHNUNG, "
                                    "la.STRASSE as L_STRASSE, la.LAND || ' ' || la.PLZ || ' ' || la.ORT as L_PLZ_ORT "
                                    "from KDLIEFAD la left join KUNDEN k on (k.KUNDENNR = la.KUNDENNR) "
                                    "where (la.NUMMER = :iNummer)"),
                     {{QStringLiteral("iNummer"), LieferadresseNr}});
    q->open();
    const bool da = !q->eof();
    // D is filled only when a row was found and is not cleared before. The separate fields for
    // country, postcode and town are not set here, only the joined texts; _Lieferschein_Daten
    // fills both.
    if (da) {
        auto s = [&](const char* feld) { return q->fieldByName(QString::fromLatin1(feld)).asString(); };
        // The left join also returns a delivery address whose customer is missing. The number is
        // then no readable text, and toInt gives 0.
        D.KundeNummer = s("KUNDENNR").trimmed().toInt();
        D.KundeSuchname = s("SUCHNAME");
        D.KundeName = s("NAME");
        D.KundeBezeichnung = s("BEZEICHNUNG");
        D.KundeStrasse = s("STRASSE");
        D.KundePlzOrt = s("KUNDE_PLZ_ORT");
        D.KundeLieferant = s("LIEFERANT");
        D.LieferungAnrede = s("ANREDE");
        D.LieferungName = s("L_NAME");
        D.LieferungBezeichnung = s("L_BEZEICHNUNG");
        D.LieferungStrasse = s("L_STRASSE");
        D.LieferungPlzOrt = s("L_PLZ_ORT");
    }
    q->close();
    ta.festschreiben();
    // The refusal is built after the commit, so no transaction stays open while the caller deals
    // with it.
    if (!da)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Es konnten keine gültigen Kunden- und\r\nLieferadressdaten gefunden werden."));
    return {};
}

// Takes customer and delivery address from a delivery note. The delivery part comes from the note
// itself and the customer part from the customer master, so the latter shows today's customer data
// and not that of the day of delivery.
bool T_dataVersandauftrag_Tarv::_Lieferschein_Daten(int LieferscheinNr, TVersandauftragDaten& D)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select l.KUNDENR, k.SUCHNAME, k.NAME as K_NAME, k.BEZEICHNUNG as K_BEZEICHNUNG, "
                                        "k.STRASSE as K_STRASSE, k.PLZ_ORT as K_PLZ_ORT, k.LAND as K_LAND, k.PLZ as K_PLZ, "
                                        "k.ORT as K_ORT, k.LIEFERANT, l.ANREDE, l.NAME, l.BEZEICHNUNG, l.STRASSE, l.PLZ_ORT, "
                                        "l.LAND, l.PLZ, l.ORT from LIEFKOPF l left join KUNDEN k on (k.KUNDENNR = l.KUNDENR) "
                                        "where (l.LIEFSCHNR = :iLieferscheinNr)"),
                         {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}});
        q->open();
        const bool da = !q->eof();
        if (da) {
            auto s = [&](const char* feld) { return q->fieldByName(QString::fromLatin1(feld)).asString(); };
            D.KundeNummer = s("KUNDENR").trimmed().toInt();
            D.KundeSuchname = s("SUCHNAME");
            D.KundeName = s("K_NAME");
            D.KundeBezeichnung = s("K_BEZEICHNUNG");
            D.KundeStrasse = s("K_STRASSE");
            D.KundePlzOrt = s("K_PLZ_ORT");
            D.KundeLand = s("K_LAND");
            D.KundePlz = s("K_PLZ");
            D.KundeOrt = s("K_ORT");
            D.KundeLieferant = s("LIEFERANT");
            D.LieferungAnrede = s("ANREDE");
            D.LieferungName = s("NAME");
            D.LieferungBezeichnung = s("BEZEICHNUNG");
            D.LieferungStrasse = s("STRASSE");
            D.LieferungPlzOrt = s("PLZ_ORT");
            D.LieferungLand = s("LAND");
            D.LieferungPlz = s("PLZ");
            D.LieferungOrt = s("ORT");
        }
        q->close();
        ta.festschreiben();
        // A missing note is thrown as an error into the handler right below, so it gets the same
        // report and the same false as a database error. D has not been changed in that case.
        if (!da)
            throw mv::db::Error(QStringLiteral("Der Lieferschein %1 existiert nicht.").arg(LieferscheinNr));
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._Lieferschein_Daten()", "Problem beim Ermitteln der Lieferadressdaten.", e);
        return false;
    }
}

// Compares the delivery note's address with the four given texts, exactly and with case. Only the
// stored side is trimmed, so the caller has to pass texts without blanks at either end. The
// salutation plays no part.
bool T_dataVersandauftrag_Tarv::_Gleiche_Lieferadresse(int LieferscheinNr, const QString& Name,
                                                       const QString& Bezeichnung, const QString& Strasse,
                                                       const QString& PlzOrt)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select l.NAME, l.BEZEICHNUNG, l.STRASSE, l.PLZ_ORT from LIEFKOPF l "
                                        "where (l.LIEFSCHNR = :iLieferscheinNr)"),
                         {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}});
        q->open();
        // Stays false for a delivery note that does not exist: an unknown note counts as a
        // different address and is not reported.
        bool gleich = false;
        if (!q->eof()) {
            auto s = [&](const char* feld) { return q->fieldByName(QString::fromLatin1(feld)).asString().trimmed(); };
            gleich = s("NAME") == Name && s("BEZEICHNUNG") == Bezeichnung && s("STRASSE") == Strasse
                && s("PLZ_ORT") == PlzOrt;
        }
        q->close();
        ta.festschreiben();
        return gleich;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._Gleiche_Lieferadresse()", "Problem beim Ermitteln der Lieferadressdaten.", e);
        return false;
    }
}

// ---------------------------------------------------------------- packages

namespace {

// empties the memory table; one without field definitions takes those of
// the statement that fills it
void leeren(mv::db::MemoryDataSet* MemTable)
{
    // Three cases: a closed table is left as it is, an open one without fields is closed so that
    // loading can define them, and an open one with fields loses only its rows. The pointer is not
    // checked here; both callers do that before.
    if (MemTable->active() && MemTable->fieldDefs().empty())
        MemTable->close();
    else if (MemTable->active())
        MemTable->emptyDataSet();
}

} // namespace

void T_dataVersandauftrag_Tarv::_PackstueckArten_Lesen(mv::db::MemoryDataSet* MemTable)
{
    if (!MemTable)
        return;
    try {
        // Emptied before the query, so a failing statement leaves an empty list and not the old
        // one.
        leeren(MemTable);
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, QStringLiteral("select pa.NUMMER, pa.BEZEICHNUNG, pa.BILD, pa.GEWICHT from PALETTENART pa "
                                                 "order by pa.BEZEICHNUNG"));
        q->open();
        // The rows are copied into the memory table, which is why the query can be closed and the
        // transaction ended before the table is used.
        MemTable->loadFromDataSet(*q);
        q->close();
        ta.festschreiben();
        // Puts the table back on its first row, so that the caller starts there wherever loading
        // has left it.
        MemTable->first();
    } catch (const std::exception&) {
        // the table holds what was read
    }
}

// Loads the packages of one order, in the order of their numbers. False covers three cases without
// telling them apart: no table given, no packages, or an error, which is not reported here.
bool T_dataVersandauftrag_Tarv::_Get_VersandauftragGruppen(mv::db::MemoryDataSet* MemTable, int Nummer,
                                                           bool SQLAnzeigen)
{
    if (!MemTable)
        return false;
    const QString sql = QStringLiteral(
        "select vag.NUMMER, vag.VERSANDAUFTRAG_NUMMER, vag.PACKSTUECK_ART, vag.LFDNR, vag.BRUTTOGEWICHT_PACKSTUECK "
        "from VERSANDAUFTRAG_GRUPPEN vag where (vag.VERSANDAUFTRAG_NUMMER = :iNummer) order by vag.NUMMER");
    try {
        // Comes before the query, so the packages of the order shown before are gone even if the
        // new ones cannot be read.
        leeren(MemTable);
        if (SQLAnzeigen)
            _SQL_Anzeigen(true, sql);
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, sql, {{QStringLiteral("iNummer"), Nummer}});
        q->open();
        MemTable->loadFromDataSet(*q);
        q->close();
        ta.festschreiben();
        MemTable->first();
        // The answer is whether there are packages, not whether the query ran.
        return MemTable->recordCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The stored procedure does the work and returns the number of the new package. -1 means an error
// that has already been reported, so a caller must check for it before using the value as a
// number.
int T_dataVersandauftrag_Tarv::_Packstueck_Erzeugen(int VersandauftragNr, int PackstueckArt, double Bruttogewicht)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Though written as a select, this call changes data; it therefore runs on ta_Exec and
        // takes effect only with the commit below.
        const int nr = wert(ta_Exec,
                            QStringLiteral("select O_IVERSANDAUFTRAG_GRUPPE_NUMMER from VERSANDAUFTRAG_ADD_PACKSTUECK("
                                           ":iVersandauftragNr, :iArt, :dBrutto)"),
                            {{QStringLiteral("iVersandauftragNr"), VersandauftragNr},
                             {QStringLiteral("iArt"), PackstueckArt},
                             {QStringLiteral("dBrutto"), Bruttogewicht}})
                           .toInt();
        auftragMelden(ta, VersandauftragNr, TAenderung::Geaendert);
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._Packstueck_Erzeugen()", "Problem beim Erzeugen des Packstüks.", e);
        return -1;
    }
}

// The procedure removes the package, and its answer is passed on unchanged. The result is thus a
// package number to go on with and not a success flag; only -1 stands for an error.
int T_dataVersandauftrag_Tarv::_Packstueck_Loeschen(int PackstueckNr, int VersandauftragNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Package and order number are both needed: the procedure takes the pair, and the order
        // number also serves for the change notice.
        const int nr = wert(ta_Exec,
                            QStringLiteral("select O_INEXT_PACKSTUECK_NUMMER from VERSANDAUFTRAG_DEL_PACKSTUECK("
                                           ":iPackstueckNr, :iVersandauftragNr)"),
                            {{QStringLiteral("iPackstueckNr"), PackstueckNr},
                             {QStringLiteral("iVersandauftragNr"), VersandauftragNr}})
                           .toInt();
        auftragMelden(ta, VersandauftragNr, TAenderung::Geaendert);
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._Packstueck_Loeschen()", "Problem beim Löschen des Packstüks.", e);
        return -1;
    }
}

// Writes the weight as given. The number of changed rows is not looked at, so true means that the
// statement ran, not that the package exists.
bool T_dataVersandauftrag_Tarv::_Set_Bruttogewicht_Packstueck(int PackstueckNr, double Gewicht)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("update VERSANDAUFTRAG_GRUPPEN vag set vag.BRUTTOGEWICHT_PACKSTUECK = :dGewicht "
                                           "where (vag.NUMMER = :iNummer)"),
                   {{QStringLiteral("dGewicht"), Gewicht}, {QStringLiteral("iNummer"), PackstueckNr}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._Set_Bruttogewicht_Packstueck()",
               "Problem beim Speichern des Bruttogewichtes im Packstück.", e);
        return false;
    }
}

// ---------------------------------------------------------------- positions

namespace {

// Shares its placeholder names with the statement below, so that both take their common values
// from positionsWerte; only the owner's number and dOffeneMenge are added for this one. The row
// number comes from the generator inside the statement and is not returned to the caller.
const char* const kOffenEinfuegen =
    "insert into VERSANDAUFTRAG_OFFEN (NUMMER, VERSANDAUFTRAG_NUMMER, ARTIKELNR, ARTIKELBEZ, AENDERUNGSINDEX, "
    "AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS, BESTELLNR, MENGE, OFFENE_MENGE, GEWICHT) values "
    "(gen_id(GEN_VERSANDAUFTRAG_OFFEN_ID, 1), :iVersandauftragNr, :cArtikelNr, :cArtikelBez, :cAenderungsindex, "
    ":iAuftragNr, :iAuftragPos, :iLieferscheinNr, :iLieferscheinPos, :cBestellNr, :dMenge, :dOffeneMenge, :dGewicht)";

// Packed rows hang on a package, not directly on an order; the way to the order leads through
// VERSANDAUFTRAG_GRUPPEN. There is no open quantity here, since what is packed is just MENGE.
const char* const kPackstueckPosEinfuegen =
    "insert into VERSANDAUFTRAG_POS (NUMMER, VERSANDAUFTRAG_GRUPPEN_NUMMER, ARTIKELNR, ARTIKELBEZ, AENDERUNGSINDEX, "
    "AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS, BESTELLNR, MENGE, GEWICHT) values "
    "(gen_id(GEN_VERSANDAUFTRAG_POS_ID, 1), :iPackstueckNr, :cArtikelNr, :cArtikelBez, :cAenderungsindex, "
    ":iAuftragNr, :iAuftragPos, :iLieferscheinNr, :iLieferscheinPos, :cBestellNr, :dMenge, :dGewicht)";

// what is left of a packed row after rounding counts as nothing
constexpr double kRest = 1e-9;

} // namespace

// Adds one open position to the order. MENGE is the full quantity and OFFENE_MENGE what is still
// to be packed; the two are taken separately from Pos, so the caller has to fill both.
bool T_dataVersandauftrag_Tarv::_OPos_Erzeugen(int VersandauftragNr, const TVersandauftragPosition_Tarv& Pos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        QVariantMap w = versandvariante_intern::positionsWerte(Pos);
        // The two values that only the statement for open positions knows; a placeholder without
        // its value here would leave the insert incomplete.
        w.insert(QStringLiteral("iVersandauftragNr"), VersandauftragNr);
        w.insert(QStringLiteral("dOffeneMenge"), Pos.OffeneMenge);
        ausfuehren(ta_Exec, QString::fromLatin1(kOffenEinfuegen), w);
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._OPos_Erzeugen()", "Problem beim Erzeugen der offenen Position.", e);
        return false;
    }
}

// Sets the open quantity to the given value and does not add to it. Packing and unpacking change
// it by difference in their own statements instead. A number without a row also returns true.
bool T_dataVersandauftrag_Tarv::_OPos_Update_OffeneMenge(int OPosNr, double OffeneMenge)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("update VERSANDAUFTRAG_OFFEN vao set vao.OFFENE_MENGE = :dMenge "
                                           "where (vao.NUMMER = :iNummer)"),
                   {{QStringLiteral("dMenge"), OffeneMenge}, {QStringLiteral("iNummer"), OPosNr}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._OPos_Update_OffeneMenge()",
               "Problem beim Ändern der offenen Menge in offener Position.", e);
        return false;
    }
}

bool T_dataVersandauftrag_Tarv::_OPos_Loeschen(int OPosNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Read before the delete, because afterwards nothing leads from the position's number to
        // its order any more.
        const int auftrag = wert(ta_Exec, QStringLiteral("select VERSANDAUFTRAG_NUMMER from VERSANDAUFTRAG_OFFEN "
                                                         "where NUMMER = :iOPos"),
                                 {{QStringLiteral("iOPos"), OPosNr}})
                                .toInt();
        ausfuehren(ta_Exec, QStringLiteral("delete from VERSANDAUFTRAG_OFFEN vao where (vao.NUMMER = :iNummer)"),
                   {{QStringLiteral("iNummer"), OPosNr}});
        // Without a row the lookup gives 0; then there is no order to name in a notice, and the
        // delete has no effect, yet the method returns true.
        if (auftrag > 0)
            auftragMelden(ta, auftrag, TAenderung::Geaendert);
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._OPos_Loeschen()", "Problem beim Löschen der offenen Position.", e);
        return false;
    }
}

// Puts a position straight into a package without touching the open quantity. To move goods from
// the open positions into a package, _Packstueck_OPos_Einbuchen is the way, since it keeps both
// sides in step.
bool T_dataVersandauftrag_Tarv::_PackstueckPos_Erzeugen(int PackstueckNr, const TVersandauftragPosition_Tarv& Pos)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        QVariantMap w = versandvariante_intern::positionsWerte(Pos);
        w.insert(QStringLiteral("iPackstueckNr"), PackstueckNr);
        ausfuehren(ta_Exec, QString::fromLatin1(kPackstueckPosEinfuegen), w);
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._PackstueckPos_Erzeugen()", "Problem beim Erzeugen der Packstück-Position.", e);
        return false;
    }
}

// Replaces the packed quantity and leaves the open one alone, so the caller is responsible for the
// balance between the two. The difference-based way is _Packstueck_OPos_Einbuchen and
// _Packstueck_OPos_Ausbuchen.
bool T_dataVersandauftrag_Tarv::_PackstueckPos_Update_Menge(int PosNr, double Menge)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("update VERSANDAUFTRAG_POS vap set vap.MENGE = :dMenge "
                                           "where (vap.NUMMER = :iNummer)"),
                   {{QStringLiteral("dMenge"), Menge}, {QStringLiteral("iNummer"), PosNr}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._PackstueckPos_Update_Menge()",
               "Problem beim Ändern der Menge in packstück-Position.", e);
        return false;
    }
}

// Removes the packed row without giving its quantity back to the open positions;
// _Packstueck_OPos_Ausbuchen does that. A number without a row returns true as well.
bool T_dataVersandauftrag_Tarv::_PackstueckPos_Loeschen(int PosNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("delete from VERSANDAUFTRAG_POS vap where (vap.NUMMER = :iNummer)"),
                   {{QStringLiteral("iNummer"), PosNr}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("T_dataVersandauftrag_Tarv._PackstueckPos_Loeschen()", "Problem beim Löschen der Packstück-Position.", e);
        return false;
    }
}

// Leaves the work to a stored procedure and reads its yes-or-no answer. Unlike the neighbouring
// methods it has no handler, so a database error reaches the caller as an exception, and false
// means only that the procedure did not answer yes.
bool T_dataVersandauftrag_Tarv::_OPos_Aktualisieren(int VersandauftragNr, int LieferscheinNr, int LieferscheinPos)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const QString antwort = wert(ta_Exec,
                                 QStringLiteral("select O_COPOS_AKTUALISIERT from VERSANDAUFTRAG_TARV_UPDATE_OPOS("
                                                ":iVersandauftragNr, :iLieferscheinNr, :iLieferscheinPos)"),
                                 {{QStringLiteral("iVersandauftragNr"), VersandauftragNr},
                                  {QStringLiteral("iLieferscheinNr"), LieferscheinNr},
                                  {QStringLiteral("iLieferscheinPos"), LieferscheinPos}})
                                .toString();
    ta.festschreiben();
    return _Ist_J(antwort);
}

// ---------------------------------------------------------------- packing

bool T_dataVersandauftrag_Tarv::_Packstueck_OPos_Einbuchen(int OPosNr, int PackstueckNr, double Menge)
{
    // Moves a quantity from an open position into a package. Both sides change in one transaction,
    // so an error between the steps leaves neither changed. Example: with 10 open and nothing
    // packed, packing 6 leaves 4 open and a packed row of 6; packing 3 more gives 1 open and the
    // same row with 9.
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap schluessel{{QStringLiteral("iOPos"), OPosNr},
                                     {QStringLiteral("iPackstueckNr"), PackstueckNr},
                                     {QStringLiteral("dMenge"), Menge}};
        // A map of its own for the statement that has no package placeholder, so that each
        // statement gets just the values it names.
        const QVariantMap offen{{QStringLiteral("iOPos"), OPosNr}, {QStringLiteral("dMenge"), Menge}};
        // the row of the same article and delivery-note position in the package grows ...
        const int gewachsen = ausfuehren(
            ta_Exec,
            QStringLiteral("update VERSANDAUFTRAG_POS vap set vap.MENGE = coalesce(vap.MENGE, 0) + :dMenge "
                           "where (vap.VERSANDAUFTRAG_GRUPPEN_NUMMER = :iPackstueckNr) and exists (select 1 from "
                           "VERSANDAUFTRAG_OFFEN vao where (vao.NUMMER = :iOPos) and (vao.ARTIKELNR = vap.ARTIKELNR) "
                           "and (vao.LIEFERSCHEINNR = vap.LIEFERSCHEINNR) and (vao.LIEFERSCHEINPOS = vap.LIEFERSCHEINPOS))"),
            schluessel);
        // ... or the package gets one
        if (gewachsen == 0) {
            // Copies article, order and delivery note data from the open row, so the packed row
            // can later be matched with it again by article number and delivery-note position.
            // Only the quantity comes from the caller.
            const int neu = ausfuehren(
                ta_Exec,
                QStringLiteral("insert into VERSANDAUFTRAG_POS (NUMMER, VERSANDAUFTRAG_GRUPPEN_NUMMER, ARTIKELNR, "
                               "ARTIKELBEZ, AENDERUNGSINDEX, AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS, "
                               "BESTELLNR, MENGE, GEWICHT) select gen_id(GEN_VERSANDAUFTRAG_POS_ID, 1), :iPackstueckNr, "
                               "vao.ARTIKELNR, vao.ARTIKELBEZ, vao.AENDERUNGSINDEX, vao.AUFTRAGNR, vao.AUFTRAGPOS, "
                               "vao.LIEFERSCHEINNR, vao.LIEFERSCHEINPOS, vao.BESTELLNR, :dMenge, vao.GEWICHT "
                               "from VERSANDAUFTRAG_OFFEN vao where (vao.NUMMER = :iOPos)"),
                schluessel);
            // The update above also hits nothing when the open position is gone, so this is the
            // place where that shows: the select then yields no row to insert. The exception ends
            // the transaction before the open quantity is touched.
            if (neu != 1)
                throw mv::db::Error(QStringLiteral("Die offene Position %1 existiert nicht mehr.").arg(OPosNr));
        }
        // The open row stays even when it reaches 0. Unpacking can then simply let it grow again,
        // and its original MENGE is kept. coalesce treats a null quantity as 0, because null minus
        // a number would remain null.
        ausfuehren(ta_Exec,
                   QStringLiteral("update VERSANDAUFTRAG_OFFEN vao set vao.OFFENE_MENGE = coalesce(vao.OFFENE_MENGE, 0) "
                                  "- :dMenge where (vao.NUMMER = :iOPos)"),
                   offen);
        // The order's number is needed only for the notice. The row is certain to be there, since
        // one of the two statements above has found it.
        const int auftrag = wert(ta_Exec, QStringLiteral("select VERSANDAUFTRAG_NUMMER from VERSANDAUFTRAG_OFFEN "
                                                         "where NUMMER = :iOPos"),
                                 {{QStringLiteral("iOPos"), OPosNr}})
                                .toInt();
        auftragMelden(ta, auftrag, TAenderung::Geaendert);
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("TFVersandauftrag_Tarv._Packstueck_OPos_Einfuegen()",
               "Problem beim Übernehmen der offenen Lieferscheinposition in Packstück.", e);
        return false;
    }
}

bool T_dataVersandauftrag_Tarv::_Packstueck_OPos_Ausbuchen(int PosNr, double Menge)
{
    // The way back from _Packstueck_OPos_Einbuchen: the open side grows first and the packed row
    // shrinks last. This order is needed because both statements for the open side read the packed
    // row, which may be deleted at the end.
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap schluessel{{QStringLiteral("iPos"), PosNr}, {QStringLiteral("dMenge"), Menge}};
        // Goes through the package to the order, as the packed row does not hold the order's
        // number, and fetches the packed quantity for the check below.
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select vag.VERSANDAUFTRAG_NUMMER, vap.MENGE from VERSANDAUFTRAG_POS vap "
                                        "join VERSANDAUFTRAG_GRUPPEN vag on (vag.NUMMER = vap.VERSANDAUFTRAG_GRUPPEN_NUMMER) "
                                        "where (vap.NUMMER = :iPos)"),
                         {{QStringLiteral("iPos"), PosNr}});
        q->open();
        if (q->eof())
            throw mv::db::Error(QStringLiteral("Die Packstück-Position %1 existiert nicht mehr.").arg(PosNr));
        const int auftrag = q->fieldByName(QStringLiteral("VERSANDAUFTRAG_NUMMER")).asInteger();
        const double gepackt = q->fieldByName(QStringLiteral("MENGE")).asDouble();
        q->close();
        // more than the package holds cannot come out
        if (Menge <= 0 || Menge > gepackt + kRest)
            throw mv::db::Error(QStringLiteral("Die Menge %1 liegt nicht zwischen 0 und der verpackten Menge %2.")
                                    .arg(Menge)
                                    .arg(gepackt));
        // The open side also needs the order's number, because the same delivery-note position may
        // be open in another order; the packed side manages with the two values in schluessel.
        QVariantMap w = schluessel;
        w.insert(QStringLiteral("iAuftrag"), auftrag);
        // the open position of the order grows, or comes back with the taken quantity
        const int gewachsen = ausfuehren(
            ta_Exec,
            QStringLiteral("update VERSANDAUFTRAG_OFFEN vao set vao.OFFENE_MENGE = coalesce(vao.OFFENE_MENGE, 0) + :dMenge "
                           "where (vao.VERSANDAUFTRAG_NUMMER = :iAuftrag) and exists (select 1 from VERSANDAUFTRAG_POS vap "
                           "where (vap.NUMMER = :iPos) and (vap.ARTIKELNR = vao.ARTIKELNR) and (vap.LIEFERSCHEINNR = "
                           "vao.LIEFERSCHEINNR) and (vap.LIEFERSCHEINPOS = vao.LIEFERSCHEINPOS))"),
            w);
        // No open row is left when it was deleted in the meantime. The new one gets the taken
        // quantity as both MENGE and OFFENE_MENGE: if 3 of 8 packed pieces come out, it starts
        // with 3 and 3, not with the earlier total.
        if (gewachsen == 0)
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into VERSANDAUFTRAG_OFFEN (NUMMER, VERSANDAUFTRAG_NUMMER, ARTIKELNR, ARTIKELBEZ, "
                                      "AENDERUNGSINDEX, AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS, BESTELLNR, "
                                      "MENGE, OFFENE_MENGE, GEWICHT) select gen_id(GEN_VERSANDAUFTRAG_OFFEN_ID, 1), :iAuftrag, "
                                      "vap.ARTIKELNR, vap.ARTIKELBEZ, vap.AENDERUNGSINDEX, vap.AUFTRAGNR, vap.AUFTRAGPOS, "
                                      "vap.LIEFERSCHEINNR, vap.LIEFERSCHEINPOS, vap.BESTELLNR, :dMenge, :dMenge, vap.GEWICHT "
                                      "from VERSANDAUFTRAG_POS vap where (vap.NUMMER = :iPos)"),
                       w);
        // the packed row shrinks; taken out completely it goes
        ausfuehren(ta_Exec,
                   QStringLiteral("update VERSANDAUFTRAG_POS vap set vap.MENGE = coalesce(vap.MENGE, 0) - :dMenge "
                                  "where (vap.NUMMER = :iPos)"),
                   schluessel);
        // Runs after the subtraction and judges the quantity now stored: 8 minus 3 leaves 5 and
        // the row stays, 8 minus 8 leaves 0 and it goes. The margin also catches remains just
        // above 0.
        ausfuehren(ta_Exec,
                   QStringLiteral("delete from VERSANDAUFTRAG_POS vap where (vap.NUMMER = :iPos) and (vap.MENGE <= :dRest)"),
                   {{QStringLiteral("iPos"), PosNr}, {QStringLiteral("dRest"), kRest}});
        auftragMelden(ta, auftrag, TAenderung::Geaendert);
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden("TFVersandauftrag_Tarv._Packstueck_OPos_Ausbuchen()",
               "Problem beim Ausbuchen der Packstück-Position.", e);
        return false;
    }
}

// ---------------------------------------------------------------- delivery notes

QList<TVersandauftragPosition_Tarv> T_dataVersandauftrag_Tarv::_Lieferschein_Positionen(int LieferscheinNr)
{
    // Reads a delivery note's lines as positions ready to be taken over. It has no handler, so
    // errors pass to the caller; _Lieferschein_Uebernehmen catches them in its own. An unknown
    // note gives an empty list.
    QList<TVersandauftragPosition_Tarv> liste;
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    // The note's own ARTIKELBEZEICHNUNG goes before ARTIKELBEZ, which steps in only for null, not
    // for an empty text, and the result is cut to 200 characters. The left join keeps lines whose
    // article is missing from the article master.
    auto q = abfrage(ta_View,
                     QStringLiteral("select lp.ARTIKELNR, substring(coalesce(lp.ARTIKELBEZEICHNUNG, lp.ARTIKELBEZ) "
                                    "from 1 for 200) as ARTIKELBEZEICHNUNG, lp.LIEFERSCHEINNR, lp.LIEFERSCHEINPOS, "
                                    "lp.AUFTRAGNR, lp.POS, lp.BESTELLNR, lp.LMENGE, lp.AENDERINDEX, a.GEWICHT "
                                    "from LIEFPOS lp left join ARTIKEL a on (a.ARTIKELNR = lp.ARTIKELNR) "
                                    "where (lp.LIEFERSCHEINNR = :iLieferscheinNr) "
                                    "order by lp.LIEFERSCHEINNR, lp.LIEFERSCHEINPOS"),
                     {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}});
    q->open();
    for (; !q->eof(); q->next()) {
        TVersandauftragPosition_Tarv p;
        auto f = [&](const char* feld) -> const mv::db::Field& { return q->fieldByName(QString::fromLatin1(feld)); };
        p.ArtikelNr = f("ARTIKELNR").asString();
        p.ArtikelBez = f("ARTIKELBEZEICHNUNG").asString();
        p.LieferscheinNr = f("LIEFERSCHEINNR").asInteger();
        p.LieferscheinPos = f("LIEFERSCHEINPOS").asInteger();
        // A delivery line without an order gets -1 for order and position, and this -1 is also
        // what is passed on to the database, not null.
        p.AuftragNr = f("AUFTRAGNR").isNull() ? -1 : f("AUFTRAGNR").asInteger();
        p.AuftragPos = f("POS").isNull() ? -1 : f("POS").asInteger();
        p.BestellNr = f("BESTELLNR").asString();
        p.Menge = f("LMENGE").asDouble();
        // Nothing of the note is packed yet, so the whole delivered quantity starts as open.
        p.OffeneMenge = p.Menge;
        p.Aenderungsindex = f("AENDERINDEX").asString();
        p.Gewicht = f("GEWICHT").asDouble();
        liste << p;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

// Takes a whole delivery note over in one transaction: if one line fails, the lines before it are
// undone too. The counts in the result are kept even then, so they mean something only when Ok is
// true.
TLieferscheinUebernahme_Tarv T_dataVersandauftrag_Tarv::_Lieferschein_Uebernehmen(int VersandauftragNr, int LieferscheinNr)
{
    TLieferscheinUebernahme_Tarv u;
    try {
        // Read completely on ta_View before the writing transaction begins; the loop then works on
        // a list in memory and keeps no query open.
        const QList<TVersandauftragPosition_Tarv> positionen = _Lieferschein_Positionen(LieferscheinNr);
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        for (const TVersandauftragPosition_Tarv& p : positionen) {
            // The procedure decides line by line whether the position is new to the order, so
            // taking the same note a second time adds nothing it already has.
            const QString antwort = wert(
                ta_Exec,
                QStringLiteral("select O_CLIEFPOS_ADDED from VERSANDAUFTRAG_ADD_LIEFPOS(:iVersandauftragNr, "
                               ":iLieferscheinNr, :iLieferscheinPos, :iAuftragNr, :iAuftragPos, :cBestellNr, "
                               ":cArtikelNr, :cArtikelBez, :cAenderungsindex, :dMenge, :dOffeneMenge, :dGewicht)"),
                {{QStringLiteral("iVersandauftragNr"), VersandauftragNr},
                 {QStringLiteral("iLieferscheinNr"), p.LieferscheinNr},
                 {QStringLiteral("iLieferscheinPos"), p.LieferscheinPos},
                 {QStringLiteral("iAuftragNr"), p.AuftragNr},
                 {QStringLiteral("iAuftragPos"), p.AuftragPos},
                 {QStringLiteral("cBestellNr"), p.BestellNr},
                 {QStringLiteral("cArtikelNr"), p.ArtikelNr},
                 {QStringLiteral("cArtikelBez"), p.ArtikelBez},
                 {QStringLiteral("cAenderungsindex"), p.Aenderungsindex},
                 {QStringLiteral("dMenge"), p.Menge},
                 {QStringLiteral("dOffeneMenge"), p.Menge},
                 {QStringLiteral("dGewicht"), p.Gewicht}})
                                        .toString();
            // Each line counts as handled, whatever the answer; an N additionally counts it as
            // already there. With three lines and one N the result is 3 and 1, from which the
            // message is chosen.
            ++u.Positionen;
            if (antwort.trimmed() == QLatin1String("N"))
                ++u.Vorhanden;
        }
        // One notice for the whole note instead of one for each line.
        auftragMelden(ta, VersandauftragNr, TAenderung::Geaendert);
        ta.festschreiben();
        // Set only after the commit, so Ok never announces work that could still fail.
        u.Ok = true;
    } catch (const std::exception& e) {
        // nothing of the note stays half taken
        u.Ok = false;
        melden("TFVersandauftrag_Tarv._OPos_Lieferschein_Einfuegen()",
               "Problem beim Übernehmen der Lieferscheinposition in Versandauftrag.", e);
    }
    return u;
}

QString T_dataVersandauftrag_Tarv::_Lieferschein_Hinzufuegen(int VersandauftragNr, int LieferscheinNr)
{
    // Ties taking over and wording together. An empty text means failure, which has been reported
    // by then, so the caller must not show it as a message.
    const TLieferscheinUebernahme_Tarv u = _Lieferschein_Uebernehmen(VersandauftragNr, LieferscheinNr);
    return u.Ok ? uebernahmeMeldung_Tarv(LieferscheinNr, u) : QString();
}

// Only chooses the text; it reads nothing from the database. It expects the counts of a takeover
// that succeeded, as it does not look at Ok itself.
QString uebernahmeMeldung_Tarv(int LieferscheinNr, const TLieferscheinUebernahme_Tarv& U)
{
    const QString n = QString::number(LieferscheinNr);
    if (U.Vorhanden == 0)
        return QStringLiteral("Lieferschein ") + n + QStringLiteral(" wurde den ") + QStringLiteral("offenen Positionen")
            + QStringLiteral("\r\n") + QStringLiteral("des Versandauftrags hinzugefügt.");
    // The order of the tests matters: 0 already there has been answered above, so this is the
    // partial case, such as 1 of 3, and the text names the lines left out, not those added.
    if (U.Vorhanden < U.Positionen)
        return QStringLiteral("Es wurde(n) ") + QString::number(U.Vorhanden) + QStringLiteral(" Position(en) von Lieferschein ")
            + n + QStringLiteral(" nicht übernommen,") + QStringLiteral("\r\n") + QStringLiteral("da diese bereits in den offenen ")
            + QStringLiteral("Positionen enthalten ist (sind).");
    // What remains is that each line was already there, such as 3 of 3.
    return QStringLiteral("Es wurde keine Position von Lieferschein ") + n + QStringLiteral(" übernommen,")
        + QStringLiteral("\r\n") + QStringLiteral("da ") + QStringLiteral("bereits alle Positionen in den offenen Positionen enthalten sind.");
}
