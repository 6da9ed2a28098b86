// The payment list: loading, sums, the rows of a print, the claim stamps
// and the recalculation of late interest.
#include "invoicing/zahlungsliste/zahlungsliste.h"

#include <functional>

#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/listenabfrage.h"
#include "core/data/datenzugriff.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using rechnung_intern::ganzeZahlOderLeer;
using rechnung_intern::listeAntwort;

namespace {

// a step on the payments in its own short transaction: done, or the
// failure with the message the window reports
TErgebnis<> schreiben(mv::db::Transaction* t, const QString& meldung, const std::function<void()>& arbeit)
{
    // The loops over several payments run inside one call of this, so their updates are committed
    // together or not at all. An exception thrown in arbeit does not reach the caller; it comes
    // back as a Fehler with meldung as its message and the database's text as the detail.
    return _Transaktion_Ausfuehren(gebunden(t), meldung, arbeit, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// An invalid date must become an empty QVariant, which is bound as NULL; wrapping the invalid
// QDate itself would give a valid QVariant without a usable date.
QVariant zahlDatum(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// Tells whether any condition would narrow the list. Fields holding only spaces count as empty,
// and neither Aktiv nor the sorting is looked at.
bool TZahlFilter::Gesetzt() const
{
    return !KundenNr.trimmed().isEmpty() || DatumVon.isValid() || DatumBis.isValid() || !VerzugsTage.trimmed().isEmpty()
           || !SkontoVerzugsTage.trimmed().isEmpty() || Zinsen != TNachforderung::Alle || Skonto != TNachforderung::Alle;
}

// Reading and writing have separate transactions, so a write can be committed or rolled back
// without touching the one the list is read in.
TZahlungsliste::TZahlungsliste(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TZahlungsliste"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

TZahlungsliste::~TZahlungsliste() = default;

// Builds the statement in Sql and its parameters in Werte; typed values are bound, not written
// into the text. On false, Sql is unchanged and Werte may be partly filled, so neither should be
// used. Meldung may be null.
bool TZahlungsliste::Sql(const TZahlFilter& Filter, QString& Sql, QVariantMap& Werte, QString* Meldung) const
{
    // The map may come from an earlier call; parameters left in it would not fit the new
    // statement.
    Werte.clear();
    // total and due date only of invoices not cancelled
    QStringList s{QStringLiteral("select z.*, r.DRUCKDATUM as RECHNUNGSDATUM, k.SUCHNAME as KUNDENNAME,"),
                  QStringLiteral("  iif(r.STORNO = 'J', null, r.GESAMT) as RECHGESAMT,"),
                  QStringLiteral("  iif(r.STORNO = 'J', null, r.ZIELDATUM) as RECHZIELDATUM"),
                  QStringLiteral("from ZAHLUNG z"),
                  QStringLiteral("  left outer join RECHKOPF r on (r.RECHNR = z.RECHNR)"),
                  QStringLiteral("  left outer join KUNDEN k on (k.KUNDENNR = z.KUNDENNR)"),
                  QStringLiteral("where"),
                  QStringLiteral("  z.ZAHLBETRAG is not null")};
    // The fixed condition on ZAHLBETRAG is already in place, so the lines added here can start
    // with "and" in any combination. Payments without an amount are left out even with the filter
    // off.
    if (Filter.Aktiv) {
        const QString kunde = Filter.KundenNr.trimmed();
        if (!kunde.isEmpty()) {
            s << QStringLiteral("  and z.KUNDENNR = :KUNDENNR");
            Werte[QStringLiteral("KUNDENNR")] = kunde;
        }
        if (Filter.DatumVon.isValid()) {
            s << QStringLiteral("  and z.DATUM >= :VON");
            // Midnight at the start of the day, so that a payment of that day with a time of day
            // is included.
            Werte[QStringLiteral("VON")] = QDateTime(Filter.DatumVon, QTime(0, 0));
        }
        if (Filter.DatumBis.isValid()) {
            // the whole last day
            s << QStringLiteral("  and z.DATUM < :BIS");
            // Up to 13 March becomes "before 14 March 00:00", which also takes a payment stored
            // with 13 March 15:00; "<= 13 March 00:00" would lose it.
            Werte[QStringLiteral("BIS")] = QDateTime(Filter.DatumBis.addDays(1), QTime(0, 0));
        }
        QVariant tage, skTage;
        // the typed day thresholds: empty is none, otherwise a whole number
        if (!ganzeZahlOderLeer(Filter.VerzugsTage, tage) || !ganzeZahlOderLeer(Filter.SkontoVerzugsTage, skTage)) {
            // Both fields share this message, as it does not say which of them was wrong.
            if (Meldung)
                *Meldung = QStringLiteral("Bitte geben Sie die Verzugstage als ganze Zahl ein.");
            return false;
        }
        // Valid only when something was typed. A typed 0 is a condition too: it drops payments
        // whose VERZUGSTAGE is null, because a comparison with null is not true in SQL.
        if (tage.isValid()) {
            s << QStringLiteral("  and z.VERZUGSTAGE >= :VERZUGSTAGE");
            Werte[QStringLiteral("VERZUGSTAGE")] = tage;
        }
        if (skTage.isValid()) {
            s << QStringLiteral("  and z.SKONTOVERZUGSTAGE >= :SKONTOVERZUGSTAGE");
            Werte[QStringLiteral("SKONTOVERZUGSTAGE")] = skTage;
        }
        // The payment's own DRUCKDATUM is the stamp of the interest claim. The invoice's column of
        // the same name is selected as RECHNUNGSDATUM to keep the two apart. Alle adds no
        // condition.
        if (Filter.Zinsen == TNachforderung::NichtBerechnet)
            s << QStringLiteral("  and z.DRUCKDATUM is null");
        else if (Filter.Zinsen == TNachforderung::Berechnet)
            s << QStringLiteral("  and z.DRUCKDATUM is not null");
        // The discount claim has its own stamp, so the two choices can be combined freely.
        if (Filter.Skonto == TNachforderung::NichtBerechnet)
            s << QStringLiteral("  and z.SKONTODRUCKDATUM is null");
        else if (Filter.Skonto == TNachforderung::Berechnet)
            s << QStringLiteral("  and z.SKONTODRUCKDATUM is not null");
    }
    // Sorting applies even with the filter off. The payment number comes last so that rows of the
    // same customer or day keep a fixed order.
    if (Filter.Sortierung == TZahlSortierung::Kundennummer)
        s << QStringLiteral("order by z.KUNDENNR, z.NUMMER");
    else if (Filter.Sortierung == TZahlSortierung::Zahlungsdatum)
        s << QStringLiteral("order by z.DATUM, z.NUMMER");
    else
        s << QStringLiteral("order by z.NUMMER");
    Sql = s.join(QLatin1Char('\n'));
    return true;
}

// Checks the filter, builds the statement and turns the result into rows in the statement's order.
// Three outcomes have to be kept apart: Abgelehnt for wrong input, Fehler for a database error,
// and a list that may be empty.
TErgebnis<QList<TZahlZeile>> TZahlungsliste::Laden(const TZahlFilter& Filter)
{
    QString sql, meldung;
    QVariantMap werte;
    // Comes before the check of the customer number, so a wrong day threshold is reported even
    // when the customer number is too long as well.
    if (!Sql(Filter, sql, werte, &meldung))
        return TErgebnis<>::Abgelehnt(meldung);
    // a customer number has at most five characters: a longer one names none
    if (Filter.Aktiv && Filter.KundenNr.trimmed().size() > 5)
        return QList<TZahlZeile>();
    // a statement the SQL display declined reads nothing and tells nothing
    return listeAntwort<TZahlZeile>(
        ta_View, sql, werte, SqlAnzeige,
        [](mv::db::Query& q) {
            TZahlZeile z;
            z.NUMMER = q.fieldByName(QStringLiteral("NUMMER")).asInteger();
            z.RECHNR = q.fieldByName(QStringLiteral("RECHNR")).asInteger();
            z.RECHNUNGSDATUM = q.fieldByName(QStringLiteral("RECHNUNGSDATUM")).asDate();
            z.KUNDENNR = q.fieldByName(QStringLiteral("KUNDENNR")).asString();
            z.KundenName = q.fieldByName(QStringLiteral("KUNDENNAME")).asString();
            // Gesamt stays invalid when the invoice is cancelled, missing or has no total;
            // asDouble alone would not show the difference to a real 0.
            if (!q.fieldByName(QStringLiteral("RECHGESAMT")).isNull())
                z.Gesamt = q.fieldByName(QStringLiteral("RECHGESAMT")).asDouble();
            z.Zieldatum = q.fieldByName(QStringLiteral("RECHZIELDATUM")).asDate();
            z.DATUM = q.fieldByName(QStringLiteral("DATUM")).asDate();
            z.ZAHLBETRAG = q.fieldByName(QStringLiteral("ZAHLBETRAG")).asDouble();
            z.VERZUGSTAGE = q.fieldByName(QStringLiteral("VERZUGSTAGE")).asDouble();
            // Kept invalid for null as well, so interest not yet calculated differs from interest
            // of 0.
            if (!q.fieldByName(QStringLiteral("VERZUGSZINSEN")).isNull())
                z.VERZUGSZINSEN = q.fieldByName(QStringLiteral("VERZUGSZINSEN")).asDouble();
            z.DRUCKDATUM = q.fieldByName(QStringLiteral("DRUCKDATUM")).asDate();
            z.SKONTOVERZUGSTAGE = q.fieldByName(QStringLiteral("SKONTOVERZUGSTAGE")).asDouble();
            z.SKONTOBETRAG = q.fieldByName(QStringLiteral("SKONTOBETRAG")).asDouble();
            z.SKONTODRUCKDATUM = q.fieldByName(QStringLiteral("SKONTODRUCKDATUM")).asDate();
            return z;
        },
        [](const std::exception& e) { return TErgebnis<>::Fehler(QStringLiteral("Problem beim Öffnen der Zahlungen."), e); });
}

// Adds up the rows it is given, selected or not, with negative payments lowering the total.
TZahlSummen TZahlungsliste::Summen(const QList<TZahlZeile>& Zeilen)
{
    TZahlSummen s;
    for (const TZahlZeile& z : Zeilen) {
        s.Zahlbetrag += z.ZAHLBETRAG;
        s.VerzugsTage += z.VERZUGSTAGE;
        s.SkontoVerzugsTage += z.SKONTOVERZUGSTAGE;
        // An invalid QVariant converts to 0, so rows without calculated interest add nothing.
        s.Verzugszinsen += z.VERZUGSZINSEN.toDouble();
        s.Skontobetrag += z.SKONTOBETRAG;
    }
    return s;
}

// Compares the customer numbers as numbers, so spaces or leading zeros make no difference: "0100"
// equals "100". An empty list gives true; the loop is then not entered and first() not called,
// which would need at least one row.
bool TZahlungsliste::EinKunde(const QList<TZahlZeile>& Zeilen)
{
    for (const TZahlZeile& z : Zeilen)
        if (z.KUNDENNR.trimmed().toLongLong() != Zeilen.first().KUNDENNR.trimmed().toLongLong())
            return false;
    return true;
}

// Replaces the user's rows in ZAHLUNGTEMP with those for the coming print. Clearing and filling
// share one transaction, so after an error the earlier rows are still there and no half list can
// be printed.
TErgebnis<> TZahlungsliste::ZahlungTmp_Schreiben(const QList<TZahlZeile>& Zeilen, TZahlDruck Art, int UserNr)
{
    // Declared outside the try so that the catch can name the invoice; 0 means the error came
    // before the first row.
    int aktuell = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Only this user's rows go: others may be printing from the same table at the same time.
        ausfuehren(ta_Exec, QStringLiteral("delete from ZAHLUNGTEMP where USERNR = :U"), {{QStringLiteral("U"), UserNr}});
        for (const TZahlZeile& z : Zeilen) {
            // Claims leave out payments that cannot be selected, even if the caller passes them;
            // the plain list prints them.
            if (Art != TZahlDruck::Liste && !z.Waehlbar())
                continue;
            // Set before the insert, so that a failing insert is reported with its own invoice and
            // not the one before.
            aktuell = z.RECHNR;
            // Decide which amounts the row carries. For a payment with discount 20, 12 days late
            // and interest 3.2, the list writes all three, an interest claim writes 0, 12 and 3.2,
            // and a discount claim writes 20, 0 and 0. RECHNR is written as NULL when the payment
            // has no invoice number above 0.
            const bool liste = Art == TZahlDruck::Liste;
            const bool zinsen = Art == TZahlDruck::Verzugszinsen;
            const bool skonto = Art == TZahlDruck::Skonto;
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into ZAHLUNGTEMP (NUMMER, USERNR, DATUM, ZAHLBETRAG, SKONTOBETRAG, FAELLIGAM, "
                                      "SKONTOVERZUGSTAGE, VERZUGSTAGE, VERZUGSZINSEN, RECHNR, KUNDENNR) values (null, :U, "
                                      ":DATUM, :ZAHLBETRAG, :SKONTOBETRAG, :FAELLIGAM, :SKONTOVERZUGSTAGE, :VERZUGSTAGE, "
                                      ":VERZUGSZINSEN, :RECHNR, :KUNDENNR)"),
                       {{QStringLiteral("U"), UserNr},
                        {QStringLiteral("DATUM"), zahlDatum(z.DATUM)},
                        {QStringLiteral("ZAHLBETRAG"), z.ZAHLBETRAG},
                        {QStringLiteral("SKONTOBETRAG"), liste || skonto ? z.SKONTOBETRAG : 0.0},
                        {QStringLiteral("FAELLIGAM"), zahlDatum(z.Zieldatum)},
                        {QStringLiteral("SKONTOVERZUGSTAGE"), liste || skonto ? z.SKONTOVERZUGSTAGE : 0.0},
                        {QStringLiteral("VERZUGSTAGE"), liste || zinsen ? z.VERZUGSTAGE : 0.0},
                        {QStringLiteral("VERZUGSZINSEN"), liste || zinsen ? z.VERZUGSZINSEN.toDouble() : 0.0},
                        {QStringLiteral("RECHNR"), z.RECHNR > 0 ? QVariant(z.RECHNR) : QVariant()},
                        {QStringLiteral("KUNDENNR"), z.KUNDENNR}});
        }
        // Reached only when the last row is in; an exception on the way skips it and the inserted
        // rows are dropped.
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        // the invoice of the row that failed, then the database's reason
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Schreiben in Zwischentabelle."),
                                   QStringLiteral("RechNr: ") + QString::number(aktuell) + QStringLiteral("\r\n") + fehlerText(e));
    }
}

// Stamps the payments of a claim with the given day, which moves them from NichtBerechnet to
// Berechnet in the filter of Sql. It belongs after the print: stamped earlier, a print that fails
// would leave payments marked as claimed.
TErgebnis<> TZahlungsliste::Nachberechnung_Vermerken(const QList<int>& Nummern, TZahlDruck Art, const QDate& Heute)
{
    // Printing the plain list claims nothing, so it succeeds without a stamp.
    if (Art == TZahlDruck::Liste)
        return {};
    // A column name cannot be bound as a parameter and is put into the text instead; it comes from
    // these two literals and not from input.
    const QString feld = Art == TZahlDruck::Verzugszinsen ? QStringLiteral("DRUCKDATUM") : QStringLiteral("SKONTODRUCKDATUM");
    return schreiben(ta_Exec, QStringLiteral("Fehler beim Speichern des Druckdatums !"), [&] {
        // Only numbers are passed, so the statement checks the amount itself. A negative payment
        // matches no row, which is not an error, and the others are still stamped.
        for (int nr : Nummern)
            ausfuehren(ta_Exec,
                       QStringLiteral("update ZAHLUNG set %1 = :HEUTE where NUMMER = :NR and ZAHLBETRAG >= 0").arg(feld),
                       {{QStringLiteral("HEUTE"), QDateTime(Heute, QTime(0, 0))}, {QStringLiteral("NR"), nr}});
    });
}

// Overwrites the stored interest of the given payments with a value calculated by the database
// from their current amounts and days.
TErgebnis<> TZahlungsliste::Verzugszinsen_Neu_Rechnen(const QList<int>& Nummern, const QString& Prozentsatz)
{
    bool ok = false;
    const double satz = Prozentsatz.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return TErgebnis<>::Abgelehnt(QStringLiteral("ungültige Zahleneingabe"));
    return schreiben(ta_Exec, QStringLiteral("Fehler beim Speichern der Verzugszinsen !"), [&] {
        // Interest runs on the amount paid plus the discount, over a year of 360 days: (1000 + 20)
        // * 30 * 8.5 / 100 / 360 = 7.225. Missing amounts or days count as 0 and give interest of
        // 0 instead of null.
        for (int nr : Nummern)
            ausfuehren(ta_Exec,
                       QStringLiteral("update ZAHLUNG set VERZUGSZINSEN = (((coalesce(ZAHLBETRAG, 0) + "
                                      "coalesce(SKONTOBETRAG, 0)) * coalesce(VERZUGSTAGE, 0) * :SATZ / 100) / 360) "
                                      "where NUMMER = :NR"),
                       {{QStringLiteral("SATZ"), satz}, {QStringLiteral("NR"), nr}});
    });
}

// Copies the rows into a data set in memory that belongs to the caller and needs no database
// connection afterwards.
std::unique_ptr<mv::db::MemoryDataSet> TZahlungsliste::Exportdaten(const QList<TZahlZeile>& Zeilen)
{
    using mv::db::FieldType;
    auto mt = std::make_unique<mv::db::MemoryDataSet>();
    for (const char* f : {"NUMMER", "RECHNR"})
        mt->addFieldDef(QLatin1String(f), FieldType::Integer);
    for (const char* f : {"KUNDENNR", "KUNDENNAME"})
        mt->addFieldDef(QLatin1String(f), FieldType::String, 100);
    for (const char* f : {"RECHNUNGSDATUM", "FAELLIGAM", "DATUM", "DRUCKDATUM", "SKONTODRUCKDATUM"})
        mt->addFieldDef(QLatin1String(f), FieldType::Date);
    for (const char* f : {"GESAMT", "ZAHLBETRAG", "VERZUGSTAGE", "VERZUGSZINSEN", "SKONTOVERZUGSTAGE", "SKONTOBETRAG"})
        mt->addFieldDef(QLatin1String(f), FieldType::Float);
    // Creates the data set from the definitions above, so a new field has to be added before this
    // line.
    mt->createDataSet();
    // Leaves the field unset for an invalid date, so that the export shows it empty.
    const auto datum = [&](const char* feld, const QDate& d) {
        if (d.isValid())
            mt->fieldByName(QLatin1String(feld)).setAsDate(d);
    };
    for (const TZahlZeile& z : Zeilen) {
        mt->append();
        mt->fieldByName(QStringLiteral("NUMMER")).setAsInteger(z.NUMMER);
        mt->fieldByName(QStringLiteral("RECHNR")).setAsInteger(z.RECHNR);
        mt->fieldByName(QStringLiteral("KUNDENNR")).setAsString(z.KUNDENNR);
        mt->fieldByName(QStringLiteral("KUNDENNAME")).setAsString(z.KundenName);
        datum("RECHNUNGSDATUM", z.RECHNUNGSDATUM);
        // The due date is called FAELLIGAM here, as in ZAHLUNGTEMP, and Zieldatum in the row.
        datum("FAELLIGAM", z.Zieldatum);
        datum("DATUM", z.DATUM);
        datum("DRUCKDATUM", z.DRUCKDATUM);
        datum("SKONTODRUCKDATUM", z.SKONTODRUCKDATUM);
        if (z.Gesamt.isValid())
            mt->fieldByName(QStringLiteral("GESAMT")).setAsFloat(z.Gesamt.toDouble());
        mt->fieldByName(QStringLiteral("ZAHLBETRAG")).setAsFloat(z.ZAHLBETRAG);
        mt->fieldByName(QStringLiteral("VERZUGSTAGE")).setAsFloat(z.VERZUGSTAGE);
        // The same for interest not yet calculated.
        if (z.VERZUGSZINSEN.isValid())
            mt->fieldByName(QStringLiteral("VERZUGSZINSEN")).setAsFloat(z.VERZUGSZINSEN.toDouble());
        mt->fieldByName(QStringLiteral("SKONTOVERZUGSTAGE")).setAsFloat(z.SKONTOVERZUGSTAGE);
        mt->fieldByName(QStringLiteral("SKONTOBETRAG")).setAsFloat(z.SKONTOBETRAG);
        mt->post();
    }
    // After the loop the cursor stands on the row appended last; a reader that only moves forward
    // would miss those before it.
    mt->first();
    return mt;
}
