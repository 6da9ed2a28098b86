#pragma once
// TDM_EDI_VDA: the call-off data of the EDI area. Incoming VDA 4905
// call-offs are rows the EDI service writes (EDI_VDA_DELFOR_511 to _518);
// the module reads them with the matching orders, forecasts, delivery
// addresses and load carriers, keeps the small VDA lookups and the
// customers' exchange folders (EDI_VDA_ODETTE_DIR) and writes what the
// call-off windows change. Reading routines return their rows (column
// names upper case); on an error they answer it with the message for the
// user (the window shows it). Made by the main window with no database work
// in its constructor.
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"
#include <QVariantMap>
#include <functional>

namespace mv::db {
class Transaction;
}

// one exchange folder of a customer
struct TVDA_Odette_Dir {
    int Nummer = -1;
    QString KundenNr;
    QString Typ = QStringLiteral("E");
    QString Klasse = QStringLiteral("LAB");
    QString Extension = QStringLiteral("LAB");
    QString Verzeichnis;
    QString EdiFormat = QStringLiteral("VDA");
    int TypNr = 0;
    QString EdiNummer;
    QString EdiVersandart;
};
Q_DECLARE_METATYPE(TVDA_Odette_Dir)

class TDM_EDI_VDA : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDM_EDI_VDA(QObject* owner = nullptr);
    ~TDM_EDI_VDA() override;

    // the kind of a schedule line from its VDA date and date kind: 1 "000000",
    // 2 "222222" no demand, 3 "333333" backlog, 4 "444444" immediate, 5
    // "555555", 6 week ("W"), 7 month ("M"), 0 a date
    static int _Abruf_Typ(const QString& VdaDatum, const QString& DatumTyp);
    // what a line of the kind shows ("Kein Bedarf", "Rückstand",
    // "Sofortbedarf", empty, or the date)
    static QString _Abruf_Typ_Text(int Typ, const QDateTime& Datum);

    TErgebnis<QList<QVariantMap>> _Get_DelFor511_Daten(int Nummer511);
    TErgebnis<QList<QVariantMap>> _Get_DelFor512_Daten(int Nummer511);
    // the schedule lines without "000000" and "555555", with MV_INT_ABRUF_TYP
    // and ABRUF_TEXT, by line number
    TErgebnis<QList<QVariantMap>> _Get_DelFor513_AR_Daten(int Nummer513);
    TErgebnis<QString> _Get_DelFor518_Daten(int Nummer513);
    // the delivery-schedule order positions of the customer's article with
    // their coverage
    TErgebnis<QList<QVariantMap>> _Get_ForCast_Daten(const QString& KundenNr, const QString& ArtikelNr);
    // The quantity-contract positions: of the customer's orders of the kind
    // with the customer's order number, the positions of the article with
    // the delivered flag, newest first; or the one position of an order.
    TErgebnis<QList<QVariantMap>> _Get_MK_Auftraege(const QString& KundenNr, const QString& ArtikelNr,
                                                    const QString& Auftragsart, const QString& Geliefert,
                                                    const QString& BestellNr);
    TErgebnis<QList<QVariantMap>> _Get_MK_Auftraege(int AuftragNr, int AufPos);
    // the statement of the first form with its values (the choice dialog
    // lists it)
    static QString _MK_Auftraege_Sql(const QString& KundenNr, const QString& ArtikelNr, const QString& Auftragsart,
                                     const QString& Geliefert, const QString& BestellNr, QVariantMap& Werte);
    // the customer's delivery address of the unloading point (none for an
    // empty customer or point)
    TErgebnis<QList<QVariantMap>> _Get_Kunde_LiefAdresse(const QString& KundenNr, const QString& Abladestelle);
    TErgebnis<QList<QVariantMap>> _Get_Ladungstraeger_Zuordnung(const QString& Packmittel, const QString& KundenNr,
                                                                const QString& TeileNr);
    TErgebnis<QList<QVariantMap>> _Get_VDA_Odette_Dir(const QString& KundenNr);

    // the unit of a VDA unit code, -1 for none (no query for blanks)
    TErgebnis<int> _Get_EDI_VDA_MengEinh_Nr(const QString& VdaEinheit);
    // the delivery address of an order; Fehler when it was not written
    TErgebnis<> _IN_Auftrag_LieferAdress(int AuftragNr, const QString& Bezeichnung, const QString& Name,
                                         const QString& Strasse, const QString& Plz, const QString& Ort,
                                         const QString& Land);
    TErgebnis<QString> _Get_ArtikelVorhanden(const QString& ArtikelNr);
    // the article of a call-off's article row; Fehler when it was not written
    TErgebnis<> _MV_ArtikelNrEintragen(const QString& ArtikelNr, int Nummer512);

    // "display TAB value" lines joined by CR LF
    static QString _Get_EDI_Formate();
    TErgebnis<QString> _Get_Lookup_VDA_TRANSPORTMITTEL();
    TErgebnis<QString> _Get_Lookup_VDA_VERSANDART();
    TErgebnis<QString> _Get_Lookup_VDA_LKW_ART();
    TErgebnis<QString> _Get_Lookup_VDA_VERWENDUNGSSCHLUESSE();

    // Edits one exchange folder through Verzeichnis_Bearbeiten (a new one,
    // Nummer below 1, starts as "E", "LAB", "LAB", "VDA") and stores it on
    // OK: the answer of the store. Abgebrochen when the edit ended without
    // OK or there is no editor.
    TErgebnis<> _Edit_VDA_Odette_Dir(TVDA_Odette_Dir Eintrag);
    TErgebnis<> _VDA_Odette_Dir_Speichern(const TVDA_Odette_Dir& Eintrag);
    // marks the folder deleted; Abgebrochen for no folder
    TErgebnis<> _Delete_VDA_Odette_Dir(int Nummer);
    // the editor of one folder (true on OK with the edited values): the
    // window that owns the module sets its dialog TFEDI_VDA_Odette_Dir here;
    // the module itself opens no window
    std::function<bool(TVDA_Odette_Dir&)> Verzeichnis_Bearbeiten;

    mv::db::Transaction* IBTransTemp;

private:
    TErgebnis<QList<QVariantMap>> lesen(const QString& Text, const QString& Sql, const QVariantMap& Werte);
    TErgebnis<QString> liste(const QString& Sql, bool MitSchluessel);
};
