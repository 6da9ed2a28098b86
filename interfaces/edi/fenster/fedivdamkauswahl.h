#pragma once
// TFEDI_VDA_MK_Auswahl "Auswahl Mengenkontrakt (MK)": the modal choice of the
// quantity-contract position a new delivery-schedule order refers to, when
// more than one position fits the customer's order number. The caller sets
// the five inputs and shows it modally; after OK AuftragNr and AufPos hold
// the chosen position (-1 until one is taken over).
#include "core/forms/listenfenster.h"

class TFEDI_VDA_MK_Auswahl : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_VDA_MK_Auswahl")
public:
    explicit TFEDI_VDA_MK_Auswahl(QWidget* owner = nullptr);

    QString KundenNr;
    QString ArtikelNr;
    QString Auftragsart = QStringLiteral("Mengenkontrakt");
    QString BestellNr;
    QString Geliefert = QStringLiteral("N");

    int AuftragNr = -1;
    int AufPos = -1;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Auswahl_Uebergeben() override;
};
