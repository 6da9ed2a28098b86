#pragma once
// TDM_EDI: the program-wide EDI data module. The program reads and writes
// no EDI file itself: an outgoing message is one job row in
// EDI_TRANSFER_OUT (file name, separators, partner) with its staging rows
// (order responses in EDI_OUT_AUFTRAG, despatch advices in
// EDI_OUT_LIEFERAVIS); the EDI service takes a job once it reaches 1150.
// The module holds the partner and message-type lookups, the job, the ISO
// lookups, the writers of the staging rows, the transfer histories, the
// viewer entry, deletion marks, the statuses of incoming data, the periodic
// status query of the main window and the helpers of the incoming orders
// (a delivery address, an article) and of the load-carrier assignments.
//
// Made by the main window with no database work in its constructor. Every
// routine runs its own short transaction (`IBTransTemp`) and answers its
// errors (core/data/ergebnis.h), the calling window shows them. Every value
// goes into its statement as a bound parameter.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"

class QTimer;
class QTreeWidget;

namespace mv::db {
class Transaction;
}

// the five separators of an EDIFACT partner
struct TEDI_Zeichen {
    QString Composit = QStringLiteral(":");
    QString Datenelement = QStringLiteral("+");
    QString Dezimal = QStringLiteral(",");
    QString Release = QStringLiteral("?");
    QString Segmentende = QStringLiteral("'");
};

// the partner of a document
struct TEDI_Partner {
    int SatzNr = -1;
    QString FtpName;
    QString EdiName;
};

// one row of a transfer history
struct TEDI_Historie {
    QString Vorgang;       // the type's text, " * " before it when deleted
    int Nummer = 0;        // job (EDI_TRANSFER_OUT) or head record
    QDateTime Versanddatum;
    QString Status;
    QDateTime ErstelltAm;
    QString FtpName;
    int TypNr = 0;
    int StatusNr = 0;
    QString Geloescht;
};

// the status of the incoming transfers
struct TEDI_Eingangsstatus {
    int Gesamt = 0;
    int Sofortabrufe = 0;
    int Rueckstaende = 0;
    int KeinBedarf = 0;
};

class TDM_EDI : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDM_EDI(QObject* owner = nullptr);
    ~TDM_EDI() override;

    // --- partners and message types ----------------------------------------------
    // The first active partner of the kind ("K"/"L"), number and format that
    // has the message type assigned (an assignment marked deleted does not
    // count); SatzNr -1 when there is none, Fehler when it could not be read.
    TErgebnis<TEDI_Partner> _EDI_Ist_Kunde_Lieferant_EDI_Partner(const QString& Art, int Nummer, int TypNr,
                                                                 const QString& Format);
    // true when the partner (number above 0) has an active assignment of an
    // active type of that name ("ORDERSP", "DESADV", "INVOIC"); Fehler when
    // it could not be read
    TErgebnis<bool> _EDI_Hat_Partner_Typ(int PartnerSatzNr, const QString& TypName);
    TErgebnis<bool> _EDI_Partner_Nachrichtentyp(int PartnerSatzNr, const QString& TypName);
    // the type's name (empty for an unknown or deleted type); Fehler when
    // it could not be read
    TErgebnis<QString> _Get_EDI_Typ_Name(int TypNr);
    // "text TAB number" lines joined by CR LF
    TErgebnis<QString> _Get_EDI_Typ_Namen_MapList();
    TErgebnis<QString> _Get_EDI_Stamm_FTP_Name();
    // the partner's separators over the defaults; false when the partner
    // row was not found (the defaults stay), Fehler when it could not be read
    TErgebnis<bool> _Get_EDI_Zeichen_UNA_Block(int PartnerSatzNr, TEDI_Zeichen& Zeichen);
    // "Kunde" / "Lieferant" of a partner kind; other kinds leave the text
    static void _Get_Partner_KZ_Text(const QString& Art, QString& Text);
    // done in administrator mode, else refused with the notice for the user
    static TErgebnis<> _Ist_Admin_Modus();

    // --- outgoing jobs -----------------------------------------------------------
    TErgebnis<int> _EDI_TransferOut_Neue_Nummer();
    // A new job at status 0: "<type>_<own name>_<partner>_OUT_<number>.edi",
    // the partner's separators; its number. Fehler when no job was written
    // (also when the type, the separators or the own name could not be
    // read, and for an FTP name, own or partner's, of other characters than
    // A-Z, 0-9, "_", "-").
    TErgebnis<int> _EDI_TransferOut_Anlegen(int TypNr, int StatusNr, const QString& FtpName, int ZielDmsGruppeNr,
                                            int PartnerSatzNr);
    TErgebnis<int> _EDI_Transfer_Out_Neu(int TypNr, int PartnerSatzNr, int ZielDmsGruppeNr, const QString& FtpName);
    TErgebnis<> _EDI_TransferOut_Status_Setzen(int Nummer, int StatusNr);
    TErgebnis<> _EDI_Transfer_Out_Status(int Nummer, int StatusNr);

    // --- lookups of the messages (Fehler when they could not be read) -------------
    TErgebnis<QString> _Land_ISO(const QString& Land);
    TErgebnis<QString> _Mengeneinheit_ISO(int MehNr);
    // {customer's article number, ident number} of the article
    TErgebnis<QStringList> _Kundenartikel(const QString& KundenNr, const QString& ArtikelNr);
    TErgebnis<> _EDI_Get_ArtikelNr_Fremd(const QString& ArtikelNr, QString& Fremd, QString& IdentNr);

    // --- staging rows (one row, its own transaction) ----------------------------
    // an order-response row: the keys are the column names of edi_out_auftrag
    TErgebnis<> _EDI_OUT_ORDERSP_Schreiben(const QVariantMap& Satz);
    // a despatch-advice row as the delivery note hands it (keys nummer_edi_out,
    // partner_name, lfd_nr, lieferschein_nr, kunde_..., lief_..., artikel_nr ...)
    TErgebnis<> _Schreibe_DESADV(const QVariantMap& Satz);

    // --- histories, viewer, deletion ---------------------------------------------
    // the order-response jobs of an order, the despatch-advice jobs of a
    // delivery note, newest first; Fehler when they could not be read
    TErgebnis<QList<TEDI_Historie>> _EDI_Historie_Auftrag(int AuftragNr, bool MitGeloeschten);
    TErgebnis<QList<TEDI_Historie>> _EDI_Historie_Lieferschein(int LiefschNr, bool MitGeloeschten);
    // the list filled with them (emptied when they could not be read)
    TErgebnis<> _EDI_GetHistorie(QTreeWidget* Liste, int AuftragNr, bool MitGeloeschten = false);
    TErgebnis<> _EDI_GetHistorie_Lieferschein(QTreeWidget* Liste, int LiefschNr, bool MitGeloeschten = false);
    // The four texts of a transfer (0 incoming, 1 outgoing); false when there
    // is no such row, Fehler when it could not be read.
    TErgebnis<bool> _EDI_Daten_Lesen(int Richtung, int Nummer, QString& Edi, QString& Xml, QString& Json, QString& Log);
    // hands them to the EDI viewer on the page (1 EDI, 2 XML, 3 JSON, 4 log);
    // Fehler when they could not be read
    TErgebnis<> _Zeige_EDI_Daten(int Richtung, int Nummer, int Seite);
    // the same on the EDI page, for callers by name; its answer as well
    Q_INVOKABLE TErgebnis<> _Zeige_EDI_Daten(int Richtung, int Nummer, bool Modal);
    void _EDI_Viewer_Zeigen(const QString& Edi, const QString& Xml, const QString& Json, const QString& Log,
                            int Seite);
    // marks the transfer deleted (the window asks first); Abgebrochen for
    // no number, Fehler when it was not written
    TErgebnis<> _Delete_EDI_Daten(int Richtung, int Nummer);

    // --- incoming data -----------------------------------------------------------
    // the status of an incoming order line and of an incoming transfer:
    // done, Fehler when it was not written, Abgebrochen for no number or status
    TErgebnis<> _Setzte_Status_EDI_Auftrag(int Nummer, const QString& EdiAuftragNr, int StatusNr);
    TErgebnis<> _Setzte_Status_EDI_Transfer_In(int Nummer, int StatusNr);
    // a delivery address of the customer, its new number in Nummer; Fehler
    // when it was not written
    TErgebnis<> _Lieferadresse_Anlegen(const QString& KundenNr, const QString& Name, const QString& Bezeichnung,
                                const QString& Strasse, const QString& Plz, const QString& Ort, const QString& Land,
                                int& Nummer);
    // a minimal article unless it exists, its number in Ergebnis; Fehler
    // when it could not be read or written
    TErgebnis<> _Artikel_Anlegen(const QString& ArtikelNr, const QString& KundenNr, QString& Ergebnis);

    // --- load-carrier assignments ------------------------------------------------
    // mode 0 save (Nummer -1: new, handed back), 1 delete mark; Fehler when
    // it was not written
    TErgebnis<> _LadungsTraeger_Speichern(const QString& TeileArt, const QString& ArtikelNr, const QString& KundenNr,
                                          const QString& Beschreibung, const QString& VdaPackmittel, int& Nummer,
                                          int PalettenartNr, int Fuellmenge, int Modus);

    // --- the status of the main window -------------------------------------------
    TEDI_Eingangsstatus _EDI_Eingangsstatus(bool* Ok = nullptr);
    // sets the status-display flag and starts the timer (first tick 2 s)
    Q_INVOKABLE void _Status_Info_Anzeigen(bool Anzeigen);
    void Timer_Status_InfoTimer();
    // the label's text and hint as the last query left them
    QString Status_Text() const { return m_statusText; }
    QString Status_Hinweis() const { return m_statusHinweis; }
    bool lEDIStatus = false;
    QTimer* Timer_Status_Info;

    // Where _EDI_Viewer_Zeigen hands the texts: this module's own viewer
    // (a test's), else the program's, which the EDI windows set when they
    // are registered (the viewer TFEDI_Viewer, modal). Without either nothing
    // opens: the module itself never opens a window.
    using TViewer =
        std::function<void(const QString& Edi, const QString& Xml, const QString& Json, const QString& Log, int Seite)>;
    TViewer Viewer_Zeigen;
    inline static TViewer Viewer_Oeffnen;
    // where the status goes; by default the main window's label Lbl_Status_EDI_ADV
    std::function<void(const QString& Text, const QString& Hinweis)> Status_Anzeigen;

    mv::db::Transaction* IBTransTemp;
    mv::db::Transaction* IBTransStatus_Info;

private:
    QString m_statusText;
    QString m_statusHinweis;
};

inline TDM_EDI* DM_EDI = nullptr;

// an FTP name as files and the service take it: A-Z, 0-9, "_" and "-"
bool _EDI_FTP_Name_Gueltig(const QString& Name);
