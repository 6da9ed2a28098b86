#pragma once
// The outside channels of the print dialog's outputs. The e-mail dispatch
// (communication) and the document archive (document management) install
// their channel when they are created; until a channel is installed, an
// output through it reports that the channel is not available and fails.
// Faxes go to a command of the installation; PDF files are made PDF/A by
// the converter that document management installs.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"

// --- e-mail ----------------------------------------------------------------------
struct TDruckMail {
    QString Programm;       // the user's e-mail programme (EmailPgm)
    QString Empfaenger;
    QString Betreff;
    QString Text;
    QStringList Anlagen;    // full paths
    bool DialogZeigen = true;  // the mail is shown for editing before it is sent
};

class TDruckMailKanal {
public:
    virtual ~TDruckMailKanal() = default;
    // hands the mail over; false with a text when it could not
    virtual bool _Mail_Senden(const TDruckMail& Mail, QString& Fehler) = 0;
};

// the installed channel (nullptr: none); the installer keeps ownership
TDruckMailKanal* Druck_MailKanal();
void Druck_MailKanal_Setzen(TDruckMailKanal* Kanal);

// --- document archive --------------------------------------------------------------
// What the print dialog hands to the archive and what the archive returns
// (as the archive events of the forms carry them).
struct TDruckArchivAuftrag {
    QString Ausgabeformat;     // the target text ("Drucker", "E-Mail", …)
    QString Dokumentklasse;    // abbreviation of the document class
    QString DokumentSchluessel;  // the record key of SetHistorieDaten
    QString Verzeichnis;       // set by the archive: the archive inbox
    QString Ticket;            // set by the archive: prefix of the file name
    QString Dateiname;         // set by the archive
    QString Extension = QStringLiteral(".pdf");
    int DokKlasseNr = 0;       // set by the archive
    bool NummerAnhaengen = false;  // the archive number ends the file name too
};

class TDruckArchivKanal {
public:
    virtual ~TDruckArchivKanal() = default;
    // names the archive file: true when the document is to be filed, false
    // when not; why it cannot be filed (for the print dialog to show)
    virtual TErgebnis<bool> _Vor_Ablage(TDruckArchivAuftrag& Auftrag) = 0;
    // the file was written (or not) under `Pfad`; the filing's refusal or error
    virtual TErgebnis<> _Nach_Ablage(const TDruckArchivAuftrag& Auftrag, const QString& Pfad, bool Vorhanden) = 0;
    // the print dialog is done with the file under `Pfad`, whatever the
    // form's own after-filing handler did (the archive ends its hand-over)
    virtual void _Ablage_Beenden(const TDruckArchivAuftrag& Auftrag, const QString& Pfad) = 0;
};

TDruckArchivKanal* Druck_ArchivKanal();
void Druck_ArchivKanal_Setzen(TDruckArchivKanal* Kanal);

// --- PDF/A ----------------------------------------------------------------------------
// converts the file in place; false with the converter's text on failure
using TPdfAKonverter = std::function<bool(const QString& Datei, QString& Fehler)>;
const TPdfAKonverter& Druck_PdfAKonverter();
void Druck_PdfAKonverter_Setzen(TPdfAKonverter Konverter);

// --- fax command ------------------------------------------------------------------------
// The fax command of the installation: a program and its arguments,
// separated by blanks (double quotes group an argument). Inside an argument
// %DATEI% is the PDF file, %NUMMER% the fax number, %EMPFAENGER% the
// recipient and %BETREFF% the subject. The command runs without a shell:
// the values stay single arguments whatever they hold.
struct TFaxBefehl {
    QString Programm;
    QStringList Argumente;
};
// false with a text when the command is empty or unbalanced
bool _Fax_Befehl_Zerlegen(const QString& Befehl, const QString& Datei, const QString& Nummer,
                          const QString& Empfaenger, const QString& Betreff, TFaxBefehl& Ergebnis,
                          QString& Fehler);
// runs the command and waits for it (at most `WartenMs`); true when it ended
// with exit code 0, else false with a text (and the command's error output)
bool _Fax_Befehl_Ausfuehren(const TFaxBefehl& Befehl, int WartenMs, QString& Fehler);

// --- the program run's own temporary folder --------------------------------------------
// created on first use below the system's temporary folder, private to this
// program run; removed at the end of the run
QString Druck_TempVerzeichnis();
// deletes the files of the run's temporary folder (nothing else)
void Druck_TempVerzeichnis_Leeren();
