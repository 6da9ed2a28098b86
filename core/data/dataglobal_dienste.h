#pragma once
// Types of the services of _dataGlobal that leave the program's own window
// (mail, shell, exports, the CAD viewer) and of its print history and
// automatic notices. The services themselves are members of T_dataGlobal
// (dataglobal_dienste.inc); their code lives with the services
// (core/services: library mv_core_dienste; core/notices: mv_core_hinweise),
// so a program calling them links those libraries.
#include <QString>

class QBuffer;
class QTextEdit;
class QWidget;
namespace mv::comp {
class TwowCustomDBGrid;
}

// The support mailbox of the problem report (SYSTEM_EMAIL with the type
// "Support" as default account), filled by _Get_Support_Postfach.
struct TSupportPostfach {
    bool Gefunden = false;
    QString Benutzername;
    // in the clear, from where this program keeps mail passwords
    // (core/services/mailpasswoerter.h), never from the database
    QString Passwort;
    QString Absender;
    QString SMTP_Host;
    int SMTP_Port = 0;
    bool Authentifizierung = false;
};

// a point read from a geometry file
struct TPunkt3D {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// The online-help folder (or address) the main window takes from Haupt.ini
// [Online_Hilfe] "Verzeichnis_Online"; _Online_Hilfe_Oeffnen opens pages in it.
inline QString Hilfe_Verzeichnis;
