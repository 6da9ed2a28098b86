#pragma once
// T_dataVersandauftrag: every statement on the tables of the standard
// shipping order (VERSANDAUF, its open positions, packages, packaging units,
// packed positions, and the label rows DRUCK_VDA_ETIKETT). Each routine runs
// in a short transaction of the module and commits its work; the routines
// answering a TErgebnis answer a database error as Fehler for the window to
// show, the procedure calls let the error reach the caller.
//
// The open quantity of an open position is kept by the database: packing,
// changing a packed quantity and taking out move it relative to the stored
// value in the transaction that writes the packed row.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"
#include "shipping/versandauftrag/versandauftragdaten.h"

namespace mv::db {
class Transaction;
}

// Outcome of adding a delivery note's positions to an order's open positions.
struct TLieferscheinHinzufuegen {
    int Positionen = 0;   // positions of the note
    int Abgelehnt = 0;    // already open positions of the order, not added
};

// One row of the packing-list tree: ID and PREVID are composite keys (kind,
// level, record), the data columns by name.
struct TPacklistenZeile {
    QString Id;
    QString PrevId;
    QString Baum;
    QString Typ;  // "PACKSTÜCK", "PACKMITTEL", "POSITION"
    int Ebene = 0;
    QVariantMap Werte;
};

class T_dataVersandauftrag : public QObject {
    Q_OBJECT
public:
    explicit T_dataVersandauftrag(QObject* owner = nullptr);
    ~T_dataVersandauftrag() override;

    // --- head --------------------------------------------------------------
    int _Get_Versandauftrag_ID();
    // The routines answering a TErgebnis answer a database error as Fehler
    // with the message for the user; the window shows it.
    // a new order: its number
    TErgebnis<int> _Versandauftrag_Erzeugen(const TVersandauftragDaten& Daten);
    // the customer and delivery address of a KDLIEFAD row; refused with the
    // message when there is none
    TErgebnis<> _Get_KundenDaten(int LieferadresseNr, TVersandauftragDaten& Daten);
    // the head read into Kopf: false when the order does not exist
    TErgebnis<bool> _Get_Versandauftrag(int Nummer, TVersandauftragKopf& Kopf);
    // the record of a new order of a delivery note: the customer of the note
    // and the note's delivery address; false when the note does not exist
    bool _Daten_Aus_Lieferschein(int LieferscheinNr, TVersandauftragDaten& Daten);
    TErgebnis<> _Set_Versandauftrag_Geloescht(int Nummer, bool Geloescht);

    // --- open positions ------------------------------------------------------
    TErgebnis<QList<QVariantMap>> _Get_OffenePositionen(int Versandauftrag);
    TErgebnis<> _OPos_Erzeugen(int Versandauftrag, const QString& ArtikelNr, const QString& ArtikelBez,
                               const QString& Aenderungsindex, int AuftragNr, int AuftragPos, int LieferscheinNr,
                               int LieferscheinPos, const QString& BestellNr, double Menge, double OffeneMenge,
                               double Gewicht);
    TErgebnis<> _OPos_Update_OffeneMenge(int OffenePosition, double Menge);
    TErgebnis<> _OPos_Loeschen(int OffenePosition);
    bool _OPos_Aktualisieren(int Versandauftrag, int LieferscheinNr, int LieferscheinPos);
    bool _OPos_Aktualisieren_Liste(int Versandauftrag, const QString& Lieferscheine, const QString& Positionen);
    // Every position of the note as open position of the order (one call of
    // VERSANDAUF_ADD_LIEFPOS each, one transaction: all or none); a database
    // error answers Fehler and adds nothing.
    TErgebnis<TLieferscheinHinzufuegen> _Lieferschein_Hinzufuegen(int Versandauftrag, int LieferscheinNr);
    // The information after adding a note (empty: nothing to tell).
    static QString _Hinzufuegen_Meldung(int LieferscheinNr, const TLieferscheinHinzufuegen& Ergebnis);

    // --- packages, packaging units, packed positions -------------------------------
    int _Packstueck_Erzeugen(int Versandauftrag, double Bruttogewicht);
    void _Packstueck_Loeschen(int Versandauftrag, int Packstueck);
    int _Packmittel_Erzeugen(int Versandauftrag, int PalettenArt, int Sort, int Obernummer, int Packstueck);
    void _Packmittel_Loeschen(int Versandauftrag, int Packmittel);
    TErgebnis<> _PackmittelPos_Erzeugen(int Packstueck, int Packmittel, int AuftragNr, int AuftragPos,
                                        const QString& Verwendung, int LieferscheinNr, int LieferscheinPos,
                                        double Gewicht, double Menge, const QString& BestellNr,
                                        const QString& Aenderungsindex, const QString& ArtikelBez,
                                        const QString& ArtikelNr);
    // Packs a quantity of an open position into a packaging unit: the packed
    // row carries the open position's data (Verwendung blank when packed by
    // hand). Refused when the open position is gone.
    TErgebnis<> _OPos_Packen(int OffenePosition, int Packstueck, int Packmittel, double Menge,
                             const QString& Verwendung = QStringLiteral(" "));
    // Packing by hand: the quantity goes into the unit's packed position of
    // the same article, delivery note and position when there is one, else
    // into a new packed position. One transaction with the open quantity.
    TErgebnis<> _Einbuchen(int OffenePosition, int Packstueck, int Packmittel, double Menge,
                           const QString& Verwendung = QStringLiteral(" "));
    // Taking a quantity out of a packed position: all of it deletes the
    // row, part of it lowers MENGE; the open position gets the quantity back,
    // and one is created with the quantity when the order holds none any
    // more. One transaction.
    TErgebnis<> _Ausbuchen(int PackmittelPos, double Menge);
    TErgebnis<> _PackmittelPos_Update_Menge(int PackmittelPos, double Menge);
    TErgebnis<> _PackmittelPos_Loeschen(int PackmittelPos);
    int _Get_Anzahl_Pos_Packmittel(int Packmittel);
    int _Get_Anzahl_Pos_Packstueck(int Packstueck);
    int _Get_Anzahl_Packstuecke(int Versandauftrag);
    int _Get_Packstuecke_Liste(int Versandauftrag, QStringList& Liste);
    int _Get_Max_Lfdnr(int Versandauftrag);
    // the package of the order with that running number (0 when none)
    int _Get_Packstueck_Nummer(int Versandauftrag, int Lfdnr);
    TErgebnis<> _Set_Bruttogewicht_Packstueck(int Packstueck, double Gewicht);
    TErgebnis<> _Packstueck_Setze_BruttogewichtAuto(int Packstueck, bool Auto);
    void _Packstueck_Rechne_Bruttogewicht(int Packstueck);
    QList<QVariantMap> _PackmittelArten_Lesen();
    // the packing-list tree: packages by LFDNR, their units level by level
    // (SORT_PACKMITTEL_ID, NUMMER), each unit's positions after its sub-units
    QList<TPacklistenZeile> _Packliste_Fuellen(int Versandauftrag);
    static qint64 _Packstueck_Index(int Packstueck, int Versandauftrag, int Faktor);
    TErgebnis<QList<QVariantMap>> _Get_LiefPos_Verteilung_Packstuecke(int LieferscheinNr, int LieferscheinPos);
    TErgebnis<bool> _Gleiche_Lieferadresse(int LieferscheinNr, const QString& Name, const QString& PlzOrt,
                                           const QString& Strasse, const QString& Bezeichnung);

    // a forwarding-agent order was made from the shipping order
    bool _Speditionsauftrag_Vorhanden(int Versandauftrag);

    // --- label rows ------------------------------------------------------------
    void _Druckdaten_Loeschen(int UserNr);
    TErgebnis<> _Druckdaten_Packstueck_Erzeugen(int UserNr, int DruckId, int Packstueck, int AnzahlPackstuecke,
                                         const QString& LieferantNr, const QString& KundeName,
                                         const QString& KundeBezeichnung, const QString& KundeStrasse,
                                         const QString& KundePlzOrt, const QString& LieferungName,
                                         const QString& LieferungBezeichnung, const QString& LieferungStrasse,
                                         const QString& LieferungPlzOrt);
    bool _Druckdaten_Vorhanden(int UserNr, int DruckId);
    // The label rows of every package of the order for one print run: the
    // user's old rows go first. Abgebrochen when the order does not exist;
    // Fehler when it could not be read or a package failed.
    TErgebnis<> _Druckdaten_Erzeugen(int Versandauftrag, int UserNr, int DruckId);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
};

// the one instance (nullptr while the program has none)
inline T_dataVersandauftrag* _dataVersandauftrag = nullptr;
// the instance, created on first use (owned by the application)
T_dataVersandauftrag* _DataVersandauftrag();
