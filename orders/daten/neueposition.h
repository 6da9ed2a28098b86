#pragma once
// The values of a new order position as the order form's actions hand
// them on (the arguments of TFAuftrag._Neue_AuftragPos), and the writer
// that appends such a position without a window through the order
// services.
#include <QString>

class T_dataAuftrag;

struct TNeueAufPos {
    int AuftragNr = 0;
    int AufPos = 0;
    int RaAuftragNr = -1;
    int RaAufPos = -1;
    QString ArtikelNr;
    QString ArtikelBez;
    QString Termin;  // "dd.mm.yyyy" or empty
    double BMenge = 0;
    int MehNr = 0;
    double Einzelpreis = 0;
    double Preismenge = 1;  // 0 counts as 1
    double Rabatt = 0;
    QString Preisart = QStringLiteral("A");
    QString Skontofaehig = QStringLiteral("J");
    QString Bemerkung;
    QString ProjektNr;
    int PreissatzNr = 0;
    QString Wertart;
    int ReklaAuftragNr = -1;
    int ReklaAufPos = -1;
    int BestPos = -1;  // below 0: none
};

namespace auftragaktionen {

// The price kind of a new position for the article's TYP: "A", "B", "E",
// "K", "R" and "D" make an article position "A", other kinds stay as they are.
QString _Preisart_Von_Artikeltyp(const QString& Typ);

// Appends the position to the order (kind, customer and customer order
// number from its head); a copy of a complained position (ReklaAuftragNr)
// is saved with its complaint mark in the same commit. Its record number,
// or -1 with the reason in Fehlertext (nothing saved).
int _Position_Anlegen(const TNeueAufPos& Pos, T_dataAuftrag& Auftraege, QString& Fehlertext);

} // namespace auftragaktionen
