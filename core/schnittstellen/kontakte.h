#pragma once
// IKontakte: the outside contacts program, started from another area's
// window or the main menu, and the events it holds of a customer or
// supplier; owned by the contacts of communication.
#include <QVariantMap>

class IKontakte {
public:
    static constexpr const char* Name = "IKontakte";
    virtual ~IKontakte() = default;

    // The contacts program on the address of a customer or supplier number;
    // 0: on none (the main menu). What went wrong is told to the user.
    virtual void Kontakte_Aufrufen(int Nummer) = 0;
    // whether the contacts program is set up for this firm
    virtual bool Aktiv() = 0;
    // the contacts address of a customer or supplier number; 0 when none
    virtual int AdressNummer(int Nummer) = 0;
    // The events of a contacts address, newest first: Art 0 all, 1 actions,
    // 2 reactions; NurGemerkt only the remembered ones. "Zeilen": a list of
    // rows (each under its column names); "Fehler": the database's text
    // when it failed.
    virtual QVariantMap Vorgaenge_Lesen(int AdressNr, int Art, bool NurGemerkt) = 0;
};
