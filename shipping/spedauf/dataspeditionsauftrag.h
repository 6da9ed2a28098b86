#pragma once
// T_dataSpeditionsauftrag: forwarding-agent orders (SPEDAUF, SPEDAUF_POS),
// their links to shipping orders (VERSANDAUF_SPEDAUF), the take-over of a
// shipping order's packages, packaging units and packed positions, and the
// print rows of an order. Short transactions per routine; routines with a
// label report a database error and return their failure value, the others
// let it reach the caller.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"
#include "shipping/versandauftrag/versandauftragdaten.h"

namespace mv::db {
class Transaction;
}

// the order's customer and delivery address: the members of a shipping
// order's hand-over record
using TSpeditionsauftragDaten = TVersandauftragDaten;

struct TSpeditionDaten {
    int Nummer = 0;
    QString Name, Bezeichnung, Strasse, Land, Plz, Ort, PlzOrt;
};

// the head as the window shows it: texts "-" when empty
struct TSpeditionsauftragKopf {
    int KundeNummer = 0;
    QString KundeSuchname, KundeName, KundeBezeichnung, KundeStrasse, KundePlzOrt, KundeLieferant;
    QString LieferungAnrede, LieferungName, LieferungBezeichnung, LieferungStrasse, LieferungPlzOrt;
    QString SpeditionName, SpeditionBezeichnung, SpeditionStrasse, SpeditionPlzOrt;
    QString ErstelltAm, ErstelltVon;
    bool Geloescht = false;
};

class T_dataSpeditionsauftrag : public QObject {
    Q_OBJECT
public:
    explicit T_dataSpeditionsauftrag(QObject* owner = nullptr);
    ~T_dataSpeditionsauftrag() override;

    int _Get_Neue_SpedAuf_ID();
    // Draws the number (handed out in `Nummer`) and stores the order. A
    // number of -1 stores nothing and, like a database error, is reported
    // ("Problem beim Anlegen des Speditionsauftrags.") with the result false.
    bool _Speditionsauftrag_Erzeugen(int& Nummer, const TSpeditionsauftragDaten& Daten, const TSpeditionDaten& Spedition);
    bool _VersandAuf_SpedAuf_Verknuepfung_Vorhanden(int Versandauftrag, int Speditionsauftrag);
    bool _Erzeuge_VersandAuf_SpedAuf_Verknuepfung(int Versandauftrag, int Speditionsauftrag);
    bool _SpedAuf_fuer_Versandauftrag_Vorhanden(int Versandauftrag);
    // refused ("Es konnten keine gültigen Speditionsdaten gefunden werden.")
    // when the agent does not exist
    TErgebnis<> _Get_Spedition(int SpeditionNr, TSpeditionDaten& Spedition);
    bool _Get_Speditionsauftrag(int Nummer, TSpeditionsauftragKopf& Kopf);
    // the order's positions by NUMMER; empty for a number of 0 or less
    QList<QVariantMap> _SpedAuf_Get_SpedAufPos(int Nummer);
    bool _Ist_Letzte_Position(int Nummer, int Position);
    void _SpedAufPos_Loeschen(int Position);
    // Deleting a position as the window does: only the order's last
    // position, else refused; before the user's yes (Bestaetigt) it answers
    // the question "Möchten Sie diese Position löschen?" and deletes nothing.
    TErgebnis<> _Position_Loeschen(int Nummer, int Position, bool Bestaetigt);
    bool _Set_Speditionsauftrag_Geloescht(int Nummer, bool Geloescht);

    // --- print rows --------------------------------------------------------
    void _Druckdaten_Loeschen(int UserNr);
    bool _Druckdaten_SpeditionsAuft_Erzeugen(int UserNr, int DruckId, const QDateTime& Abholdatum, int Nummer);
    bool _Druckdaten_Vorhanden(int UserNr, int DruckId);

    // --- taking over shipping-order positions -------------------------------
    double _VERSANDAUF_PACKSTUECK_Gewicht(int Versandauftrag, int Packstueck);
    bool _Position_Verbucht(int Versandauftrag, int LieferscheinNr, int LieferscheinPos);
    // The flat list of a shipping order's packages, their packaging units
    // and packed positions (columns NUMMER, SCHONGEBUCHT, LIEFERSCHEINNR,
    // LIEFERSCHEINPOS as texts, MENGE, PALETTENART_BEZ, ARTIKELNR,
    // ARTIKELBEZ, GEWICHT). False for an order of 0 or less and on an error
    // (reported).
    bool _SpedAuf_Get_VersandAuf_Pos(int Versandauftrag, QList<QVariantMap>& Zeilen);
    // Stores the rows as positions of the order, each in its own
    // transaction; failures are reported, counted and refused with one
    // message. Done when every row was stored; Abgebrochen without rows or
    // order.
    TErgebnis<> _SpedAuf_Uebernahme_VersandAufPos(const QList<QVariantMap>& Auswahl, int Speditionsauftrag);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
};

inline T_dataSpeditionsauftrag* _dataSpeditionsauftrag = nullptr;
T_dataSpeditionsauftrag* _DataSpeditionsauftrag();
