#pragma once
// TMaterialpflege: what the material-group editor does with the materials
// of table MATSTAMM, in the caller's transaction (started when not
// running, never committed here; database errors reach the caller, who
// rolls the whole command back):
//  - duplicating materials into a group: every copy gets a number from
//    MATSTAMM_NEXTMATERIALNR and the group; it takes the material's data
//    but not its TRUMPF ident number, ProFirst material type or surcharges;
//  - assigning materials to a group;
//  - writing one value into a column of several materials (the bulk copy
//    of the list and the ProFirst material type).
// The checks the editor makes before the ProFirst transfer and the rules of
// its inputs are here too, so that they hold without a window.
#include <QList>
#include <QString>
#include <QVariant>

#include "core/data/ergebnis.h"

namespace mv::db {
class Database;
class Query;
class Transaction;
}

enum class TDuplizieren {
    Erledigt,
    KeineMaterialien,  // nothing prepared
    GleicheGruppe      // the first material already belongs to the group
};

struct TDuplizierergebnis {
    TDuplizieren Ergebnis = TDuplizieren::KeineMaterialien;
    QList<int> NeueNummern;  // in the order of the materials
};

// one listed material as the ProFirst check reads it
struct TProFirstZeile {
    int ProFirstMaterialId = 0;  // PROFIRSTIDMATERIAL
    QString Preismengeneinheit;  // MENG_EINH of the price unit
};

struct TProFirstPruefung {
    int OhneMaterialtyp = 0;       // PROFIRSTIDMATERIAL 0 or less
    int PreiseinheitNichtKg = 0;   // price unit other than "KG"
    bool inOrdnung() const { return OhneMaterialtyp == 0 && PreiseinheitNichtKg == 0; }
    // the information shown when the transfer is refused
    QString meldung() const;
};

class TMaterialpflege {
public:
    TMaterialpflege(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion);

    // The materials (in this order) are copied into the group. Refused as a
    // whole when the first of them already belongs to the group; the others
    // are not compared. A material that does not exist is passed over.
    TDuplizierergebnis duplizieren(const QList<int>& Materialien, int Gruppe);
    // sets the group of the materials; the number of rows changed
    int zuweisen(const QList<int>& Materialien, int Gruppe);
    // what zuweisen does, as one statement to show a developer beforehand
    static QString zuweisenText(const QList<int>& Materialien, int Gruppe);

    // the columns a value may be copied into from the list
    static bool istKopierbareSpalte(const QString& Feld);
    // writes the value into the column of the materials; the column must
    // be one of TRUMPF_MATERIALIDENTNR, LEGIERUNGSZUSCHLAG, SCHROTTZUSCHLAG
    // or PROFIRSTIDMATERIAL (anything else raises mv::db::Error)
    int wertSetzen(const QString& Feld, const QVariant& Wert, const QList<int>& Materialien);

    // The rows a bulk copy changes: every selected row, every row when none
    // is selected (row numbers 0-based, in list order).
    static QList<int> massenkopieZeilen(int Zeilenanzahl, const QList<int>& Selektiert);

    static TProFirstPruefung proFirstPruefen(const QList<TProFirstZeile>& Zeilen);
    // The answer to "Mat.-Typ-Nr.": empty (or cancelled) is 0; false when
    // the text is no integer.
    static bool materialtypLesen(const QString& Eingabe, int& Nummer);

    // The list of the editor edits four columns of its materials in place
    // (TRUMPF_MATERIALIDENTNR, PROFIRSTIDMATERIAL, LEGIERUNGSZUSCHLAG,
    // SCHROTTZUSCHLAG): the list's query is set up to write those of them
    // the user changed by MATERIALNR, and the row in edit is posted in the
    // list's transaction and committed retaining under the guard (with the
    // rows posted before). A save over another workstation's newer change
    // of them answers Abgelehnt with who changed the material and when;
    // another refusal rolls back retaining and answers Fehler ("Beim
    // Speichern ist ein Fehler aufgetreten! …"); the row stays in edit for
    // the caller to cancel or keep.
    static void listenwerteEinrichten(mv::db::Query* Liste);
    static TErgebnis<> listenwerteSpeichern(mv::db::Query* Liste);

private:
    void starten();
    mv::db::Database* m_db;
    mv::db::Transaction* m_ta;
};
