#pragma once
// The common frame of the address pickers, a picker list of the list window
// base: head panel, list title, the address grid over a query in the
// window's own read transaction, "Übernehmen" and "Abbrechen". The rows are
// read each time the picker is shown and anew when another window changes
// the addresses of its table.
#include "core/forms/listenfenster.h"

class QLabel;

class TAdressListe : public TFListenfenster {
    Q_OBJECT
public:
    ~TAdressListe() override;

    // the number of the current address; empty for an empty list
    QString Aktuelle_Nummer() const;
    bool Hat_Zeilen() const;
    // takes the current address (each picker tells an empty list its way);
    // the button, a double click and Enter in the list come here
    virtual void Uebernehmen() = 0;

    QLabel* lbl_Liste;
    // the list base's grid, query and transaction under the names the
    // layouts and callers know
    mv::comp::TwowDBGrid* grd_Adressen;
    mv::db::Transaction* ta_Adressen;
    mv::db::Query* qry_Adressen;
    mv::db::DataSource* ds_Adressen;

protected:
    // `tabelle`: the table of the addresses (their change notices reload)
    TAdressListe(QWidget* owner, const QString& klasse, const QString& titel, const QString& kopftext,
                 const QString& tabelle, const QList<QPair<const char*, QString>>& spalten);
    // the order of the rows ("order by …")
    QString m_reihenfolge;
    QString Reihenfolge() const override { return m_reihenfolge; }
    // a picker deletes nothing
    void Satz_Loeschen(const QString&) override {}
};
