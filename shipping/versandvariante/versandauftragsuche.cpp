// The searches of the variant shipping orders' picker and overview.
#include "shipping/versandvariante/versandauftragsuche.h"

#include <QDateTime>
#include <QStringList>
#include <QTime>

#include "components/grid/dbgrid.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

using lieferschein_intern::TAbfrage;

namespace {

// a number filter: the typed digits as integer; a text that is no number
// finds nothing
void zahlFilter(const QString& text, const QString& spalte, const QString& name, QStringList& sql, QVariantMap& werte)
{
    // Blank text adds no condition. Otherwise the condition and its value are added together,
    // since the placeholder in the text and the key in the map must be the same name.
    if (text.trimmed().isEmpty())
        return;
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok);
    // The condition that is never true keeps the statement valid and its result empty, with no
    // value bound. Text such as "1 or 1=1" ends here, and so does a number too large for an int.
    if (!ok) {
        sql << QStringLiteral("  and (1 = 0)");
        return;
    }
    sql << QStringLiteral("  and (%1 = :%2)").arg(spalte, name);
    werte.insert(name, zahl);
}

// Either bound can stand alone. With both set to 1 May the range runs from 00:00:00.000 to
// 23:59:59.999 of that day, so orders created during the last day are found; midnight as the upper
// bound would lose them. The conditions need the order table under the alias va.
void datumFilter(const TVersandauftragFilter_Tarv& F, QStringList& sql, QVariantMap& werte)
{
    if (F.Von.isValid()) {
        sql << QStringLiteral("  and (va.SY_ERSTELLT_AM >= :tVon)");
        werte.insert(QStringLiteral("tVon"), QDateTime(F.Von, QTime(0, 0, 0)));
    }
    if (F.Bis.isValid()) {
        sql << QStringLiteral("  and (va.SY_ERSTELLT_AM <= :tBis)");
        werte.insert(QStringLiteral("tBis"), QDateTime(F.Bis, QTime(23, 59, 59, 999)));
    }
}

// Shared by both statements. Each column carries the alias va because the overview joins further
// tables, and the list ends without a comma because the picker goes straight on with "from".
const char* const kKopfSpalten =
    "  va.NUMMER, va.SY_ERSTELLT_AM, va.KUNDE_NUMMER, va.KUNDE_NAME, va.KUNDE_BEZEICHNUNG, va.KUNDE_STRASSE, "
    "va.KUNDE_PLZ_ORT, va.LIEFERUNG_ANREDE, va.LIEFERUNG_NAME, va.LIEFERUNG_BEZEICHNUNG, va.LIEFERUNG_STRASSE, "
    "va.LIEFERUNG_PLZ_ORT, va.SY_GELOESCHT";

} // namespace

QString datumsFehler_Tarv(const QDate& Von, const QDate& Bis)
{
    if (Von.isValid() && Bis.isValid() && Bis < Von)
        return QStringLiteral("Das Bis-Datum darf nicht kleiner wie das Von-Datum sein.");
    return QString();
}

bool ohneFilter_Tarv(const TVersandauftragFilter_Tarv& F)
{
    // Blank text counts as not set, just as in the conditions below, so the limit is not lifted by
    // a few spaces. Text that is no number does count as a filter.
    return F.Nummer.trimmed().isEmpty() && F.KundeNummer.trimmed().isEmpty() && F.KundeName.trimmed().isEmpty()
        && F.LieferungName.trimmed().isEmpty() && F.LieferscheinNr.trimmed().isEmpty() && F.AuftragNr.trimmed().isEmpty()
        && !F.Geloescht && !F.Von.isValid() && !F.Bis.isValid();
}

TAbfrage pickerAbfrage_Tarv(const TVersandauftragFilter_Tarv& F)
{
    QStringList sql{QStringLiteral("select")};
    // Firebird expects this between "select" and the columns. It cuts after the sorting, so the
    // 100 rows kept are the newest ones.
    if (ohneFilter_Tarv(F))
        sql << QStringLiteral("  first(100)");
    // The condition on the number also gives "where" its first term, so each filter can simply
    // begin with "and".
    sql << QString::fromLatin1(kKopfSpalten) << QStringLiteral("from VERSANDAUFTRAG va") << QStringLiteral("where")
        << QStringLiteral("  (va.NUMMER > 0)");
    QVariantMap w;
    zahlFilter(F.Nummer, QStringLiteral("va.NUMMER"), QStringLiteral("iNummer"), sql, w);
    datumFilter(F, sql, w);
    zahlFilter(F.KundeNummer, QStringLiteral("va.KUNDE_NUMMER"), QStringLiteral("iKundeNr"), sql, w);
    // the names as typed: starts with that text, wildcards and quotes are plain characters
    if (!F.KundeName.trimmed().isEmpty()) {
        // The trimmed text only decides whether there is a filter; the value bound is the text as
        // typed, including blanks at its ends.
        sql << QStringLiteral("  and (va.KUNDE_NAME starting with :cKundeName)");
        w.insert(QStringLiteral("cKundeName"), F.KundeName);
    }
    if (!F.LieferungName.trimmed().isEmpty()) {
        sql << QStringLiteral("  and (va.LIEFERUNG_NAME starting with :cLieferungName)");
        w.insert(QStringLiteral("cLieferungName"), F.LieferungName);
    }
    // A null in the column would not pass this comparison either, so an order is listed only when
    // the column holds a value other than 'J'.
    if (!F.Geloescht)
        sql << QStringLiteral("  and (va.SY_GELOESCHT <> 'J')");
    // The number decides between orders created at the same moment.
    sql << QStringLiteral("order by") << QStringLiteral("  va.SY_ERSTELLT_AM desc, va.NUMMER desc");
    return {sql.join(QStringLiteral("\r\n")), w};
}

TAbfrage uebersichtAbfrage_Tarv(const TVersandauftragFilter_Tarv& F)
{
    // The position tables are joined only when one of their filters is set; otherwise each order
    // is one row anyway.
    const bool positionen = !F.LieferscheinNr.trimmed().isEmpty() || !F.AuftragNr.trimmed().isEmpty();
    QStringList sql{QStringLiteral("select")};
    // An order with 3 packages and 5 open positions comes out of the joins at least 15 times
    // before filtering. The selected columns depend on the order alone, so these rows are equal
    // and collapse into one.
    if (positionen)
        sql << QStringLiteral("  distinct");
    // Counted in a subselect of its own: a count over the joined rows would rise with the number
    // of positions. Its alias vag is kept apart from vag2 in the joins.
    sql << QString::fromLatin1(kKopfSpalten) + QLatin1Char(',') << QStringLiteral("  (")
        << QStringLiteral("    select count(VAG.NUMMER)") << QStringLiteral("    from VERSANDAUFTRAG_GRUPPEN vag")
        << QStringLiteral("    where") << QStringLiteral("      (vag.VERSANDAUFTRAG_NUMMER = va.NUMMER)")
        << QStringLiteral("  ) as ANZAHL_PACKSTUECKE") << QStringLiteral("from VERSANDAUFTRAG va");
    // Outer joins keep an order that has only open positions or only packed ones. The packed
    // positions hang on the package, so vag2 has to be joined before vap.
    if (positionen)
        sql << QStringLiteral("  left outer join VERSANDAUFTRAG_GRUPPEN vag2 on (vag2.VERSANDAUFTRAG_NUMMER = va.NUMMER)")
            << QStringLiteral("  left outer join VERSANDAUFTRAG_OFFEN vao on (vao.VERSANDAUFTRAG_NUMMER = va.NUMMER)")
            << QStringLiteral("  left outer join VERSANDAUFTRAG_POS vap on (vap.VERSANDAUFTRAG_GRUPPEN_NUMMER = vag2.NUMMER)");
    sql << QStringLiteral("where") << QStringLiteral("  (va.NUMMER > 0)");
    QVariantMap w;
    zahlFilter(F.Nummer, QStringLiteral("va.NUMMER"), QStringLiteral("iNummer"), sql, w);
    datumFilter(F, sql, w);
    zahlFilter(F.KundeNummer, QStringLiteral("va.KUNDE_NUMMER"), QStringLiteral("iKundeNr"), sql, w);
    // a delivery note or order held packed or still open
    auto positionsFilter = [&](const QString& text, const QString& spalte, const QString& name) {
        if (text.trimmed().isEmpty())
            return;
        bool ok = false;
        const int zahl = text.trimmed().toInt(&ok);
        if (!ok) {
            sql << QStringLiteral("  and (1 = 0)");
            return;
        }
        // The placeholder appears twice under one name and gets a single value.
        sql << QStringLiteral("  and ((vap.%1 = :%2) or (vao.%1 = :%2))").arg(spalte, name);
        w.insert(name, zahl);
    };
    positionsFilter(F.LieferscheinNr, QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("iLieferscheinNr"));
    positionsFilter(F.AuftragNr, QStringLiteral("AUFTRAGNR"), QStringLiteral("iAuftragNr"));
    if (!F.Geloescht)
        sql << QStringLiteral("  and (va.SY_GELOESCHT <> 'J')");
    sql << QStringLiteral("order by") << QStringLiteral("  va.SY_ERSTELLT_AM desc, va.NUMMER desc");
    return {sql.join(QStringLiteral("\r\n")), w};
}

void versandauftraegeLaden_Tarv(mv::db::Transaction* t, mv::comp::TwowCustomDBGrid* Grid, const TAbfrage& A)
{
    // EndUpdate must follow on both ways out, so the catch block calls it before passing the
    // exception on.
    Grid->BeginUpdate();
    try {
        Grid->Clear();
        TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(t, A.Sql, A.Werte);
        q->open();
        Grid->DataLink().LoadFromQuery(*q);
        // The query is closed before the commit, when its rows are already in the grid.
        q->close();
        ta.festschreiben();
    } catch (...) {
        Grid->EndUpdate();
        throw;
    }
    Grid->EndUpdate();
}

QList<QPair<const char*, QString>> versandauftragSpalten_Tarv(bool Uebersicht)
{
    const QString nummer = Uebersicht ? QStringLiteral("Nummer *") : QStringLiteral("Nummer");
    // Each pair is the field name in the result and the column title. Titles such as "Name" occur
    // for the customer and the delivery alike, so only the field name tells the columns apart.
    QList<QPair<const char*, QString>> spalten{{"NUMMER", nummer},
                                               {"SY_ERSTELLT_AM", QStringLiteral("Erstellt am")},
                                               {"SY_GELOESCHT", QStringLiteral("Gelöscht")},
                                               {"KUNDE_NUMMER", nummer},
                                               {"KUNDE_NAME", QStringLiteral("Name")},
                                               {"KUNDE_BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                                               {"KUNDE_STRASSE", QStringLiteral("Straße")},
                                               {"KUNDE_PLZ_ORT", QStringLiteral("PLZ/Ort")},
                                               {"LIEFERUNG_ANREDE", QStringLiteral("Anrede")},
                                               {"LIEFERUNG_NAME", QStringLiteral("Name")},
                                               {"LIEFERUNG_BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                                               {"LIEFERUNG_STRASSE", QStringLiteral("Straße")},
                                               {"LIEFERUNG_PLZ_ORT", QStringLiteral("PLZ/Ort")}};
    // Only the overview's statement delivers this field.
    if (Uebersicht)
        spalten.append({"ANZAHL_PACKSTUECKE", QStringLiteral("Anzahl~Packstücke")});
    return spalten;
}

bool versandauftragAbfrage_Tarv(const TVersandauftragFilter_Tarv& F, TAbfrage (*Abfrage)(const TVersandauftragFilter_Tarv&),
                                bool SQLAnzeigen, QString& Sql, QVariantMap& Werte)
{
    // Sql and Werte are written after both checks have passed, so a caller that gets false still
    // holds its former statement and values.
    const QString fehler = datumsFehler_Tarv(F.Von, F.Bis);
    if (!fehler.isEmpty()) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    const TAbfrage a = Abfrage(F);
    if (!_SQL_Anzeigen(SQLAnzeigen, a.Sql))
        return false;
    Sql = a.Sql;
    Werte = a.Werte;
    return true;
}
