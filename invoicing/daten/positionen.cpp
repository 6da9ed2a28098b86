// Invoice positions: the direct insertion of the take-overs, the totals,
// deleting a position and the one-time prices.
#include <QDate>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/meldung.h"
#include "invoicing/daten/rechenregeln.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace stammdaten;
using rechnung_intern::hinweis;
using rechnung_intern::melden;

namespace {

T_dataArtikel* artikeldienst()
{
    if (!_dataArtikel)
        new T_dataArtikel(_dataGlobal ? static_cast<QObject*>(_dataGlobal) : nullptr);
    return _dataArtikel;
}

} // namespace

int T_dataRechnung::_Max_RechPos(int RechNr)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const int n = wert(ta_View, QStringLiteral("select coalesce(max(RECHPOS), 0) from RECHPOS where RECHNR = :NR"),
                       {{QStringLiteral("NR"), RechNr}})
                      .toInt();
    ta.festschreiben();
    return n;
}

int T_dataRechnung::_Neue_RechnungsPos_Direkt(int RechNr, const TNeueRechPos& p)
{
    // customer and country of the head for the account and the VAT rate
    QString kunde, land;
    {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select rk.KUNDENNR, k.LAND from RECHKOPF rk left join KUNDEN k on "
                                        "(k.KUNDENNR = rk.KUNDENNR) where rk.RECHNR = :NR"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        if (!q->eof()) {
            kunde = q->fieldByName(QStringLiteral("KUNDENNR")).asString();
            land = q->fieldByName(QStringLiteral("LAND")).asString();
        }
        q->close();
        ta.festschreiben();
    }
    int konto = 0;
    QString ustCode;
    double ustSatz = 0;
    int ustNr = 0;
    if (!p.ARTIKELNR.isEmpty()) {
        T_dataArtikel* a = artikeldienst();
        konto = a->_ART_GET_ERLOESKTO(p.ARTIKELNR, kunde);
        if (!a->_Art_Get_USt(p.ARTIKELNR, kunde, ustCode, ustSatz, ustNr, land,
                             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))) {
            ustCode.clear();
            ustSatz = 0;
            ustNr = 0;
        }
    }
    const TRechPosWerte w = _Rechne_Position_Werte(p.RMENGE, p.EPREIS, p.PREISMENGE, p.RABATT, ustSatz);
    int snStart = 0, snEnde = 0, hnStart = 0, hnEnde = 0;
    if (p.LIEFERSCHEINNR > 0 && p.LIEFERSCHEINPOS > 0) {
        _Get_SerienNr_HerstellerNr(p.LIEFERSCHEINNR, p.LIEFERSCHEINPOS, snStart, snEnde, hnStart, hnEnde);
        snEnde = _Nummernbereich_Ende(snStart, p.RMENGE, snEnde);
        hnEnde = _Nummernbereich_Ende(hnStart, p.RMENGE, hnEnde);
    }
    int nummer = 0;
    {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto n = prozedur(ta_Exec, QStringLiteral("RECHPOS_NEXTNUMMER"));
        n->execProc();
        nummer = n->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ta.festschreiben();
    }
    using rechnung_intern::oderNull;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    ausfuehren(ta_Exec,
               QStringLiteral("insert into Rechpos (NUMMER, RECHNR, RECHPOS, AUFTRAGNR, AUFPOS, PREISART, RMENGE, MEHNR, "
                              "ARTIKELBEZ, ARTIKELNR, EPREIS, RABATT, GPREIS, MWST, GPREISBRUTTO, MWSTPROZ, BESTELLNR, "
                              "SKONTOFAEHIG, ERLOESKONTO, BEMERKUNG, SATZNR, LIEFERSCHEINNR, LIEFERSCHEINPOS, "
                              "PREISMENGE, BESTPOS, MWSTNR, MWSTFIBUCODE, SN_START, SN_ENDE, HN_START, HN_ENDE) values "
                              "(:NUMMER, :RECHNR, :RECHPOS, :AUFTRAGNR, :AUFPOS, :PREISART, :RMENGE, :MEHNR, "
                              ":ARTIKELBEZ, :ARTIKELNR, :EPREIS, :RABATT, :GPREIS, :MWST, :GPREISBRUTTO, :MWSTPROZ, "
                              ":BESTELLNR, :SKONTOFAEHIG, :ERLOESKONTO, :BEMERKUNG, :SATZNR, :LIEFERSCHEINNR, "
                              ":LIEFERSCHEINPOS, :PREISMENGE, :BESTPOS, :MWSTNR, :MWSTFIBUCODE, :SN_START, :SN_ENDE, "
                              ":HN_START, :HN_ENDE)"),
               {{QStringLiteral("NUMMER"), nummer},
                {QStringLiteral("RECHNR"), RechNr},
                {QStringLiteral("RECHPOS"), p.RECHPOS},
                {QStringLiteral("AUFTRAGNR"), oderNull(p.AUFTRAGNR)},
                {QStringLiteral("AUFPOS"), oderNull(p.AUFPOS)},
                {QStringLiteral("PREISART"), p.PREISART},
                {QStringLiteral("RMENGE"), p.RMENGE},
                {QStringLiteral("MEHNR"), oderNull(p.MEHNR)},
                {QStringLiteral("ARTIKELBEZ"), oderNull(p.ARTIKELBEZ)},
                {QStringLiteral("ARTIKELNR"), oderNull(p.ARTIKELNR)},
                {QStringLiteral("EPREIS"), p.EPREIS},
                {QStringLiteral("RABATT"), p.RABATT},
                {QStringLiteral("GPREIS"), w.GPREIS},
                {QStringLiteral("MWST"), w.MWST},
                {QStringLiteral("GPREISBRUTTO"), w.GPREISBRUTTO},
                {QStringLiteral("MWSTPROZ"), ustSatz},
                {QStringLiteral("BESTELLNR"), oderNull(p.BESTELLNR)},
                {QStringLiteral("SKONTOFAEHIG"), p.SKONTOFAEHIG.isEmpty() ? QStringLiteral("J") : p.SKONTOFAEHIG},
                {QStringLiteral("ERLOESKONTO"), oderNull(konto)},
                {QStringLiteral("BEMERKUNG"), oderNull(p.BEMERKUNG)},
                {QStringLiteral("SATZNR"), oderNull(p.SATZNR)},
                {QStringLiteral("LIEFERSCHEINNR"), oderNull(p.LIEFERSCHEINNR)},
                {QStringLiteral("LIEFERSCHEINPOS"), oderNull(p.LIEFERSCHEINPOS)},
                {QStringLiteral("PREISMENGE"), p.PREISMENGE},
                {QStringLiteral("BESTPOS"), p.BESTPOS},
                {QStringLiteral("MWSTNR"), oderNull(ustNr)},
                {QStringLiteral("MWSTFIBUCODE"), oderNull(ustCode)},
                {QStringLiteral("SN_START"), oderNull(snStart)},
                {QStringLiteral("SN_ENDE"), snStart > 0 ? QVariant(snEnde) : QVariant()},
                {QStringLiteral("HN_START"), oderNull(hnStart)},
                {QStringLiteral("HN_ENDE"), hnStart > 0 ? QVariant(hnEnde) : QVariant()}});
    ta.festschreiben();
    return nummer;
}

bool T_dataRechnung::_Rechne_Summen(int RechNr, bool* Hinweis)
{
    if (Hinweis)
        *Hinweis = false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select NUMMER, RMENGE, EPREIS, PREISMENGE, RABATT, MWSTPROZ, GPREIS, MWST, "
                                        "SN_START, SN_ENDE, HN_START, HN_ENDE from RECHPOS where RECHNR = :NR "
                                        "order by RECHNR, RECHPOS, NUMMER"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        QList<TRechSummenZeile> zeilen;
        struct Aenderung {
            int nummer;
            TRechPosWerte w;
            int snEnde, hnEnde;
        };
        QList<Aenderung> aenderungen;
        for (; !q->eof(); q->next()) {
            auto f = [&](const char* n) -> mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
            const TRechPosWerte w = _Rechne_Position_Werte(f("RMENGE").asDouble(), f("EPREIS").asDouble(),
                                                           f("PREISMENGE").asDouble(), f("RABATT").asDouble(),
                                                           f("MWSTPROZ").asDouble());
            const int snEnde = _Nummernbereich_Ende(f("SN_START").asInteger(), f("RMENGE").asDouble(),
                                                    f("SN_ENDE").asInteger());
            const int hnEnde = _Nummernbereich_Ende(f("HN_START").asInteger(), f("RMENGE").asDouble(),
                                                    f("HN_ENDE").asInteger());
            if (f("GPREIS").isNull() || f("GPREIS").asDouble() != w.GPREIS || f("MWST").asDouble() != w.MWST
                || snEnde != f("SN_ENDE").asInteger() || hnEnde != f("HN_ENDE").asInteger())
                aenderungen.append({f("NUMMER").asInteger(), w, snEnde, hnEnde});
            zeilen.append({w.GPREIS, f("MWSTPROZ").asDouble()});
        }
        q->close();
        for (const Aenderung& a : aenderungen)
            ausfuehren(ta_Exec,
                       QStringLiteral("update RECHPOS set GPREIS = :G, MWST = :M, GPREISBRUTTO = :B, "
                                      "SN_ENDE = iif(coalesce(SN_START, 0) > 0, :SN, SN_ENDE), "
                                      "HN_ENDE = iif(coalesce(HN_START, 0) > 0, :HN, HN_ENDE) where NUMMER = :NUMMER"),
                       {{QStringLiteral("G"), a.w.GPREIS},
                        {QStringLiteral("M"), a.w.MWST},
                        {QStringLiteral("B"), a.w.GPREISBRUTTO},
                        {QStringLiteral("SN"), a.snEnde},
                        {QStringLiteral("HN"), a.hnEnde},
                        {QStringLiteral("NUMMER"), a.nummer}});
        const TRechSummen s = _Rechne_Summen_Werte(zeilen);
        ausfuehren(ta_Exec,
                   QStringLiteral("update RECHKOPF set NETTOSUMME = :N, MWST = :M, GESAMT = :G, MWSTPROZ = :P "
                                  "where RECHNR = :NR"),
                   {{QStringLiteral("N"), s.NETTOSUMME},
                    {QStringLiteral("M"), s.MWST},
                    {QStringLiteral("G"), s.GESAMT},
                    {QStringLiteral("P"), s.MWSTPROZ},
                    {QStringLiteral("NR"), RechNr}});
        ta.festschreiben();
        if (Hinweis)
            *Hinweis = s.VerschiedeneSaetze;
        return true;
    } catch (const std::exception& e) {
        melden(QStringLiteral("TFRechnung._Rechne_Summen()"),
               QStringLiteral("Fehler beim Berechnen der Rechnungssummen.\r\n") + fehlerText(e), e);
        return false;
    }
}

bool T_dataRechnung::_Position_Loeschen(int Nummer)
{
    try {
        int rechNr = 0, satzNr = 0, auftragNr = 0;
        double gpreis = 0;
        {
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            auto q = abfrage(ta_View,
                             QStringLiteral("select rp.RECHNR, rp.SATZNR, rp.AUFTRAGNR, rp.GPREIS, rk.EXPORTIERT, "
                                            "rk.STORNO from RECHPOS rp join RECHKOPF rk on (rk.RECHNR = rp.RECHNR) "
                                            "where rp.NUMMER = :NUMMER"),
                             {{QStringLiteral("NUMMER"), Nummer}});
            q->open();
            if (q->eof()) {
                ta.festschreiben();
                return false;
            }
            if (q->fieldByName(QStringLiteral("EXPORTIERT")).asString() == QLatin1String("J")) {
                ta.festschreiben();
                hinweis(QStringLiteral("Die Rechnung wurde bereits in die FiBu übernommen !\n\rLöschen ist deshalb nicht "
                                       "mehr möglich !!!"));
                return false;
            }
            rechNr = q->fieldByName(QStringLiteral("RECHNR")).asInteger();
            satzNr = q->fieldByName(QStringLiteral("SATZNR")).asInteger();
            auftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
            gpreis = q->fieldByName(QStringLiteral("GPREIS")).asDouble();
            q->close();
            ta.festschreiben();
        }
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // the stored amount, bound as a number (never the displayed text)
        if (satzNr > 0 && auftragNr > 0)
            ausfuehren(ta_Exec,
                       QStringLiteral("update AUFPOS set RECHNUNGSWERT = coalesce(RECHNUNGSWERT, 0) - :GPREIS "
                                      "where NUMMER = :SATZNR"),
                       {{QStringLiteral("GPREIS"), gpreis}, {QStringLiteral("SATZNR"), satzNr}});
        ausfuehren(ta_Exec, QStringLiteral("delete from RECHPOS where NUMMER = :NUMMER"),
                   {{QStringLiteral("NUMMER"), Nummer}});
        ta.festschreiben();
        if (satzNr > 0 && auftragNr <= 0) {
            QString berechnet;
            artikeldienst()->_Preis_Vk_Berechnet(satzNr, berechnet, -gpreis);
        }
        _Rechne_Summen(rechNr);
        return true;
    } catch (const std::exception& e) {
        melden(QStringLiteral("TFRechnung._Position_Loeschen()"), QStringLiteral("Problem beim Anpassen von GPreis."), e);
        return false;
    }
}

void T_dataRechnung::_Preise_Berechnet_Setzen(int RechNr)
{
    QList<QPair<int, double>> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select SATZNR, GPREIS from RECHPOS where RECHNR = :NR and SATZNR > 0 "
                                        "order by RECHPOS, NUMMER"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        for (; !q->eof(); q->next())
            zeilen.append({q->fieldByName(QStringLiteral("SATZNR")).asInteger(),
                           q->fieldByName(QStringLiteral("GPREIS")).asDouble()});
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        melden(QStringLiteral("TFRechnung._Preise_Berechnet_Setzen()"),
               QStringLiteral("Problem beim Ermitteln der Rechnungspositionen."), e);
        return;
    }
    for (const auto& z : zeilen) {
        QString berechnet;
        artikeldienst()->_Preis_Vk_Berechnet(z.first, berechnet, z.second);
    }
}
