// Purchase positions made from marked order positions.
#include "orders/aktionen/neuerbeleg.h"

#include <QDate>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "orders/aktionen/positionsfolge.h"
#include "purchasing/daten/databestell.h"

namespace auftragaktionen {

TErgebnis<int> _Bestellung_Anlegen(int LiefNr)
{
    if (!_dataBestell)
        return TErgebnis<>::Fehler(QStringLiteral("Es konnte keine neue Bestellungerzeugt werden.\r\nBitte versuchen Sie "
                                                  "es noch einmal."));
    return _dataBestell->_Belegkopf_Anlegen(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"), LiefNr);
}

// No transaction spans the loop, and a failure is returned in place of the count, so the caller
// does not learn how many positions were already written.
TErgebnis<int> _Bestellpositionen_Anlegen(int BestNr, int LiefNr, const QList<int>& Nummern)
{
    if (!_dataBestell || BestNr <= 0)
        return TErgebnis<>::Abgebrochen();
    // Lfd is assigned after unknown numbers are dropped, so BESTPOS has no gaps: with the second
    // of three numbers unknown, the others become 1 and 2.
    const TUebergabeListe liste = _Uebergabeliste(Nummern);
    int geschrieben = 0;
    for (const TUebergabePos& p : liste.Positionen) {
        TBestellposition b;
        // Has to come first, because the assignments below replace its defaults. Price, percent
        // and price unit keep these defaults when _dataArtikel is not there.
        T_dataBestell::_BestPos_Vorbelegen(b);
        b.BESTNR = BestNr;
        b.BESTPOS = p.Lfd;
        b.AUFTRAGNR = p.AuftragNr;
        b.AUFPOS = p.AufPos;
        b.MEHNR = p.MehNr;
        b.AUFART = QStringLiteral("K");
        b.TEILENR = p.ArtikelNr;
        b.KENNZEICHEN = QStringLiteral("A");
        QString bezeichnung;
        if (_dataGlobal && !p.ArtikelNr.isEmpty())
            // not to be read: the position's own description
            bezeichnung = _dataGlobal
                              ->_Wert_Lesen(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = :NR"),
                                            QString(), {{QStringLiteral("NR"), p.ArtikelNr}})
                              .wertOder(QString())
                              .toString();
        // A blank description from the article master counts as none, so the position's own text
        // is used.
        b.TEILEBEZ = bezeichnung.trimmed().isEmpty() ? p.ArtikelBez : bezeichnung;
        // Without a supplier the preset LIEFNR stays, while the tax and price lookups below still
        // receive LiefNr as passed.
        if (LiefNr > 0)
            b.LIEFNR = LiefNr;
        b.BMENGE = p.BMenge;
        if (_dataArtikel) {
            // a rate or price that cannot be read is answered and writes no position with 0
            const TErgebnis<double> ust = _dataArtikel->_ART_GET_EkUST(
                p.ArtikelNr, QString::number(LiefNr), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            if (!ust)
                return ust;
            b.MWSTPROZ = *ust;
            QString bestelltext;
            // The lookup works on copies that start from the presets; they go back into b only
            // after it succeeded.
            double preiseinheit = b.PREISEINH, prozent = b.PROZENT, preis = b.EKPREIS;
            const TErgebnis<> ekpreis =
                _dataArtikel->_Art_Get_EKPreis(p.ArtikelNr, LiefNr, bestelltext, preiseinheit, prozent, preis, p.BMenge);
            if (!ekpreis)
                return ekpreis;
            b.EKPREIS = preis;
            b.PROZENT = prozent;
            b.PREISEINH = preiseinheit;
            // the supplier's order text is the purchase position's text
            if (!bestelltext.trimmed().isEmpty())
                b.TEILEBEZ = bestelltext;
        }
        double zuschlag = 0, netto = 0, gesamt = 0;
        // Must follow the price lookup, since the line value is computed from the price, unit and
        // percent found there.
        T_dataGlobal::_Preis_Rabatt_Zuschlag(b.BMENGE, b.EKPREIS, b.PREISEINH, b.PROZENT, 0, zuschlag, netto, gesamt);
        b.SUMME = gesamt;
        b.GESAMT = gesamt;
        // The number itself is not needed; on failure only the error part is passed on.
        if (const TErgebnis<int> nr = _dataBestell->_BestPos_Einfuegen(b); !nr)
            return TErgebnis<>(nr);
        // Counted before the additional prices are written. If those fail, the article position
        // just inserted remains, although the call returns the failure.
        ++geschrieben;
        // the article's additional purchase prices under the same number
        const TErgebnis<> zusatz =
            _dataBestell->_Zusatzpreise_Einfuegen(BestNr, b.BESTPOS, LiefNr, p.ArtikelNr, p.BMenge);
        if (!zusatz)
            return zusatz;
    }
    return geschrieben;
}

} // namespace auftragaktionen
