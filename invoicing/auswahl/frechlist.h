#pragma once
// TFRechList ("Rechnungsliste"): the modal picker of one invoice. The
// caller may hide cancelled invoices (OhneStorno) and leave templates out
// (OhneVorlagen), shows it modally and reads the choice it hands back
// (_Auswahl_Modal, core/launcher/formuebergabe.h): the invoice number as
// its number, the kind letter as its name. The rows are the invoicing
// service's search; they follow the invoices other windows and services
// save.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/forms/listenfenster.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

class TFRechList : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechList")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
public:
    explicit TFRechList(QWidget* owner = nullptr);
    ~TFRechList() override;

    bool OhneStorno = false;
    bool OhneVorlagen = false;

    // runs the search; the number of invoices found (-1 after a reported error)
    int _Rechnungen_Ermitteln();
    void btn_UebernehmenClick() { Uebernehmen(); }
    void btn_SchliessenClick() { Auswahl_Abbrechen(); }

    QLineEdit* edt_RechnungNr;
    QLineEdit* tKundenNr;
    QComboBox* cbRechart;
    QComboBox* RGoffen;
    QDateEdit* tVonRechdatum;
    QCheckBox* chbx_OhneDatum;
    QLineEdit* edt_BestellNr;
    QLineEdit* edt_ArtikelNr;
    QCheckBox* chbx_MitStornoRechnungen;
    mv::comp::TwowDBGrid* const& grd_Rechnungen = grd_Liste;

protected:
    void doShow() override;
    void Geladen() override;

private:
    // the service's search with the filters as they stand (no value after a reported error)
    std::optional<QList<QVariantMap>> zeilen();

    bool m_fehler = false;
};
