// The statement of the material list's search.
#include "articles/artikelform/materialsuche.h"

#include <QLocale>
#include <QStringList>

#include "core/data/dataglobal.h"

namespace {

// Passes the text through the program's wildcard conversion. Without _dataGlobal it stays as
// typed, and then only the SQL wildcards % and _ have an effect.
QString joker(const QString& t)
{
    return _dataGlobal ? _dataGlobal->_Joker_Umsetzen(t) : t;
}

} // namespace

// Collects the statement line by line and its values by name. A placeholder and its value are
// added under the same condition, so the two always match. Empty texts, zero sizes and zero
// numbers add no condition.
TSqlAbfrage Materialsuche_Sql(const TMaterialFilter& F)
{
    TSqlAbfrage a;
    QVariantMap& w = a.Werte;
    QStringList s;
    // The two LAG_ procedures are called with the number of each material, hence the join
    // condition that is always true; the outer joins keep materials for which there is no matching
    // row.
    s << QStringLiteral(
        "Select M.MATERIALNR, M.MSTFORMAT, M.MATBEZEICH, M.MEHNR, M.MATWERKST, M.FORMATX, M.FORMATY, M.FORMATZ, "
        "M.ERFASSUNGSDATUM, M.TRUMPF_MATERIALIDENTNR, M.GRUPPE, L.ODSUMME_BESTAND, R.ANZAHL, "
        "(L.ODSUMME_BESTAND - R.ANZAHL) As FREIBESTAND, ME.MENG_EINH, MG.BEZEICHNUNG as MATERIALGRUPPE "
        "From MATSTAMM M "
        "Left Outer Join LAG_LAGERORTE_SUMME_BESTAND(M.MATERIALNR, 'M') L On (1 = 1) "
        "Left Outer Join LAG_RESERVB('M', M.MATERIALNR) R On (1 = 1) "
        "Left Outer Join MENGEINH ME On (ME.NUMMER = M.MEHNR) "
        "Left Outer Join MATGRUPP MG On (MG.NUMMER = M.GRUPPE)");
    if (F.LiefNr > 0)
        s << QStringLiteral("Left Outer Join LIEFERST I On (M.LIEFERANT = I.LIEFNR)");
    // This condition is always present, so each filter below can simply append its own "and".
    s << QStringLiteral("Where M.MATERIALNR > 0 ");
    if (F.NurAktive)
        s << QStringLiteral("  And M.AKTIV = 'J'");
    if (F.LiefNr > 0) {
        s << QStringLiteral("  And M.LIEFERANT = :LIEFNR");
        w.insert(QStringLiteral("LIEFNR"), F.LiefNr);
    }
    if (!F.Gruppen.isEmpty()) {
        QStringList ids;
        for (int g : F.Gruppen)
            ids << QString::number(g);
        // The numbers go directly into the text because the length of the list varies; they are
        // integers, so no typed text can get in here.
        s << QStringLiteral("and (M.GRUPPE in (") + ids.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    if (!F.MaterialNr.trimmed().isEmpty()) {
        // the number is compared as text, so that "12" finds 12, 120, 1234
        s << QStringLiteral("and (cast(M.MATERIALNR as varchar(20)) like :MATERIALNR)");
        w.insert(QStringLiteral("MATERIALNR"), joker(F.MaterialNr.trimmed()) + QLatin1Char('%'));
    }
    const struct {
        const QString& text;
        const char* spalte;
        const char* name;
    } texte[] = {{F.Bezeichnung, "M.MATBEZEICH", "MATBEZEICH"},
                 {F.Werkstoff, "M.MATWERKST", "MATWERKST"},
                 {F.TrumpfNr, "M.TRUMPF_MATERIALIDENTNR", "TRUMPFNR"}};
    // Column and typed text are both turned to upper case, so case does not matter, and the
    // percent signs on both sides find the text anywhere. Blanks around the text are ignored only
    // in the test for emptiness.
    for (const auto& t : texte) {
        if (t.text.trimmed().isEmpty())
            continue;
        s << QStringLiteral("and (upper(%1) like :%2)").arg(QLatin1String(t.spalte), QLatin1String(t.name));
        w.insert(QLatin1String(t.name), QLatin1Char('%') + joker(t.text).toUpper() + QLatin1Char('%'));
    }
    const bool x = F.FormatX > 0;
    const bool y = F.FormatY > 0;
    if (x)
        w.insert(QStringLiteral("FORMATX"), F.FormatX);
    if (y)
        w.insert(QStringLiteral("FORMATY"), F.FormatY);
    // The exact mode compares X with X and Y with Y. The other mode also accepts the swapped
    // sides: 2000 and 1000 find a sheet of 1000 by 2000 as well. With one size given, that mode
    // looks for it on either side. The outer brackets keep the "Or" from undoing the other
    // filters.
    if (x && y) {
        if (F.GenauesFormat)
            s << QStringLiteral("  And (FORMATX = :FORMATX) And (FORMATY = :FORMATY)");
        else
            s << QStringLiteral("  And ((FORMATX = :FORMATX) And (FORMATY = :FORMATY)")
              << QStringLiteral("  Or (FORMATX = :FORMATY) And (FORMATY = :FORMATX))");
    } else if (x) {
        s << (F.GenauesFormat ? QStringLiteral("  And (FORMATX = :FORMATX)")
                              : QStringLiteral("  And ((FORMATX = :FORMATX) Or (FORMATY = :FORMATX))"));
    } else if (y) {
        s << (F.GenauesFormat ? QStringLiteral("  And (FORMATY = :FORMATY)")
                              : QStringLiteral("  And ((FORMATX = :FORMATY) Or (FORMATY = :FORMATY))"));
    }
    if (F.FormatZ > 0) {
        s << QStringLiteral("  And (FORMATZ = :FORMATZ)");
        w.insert(QStringLiteral("FORMATZ"), F.FormatZ);
    }
    if (F.Formatart == 0)
        s << QStringLiteral("and ((M.REST_VON_MATERIALNR = 0) or (M.REST_VON_MATERIALNR is null))");
    else if (F.Formatart == 1)
        s << QStringLiteral("and (M.REST_VON_MATERIALNR > 0)");
    if (F.MitBestand)
        s << QStringLiteral("and (L.ODSUMME_BESTAND > 0.0)");
    // The difference is written out again because a where clause cannot use the alias FREIBESTAND
    // of the select list.
    if (F.FreierBestand)
        s << QStringLiteral("and ((L.ODSUMME_BESTAND - R.ANZAHL) > 0.0)");
    if (!F.Formatbezeichnung.trimmed().isEmpty()) {
        s << QStringLiteral("and (Upper(MSTFORMAT) like Upper(:MSTFORMAT))");
        w.insert(QStringLiteral("MSTFORMAT"), QLatin1Char('%') + F.Formatbezeichnung.trimmed() + QLatin1Char('%'));
    }
    // A column cannot be bound as a value, so the index picks from this fixed list. It follows the
    // entries of cb_Sortierfeld; an index outside 0 to 4, such as -1 for no selection, sorts by
    // number.
    static const char* const felder[] = {"M.MATERIALNR", "Upper(M.MATBEZEICH)", "Upper(M.MATWERKST)", "M.FORMATZ",
                                         "M.ERFASSUNGSDATUM"};
    const int feld = F.Sortierfeld >= 0 && F.Sortierfeld < 5 ? F.Sortierfeld : 0;
    s << QStringLiteral("Order By ") + QLatin1String(felder[feld])
             + (F.Absteigend ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
    a.Sql = s.join(QStringLiteral("\r\n"));
    return a;
}

// Returns 0.0 for empty or unreadable text; Ok, which may be null, tells that apart from a typed
// 0.
double Materialsuche_Zahl(const QString& Text, bool* Ok)
{
    const QString t = Text.trimmed();
    bool ok = false;
    // German notation comes first: "1,5" gives 1.5 and "2.000" gives 2000. "1.5" fails there, as
    // its point does not separate thousands, and the second attempt reads it as 1.5.
    double d = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        d = t.toDouble(&ok);
    if (Ok)
        *Ok = ok;
    return ok ? d : 0.0;
}

QString Materialliste_Dateiname(const QDateTime& Zeit)
{
    // MM is the month and mm the minutes; a time of 14:07:09 ends the name in "_140709". No file
    // extension is added.
    return QStringLiteral("Materialliste_") + Zeit.toString(QStringLiteral("ddMMyy_HHmmss"));
}
