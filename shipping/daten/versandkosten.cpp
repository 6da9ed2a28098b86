// The shipping-cost rows of a delivery note.
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "partners/daten/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/daten/datalieferscheinkunde.h"

using namespace stammdaten;

namespace {

const QString kLabel = QStringLiteral("TFLieferschein_Kunde._Versandkosten_bearbeiten()");
const QString kMeldung = QStringLiteral("Problem beim Anzeigen/Hinzufügen/Ändern von Versandkosten.");

void melden(const std::exception& e)
{
    if (_dataGlobal)
        _dataGlobal->_Fehlermeldung(kLabel, kMeldung, fehlerText(e), &e);
}

} // namespace

int T_dataLieferscheinKunde::_Versandkosten_Hinzufuegen(int LieferscheinNr, const QString& ArtikelNr, double Wert)
{
    if (LieferscheinNr <= 0 || ArtikelNr.trimmed().isEmpty())
        return 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
        if (wert(ta_Exec, QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = :NR "
                                         "and ARTIKELNR = :A"),
                 {{QStringLiteral("NR"), LieferscheinNr}, {QStringLiteral("A"), ArtikelNr}})
                .toInt()
            > 0) {
            if (mv::vcl::messageDlg(QStringLiteral("Der Versandkostenartikel '") + ArtikelNr
                                        + QStringLiteral("' ist bereits in den Versandkosten enthalten.")
                                        + QStringLiteral("\r\n") + QStringLiteral("\r\n")
                                        + QStringLiteral("Möchten Sie den Artikel dennoch hinzufügen?"),
                                    mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                != mv::vcl::mrYes)
                return 0;
        }
        double wertNeu = Wert;
        if (Wert == 0) {
            const QString kunde =
                wert(ta_Exec, QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"), nr).toString();
            const QVariant preis = wert(ta_Exec,
                                        QStringLiteral("select AGV.WERT from ARTIKEL A left outer join "
                                                       "ART_GET_VKPREIS(A.ARTIKELNR, :cKundenNr, 1, 'NOW', NULL) AGV on "
                                                       "(1 = 1) where (A.ARTIKELNR = :cArtikelNr)"),
                                        {{QStringLiteral("cKundenNr"), kunde}, {QStringLiteral("cArtikelNr"), ArtikelNr}});
            if (preis.isValid())
                wertNeu = preis.toDouble();
        }
        auto p = prozedur(ta_Exec, QStringLiteral("LIEFERSCHEIN_VERSANDKOSTEN_NN"));
        p->execProc();
        const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        const int zeilen =
            wert(ta_Exec, QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = :NR"), nr)
                .toInt();
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into LIEFERSCHEIN_VERSANDKOSTEN (NUMMER, LIEFERSCHEINNR, VERSANDKOSTENPOS, "
                                  "ARTIKELNR, MENGE, VERSANDKOSTEN, GEPRUEFT, ANWENDER, LETZTE_AENDERUNG) values (:N, :NR, "
                                  ":POS, :A, 1, :W, 'N', :ANWENDER, current_timestamp)"),
                   {{QStringLiteral("N"), nummer},
                    {QStringLiteral("NR"), LieferscheinNr},
                    {QStringLiteral("POS"), zeilen + 1},
                    {QStringLiteral("A"), ArtikelNr},
                    {QStringLiteral("W"), wertNeu},
                    {QStringLiteral("ANWENDER"), Anmeldename.left(30)}});
        ta.festschreiben();
        return nummer;
    } catch (const std::exception& e) {
        melden(e);
        return 0;
    }
}

bool T_dataLieferscheinKunde::_Versandkosten_Wert_Setzen(int Nummer, double Wert)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const int n = ausfuehren(ta_Exec,
                                 QStringLiteral("update LIEFERSCHEIN_VERSANDKOSTEN set VERSANDKOSTEN = :W, GEPRUEFT = :G, "
                                                "ANWENDER = :ANWENDER, LETZTE_AENDERUNG = current_timestamp where NUMMER = :N"),
                                 {{QStringLiteral("W"), Wert},
                                  {QStringLiteral("G"), Wert != 0 ? QStringLiteral("J") : QStringLiteral("N")},
                                  {QStringLiteral("ANWENDER"), Anmeldename.left(30)},
                                  {QStringLiteral("N"), Nummer}});
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        melden(e);
        return false;
    }
}

bool T_dataLieferscheinKunde::_Versandkosten_Loeschen(int LieferscheinNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("delete from LIEFERSCHEIN_VERSANDKOSTEN lv where (lv.LIEFERSCHEINNR = :iLieferscheinNr)"),
                   {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        melden(e);
        return false;
    }
}

double T_dataLieferscheinKunde::_Versandkosten_Summe(int LieferscheinNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const double s = wert(ta_View,
                              QStringLiteral("select coalesce(sum(MENGE * VERSANDKOSTEN), 0) from LIEFERSCHEIN_VERSANDKOSTEN "
                                             "where LIEFERSCHEINNR = :NR and GEPRUEFT = 'J'"),
                              {{QStringLiteral("NR"), LieferscheinNr}})
                             .toDouble();
        ta.festschreiben();
        return s;
    } catch (const std::exception& e) {
        melden(e);
        return 0;
    }
}
