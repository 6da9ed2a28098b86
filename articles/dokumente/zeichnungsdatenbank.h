#pragma once
// TDATA_Tarv_Zeichnung: the link to an outside drawings database. Haupt.ini
// [Zeichnungen] names the database ("Database"), the folder of its drawing
// files ("Zeichnungsverzeichnis"), and the account the link uses
// ("Benutzer", and "Passwort" scrambled as the main database's password is,
// with the installation number as key); the link never borrows the main
// database's administrator login. Without a database, an account or a
// folder the link is off: the article form's button "Zeichnung öffnen" is
// disabled and nothing is asked.
// For an article the database's procedure GET_ZEICHNUNGSDATEN (CARTIKELNR,
// CAENDERUNGSINDEX: the change index without leading zeros) gives the file
// name and the capture date; the connection is opened for that one call.
// "Zeichnung öffnen" hands the file to the desktop only when it lies inside
// the drawing folder and is a document.
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

class QWidget;

struct TZeichnungsEinstellungen {
    QString Datenbank;
    QString Verzeichnis;
    QString Benutzer;
    // in the clear (only in memory)
    QString Passwort;
    bool Bereit() const
    {
        return !Datenbank.trimmed().isEmpty() && !Benutzer.trimmed().isEmpty() && !Verzeichnis.trimmed().isEmpty();
    }
};

class TDATA_Tarv_Zeichnung : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDATA_Tarv_Zeichnung(QObject* owner = nullptr);

    // reads the settings of the INI file (the main window's Haupt.ini)
    void _Einstellungen_Lesen(const QString& iniDatei);
    const TZeichnungsEinstellungen& Einstellungen() const { return m_e; }
    void Einstellungen_Setzen(const TZeichnungsEinstellungen& e) { m_e = e; }

    // the panel "IP_Tarvdok_Container" with the button and labels on the host panel
    Q_INVOKABLE void _Zeichnungspanel_Anlegen(QWidget* artikelForm, QWidget* panel);
    // fills the labels of the article's drawing (they stay empty without a
    // link); Fehler "Die Zeichnungsdaten konnten nicht ermittelt werden."
    // with the database's message (never the account's password)
    Q_INVOKABLE TErgebnis<> _Zeichnungsdaten_Anzeigen(QWidget* artikelForm, const QString& artikelNr, const QString& aendIndex);
    // the button's click: opens the drawing of the file-name label; refused
    // (Abgelehnt, the text for the user) when the file is missing or is no
    // document inside the drawing folder. The panel's button shows it.
    TErgebnis<> _ZeichnungOffnenClick(QWidget* artikelForm);

private:
    TZeichnungsEinstellungen m_e;
};
