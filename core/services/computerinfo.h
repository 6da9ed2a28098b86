#pragma once
// T_dataComputerInfo: records at every program start what the workstation
// looks like, as one COMPUTERINFO row (computer name, operating-system user,
// login user, a text report of the system, free memory, screen size), and
// deletes that kind of row once it is older than 50 days. Support reads the
// report (the problem report shows the user's newest one).
//
// The start never asks the print system (CUPS may be slow or out of reach):
// the row's "Drucker" section stays empty until the program's first print,
// which fills it in (SchreibeDruckerDaten).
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

#include "core/data/ergebnis.h"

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

    // builds the report (its printers section empty), writes the row,
    // deletes old rows; a failure is the answer (the caller shows it and
    // goes on: it never stops the start)
    TErgebnis<> SchreibeComputerInfoDaten();
    // at a print: the printers section of the row written at this start is
    // filled in, once per run (later calls do nothing); a failure is the
    // answer (shown, it never stops the print)
    TErgebnis<> SchreibeDruckerDaten();
    // the computer name and the report text (with the printers)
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
    // Where the installed printers come from (replaceable for tests).
    std::function<QStringList()> Drucker_Liste;

    // the module's components
    mv::db::Transaction* ta_ComputerInfo;
    mv::db::StoredProcedure* sp_ComputerInfo_NextNummer;
    mv::db::Statement* sql_Insert;
    mv::db::Statement* sql_Delete;
    mv::db::Statement* sql_Drucker;

private:
    // the report's sections in order; the printers' one empty unless asked for
    QStringList bericht(bool mitDruckern);

    // the row written at this start (0: none) and its sections
    int m_nummer = 0;
    QStringList m_teile;
    bool m_druckerGeschrieben = false;
};

inline T_dataComputerInfo* _dataComputerInfo = nullptr;

// a section head: title, line break, a dash per character of the title, line break
QString _Ueberschrift(const QString& Titel);
// "Ja" / "Nein"
QString _Ja_Nein(bool Wert);
// the environment variables the report keeps
const QStringList& _ComputerInfo_Umgebungsvariablen();
