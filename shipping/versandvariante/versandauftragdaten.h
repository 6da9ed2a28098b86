#pragma once
// TVersandauftragDaten: the customer and delivery texts a new shipping order
// is created with (from a delivery note or a customer's delivery address).
#include <QString>

struct TVersandauftragDaten {
    int KundeNummer = 0;
    QString KundeSuchname;
    QString KundeName;
    QString KundeBezeichnung;
    QString KundeStrasse;
    QString KundePlzOrt;
    QString KundeLand;
    QString KundePlz;
    QString KundeOrt;
    QString KundeLieferant;
    QString LieferungAnrede;
    QString LieferungName;
    QString LieferungBezeichnung;
    QString LieferungStrasse;
    QString LieferungPlzOrt;
    QString LieferungLand;
    QString LieferungPlz;
    QString LieferungOrt;
};
