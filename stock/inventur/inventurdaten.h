#pragma once
// The data of one open count list as the stocktaking form works on it: the
// head, the lines with their joined texts, counting, resetting, zeroing,
// the done mark, adding a part and deleting the list. Each change is
// committed when it is made.
#include <QDateTime>
#include <functional>
#include <QList>
#include <QString>
#include <QVariant>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TInventurKopf {
    int Nummer = 0;
    int Jahr = 0;
    QString Titel;
    QString Erledigt;
    QString FilterBeschreibung;
    QString Auswertungsliste;
    QString ListeFuerTeileart;
    QString NurKopfliste;
    QString TitelPda;
    // the list type as the form's title names it
    QString Listenart() const;
};

struct TInventurZeile {
    int Nummer = 0;
    int LagerortNr = 0;
    QString Lagerort;
    QString LagerortPfad;
    int BaumIndex = 0;
    QString TeileArt;
    QString TeileNr;  // empty: a location header line
    QString Bezeichnung;
    QString MengEinh;
    int ChargenNummer = 0;
    double Bestand = 0;
    QVariant Menge;  // null: not counted
    QDateTime ErfasstDatum;
    int ErfasstPersNr = 0;
    QDateTime GebuchtDatum;
    int GebuchtPersNr = 0;
    QString GebuchtName;
    QString GebuchtErledigt;
    int FehlerNr = 0;
    int LagerbewNummer = 0;
    double BewertungGrad = 100;
    // the format value of a material line (without overhead) and its
    // total for the counted quantity
    double Formatwert = 0;
    double FormatwertGesamt = 0;
    bool Kopfzeile() const { return TeileNr.isEmpty(); }
};

class TInventurDaten {
public:
    explicit TInventurDaten(mv::db::Transaction* transaktion);

    bool _Kopf_Lesen(int Nummer, TInventurKopf& Kopf);
    // in the order location tree index, number, sort key
    QList<TInventurZeile> _Zeilen_Lesen(int KopfNr);
    // the lines of a list for the CSV export, in the window's order
    // (parameter iNummer_Inventur_Kopf)
    static QString Export_Sql();

    // A count of a part line: a quantity below 0 is saved as 0 (null stays
    // null), an empty degree as 100; refused (false, `Meldung`) on a list
    // that is done, on a header line and on a booked line.
    bool _Zaehlung_Speichern(int ZeilenNr, const QVariant& Menge, const QDateTime& Datum, int PersNr,
                             const QVariant& Grad, QString& Meldung);

    // the line number of a scanned barcode: the text from its sixth
    // character on; -1 when that is no number
    static int Barcode_Zeilennummer(const QString& Text);

    // resets of the given part lines (header lines are skipped); the
    // number of lines reset
    int _Buchungsdaten_Zuruecksetzen(const QList<int>& Zeilen);
    int _Inventurdaten_Zuruecksetzen(const QList<int>& Zeilen);
    // every part line of the list not counted above 0 gets 0 with the date
    // and employee; the number of lines
    int _Zaehlmengen_Null_Setzen(int KopfNr, const QDateTime& Datum, int PersNr);

    // Format values of material lines. A line's format value typed in:
    // FORMATPREIS and FORMATPREIS_GESAMT (count × value, 0 when not
    // counted); false for a line that is no material line.
    bool _Formatwert_Setzen(int ZeilenNr, double Formatwert);
    // every material line's format value from the master data (a function
    // of the material number), the total with it; the number of lines
    int _Formatwerte_Ermitteln(int KopfNr, const std::function<double(const QString& MaterialNr)>& Formatwert);
    // FORMATPREIS_GESAMT = FORMATPREIS × count on every line that is not an
    // article line (an empty count counts as 0); the number of lines
    int _Formatwerte_Gesamt_Setzen(int KopfNr);
    // the sum of FORMATPREIS_GESAMT over the material lines
    double _Material_Summe_Formatwert_Gesamt(int KopfNr);

    bool _Erledigt_Setzen(int KopfNr, bool Erledigt);
    // the list with its employees and lines, in one transaction; Fehler
    // "Beim Löschen der Inventurliste … ist ein Fehler aufgetreten." (nothing deleted)
    TErgebnis<> _Liste_Loeschen(int KopfNr);

    // Adds a part line for the part as it stands in the master data now:
    // at its master location when the list holds it, else under "Sonstiger
    // Lagerort"; batch and stock from the current location's latest
    // movement (`LagerortNr`, -1 none). Refused (0, `Meldung`) for an
    // unknown part or one outside the list's area; else the new line's
    // number, `Meldung` the confirmation.
    int _Teil_Hinzufuegen(int KopfNr, const QString& TeileArt, const QString& TeileNr, int LagerortNr,
                          QString& Meldung);

private:
    mv::db::Transaction* m_t;
};
