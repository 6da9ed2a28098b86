#include "admin/basisdaten/stammschreiben.h"

#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

void _Stammtabelle_Schreiben_Einrichten(mv::db::Query* Liste, const QString& Tabelle, const QString& Schluessel,
                                        const QStringList& Spalten)
{
    QStringList geschrieben = Spalten;
    geschrieben.removeAll(Schluessel);
    geschrieben.removeDuplicates();
    QStringList namen{Schluessel}, werte{QLatin1Char(':') + Schluessel},
        setzen{Schluessel + QStringLiteral(" = :") + Schluessel};
    for (const QString& s : geschrieben) {
        namen << s;
        werte << QLatin1Char(':') + s;
        setzen << s + QStringLiteral(" = :") + s;
    }
    const QString wo = QStringLiteral(" where ") + Schluessel + QStringLiteral(" = :OLD_") + Schluessel;
    Liste->setInsertSql(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(Tabelle, namen.join(QStringLiteral(", ")), werte.join(QStringLiteral(", "))));
    Liste->setModifySql(QStringLiteral("update %1 set %2").arg(Tabelle, setzen.join(QStringLiteral(", "))) + wo);
    Liste->setDeleteSql(QStringLiteral("delete from ") + Tabelle + wo);
}

void _Stammzeile_Speichern(mv::db::Query* Liste)
{
    // a failed post leaves the guard without a commit: rolled back retaining
    TransaktionsWaechter ta(Liste->transaction(), TransaktionsBeginn::Fortsetzen);
    if (Liste->isEditing())
        Liste->post();
    ta.festschreibenBehalten();
}

void _Stammzeile_Loeschen(mv::db::Query* Liste)
{
    TransaktionsWaechter ta(Liste->transaction(), TransaktionsBeginn::Fortsetzen);
    Liste->deleteRecord();
    ta.festschreibenBehalten();
}
