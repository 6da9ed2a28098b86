#pragma once
// T_dataBasisdaten: the data module of the basic data. It offers every
// subsystem the group hierarchies (article, material and cost-centre
// groups, supply sources): the tree of a hierarchy for a tree control, the
// number list of a group with all groups below it (for "in (...)"
// filters), the count of the records assigned to a group, and the next
// material number. The article, material, supplier and cost-centre modules
// hand their tree fillers and group counts to it.
//
// Each routine reads in the module's own transaction and commits before it
// returns; it answers a TErgebnis (Fehler with the problem's text when the
// database fails) and shows nothing: the calling window shows the answer. One program-wide instance, created on
// first use through _Basisdaten() (or by the program block); main thread.
//
//   _Ergebnis_Zeigen(_Basisdaten()->_Gruppenbaum_Fuellen(TGruppenart::Artikelgruppen, tree),
//                    QStringLiteral("T_dataBasisdaten._Gruppenbaum_Fuellen()"));
//   const TErgebnis<QString> ids = _Basisdaten()->_Gruppen_ID_Liste(TGruppenart::Materialgruppen, nr);
#include <QList>
#include <QObject>
#include <QString>

#include "admin/basisdaten/gruppenart.h"
#include "admin/basisdaten/gruppenbaum.h"
#include "admin/basisdaten/materialpflege.h"
#include "core/data/ergebnis.h"

class QTreeWidget;

namespace mv::db {
class Database;
class Transaction;
}

class T_dataBasisdaten : public QObject {
    Q_OBJECT
public:
    explicit T_dataBasisdaten(QObject* owner = nullptr);
    ~T_dataBasisdaten() override;

    // --- group hierarchies ----------------------------------------------------------------
    // the whole hierarchy (one select); Fehler ("Problem beim Öffnen der
    // … für Strukturbaum.") when it cannot be read
    TErgebnis<TGruppenbaum> _Gruppenbaum(TGruppenart Art);
    // replaces the nodes of the tree by the hierarchy (every level sorted
    // by name; the number in kRolleGruppennummer, the plain name in
    // kRolleGruppenname); Fehler as _Gruppenbaum (the tree is then empty),
    // Abgebrochen without a tree
    TErgebnis<> _Gruppenbaum_Fuellen(TGruppenart Art, QTreeWidget* Baum);
    // "7,12,13": the group, then every group below it in tree order; "-1"
    // when there is no such group; Fehler when the hierarchy could not be
    // read (never a list that stands in for it)
    TErgebnis<QString> _Gruppen_ID_Liste(TGruppenart Art, int Nummer);
    // the number of records assigned to the group; Fehler ("Problem beim
    // Ermitteln der Anzahl …") when it cannot be counted (callers treat
    // that as "in use")
    TErgebnis<int> _Gruppe_Anzahl_Zuordnungen(TGruppenart Art, int Nummer);

    // the same under the names of the modules that delegate here
    TErgebnis<> _Warengruppen_Baum_Fuellen(QTreeWidget* Baum);
    TErgebnis<> _Matgruppen_Baum_Fuellen(QTreeWidget* Baum);
    TErgebnis<> _Kostenstellengruppen_Baum_Fuellen(QTreeWidget* Baum);
    TErgebnis<> _Bezugsquellen_Baum_Fuellen(QTreeWidget* Baum);
    TErgebnis<int> _Anzahl_Artikel_Warengruppe(int Nummer);
    TErgebnis<int> _Anzahl_Materialien_Gruppe(int Nummer);
    TErgebnis<int> _Anzahl_Kostenstellen_Gruppe(int Nummer);

    // --- numbers ---------------------------------------------------------------------------
    // the next free material number (MATSTAMM_NEXTMATERIALNR); Fehler
    // ("Problem beim Ermitteln einer neuen Materialnummer.") when the counter
    // fails
    TErgebnis<int> _Material_Nummer_Neu();

    // --- materials of a group -------------------------------------------------------------
    // sets the group of the materials (bound numbers), committed; the number
    // of rows changed. Fehler ("Fehler beim Zuweisen der neuen Gruppe!") when
    // the database refuses: nothing is changed then.
    TErgebnis<int> _Materialien_Gruppe_Zuweisen(const QList<int>& Materialien, int Gruppe);
    // copies the materials into the group (TMaterialpflege::duplizieren),
    // committed; Fehler ("Fehler beim Neuanlegen der Materialien!") when the
    // database refuses: no copy is kept then.
    TErgebnis<TDuplizierergebnis> _Materialien_Duplizieren(const QList<int>& Materialien, int Gruppe);

    mv::db::Transaction* ta_Exec;

private:
    mv::db::Database* datenbank();
};

// the one instance (set by its constructor, cleared by its destructor)
inline T_dataBasisdaten* _dataBasisdaten = nullptr;

// the instance, created through the form register (module
// "T_dataBasisdaten", owned by the application) when there is none yet
T_dataBasisdaten* _Basisdaten();
