// Purchase positions made from marked order positions.
#include "orders/aktionen/neuerbeleg.h"

#include <QDate>

#include <cmath>
#include <memory>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/zahlpruefung.h"
#include "orders/aktionen/positionsfolge.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/databestell.h"

namespace auftragaktionen {

int _Zusatzpreise_Anfuegen(int BestNr, int BestPos, int LiefNr, const QString& ArtikelNr, double Menge)
{
    if (!_dataBestell || BestNr <= 0 || ArtikelNr.trimmed().isEmpty())
        return 0;
    // the price-article rows of the article's purchase prices (of the
    // supplier when one is given, else of every supplier)
    if (!_dataArtikel)
        return -1;
    _dataArtikel->_Zusatzpreise_EK_Oeffnen(ArtikelNr.trimmed(), LiefNr, Menge);
    mv::db::Query* q = _dataArtikel->qryZusatzpreiseEK;
    if (!q->active())
        return -1;  // reported by the article service
    // read whole before writing: the price lookups below use the service's transaction
    struct Zeile {
        QString artikel, text;
        double preis, prozent, preismenge;
    };
    QList<Zeile> zeilen;
    for (q->first(); !q->eof(); q->next()) {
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
        T_dataBestell::_BestPos_Vorbelegen(b);
        b.BESTNR = BestNr;
        b.BESTPOS = BestPos;
        if (LiefNr > 0)
            b.LIEFNR = LiefNr;
        b.TEILENR = z.artikel;
        b.BMENGE = 1;
        b.KENNZEICHEN = QStringLiteral("P");
        b.EKPREIS = z.preis;
        b.PROZENT = z.prozent;
        // the price unit is a whole number here
        b.PREISEINH = _Ganzzahl_Begrenzt(std::round(z.preismenge > 0 ? z.preismenge : 1));
        b.FAKTOR_BESTME = 1;
        b.TEILEBEZ = z.text;
        b.LIEFERKZ = QStringLiteral("J");
        if (_dataGlobal) {
            b.SUMME = _dataGlobal->_Get_BestWert(b.TEILENR, b.KENNZEICHEN, 1, b.EKPREIS, b.PREISEINH, b.PROZENT, -1, -1);
            b.GESAMT = b.SUMME;
        }
        const int konto = _dataArtikel->_ART_GET_EKKONTO(z.artikel, LiefNr);
        if (konto > 0)
            b.KONTO = konto;
        b.MWSTPROZ = _dataArtikel->_ART_GET_EkUST(z.artikel, QString::number(LiefNr), heute);
        if (_dataBestell->_BestPos_Einfuegen(b) <= 0)
            return -1;
        ++geschrieben;
    }
    return geschrieben;
}

int _Bestellung_Anlegen(int LiefNr)
{
    if (!_dataBestell)
        return -1;
    return _dataBestell->_Belegkopf_Anlegen(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"), LiefNr);
}

int _Bestellpositionen_Anlegen(int BestNr, int LiefNr, const QList<int>& Nummern)
{
    if (!_dataBestell || BestNr <= 0)
        return -1;
    const TUebergabeListe liste = _Uebergabeliste(Nummern);
    int geschrieben = 0;
    for (const TUebergabePos& p : liste.Positionen) {
        TBestellposition b;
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
            bezeichnung = _dataGlobal
                              ->ExecuteScalar(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = :NR"),
                                              QString(), {{QStringLiteral("NR"), p.ArtikelNr}})
                              .toString();
        b.TEILEBEZ = bezeichnung.trimmed().isEmpty() ? p.ArtikelBez : bezeichnung;
        if (LiefNr > 0)
            b.LIEFNR = LiefNr;
        b.BMENGE = p.BMenge;
        if (_dataArtikel) {
            b.MWSTPROZ = _dataArtikel->_ART_GET_EkUST(p.ArtikelNr, QString::number(LiefNr),
                                                      QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            QString bestelltext;
            double preiseinheit = b.PREISEINH, prozent = b.PROZENT, preis = b.EKPREIS;
            _dataArtikel->_Art_Get_EKPreis(p.ArtikelNr, LiefNr, bestelltext, preiseinheit, prozent, preis, p.BMenge);
            b.EKPREIS = preis;
            b.PROZENT = prozent;
            b.PREISEINH = preiseinheit;
            // the supplier's order text is the purchase position's text
            if (!bestelltext.trimmed().isEmpty())
                b.TEILEBEZ = bestelltext;
        }
        double zuschlag = 0, netto = 0, gesamt = 0;
        T_dataGlobal::_Preis_Rabatt_Zuschlag(b.BMENGE, b.EKPREIS, b.PREISEINH, b.PROZENT, 0, zuschlag, netto, gesamt);
        b.SUMME = gesamt;
        b.GESAMT = gesamt;
        if (_dataBestell->_BestPos_Einfuegen(b) <= 0)
            return -1;
        ++geschrieben;
        // the article's additional purchase prices under the same number
        if (_Zusatzpreise_Anfuegen(BestNr, b.BESTPOS, LiefNr, p.ArtikelNr, p.BMenge) < 0)
            return -1;
    }
    return geschrieben;
}

} // namespace auftragaktionen
