// The sales price definitions: numbers, the list's conditions, the rules
// of one row and the bulk changes of the marked rows.
#include "articles/daten/datapreise.h"

#include <QCoreApplication>
#include <QSet>
#include <functional>

#include "platform/text/format.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularregister.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// The bulk changes find a marked row in the list by this column, and their statements address the
// record in PREISE by the same number.
const QString kFeldNummer = QStringLiteral("NUMMER");

// the columns of PREISE a value may be copied into
const QSet<QString>& preisSpalten()
{
    // A column name cannot be bound as a parameter, so _Wert_Uebertragen puts it into the
    // statement text and accepts only names from this set. They must stand in upper case because
    // the caller converts its name before looking it up. NUMMER and TYP are left out, so a copied
    // value can neither renumber a row nor move it to another price mode.
    static const QSet<QString> s{
        QStringLiteral("ARTIKELNR"),  QStringLiteral("ZUSATZARTIKELNR"), QStringLiteral("RABATTGRUPPENR"),
        QStringLiteral("KUNDENNR"),   QStringLiteral("LFDNR"),           QStringLiteral("GUELTIGVON"),
        QStringLiteral("GUELTIGBIS"), QStringLiteral("ABMENGE"),         QStringLiteral("LANDKZ"),
        QStringLiteral("LANDTYPNR"),  QStringLiteral("WERTART"),         QStringLiteral("WERT"),
        QStringLiteral("INFOTEXT"),   QStringLiteral("ERLOESKONTO"),     QStringLiteral("USTNR"),
        QStringLiteral("BERECHTYP"),  QStringLiteral("BERECHERLEDIGT"),  QStringLiteral("SKONTOFAEHIG"),
        QStringLiteral("PREISMENGE"), QStringLiteral("PREISART")};
    return s;
}

QVariant datumOderNull(const QDate& d, const QTime& t)
{
    // An invalid date becomes null, which the database stores as an open end or start of the
    // validity.
    return d.isValid() ? QVariant(QDateTime(d, t)) : QVariant();
}

// the row's value raised by the percent: WERT + WERT x percent / 100,
// the increase rounded half to even to cents
double erhoeht(double wert, double prozent)
{
    // Only the increase is rounded, not the sum: 19.99 raised by 2.5 percent has an increase of
    // 0.49975, rounded to 0.50, and gives 20.49. A percent of 0 leaves the value exactly as it
    // was, and a negative percent lowers it.
    return wert + _Runden(2, wert * prozent / 100.0);
}

QString infotext(const QString& alt, const QString& neu, bool alterBehalten)
{
    // A new text is appended to the old one whatever the flag says: "Aktion" and "Mai" give
    // "Aktion Mai". The trim removes the leading blank when there was no old text. The flag
    // decides only when no new text is given: it keeps the old text or empties it.
    if (!neu.isEmpty())
        return (alt + QLatin1Char(' ') + neu).trimmed();
    return alterBehalten ? alt.trimmed() : QString();
}

QVariant leerIstNull(const QString& s)
{
    // Texts read from a row come back as empty strings when there is nothing in them; this turns
    // them into null again before they are written.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// how many of the record numbers the list holds (and that pass the check,
// when one is given); the list stays on its row
int inDerListe(mv::db::DataSet& Daten, const QList<int>& Nummern, const std::function<bool()>& passt = {})
{
    // locate moves the list's current row, so the place is remembered here and restored after
    // counting.
    const mv::db::DataSet::Bookmark zurueck = Daten.bookmark();
    // Counts numbers, not distinct rows: a number that occurs twice in Nummern counts twice. The
    // check runs while the list stands on the row just found, so it may read that row's fields
    // directly.
    int n = 0;
    for (int nummer : Nummern)
        if (Daten.locate(kFeldNummer, nummer) && (!passt || passt()))
            ++n;
    if (Daten.bookmarkValid(zurueck))
        Daten.gotoBookmark(zurueck);
    return n;
}

bool istNullOderLeer(const mv::db::Field& f)
{
    // A text made only of blanks counts as empty too, which matters because step 2 of
    // _Preiszeile_Pruefen stores a single blank on purpose.
    return f.isNull() || f.asString().trimmed().isEmpty();
}

} // namespace

QString _Preismodus_Typ(TPreismodus Modus)
{
    // The letter is the value of PREISE.TYP. The list's conditions and the defaults of a new row
    // both take it from here, so a new row belongs to the list of the mode it was created in. The
    // return after the switch catches a value outside the enumeration.
    switch (Modus) {
    case TPreismodus::Artikelpreise:
        return QStringLiteral("P");
    case TPreismodus::Konten:
        return QStringLiteral("E");
    case TPreismodus::Steuersaetze:
        return QStringLiteral("S");
    case TPreismodus::Rabattgruppen:
        return QStringLiteral("R");
    }
    return QStringLiteral("P");
}

bool TPreisfilter::Ohne_Filter() const
{
    // The validity dates, NurGueltige and Modus are not looked at here, so a filter that holds
    // nothing but a date still counts as being without a filter. A group number of 0 or below
    // means no group.
    return ArtikelNr.trimmed().isEmpty() && Artikelliste.isEmpty() && Artikelgruppe <= 0
           && Rabattgruppe.trimmed().isEmpty() && KundenNr.trimmed().isEmpty() && Wertart.isEmpty()
           && Preisart.isEmpty() && Erledigt.isEmpty();
}

void _Preismodul_Sichern()
{
    // The form register gets the first try; only when it creates nothing is the module built
    // directly. The pointer needs no assignment because the constructor enters itself in
    // _dataPreise. The application object owns the module, and a second call does nothing while
    // the module exists.
    if (!_dataPreise && !Formularregister().modulErzeugen(QStringLiteral("T_dataPreise"), QCoreApplication::instance()))
        new T_dataPreise(QCoreApplication::instance());
}

T_dataPreise::T_dataPreise(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataPreise"));
    // The number procedures get transactions of their own, apart from ta_Exec. Committing a drawn
    // number therefore does not commit a bulk change that is still running.
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_NextNummer = neueTransaktion(this, QStringLiteral("ta_NextNummer"));
    ta_NextNummerEK = neueTransaktion(this, QStringLiteral("ta_NextNummerEK"));
    sprcPREISE_NEXTNUMMER = new mv::db::StoredProcedure(this);
    sprcPREISE_NEXTNUMMER->setObjectName(QStringLiteral("sprcPREISE_NEXTNUMMER"));
    sprcPREISE_NEXTNUMMER->setStoredProcName(QStringLiteral("PREISE_NEXTNUMMER"));
    sprcPREISE_NEXTNUMMER->setTransaction(ta_NextNummer);
    sprcPREISE_EK_NEXTNUMMER = new mv::db::StoredProcedure(this);
    sprcPREISE_EK_NEXTNUMMER->setObjectName(QStringLiteral("sprcPREISE_EK_NEXTNUMMER"));
    sprcPREISE_EK_NEXTNUMMER->setStoredProcName(QStringLiteral("PREISE_EK_NEXTNUMMER"));
    sprcPREISE_EK_NEXTNUMMER->setTransaction(ta_NextNummerEK);
    // The first instance becomes the program-wide one; a further instance leaves the pointer
    // alone.
    if (!_dataPreise)
        _dataPreise = this;
}

T_dataPreise::~T_dataPreise()
{
    // Only the instance that is entered clears the pointer, so destroying a second one does not
    // take the service away from the rest of the program.
    if (_dataPreise == this)
        _dataPreise = nullptr;
    // The global module may already be gone when the program shuts down, hence the check.
    if (_dataGlobal)
        _dataGlobal->_DM_Transaktionen(this, 1);
}

int T_dataPreise::_Preise_Get_NextNummer()
{
    // The transaction is bound first because the next line takes the procedure's database from it.
    gebunden(ta_NextNummer);
    sprcPREISE_NEXTNUMMER->setDatabase(ta_NextNummer->defaultDatabase());
    // the number is drawn and committed, also when reading it fails
    TransaktionsWaechter ta(ta_NextNummer, TransaktionsBeginn::Neu);
    int nummer = 0;
    try {
        sprcPREISE_NEXTNUMMER->execProc();
        nummer = sprcPREISE_NEXTNUMMER->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    } catch (...) {
        // A failed read still commits before the error goes on to the caller. In
        // _Verkaufspreise_Hinzufuegen that error ends in the catch block and becomes the reported
        // failure.
        ta.festschreiben();
        throw;
    }
    ta.festschreiben();
    return nummer;
}

// --- the list -----------------------------------------------------------------------------------

QString T_dataPreise::_Filter_Vergleich(const QString& Wert, const QString& Name)
{
    // A percent sign in the value is enough for "like"; otherwise the global setting decides,
    // where only "N" asks for an exact comparison. Without the global module the percent sign
    // alone counts. Name must be the key under which the caller binds the value: "47%" with
    // ARTIKELNR gives " like :ARTIKELNR".
    const bool like = Wert.contains(QLatin1Char('%'))
                      || (_dataGlobal && _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N"));
    return (like ? QStringLiteral(" like :") : QStringLiteral(" = :")) + Name;
}

// Appends to Sql and Werte without clearing them, keeping condition and bound value in step. The
// conditions use the alias p for the price row and, for the article group, a for the article, so
// the statement they are put into has to provide these aliases.
void T_dataPreise::_Preise_Bedingungen(const TPreisfilter& Filter, QStringList& Sql, QVariantMap& Werte)
{
    // A handed-over list takes precedence, and a typed article number is then ignored. The numbers
    // are compared exactly, without jokers.
    if (!Filter.Artikelliste.isEmpty()) {
        // the handed-over numbers, each bound
        QStringList namen;
        // One parameter is made for each number: two articles give "(p.ARTIKELNR in (:ARTLISTE0,
        // :ARTLISTE1))". The position in the name keeps the parameters apart even when an article
        // is listed twice.
        for (int i = 0; i < Filter.Artikelliste.size(); ++i) {
            const QString n = QStringLiteral("ARTLISTE%1").arg(i);
            namen << QLatin1Char(':') + n;
            Werte.insert(n, Filter.Artikelliste.at(i));
        }
        Sql << QStringLiteral("(p.ARTIKELNR in (%1))").arg(namen.join(QStringLiteral(", ")));
    } else if (!Filter.ArtikelNr.trimmed().isEmpty()) {
        // The jokers are converted before the comparison is chosen, because _Filter_Vergleich
        // looks for the percent sign in the converted text.
        const QString muster = _dataGlobal ? _dataGlobal->_Joker_Umsetzen(Filter.ArtikelNr.trimmed())
                                           : Filter.ArtikelNr.trimmed();
        Sql << QStringLiteral("(p.ARTIKELNR") + _Filter_Vergleich(muster, QStringLiteral("ARTIKELNR")) + QLatin1Char(')');
        Werte.insert(QStringLiteral("ARTIKELNR"), muster);
    }
    // Customer and discount group are compared exactly; jokers have no effect here.
    if (!Filter.KundenNr.trimmed().isEmpty()) {
        Sql << QStringLiteral("(p.KUNDENNR = :KUNDENNR)");
        Werte.insert(QStringLiteral("KUNDENNR"), Filter.KundenNr.trimmed());
    }
    if (!Filter.Rabattgruppe.trimmed().isEmpty()) {
        Sql << QStringLiteral("(p.RABATTGRUPPENR = :RABATTGRUPPENR)");
        Werte.insert(QStringLiteral("RABATTGRUPPENR"), Filter.Rabattgruppe.trimmed());
    }
    // A lower limit starts at midnight and an upper limit ends at 23:59:59, so the last day is
    // included in full. A row valid until 31 May 23:59:59, the time the bulk changes write, is
    // found with an upper limit of 31 May. The dates are references into Filter and are used only
    // within this call.
    const struct {
        const QDate& datum;
        const char* sql;
        const char* name;
        QTime zeit;
    } daten[] = {
        {Filter.GueltigVonAb, "(p.GUELTIGVON >= :VON_AB)", "VON_AB", QTime(0, 0)},
        {Filter.GueltigVonBis, "(p.GUELTIGVON <= :VON_BIS)", "VON_BIS", QTime(23, 59, 59)},
        {Filter.GueltigBisAb, "(p.GUELTIGBIS >= :BIS_AB)", "BIS_AB", QTime(0, 0)},
        {Filter.GueltigBisBis, "(p.GUELTIGBIS <= :BIS_BIS)", "BIS_BIS", QTime(23, 59, 59)},
    };
    for (const auto& d : daten) {
        if (!d.datum.isValid())
            continue;
        Sql << QLatin1String(d.sql);
        Werte.insert(QLatin1String(d.name), QDateTime(d.datum, d.zeit));
    }
    // Means open-ended rows: a price with an end date drops out even when that date lies in the
    // future.
    if (Filter.NurGueltige)
        Sql << QStringLiteral("(p.GUELTIGBIS is null)");
    if (!Filter.Wertart.isEmpty()) {
        Sql << QStringLiteral("(p.WERTART = :WERTART)");
        Werte.insert(QStringLiteral("WERTART"), Filter.Wertart);
    }
    // Only in the article price mode is the group applied; a group set in another mode is ignored.
    // The condition reads the article's group through alias a, not the ARTIKELGRUPPENR of the
    // price row.
    if (Filter.Modus == TPreismodus::Artikelpreise && Filter.Artikelgruppe > 0) {
        Sql << QStringLiteral("(a.GRUPPENNR = :GRUPPENNR)");
        Werte.insert(QStringLiteral("GRUPPENNR"), Filter.Artikelgruppe);
    }
    // Added without a check, so the result holds at least this condition and the modes, which
    // share the table PREISE, stay apart.
    Sql << QStringLiteral("(p.TYP = :TYP)");
    Werte.insert(QStringLiteral("TYP"), _Preismodus_Typ(Filter.Modus));
    // BERECHERLEDIGT and PREISART restrict article prices only; in the other modes these filter
    // values are passed over.
    if (Filter.Modus == TPreismodus::Artikelpreise) {
        if (!Filter.Erledigt.isEmpty()) {
            Sql << QStringLiteral("(p.BERECHERLEDIGT = :BERECHERLEDIGT)");
            Werte.insert(QStringLiteral("BERECHERLEDIGT"), Filter.Erledigt);
        }
        if (!Filter.Preisart.isEmpty()) {
            Sql << QStringLiteral("(p.PREISART = :PREISART)");
            Werte.insert(QStringLiteral("PREISART"), Filter.Preisart);
        }
    }
}

QString T_dataPreise::_Preise_Reihenfolge(TPreismodus Modus)
{
    // The quantity steps of an article stand in ascending order within customer and price article.
    // NUMMER comes last to give rows that are otherwise equal a fixed order. Accounts and tax
    // rates leave the switch and share the order of the article prices.
    switch (Modus) {
    case TPreismodus::Artikelpreise:
        return QStringLiteral("order by p.ARTIKELNR, p.KUNDENNR desc, p.ZUSATZARTIKELNR asc, p.ABMENGE asc, "
                              "p.GUELTIGVON, p.LFDNR, p.NUMMER");
    case TPreismodus::Rabattgruppen:
        return QStringLiteral("order by p.KUNDENNR desc, p.RABATTGRUPPENR asc, p.GUELTIGVON, p.NUMMER");
    case TPreismodus::Konten:
    case TPreismodus::Steuersaetze:
        break;
    }
    return QStringLiteral("order by p.ARTIKELNR, p.KUNDENNR desc, p.ZUSATZARTIKELNR asc, p.ABMENGE asc, "
                          "p.GUELTIGVON, p.LFDNR, p.NUMMER");
}

// --- one row ------------------------------------------------------------------------------------

void T_dataPreise::_Preiszeile_Vorbelegen(mv::db::DataSet& Zeile, const TPreisfilter& Filter)
{
    // A column the list does not carry is skipped, so the same defaults can be applied to lists
    // with different columns.
    auto setze = [&Zeile](const char* feld, const QVariant& wert) {
        if (mv::db::Field* f = Zeile.findField(QLatin1String(feld)))
            f->setValue(wert);
    };
    // The number is drawn and committed at once; a row that is discarded later leaves a gap in the
    // numbering. An error while drawing it reaches the caller before any default is set.
    setze("NUMMER", _Preise_Get_NextNummer());
    setze("TYP", _Preismodus_Typ(Filter.Modus));
    setze("BERECHERLEDIGT", QStringLiteral("N"));
    // Only article prices and discount groups have defaults of their own. For accounts and tax
    // rates the value kind stays unset here.
    switch (Filter.Modus) {
    case TPreismodus::Artikelpreise:
        setze("ABMENGE", 1.0);
        setze("WERTART", QStringLiteral("Preis"));
        setze("BERECHTYP", QStringLiteral("I"));
        setze("PREISART", QStringLiteral("Normal"));
        break;
    case TPreismodus::Rabattgruppen:
        setze("WERTART", QStringLiteral("%"));
        break;
    case TPreismodus::Konten:
    case TPreismodus::Steuersaetze:
        break;
    }
    setze("PREISMENGE", 1.0);
    setze("SKONTOFAEHIG", QStringLiteral("J"));
    setze("GUELTIGVON", QDateTime(QDate::currentDate(), QTime(0, 0)));
    // a typed article number (the handed-over list gives none)
    if (Filter.Artikelliste.isEmpty() && !Filter.ArtikelNr.trimmed().isEmpty())
        setze("ARTIKELNR", Filter.ArtikelNr.trimmed().toUpper());
    // The filter's values are taken over after the defaults, so the new row matches the customer
    // and discount group the list is restricted to.
    if (!Filter.KundenNr.trimmed().isEmpty())
        setze("KUNDENNR", Filter.KundenNr.trimmed());
    if (!Filter.Rabattgruppe.trimmed().isEmpty())
        setze("RABATTGRUPPENR", Filter.Rabattgruppe.trimmed());
    // Must come after the mode's defaults, because it replaces the "Normal" set there.
    if (!Filter.Preisart.isEmpty())
        setze("PREISART", Filter.Preisart);
}

// Keeps fields that exclude one another apart while a row is being entered: the field filled last
// wins and its counterparts are emptied.
void T_dataPreise::_Preiszeile_Feld_Geaendert(mv::db::DataSet& Zeile, const QString& Feld)
{
    // The rules write to the row, which is only possible while it is being edited; browsing
    // changes nothing.
    if (!Zeile.isEditing())
        return;
    const QString feld = Feld.toUpper();
    // Blanks and the text "0" count as not set, so a LANDTYPNR of 0 does not empty the customer
    // number.
    auto gesetzt = [&Zeile](const char* f) {
        mv::db::Field* x = Zeile.findField(QLatin1String(f));
        return x && !x->isNull() && !x->asString().trimmed().isEmpty() && x->asString().trimmed() != QLatin1String("0");
    };
    // Fields that are already null are left untouched, so no needless change is made to the row.
    auto leeren = [&Zeile](std::initializer_list<const char*> felder) {
        for (const char* f : felder)
            if (mv::db::Field* x = Zeile.findField(QLatin1String(f)); x && !x->isNull())
                x->clear();
    };
    // Only a filled field displaces others. A call for a field that was just emptied ends here, so
    // two fields that exclude each other cannot keep clearing one another.
    if (!gesetzt(feld.toLatin1().constData()))
        return;
    // Three groups exclude one another: article and discount group; customer, country and country
    // type; value and revenue account. Entering the account also removes WERTART, since the kind
    // has no meaning without a value.
    if (feld == QLatin1String("ARTIKELNR"))
        leeren({"RABATTGRUPPENR"});
    else if (feld == QLatin1String("RABATTGRUPPENR"))
        leeren({"ARTIKELNR"});
    else if (feld == QLatin1String("KUNDENNR"))
        leeren({"LANDKZ", "LANDTYPNR"});
    else if (feld == QLatin1String("LANDKZ"))
        leeren({"KUNDENNR", "LANDTYPNR"});
    else if (feld == QLatin1String("LANDTYPNR"))
        leeren({"KUNDENNR", "LANDKZ"});
    else if (feld == QLatin1String("WERT"))
        leeren({"ERLOESKONTO"});
    else if (feld == QLatin1String("ERLOESKONTO"))
        leeren({"WERT", "WERTART"});
    // Ties the running number to the price article. A LFDNR of 3 entered without a price article
    // goes back to 0; a price article entered while LFDNR is 0 raises it to 1. A number of 1 or
    // more is kept.
    if (feld == QLatin1String("ZUSATZARTIKELNR") || feld == QLatin1String("LFDNR")) {
        mv::db::Field* lfd = Zeile.findField(QStringLiteral("LFDNR"));
        mv::db::Field* zusatz = Zeile.findField(QStringLiteral("ZUSATZARTIKELNR"));
        if (lfd && zusatz) {
            if (zusatz->asString().trimmed().isEmpty()) {
                if (lfd->asInteger() != 0)
                    lfd->setAsInteger(0);
            } else if (lfd->asInteger() < 1) {
                lfd->setAsInteger(1);
            }
        }
    }
}

// Corrects the row in place and then checks it, so the row must be open for editing, and the
// corrections remain even when it is refused. Reversed validity dates refuse the row as a whole.
// Everything else comes back as a list of notes within a successful result; an empty list means
// there is nothing to tell.
TErgebnis<QList<TErgebnis<>>> T_dataPreise::_Preiszeile_Pruefen(mv::db::DataSet& Zeile)
{
    auto f = [&Zeile](const char* name) { return Zeile.findField(QLatin1String(name)); };
    // 1. empty values are stored as null
    if (mv::db::Field* art = f("ARTIKELNR"); art && istNullOderLeer(*art)) {
        // Without an article there can be no price article either, so it goes too; step 2 then
        // puts the single blank in its place.
        if (!art->isNull())
            art->clear();
        if (mv::db::Field* z = f("ZUSATZARTIKELNR"))
            z->clear();
    }
    // The blank customer number has to become null before step 5, which recognises a customer's
    // price by the field not being null.
    if (mv::db::Field* kd = f("KUNDENNR"); kd && !kd->isNull() && kd->asString().trimmed().isEmpty())
        kd->clear();
    // An unreadable date becomes null, so step 4 compares only valid dates and treats the missing
    // one as open.
    for (const char* datum : {"GUELTIGVON", "GUELTIGBIS"})
        if (mv::db::Field* d = f(datum); d && !d->isNull() && !d->asDateTime().isValid())
            d->clear();
    for (const char* nr : {"ERLOESKONTO", "USTNR"})
        if (mv::db::Field* n = f(nr); n && !n->isNull() && n->asInteger() == 0)
            n->clear();
    // 2. no price article is a single blank
    mv::db::Field* zusatz = f("ZUSATZARTIKELNR");
    // The second comparison avoids writing the blank again when it is already there.
    if (zusatz && zusatz->asString().trimmed().isEmpty() && zusatz->asString() != QLatin1String(" "))
        zusatz->setAsString(QStringLiteral(" "));
    // 3. the value kind fits the row
    const bool mitZusatz = zusatz && !zusatz->asString().trimmed().isEmpty();
    const bool zusatzpreis = f("PREISART") && f("PREISART")->asString() == QLatin1String("Zusatz");
    // "% ueber" needs a price article and "% gesamt" must not have one; neither goes with the
    // price kind "Zusatz". A row that breaks this falls back to "Preis": "% ueber" with a blank
    // ZUSATZARTIKELNR becomes "Preis". Step 2 has to run first so that the price article is
    // settled.
    if (mv::db::Field* wa = f("WERTART")) {
        const QString art = wa->asString();
        if ((art == QLatin1String("% ueber") && (!mitZusatz || zusatzpreis))
            || (art == QLatin1String("% gesamt") && (mitZusatz || zusatzpreis)))
            wa->setAsString(QStringLiteral("Preis"));
    }
    // 4. the validity
    mv::db::Field* von = f("GUELTIGVON");
    mv::db::Field* bis = f("GUELTIGBIS");
    // Equal start and end are accepted, and a null on either side means open and is not compared.
    if (von && bis && !von->isNull() && !bis->isNull() && bis->asDateTime() < von->asDateTime()) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Angaben zur Gültigkeit \r\nsind nicht korrekt!"));
    }
    // 5. a customer's price of an article that belongs to another customer
    QList<TErgebnis<>> hinweise;
    mv::db::Field* typ = f("TYP");
    mv::db::Field* art = f("ARTIKELNR");
    mv::db::Field* kd = f("KUNDENNR");
    // Only article prices with both an article and a customer need the lookup; the other rows save
    // the database access.
    if (typ && typ->asString() == QLatin1String("P") && art && !art->isNull() && kd && !kd->isNull()) {
        QString eigner;
        try {
            // The lookup runs in a transaction step of its own, closed before the row is saved,
            // and writes nothing.
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            eigner = wert(ta_Exec, QStringLiteral("select a.KUNDENNR from ARTIKEL a where a.ARTIKELNR = :ARTIKELNR"),
                          {{QStringLiteral("ARTIKELNR"), art->asString()}})
                         .toString()
                         .trimmed();
            ta.festschreiben();
        } catch (const std::exception& e) {
            // noted, and the row is checked on without the owner
            hinweise << TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Kundennummer des Artikels."), e);
        }
        // The warning is a refusal inside the list, not the result itself, so the caller can show
        // it and still let the user save. An article without an owner gives an empty text and no
        // warning. Both numbers are compared without surrounding blanks.
        if (!eigner.isEmpty() && eigner != kd->asString().trimmed())
            hinweise << TErgebnis<>::Abgelehnt(
                QStringLiteral("Achtung:\r\nSie wollen einen kundenspezifischen Preis für einen Artikel\r\n"
                               "festlegen, der einem anderen Kunden (Kd.-Nr.:")
                + eigner
                + QStringLiteral(")\r\nfest zugeordnet wurde.\r\n\r\nBitte prüfen Sie, ob Ihre Eingabe "
                                 "stimmt!\r\n\r\n"));
    }
    return hinweise;
}

// --- bulk changes -------------------------------------------------------------------------------

TErgebnis<> T_dataPreise::_Verkaufspreise_Aendern(mv::db::DataSet* Daten, const QList<int>& Nummern, bool Erledigt,
                                          const QString& NeuerInfotext, bool AlterInfotext, double Prozent,
                                          const QDate& NeuBis, const QDate& NeuVon, bool Speichern)
{
    // This change keeps the old info text in any case: infotext() gets true below, so an empty new
    // text leaves the old one standing.
    Q_UNUSED(AlterInfotext)
    if (!Daten || !Daten->active() || Daten->isEmpty() || Nummern.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // The work takes two calls. Without Speichern nothing is written, and the answer is a question
    // with the number of marked rows found in the list. After a yes the caller repeats the call
    // with the same values and Speichern set.
    if (!Speichern)
        return TErgebnis<>::Rueckfrage(
            QStringLiteral("Es wurden ") + QString::number(inDerListe(*Daten, Nummern))
            + QStringLiteral(" Verkaufspreise geändert.\r\n\r\nKlicken Sie auf 'Ja', um diese Preise zu speichern.\r\n"
                             "Klicken Sie auf 'Nein', um diese Änderungen zu verwerfen."));
    const mv::db::DataSet::Bookmark zurueck = Daten->bookmark();
    int n = 0;
    try {
        // One transaction spans all rows and is committed after the last one, so the changes stand
        // or fall together.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        for (int nummer : Nummern) {
            // A number that is no longer in the list is passed over without an error, in line with
            // the count in the question.
            if (!Daten->locate(kFeldNummer, nummer))
                continue;
            // The old values come from the list, not from a fresh read of the table, so what the
            // list shows is what the new values are based on.
            const QString alt = Daten->fieldByName(QStringLiteral("INFOTEXT")).asString();
            // The flag can only mark a row as done; without it the row keeps its present state.
            const QString erledigt = Erledigt ? QStringLiteral("J")
                                              : Daten->fieldByName(QStringLiteral("BERECHERLEDIGT")).asString();
            // The new value is built from the row's present one: 80.00 with 3 percent becomes
            // 82.40. A date that is not given keeps the row's own, while a new end date runs to
            // 23:59:59 so that its last day still counts.
            ausfuehren(ta_Exec,
                       QStringLiteral("update PREISE p set p.WERT = :WERT, p.GUELTIGVON = :GUELTIGVON, "
                                      "p.GUELTIGBIS = :GUELTIGBIS, p.INFOTEXT = :INFOTEXT, "
                                      "p.BERECHERLEDIGT = :BERECHERLEDIGT where (p.NUMMER = :NUMMER)"),
                       {{QStringLiteral("WERT"), erhoeht(Daten->fieldByName(QStringLiteral("WERT")).asDouble(), Prozent)},
                        {QStringLiteral("GUELTIGVON"), NeuVon.isValid()
                                                            ? QVariant(QDateTime(NeuVon, QTime(0, 0)))
                                                            : Daten->fieldByName(QStringLiteral("GUELTIGVON")).value()},
                        {QStringLiteral("GUELTIGBIS"), NeuBis.isValid()
                                                            ? QVariant(QDateTime(NeuBis, QTime(23, 59, 59)))
                                                            : Daten->fieldByName(QStringLiteral("GUELTIGBIS")).value()},
                        {QStringLiteral("INFOTEXT"), leerIstNull(infotext(alt, NeuerInfotext, true))},
                        {QStringLiteral("BERECHERLEDIGT"), leerIstNull(erledigt)},
                        {QStringLiteral("NUMMER"), nummer}});
            ++n;
        }
        ta.festschreiben();
        // The loop has moved the list's current row; this returns to the one the user was on.
        if (Daten->bookmarkValid(zurueck))
            Daten->gotoBookmark(zurueck);
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ändern von Preisen.\r\n")
                                       + QStringLiteral("Auf Grund von Problemen bei der Ausführung werden\r\n"
                                                        "alle bislang getätigten Preisänderungen verworfen."),
                                   e);
    }
}

TErgebnis<> T_dataPreise::_Verkaufspreise_Hinzufuegen(mv::db::DataSet* Daten, const QList<int>& Nummern,
                                              const QString& NeuerInfotext, bool AlterInfotext, double Prozent,
                                              const QDate& NeuBis, const QDate& NeuVon, bool Speichern)
{
    // Nothing to copy from is not an error: the call ends as stopped, without a message.
    if (!Daten || !Daten->active() || Daten->isEmpty() || Nummern.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // The same two calls as for the change: first the question with the count, then the writing.
    if (!Speichern)
        return TErgebnis<>::Rueckfrage(
            QStringLiteral("Es wurden ") + QString::number(inDerListe(*Daten, Nummern))
            + QStringLiteral(" Verkaufspreise hinzugefügt.\r\n\r\nKlicken Sie auf 'Ja', um diese Preise zu "
                             "speichern.\r\nKlicken Sie auf 'Nein', um diese Preise zu verwerfen."));
    const mv::db::DataSet::Bookmark zurueck = Daten->bookmark();
    int n = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        for (int nummer : Nummern) {
            if (!Daten->locate(kFeldNummer, nummer))
                continue;
            // Reads from the row the list stands on at that moment, so it is valid only after the
            // locate above has succeeded.
            auto feld = [Daten](const char* name) -> mv::db::Field& { return Daten->fieldByName(QLatin1String(name)); };
            // Drawn in a transaction of its own, so the commit there leaves the inserts in ta_Exec
            // open. If a later row fails, the inserts are taken back but the drawn numbers stay
            // used.
            const int neu = _Preise_Get_NextNummer();
            // A source row without a price quantity gives a copy with 1, the same default a new
            // row gets.
            const QVariant preismenge = feld("PREISMENGE").isNull() ? QVariant(1.0) : feld("PREISMENGE").value();
            // The source row stays unchanged. The copy is an article price (TYP 'P') that is not
            // yet done and has no revenue account, whatever the source holds. Its validity comes
            // from the given dates alone: a missing one is written as null and not taken from the
            // source, unlike in _Verkaufspreise_Aendern.
            ausfuehren(
                ta_Exec,
                QStringLiteral(
                    "insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, RABATTGRUPPENR, ARTIKELGRUPPENR, KUNDENNR, "
                    "GUELTIGVON, GUELTIGBIS, ABMENGE, LANDKZ, LANDTYPNR, WERTART, WERT, INFOTEXT, ERLOESKONTO, "
                    "BERECHTYP, BERECHERLEDIGT, TYP, SKONTOFAEHIG, PREISMENGE, PREISART) values (:NUMMER, :ARTIKELNR, "
                    ":ZUSATZARTIKELNR, :RABATTGRUPPENR, :ARTIKELGRUPPENR, :KUNDENNR, :GUELTIGVON, :GUELTIGBIS, "
                    ":ABMENGE, :LANDKZ, :LANDTYPNR, :WERTART, :WERT, :INFOTEXT, null, :BERECHTYP, 'N', 'P', "
                    ":SKONTOFAEHIG, :PREISMENGE, :PREISART)"),
                {{QStringLiteral("NUMMER"), neu},
                 {QStringLiteral("ARTIKELNR"), feld("ARTIKELNR").value()},
                 {QStringLiteral("ZUSATZARTIKELNR"), feld("ZUSATZARTIKELNR").value()},
                 // the discount group stays the text it is ("007" keeps its zeros)
                 {QStringLiteral("RABATTGRUPPENR"), feld("RABATTGRUPPENR").value()},
                 {QStringLiteral("ARTIKELGRUPPENR"), feld("ARTIKELGRUPPENR").value()},
                 {QStringLiteral("KUNDENNR"), feld("KUNDENNR").value()},
                 {QStringLiteral("GUELTIGVON"), datumOderNull(NeuVon, QTime(0, 0))},
                 {QStringLiteral("GUELTIGBIS"), datumOderNull(NeuBis, QTime(23, 59, 59))},
                 {QStringLiteral("ABMENGE"), feld("ABMENGE").value()},
                 {QStringLiteral("LANDKZ"), feld("LANDKZ").value()},
                 {QStringLiteral("LANDTYPNR"), feld("LANDTYPNR").asInteger()},
                 {QStringLiteral("WERTART"), feld("WERTART").value()},
                 {QStringLiteral("WERT"), erhoeht(feld("WERT").asDouble(), Prozent)},
                 {QStringLiteral("INFOTEXT"), leerIstNull(infotext(feld("INFOTEXT").asString(), NeuerInfotext,
                                                                    AlterInfotext))},
                 {QStringLiteral("BERECHTYP"), feld("BERECHTYP").value()},
                 {QStringLiteral("SKONTOFAEHIG"), feld("SKONTOFAEHIG").value()},
                 {QStringLiteral("PREISMENGE"), preismenge},
                 {QStringLiteral("PREISART"), leerIstNull(feld("PREISART").asString())}});
            ++n;
        }
        // Committed only after the last insert, so either all copies exist or none does.
        ta.festschreiben();
        if (Daten->bookmarkValid(zurueck))
            Daten->gotoBookmark(zurueck);
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Hinzufügen von Preisen.\r\n")
                                       + QStringLiteral("Auf Grund von Problemen bei der Ausführung werden\r\n"
                                                        "alle bislang erzeugten Preise zurückgenommen."),
                                   e);
    }
}

TErgebnis<> T_dataPreise::_Verkaufspreise_Loeschen(const QString& Nummern, bool Speichern)
{
    QList<int> nummern;
    // Parts that are not whole numbers are dropped instead of stopping the call: "12, x, 17"
    // deletes 12 and 17.
    for (const QString& t : Nummern.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (ok)
            nummern << n;
    }
    if (nummern.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // The count is that of the readable numbers; unlike in the other bulk changes, no list is at
    // hand to check them against.
    if (!Speichern)
        return TErgebnis<>::Rueckfrage(
            QStringLiteral("Es wurden ") + QString::number(nummern.size())
            + QStringLiteral(" Verkaufspreise gelöscht.\r\n\r\nKlicken Sie auf 'Ja', um diese Preise endgültig zu "
                             "löschen.\r\nKlicken Sie auf 'Nein', um das Löschen dieser Preise\r\nrückgängig zu machen."));
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // A number that no longer exists deletes nothing and raises no error, so a repeated number
        // does no harm.
        for (int n : nummern)
            ausfuehren(ta_Exec, QStringLiteral("delete from PREISE p where (p.NUMMER = :iNummer)"),
                       {{QStringLiteral("iNummer"), n}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen von Verkaufspreisen.\r\n")
                                       + QStringLiteral("Auf Grund von Problemen bei der Ausführung werden\r\n"
                                                        "alle bislang gelöschten Preise wiederhergestellt."),
                                   e);
    }
}

TErgebnis<> T_dataPreise::_Staffelpreise_Umlegen(mv::db::DataSet* Daten, const QList<int>& Nummern,
                                                const QString& Grundpreis, const QString& Ruestkosten,
                                                bool Speichern)
{
    bool ok1 = false, ok2 = false;
    double grund = 0, ruest = 0;
    // The amounts arrive as typed text. Both have to be readable and other than 0; otherwise the
    // call ends as stopped before anything is asked or written.
    ok1 = mv::text::tryStrToFloat(Grundpreis, grund);
    ok2 = mv::text::tryStrToFloat(Ruestkosten, ruest);
    if (!ok1 || !ok2 || grund == 0 || ruest == 0 || !Daten || !Daten->active())
        return TErgebnis<>::Abgebrochen();
    if (!Speichern) {
        // only rows with a quantity change
        const int n = inDerListe(*Daten, Nummern, [Daten] {
            // The same condition as in the saving loop below; the two must agree, or the question
            // would announce changes that are then not made.
            return Daten->fieldByName(QStringLiteral("ABMENGE")).asDouble() != 0;
        });
        // No question is asked when none of the marked rows has a quantity.
        if (n == 0)
            return TErgebnis<>::Abgebrochen();
        return TErgebnis<>::Rueckfrage(QStringLiteral("die Staffelpreise wurden geändert.\r\nÄnderungen speichern ?"));
    }
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        int n = 0;
        for (int nummer : Nummern) {
            if (!Daten->locate(kFeldNummer, nummer))
                continue;
            const double menge = Daten->fieldByName(QStringLiteral("ABMENGE")).asDouble();
            // The setup costs are divided by the quantity, so a quantity of 0 must be skipped
            // before the calculation.
            if (menge == 0)
                continue;
            // Spreads the setup costs over the quantity of the step: a base price of 2.00 and
            // setup costs of 50 give 2.50 from 100 pieces and 2.17 from 300 (2.1667 rounded). The
            // new price is valid from today at midnight; the end date is not touched.
            ausfuehren(ta_Exec,
                       QStringLiteral("update PREISE p set p.WERT = :WERT, p.GUELTIGVON = :GUELTIGVON "
                                      "where (p.NUMMER = :NUMMER)"),
                       {{QStringLiteral("WERT"), _Runden_Kaufmaennisch(2, grund + ruest / menge)},
                        {QStringLiteral("GUELTIGVON"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("NUMMER"), nummer}});
            ++n;
        }
        // Can happen when the list has changed since the question. Nothing was written, so there
        // is nothing to commit.
        if (n == 0)
            return TErgebnis<>::Abgebrochen();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ändern der Staffelpreise."), e);
    }
}

TErgebnis<> T_dataPreise::_Wert_Uebertragen(const QList<int>& Nummern, const QString& Feld, const QVariant& Wert,
                                            bool Speichern)
{
    // Brought into the form of the permitted names, so " wert " is accepted as WERT.
    const QString feld = Feld.trimmed().toUpper();
    if (!preisSpalten().contains(feld) || Nummern.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // empty values and 0 are not copied
    if (!Wert.isValid() || Wert.isNull() || Wert.toString().trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    bool zahl = false;
    const double d = Wert.toDouble(&zahl);
    // Text that reads as a number is covered too, so "0" and "0.00" are refused like the number 0.
    // Dates are exempt, so the test for 0 cannot reject them.
    if (zahl && d == 0 && Wert.typeId() != QMetaType::QDateTime && Wert.typeId() != QMetaType::QDate)
        return TErgebnis<>::Abgebrochen();
    // The question gives no number of rows, since this change works on the numbers alone and has
    // no list to count in.
    if (!Speichern)
        return TErgebnis<>::Rueckfrage(QStringLiteral("sollen die Änderungen gespeichert werden ?"));
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // the column name is one of PREISE's own (checked above); the value is bound
        for (int nummer : Nummern)
            ausfuehren(ta_Exec, QStringLiteral("update PREISE p set p.%1 = :WERT where (p.NUMMER = :NUMMER)").arg(feld),
                       {{QStringLiteral("WERT"), Wert}, {QStringLiteral("NUMMER"), nummer}});
        // Reached only when all updates have succeeded; an error before this goes to the catch
        // block without a commit.
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Übertragen des Wertes."), e);
    }
}
