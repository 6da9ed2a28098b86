/*
 * Builds and reads the list of quality reports from QS_MELDUNG, either for a free search or
 * embedded for one supplier, material, customer, article or order. The context sets whose reports
 * are meant, the filter narrows them, and the grouping picks both the sort order and the field
 * that gives each row its group caption. Laden first asks Anweisung for the statement; an empty
 * one means the filter was refused, and the message goes back as Abgelehnt. Otherwise it reads the
 * rows in a local transaction and turns them into display values. Sort order and group field come
 * from the same table, kOrdnungen, so that rows of one group follow each other.
 */
#include "quality/daten/qsliste.h"

#include <QRegularExpression>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/richtext/rtf.h"
#include "quality/daten/dataqs.h"

using namespace datenzugriff;

namespace {

// True only for a whole number within the range of int; an empty text is none.
bool ganzzahl(const QString& t)
{
    bool ok = false;
    t.trimmed().toInt(&ok);
    return ok;
}

// Turns a text that is no number into an empty one, which Anweisung treats as not given. This
// keeps the later toInt() from turning such text into 0.
QString wennZahl(const QString& t)
{
    return ganzzahl(t) ? t.trimmed() : QString();
}

// a date of the filter panel: invalid when the text is none
QDateTime listenDatum(const QString& text)
{
    for (const char* f : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd.MM.yyyy", "dd.MM.yy"}) {
        // The whole text has to match a format, so a date with a time is never cut short by a
        // shorter pattern.
        QDateTime d = QDateTime::fromString(text.trimmed(), QLatin1String(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx. Years before 1950 are moved up: "05.03.24" is
            // read as 1924 and becomes 2024, while "05.03.75" stays 1975.
            if (QLatin1String(f) == QLatin1String("dd.MM.yy") && d.date().year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// A grouping: its key, the text behind "order by", and the result field whose value forms the
// group.
struct Ordnung {
    const char* schluessel;
    const char* reihenfolge;
    const char* feld;
};
// TEILENR has no texts of its own because its column depends on the kind of list; teilefeld
// supplies it. For the others the group field must lead the sort order, or a group would be torn
// apart; KEINE has no field and sorts by number alone. REKLAMATIONSBEZEICHNUNG stands without "q."
// since it is an alias of the select.
const Ordnung kOrdnungen[] = {
    {"TEILENR", "", ""},
    {"BERICHTART", "q.TYP_HERKUNFT, q.ERSTELLT_AM desc", "TYP_HERKUNFT"},
    {"KATEGORIE", "REKLAMATIONSBEZEICHNUNG, q.ERSTELLT_AM desc", "REKLAMATIONSBEZEICHNUNG"},
    {"VERANTWORT", "q.A_NAME_VERANTWORTUNG, q.ERSTELLT_AM desc", "A_NAME_VERANTWORTUNG"},
    {"ERFASSER", "q.NAME_ERFASSUNG, q.ERSTELLT_AM desc", "NAME_ERFASSUNG"},
    {"EROEFFDAT", "q.DATUM_EROEFFNUNG desc, q.ERSTELLT_AM desc", "DATUM_EROEFFNUNG"},
    {"ERSTELLDAT", "q.ERSTELLT_AM desc", "ERSTELLT_AM"},
    {"ABSCHLDAT", "q.H_DATUM_ABSCHLUSS desc, q.ERSTELLT_AM desc", "H_DATUM_ABSCHLUSS"},
    {"BERICHTDAT", "q.DATUM_BERICHT desc, q.ERSTELLT_AM desc", "DATUM_BERICHT"},
    {"KEINE", "q.NUMMER desc", ""},
};

// the part field of the default grouping by the list's kind
QString teilefeld(int art)
{
    // Groups by the other side of the relation: a supplier's list by material, a material's by
    // supplier, a customer's by article, an article's by customer. Other kinds have no part field
    // and so no default group.
    switch (art) {
    case QS_Kontext_Lieferant:
        return QStringLiteral("NUMMER_MATERIAL");
    case QS_Kontext_Material:
        return QStringLiteral("NUMMER_LIEFERANT");
    case QS_Kontext_Kunde:
        return QStringLiteral("NUMMER_ARTIKEL");
    case QS_Kontext_Artikel:
        return QStringLiteral("NUMMER_KUNDE");
    default:
        return {};
    }
}

QString gruppenfeld(int art, const QString& gruppierung)
{
    // An empty key matches no entry and gets the part field just like TEILENR. The comparison goes
    // by content, not by pointer, as one side is a QLatin1String.
    for (const Ordnung& o : kOrdnungen)
        if (gruppierung == QLatin1String(o.schluessel))
            return o.schluessel == QLatin1String("TEILENR") ? teilefeld(art) : QString::fromLatin1(o.feld);
    return teilefeld(art);
}

} // namespace

// Puts the one key text into the field that belongs to the kind of list and leaves the rest empty.
// A key that should be a number but is not becomes empty, and Anweisung then yields an empty list.
TQSListenKontext TQSListenKontext::Aus_Schluessel(int Art, const QString& Schluessel, const QString& Position)
{
    TQSListenKontext k;
    k.Art = Art;
    switch (Art) {
    case QS_Kontext_Lieferant:
        k.LiefNr = wennZahl(Schluessel);
        break;
    case QS_Kontext_Material:
        k.MaterialNr = wennZahl(Schluessel);
        break;
    case QS_Kontext_Kunde:
        k.KundenNr = wennZahl(Schluessel);
        break;
    case QS_Kontext_Artikel:
        // Article numbers are text, so this key is only trimmed and not tested for digits.
        k.ArtikelNr = Schluessel.trimmed();
        break;
    case QS_Kontext_Bestellposition:
        k.BestNr = wennZahl(Schluessel);
        k.BestPos = wennZahl(Position);
        break;
    case QS_Kontext_Auftragsposition:
        k.AuftragNr = wennZahl(Schluessel);
        k.AuftragPos = wennZahl(Position);
        break;
    default:
        break;
    }
    return k;
}

// The range runs from 730 days back up to today: for 15.06.2024 it starts on 16.06.2022, because a
// leap day lies between. The dates are written in a format that listenDatum reads back.
TQSListenFilter TQSListenFilter::Uebersicht(const QDate& Heute)
{
    TQSListenFilter f;
    f.Aktiv = true;
    f.Von = Heute.addDays(-730).toString(QStringLiteral("dd.MM.yyyy"));
    f.Bis = Heute.toString(QStringLiteral("dd.MM.yyyy"));
    return f;
}

namespace qsliste {

// Built from the table at the first call and kept, so the keys offered cannot drift from those
// that Anweisung and gruppenfeld know.
const QStringList& Gruppierungen()
{
    static const QStringList l = [] {
        QStringList s;
        for (const Ordnung& o : kOrdnungen)
            s << QString::fromLatin1(o.schluessel);
        return s;
    }();
    return l;
}

// Brings a rich text into one line for the list: line breaks become blanks, runs of blanks shrink
// to one, and a text too long is cut. Vorgabe is returned when only blanks remain.
QString Klartext(const QString& Text, int Grenze, const QString& Vorgabe)
{
    QString t = mv::richtext::rtfToPlainText(Text, QStringLiteral(" "));
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // One pass only halves a run, so it is repeated: five blanks become three, then two, then one.
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    // The dots count towards the limit: at 100, a text of 130 characters keeps its first 97 and
    // gets three dots. A limit of 0 or less means uncut.
    if (Grenze > 0 && t.size() > Grenze)
        t = t.left(Grenze - 3) + QStringLiteral("...");
    if (t.trimmed().isEmpty())
        return Vorgabe;
    return t;
}

// Returns the statement and puts its values into w. An empty return means that a date was
// unreadable, and only then is Meldung set.
QString Anweisung(const TQSListenKontext& k, const TQSListenFilter& f, const QString& Gruppierung, QVariantMap& w,
                  QString& Meldung)
{
    // The outer joins keep reports that have no article or no reason. The opening "where" is
    // always there, so the conditions that follow can begin with "and".
    QStringList s{QStringLiteral("select q.*, a.ARTIKELBEZ, r.BEZEICHNUNG as REKLAMATIONSBEZEICHNUNG"),
                  QStringLiteral("from QS_MELDUNG q"),
                  QStringLiteral("left outer join ARTIKEL a on (a.ARTIKELNR = q.NUMMER_ARTIKEL)"),
                  QStringLiteral("left outer join REKLAMATIONSGRUND r on (r.GRUNDNR = q.REKLAMATIONSGRUND_NR)"),
                  k.Art == QS_Kontext_Keiner ? QStringLiteral("where q.NUMMER < 0") : QStringLiteral("where q.NUMMER > 0")};
    // Becomes true with the first condition added. If it stays false, an embedded list must not
    // fall back to showing all reports, while the free list may.
    bool kontext = false;
    // The bind name is the column name itself, so each column can be restricted only once per
    // statement.
    const auto bedingung = [&](const QString& spalte, const QString& wert, bool zahl) {
        if (wert.trimmed().isEmpty())
            return;
        // a text longer than the column finds nothing (and is no error)
        s << (zahl ? QStringLiteral("and q.%1 = :%1") : QStringLiteral("and q.%1 = cast(:%1 as varchar(250))")).arg(spalte);
        w.insert(spalte, zahl ? QVariant(wert.trimmed().toInt()) : QVariant(wert.trimmed()));
        kontext = true;
    };
    // The free search combines all fields that are filled; the other kinds look only at their own
    // key, whatever else the context holds.
    switch (k.Art) {
    case QS_Kontext_Frei:
        bedingung(QStringLiteral("NUMMER_LIEFERANT"), wennZahl(k.LiefNr), true);
        bedingung(QStringLiteral("NUMMER_BESTELLUNG"), wennZahl(k.BestNr), true);
        bedingung(QStringLiteral("NUMMER_BESTELLUNG_POS"), wennZahl(k.BestPos), true);
        bedingung(QStringLiteral("NUMMER_MATERIAL"), wennZahl(k.MaterialNr), true);
        // The customer number must look like a number but is compared as text: "007" is bound as
        // "007", whereas the numeric columns would get 7.
        bedingung(QStringLiteral("NUMMER_KUNDE"), wennZahl(k.KundenNr), false);
        bedingung(QStringLiteral("NUMMER_AUFTRAG"), wennZahl(k.AuftragNr), true);
        bedingung(QStringLiteral("NUMMER_AUFTRAG_POS"), wennZahl(k.AuftragPos), true);
        bedingung(QStringLiteral("NUMMER_ARTIKEL"), k.ArtikelNr, false);
        break;
    case QS_Kontext_Lieferant:
        bedingung(QStringLiteral("NUMMER_LIEFERANT"), wennZahl(k.LiefNr), true);
        break;
    case QS_Kontext_Material:
        bedingung(QStringLiteral("NUMMER_MATERIAL"), wennZahl(k.MaterialNr), true);
        break;
    case QS_Kontext_Kunde:
        bedingung(QStringLiteral("NUMMER_KUNDE"), wennZahl(k.KundenNr), false);
        break;
    case QS_Kontext_Artikel:
        bedingung(QStringLiteral("NUMMER_ARTIKEL"), k.ArtikelNr, false);
        break;
    // Both position kinds search by the order number alone, so the reports on all positions of
    // that order are listed.
    case QS_Kontext_Bestellposition:
        bedingung(QStringLiteral("NUMMER_BESTELLUNG"), wennZahl(k.BestNr), true);
        break;
    case QS_Kontext_Auftragsposition:
        bedingung(QStringLiteral("NUMMER_AUFTRAG"), wennZahl(k.AuftragNr), true);
        break;
    default:
        break;
    }
    // an embedded list without a key stays empty
    if (!kontext && k.Art != QS_Kontext_Frei)
        s << QStringLiteral("and q.NUMMER < -2147483647");

    // Without Aktiv the filter is ignored as a whole, its dates are not even checked.
    if (f.Aktiv) {
        const QString von = f.Von.trimmed(), bis = f.Bis.trimmed();
        if (!von.isEmpty() || !bis.isEmpty()) {
            const QDateTime dv = listenDatum(von), db = listenDatum(bis);
            // An empty end leaves the range open, but a text that is given and cannot be read
            // refuses the whole query instead of being dropped silently.
            if ((!von.isEmpty() && !dv.isValid()) || (!bis.isEmpty() && !db.isValid())) {
                Meldung = QStringLiteral("Der Datumsbereich \"Erstellt am\" ist fehlerhaft angegeben.");
                return {};
            }
            // A time typed with the start counts: "01.03.2024 12:00" begins at noon.
            if (dv.isValid()) {
                s << QStringLiteral("and q.ERSTELLT_AM >= :ERSTELLT_AM_VON");
                w.insert(QStringLiteral("ERSTELLT_AM_VON"), dv);
            }
            if (db.isValid()) {
                // the whole day of "bis"
                s << QStringLiteral("and q.ERSTELLT_AM < :ERSTELLT_AM_BIS");
                // A time typed with the end does not count: "05.03.2024 08:00" becomes "<
                // 06.03.2024 00:00".
                w.insert(QStringLiteral("ERSTELLT_AM_BIS"), QDateTime(db.date().addDays(1), QTime(0, 0)));
            }
        }
        // The ticked origins are alternatives and need the outer brackets, since "and" binds more
        // strongly than "or". With none ticked the origin is not restricted.
        QStringList herkunft;
        if (f.VomKunde)
            herkunft << QStringLiteral("(q.TYP_HERKUNFT = 'K')");
        if (f.AnLieferant)
            herkunft << QStringLiteral("(q.TYP_HERKUNFT = 'L')");
        if (f.Intern)
            herkunft << QStringLiteral("(q.TYP_HERKUNFT = 'I')");
        if (!herkunft.isEmpty())
            s << QStringLiteral("and (") + herkunft.join(QStringLiteral(" or ")) + QStringLiteral(")");
        // Upper case on both sides makes the search for a beginning independent of case: "abc" is
        // bound as "ABC%".
        if (!f.Erfasser.trimmed().isEmpty()) {
            s << QStringLiteral("and upper(q.NAME_ERFASSUNG) like :ERFASSER");
            w.insert(QStringLiteral("ERFASSER"), f.Erfasser.trimmed().toUpper() + QLatin1Char('%'));
        }
        if (!f.Verantwortung.trimmed().isEmpty()) {
            s << QStringLiteral("and upper(q.A_NAME_VERANTWORTUNG) like :VERANTWORTUNG");
            w.insert(QStringLiteral("VERANTWORTUNG"), f.Verantwortung.trimmed().toUpper() + QLatin1Char('%'));
        }
        if (f.Grund > 0) {
            s << QStringLiteral("and q.REKLAMATIONSGRUND_NR = :REKLAMATIONSGRUND_NR");
            w.insert(QStringLiteral("REKLAMATIONSGRUND_NR"), f.Grund);
        }
    }
    // Stays in force when the key is unknown or its entry has no order of its own, as with TEILENR
    // in a list without a part field.
    QString ordnung = QStringLiteral("q.TYP_HERKUNFT, q.ERSTELLT_AM desc");
    for (const Ordnung& o : kOrdnungen)
        if (Gruppierung == QLatin1String(o.schluessel) && *o.reihenfolge)
            ordnung = QString::fromLatin1(o.reihenfolge);
    // The default grouping has to sort by the same part field that gruppenfeld gives Laden for the
    // captions.
    if ((Gruppierung.isEmpty() || Gruppierung == QLatin1String("TEILENR")) && !teilefeld(k.Art).isEmpty())
        ordnung = QStringLiteral("q.") + teilefeld(k.Art) + QStringLiteral(", q.TYP_HERKUNFT, q.ERSTELLT_AM desc");
    s << QStringLiteral("order by ") + ordnung;
    return s.join(QLatin1Char('\n'));
}

TErgebnis<TQSListe> Laden(const TQSListenKontext& k, const TQSListenFilter& f, const QString& Gruppierung)
{
    TQSListe liste;
    QVariantMap w;
    QString meldung;
    const QString sql = Anweisung(k, f, Gruppierung, w, meldung);
    // Refused before a transaction is created, so the database is not touched.
    if (sql.isEmpty())
        return TErgebnis<>::Abgelehnt(meldung);
    const QString feld = gruppenfeld(k.Art, Gruppierung);
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(&t), QStringLiteral("Problem beim Öffnen der QS-Berichte."), [&] {
            auto q = abfrage(&t, sql, w);
            q->open();
            for (; !q->eof(); q->next()) {
                // Within the loop f is a field of the current row and hides the filter parameter
                // of the same name.
                const auto f = [&](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
                // A NULL date becomes an invalid QDateTime, so the display can tell a missing date
                // from a real one.
                const auto zeit = [&](const char* n) { return f(n).isNull() ? QDateTime() : f(n).asDateTime(); };
                TQSListenZeile z;
                z.Nummer = f("NUMMER").asInteger();
                z.Erledigt = f("ERLEDIGT").asString() == QLatin1String("J");
                z.BerichtNr = f("BEANSTANDUNG_NUMMER").asString();
                z.Herkunft = f("TYP_HERKUNFT").asString();
                z.Kategorie = f("REKLAMATIONSBEZEICHNUNG").asString();
                z.ErstelltAm = zeit("ERSTELLT_AM");
                z.EroeffnungAm = zeit("DATUM_EROEFFNUNG");
                z.Abschluss = zeit("H_DATUM_ABSCHLUSS");
                z.Berichtsdatum = zeit("DATUM_BERICHT");
                z.Erfasser = f("NAME_ERFASSUNG").asString();
                z.Verantwortung = f("A_NAME_VERANTWORTUNG").asString();
                z.TeileNr = f("TEILE_NR").asString();
                z.TeileBezeichnung = Klartext(f("TEILE_BEZEICHNUNG").asString());
                const QString strich = QStringLiteral("- ");
                // Each of the four texts is cut to 100 characters by itself, so a long one cannot
                // push the others out; an empty one shows as a dash.
                z.Vorschau = QStringLiteral("<b>Beanstandung: </b>") + Klartext(f("BEANSTANDUNG").asString(), 100, strich)
                    + QStringLiteral(" <b>Fehlerursache: </b>") + Klartext(f("D_FEHLERURSACHE").asString(), 100, strich)
                    + QStringLiteral(" <b>Geplante Maßnahmen: </b>")
                    + Klartext(f("E_MASSNAHME_GEPLANT").asString(), 100, strich)
                    + QStringLiteral(" <b>Eingeführte Maßnahmen: </b>")
                    + Klartext(f("F_MASSNAHME_UMGESETZT").asString(), 100, strich);
                // the group's caption
                QString gruppe;
                // Three ways to a caption: an article gets number and description, an origin gets
                // a fixed text where anything but K and L counts as internal, and other fields
                // show their own value. A NULL article number passes through all of them and
                // leaves the caption empty.
                if (feld == QLatin1String("NUMMER_ARTIKEL") && !f("NUMMER_ARTIKEL").isNull())
                    gruppe = QStringLiteral("Artikel: ") + z.TeileNr + QStringLiteral(" - ")
                        + Klartext(f("ARTIKELBEZ").asString());
                else if (feld == QLatin1String("TYP_HERKUNFT"))
                    gruppe = z.Herkunft == QLatin1String("K")   ? QStringLiteral("Berichte vom Kunden")
                             : z.Herkunft == QLatin1String("L") ? QStringLiteral("Berichte an Lieferanten")
                                                                : QStringLiteral("Interne Berichte");
                else if (!feld.isEmpty() && !f(feld.toLatin1().constData()).isNull()) {
                    // Date fields are recognised by their names. The caption includes the time, so
                    // two reports of one day with different times form two groups.
                    const mv::db::Field& g = q->fieldByName(feld);
                    gruppe = feld.startsWith(QLatin1String("DATUM")) || feld.endsWith(QLatin1String("_AM"))
                                     || feld == QLatin1String("H_DATUM_ABSCHLUSS")
                                 ? g.asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                                 : g.asString().trimmed();
                }
                // Rows without a value share this one caption, as do all rows when no group field
                // applies.
                z.Gruppe = gruppe.trimmed().isEmpty() ? QStringLiteral("Keine Gruppenzuordnung") : gruppe;
                liste.Zeilen << z;
            }
            q->close();
        });
    if (!r)
        return r;
    return liste;
}

} // namespace qsliste
