#pragma once
// What the report administration windows need of the users and rights
// subsystem: the login names of all users, the rights group of a login name,
// and whether the logged-in user may look at other users' settings
// (administrator mode or the right to change security settings), and the
// administrator mode itself. The main
// program binds these to the rights component and the administrator module
// when it starts; until then only the logged-in user is known.
#include <QString>
#include <QStringList>
#include <functional>

struct TReportVerwaltung_Anwender {
    std::function<QStringList()> LoginNamen;
    std::function<QString(const QString& LoginName)> Gruppe;
    std::function<bool()> DarfAlleAnwender;
    std::function<bool()> AdminModus;
};

// the program-wide binding
TReportVerwaltung_Anwender& ReportVerwaltung_Anwender();

// the login names (the logged-in user's alone while nothing is bound)
QStringList _Report_LoginNamen();
// the group of a login name (the logged-in user's group from the report
// data module while nothing is bound)
QString _Report_Gruppe(const QString& LoginName);
bool _Report_Darf_Alle_Anwender();
// the administrator mode (off while nothing is bound)
bool _Report_Admin_Modus();

// Shows the modal pick list "Verfügbare Reporte"; true and the picked report
// object when the user took one over.
bool _Reportobjekt_Auswaehlen(QWidget* Owner, int& Nummer, QString& Titel, QString& Datei);
// tests replace the modal pick (nullptr: the real list)
using TReportobjektAuswahl = std::function<bool(int& Nummer, QString& Titel, QString& Datei)>;
void _Reportobjekt_Auswahl_Setzen(TReportobjektAuswahl Auswahl);
