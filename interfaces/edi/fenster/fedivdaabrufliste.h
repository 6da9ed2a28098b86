#pragma once
// TFEDI_VDA_Lieferabruf_Uebersicht_Eingang "EDI-VDA - Lieferabruf (Eingang)":
// the incoming VDA call-offs still to be worked on (one row per transfer and
// customer of its article call-offs), filtered by customer, special dates
// and done ones; "Öffnen" shows one in the call-off detail window,
// "Erledigt setzen" closes a transfer (status 590) through the EDI data
// module.
#include "core/forms/listenfenster.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFEDI_VDA_Lieferabruf_Uebersicht_Eingang : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_VDA_Lieferabruf_Uebersicht_Eingang")
public:
    explicit TFEDI_VDA_Lieferabruf_Uebersicht_Eingang(QWidget* owner = nullptr);

    QLineEdit* ed_KundenNr;
    QCheckBox* cb_Nur_Sofortabruf;
    QCheckBox* cb_Nur_Rueckstand;
    QCheckBox* cb_Nur_Kein_Bedarf;
    QCheckBox* cb_Nur_Erledigte;
    QPushButton* btn_Oeffnen;
    QPushButton* btn_Erledigt_Setzen;

    // the highlighted call-off in a new detail window
    void Oeffnen();
    // asks, then marks the highlighted transfer done
    void Erledigt_Setzen();

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
};
