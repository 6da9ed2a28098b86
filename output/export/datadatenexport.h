#pragma once
// T_dataDatenExport: the statements on the stored column settings of the
// CSV export. A mapping key (DATENEXPORT) stands for one user, window class
// and dataset; its columns (DATENEXPORT_SPALTEN) keep position, title,
// format and export flag of each field.
//
// The dialog keeps the settings in a memory list (Einstellungsliste) with
// the fields NUMMER, LFDNR, FELDNAME, TITEL, EXPORT and FORMAT.
//
// One instance for the program (dataDatenExport), created by the dialog on
// first use. Reading and numbering run in one transaction, writing in
// another, both "read_committed, rec_version, nowait" on the main database.
#include <QObject>

#include "core/data/ergebnis.h"

namespace mv::db {
class DataSet;
class MemoryDataSet;
class Query;
class StoredProcedure;
class Transaction;
}

class T_dataDatenExport : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "T_dataDatenExport")
public:
    explicit T_dataDatenExport(QObject* owner = nullptr);
    ~T_dataDatenExport() override;

    // an empty settings list with the dialog's fields (the caller owns it)
    static mv::db::MemoryDataSet* Einstellungsliste(QObject* owner);

    // numbers drawn from SP_GEN_DATENEXPORT_ID / SP_GEN_DATENEXPORT_SPALTEN_ID;
    // a failure ends the reading transaction and reaches the caller
    int _NextNummer_DatenExport();
    int _NextNummer_DatenExport_Spalten();

    // Each answers Fehler with the text the user is shown ("Problem beim
    // Ermitteln / Speichern / Prüfen / Löschen der Exporteinstellungen.")
    // and the database's text when it fails; the window shows it.
    // the key of user, window class and dataset, -1 when none is stored
    TErgebnis<int> _Get_Mapping_Key(int UserNr, const QString& FormularName, const QString& DatasetName);
    // stores a new key and answers it
    TErgebnis<int> _Insert_Mapping_Key(int UserNr, const QString& FormularName, const QString& DatasetName);
    // appends the key's columns in position order; the highest position read
    TErgebnis<> _Get_Mapping(int Key, mv::db::DataSet& Liste, int& HoechsteLfdNr);
    TErgebnis<bool> _Mapping_Vorhanden(int Key);
    // every row of the list as a new column of the key
    TErgebnis<> _Insert_Mapping(int Key, mv::db::DataSet& Liste);
    // every row of the list written over its stored column
    TErgebnis<> _Update_MappingDatensatz(int Key, mv::db::DataSet& Liste);
    // removes the key's columns; the key stays
    TErgebnis<> _Delete_Mapping(int Key);

    mv::db::Transaction* IBTrans_Lesen;
    mv::db::Transaction* IBTrans_Schreiben;
    mv::db::StoredProcedure* sp_Gen_DatenExport;
    mv::db::StoredProcedure* sp_Gen_DatenExport_Spalten;
    mv::db::Query* qry_Lesen;
    mv::db::Query* qry_Schreiben;

private:
    void binden();
    int nummer(mv::db::StoredProcedure* sp);
    // every row of the list as a column of the key, in one transaction: all
    // as new columns, or only those without a number (the others written
    // over their stored column)
    TErgebnis<> spaltenSchreiben(int Key, mv::db::DataSet& Liste, bool AlleNeu);
};

// the program-wide instance (nullptr until the dialog first needs it)
inline T_dataDatenExport* dataDatenExport = nullptr;
