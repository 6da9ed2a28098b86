#pragma once
// ITelefonie: dialling a number from another area's window or the main
// menu, and the incoming calls; owned by the telephony of communication.
#include <QString>

class ITelefonie {
public:
    static constexpr const char* Name = "ITelefonie";
    virtual ~ITelefonie() = default;

    // Prepares the number, remembers it among the recent numbers and shows
    // the outgoing-call window with the contact person and the partner's
    // name, name line 2, postcode and town.
    virtual void Anrufen(const QString& Nummer, const QString& Ansprechpartner, const QString& Name,
                         const QString& Bezeichnung, const QString& Plz, const QString& Ort) = 0;
    // The window of the incoming calls.
    virtual void Eingehende_Anrufe_Anzeigen() = 0;
};
