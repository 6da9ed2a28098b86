#pragma once
// The customer and delivery address handed to a new shipping order (and on
// to a forwarding-agent order): a new order stores the customer number and
// the texts VERSANDAUF has columns for; country, postcode and town travel
// along for the forwarding-agent order.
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

// The head of a shipping order as the window shows it: texts "-" when empty.
struct TVersandauftragKopf {
    int Nummer = 0;
    int KundeNummer = 0;
    QString KundeSuchname, KundeName, KundeBezeichnung, KundeStrasse, KundePlzOrt, KundeLieferant;
    QString LieferungAnrede, LieferungName, LieferungBezeichnung, LieferungStrasse, LieferungPlzOrt;
    QString ErstelltAm;  // "dd.mm.yyyy"
    QString ErstelltVon;
    bool Geloescht = false;
};
