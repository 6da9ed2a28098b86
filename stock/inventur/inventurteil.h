#pragma once
// A part as the counting entry dialog shows it before it is added to a
// count list: master data, unit, master location and the stock and batch
// of its latest movement at a given location.
#include <QString>

namespace mv::db {
class Transaction;
}

struct TInventurTeil {
    QString TeileArt;  // "A" or "M"
    QString TeileNr;
    QString Bezeichnung;
    int MehNr = 0;
    QString MengEinh;
    int StammlagerNr = 0;
    QString Stammlager;
    QString Werkstoff;
    QString Format;
    double FormatX = 0, FormatY = 0, FormatZ = 0;
    double Formatwert = 0;
    double Bestand = 0;
    int ChargenNr = 0;
    // "X x Y x Z" for a material, "<Keine Formatangabe>" for an article
    QString Masse() const;
};

class TInventurTeilLesen {
public:
    explicit TInventurTeilLesen(mv::db::Transaction* transaktion);
    // false for an unknown part or a material number that is no number
    bool _Teil_Lesen(const QString& TeileArt, const QString& TeileNr, int LagerortNr, TInventurTeil& Teil);

private:
    mv::db::Transaction* m_t;
};
