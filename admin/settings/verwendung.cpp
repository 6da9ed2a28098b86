#include "admin/settings/verwendung.h"

#include "core/data/dataglobal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace Verwendung {

namespace {

// the first column of the count, raised on error; the query is closed in
// every case
int zaehlen(mv::db::Query& q, mv::db::Transaction* t, const QString& sql, const QString& param,
            const QVariant& wert)
{
    q.setTransaction(t);
    if (t && !q.database())
        q.setDatabase(t->defaultDatabase());
    q.setSql(sql);
    q.paramByName(param).setValue(wert);
    if (t && !t->active())
        t->start();
    struct Schliessen {
        mv::db::Query& q;
        ~Schliessen() { q.close(); }
    } schliessen{q};
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

int zaehlenGemeldet(const char* name, mv::db::Transaction* t, const QString& sql, const QString& param,
                    const QVariant& wert, const QString& routine, const QString& text)
{
    mv::db::Query q;
    q.setObjectName(QLatin1String(name));
    try {
        return zaehlen(q, t, sql, param, wert);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(&q, routine, text + QString::fromUtf8(e.what()), &e);
        return -1;
    }
}

} // namespace

int ArtikelTyp(mv::db::Transaction* t, const QString& Code)
{
    return zaehlenGemeldet(
        "qry_ArtikelTyp_AnzahlVerwendet", t,
        QStringLiteral("select count(a.TYP) as ARTIKELTYP_ANZAHLVERWENDET from ARTIKEL a where a.TYP = :cArtikelTyp"),
        QStringLiteral("cArtikelTyp"), Code,
        QStringLiteral("TFSystemEinstellungArtikeltypen._Get_ArtikelTyp_AnzahlVerwendet()"),
        QStringLiteral("Fehler beim Ermitteln der Artikelanzahl mit dem Artikeltyp '") + Code
            + QStringLiteral("'.\r\n"));
}

int DokumentKlasse(mv::db::Transaction* t, int Nummer, const QString& Name)
{
    return zaehlenGemeldet("qry_DokumentKlasse_AnzahlVerwendet", t,
                           QStringLiteral("select count(chd.DOKUMENT_KLASSE_NR) as DOKKLASSE_ANZAHLVERWENDET "
                                          "from CHARGEN_DOKUMENTE chd "
                                          "where chd.DOKUMENT_KLASSE_NR = :iChargenDokKlasseNr"),
                           QStringLiteral("iChargenDokKlasseNr"), Nummer,
                           QStringLiteral("TFSystemEinstellungChargen._Get_DokumentKlasse_AnzahlVerwendet()"),
                           QStringLiteral("Fehler beim Ermitteln der Dokumentenanzahl mit der Dokumentenklasse '")
                               + Name + QStringLiteral("'.\r\n"));
}

int LieferscheinTyp(mv::db::Transaction* t, const QString& Typ)
{
    mv::db::Query q;
    q.setObjectName(QStringLiteral("qry_LieferscheinTyp_AnzahlVerwendet"));
    return zaehlen(q, t,
                   QStringLiteral("select count(lk.TYP) as LIEFERSCHEINTYP_ANZAHLVERWENDET from LIEFKOPF lk "
                                  "where (lk.TYP = :cLieferscheinTyp)"),
                   QStringLiteral("cLieferscheinTyp"), Typ);
}

bool Zahlungsziel_In_Rechnungen(mv::db::Transaction* t, int Nummer)
{
    const int n = zaehlenGemeldet(
        "qry_Zahlziel_Rechnungen", t,
        QStringLiteral("select count(*) from (select first (1) RechNr from Rechkopf where ZahlzielNr = :ZahlzielNr)"),
        QStringLiteral("ZahlzielNr"), Nummer, QStringLiteral("_Get_Anz_Zahlziel_Rechnungen"),
        QStringLiteral("Problem beim Ermitteln der Rechnungen für Zahlungsziel ") + QString::number(Nummer)
            + QStringLiteral("\r\n"));
    return n != 0;
}

} // namespace Verwendung
