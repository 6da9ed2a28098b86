#pragma once
// The positions that the price rows marked in the price choice of an
// article become, in marking order.
#include <QList>
#include <QString>

namespace auftragaktionen {

struct TPreiswahlZeile {
    QString ArtikelNr;
    QString Bezeichnung;
    QString Preisart;
    QString Wertart;
    QString Skontofaehig;
    int MehNr = 0;
    double Menge = 0;
    double Rabatt = 0;
    double Preismenge = 1;
    double Wert = 0;
};

// One row per sales price (PREISE.NUMMER, in marking order; unknown ones
// are passed over). A price of a price article becomes a row of that
// article: its description, quantity 1, its unit from the article master,
// price kind "P". Any other price becomes a row of the chosen article with
// the given quantity, unit and price kind and the article's description.
// Value kind, cash-discount flag, discount, price quantity and value come
// from the price row.
QList<TPreiswahlZeile> _Preiswahl_Zeilen(const QList<int>& PreisNummern, const QString& ArtikelNr, double Menge,
                                        int MehNr, const QString& Preisart);

} // namespace auftragaktionen
