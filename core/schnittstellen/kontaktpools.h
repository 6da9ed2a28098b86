#pragma once
// IKontaktpools: the contact pools of the mass mails other areas fill;
// owned by the mass mails of communication.
#include <QString>

#include "core/data/ergebnis.h"

// a new pool as its dialog names it
struct TKontaktpoolAngaben {
    QString Name, Art, Beschreibung, Zweck;
};

// one member of a pool
struct TKontaktpoolMitglied {
    int PoolNummer = 0;
    QString Anrede;  // empty: the firm's (no name) or the one the name gives
    QString Name;
    QString EMailAdresse;
    QString Suchname;
};

class IKontaktpools {
public:
    static constexpr const char* Name = "IKontaktpools";
    virtual ~IKontaktpools() = default;

    // A new pool (texts trimmed); its number, refused without a name.
    virtual TErgebnis<int> Pool_Anlegen(const TKontaktpoolAngaben& Pool) = 0;
    // Appends a member to its pool.
    virtual TErgebnis<> Mitglied_Anlegen(const TKontaktpoolMitglied& Mitglied) = 0;
};
