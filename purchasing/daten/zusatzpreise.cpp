// The additional purchase prices of an article as price positions of a
// purchase document.
#include <QDate>

#include <cmath>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/util/zahlpruefung.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "purchasing/daten/databestell.h"

// Reads the additional prices of an article that apply to the supplier and quantity, then inserts
// one position with mark P for each under the article's own BESTPOS. Returns the number written, 0
// without a document number or article. The first failure ends the loop and is returned in place
// of the count.
TErgebnis<int> T_dataBestell::_Zusatzpreise_Einfuegen(int BestNr, int BestPos, int LiefNr, const QString& ArtikelNr,
                                                      double Menge)
{
    if (BestNr <= 0 || ArtikelNr.trimmed().isEmpty())
        return 0;
    if (!_dataArtikel)
        return TErgebnis<>::Abgebrochen();
    const TErgebnis<> geoeffnet = _dataArtikel->_Zusatzpreise_EK_Oeffnen(ArtikelNr.trimmed(), LiefNr, Menge);
    if (!geoeffnet)
        return geoeffnet;
    mv::db::Query* q = _dataArtikel->qryZusatzpreiseEK;
    // Opening can report success and still leave the query closed. This is passed on as cancelled,
    // not as 0 prices found.
    if (!q->active())
        return TErgebnis<>::Abgebrochen();
    // read whole before writing: the price lookups below use the article
    // service's transaction
    struct Zeile {
        QString artikel, text;
        double preis, prozent, preismenge;
    };
    QList<Zeile> zeilen;
    for (q->first(); !q->eof(); q->next()) {
        // The order text goes before the article's name. One made up of blanks counts as empty.
        const QString bestelltext = q->fieldByName(QStringLiteral("CBESTELLTEXT")).asString();
        zeilen << Zeile{q->fieldByName(QStringLiteral("CPREISARTIKELNR")).asString().trimmed(),
                        bestelltext.trimmed().isEmpty()
                            ? q->fieldByName(QStringLiteral("CPREISARTIKELBEZEICHNUNG")).asString()
                            : bestelltext,
                        q->fieldByName(QStringLiteral("FPREIS")).asDouble(),
                        q->fieldByName(QStringLiteral("FPROZENT")).asDouble(),
                        q->fieldByName(QStringLiteral("FPREISMENGE")).asDouble()};
    }
    q->close();
    int geschrieben = 0;
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (const Zeile& z : std::as_const(zeilen)) {
        TBestellposition b;
        _BestPos_Vorbelegen(b);
        b.BESTNR = BestNr;
        b.BESTPOS = BestPos;
        // Without a supplier the default from _BestPos_Vorbelegen stays.
        if (LiefNr > 0)
            b.LIEFNR = LiefNr;
        b.TEILENR = z.artikel;
        // Charged once per article position: Menge decides which prices apply but does not
        // multiply them.
        b.BMENGE = 1;
        b.KENNZEICHEN = QStringLiteral("P");
        b.EKPREIS = z.preis;
        b.PROZENT = z.prozent;
        // the price unit is a whole number here
        b.PREISEINH = _Ganzzahl_Begrenzt(std::round(z.preismenge > 0 ? z.preismenge : 1));
        b.FAKTOR_BESTME = 1;
        b.TEILEBEZ = z.text;
        b.LIEFERKZ = QStringLiteral("J");
        // Calculated before the insert, so a failure here stores nothing for this row. Without
        // _dataGlobal both amounts keep their defaults.
        if (_dataGlobal) {
            const TErgebnis<double> wert =
                _dataGlobal->_Get_BestWert(b.TEILENR, b.KENNZEICHEN, 1, b.EKPREIS, b.PREISEINH, b.PROZENT, -1, -1);
            if (!wert)
                return wert;
            b.SUMME = *wert;
            b.GESAMT = b.SUMME;
        }
        // an account or rate that cannot be read is the answer: no position is written with 0
        const TErgebnis<int> konto = _dataArtikel->_ART_GET_EKKONTO(z.artikel, LiefNr);
        if (!konto)
            return konto;
        const TErgebnis<double> ust = _dataArtikel->_ART_GET_EkUST(z.artikel, QString::number(LiefNr), heute);
        if (!ust)
            return ust;
        // An account of 0 means no rule was found and leaves the default in place. The tax rate is
        // stored in any case, since 0 percent is a valid rate.
        if (*konto > 0)
            b.KONTO = *konto;
        b.MWSTPROZ = *ust;
        // The inserted position's result is used for its failure alone.
        if (const TErgebnis<int> nr = _BestPos_Einfuegen(b); !nr)
            return TErgebnis<>(nr);
        ++geschrieben;
    }
    return geschrieben;
}
