/*
 * Reads, prefills, stores and deletes the discount assignments of customers, which are PREISE rows
 * with TYP 'R' handed around as maps from field name to value. Each database step runs as a lambda
 * in _Transaktion_Ausfuehren on the single transaction m_trans: the two lists through lesen, the
 * writes under a TransaktionsWaechter. A new assignment starts in _Zuordnung_Vorbelegen, which
 * draws its number, and comes back to _Zuordnung_Speichern, which refuses a row without one. Typed
 * texts are turned into dates and numbers before the write begins, so an unreadable value ends the
 * save without touching the database.
 */
#include "articles/daten/kundenrabatte.h"

#include <QDateTime>
#include <QLocale>

#include "core/data/aenderungsdienst.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// a value typed into the list as text: empty is null
bool leer(const QVariant& v)
{
    // A text of blanks alone counts as empty, while the number 0 and the text "0" are values and
    // get stored.
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// a date of the list: a date, or the text of one ("16.12.2026", with its
// time, or ISO); invalid (false) when the text names none
bool datum(const QVariant& v, QVariant& Ergebnis)
{
    // Cleared first, so an empty cell answers true with a null result: no date is a valid entry,
    // not a reading error.
    Ergebnis = QVariant();
    if (leer(v))
        return true;
    if (v.typeId() == QMetaType::QDate) {
        // A plain date becomes midnight of that day, so all successful ways out with a value
        // deliver a QDateTime. For an invalid date only the return value tells, so callers have to
        // check it before using Ergebnis.
        Ergebnis = v.toDate().startOfDay();
        return v.toDate().isValid();
    }
    if (v.typeId() == QMetaType::QDateTime) {
        Ergebnis = v.toDateTime();
        return v.toDateTime().isValid();
    }
    const QString t = v.toString().trimmed();
    // fromString has to match the whole text, so "16.12.2026" fails all four formats with a time
    // and goes on to the date formats below. The d.M. forms also take "1.2.2026 7:05".
    for (const char* format : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            Ergebnis = d;
            return true;
        }
    }
    // Qt reads a two-digit year as 19yy, hence the step of 100 years below 1950: "16.12.26" is
    // first 1926 and becomes 2026, while "1.1.75" stays 1975.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            if (d.year() < 1950)
                d = d.addYears(100);
            Ergebnis = d.startOfDay();
            return true;
        }
    }
    // Last attempt, for texts such as "2026-12-16" or "2026-12-16T08:30:00". If this fails too,
    // the result is null and the answer false, which the save turns into a refusal.
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    Ergebnis = iso.isValid() ? QVariant(iso) : QVariant();
    return iso.isValid();
}

// a number of the list: a number, or its text with a comma or a point
bool zahl(const QVariant& v, QVariant& Ergebnis)
{
    Ergebnis = QVariant();
    if (leer(v))
        return true;
    // Anything but a text is converted directly to double; a type that has no number answers
    // false.
    if (v.typeId() != QMetaType::QString) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            Ergebnis = d;
        return ok;
    }
    const QString t = v.toString().trimmed();
    bool ok = false;
    // The German reading goes first and decides the unclear cases: "12,5" is 12.5 and "1.234" is
    // 1234, because the point is a thousands separator there. "12.5" is no valid German grouping,
    // so it falls through to the C locale and becomes 12.5. Swapping the two would turn "1.234"
    // into 1.234.
    double d = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    if (ok)
        Ergebnis = d;
    return ok;
}

// the notice of an assignment, told after the commit
TAenderung notiz(int Nummer, TAenderung::Art Art, const QObject* Absender)
{
    // The key is the assignment's number as text. Absender may be null, the default of both
    // writers, and is only carried along here.
    TAenderung a;
    a.Satzart = QStringLiteral("PREISE");
    a.Schluessel = QString::number(Nummer);
    a.Aenderungsart = Art;
    a.Absender = Absender;
    return a;
}

// Empty texts become null instead of '', so the database holds one form of "not set". Other texts
// are only trimmed: "007 " is stored as "007".
QVariant text(const QVariant& v)
{
    return leer(v) ? QVariant() : QVariant(v.toString().trimmed());
}

// Tries the exact name first, which hits for rows from lesen because their names are upper case,
// then searches without regard to case. A missing field gives an invalid value, which leer treats
// as empty, so it ends up as null in the save.
QVariant feld(const QVariantMap& Zeile, const char* Name)
{
    const QString n = QLatin1String(Name);
    auto it = Zeile.constFind(n);
    if (it != Zeile.cend())
        return *it;
    for (auto k = Zeile.cbegin(); k != Zeile.cend(); ++k)
        if (k.key().compare(n, Qt::CaseInsensitive) == 0)
            return *k;
    return QVariant();
}

} // namespace

TKundenRabatte::TKundenRabatte(QObject* owner) : QObject(owner)
{
    m_trans = neueTransaktion(this, QStringLiteral("ta_Rabatte"));
}

TKundenRabatte::~TKundenRabatte()
{
    // Ends the transaction in the destructor body, which runs before the QObject base deletes this
    // object's children.
    transaktionAbschliessen(m_trans);
}

// Reads the whole result into maps of its own, so nothing depends on the query afterwards. No rows
// is a success with an empty list; a failure is answered as an error and the rows gathered so far
// are dropped.
TErgebnis<QList<QVariantMap>> TKundenRabatte::lesen(const QString& Sql, const QVariantMap& Werte,
                                                    const QString& Meldung)
{
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(m_trans), Meldung, [&] {
        auto q = abfrage(m_trans, Sql, Werte);
        for (q->open(); !q->eof(); q->next()) {
            QVariantMap z;
            for (int i = 0; i < q->fieldCount(); ++i) {
                const mv::db::Field& f = q->field(i);
                const QVariant w = f.value();
                // Names are put in upper case for the lookup in feld, and texts lose their padding
                // blanks. A map holds a name once, so a select with two columns of the same name
                // would keep only the later one.
                z.insert(f.fieldName().toUpper(), w.typeId() == QMetaType::QString ? QVariant(w.toString().trimmed()) : w);
            }
            zeilen << z;
        }
    });
    if (!r)
        return r;
    return zeilen;
}

TErgebnis<QList<QVariantMap>> TKundenRabatte::_Zuordnungen_Des_Kunden(const QString& KundenNr)
{
    // The outer join keeps an assignment whose group has no row in RABATTGRUPPEN; its RABATTBEZ is
    // then null. Rows with a null KUNDENNR never satisfy the equality, so they do not show up in a
    // customer's list.
    return lesen(QStringLiteral("select p.NUMMER, p.KUNDENNR, p.RABATTGRUPPENR, p.GUELTIGVON, p.GUELTIGBIS, p.ABMENGE, "
                                "p.WERTART, p.WERT, p.TYP, rg.RABATTBEZ from PREISE p left outer join RABATTGRUPPEN rg "
                                "on (rg.RABATTGRUPPE = p.RABATTGRUPPENR) where p.TYP = 'R' and p.KUNDENNR = :KUNDENNR "
                                "order by p.RABATTGRUPPENR, p.NUMMER"),
                 {{QStringLiteral("KUNDENNR"), KundenNr.trimmed()}},
                 QStringLiteral("Fehler beim Ermitteln der Kundendaten.\r\n"));
}

TErgebnis<QList<QVariantMap>> TKundenRabatte::_Zuordnungen_Der_Rabattgruppe(const QString& Rabattgruppe)
{
    // The mirror of the customer's list: assignments without a customer are kept by the outer
    // join, with SUCHNAME null. Since customer numbers are texts, the order is that of text, with
    // "10" ahead of "9".
    return lesen(QStringLiteral("select p.NUMMER, p.KUNDENNR, p.RABATTGRUPPENR, p.GUELTIGVON, p.GUELTIGBIS, p.ABMENGE, "
                                "p.WERTART, p.WERT, p.TYP, k.SUCHNAME from PREISE p left outer join KUNDEN k on "
                                "(k.KUNDENNR = p.KUNDENNR) where p.TYP = 'R' and p.RABATTGRUPPENR = :RABATTGRUPPENR "
                                "order by p.KUNDENNR, p.NUMMER"),
                 {{QStringLiteral("RABATTGRUPPENR"), Rabattgruppe.trimmed()}},
                 QStringLiteral("Fehler beim Ermitteln der Rabattgruppendaten.\r\n"));
}

TErgebnis<QVariantMap> TKundenRabatte::_Zuordnung_Vorbelegen(const QString& KundenNr, const QString& Rabattgruppe)
{
    // Filled by reference inside the lambda and used only after r has been checked, so a failed
    // draw never yields a row with the number 0.
    int nummer = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_trans), QStringLiteral("Fehler beim Anlegen der Rabattzuordnung.\r\n"),
        [&] { nummer = naechsteNummer(m_trans, QStringLiteral("PREISE_NEXTNUMMER"), TransaktionsBeginn::Neu); });
    if (!r)
        return r;
    // The keys are the ones _Zuordnung_Speichern looks up, so the map can be completed and handed
    // back as it is. A customer or group passed in empty becomes null, and a null GUELTIGBIS
    // leaves the end open.
    return QVariantMap{{QStringLiteral("NUMMER"), nummer},
                       {QStringLiteral("KUNDENNR"), text(KundenNr)},
                       {QStringLiteral("RABATTGRUPPENR"), text(Rabattgruppe)},
                       {QStringLiteral("GUELTIGVON"), QDate::currentDate().startOfDay()},
                       {QStringLiteral("GUELTIGBIS"), QVariant()},
                       {QStringLiteral("ABMENGE"), QVariant()},
                       {QStringLiteral("WERTART"), QStringLiteral("Prozent")},
                       {QStringLiteral("WERT"), QVariant()},
                       {QStringLiteral("TYP"), QStringLiteral("R")}};
}

TErgebnis<> TKundenRabatte::_Zuordnung_Speichern(const QVariantMap& Zuordnung, bool Neu, const QObject* Absender)
{
    // A missing or unreadable number turns into 0 here and is answered as an error before anything
    // is written.
    const int nummer = feld(Zuordnung, "NUMMER").toInt();
    if (nummer <= 0)
        return TErgebnis<>::Fehler(QStringLiteral("Die Rabattzuordnung hat keine Nummer."));
    // TYP is set here and not taken from the row passed in, so what is saved stays visible to both
    // lists, which filter on 'R'.
    QVariantMap werte{{QStringLiteral("NUMMER"), nummer},
                      {QStringLiteral("RABATTGRUPPENR"), text(feld(Zuordnung, "RABATTGRUPPENR"))},
                      {QStringLiteral("KUNDENNR"), text(feld(Zuordnung, "KUNDENNR"))},
                      {QStringLiteral("WERTART"), text(feld(Zuordnung, "WERTART"))},
                      {QStringLiteral("TYP"), QStringLiteral("R")}};
    // An empty date passes as null. The first text that cannot be read ends the save as Abgelehnt,
    // with the text quoted for the user.
    for (const char* name : {"GUELTIGVON", "GUELTIGBIS"}) {
        QVariant d;
        if (!datum(feld(Zuordnung, name), d))
            return TErgebnis<>::Abgelehnt(QStringLiteral("'%1' ist kein gültiges Datum.")
                                              .arg(feld(Zuordnung, name).toString().trimmed()));
        werte.insert(QLatin1String(name), d);
    }
    // Same pattern for the numbers: "12,5" is bound as 12.5, an empty cell as null, and "abc" is
    // refused.
    for (const char* name : {"ABMENGE", "WERT"}) {
        QVariant z;
        if (!zahl(feld(Zuordnung, name), z))
            return TErgebnis<>::Abgelehnt(QStringLiteral("'%1' ist keine gültige Zahl.")
                                              .arg(feld(Zuordnung, name).toString().trimmed()));
        werte.insert(QLatin1String(name), z);
    }
    return _Transaktion_Ausfuehren(
        gebunden(m_trans),
        Neu ? QStringLiteral("Fehler beim Anlegen der Rabattzuordnung.\r\n")
            : QStringLiteral("Fehler beim Speichern der Rabattzuordnung.\r\n"),
        [&] {
            TransaktionsWaechter ta(m_trans);
            // Both statements bind the same map and write all its columns. A field the caller
            // leaves out is therefore overwritten with null in an update, so the full row has to
            // be passed, not just the changes.
            if (Neu)
                ausfuehren(m_trans,
                           QStringLiteral("insert into PREISE (NUMMER, RABATTGRUPPENR, KUNDENNR, GUELTIGVON, GUELTIGBIS, "
                                          "ABMENGE, WERTART, WERT, TYP) values (:NUMMER, :RABATTGRUPPENR, :KUNDENNR, "
                                          ":GUELTIGVON, :GUELTIGBIS, :ABMENGE, :WERTART, :WERT, :TYP)"),
                           werte);
            else
                ausfuehren(m_trans,
                           QStringLiteral("update PREISE set RABATTGRUPPENR = :RABATTGRUPPENR, KUNDENNR = :KUNDENNR, "
                                          "GUELTIGVON = :GUELTIGVON, GUELTIGBIS = :GUELTIGBIS, ABMENGE = :ABMENGE, "
                                          "WERTART = :WERTART, WERT = :WERT, TYP = :TYP where NUMMER = :NUMMER"),
                           werte);
            // Handed to the guard after the statement, so a write that throws leaves no notice
            // behind.
            ta.melden(notiz(nummer, Neu ? TAenderung::Neu : TAenderung::Geaendert, Absender));
        });
}

TErgebnis<> TKundenRabatte::_Zuordnung_Loeschen(int Nummer, const QObject* Absender)
{
    return _Transaktion_Ausfuehren(gebunden(m_trans), QStringLiteral("Fehler beim Löschen der Rabattzuordnung.\r\n"),
                                   [&] {
                                       TransaktionsWaechter ta(m_trans);
                                       // PREISE also holds rows of other kinds, such as sales
                                       // prices 'P', tax rates 'S' and revenue accounts 'E'. The
                                       // condition on TYP keeps a wrong number from deleting one
                                       // of those.
                                       ausfuehren(m_trans,
                                                  QStringLiteral("delete from PREISE where NUMMER = :NUMMER and TYP = 'R'"),
                                                  {{QStringLiteral("NUMMER"), Nummer}});
                                       ta.melden(notiz(Nummer, TAenderung::Geloescht, Absender));
                                   });
}
