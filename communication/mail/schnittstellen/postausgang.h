#pragma once
// The mail's side of IPostausgang: the outbox module T_dataPostausgang.
#include "core/schnittstellen/postausgang.h"

class TPostausgang : public IPostausgang {
public:
    int Offene_Versandauftraege(const QString& Login) override;
    int Neue_MailVersand_ID() override;
};
