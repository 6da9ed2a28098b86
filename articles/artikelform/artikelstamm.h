#pragma once
// TArtikelstamm: the rules of the article form that need no window: the
// proposal of a new number, the delete checks of an article, the
// reorder level and the available stock. Database errors are reported
// through the problem report of the program-wide data module under the
// routine's label; the failure values are named at each routine.
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// The stock figures of an article that make its available stock.
struct TBestandszahlen {
    double Bestand = 0;
    double Reserviert = 0;
    double Mindestbestand = 0;
    // "Mindestbestand freigeben": the minimum is not held back
    bool MindestbestandFreigeben = false;
    double Bestellt = 0;
    double InFertigung = 0;
};

class TArtikelstamm : public QObject {
    Q_OBJECT
public:
    explicit TArtikelstamm(QObject* owner = nullptr);
    ~TArtikelstamm() override;

    // prefix + number of the procedure + suffix, drawn again while an
    // article of that number exists; empty when no free number was found,
    // the number's Fehler when none could be drawn
    TErgebnis<QString> Neue_Artikelnummer();

    // Why the article cannot be deleted: it is used in customer-order
    // positions or is a part of another article's bill of materials. Empty
    // when it may go. A failed count refuses too (fail closed): Fehler
    // "Problem beim Ermitteln der Verwendungen des Artikels.".
    // (the delete itself is the article service's T_dataArtikel::_Artikel_Loeschen)
    TErgebnis<QString> Loeschen_Verweigert(const QString& ArtikelNr);

    // the issues (negative quantities) of the article booked from Von to
    // Bis, summed (negative); Fehler "Problem beim Ermitteln der Lagerabgänge."
    TErgebnis<double> Abgaenge(const QString& ArtikelNr, const QDateTime& Von, const QDateTime& Bis);
    // reorder level: lead time × (issues of the year / 360) × −1, rounded to
    // a whole number as the form writes it
    static double Meldebestand(int Durchlaufzeit, double SummeAbgaenge);
    // stock − reserved − minimum (unless released) + ordered + in production
    static double Verfuegbarer_Bestand(const TBestandszahlen& Z);

    mv::db::Transaction* ta_Exec;

private:
    // the refusal text of the counts in the running transaction
    QString verweigert(const QString& ArtikelNr);
};
