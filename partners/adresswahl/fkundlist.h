#pragma once
// TFKundlist ("Kundenliste"): the modal list from which a customer or
// prospect is picked wherever a customer number is entered. It reads no
// table itself: it copies the customer list of the lookup cache into a
// memory table and filters that in memory by search name (begins with, any
// case), customer number, debtor number, kind and the active flag. Picking
// a customer with an order or delivery lock asks whether to go on; the pick
// goes back as the picker's choice (_Auswahl_Geben: number and search name).
// A customer number handed as key is highlighted when the list is shown.
// A picker list of the list window base whose rows are the filtered copy;
// a change notice of the customers reads the cache anew.
#include "core/forms/listenfenster.h"

class QComboBox;
class QLineEdit;

class TFKundlist : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKundlist")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Formular_Schluessel")
public:
    explicit TFKundlist(QWidget* owner = nullptr);
    ~TFKundlist() override;

    // 0: customers only ("Art" fixed and disabled), 1: prospects only,
    // 2: "Art" as chosen; then the list is refreshed from the cache and
    // filtered
    Q_INVOKABLE void _Filter_Kundenliste(int Modus);
    // the filter text of the memory table for the current filter fields
    QString Filtertext() const;
    // takes the current row (with the lock questions); true when picked
    bool Uebernehmen();
    void Schliessen();
    void Filter_Zuruecksetzen();

    QLineEdit* edt_Suchname;
    QLineEdit* edt_Kundennummer;
    QLineEdit* edt_Debitorennummer;
    QComboBox* cb_Art;     // "ALLE", "Interessenten", "Kunden"
    QComboBox* cb_Aktiv;   // "Egal", "Ja", "Nein"
    // the list base's grid under the name the layouts know
    mv::comp::TwowDBGrid* grd_Kunden;
    // the copy of the cache, filtered; the list shows its rows
    mv::db::MemoryDataSet* MemTbl_Kunden;

protected:
    void FormCreate() override;
    void doShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void Geladen() override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override { m_uebernommen = true; }
    // a picker deletes nothing
    void Satz_Loeschen(const QString&) override {}

private:
    std::optional<QList<QVariantMap>> zeilen();
    int m_version = -1;
    bool m_uebernommen = false;
};
