#pragma once
// TFEDI_Firma_Stamm "EDI-Fimen-Stammdaten": the own company's one EDI row
// (EDI_STAMM): the FTP name the outgoing files carry, names, street,
// country, post code and town. Saved by the administrator only; the FTP
// name holds only A-Z, 0-9, "_" and "-". While there is no row the window
// shows a new one.
#include "core/forms/satzfenster.h"

class TFEDI_Firma_Stamm : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_Firma_Stamm")
public:
    explicit TFEDI_Firma_Stamm(QWidget* owner = nullptr);

    mv::vcl::DBEdit* ed_FTP_Name;

protected:
    bool Pruefen() override;
    // the first row: Germany until the user says otherwise
    void Neu_Vorbelegen(mv::db::DataSet& Kopf) override;
    void FormCreate() override;
};
