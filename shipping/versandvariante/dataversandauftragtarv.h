#pragma once
// T_dataVersandauftrag_Tarv: the shipping orders of the customer variant
// (VERSANDAUFTRAG and its packages, packed and open positions) and their
// label rows. Every routine runs its own short transaction and reports
// database errors itself (the failure value is returned), unless its comment
// says the error goes on to the caller.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"
#include "shipping/versandauftrag/versandauftragdaten.h"

namespace mv::comp {
class TwowCustomDBGrid;
}
namespace mv::db {
class MemoryDataSet;
class Transaction;
}

// The head of an order as the form shows it: every text "-" when the order
// does not exist.
struct TVersandauftragKopf_Tarv {
    QString Nummer = QStringLiteral("-");
    QString KundeNummer = QStringLiteral("-");
    QString KundeSuchname = QStringLiteral("-");
    QString KundeName = QStringLiteral("-");
    QString KundeBezeichnung = QStringLiteral("-");
    QString KundeStrasse = QStringLiteral("-");
    QString KundePlzOrt = QStringLiteral("-");
    QString KundeLieferant = QStringLiteral("-");
    QString LieferungAnrede = QStringLiteral("-");
    QString LieferungName = QStringLiteral("-");
    QString LieferungBezeichnung = QStringLiteral("-");
    QString LieferungStrasse = QStringLiteral("-");
    QString LieferungPlzOrt = QStringLiteral("-");
    QString ErstelltAm = QStringLiteral("-");
    QString ErstelltVon = QStringLiteral("-");
    bool Geloescht = false;
};

// The values of one open or packed position; order and order position -1
// for none (stored as null).
struct TVersandauftragPosition_Tarv {
    QString ArtikelNr;
    QString ArtikelBez;
    QString Aenderungsindex;
    int AuftragNr = -1;
    int AuftragPos = -1;
    int LieferscheinNr = 0;
    int LieferscheinPos = 0;
    QString BestellNr;
    double Menge = 0;
    double OffeneMenge = 0;
    double Gewicht = 0;
};

// The result of taking a delivery note's positions into an order.
struct TLieferscheinUebernahme_Tarv {
    bool Ok = false;       // false: nothing was taken (rolled back, reported)
    int Positionen = 0;    // positions of the note
    int Vorhanden = 0;     // of them already open positions of the order
};

// The texts of the order head the labels carry.
struct TEtikettKopf_Tarv {
    QString Lieferant;
    QString KundeName, KundeBezeichnung, KundeStrasse, KundePlzOrt;
    QString LieferungName, LieferungBezeichnung, LieferungStrasse, LieferungPlzOrt;
};

class T_dataVersandauftrag_Tarv : public QObject {
    Q_OBJECT
public:
    explicit T_dataVersandauftrag_Tarv(QObject* owner = nullptr);
    ~T_dataVersandauftrag_Tarv() override;

    // --- head
    // the next order number (SP_GEN_VERSANDAUFTRAG_ID); an error goes on to
    // the caller
    int _Get_Versandauftrag_ID();
    // a new order with the record's customer and delivery texts; the number
    // is stored in Nummer before the insert
    bool _Versandauftrag_Erzeugen(int& Nummer, const TVersandauftragDaten& Daten);
    // false when the order does not exist (every text then "-")
    bool _Get_Versandauftrag(int Nummer, bool SQLAnzeigen, TVersandauftragKopf_Tarv& Kopf);
    Q_INVOKABLE bool _Set_Versandauftrag_Geloescht(int Nummer, bool Geloescht);
    // customer and delivery texts of a delivery address (KDLIEFAD.NUMMER);
    // refused with the message when it does not exist; a database error
    // goes on to the caller
    TErgebnis<> _Get_KundenDaten(int LieferadresseNr, TVersandauftragDaten& Daten);
    // the customer and delivery address of a delivery note for a new order
    // from it; false when the note does not exist (reported)
    bool _Lieferschein_Daten(int LieferscheinNr, TVersandauftragDaten& Daten);
    // whether the delivery note goes to the given (trimmed) address
    bool _Gleiche_Lieferadresse(int LieferscheinNr, const QString& Name, const QString& Bezeichnung,
                                const QString& Strasse, const QString& PlzOrt);

    // --- packages
    void _PackstueckArten_Lesen(mv::db::MemoryDataSet* MemTable);
    bool _Get_VersandauftragGruppen(mv::db::MemoryDataSet* MemTable, int Nummer, bool SQLAnzeigen);
    Q_INVOKABLE int _Packstueck_Erzeugen(int VersandauftragNr, int PackstueckArt, double Bruttogewicht);
    // refuses a package that still holds positions (-1)
    Q_INVOKABLE int _Packstueck_Loeschen(int PackstueckNr, int VersandauftragNr);
    Q_INVOKABLE bool _Set_Bruttogewicht_Packstueck(int PackstueckNr, double Gewicht);

    // --- positions, one row each
    bool _OPos_Erzeugen(int VersandauftragNr, const TVersandauftragPosition_Tarv& Pos);
    bool _OPos_Update_OffeneMenge(int OPosNr, double OffeneMenge);
    Q_INVOKABLE bool _OPos_Loeschen(int OPosNr);
    bool _PackstueckPos_Erzeugen(int PackstueckNr, const TVersandauftragPosition_Tarv& Pos);
    bool _PackstueckPos_Update_Menge(int PosNr, double Menge);
    bool _PackstueckPos_Loeschen(int PosNr);
    // refreshes the open position of a delivery-note position from the note;
    // true when the open positions changed; an error goes on to the caller
    bool _OPos_Aktualisieren(int VersandauftragNr, int LieferscheinNr, int LieferscheinPos);

    // --- packing: the packed row and the open quantity change together, in
    // one transaction, by relative updates in the database
    // packs Menge of the open position into the package (adds to the row of
    // the same article and delivery-note position when there is one)
    Q_INVOKABLE bool _Packstueck_OPos_Einbuchen(int OPosNr, int PackstueckNr, double Menge);
    // takes Menge of the package position out: the open position of the
    // order grows (a new one when it was removed), the packed row shrinks or
    // goes
    Q_INVOKABLE bool _Packstueck_OPos_Ausbuchen(int PosNr, double Menge);

    // --- delivery notes
    // the positions of a delivery note as open positions would take them
    QList<TVersandauftragPosition_Tarv> _Lieferschein_Positionen(int LieferscheinNr);
    // every position of the note through VERSANDAUFTRAG_ADD_LIEFPOS in one
    // transaction: all or nothing
    TLieferscheinUebernahme_Tarv _Lieferschein_Uebernehmen(int VersandauftragNr, int LieferscheinNr);
    // the same for callers through the register (the delivery note's "Zu
    // Versandauftrag hinzufügen ..."): the message to show, empty when the
    // take-over failed (reported)
    Q_INVOKABLE QString _Lieferschein_Hinzufuegen(int VersandauftragNr, int LieferscheinNr);

    // --- grids
    bool _Get_OffenePositionen(mv::comp::TwowCustomDBGrid* Grid, int VersandauftragNr);
    bool _Get_PackstueckInhalt(mv::comp::TwowCustomDBGrid* Grid, int PackstueckNr);
    bool _Get_LiefPos_Verteilung_Packstuecke(mv::comp::TwowCustomDBGrid* Grid, int LieferscheinNr,
                                             int LieferscheinPos);

    // --- label rows (DRUCK_VDA_ETIKETT); Loeschen: an error goes on to the
    // caller
    void _Druckdaten_Loeschen(int UserNr);
    bool _Druckdaten_Packstueck_Erzeugen(int UserNr, int DruckID, int PackstueckNr, int AnzahlPackstuecke,
                                         const TEtikettKopf_Tarv& Kopf);
    bool _Druckdaten_Vorhanden(int UserNr, int DruckID);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
};

inline T_dataVersandauftrag_Tarv* _dataVersandauftrag_Tarv = nullptr;
// the instance, created on first use (owned by the application)
T_dataVersandauftrag_Tarv* _DataVersandauftrag_Tarv();

// The message after taking a delivery note: all new, some or all present.
QString uebernahmeMeldung_Tarv(int LieferscheinNr, const TLieferscheinUebernahme_Tarv& U);
