#pragma once
// T_dataKunde: the program-wide customer service. Customers and prospects
// share table KUNDEN and one number range (KUNDENNR, a positive integer as
// text; SYSTEM.NRKREIS_KDNR_VON/BIS when BIS is above 0). Other areas create
// customers, find the next free number, delete customers with their
// dependent data and read addresses, contacts' e-mail and fax numbers,
// language, country and kind of a customer through it.
//
// Every routine answers its database errors (TErgebnis) and shows nothing;
// _KdLiefAd_NextNummer and _KdRechAd_NextNummer pass a failing procedure on
// to the caller. One program-wide instance
// (_dataKunde), main thread only.
#include <QImage>
#include <QObject>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
class Statement;
class Transaction;
}

class T_dataKunde : public QObject {
    Q_OBJECT
public:
    explicit T_dataKunde(QObject* owner = nullptr);
    // commits ta_Exec
    ~T_dataKunde() override;

    // --- numbers --------------------------------------------------------------
    // the next free number: above the lowest number in use, the first gap or
    // one above the highest, within the range when one is in force; VON (or
    // 1) when there is none; refused with the warning when the range is
    // exhausted, the error when the numbers could not be read
    TErgebnis<int> _Kunde_Get_NextFreieNummer();
    // done when no range is in force or the number lies in it, else refused
    // with the range in the message
    TErgebnis<> _Kunde_Nummer_Im_Nummernkreis(int Nr);
    // new numbers of delivery and invoice addresses (errors reach the caller)
    int _KdLiefAd_NextNummer();
    int _KdRechAd_NextNummer();

    // --- create and delete ------------------------------------------------------
    // a customer under the next free number (told to the customer windows);
    // its number, refused when the range is exhausted, the error when the
    // customer could not be stored
    TErgebnis<QString> _Kunde_Neu(const QString& Art, const QString& Name, const QString& Land, const QString& Ort,
                                  const QString& PLZ, const QString& Strasse, const QString& Bezeichnung);
    // Deletes a customer with its contacts, actions, addresses, notices and
    // its own articles (with their bills of materials, work plans, prices,
    // descriptions and certificates) after the checks; refused while
    // enquiries, quotations, orders, delivery notes or invoices name the
    // customer or a document names one of its articles. Data that names the
    // customer comes back as a question (with the list) unless Bestaetigt.
    // Errors are reported and answered Abgebrochen.
    TErgebnis<> _Kunde_Loeschen(int KdNr, bool Bestaetigt = false);

    // --- single values -------------------------------------------------------------
    // The routines below answer the value, or the error with the text the
    // user reads; none of them shows anything.
    TErgebnis<bool> _Kunde_Vorhanden(const QString& KdNr);
    // empty for an empty number and a customer not found
    TErgebnis<QString> _Get_KundArt(const QString& KdNr);
    TErgebnis<QString> _Kunde_GET_SUCHNAME(const QString& KdNr);
    // 0 when the customer has no country type
    TErgebnis<int> _Kunde_Get_LANDTYPNR(const QString& KdNr);
    TErgebnis<QString> _Kunde_Get_Sprache(const QString& KdNr);
    // the flag of a language (SPRACHE_GET_FLAGGE); a null image when there is none
    TErgebnis<> _Sprache_Get_Flagge(QImage& Bild, const QString& Sprachkennzeichen);
    TErgebnis<QString> _Kunde_Get_KundAspEMail(const QString& KdNr, const QString& AspName);
    TErgebnis<QString> _Kunde_Get_KundAspFaxnr(const QString& KdNr, const QString& AspName);
    TErgebnis<QString> _Ansprech_Get_EMail(int KdNr, const QString& Vorname, const QString& Nachname);
    TErgebnis<QString> _Ansprech_Get_Fax(int KdNr, const QString& Vorname, const QString& Nachname);
    // "name : address" lines of the customer and its contacts appended to
    // the list; the number of lines added (on an error the lines read so far
    // stay in the list)
    TErgebnis<int> _Ansprech_Get_EMailAdrs(const QString& KdNr, const QString& AspName, QStringList& Liste);
    TErgebnis<int> _Ansprech_Get_Faxnrs(const QString& KdNr, const QString& AspName, QStringList& Liste);
    // the values stay as they were when the customer is not found
    TErgebnis<> _Kunde_Get_Land(int KdNr, int& LandTypNr, QString& LandName, int& LandNr);
    TErgebnis<QString> _Get_Diversen_Kunden_Default();

    // --- addresses ------------------------------------------------------------------
    // true when the address was found (the texts are emptied first)
    TErgebnis<bool> _Get_KdLiefAd(const QString& KdNr, int Nummer, QString& Name, QString& Bezeichnung,
                                  QString& Strasse, QString& LandPlzOrt);
    TErgebnis<bool> _Get_KdRechAd(const QString& KdNr, int Nummer, QString& Name, QString& Bezeichnung,
                                  QString& Strasse, QString& LandPlzOrt);
    TErgebnis<> _Get_KdRechAd_Vorgabe(const QString& KdNr, bool KeineVorgabe, QString& Name, QString& Bezeichnung,
                                      QString& Strasse, QString& PlzOrt, int& RechAdNr);
    TErgebnis<bool> _Check_Kunde_DefaultRechAdress_Gesetzt(const QString& KdNr, int RechAdressNr);

    // --- checks ----------------------------------------------------------------------
    // the warning about contacts without a name or entered twice; empty when
    // there is none; the error when the contacts could not be read
    TErgebnis<QString> _Check_KundAsp_DoppeltLeer(const QString& KdNr);

    mv::db::Transaction* ta_Exec;

private:
    TErgebnis<int> adressenListe(const QString& KdNr, const QString& AspName, QStringList& Liste, bool fax);
    TErgebnis<QString> ansprechWert(int KdNr, const QString& Vorname, const QString& Nachname, bool fax);
    TErgebnis<bool> adresse(const QString& tabelle, const QString& KdNr, int Nummer, QString& Name,
                            QString& Bezeichnung, QString& Strasse, QString& LandPlzOrt);
    TErgebnis<QString> kontaktProzedur(const QString& prozedur, const QString& ausgabe, const QString& KdNr,
                                       const QString& AspName, const QString& meldung);
    int naechsteAdressnummer(const QString& prozedur);
};

// the one instance; created by the program block (tests create their own)
inline T_dataKunde* _dataKunde = nullptr;
