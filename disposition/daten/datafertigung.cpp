// The production data module: costs of production order positions,
// work-plan numbers, programme numbers of open operations, the users'
// work rows of the production overviews.
#include "disposition/daten/datafertigung.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "disposition/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// The first instance puts itself into _dataFertigung; a later one works on its own and leaves the
// global pointer alone. The cost reads run on IBTransView, the writes and the number on
// IBTransExec.
T_dataFertigung::T_dataFertigung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataFertigung"));
    IBTransView = neueTransaktion(this, QStringLiteral("IBTransView"));
    IBTransExec = neueTransaktion(this, QStringLiteral("IBTransExec"));
    if (!_dataFertigung)
        _dataFertigung = this;
}

// Clears the global pointer only when it names this object, so destroying a second instance does
// not take the first one away from its users. Both transactions are finished here in the body,
// before the QObject base is destroyed.
T_dataFertigung::~T_dataFertigung()
{
    if (_dataFertigung == this)
        _dataFertigung = nullptr;
    transaktionenAbschliessen({IBTransView, IBTransExec});
}

// Shared path of the four cost methods: runs the named procedure on IBTransView with werte as its
// inputs and takes the output WERT as the cost. An exception becomes a Fehler that carries
// meldung, so a failed read stays distinguishable from a cost of 0.
TErgebnis<double> T_dataFertigung::kosten(const QString& prozedur, const QVariantMap& werte, const QString& meldung)
{
    try {
        return datenzugriff::festProzedurAusgabe(IBTransView, prozedur, werte, QStringLiteral("WERT")).toDouble();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}

TErgebnis<double> T_dataFertigung::_Fert_Get_FertKosten(int AuftragNr, int AufPos)
{
    return kosten(QStringLiteral("FERT_GET_FERTKOSTEN"),
                  {{QStringLiteral("IAUFTRAGNR"), AuftragNr}, {QStringLiteral("IAUFPOS"), AufPos}},
                  QStringLiteral("Problem beim Ermitteln der Fertigungskosten (Soll-Kosten)."));
}

TErgebnis<double> T_dataFertigung::_Fert_Get_FertKosten_Ist(int AuftragNr, int AufPos)
{
    // This procedure's parameters have no leading I, unlike those of the other three cost
    // procedures; the keys have to match the procedure's own names.
    return kosten(QStringLiteral("FERT_GET_FERTKOSTEN_IST"),
                  {{QStringLiteral("AUFTRAGNR"), AuftragNr}, {QStringLiteral("AUFPOS"), AufPos}},
                  QStringLiteral("Problem beim Ermitteln der Fertigungskosten (Ist-Kosten)."));
}

TErgebnis<double> T_dataFertigung::_Fert_Get_Uteile_Kosten_Soll(int AuftragNr, int AufPos)
{
    return kosten(QStringLiteral("FERT_GET_UTEILE_KOSTEN_SOLL"),
                  {{QStringLiteral("IAUFTRAGNR"), AuftragNr}, {QStringLiteral("IAUFPOS"), AufPos}},
                  QStringLiteral("Problem beim Ermitteln der Soll-Unterteilekosten."));
}

TErgebnis<double> T_dataFertigung::_Fert_Get_Uteile_Kosten_Ist(int AuftragNr, int AufPos, const QString& TeileNr)
{
    // The procedure name has no underscore between UTEILE and KOSTEN, unlike its Soll counterpart,
    // and it takes the part number as a third input.
    return kosten(QStringLiteral("FERT_GET_UTEILEKOSTEN_IST"),
                  {{QStringLiteral("IAUFTRAGNR"), AuftragNr},
                   {QStringLiteral("IAUFPOS"), AufPos},
                   {QStringLiteral("CTEILENR"), TeileNr}},
                  QStringLiteral("Problem beim Ermitteln der Ist-Unterteilekosten."));
}

TErgebnis<> T_dataFertigung::_UpdateKostres_ProgWerkzeug(const QString& ProgWerkzeug, int KostenSt,
                                                  const QString& NurOhneProgWerkzeug, const QString& ArtikelNr)
{
    // Without _dataGlobal the switch stays empty, which the next check treats like "N": nothing is
    // written and the answer is still a success, so a caller cannot tell "switched off" from
    // "written".
    const QString schalter =
        _dataGlobal ? datenzugriff::einstellung(_dataGlobal->Artikel_Fertigung_Update_KostRes_ProgWerkzeug, "N") : QString();
    if (schalter.isEmpty() || schalter == QLatin1String("N"))
        return {};
    // The lambda holds the arguments by reference, so it has to run before this method returns.
    return _Transaktion_Ausfuehren(IBTransExec,
                    QStringLiteral("Problem beim Eintragen der Programmnummer in offene Dispo-Arbeitsgänge."),
                    [&] {
                        // NurOhneProgWerkzeug goes to the procedure unchanged; which operations it
                        // spares is decided there and not here.
                        auto p = prozedur(IBTransExec, QStringLiteral("KOSTRES_SET_PROGRAMM"),
                                          {{QStringLiteral("CPROGWERKZEUG"), ProgWerkzeug},
                                           {QStringLiteral("IKOSTENST"), KostenSt},
                                           {QStringLiteral("CARTIKELNR"), ArtikelNr},
                                           {QStringLiteral("CUPDATE_NUR_OHNE_PROGWERKZEUG"), NurOhneProgWerkzeug}});
                        p->execProc();
                    },
                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

int T_dataFertigung::_Arbeit_A_NextNummer()
{
    return datenzugriff::festProzedurAusgabe(IBTransExec, QStringLiteral("ARBEIT_A_NEXTNUMMER"), {}, QStringLiteral("NEXT_ID"))
        .toInt();
}

// Deletes by USERNR alone, so the rows of other users in the shared table stay. A user without
// rows is a success too, since a delete that matches nothing is no error.
TErgebnis<> T_dataFertigung::_FertUeber_Usertabellen_Loeschen(int BenutzerNr)
{
    try {
        datenzugriff::festSchreiben(IBTransExec, QStringLiteral("delete from AUFPOS_KST_TMP where USERNR = :NR"),
                         {{QStringLiteral("NR"), BenutzerNr}});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der temporären Tabellen für Benutzer ")
                                       + QString::number(BenutzerNr) + QStringLiteral(".\r\n") + fehlerText(e),
                                   e);
    }
}
