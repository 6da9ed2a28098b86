#pragma once
// The form launcher: one free procedure per way of opening a form of the
// program. Each creates the form through the form register (by its class
// name), hands it the record it is to show, shows it non-modally, plainly
// or modally, and for list and selection forms returns what the user took
// over. Main-menu commands and the forms of every subsystem open each
// other's forms through these procedures.
//
// Hand-over: a procedure sets the key parts (Formular_Schluessel ... _4 of
// core/globals.h) right before it makes the form and clears them after; the
// register binds them to the form as its own key (core/launcher/
// formuebergabe.h: the form reads it with _Formularschluessel); a pick
// comes back as the list's choice (_Auswahl_Geben) and every pick procedure
// takes it from the list it opened, nowhere else: no pick passes through
// the strings, and a form opened with a typed key (formuebergabe.h) leaves
// them untouched; the form reads its key with _Formularschluessel, never
// from the strings. A few dialogs take values through the hand-over block of
// _dataGlobal (Uebergabe_...).
//
// A form class that is not registered is a fault of the program (the tests
// scan the sources for every class they name): the procedure reports it by
// name (_Nicht_Enthalten_Melden), creates nothing and gives its failure value.
//
// What each form takes: every procedure names its way into the form in
// formularstarter.cpp (Weg_...): the form class, the subsystem that offers
// it, and each name it hands over or takes back: program-wide strings and
// fields of the hand-over block, values (the form's Q_PROPERTY of that name,
// else its child control of that objectName) and routines (Q_INVOKABLE, with
// the parameter types given). The form declares them on its class (see
// formularregister.h); a name it does not declare is reported when the
// launcher makes the form, a value it does not take when it is handed, both
// like a missing routine of _Modul_Aufrufen. The tests walk every way
// against the register of the linked program.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "core/launcher/formuebergabe.h"

class QWidget;
struct TUebergabeWeg;
namespace mv::db { class DataSet; }
namespace mv::vcl { class Form; }

// The rights module's answer for a whole form's component right (1 or 2,
// else 0); the main program sets it (default: 0, no restriction).
void _Launcher_Rechtepruefung_Setzen(std::function<int(const QString& komponente)> pruefung);
// true when the user may not open the form of the component (the user has
// been told then), as the launcher checks before it opens one
bool _Launcher_Recht_Fehlt(const QString& Komponente);

// --- record forms (MDI children) ------------------------------------------------
void _Auftrag_Oeffnen(int AuftragNr);
void _Auftrag_Oeffnen_Text(const QString& AuftragNr);
void _Angebot_Oeffnen(int AngebotNr);
void _Rechnung_Oeffnen(int RechnungNr);
void _Kunde_Oeffnen(int KundenNr);
void _Kunde_Oeffnen_Text(const QString& KundenNr);
void _Kunde_Oeffnen_Mit_Owner(QWidget* Owner, const QString& KundenNr);
void _Artikel_Oeffnen(const QString& ArtikelNr, int Links, int Oben);
void _Artikel_Oeffnen_Mit_Owner(QWidget* Owner, const QString& ArtikelNr, int Links, int Oben);
void _Material_Oeffnen(int MaterialNr);
mv::vcl::Form* _Material_Oeffnen_Text(const QString& MaterialNr);
mv::vcl::Form* _Lieferant_Oeffnen(const QString& LiefNr);
void _Lieferschein_Oeffnen(int LieferscheinNr);
void _Lagerauftrag_Oeffnen(int FertigungsNr);
void _Personal_Oeffnen(int PersonalNr);
void _Kostenstelle_Oeffnen(int KostenstNr);
void _TopsAuftrag_Oeffnen(int TopsNr);
void _VkArtikel_Oeffnen(const QString& VkArtikelNr);
void _Lager_Oeffnen(const QString& TeileNr, const QString& TeileArt);
void _Bestellung_Oeffnen(int BestellNr);
void _Kundenauftraege_In_Fertigung_Oeffnen(const QString& ArtikelNr);
void _Auftrag_Teilestatus_Oeffnen(int AuftragNr, int AufPos);
void _Disposition_Oeffnen(int AuftragNr, int AufPos, int FertigungsNr, bool Flag, bool Gesamt);

// --- overviews with preset filters ----------------------------------------------
bool _Zolltarifnummern_Oeffnen(QWidget* Owner, bool Anzeigen);
bool _Zolltarifnummern_Warengruppen_Oeffnen(QWidget* Owner, bool Anzeigen);
bool _Kostenstellen_Oeffnen(QWidget* Owner, bool Anzeigen);
bool _Systemeinstellungen_Oeffnen(QWidget* Owner, bool Anzeigen);
bool _QS_Berichte_Oeffnen(QWidget* Owner, bool Anzeigen);
bool _QS_Berichte_Uebersicht_Oeffnen(QWidget* Owner, bool Anzeigen, mv::vcl::Form*& Formular);
bool _QS_Bericht_Oeffnen(int BerichtNr);
void _Ladungstraeger_Oeffnen();
void _EDI_Gesamtansicht_Oeffnen(QWidget* Owner, const QString& Eintrag);
void _EDI_Ladungstraeger_Zuordnung_Oeffnen(const QString& ArtikelNr, const QString& KundenNr, int Art);
int _Reservierungen_Oeffnen(const QString& Sortierung, int TeileArtIndex, int StatusIndex, const QString& TeileNr,
                            int AuftragNr, int AufPos);
void _Angebotsuebersicht_Oeffnen(int KundenNr);
void _Fertigungsuebersicht_Oeffnen(int AuftragNr);
void _ForeCast_Stamm_Oeffnen(const QString& ArtikelNr);
void _Bestelluebersicht_Oeffnen(const QString& TeileNummern);
void _Anforderungen_Oeffnen(const QString& TeileNr, int StatusIndex);
void _Umsatzauswertung_Oeffnen(const QString& Text1, const QString& Text2, int Zahl);
void _Nachkalkulation_Auftrag_Oeffnen(int AuftragNr, int AufPos, const QString& ArtikelNr);
void _Nachkalkulation_Oeffnen(const QString& ArtikelNr);
void _Lageruebersicht_Oeffnen(const QString& TeileArt, int Nummer1, int Nummer2);
void _Auftragsuebersicht_Kunde_Oeffnen(const QString& KundenNr);
void _GeoDatei_Anzeigen(const QString& Pfad, const QString& ArtikelNr);

// --- dialogs of a customer order position --------------------------------------
// the sales disposition, modal: Titel the caption text, Position the keys
// AuftragNr, AufPos, MehNr, Termin, TeileArt, OffeneMenge, ArtikelNr and
// Disponiert; the results come back in _dataGlobal->Rueckgabe_1 (disposed)
// and Rueckgabe_2 (reserved). False when the dialog is not available.
bool _Verkaufsdisposition_Oeffnen(QWidget* Owner, const QString& Titel, const QVariantMap& Position);
// the stock booking of the finished part, modal (order kind "K"); Erledigt
// and MengeGebucht as the dialog reports them. False when not available.
bool _Kundenauftrag_Lagerbuchung_Oeffnen(QWidget* Owner, int AuftragNr, int AufPos, double MengeOffen,
                                         double MengeAuftrag, const QString& ArtikelNr, bool& Erledigt,
                                         double& MengeGebucht);
// the material consumption of an order position, shown non-modally
void _Materialverbrauch_Oeffnen(QWidget* Owner, int AuftragNr, int AufPos);

// --- lists (by show flag and mode: 0 non-modal, 1 modal) -------------------------
bool _Personalliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus);
bool _Personalliste_Auswahl(QWidget* Owner, bool Anzeigen, int Modus, int& PersonalNr);
// raises a conversion error when the pick is not a whole number
bool _Kostenstellenliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, int& Nummer, QString& Name);
bool _Auftragsliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, int& AuftragNr);
bool _Artikelliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, QString& ArtikelNr, QString& Name,
                           QString& MehNr);
int _Materialliste_Anzeigen();

// --- picks (modal; true when something was taken over) ------------------------------
bool _Kundenliste_Auswahl_Name(int& KundenNr, QString& Name);
bool _Kundenliste_Auswahl(int& KundenNr);
bool _Lieferantenliste_Auswahl(int& LiefNr, QString& Name);
bool _Kostenstellenliste_Auswahl(int& Nummer);
// The cost-centre list shown modally: the cost centres ticked in it (list
// order), or with none ticked the one picked; false when it was cancelled
// or nothing was picked.
bool _Kostenstellenliste_Auswahl_Markiert(QList<int>& Nummern);
bool _Artikelliste_Auswahl_Daten(QString& ArtikelNr, QString& Name, QString& ArtikelTyp, QString& MehNr);
bool _Artikelliste_Auswahl(QString& ArtikelNr);
bool _Auftragsliste_Auswahl(int& AuftragNr, int KundenNr);
bool _Materialliste_Auswahl_Filter(const QString& TrumpfNr, int Ignoriert1, int FormatArt, bool MitBestand,
                                   bool FreierBestand, int& MaterialNr, int Ignoriert2, QString& Name,
                                   QString& Werkstoff, double& FormatX, double& FormatY, double& FormatZ);
bool _Materialliste_Auswahl_Format(int& MaterialNr, int Ignoriert, QString& Name, QString& Werkstoff, double& FormatX,
                                   double& FormatY, double& FormatZ);
bool _Materialliste_Auswahl_TrumpfNr(const QString& TrumpfNr, int& MaterialNr);
bool _Materialliste_Auswahl(int& MaterialNr);
int _VkArtikelliste_Auswahl(QWidget* Owner, const QString& KundenNr, QStringList* Ergebnis);

// --- modal dialogs ------------------------------------------------------------------
bool _Lagerkategorie_Auswahl(int& Nummer, QString& Name, QString& Kurz);
bool _Lagerort_Auswahl(int& Nummer, QString& Name);
bool _Lagertyp_Auswahl(int& Nummer, QString& Name);
int _Angebot_Auswahl(QWidget* Owner, QVariantMap& SchnellAngebot, const QString& KundenNr, int Auswahlmodus);
bool _Fremdsprachtext_Uebernehmen(QWidget* Owner, bool Anzeigen, const QString& Text);
// Modus 0 free text (Text in and out), 1 the field of the dataset
int _Text_Bearbeiten(QWidget* Ignoriert1, const QString& Caption, const QString& Titel, const QString& Hinweistext,
                     QWidget* Ignoriert2, int Modus, mv::db::DataSet* DataSet, const QString& Feldname,
                     QString& Text);
bool _Text_Anzeigen(QWidget* Owner, const QString& Caption, const QString& Titel, const QString& PanelTitel,
                    const QString& Text);
bool _Materialtext_Bearbeiten(QWidget* Owner, const QString& Caption, const QString& Titel,
                              const QString& Hinweistext, const QString& PanelTitel, mv::db::DataSet* DataSet,
                              const QString& Feldname);
void _Inventurbuchung_Oeffnen(QWidget* Owner, int Buchungsmodus, const QString& TeileNr, const QString& TeileArt,
                              double Menge, int LagerortNr, int ChargenNr, double Wert2, const QString& Bemerkung);
bool _Versandauftragstyp_Auswahl(QWidget* Owner, int& Versandauftragsart);
bool _Versandauftrag_Menge_Uebernehmen(QWidget* Owner, bool Flag, double& Menge, double MaxMenge,
                                       double& RestDifferenz);
bool _Materialgruppe_Auswahl(int& GruppenNr, QString& Name, bool Flag);
bool _Artikelgruppe_Auswahl(int& GruppenNr, QString& Name);
bool _Kostenstellengruppe_Auswahl(int& GruppenNr, QString& Name, bool Flag);
bool _Artikelmenge_Eingeben(const QString& ArtikelNr, double& Menge, QDateTime& KundenDatum);
bool _Termin_Aendern(int& ErstePosition, int& LetztePosition, QDateTime& Datum);
void _Terminierung_Auftrag_Oeffnen(int AuftragNr, int AufPos);
void _Ansprechpartner_Bearbeiten(int AnsprechNr, int KundenNr, const QString& Feldname);

// every way of the procedures into a form or data module, for the walk over
// the register (TFormularRegister::pruefen)
QList<TUebergabeWeg> _Formularstarter_Wege();

// --- helpers for the main menu ------------------------------------------------------
// Creates a registered form with the main window as owner and shows it
// non-modally (Modal false) or modally (freed afterwards); reports a class
// that is not registered by name. The form (nullptr
// when missing; for a modal form nullptr after it was freed).
mv::vcl::Form* _Formular_Oeffnen(const QString& Klasse, bool Modal = false, QWidget* Owner = nullptr);
// The same, handing the form the record's key (core/launcher/formuebergabe.h);
// the key stays the form's own while it lives.
mv::vcl::Form* _Formular_Oeffnen(const QString& Klasse, bool Modal, QWidget* Owner,
                                 const TFormularSchluessel& Schluessel);
// the main window (Screen's main form)
QWidget* _Hauptfenster();
