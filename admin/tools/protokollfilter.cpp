/*
 * Builds the SQL texts for the error log and the login log, supplies the label lists for grouping
 * and sorting, and writes activity numbers to a file. The two filter functions return the
 * statement and fill Werte with the values for its named parameters, so the caller must bind
 * exactly that map to exactly that text. The grouped statements take no parameters and cover the
 * whole table. None of the functions keeps state or touches the database itself.
 */
#include "admin/tools/protokollfilter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString _Fehlerprotokoll_Sql(const TFehlerprotokollFilter& f, const QString& OrderBy, QVariantMap& Werte)
{
    Werte.clear();
    // This first condition lets every optional filter start with "and", whichever of them are set.
    QString bedingung = QStringLiteral("where Nummer > 0 ");
    // Adds one condition and its value together, so text and map always match; an empty value adds
    // neither. Routine "form%" gives "and upper(DRoutine) like :P_ROUTINE" with P_ROUTINE =
    // "FORM%". The value is upper-cased because the "=" and "like" conditions compare with
    // upper(column).
    auto filter = [&](const QString& wert, const QString& vorText, const char* param) {
        if (wert.isEmpty())
            return;
        bedingung += vorText + QStringLiteral(" :") + QLatin1String(param) + QLatin1Char(' ');
        Werte.insert(QLatin1String(param), wert.toUpper());
    };
    // the texts as typed, the others trimmed (as the filters always did)
    filter(f.Benutzer, QStringLiteral("and upper(DCurrentUser) ="), "P_BENUTZER");
    // "like" adds no wildcards of its own: without % or _ in the input the whole field must match,
    // whereas the "containing" filters below find the text anywhere.
    filter(f.FormClassname, QStringLiteral("and upper(DFormClassname) like"), "P_FORMCLASSNAME");
    filter(f.Routine, QStringLiteral("and upper(DRoutine) like"), "P_ROUTINE");
    filter(f.Version.trimmed(), QStringLiteral("and upper(Version) like"), "P_VERSION");
    filter(f.Fehlertext.trimmed(), QStringLiteral("and dFehlertext containing"), "P_FEHLERTEXT");
    filter(f.Query.trimmed(), QStringLiteral("and dQueryText containing"), "P_QUERY");
    filter(f.Allgemein.trimmed(), QStringLiteral("and dAllgemein containing"), "P_ALLGEMEIN");
    if (f.AbDatum.isValid()) {
        bedingung += QStringLiteral("and DatumZeit >= :P_DATUM ");
        Werte.insert(QStringLiteral("P_DATUM"), f.AbDatum);
    }
    QStringList sql{QStringLiteral("select *"), QStringLiteral("from Fehlerprotokoll"), bedingung};
    // Inserted as SQL text, not as a parameter, so it has to be a complete "order by" clause. A
    // blank one leaves the row order to the server.
    if (!OrderBy.trimmed().isEmpty())
        sql << OrderBy;
    return sql.join(QStringLiteral("\r\n"));
}

// The numbers in "order by" are positions in the select list and must be adapted when a column is
// added. Version sorts by the version itself and JahrMonat by year and month, newest first; the
// other four put the highest count on top.
QString _Fehlerprotokoll_Gruppiert_Sql(TFehlerGruppierung Art)
{
    const QString von = QStringLiteral("from fehlerprotokoll");
    switch (Art) {
    case TFehlerGruppierung::Version:
        return QStringList{QStringLiteral("select Version, count(Nummer) as Anzahl"), von, QStringLiteral("group by Version"),
                           QStringLiteral("order by 1 desc")}
            .join(QStringLiteral("\r\n"));
    case TFehlerGruppierung::Benutzer:
        return QStringList{QStringLiteral("select Username as Benutzer, count(Nummer) as Anzahl"), von,
                           QStringLiteral("group by Username"), QStringLiteral("order by 2 desc")}
            .join(QStringLiteral("\r\n"));
    case TFehlerGruppierung::FormClassname:
        return QStringList{QStringLiteral("select DFormClassname as FormClassname, count(Nummer) as Anzahl"), von,
                           QStringLiteral("group by dformClassname"), QStringLiteral("order by 2 desc")}
            .join(QStringLiteral("\r\n"));
    case TFehlerGruppierung::Routine:
        return QStringList{QStringLiteral("select DRoutine as Routine, count(Nummer) as Anzahl"), von,
                           QStringLiteral("group by DRoutine"), QStringLiteral("order by 2 desc")}
            .join(QStringLiteral("\r\n"));
    case TFehlerGruppierung::FormClassnameRoutine:
        return QStringList{QStringLiteral("select DFormClassname as FormClassname, dRoutine as Routine, count(Nummer) as Anzahl"),
                           von, QStringLiteral("group by dformClassname, dRoutine"), QStringLiteral("order by 3 desc")}
            .join(QStringLiteral("\r\n"));
    case TFehlerGruppierung::JahrMonat:
        return QStringList{QStringLiteral("select Extract(year from dAtumZeit) as Jahr, Extract(month from dAtumZeit) as "
                                          "Monat, count(Nummer) as Anzahl"),
                           von,
                           QStringLiteral("group by Extract(year from dAtumZeit), Extract(month from dAtumZeit)"),
                           QStringLiteral("order by 1 desc,2 desc")}
            .join(QStringLiteral("\r\n"));
    }
    // Reached only by a value outside the handled cases; the caller then gets an empty statement.
    return QString();
}

// The labels stand in the same order as the cases of _Fehlerprotokoll_Gruppiert_Sql; keep both in
// step.
QStringList _Fehlerprotokoll_Gruppierungen()
{
    return {QStringLiteral("nach Version"),          QStringLiteral("nach Benutzer"),
            QStringLiteral("nach Form-Classname"),   QStringLiteral("nach Routine"),
            QStringLiteral("nach Form-Classname + Routine"), QStringLiteral("nach Jahr + Monat")};
}

// Each entry holds the label, a tab and the sort expression, so "Zeit\tDatumZeit desc" shows
// "Zeit" and sorts by DatumZeit, newest first. The expressions must be columns of Fehlerprotokoll.
QStringList _Fehlerprotokoll_Sortierungen()
{
    return {QStringLiteral("Zeit\tDatumZeit desc"),          QStringLiteral("Benutzer\tDCurrentUser"),
            QStringLiteral("Form-Classname\tDFormClassname"), QStringLiteral("Routine\tDRoutine"),
            QStringLiteral("Fehlertext\tDFehlerText"),        QStringLiteral("DB-User\tusername"),
            QStringLiteral("Proc/Trigger\tDBProcTrigger"),    QStringLiteral("Code\tDBSQLcode"),
            QStringLiteral("Version\tVersion")};
}

QString _Anmeldeprotokoll_Sql(const TAnmeldeprotokollFilter& f, QVariantMap& Werte)
{
    Werte.clear();
    QStringList sql{QStringLiteral("select * from Anmeldeprotokoll"), QStringLiteral("where Nummer > 0")};
    if (f.DatumVon.isValid()) {
        sql << QStringLiteral("and DatumZeit >= :P_DATUM");
        Werte.insert(QStringLiteral("P_DATUM"), f.DatumVon);
    }
    // Compared as passed, without the upper-casing the error log filters use.
    if (!f.Anwender.isEmpty()) {
        sql << QStringLiteral("and Username = :P_ANWENDER");
        Werte.insert(QStringLiteral("P_ANWENDER"), f.Anwender);
    }
    if (!f.Rechnername.trimmed().isEmpty()) {
        sql << QStringLiteral("and Rechnername like :P_RECHNER");
        Werte.insert(QStringLiteral("P_RECHNER"), f.Rechnername);
    }
    // Values other than 1 and 2 add no condition, here and for Anmeldung. Art = 1 with Anmeldung =
    // 2 keeps the logins marked 'J' in Doppelte_Anmeldung.
    if (f.Art == 1)
        sql << QStringLiteral("and Art = 'Anmeldung'");
    else if (f.Art == 2)
        sql << QStringLiteral("and Art = 'Abmeldung'");
    if (f.Anmeldung == 1)
        sql << QStringLiteral("and Doppelte_Anmeldung = 'N'");
    else if (f.Anmeldung == 2)
        sql << QStringLiteral("and Doppelte_Anmeldung = 'J'");
    sql << QStringLiteral("order by DatumZeit");
    return sql.join(QStringLiteral("\r\n"));
}

// Only the exact text "Anmeldung" puts the arrow behind the name; any other Art, even an empty
// one, gives the logout form "<- DEMO".
QString _Anmeldeprotokoll_Anwender(const QString& Username, const QString& Art)
{
    return Art == QLatin1String("Anmeldung") ? Username + QStringLiteral(" ->") : QStringLiteral("<- ") + Username;
}

QString _Taetigkeitsnummern_Speichern(const QStringList& Nummern, const QString& Ordner)
{
    // The blank test is needed because QDir takes an empty path as the current directory. A
    // missing folder is not created.
    if (Ordner.trimmed().isEmpty() || !QDir(Ordner).exists())
        return QString();
    const QString pfad = QDir(Ordner).filePath(Update_Protokoll_Datei);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an earlier file intact.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return QString();
    // The file is opened without text mode, so "\r\n" arrives unchanged on every platform: "12"
    // and "11" become "12\r\n11\r\n". An empty list still produces a file, with no content.
    for (const QString& n : Nummern)
        datei.write(n.toLatin1() + "\r\n");
    // commit() also fails when an earlier write failed, so the single writes need no check. An
    // empty return value means that nothing was saved.
    return datei.commit() ? QDir::toNativeSeparators(pfad) : QString();
}
