#pragma once
// T_dataPreiseEinkauf: the rules of the purchase price definitions (table
// PREISE_EK): the list statement of the price window, the checks before a
// row is posted, new rows with their defaults, the unit price of a row and
// the recalculation of prices from their Excel formulas. The window
// TFPreiseEinkauf and the material form's purchase page use it; each
// creates its own instance.
//
// Database errors are reported through the problem report under the
// routine's label; the routine returns its failure value.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class DataSet;
class Transaction;
}

// articles (KZ "A") or materials (KZ "M")
enum class TEkTeileart { Artikel, Material };
// kind of definition: prices (TYP "P"), accounts ("E"), tax rates ("S")
enum class TEkPreisart { Preise, Konten, Steuersaetze };

struct TPreiseEkFilter {
    TEkTeileart Teileart = TEkTeileart::Artikel;
    TEkPreisart Preisart = TEkPreisart::Preise;
    // the part number with the user's wildcards
    QString Suchtext;
    int LiefNr = 0;   // 0: every supplier
    int GruppeNr = 0; // article or material group; 0: every group
};

// a run of "Formeln berechnen": the rows recomputed and, in order, what is
// to be told of the rows that failed
struct TFormelnBerechnet {
    int Berechnet = 0;
    QList<TErgebnis<>> Meldungen;
};

class T_dataPreiseEinkauf : public QObject {
    Q_OBJECT
public:
    explicit T_dataPreiseEinkauf(QObject* owner = nullptr);
    ~T_dataPreiseEinkauf() override;

    // "KZ" and "TYP" letters of a filter
    static QString _Kz(TEkTeileart Art);
    static QString _Typ(TEkPreisart Art);

    // the price of one unit: WERT / PREISMENGE when PREISMENGE > 0, else WERT
    static double _Preis_Je_Einheit(double Wert, double PreisMenge);
    // false when both dates are set and Bis lies before Von
    static bool _Gueltigkeit_Korrekt(const QDate& Von, const QDate& Bis);

    // The list statement: every user
    // value is bound by name into Werte. Articles: a search text without
    // wildcard is compared exactly; otherwise (and always for materials)
    // "like" with a trailing % when the text holds a % or the system
    // parameter Filter_Automatisch_mit_Joker is not "N", else exactly.
    QString _Liste_Sql(const TPreiseEkFilter& Filter, QVariantMap& Werte) const;
    // its parts: the select of the part kind and the conditions
    static QString _Liste_Select(TEkTeileart Art);
    void _Liste_Bedingungen(const TPreiseEkFilter& Filter, QStringList& Bedingungen, QVariantMap& Werte) const;

    // Before a post: empty ARTIKELNR, zero dates, account 0 and tax rate 0
    // become null; a validity whose end lies before its start is refused
    // with "Die Angaben zur Gültigkeit sind nicht korrekt." (the caller
    // cancels the post).
    TErgebnis<> _Preiszeile_Vorbereiten(mv::db::DataSet& Zeile);

    // the next row number (PREISE_EK_NEXTNUMMER), committed
    TErgebnis<int> _Naechste_Nummer();
    // Inserts and commits a new row with the defaults of the filter: KZ by
    // the part kind, TYP by the kind, PREISMENGE 1, GUELTIGVON today,
    // ARTIKELNR the search text when not empty, LIEFERANTENNR the filter's
    // supplier when one is chosen. The new row's number.
    TErgebnis<int> _Preis_Neu(const TPreiseEkFilter& Filter);

    // The value of a row's Excel formula (T_dataArtikel._Art_Get_Excelformel_Wert
    // with the row's number, part, quantity rounded half to even, supplier).
    TErgebnis<double> _Formel_Wert(int FormelNr, const QString& TeileNr, double AbMenge, int LiefNr);

    // "Formeln berechnen" over the rows of the open dataset from its first
    // row: every row with EXCELFORMELNR > 0 gets the formula's value in
    // WERT and is posted (the dataset's own update statement); a failing
    // formula goes into the answer's notes (a failed read as its Fehler,
    // then refused as "Fehler bei der Formel-Berechnung für …", for the
    // window to show) and the run goes on. The workbook is closed unsaved at
    // the end, also after an error, which ends the run as a Fehler naming
    // the article and the formula. The number of rows recomputed.
    TErgebnis<TFormelnBerechnet> _Formeln_Berechnen(mv::db::DataSet& Liste);

    mv::db::Transaction* ta_Exec;
};
