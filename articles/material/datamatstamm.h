#pragma once
// T_dataMatstamm: the rules of the material master form kept apart from its
// controls: the values derived in a material record (format value with and
// without overhead, price from base price and surcharges, weight, factor),
// the recalculation that follows a changed field, the usage count and the
// delete check, and a new record's defaults. The form TFMatstamm creates
// one instance; the rules run on the form's MATSTAMM dataset.
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class DataSet;
class Transaction;
}

class T_dataMatstamm : public QObject {
    Q_OBJECT
public:
    explicit T_dataMatstamm(QObject* owner = nullptr);
    ~T_dataMatstamm() override;

    // "Wert des Formats (mit MGK)": FORMATPREIS / 100 x (MATGEM + 100)
    static double _Formatpreis_Mit_MGK(double FormatPreis, double MatGem);
    // GRUNDPREIS + the four surcharges
    static double _Preis_Aus_Zuschlaegen(double Grundpreis, double Legierung, double Schrott, double Folie,
                                         double Buersten);
    // FORMATPREIS / PREIS x PE / X x 1000 / Y x 1000 / Z rounded half to even
    // to six decimals (PE, X, Y, Z of 0 count as 1, 1000, 1000, 1); 0 when
    // FORMATPREIS or PREIS is 0
    static double _Faktor_Berechnen(double FormatPreis, double Preis, double PreisEinheit, double X, double Y,
                                    double Z);

    // the format value of the record (T_dataMaterial._Mat_rechne_Wert for
    // one format, rounded half to even to two decimals; its Fehler when it
    // could not be computed) and its weight (rounded to three decimals)
    static TErgebnis<double> _Formatwert(const mv::db::DataSet& Satz);
    static double _Gewicht(const mv::db::DataSet& Satz);

    // The recalculation after a field of the record changed (the record
    // is in edit or insert state): dimensions store format value and
    // weight when they differ, the factor the format value, the specific
    // weight the weight; a changed PREIS stores the format value and sets
    // PREISDATUM to today; base price or a surcharge set PREIS to their sum
    // (which runs the PREIS step); a stock unit fills an empty order unit.
    // A format value that cannot be computed stays as stored, with the
    // Fehler of the computation.
    static TErgebnis<> _Feld_Geaendert(mv::db::DataSet& Satz, const QString& Feld);

    // "Neu": the next number of generator MATSTAMM_MATERIALNR that no
    // material holds (the generator advances past numbers in use); Fehler
    // "Problem beim Prüfen der Materialnummer." when it cannot be drawn
    TErgebnis<int> _Neue_Materialnummer();
    // (a new material is made and a material deleted by the material
    // service: T_dataMaterial::_Material_Anlegen, _Material_Loeschen)

    // the number of supplier evaluations of the material (LIEFBEWERT kind
    // "M"); Fehler "Fehler beim Ermitteln der Lieferantenbewertungen."
    TErgebnis<int> _Bewertungen_Anzahl(int MaterialNr);

    // the number of articles using the material; Fehler "Problem beim
    // Ermitteln der Verwendung des Materials in Artikeln." with the error
    TErgebnis<int> _Anzahl_Verwendet(int MaterialNr);
    // Done when the material may be deleted. Used by articles: refused with
    // "Das Material kann nicht gelöscht werden,\r\nda es in n Artikeln
    // verwendet wird."; a count that failed is reported, the material counts
    // as in use and the answer is Abgebrochen.
    TErgebnis<> _Loeschen_Erlaubt(int MaterialNr);

    mv::db::Transaction* ta_Lesen;
    mv::db::Transaction* ta_Schreiben;
};
