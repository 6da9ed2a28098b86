// The shipping-cost rows of a delivery note.
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shipping/daten/datalieferscheinkunde.h"

using namespace datenzugriff;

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
            if (!bestaetigt(QStringLiteral("Der Versandkostenartikel '") + ArtikelNr
                            + QStringLiteral("' ist bereits in den Versandkosten enthalten.") + QStringLiteral("\r\n")
                            + QStringLiteral("\r\n") + QStringLiteral("Möchten Sie den Artikel dennoch hinzufügen?")))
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
                                  ":POS, :A, 1, :W, :G, :ANWENDER, current_timestamp)"),
                   {{QStringLiteral("N"), nummer},
                    {QStringLiteral("NR"), LieferscheinNr},
                    {QStringLiteral("POS"), zeilen + 1},
                    {QStringLiteral("A"), ArtikelNr},
                    {QStringLiteral("W"), wertNeu},
                    // a row with a value is to be invoiced, as a value typed later makes it
                    {QStringLiteral("G"), wertNeu != 0 ? QStringLiteral("J") : QStringLiteral("N")},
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

bool T_dataLieferscheinKunde::_Versandkosten_Zeile_Loeschen(int Nummer)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const int n = ausfuehren(ta_Exec, QStringLiteral("delete from LIEFERSCHEIN_VERSANDKOSTEN where NUMMER = :N"),
                                 {{QStringLiteral("N"), Nummer}});
        ta.festschreiben();
        return n > 0;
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

int T_dataLieferscheinKunde::_Vorgabe_Versandkosten(int LieferscheinNr)
{
    QList<QPair<QString, double>> vorgaben;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const QString kunde = wert(ta_View, QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"),
                                   {{QStringLiteral("NR"), LieferscheinNr}})
                                  .toString()
                                  .trimmed();
        auto q = abfrage(ta_View,
                         QStringLiteral("select A.ARTIKELNR, coalesce(P.WERT, 0.0) as WERT from ARTIKEL A left outer join "
                                        "PREISE P on ((P.ARTIKELNR = A.ARTIKELNR) and (P.KUNDENNR = :KundenNr)) "
                                        "where (A.VORGABE_FUER_LIEFERSCHEIN = 'J') order by A.ARTIKELNR"),
                         {{QStringLiteral("KundenNr"), kunde.isEmpty() ? QVariant() : QVariant(kunde)}});
        q->open();
        for (; !q->eof(); q->next())
            vorgaben.append({q->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                             q->fieldByName(QStringLiteral("WERT")).asFloat()});
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        melden(e);
        return 0;
    }
    int n = 0;
    for (const auto& [artikel, wert] : vorgaben)
        if (_Versandkosten_Hinzufuegen(LieferscheinNr, artikel, wert) > 0)
            ++n;
    return n;
}

int T_dataLieferscheinKunde::_Versandart_Versandkosten(int LieferscheinNr)
{
    QString artikel;
    double betrag = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select va.PREISARTIKELNR, va.BETRAG from LIEFKOPF L join VERSANDARTEN va on "
                                        "(va.NUMMER = L.VERSANDARTNR) where L.LIEFSCHNR = :NR and L.VERSANDARTNR <> 0"),
                         {{QStringLiteral("NR"), LieferscheinNr}});
        q->open();
        if (!q->eof()) {
            artikel = q->fieldByName(QStringLiteral("PREISARTIKELNR")).asString().trimmed();
            betrag = q->fieldByName(QStringLiteral("BETRAG")).asFloat();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        melden(e);
        return 0;
    }
    return artikel.isEmpty() ? 0 : _Versandkosten_Hinzufuegen(LieferscheinNr, artikel, betrag);
}
