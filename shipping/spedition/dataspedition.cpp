// The forwarding agents' data module.
#include "shipping/spedition/dataspedition.h"

#include <QCoreApplication>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Builds the parameters shared by the insert and the update, so both store the same fields with
// the same cuts. The names must match the placeholders in both statements. iSpeditionNr is missing
// here and has to be added by the caller. left() leaves shorter text as it is: a partner number of
// 16 characters loses its last 2, one of 10 loses none.
QVariantMap werte(const QString& Name, const QString& Bezeichnung, const QString& Strasse, const QString& PLZ,
                  const QString& Ort, const QString& Land, const QString& TransPartnerNr, const QString& TransMittelNr,
                  int TransMittelSchluessel)
{
    return {{QStringLiteral("cName"), Name},
            {QStringLiteral("cBezeichnung"), Bezeichnung},
            {QStringLiteral("cStrasse"), Strasse},
            {QStringLiteral("cPLZ"), PLZ},
            {QStringLiteral("cOrt"), Ort},
            {QStringLiteral("cLand"), Land},
            {QStringLiteral("cTrans_Partner_Nr"), TransPartnerNr.left(14)},
            {QStringLiteral("cTrans_Mittel_Nr"), TransMittelNr.left(25)},
            {QStringLiteral("iTrans_Mittel_Schluessel"), TransMittelSchluessel}};
}

} // namespace

// The first instance registers itself in _dataSpedition, and a later one leaves that pointer
// alone. Reading goes through ta_View and writing through ta_Exec.
T_dataSpedition::T_dataSpedition(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataSpedition"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    if (!_dataSpedition)
        _dataSpedition = this;
}

T_dataSpedition::~T_dataSpedition()
{
    // Only the registered instance clears the pointer, so destroying a second one does not take
    // the shared module away from its users.
    if (_dataSpedition == this)
        _dataSpedition = nullptr;
    // Done in the body, while the members and the QObject base are still intact.
    transaktionenAbschliessen({ta_Exec, ta_View});
}

T_dataSpedition* _DataSpedition()
{
    // The result of new is not stored because the constructor sets _dataSpedition itself. Once
    // that instance is destroyed the pointer is null again, and the next call creates a new one.
    if (!_dataSpedition)
        new T_dataSpedition(QCoreApplication::instance());
    return _dataSpedition;
}

TErgebnis<> T_dataSpedition::_Get_Speditionen(mv::comp::TwowDBGrid* Grid)
{
    // The cast picks the overload for the base class; without it this function would call itself.
    // It needs the full grid type, which the header only declares.
    return _Get_Speditionen(static_cast<mv::comp::TwowCustomDBGrid*>(Grid));
}

// Replaces the grid's contents with the agents. BeginUpdate is matched by one EndUpdate on the
// success path and one in the handler, so a database error does not leave the grid locked in its
// update state.
TErgebnis<> T_dataSpedition::_Get_Speditionen(mv::comp::TwowCustomDBGrid* Grid)
{
    if (!Grid)
        return TErgebnis<>::Abgebrochen();
    Grid->BeginUpdate();
    try {
        // Cleared before the query runs, so after an error the grid does not go on showing the
        // earlier list.
        Grid->Clear();
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select s.NUMMER, s.NAME, s.BEZEICHNUNG, s.STRASSE, s.PLZ, s.ORT, s.LAND, "
                                        "s.VDA_TRANS_PARTNER_NR, s.VDA_TRANS_MITTEL_SCHLUESSEL, s.VDA_TRANS_MITTEL_NUMMER "
                                        "from SPEDITION s order by s.NUMMER asc"));
        q->open();
        // The rows have to be taken over while the query is open, hence before close() and the
        // commit.
        Grid->DataLink().LoadFromQuery(*q);
        q->close();
        ta.festschreiben();
        Grid->EndUpdate();
        return {};
    } catch (const std::exception& e) {
        Grid->EndUpdate();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Speditionen."), e);
    }
}

// Creates an agent in two transactions, one that draws the number and one that inserts the row,
// and returns the number. As the first is committed before the insert begins, a failing insert
// does not give the drawn number back, and gaps in the numbering are possible.
TErgebnis<int> T_dataSpedition::_Spedition_Erzeugen(const QString& Name, const QString& Bezeichnung,
                                          const QString& Strasse, const QString& PLZ, const QString& Ort,
                                          const QString& Land, const QString& TransPartnerNr,
                                          const QString& TransMittelNr, int TransMittelSchluessel)
{
    try {
        // Declared outside the inner block because the number is needed after that block's guard
        // is gone.
        int Nummer = 0;
        {
            // The inner braces end this guard before the next one begins a new transaction on the
            // same ta_Exec.
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            auto p = prozedur(ta_Exec, QStringLiteral("SPEDITION_NEXTNUMMER"));
            p->execProc();
            Nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ta.festschreiben();
        }
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // the VDA numbers are cut to what the columns hold, as on a change
        QVariantMap w = werte(Name, Bezeichnung, Strasse, PLZ, Ort, Land, TransPartnerNr, TransMittelNr,
                              TransMittelSchluessel);
        w.insert(QStringLiteral("iSpeditionNr"), Nummer);
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into SPEDITION (NUMMER, NAME, BEZEICHNUNG, STRASSE, PLZ, ORT, LAND, "
                                  "VDA_TRANS_PARTNER_NR, VDA_TRANS_MITTEL_SCHLUESSEL, VDA_TRANS_MITTEL_NUMMER) values "
                                  "(:iSpeditionNr, :cName, :cBezeichnung, :cStrasse, :cPLZ, :cOrt, :cLand, "
                                  ":cTrans_Partner_Nr, :iTrans_Mittel_Schluessel, :cTrans_Mittel_Nr)"),
                   w);
        ta.festschreiben();
        return Nummer;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen der Spedition."), e);
    }
}

// Overwrites all the agent's fields with the values passed in. There is no way to leave one
// unchanged, so the caller must hand over the current value of those it does not mean to alter.
// The result does not tell how many rows were changed.
TErgebnis<> T_dataSpedition::_Spedition_Aendern(int Nummer, const QString& Name, const QString& Bezeichnung,
                                         const QString& Strasse, const QString& PLZ, const QString& Ort,
                                         const QString& Land, const QString& TransPartnerNr,
                                         const QString& TransMittelNr, int TransMittelSchluessel)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        QVariantMap w = werte(Name, Bezeichnung, Strasse, PLZ, Ort, Land, TransPartnerNr, TransMittelNr,
                              TransMittelSchluessel);
        w.insert(QStringLiteral("iSpeditionNr"), Nummer);
        ausfuehren(ta_Exec,
                   QStringLiteral("update SPEDITION s set s.NAME = :cName, s.BEZEICHNUNG = :cBezeichnung, s.STRASSE = "
                                  ":cStrasse, s.PLZ = :cPLZ, s.ORT = :cOrt, s.LAND = :cLand, s.VDA_TRANS_PARTNER_NR = "
                                  ":cTrans_Partner_Nr, s.VDA_TRANS_MITTEL_NUMMER = :cTrans_Mittel_Nr, "
                                  "s.VDA_TRANS_MITTEL_SCHLUESSEL = :iTrans_Mittel_Schluessel where (s.NUMMER = :iSpeditionNr)"),
                   w);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ändern der Spedition."), e);
    }
}

// Deletes by number without looking at the pallet account itself. A caller that wants to know
// about bookings first asks _Get_Spedition_AnzahlPalettenVerwendet.
TErgebnis<> T_dataSpedition::_Spedition_Loeschen(int Nummer)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("delete from SPEDITION s where (s.NUMMER = :iSpeditionNr)"),
                   {{QStringLiteral("iSpeditionNr"), Nummer}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der Spedition."), e);
    }
}

// Counts the PALETTENKONTO rows that name the agent, not the pallets booked in them: two bookings
// of 10 pallets give 2. No bookings is a successful 0, which the caller must keep apart from an
// error.
TErgebnis<int> T_dataSpedition::_Get_Spedition_AnzahlPalettenVerwendet(int Nummer)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const int n = wert(ta_View,
                           QStringLiteral("select count(pk.NUMMER) as ANZAHL from PALETTENKONTO pk "
                                          "where (pk.SPEDITION = :iSpeditionNr)"),
                           {{QStringLiteral("iSpeditionNr"), Nummer}})
                          .toInt();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der Palettenanzahl in Verwendung für Spedition."), e);
    }
}
