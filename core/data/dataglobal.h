#pragma once
// T_dataGlobal: the program-wide data module of the main program, with its
// one instance _dataGlobal. It carries
//  - the settings record: the SYSTEM row and the named parameters of the
//    parameter store, loaded by _Systemeinstellungen_Laden,
//  - the transaction routine and the binding of database components to the
//    main connection of the main window,
//  - the dataset and SQL helpers with their uniform error reports,
//  - the error report routines and the error log,
//  - small lookups and services shared by the business areas,
//  - the open-forms register and the usage counters,
//  - the hand-over block with which a form hands values to a form it opens.
//
// The main connection and its transaction belong to the main window; it
// hands them over with setHauptDatenbank before the settings are loaded.
//
// It takes no new services. A service that several subsystems share goes
// into the data module of the subsystem that owns its data (T_dataAuftrag,
// T_dataLager, ...), reached by name through the form register until that
// subsystem is linked; "record changed, refresh" between windows goes through
// the change-notice service (aenderungsdienst.h). The business lookups kept
// here move to the data module of their subsystem when it lands, and their
// callers with them:
//  - tax rate _GLOB_GET_USTSATZ_DATA, payment terms _ZahlZiel_Get_data and the
//    pro-forma conversion _Proforma_Umstellung: invoicing;
//  - certificates _Get_Zertifizierungen, _Zertifikat_Anzahl_Bezuege and the
//    purchase line value _Get_BestWert: purchasing;
//  - EDI take-over _EDI_Auftrag_Zuordnen: interfaces;
//  - discount of a customer's discount group _Glob_get_Kunden_Rabattgruppe_Rabatt:
//    articles (prices);
//  - customer locks _Kunde_Sperre_Lesen ... _Kunde_Sperre_Fragen: partners;
//  - consignment stock places _Get_Konsignationslagerplaetze_Kunde: stock;
//  - document archive numbers _Get_DMS_DokNummer, _Get_DMS_GruppenNummer:
//    documents;
//  - salutation forms _Get_BriefanredeFormen: communication.
// The basic lookups (units, currencies, accounts, countries, non-working
// days), the process chains (_Vorgang_...) and the value helpers stay.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>

#include "core/data/ergebnis.h"
#include "core/data/fehlerfenster.h"
#include "core/data/dataglobal_dienste.h"
#include "core/data/typen.h"
#include "platform/db/dataset.h"

class QComboBox;
class QWidget;
class BaumKnoten;
class Rechtepruefung;
class SystemParameterQuelle;

namespace mv::db {
class Database;
class Transaction;
class Query;
class Statement;
class StoredProcedure;
class Params;
class Field;
}

// values of named ":PARAM" parameters, bound to a statement built in code
using SqlParameter = QVariantMap;

class T_dataGlobal : public QObject {
    Q_OBJECT
public:
    // the module's creation (DataModuleCreate)
    explicit T_dataGlobal(QObject* owner = nullptr);
    // DataModuleDestroy
    ~T_dataGlobal() override;

    // --- wiring ---------------------------------------------------------------
    // the main database and main transaction of the main window
    void setHauptDatenbank(mv::db::Database* datenbank, mv::db::Transaction* transaktion);
    mv::db::Database* hauptDatenbank() const { return m_hauptDb; }
    mv::db::Transaction* hauptTransaktion() const { return m_hauptTa; }
    // the parameter store (T_dataSystem)
    void setSystemParameterQuelle(SystemParameterQuelle* quelle) { m_parameterQuelle = quelle; }
    // the problem report window (installed by the program's window side);
    // without one, as in a service, a report goes to the error output only
    void setFehlerFensterFabrik(FehlerFensterFabrik fabrik) { m_fehlerFabrik = std::move(fabrik); }
    // the rights component of the main window (form rights, login names)
    void setRechtepruefung(Rechtepruefung* pruefung) { m_rechte = pruefung; }
    // the open-tables window of a form (answer of the MDI form control's
    // request to show a form's open datasets)
    void setOffeneTabellenFenster(std::function<void(QObject* formular)> fenster)
    {
        m_offeneTabellen = std::move(fenster);
    }
    // the form active on the screen, for the error reports; default: the
    // active form of mv::vcl::Screen
    void setAktivesFormularQuelle(std::function<QWidget*()> quelle) { m_aktivesFormular = std::move(quelle); }

    // The version record: the program's version text and the database update
    // level it expects (default: the level of the schema it was built with).
    QString Programm_Versionstext;
    int Programm_DB_Stand = 0;

    // --- settings record: the SYSTEM row --------------------------------------
#define MV_TYP_FLAG bool
#define MV_TYP_TEXT QString
#define MV_TYP_INT int
#define MV_TYP_INT1 int
#define MV_TYP_FLOAT double
#define MV_TYP_TRIM QString
#define MV_TYP_UPPERTRIM QString
#define MV_SYSTEMFELD(NAME, ART) MV_TYP_##ART NAME = {};
#include "core/data/systemfelder.inc"
#undef MV_SYSTEMFELD
    // the database update level as " (DB program/database[ !])"
    QString DB_Aenderindex;

    // --- settings record: the named parameters --------------------------------
#define MV_SYSTEMPARAMETER(MEMBER, NAME) QString MEMBER;
#include "core/data/systemparameter.inc"
#undef MV_SYSTEMPARAMETER

    // --- hand-over block --------------------------------------------------------
    // Cleared by the caller before it fills the fields and after the form
    // was shown or closed; a form that reads fields names them in its class
    // info "Uebergabe" (formularregister.h).
    QString Uebergabe_Text_1, Uebergabe_Text_2, Uebergabe_Text_3, Uebergabe_Text_4, Uebergabe_Text_5;
    int Uebergabe_Zahl_1 = 0, Uebergabe_Zahl_2 = 0, Uebergabe_Zahl_3 = 0, Uebergabe_Zahl_4 = 0, Uebergabe_Zahl_5 = 0;
    double Uebergabe_Wert_1 = 0, Uebergabe_Wert_2 = 0, Uebergabe_Wert_3 = 0, Uebergabe_Wert_4 = 0,
           Uebergabe_Wert_5 = 0;
    bool Uebergabe_Flag_1 = false, Uebergabe_Flag_2 = false, Uebergabe_Flag_3 = false, Uebergabe_Flag_4 = false,
         Uebergabe_Flag_5 = false, Uebergabe_Flag_6 = false;
    void _Uebergabe_Leeren();
    // results of modal dialogs (the sales disposition: disposed flag,
    // reserved flag, new production order); the caller clears them
    QString Rueckgabe_1, Rueckgabe_2, Rueckgabe_3;

    // --- program-wide variables kept on the module ---------------------------------
    int Formulare_Anzahl = 0;
    int Formulare_Max = 0;
    QStringList Artikel_Bezeichnung_Auswahl;
    QDateTime Inventur_Datum;
    int Aufgaben_Fenster_Anzahl = 0;
    int Ereignisprotokoll_Fenster_Anzahl = 0;
    int Arbeitsgang_Auswahl = 0;
    bool Bestellpositionen_Nach_Auftrag_Sortieren = false;

    // --- settings ---------------------------------------------------------------------
    // _SystemParam_Einlesen, then _SystemParameter_Benannt_Einlesen; the
    // answer of the first, the answer of the second in *Parameter where given
    // (a failure of it leaves the named values as they were: the start goes
    // on, the caller shows it). `Passwort` is the database password as
    // Haupt.ini stores it; it never appears in an answer.
    TErgebnis<> _Systemeinstellungen_Laden(const QString& Passwort, TErgebnis<>* Parameter = nullptr);
    // the note of the last loading for the user: refused "Es wurde noch
    // keine interne Kundennummer vergeben!" when the system row had no
    // installation number yet (Haupt.ini's is stored then), done otherwise
    TErgebnis<> _Systemeinstellungen_Hinweis() const;
    // the SYSTEM row; a field that failed leaves the rest read and is the answer
    TErgebnis<> _SystemParam_Einlesen(const QString& Passwort);
    TErgebnis<> _SystemParameter_Benannt_Einlesen();
    // " (DB <program>/<database>)", " !" before the bracket when they differ
    TErgebnis<QString> _Get_DB_Aenderindex();

    // --- transactions (codes 0 start, 1 commit, 2 commit retaining,
    //     3 rollback, 4 rollback retaining) ------------------------------------------
    void _Transaktion(mv::db::Transaction* Transaktion, quint8 Code);
    // comma list of parameters, or "read_committed,rec_version,nowait" when empty
    void _Transaktion_Parameter(mv::db::Transaction* Transaktion, const QString& Parameter);
    // every transaction owned by the form / data module, in creation order
    void _Form_Transaktionen(QObject* Form, quint8 Code);
    void _DM_Transaktionen(QObject* Modul, quint8 Code);

    // --- binding to the main connection ---------------------------------------------
    // a query, stored procedure or statement without a database
    void _Dataset_DB_Setzen(QObject* DataSet);
    void _IBSQL_DB_Setzen(mv::db::Statement* SQL);
    void _Transaktion_DB_Setzen(mv::db::Transaction* Transaktion);
    void _DM_Transaktionen_DB_Setzen(QObject* Modul);

    // --- saving -------------------------------------------------------------------------
    // posts the dataset, applies its cached updates and commits (retaining)
    // its own transaction; the program-wide transaction only when it is the
    // dataset's. Fehler "Es ist ein Datenbankfehler aufgetreten." with the
    // reason (Abgebrochen when the dataset refused the post)
    TErgebnis<> _QrySpeichern(mv::db::DataSet* DataSet);
    TErgebnis<> _QrySpeichern(mv::db::Query* Query);
    // posts the dataset and commits (retaining) the program-wide
    // transaction; Fehler "Fehler beim Speichern !\r\n(ibQuery)" with the
    // reason (Abgebrochen when the dataset refused the post)
    TErgebnis<> _Query_Speichern_Einfach(mv::db::DataSet* DataSet);

    // --- scratch statements ---------------------------------------------------------------
    // the generator name must be a plain SQL name (else an error is raised);
    // an error of the database reaches the caller, rolled back
    int NextGeneratorValue(const QString& Generator);
    // one statement in a short transaction of its own, committed; on an
    // error rolled back and Fehler "ExecuteCommand: " with the reason
    TErgebnis<> _Befehl_Ausfuehren(const QString& SQL, const SqlParameter& Parameter = {});
    // the first column of the first row (Default when there is none); on an
    // error Fehler "ExecuteScalar: " with the reason
    TErgebnis<QVariant> _Wert_Lesen(const QString& SQL, const QVariant& Default, const SqlParameter& Parameter = {});
    // a generator's value, read or stepped on in a short piece of work of
    // its own; the error with the database's text (never a number then)
    TErgebnis<int> _Get_Aktuelle_ID(const QString& Generator);
    TErgebnis<int> _Get_Neue_ID(const QString& Generator);
    // field names separated by ";", one value each (a QVariantList) or one value
    void _Query_Oeffnen_Eigene_Transaktion(mv::db::Query* Query, const QString& Felder, const QVariant& Werte);

    // --- dataset and SQL helpers ----------------------------------------------------------
    // Each answers a failure of the database with Meldung (or the step's own
    // text when empty) and, as the detail, the step, the database's text and
    // the statement; a component of the wrong kind is the calling code's
    // fault and raised.
    TErgebnis<> _DatasetOpen(mv::db::DataSet* DataSet, const QString& Meldung);
    // a query, stored procedure or statement, in its own transaction, no commit
    TErgebnis<> _DatasetExec(QObject* Komponente, const QString& Meldung);
    // with a transaction (the caller commits) or nullptr (private, committed)
    TErgebnis<> _DatasetExec(QObject* Komponente, mv::db::Transaction* Transaktion, const QString& Meldung);
    // SQL text in the double-quote convention, with optional bound parameters
    TErgebnis<> _DatasetExec(mv::db::Transaction* Transaktion, const QString& SQL, const QString& Meldung,
                             const SqlParameter& Parameter = {});
    // Typ "integer", "string" or "double"; the statement must contain count,
    // max, min or first (1). A failure is answered (Meldung, or the general
    // text, with the statement and the database's text as the detail) and
    // leaves the type's empty value in Wert; NULL stays NULL.
    TErgebnis<> _DatasetExec_GetVariant(mv::db::Transaction* Transaktion, const QString& SQL, const QString& Meldung,
                                        const QString& Typ, QVariant& Wert, const SqlParameter& Parameter = {});
    // the value (0 or empty for NULL), or the failure
    TErgebnis<int> _DatasetExec_GetInteger(mv::db::Transaction* Transaktion, const QString& SQL,
                                           const QString& Meldung, const SqlParameter& Parameter = {});
    TErgebnis<QString> _DatasetExec_GetString(mv::db::Transaction* Transaktion, const QString& SQL,
                                               const QString& Meldung, const SqlParameter& Parameter = {});

    // " -> ', then yen sign -> "
    static QString _SQL_Anfuehrungszeichen(const QString& SQL);
    // " -> yen sign, then _Joker_Umsetzen
    QString _Filtertext_Pruefen(const QString& Text);
    // what the user is to be told of a filter text before it is used: the
    // yen sign it holds already, an apostrophe (empty when nothing)
    static QStringList _Filtertext_Hinweise(const QString& Text);
    // * -> %, ? -> _ when EXCELJOKERBERUECKSICHTIGEN is set
    QString _Joker_Umsetzen(const QString& Text);
    // an inch value with an apostrophe is refused
    static TErgebnis<> _Zoll_Angabe_Pruefen(const QString& Text);
    // the condition after a field name: " like '...' " or " = '...' "
    QString _Filter_Bedingung(const QString& Wert, bool Hochkomma, bool ProzentVorne, bool ProzentHinten);
    static QString _Listenelement(int Nummer, const QString& Liste);
    // every item of the list at once, by the rules of _Listenelement
    static QStringList _Listenelemente(const QString& Liste);
    // the ids of the node and all its descendants, separated by ","
    static QString _Baum_ID_Liste(const BaumKnoten* Knoten);
    // "(F in (...) ...)" in groups of at most 1,401 ids
    static QString _Baum_IN_Bedingung(const QString& Feld, const BaumKnoten* Knoten);
    // Richtung 0 first, 1 last, 2 previous, 3 next: the key of the record
    // (empty when there is none); "Der Datensatz konnte nicht ermittelt
    // werden." refused for a direction or name it cannot take, and as the
    // error when the database failed
    TErgebnis<QString> _Datensatz_Blaettern(quint8 Richtung, const QString& Tabelle, const QString& Feld,
                                            const QString& Wert);
    int _Get_Anzahl_Datensaetze(mv::db::DataSet* DataSet);
    void _Blobfelder_Neu_Schreiben(mv::db::DataSet* DataSet);
    static QString _Parameter_Text(const mv::db::Params& Params);
    // false for a name of 32 characters or more
    TErgebnis<bool> _Check_Index_Vorhanden(const QString& Name);

    // --- error reports ---------------------------------------------------------------------
    // The report routines that show a problem belong to the window kit
    // (core/forms/fehlermeldung.h); the data module keeps only the report
    // window the program installed and the error log.
    const FehlerFensterFabrik& fehlerFensterFabrik() const { return m_fehlerFabrik; }
    // the form active on the screen (the installed source; nullptr without one)
    QWidget* aktivesFormular() const { return m_aktivesFormular ? m_aktivesFormular() : nullptr; }
    bool hatAktivesFormularQuelle() const { return bool(m_aktivesFormular); }
    // a log row without a window; the error with the database's text when
    // it could not be written
    TErgebnis<> _Fehlerprotokoll_Schreiben(const QString& FormCaption, const QString& FormKlasse, const QString& Routine,
                                    const QString& Allgemein, const QString& Fehlertext, const QString& Querytext,
                                    const QString& Computerinfos);

    // --- lookups ------------------------------------------------------------------------------
    // Each lookup answers the error with its message and the database's text
    // instead of a fallback value; the window that asked shows it.
    TErgebnis<double> _Glob_get_Kunden_Rabattgruppe_Rabatt(const QString& KundenNr, const QString& Rabattgruppe,
                                                           const QString& Datum);
    TErgebnis<QString> _GLOB_GET_MEHBEZ(int Nummer);
    TErgebnis<QString> _GLOB_GET_WAEHRKZ(int Nummer);
    TErgebnis<int> _GLOB_GET_KONTO(int Nummer);
    // false when the rate is unknown (the outputs stay as they were)
    TErgebnis<bool> _GLOB_GET_USTSATZ_DATA(int UstSatzId, int& UstNr, double& UstSatz, QString& UstCode);
    TErgebnis<double> _Get_BestWert(const QString& TeileNr, const QString& TeileArt, double Menge, double EkPreis,
                                    double PreisMenge, double Rabatt, int MehNr, int BestPreisMe);
    // Fehler "Fehler beim Ermitteln der Zertifizierungen" when the database failed
    TErgebnis<QString> _Get_Zertifizierungen(int LiefNr);
    // Fehler "Es konnte keine neue DMS-Dokumenten-Nummer gezogen werden:" when the database failed
    TErgebnis<int> _Get_DMS_DokNummer();
    int _Get_DMS_GruppenNummer();
    int _Vorgang_Anzahl(const QString& ZielBelegArt, const QString& ZielBelegNr);
    TErgebnis<bool> _GLOB_GET_LANDKZ_Vorhanden(const QString& LandKz);
    TErgebnis<int> _Zertifikat_Anzahl_Bezuege(int ZertifikatNr);
    bool _Ist_Nichtarbeitstag(const QDate& Datum);
    // the terms' dates and amounts (empty when the term is unknown)
    TErgebnis<> _ZahlZiel_Get_data(int ZahlZielNr, const QDate& RechDatum, double RechBrutto, QDate& ZielTerminSk1,
                            double& SkontoProzent1, double& SkontoBetrag1, double& RestBruttoSk1,
                            QDate& ZielTerminSk2, double& SkontoProzent2, double& SkontoBetrag2,
                            double& RestBruttoSk2, QDate& ZielTerminNetto);
    // "unit<TAB>number" each; their count
    TErgebnis<int> _Get_MEH_Strings(QStringList& Liste);
    TErgebnis<> _Get_BriefanredeFormen(QComboBox* Box);
    // "place<TAB>number" each; Fehler "Problem beim Ermitteln der
    // kundenspezifischen Konsignationslagerplätze." when the database failed
    TErgebnis<QStringList> _Get_Konsignationslagerplaetze_Kunde(int KundenNr);

    // --- customer locks (Art 0 order lock, 1 delivery lock) ---------------------------------
    bool _Kunde_Sperre_Lesen(int KundenNr, int Art);
    bool _Kunde_Hat_Auftragssperre(int KundenNr) { return _Kunde_Sperre_Lesen(KundenNr, 0); }
    bool _Kunde_Hat_Liefersperre(int KundenNr) { return _Kunde_Sperre_Lesen(KundenNr, 1); }
    // the warning about a locked customer (Abgelehnt), for the window to show
    static TErgebnis<> _Kunde_Sperre_Meldung(int KundenNr, int Art);
    // the question whether to go on with a locked customer (Rueckfrage)
    static TErgebnis<> _Kunde_Sperre_Rueckfrage(int KundenNr, int Art);

    // --- process chains --------------------------------------------------------------------------
    static QString _Vorgang_Belegarten_Text(bool MitLeerzeile);
    static QString _Vorgang_Belegart(int Art);
    // with a control: its caption becomes "Vorgang (n)" (enabled) or "Vorgang" (disabled)
    void _Vorgang_Anzeigen(const QString& ZielBelegArt, const QString& ZielBelegNr, QWidget* Control);
    void _Vorgang_Ziel_Beleg_Setzen(const TVorgangZielBelegData& Daten);

    // --- calendar ---------------------------------------------------------------------------------
    // a public holiday of the state on that day (a date with a time of day is none)
    bool _Feiertag(TBundesland Bundesland, QString& Name, const QDateTime& Datum);
    static QDate _Ostersonntag(int Jahr);

    // --- other services ---------------------------------------------------------------------------
    TErgebnis<> _EDI_Auftrag_Zuordnen(TrecEDI_IN_ORDERS& Zuordnung, const QString& SQL,
                               const SqlParameter& Parameter = {});
    // invoices that point to a pro-forma invoice get a note in their remark
    // instead: Rueckfrage until Bestaetigt, then the number of invoices
    // changed
    TErgebnis<int> _Proforma_Umstellung(bool Bestaetigt);

    // --- open-forms register and usage counters ------------------------------------------------
    // the form's row in FORMULARE, its number in `Nummer` (a failure of the
    // number procedure reaches the caller); a row that could not be written
    // is the answer "Problem beim Einfügen in Tabelle Formulare." (the number
    // stands: the form opens all the same)
    TErgebnis<> _Formular_Anmelden(const QString& FormularName, const QString& Benutzer, int Anzahl, int& Nummer);
    // Fehler "Problem beim Löschen aus Tabelle Formulare." when the row could not be deleted
    TErgebnis<> _Formular_Abmelden(int Nummer);
    void _Offene_Tabellen_Anzeigen(QObject* Sender);
    // the use of a form or a report counted in a short piece of work; the
    // error with the database's text
    TErgebnis<> _FormCount(int UserNummer, const QString& FormKlasse);
    TErgebnis<> _ReportCount(int ReportObjektNr, const QString& UserName);

    // --- value, text and control helpers --------------------------------------------------------
    static QDateTime _Nur_Datum(const QDateTime& Wert);
    static QDateTime _Nur_Uhrzeit(const QDateTime& Wert);
    static int _Minuten_Zwischen(const QDateTime& A, const QDateTime& B);
    static double _Stunden_Zwischen(const QDateTime& A, const QDateTime& B);
    static double _Tage_Zwischen(const QDateTime& A, const QDateTime& B);
    static bool _Ist_Float(const QString& Text);
    static bool _Ist_Integer(const QString& Text);
    static QString _Float_Mit_Punkt(double Wert);
    static bool _Preis_Rabatt_Zuschlag(double Menge, double Preis, double PreisEinheit, double RabattProzent,
                                       double ZuschlagProzent, double& Zuschlag, double& Netto, double& Gesamt);
    QString _GET_STRING_OF_MEMO(const mv::db::Field& Feld);
    QString _Delete_CRLF(const QString& Text);
    int _Blob_to_TStrings(const mv::db::Field& Feld, QStringList& Liste);
    static QString _Pfad_Mit_Backslash(const QString& Pfad);
    static QString _Get_Computername();
    static QWidget* _Komponente_Suchen(QObject* Form, const QString& Name, QWidget* Vorgabe);
    static void _Eingabe_Freigeben(QWidget* Control, bool Editierbar);
    // refused when the user's right on the window is read-only
    TErgebnis<> _Formular_Recht_Pruefen(const QWidget* Form);
    bool _User_Vorhanden(const QString& LoginName);

    // --- components of the module ------------------------------------------------------------
    mv::db::Transaction* IBTransactionTemp;
    mv::db::Query* tabSystem;
    mv::db::Query* IBQrySkipRecord;
    mv::db::Query* quTemp;
    mv::db::Transaction* Trans_QuTemp;
    mv::db::Statement* IBSQL;
    mv::db::Transaction* IBTa;
    mv::db::Transaction* ta_Exec;
    mv::db::StoredProcedure* sp_FORMULARE_NEXTNUMMER;
    mv::db::Query* qryUpdateProtokoll;
    mv::db::Query* qryGetZahlZielData;
    mv::db::Query* QMengenEinheit;
    mv::db::Query* qry_Kunde_Sperre;
    mv::db::Transaction* ta_Kunde_Sperre;
    mv::db::Query* qry_Get_BriefanredeFormen;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Get_KonsiLagerplaetze_Kunde;
    mv::db::Query* qryProformaUmstellung;
    mv::db::Transaction* IBTrans_Proforma;
    mv::db::Query* qry_Ist_NichtArbeitstag;
    mv::db::StoredProcedure* sprGLOB_GET_WAEHRUNG;
    mv::db::StoredProcedure* sprGLOB_GET_MEHBEZ;
    mv::db::StoredProcedure* sprGLOB_GET_KONTO;
    mv::db::StoredProcedure* sprcGLOB_GET_USTSATZ_DATA;
    mv::db::StoredProcedure* sprGlob_get_Kunden_Rabattgruppe_Rabatt;
    mv::db::StoredProcedure* stpGet_Bestwert;
    mv::db::StoredProcedure* sprcZertifizierungen;
    mv::db::StoredProcedure* sp_DMS_Next_DokNr;
    mv::db::StoredProcedure* IBSP_Gen_DMS_Gruppen_Nr;
    mv::db::Transaction* IBTransGenDMSGruppenNr;
    mv::db::StoredProcedure* IBSP_ExistVorgang;
    mv::db::Transaction* IBTrans_Temp;
    mv::db::StoredProcedure* IBSP_SetZielBeleg;
    mv::db::Transaction* IBTransVorgang_SetZielBeleg;
    mv::db::StoredProcedure* sp_CheckIndexVorhanden;
    mv::db::Statement* IBSQL_EDI_Temp;
    mv::db::Transaction* IBTransEDI_Temp;

    // --- print history, notices, mail, shell and export services -------------------
#include "core/data/dataglobal_dienste.inc"

private:
    bool fuehreAus(QObject* Komponente);
    QString komponentenName(const QObject* Komponente) const;

    mv::db::Database* m_hauptDb = nullptr;
    mv::db::Transaction* m_hauptTa = nullptr;
    // the system row had no installation number at the last loading
    bool m_ohneKundennummer = false;
    SystemParameterQuelle* m_parameterQuelle = nullptr;
    Rechtepruefung* m_rechte = nullptr;
    FehlerFensterFabrik m_fehlerFabrik;
    std::function<void(QObject*)> m_offeneTabellen;
    std::function<QWidget*()> m_aktivesFormular;
};

// the one instance; created and freed by the program block (tests create
// their own)
inline T_dataGlobal* _dataGlobal = nullptr;
