#pragma once
// IAuftragspositionen: what other areas write to a customer order position;
// owned by orders.
#include <QString>

class IAuftragspositionen {
public:
    static constexpr const char* Name = "IAuftragspositionen";
    virtual ~IAuftragspositionen() = default;

    // Puts the text with the moment in front of the position's production
    // remark (AUFPOS.NUMMER), the earlier remark kept below it; true when
    // written. Errors of the database reach the caller.
    virtual bool ProduktionsBemerkung_Ergaenzen(int AufposNummer, const QString& Text) = 0;
};
