#pragma once
// Dialling a number: the telephony module remembers it and prepares what the
// outgoing-call window (TFTelefonie_Out) shows; the window is shown modally.
#include <QString>

class TDM_TAPI;

// The window that places a call, as it is handed the number before it is
// shown (TFTelefonie_Out implements it): display number, dial number,
// preferred line device, contact person, company line.
class ITelefonieWahl {
public:
    virtual ~ITelefonieWahl() = default;
    virtual void _Uebergabe(const QString& Anzeige, const QString& Rufnummer, const QString& Geraet,
                            const QString& Ansprechpartner, const QString& Firma) = 0;
};

// prepares the number, remembers it and shows the outgoing-call window
// (the launcher's "nicht enthalten" when the program has none)
void _Telefonnummer_Waehlen(TDM_TAPI& Tapi, const QString& Nummer, const QString& Ansprechpartner,
                            const QString& Firmenname, const QString& Namenszusatz, const QString& Plz,
                            const QString& Ort);
void _Telefonnummer_Waehlen(TDM_TAPI& Tapi, const QString& Nummer, const QString& Ansprechpartner,
                            const QString& Firmenname);
