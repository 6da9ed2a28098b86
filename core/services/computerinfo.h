#pragma once
// T_dataComputerInfo: records at every program start what the workstation
// looks like, as one COMPUTERINFO row (computer name, operating-system user,
// login user, a text report of the system, free memory, screen size), and
// deletes that kind of row once it is older than 50 days. Support reads the
// report (the problem report shows the user's newest one).
//
// The report lists only the environment variables that tell support about
// locale, display, session and folders (never all of them: variables can
// carry passwords), and nothing of the command line or Haupt.ini.
//
// Created by the program block (instance _dataComputerInfo); works on the
// main connection of _dataGlobal.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace mv::db {
class Transaction;
class StoredProcedure;
class Statement;
}

// one drive (mounted volume) as the report lists it
struct TLaufwerkDaten {
    int Typ = 0;          // 0 unknown, 1 no root, 2 removable, 3 fixed, 4 network, 5 CD-ROM, 6 RAM disk
    QString TypName;
    qint64 Gesamt = 0;    // bytes
    qint64 Frei = 0;      // bytes available
    int SektorenProCluster = 0;
    int BytesProSektor = 0;
};

class T_dataComputerInfo : public QObject {
    Q_OBJECT
public:
    explicit T_dataComputerInfo(QObject* owner = nullptr);
    ~T_dataComputerInfo() override;

    // builds the report, writes the row, deletes old rows; errors are
    // reported and never stop the caller
    void SchreibeComputerInfoDaten();
    // the computer name and the report text
    void _System_Bericht(QString& Computername, QString& Bericht);
    // "freier Speicher", "kompletter Speicher" (MB), "Screen width",
    // "Screen height" (pixels); 0 for any other name
    double LeseComputerInfo(const QString& Name);
    // the operating-system user; "Unbekannt" when it cannot be told
    QString _Windows_Benutzer();
    // the dotted addresses of the host name, one per line
    QString _IP_Adressen();

    // Where the drives come from (replaceable for tests): the list of drive
    // names, and reading one (false or an exception: it cannot be read).
    std::function<QStringList()> Laufwerke_Liste;
    std::function<bool(const QString& Laufwerk, TLaufwerkDaten& Daten)> Laufwerk_Lesen;

    // the module's components
    mv::db::Transaction* ta_ComputerInfo;
    mv::db::StoredProcedure* sp_ComputerInfo_NextNummer;
    mv::db::Statement* sql_Insert;
    mv::db::Statement* sql_Delete;

private:
    QString bericht();
};

inline T_dataComputerInfo* _dataComputerInfo = nullptr;

// a section head: title, line break, a dash per character of the title, line break
QString _Ueberschrift(const QString& Titel);
// "Ja" / "Nein"
QString _Ja_Nein(bool Wert);
// the environment variables the report keeps
const QStringList& _ComputerInfo_Umgebungsvariablen();
