#pragma once
// The certificates: printable documents named by a report file of the
// report folder and a report in it, rows of DOKUMENTE with TYP "Z". The
// certificate window works through it; each change is committed by itself.
// Each routine answers (core/data/ergebnis.h); the window shows the answer.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TZertifikat {
    int Nummer = 0;
    QString Bezeichnung;   // DOKUBEZ
    QString Dateipfad;     // the report file
    QString Reportname;
    bool DruckenFA = false;
    QString Hinweistext;
};

class T_dataZertifikate : public QObject {
    Q_OBJECT
public:
    explicit T_dataZertifikate(QObject* owner = nullptr);

    static const QString& Meldung_Nicht_Im_Reportordner();

    // by number
    TErgebnis<QList<TZertifikat>> Zertifikate();
    // a new certificate, stored at once: DOKUID "Artikel", DOKUBEZ one
    // blank, TYP "Z", DRUCKEN_FA "N"; its number
    TErgebnis<int> Zertifikat_Neu();
    // its texts, report and flag; a report file outside the report folder
    // is refused (Abgelehnt, nothing written)
    TErgebnis<> Zertifikat_Speichern(const TZertifikat& Zertifikat);
    TErgebnis<> Zertifikat_Loeschen(int Nummer);
    // true when the file lies in the report folder (or below it)
    static bool Im_Reportordner(const QString& Datei);
    // the report names of a report file of the report folder; empty for a
    // file elsewhere or none
    static QStringList Reportnamen(const QString& Datei);

    mv::db::Transaction* IBTransView;
};
