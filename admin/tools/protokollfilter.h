#pragma once
// The statements of the log viewers, built from their filters. Every value
// the administrator types is a bound parameter ("upper(DFormClassname) like
// :DFORMCLASSNAME"); a "%" typed into a "like" filter stays a wildcard of the
// parameter value, so a filter without one finds the exact text only.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// the filters of the error log (page "einzeln"); empty texts filter nothing
struct TFehlerprotokollFilter {
    QString Benutzer;        // "Benutzer:" — equal, upper-cased
    QString FormClassname;   // "Form-Classname%:" — like, upper-cased
    QString Routine;         // "Routine%:" — like, upper-cased
    QString Version;         // "Version%:" — like, trimmed, upper-cased
    QString Fehlertext;      // "%Fehlertext%:" — containing
    QString Query;           // "%Query%:" — containing
    QString Allgemein;       // "%Allgemein%:" — containing
    QDate AbDatum;           // "ab Datum" — invalid: none
};

// "select * from Fehlerprotokoll where Nummer > 0 …" with the filters and
// the order-by line (empty: none); the values to bind go into `Werte`
QString _Fehlerprotokoll_Sql(const TFehlerprotokollFilter& Filter, const QString& OrderBy, QVariantMap& Werte);

// the grouped views of page "gruppiert" (over the whole table, whatever the
// filters say)
enum class TFehlerGruppierung { Version, Benutzer, FormClassname, Routine, FormClassnameRoutine, JahrMonat };
QString _Fehlerprotokoll_Gruppiert_Sql(TFehlerGruppierung Art);
QStringList _Fehlerprotokoll_Gruppierungen();  // the option texts, in order

// the sort criteria of the error log: "display text TAB SQL expression"
QStringList _Fehlerprotokoll_Sortierungen();

// the filters of the login log
struct TAnmeldeprotokollFilter {
    QDate DatumVon;          // invalid: none
    QString Anwender;        // equal
    QString Rechnername;     // like, as typed (trimmed empty: none)
    int Art = 0;             // 0 egal, 1 Anmeldung, 2 Abmeldung
    int Anmeldung = 0;       // 0 egal, 1 normal (N), 2 mehrfach (J)
};
QString _Anmeldeprotokoll_Sql(const TAnmeldeprotokollFilter& Filter, QVariantMap& Werte);
// the user column: "DEMO ->" for a login, "<- DEMO" for every other row
QString _Anmeldeprotokoll_Anwender(const QString& Username, const QString& Art);

// The update log's activity numbers, highest first, saved as
// "DB_Update_Protokoll.txt" in the folder; the written path, or empty when
// the folder does not exist or the file cannot be written.
QString _Taetigkeitsnummern_Speichern(const QStringList& Nummern, const QString& Ordner);
inline const QString Update_Protokoll_Datei = QStringLiteral("DB_Update_Protokoll.txt");
