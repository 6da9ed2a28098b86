// The delivery-note module's life and its short database routines.
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/daten/eigenerschritt.h"

#include <QCoreApplication>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shipping/daten/meldung.h"

using namespace datenzugriff;
using lieferschein_intern::eigenerSchritt;

// The two transactions split the work: the reading routines here use ta_View, the writing one
// ta_Exec. The first instance also registers itself as the shared one.
T_dataLieferscheinKunde::T_dataLieferscheinKunde(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataLieferscheinKunde"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    if (!_dataLieferscheinKunde)
        _dataLieferscheinKunde = this;
}

T_dataLieferscheinKunde::~T_dataLieferscheinKunde()
{
    // The shared pointer is cleared before the transactions are ended, so it no longer leads to a
    // module that is being taken down.
    if (_dataLieferscheinKunde == this)
        _dataLieferscheinKunde = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_View});
}

T_dataLieferscheinKunde* _DataLieferscheinKunde()
{
    // The result of `new` is not kept because the constructor sets the shared pointer itself. The
    // application object as owner deletes the module at its end.
    if (!_dataLieferscheinKunde)
        new T_dataLieferscheinKunde(QCoreApplication::instance());
    return _dataLieferscheinKunde;
}

// There is no catch here, unlike in the routines that answer with a TErgebnis: a database error
// reaches the caller as an exception.
bool T_dataLieferscheinKunde::_LiefKopf_Get_Berechnet(int LieferscheinNr, QString& Berechnet)
{
    // The default is set before the early return, so the caller has a defined value on each path
    // that returns.
    Berechnet = QStringLiteral("N");
    if (LieferscheinNr <= 0)
        return false;
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_View,
                     QStringLiteral("select O_CBERECHNET_LIEFKOPF_SETZEN, O_CBERECHNET_LIEFKOPF "
                                    "from LIEFKOPF_GET_BERECHNET(:I_ILIEFERSCHEINNR)"),
                     {{QStringLiteral("I_ILIEFERSCHEINNR"), LieferscheinNr}});
    q->open();
    bool setzen = false;
    if (!q->eof()) {
        // Blanks and case are ignored, so "j " counts as yes; any other content, like a missing
        // row, means there is nothing to correct.
        setzen = q->fieldByName(QStringLiteral("O_CBERECHNET_LIEFKOPF_SETZEN")).asString().trimmed().toUpper()
                 == QLatin1String("J");
        if (setzen)
            Berechnet = q->fieldByName(QStringLiteral("O_CBERECHNET_LIEFKOPF")).asString().trimmed();
    }
    q->close();
    // The query is closed before its transaction is committed, and the commit comes even though
    // only reading was done, to keep the transaction short.
    ta.festschreiben();
    return setzen;
}

TErgebnis<int> T_dataLieferscheinKunde::_Get_Anzahl_Lieferadressen(const QString& KundenNr)
{
    // The count yields one row even for an unknown customer, so "no addresses" arrives as 0 and
    // not as a failure.
    return eigenerSchritt<int>(ta_View, QStringLiteral("Problem beim Ermitteln der Lieferadressen."), [&] {
        return wert(ta_View,
                    QStringLiteral("select count(kl.NUMMER) as ANZAHL_LIEFAD from KDLIEFAD kl "
                                   "where (kl.KUNDENNR = :cKundenNr)"),
                    {{QStringLiteral("cKundenNr"), KundenNr}})
            .toInt();
    });
}

TErgebnis<int> T_dataLieferscheinKunde::_Get_Anzahl_Rechnungsadressen(int LieferscheinNr)
{
    // A note without a valid number is answered with 0 at once, without opening a transaction.
    if (LieferscheinNr <= 0)
        return 0;
    return eigenerSchritt<int>(ta_View, QStringLiteral("Problem beim Ermitteln der Rechnungsadressen."), [&] {
        return wert(ta_View, QStringLiteral("select ANZAHL from LIEFSCH_GET_RECHADRESS_ANZAHL(:ILIEFERSCHEINNR)"),
                    {{QStringLiteral("ILIEFERSCHEINNR"), LieferscheinNr}})
            .toInt();
    });
}

TErgebnis<bool> T_dataLieferscheinKunde::_Check_Offene_AG(int AuftragNr, int AuftragPos, const QString& Anzeigemodus)
{
    // Only "Meldepflichtige", in any case, narrows the check; every other mode, the empty one
    // included, counts all open operations.
    const QString nurMeldepflichtige =
        Anzeigemodus.toUpper() == QLatin1String("MELDEPFLICHTIGE") ? QStringLiteral("J") : QStringLiteral("N");
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const int n = wert(ta_View,
                           QStringLiteral("select ANZAHL_OFFENE_AG from CHECK_OFFENE_AG(:IAUFTRAGNR, :IAUFTRAGPOS, "
                                          ":CNUR_MELDEPFLICHTIGE_AG)"),
                           {{QStringLiteral("IAUFTRAGNR"), AuftragNr},
                            {QStringLiteral("IAUFTRAGPOS"), AuftragPos},
                            {QStringLiteral("CNUR_MELDEPFLICHTIGE_AG"), nurMeldepflichtige}})
                          .toInt();
        // The commit precedes the answer, so no transaction is left open while the window shows
        // the operations.
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        // A failed check must not look like "no open operations", so it comes back as a failure
        // and not as false.
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen der offenen Arbeitsgänge."), e);
    }
}

TErgebnis<double> T_dataLieferscheinKunde::_Gewicht_Lieferschein(int LieferscheinNr)
{
    return eigenerSchritt<double>(ta_View, QStringLiteral("Problem beim Ermitteln des Lieferscheingewichtes."), [&] {
        return wert(ta_View,
                    QStringLiteral("select sum(lp.GEWICHT) as SUMME_GEWICHT from LIEFPOS lp "
                                   "where (lp.LIEFERSCHEINNR = :iLieferscheinNr)"),
                    {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}})
            .toDouble();
    });
}

// AuftragPos comes before AuftragNr here, the other way round than in `_Check_Offene_AG`. Both are
// int, so swapped arguments compile without a warning.
TErgebnis<> T_dataLieferscheinKunde::_Set_PalettenPos_Geliefert(int LieferscheinNr, int PalettenscheinNr, int AuftragPos,
                                                         int AuftragNr)
{
    // Without a note there is nothing to refer to; writing anyway would mark the position
    // delivered under an invalid note number.
    if (LieferscheinNr <= 0)
        return TErgebnis<>::Abgebrochen();
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The flag and the note number are written in one statement, so a delivered position also
        // names its note. The number of rows hit is not looked at: a combination that matches none
        // is answered as done too.
        ausfuehren(ta_Exec,
                   QStringLiteral("update PALETTENSCHEIN_POS pp set pp.GELIEFERT = 'J', pp.LIEFERSCHEINNR = "
                                  ":iLieferscheinNr where (pp.PALETTENSCHEINNUMMER = :iPalettenscheinNr) and "
                                  "(pp.AUFTRAGNUMMER = :iAuftragNr) and (pp.AUFTRAGPOS = :iAuftragPos)"),
                   {{QStringLiteral("iLieferscheinNr"), LieferscheinNr},
                    {QStringLiteral("iPalettenscheinNr"), PalettenscheinNr},
                    {QStringLiteral("iAuftragNr"), AuftragNr},
                    {QStringLiteral("iAuftragPos"), AuftragPos}});
        // Done is answered only after the commit; a commit that throws ends in the failure below.
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Kennzeichnen der Palettenposition als geliefert."), e);
    }
}
