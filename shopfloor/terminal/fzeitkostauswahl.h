#pragma once
// TfZeit_Kostauswahl ("Kostenstelle auswählen"): a person with several
// running occupations on a planned work centre picks the one to end. Its
// key (formuebergabe.h) is the planned work centre and the personnel
// number, read when it is first shown; it hands back the chosen work centre
// (the Auswahl's Nummer), its part (Name) and its occupation kind (Zusatz).
#include <QList>
#include <QVariantMap>

#include "shopfloor/terminal/zeitdialog.h"

class QTableWidget;

class TfZeit_Kostauswahl : public TZeitdialog {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeit_Kostauswahl")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TfZeit_Kostauswahl(QWidget* owner = nullptr);

    QLineEdit* edKostenstelle;
    QTableWidget* dbgrdKostzeit;

protected:
    bool verbuchen() override;
    void doShow() override;

private:
    void laden(int Kostenstelle, int PersNr);
    QList<QVariantMap> m_zeilen;
    bool m_geladen = false;
};
