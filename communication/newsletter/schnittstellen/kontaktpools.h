#pragma once
// The mass mails' side of IKontaktpools: the pools and members of the
// program-wide module T_dataEMail.
#include "core/schnittstellen/kontaktpools.h"

class TKontaktpools : public IKontaktpools {
public:
    TErgebnis<int> Pool_Anlegen(const TKontaktpoolAngaben& Pool) override;
    TErgebnis<> Mitglied_Anlegen(const TKontaktpoolMitglied& Mitglied) override;
};
