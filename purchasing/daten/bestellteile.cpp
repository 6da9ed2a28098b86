// Part data, price and values of a purchase position.
#include <QDate>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/databestell.h"

using namespace datenzugriff;

// Reads the part's master data into p, by KENNZEICHEN "M" from MATSTAMM and otherwise from
// ARTIKEL, then adds price and value. False means no such part, with p unchanged. An error from
// the later steps leaves the fields written up to then in p.
TErgebnis<bool> T_dataBestell::_Teiledaten_Uebernehmen(TBestellposition& p, const QString& Belegart)
{
    const QString kz = p.KENNZEICHEN.trimmed().toUpper();
    std::unique_ptr<mv::db::Query> q;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    if (kz == QLatin1String("M")) {
        bool ok = false;
        const int nr = p.TEILENR.trimmed().toInt(&ok);
        // A TEILENR that is no number is looked up as 0. The empty AENDINDEX gives both queries
        // the columns the shared code below reads.
        q = abfrage(ta_Exec,
                    QStringLiteral("select m.MATBEZEICH as TEXT, m.BESTELL_ME, m.MEHNR, m.FAKTOR_BESTME, "
                                   "m.PREISMENGENEINHEIT as PME, cast(null as varchar(20)) as AENDINDEX from MATSTAMM m "
                                   "where m.MATERIALNR = :N"),
                    {{QStringLiteral("N"), ok ? nr : 0}});
    } else {
        // The first 2000 characters of the order text serve as the description, or ARTIKELBEZ when
        // they are blank.
        q = abfrage(ta_Exec,
                    QStringLiteral("select a.ARTIKELNR, coalesce(nullif(trim(cast(substring(a.BESTELLTEXT from 1 for "
                                   "2000) as varchar(2000))), ''), trim(a.ARTIKELBEZ)) as TEXT, a.BESTELL_ME, a.MEHNR, "
                                   "a.FAKTOR_BESTME, a.BESTELL_ME as PME, a.AENDINDEX from ARTIKEL a where "
                                   "trim(upper(a.ARTIKELNR)) = trim(upper(:N))"),
                    {{QStringLiteral("N"), p.TEILENR}});
    }
    q->open();
    if (q->eof())
        return false;
    p.TEILEBEZ = q->fieldByName(QStringLiteral("TEXT")).asString().trimmed();
    const int bestellMe = q->fieldByName(QStringLiteral("BESTELL_ME")).asInteger();
    // The order unit wins over the stock unit: BESTELL_ME 5 with MEHNR 2 gives 5, BESTELL_ME 0
    // gives 2, and -1 stands for no unit at all.
    p.MEHNR = bestellMe > 0 ? bestellMe : (q->fieldByName(QStringLiteral("MEHNR")).isNull()
                                               ? -1
                                               : q->fieldByName(QStringLiteral("MEHNR")).asInteger());
    const double faktor = q->fieldByName(QStringLiteral("FAKTOR_BESTME")).asDouble();
    p.FAKTOR_BESTME = faktor != 0 ? faktor : 1.0;
    p.PREISMENGENEINHEIT = q->fieldByName(QStringLiteral("PME")).isNull()
                               ? -1
                               : q->fieldByName(QStringLiteral("PME")).asInteger();
    if (kz != QLatin1String("M") && kz != QLatin1String("T")) {
        // The search ignores case and outer blanks, so the stored spelling is written back;
        // _Get_Anzahl_Preissaetze later compares the number as given.
        p.TEILENR = q->fieldByName(QStringLiteral("ARTIKELNR")).asString();
        const QString index = q->fieldByName(QStringLiteral("AENDINDEX")).asString();
        if (!index.trimmed().isEmpty())
            p.AENDERUNGSINDEX = index;
    }
    // Finished before the steps below, because _Get_Anzahl_Preissaetze, reached through
    // _Preis_Und_Wert, opens its own guard on the same ta_Exec.
    q->close();
    ta.festschreiben();
    if (kz == QLatin1String("M") && _dataMaterial) {
        const TErgebnis<int> status = _dataMaterial->_GetWPZ_Status(p.TEILENR.trimmed().toInt());
        if (!status)
            return status;
        p.WPZ_STATUS = *status;
    }
    if (kz != QLatin1String("T"))
        if (const TErgebnis<> wert = _Preis_Und_Wert(p, Belegart); !wert)
            return wert;
    return true;
}

// Leaves p untouched and hands back what it found; _Preis_Und_Wert does the writing. Documents
// other than "B", MKABRUF "J" and a blank part number get no search.
TErgebnis<TEinkaufspreis> T_dataBestell::_Preis_Suchen(const TBestellposition& p, const QString& Belegart)
{
    TEinkaufspreis e;
    if (Belegart.trimmed().toUpper() != QLatin1String("B") || p.MKABRUF == QLatin1String("J") || p.TEILENR.trimmed().isEmpty())
        return e;
    const QString kz = p.KENNZEICHEN.trimmed().toUpper();
    // Start values from the position, so whatever the price call does not set stays as it was.
    double preis = p.EKPREIS, prozent = p.PROZENT, preisEinh = p.PREISEINH;
    // a price that cannot be read is the answer
    if (kz == QLatin1String("M")) {
        if (_dataMaterial && _Get_Anzahl_Preissaetze(QStringLiteral("M"), p.TEILENR) > 0) {
            const TErgebnis<> gelesen = _dataMaterial->_Mat_Get_EKPreis(p.TEILENR.trimmed().toInt(), p.LIEFNR, p.BMENGE,
                                                                        preis, prozent, preisEinh, e.Text);
            if (!gelesen)
                return gelesen;
            e.Gefunden = true;
        }
    } else if (_dataArtikel && _Get_Anzahl_Preissaetze(QStringLiteral("A"), p.TEILENR) > 0) {
        // Text, price unit, percentage and price come in another order here than in the material
        // call; as three of them are doubles, a swap would compile unnoticed.
        const TErgebnis<> gelesen =
            _dataArtikel->_Art_Get_EKPreis(p.TEILENR, p.LIEFNR, e.Text, preisEinh, prozent, preis, p.BMENGE);
        if (!gelesen)
            return gelesen;
        e.Gefunden = true;
    }
    if (e.Gefunden) {
        e.Preis = preis;
        e.Prozent = prozent;
        // A price unit of 0 becomes 1, while 100 stays 100.
        e.PreisEinh = preisEinh != 0 ? preisEinh : 1;
    }
    e.Text = e.Text.trimmed();
    return e;
}

// GESAMT is the value of the whole quantity, SUMME that of the part still to come: BMENGE 10 and
// LMenge 4 value 10 and 6. With BMENGE 0 both keep their old values.
TErgebnis<> T_dataBestell::_Positionswert_Berechnen(TBestellposition& p, double LMenge)
{
    if (!_dataGlobal || p.BMENGE == 0)
        return {};
    const QString kz = p.KENNZEICHEN.trimmed().toUpper();
    // Uses the price fields as they stand in p, so these must be set before the call.
    const auto wert = [&](double menge) {
        return _dataGlobal->_Get_BestWert(p.TEILENR, kz, menge, p.EKPREIS, p.PREISEINH, p.PROZENT, p.MEHNR,
                                          p.PREISMENGENEINHEIT);
    };
    const TErgebnis<double> gesamt = wert(p.BMENGE);
    if (!gesamt)
        return gesamt;
    const TErgebnis<double> offen = LMenge == 0 ? gesamt : wert(p.BMENGE - LMenge);
    if (!offen)
        return offen;
    // Written after both values are known, so an error leaves neither field changed.
    p.GESAMT = *gesamt;
    p.SUMME = *offen;
    return {};
}

// The price goes into p first because the value at the end is worked out from it.
TErgebnis<> T_dataBestell::_Preis_Und_Wert(TBestellposition& p, const QString& Belegart)
{
    const TErgebnis<TEinkaufspreis> gesucht = _Preis_Suchen(p, Belegart);
    if (!gesucht)
        return gesucht;
    const TEinkaufspreis& e = *gesucht;
    if (e.Gefunden) {
        p.EKPREIS = e.Preis;
        p.PROZENT = e.Prozent;
        p.PREISEINH = e.PreisEinh;
    }
    if (!e.Text.isEmpty())
        p.TEILEBEZ = e.Text;
    // the purchase account and input tax of the part from the supplier, on
    // every kind of document
    if (_dataArtikel && !p.TEILENR.trimmed().isEmpty()) {
        // an account or rate that cannot be read is the answer (the
        // position keeps its own)
        const TErgebnis<int> konto = _dataArtikel->_ART_GET_EKKONTO(p.TEILENR.trimmed(), p.LIEFNR);
        if (!konto)
            return konto;
        const TErgebnis<double> ust = _dataArtikel->_ART_GET_EkUST(
            p.TEILENR.trimmed(), QString::number(p.LIEFNR), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        if (!ust)
            return ust;
        // An account of 0 or below keeps the position's own; the tax rate is taken over even when
        // it is 0.
        if (*konto > 0)
            p.KONTO = *konto;
        p.MWSTPROZ = *ust;
    }
    // Nothing counts as delivered here, so SUMME equals GESAMT.
    if (p.BMENGE > 0)
        return _Positionswert_Berechnen(p, 0);
    return {};
}
