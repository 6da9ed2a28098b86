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
// returns; errors are reported through _Fehlermeldung and the
// routine gives its failure value. One program-wide instance, created on
// first use through _Basisdaten() (or by the program block); main thread.
//
//   _Basisdaten()->_Gruppenbaum_Fuellen(TGruppenart::Artikelgruppen, tree);
//   const QString ids = _Basisdaten()->_Gruppen_ID_Liste(TGruppenart::Materialgruppen, nr);
//   if (_Basisdaten()->_Anzahl_Artikel_Warengruppe(nr) != 0) ... // -1: count failed
#include <QObject>
#include <QString>

#include "admin/basisdaten/gruppenart.h"
#include "admin/basisdaten/gruppenbaum.h"
#include "core/data/ergebnis.h"
#include "core/forms/fehlermeldung.h"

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
    // the whole hierarchy (one select); empty after a reported error
    TGruppenbaum _Gruppenbaum(TGruppenart Art);
    // replaces the nodes of the tree by the hierarchy (every level sorted
    // by name; the number in kRolleGruppennummer, the plain name in
    // kRolleGruppenname); false after a reported error (the tree is empty)
    bool _Gruppenbaum_Fuellen(TGruppenart Art, QTreeWidget* Baum);
    // "7,12,13": the group, then every group below it in tree order; "-1"
    // when there is no such group or the hierarchy could not be read
    QString _Gruppen_ID_Liste(TGruppenart Art, int Nummer);
    // the number of records assigned to the group; Fehler ("Problem beim
    // Ermitteln der Anzahl …") when it cannot be counted (callers treat
    // that as "in use")
    TErgebnis<int> _Gruppe_Anzahl_Zuordnungen(TGruppenart Art, int Nummer);

    // the same under the names of the modules that delegate here
    Q_INVOKABLE bool _Warengruppen_Baum_Fuellen(QTreeWidget* Baum);
    Q_INVOKABLE bool _Matgruppen_Baum_Fuellen(QTreeWidget* Baum);
    Q_INVOKABLE bool _Kostenstellengruppen_Baum_Fuellen(QTreeWidget* Baum);
    Q_INVOKABLE bool _Bezugsquellen_Baum_Fuellen(QTreeWidget* Baum);
    TErgebnis<int> _Anzahl_Artikel_Warengruppe(int Nummer);
    TErgebnis<int> _Anzahl_Materialien_Gruppe(int Nummer);
    TErgebnis<int> _Anzahl_Kostenstellen_Gruppe(int Nummer);
    Q_INVOKABLE QString _Gruppen_ID_Liste(int Art, int Nummer)
    {
        return _Gruppen_ID_Liste(TGruppenart(Art), Nummer);
    }

    // --- numbers ---------------------------------------------------------------------------
    // the next free material number (MATSTAMM_NEXTMATERIALNR); Fehler
    // ("Problem beim Ermitteln einer neuen Materialnummer.") when the counter
    // fails
    TErgebnis<int> _Material_Nummer_Neu();

    mv::db::Transaction* ta_Exec;

private:
    mv::db::Database* datenbank();
};

// the one instance (set by its constructor, cleared by its destructor)
inline T_dataBasisdaten* _dataBasisdaten = nullptr;

// the instance, created through the form register (module
// "T_dataBasisdaten", owned by the application) when there is none yet
T_dataBasisdaten* _Basisdaten();
