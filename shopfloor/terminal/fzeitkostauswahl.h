#pragma once
// TfZeit_Kostauswahl ("Kostenstelle auswählen"): a person with several
// running occupations on a planned work centre picks the one to end. It
// reads the planned work centre from Formular_Schluessel and the personnel
// number from Formular_Schluessel_2 (both cleared when it closes) and hands
// back the chosen work centre (Auswahl_Nummer), its part (Auswahl_Name) and
// its occupation kind (Auswahl_Zusatz).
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
    void doClose(mv::vcl::CloseAction& action) override;

private:
    QList<QVariantMap> m_zeilen;
};
