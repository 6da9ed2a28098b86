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
    // Draws the number and stores the order: its number. A number of -1
    // stores nothing and, like a database error, is answered as Fehler
    // ("Problem beim Anlegen des Speditionsauftrags.").
    TErgebnis<int> _Speditionsauftrag_Erzeugen(const TSpeditionsauftragDaten& Daten, const TSpeditionDaten& Spedition);
    // Every routine below answers a database error as Fehler with the
    // message for the user; the window shows it.
    TErgebnis<bool> _VersandAuf_SpedAuf_Verknuepfung_Vorhanden(int Versandauftrag, int Speditionsauftrag);
    // the link made unless it exists; Abgebrochen for a number of -1
    TErgebnis<> _Erzeuge_VersandAuf_SpedAuf_Verknuepfung(int Versandauftrag, int Speditionsauftrag);
    TErgebnis<bool> _SpedAuf_fuer_Versandauftrag_Vorhanden(int Versandauftrag);
    // refused ("Es konnten keine gültigen Speditionsdaten gefunden werden.")
    // when the agent does not exist
    TErgebnis<> _Get_Spedition(int SpeditionNr, TSpeditionDaten& Spedition);
    // the head read into Kopf: false when the order does not exist
    TErgebnis<bool> _Get_Speditionsauftrag(int Nummer, TSpeditionsauftragKopf& Kopf);
    // the order's positions by NUMMER; empty for a number of 0 or less
    TErgebnis<QList<QVariantMap>> _SpedAuf_Get_SpedAufPos(int Nummer);
    bool _Ist_Letzte_Position(int Nummer, int Position);
    void _SpedAufPos_Loeschen(int Position);
    // Deleting a position as the window does: only the order's last
    // position, else refused; before the user's yes (Bestaetigt) it answers
    // the question "Möchten Sie diese Position löschen?" and deletes nothing.
    TErgebnis<> _Position_Loeschen(int Nummer, int Position, bool Bestaetigt);
    TErgebnis<> _Set_Speditionsauftrag_Geloescht(int Nummer, bool Geloescht);

    // --- print rows --------------------------------------------------------
    void _Druckdaten_Loeschen(int UserNr);
    TErgebnis<> _Druckdaten_SpeditionsAuft_Erzeugen(int UserNr, int DruckId, const QDateTime& Abholdatum, int Nummer);
    bool _Druckdaten_Vorhanden(int UserNr, int DruckId);

    // --- taking over shipping-order positions -------------------------------
    TErgebnis<double> _VERSANDAUF_PACKSTUECK_Gewicht(int Versandauftrag, int Packstueck);
    TErgebnis<bool> _Position_Verbucht(int Versandauftrag, int LieferscheinNr, int LieferscheinPos);
    // The flat list of a shipping order's packages, their packaging units
    // and packed positions (columns NUMMER, SCHONGEBUCHT, LIEFERSCHEINNR,
    // LIEFERSCHEINPOS as texts, MENGE, PALETTENART_BEZ, ARTIKELNR,
    // ARTIKELBEZ, GEWICHT). Abgebrochen for an order of 0 or less; Fehler
    // when any of it (also a package's weight or a position's booking
    // state) could not be read.
    TErgebnis<QList<QVariantMap>> _SpedAuf_Get_VersandAuf_Pos(int Versandauftrag);
    // Stores the rows as positions of the order, each in its own
    // transaction; the rows that fail are counted and answered once as
    // Fehler (the first failure's message and text with the count). Done
    // when every row was stored; Abgebrochen without rows or order.
    TErgebnis<> _SpedAuf_Uebernahme_VersandAufPos(const QList<QVariantMap>& Auswahl, int Speditionsauftrag);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
};

inline T_dataSpeditionsauftrag* _dataSpeditionsauftrag = nullptr;
T_dataSpeditionsauftrag* _DataSpeditionsauftrag();
