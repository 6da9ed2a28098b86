/*
 * Reads and writes employee records, builds the filtered statement for the personnel list, and
 * keeps the user-list entries and cost-centre assignments that hang on an employee. Lookups run on
 * ta_Lesen inside a guard that is committed once the value is fetched, while changes run on
 * ta_Schreiben as a body passed to _Transaktion_Ausfuehren. Refusals and database errors come back
 * as TErgebnis values, so callers test the result before using its content. Two keys are in play:
 * NR identifies the PERSONAL row, whereas user entries and assignments refer to PERSNR.
 */
#include "partners/personal/datapersonal.h"

#include "admin/login/dataadmin.h"
#include "admin/rights/dataappguard.h"
#include "admin/rights/kennwort.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace {

// An empty text becomes an invalid QVariant, which is bound as NULL. Used for the function, the
// department and the two languages, where nothing chosen must not be stored as an empty key. The
// text is not trimmed, so a single blank still counts as a value.
QVariant textOderNull(const QString& t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// A default-constructed QDate is invalid and stands for a date left out. As NULL it can't match
// the month and year conditions of the list, since extract on NULL yields NULL.
QVariant datumOderNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

T_dataPersonal::T_dataPersonal(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataPersonal"));
    ta_Lesen = neueTransaktion(this, QStringLiteral("ta_Lesen"));
    ta_Schreiben = neueTransaktion(this, QStringLiteral("ta_Schreiben"));
}

// The destructor body runs before the QObject base class deletes its children, so both
// transactions are finished while this object's members still exist.
T_dataPersonal::~T_dataPersonal()
{
    transaktionenAbschliessen({ta_Lesen, ta_Schreiben});
}

namespace {

// Shared reader for the drop-down lists. The statement must select the number as its first column
// and the name as its second, because the line is built as field 1, tab, field 0; further columns
// are ignored. With an empty table the result is a successful empty list, which differs from a
// failure.
TErgebnis<QStringList> namensliste(mv::db::Transaction* t, const QString& sql, const QString& meldung)
{
    QStringList l;
    try {
        TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
        auto q = abfrage(t, sql);
        q->open();
        for (; !q->eof(); q->next())
            l << q->field(1).asString() + QLatin1Char('\t') + q->field(0).asString();
        q->close();
        // The commit comes after the query is closed. An exception before this point skips it and
        // leaves the block through the guard's destructor, and the rows collected so far are
        // dropped in favour of the error.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
    return l;
}

} // namespace

TErgebnis<QStringList> T_dataPersonal::_Get_Abteilungen()
{
    return namensliste(ta_Lesen, QStringLiteral("select a.ABTNR, a.ABTEILUNG, a.NUMMER from ABTEIL a order by a.ABTEILUNG asc"),
                       QStringLiteral("Fehler beim Ermitteln der Abteilungen."));
}

TErgebnis<QStringList> T_dataPersonal::_Get_Funktionen()
{
    return namensliste(ta_Lesen,
                       QStringLiteral("select f.FUNKTNR, f.FUNKTION, f.NUMMER from FUNKTION f order by f.FUNKTION asc"),
                       QStringLiteral("Fehler beim Ermitteln der Funktionen."));
}

TErgebnis<int> T_dataPersonal::_Get_MaxPersNr()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        // max over an empty table still gives one row, holding NULL, and NULL + 1 stays NULL. That
        // is why the result is tested with isNull and turned into 0. With 17 as the highest number
        // the answer is 18. Nothing is reserved by this; it is a proposal that _Personal_Speichern
        // checks again.
        const QVariant n = wert(ta_Lesen, QStringLiteral("select (max(p.PERSNR) + 1) as MAX_PERSNR from PERSONAL p"));
        ta.festschreiben();
        return n.isNull() ? 0 : n.toInt();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der höchsten Personalnummer."), e);
    }
}

TErgebnis<bool> T_dataPersonal::_PersonalNr_Ist_Vorhanden(int PersonalNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant n = wert(ta_Lesen, QStringLiteral("select p.PERSNR from PERSONAL p where p.PERSNR = :iPersonalNr"),
                                {{QStringLiteral("iPersonalNr"), PersonalNr}});
        ta.festschreiben();
        // The value itself doesn't matter, just whether a row came back, so even a stored number 0
        // counts as taken.
        return n.isValid();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Prüfen auf vorhandene Personalnummer."), e);
    }
}

// With "Sonnenschein-Berger" and "Paula" this gives "Sonnenschein-Berger, P", and the result has
// at most 23 characters (20 + 2 + 1). An empty first name leaves the comma and blank at the end.
// _Anwenderliste_Aufnehmen looks up existing USERDATEN rows by this text, so a changed format
// would no longer find them.
QString T_dataPersonal::_Kurzname(const QString& Nachname, const QString& Vorname)
{
    return Nachname.left(20) + QStringLiteral(", ") + Vorname.left(1);
}

// "Berger" and "Paula" give "BergerP". The cut is made after joining, so a surname of 60 or more
// characters loses the initial.
QString T_dataPersonal::_Anmeldename(const QString& Nachname, const QString& Vorname)
{
    return (Nachname + Vorname.left(1)).left(60);
}

// Depends on the two dates alone, not on today. Entry 2020 without leaving is active, entry 2020
// with leaving 2023 is not, and entry 2024 after leaving 2023 is active again. Without a valid
// entry date the answer is false whatever the leaving date says.
bool T_dataPersonal::_Aktiv_Ermitteln(const QDate& Eintritt, const QDate& Austritt)
{
    return Eintritt.isValid() && (!Austritt.isValid() || Eintritt >= Austritt);
}

// The position of a text equals the value of its TPersonalZeitraum entry: index 0 is Keine, index
// 6 is Jubilaeum25. Insert or move entries in both places together, otherwise a choice would
// select a different filter.
QStringList T_dataPersonal::_Zeitraeume()
{
    return {QStringLiteral("Keine Auswahl"),
            QStringLiteral("Geburtstage - in diesem Monat"),
            QStringLiteral("Geburtstage - im nächsten Monat"),
            QStringLiteral("Neue Mitarbeiter in diesem Jahr"),
            QStringLiteral("Ausgeschiedene Mitarbeiter in diesem Jahr"),
            QStringLiteral("10 jähriges Jubiläum (dieses Jahr)"),
            QStringLiteral("25 jähriges Jubiläum (dieses Jahr)"),
            QStringLiteral("30 jähriges Jubiläum (dieses Jahr)"),
            QStringLiteral("40 jähriges Jubiläum (dieses Jahr)")};
}

// The outer joins keep employees whose FUNKTNR or ABTNR is NULL; inner joins would drop them from
// the list. The aliases P, F and A are part of the contract, as the conditions of
// _Liste_Bedingungen refer to P.
QString T_dataPersonal::_Liste_Select()
{
    return QStringLiteral("Select P.NR, P.PERSNR, P.NACHNAME, P.VORNAME, P.STRASSE, P.MOBIL, P.EMAIL, P.PLZORT, P.TEL, "
                          "P.FAX, P.BEMERK, P.LOHNGEH, P.AKTIV, F.FUNKTION, A.ABTEILUNG, P.GEBURTSDATUM, "
                          "P.EINTRITTSDATUM, P.AUSTRITTSDATUM, P.KENNZEICHEN, P.DMS_GRUPPE_NR\r"
                          "From PERSONAL P\rLeft Outer Join FUNKTION F On (F.FUNKTNR = P.FUNKTNR)\r"
                          "Left Outer Join ABTEIL A On (A.ABTNR = P.ABTNR)");
}

QString T_dataPersonal::_Liste_Sql(const TPersonalFilter& Filter, const QDate& Heute, QVariantMap& Werte)
{
    // Values left from an earlier call are removed, so the map holds just the parameters named in
    // this statement.
    Werte.clear();
    QStringList b;
    _Liste_Bedingungen(Filter, Heute, b, Werte);
    return _Liste_Select() + QStringLiteral("\rWhere ") + b.join(QStringLiteral("\r  and "));
}

// Appends to the list and the map without clearing them; _Liste_Sql does that beforehand. A
// condition and its bound value are added together, so a placeholder in the text has its entry in
// the map. The conditions are later joined with "and", so NurAktive, which is on by default, also
// narrows the period filters such as Ausgeschiedene.
void T_dataPersonal::_Liste_Bedingungen(const TPersonalFilter& Filter, const QDate& Heute, QStringList& s,
                                        QVariantMap& Werte)
{
    // Added unconditionally, so the text after "Where" is never empty even when no filter is set.
    s << QStringLiteral("P.NR > 0");
    if (Filter.PersNr > 0) {
        s << QStringLiteral("(P.PERSNR = :PERSNR)");
        Werte.insert(QStringLiteral("PERSNR"), Filter.PersNr);
    }
    if (!Filter.AbtNr.isEmpty()) {
        s << QStringLiteral("(P.ABTNR = :ABTNR)");
        Werte.insert(QStringLiteral("ABTNR"), Filter.AbtNr);
    }
    if (!Filter.FunktNr.isEmpty()) {
        s << QStringLiteral("(P.FUNKTNR = :FUNKTNR)");
        Werte.insert(QStringLiteral("FUNKTNR"), Filter.FunktNr);
    }
    if (Filter.NurAktive)
        s << QStringLiteral("P.AKTIV = 'J'");
    const int monat = Heute.month();
    const int jahr = Heute.year();
    // Compares the month alone, so the year of birth plays no part. The two strings become two
    // separate conditions when the list is joined.
    auto monatsfilter = [&](int m) {
        s << QStringLiteral("(extract(month from p.GEBURTSDATUM) = :MONAT)") << QStringLiteral("p.GEBURTSDATUM is not null");
        Werte.insert(QStringLiteral("MONAT"), m);
    };
    // The column name is put into the text because SQL can't bind identifiers; the calls below
    // pass fixed literals. The year is bound. JAHR can serve all year filters since the switch
    // picks one case per call.
    auto jahresfilter = [&](const char* feld, int j) {
        s << QStringLiteral("(extract(year from p.%1) = :JAHR)").arg(QLatin1String(feld));
        Werte.insert(QStringLiteral("JAHR"), j);
    };
    switch (Filter.Zeitraum) {
    case TPersonalZeitraum::Keine:
        break;
    case TPersonalZeitraum::GeburtstageMonat:
        monatsfilter(monat);
        break;
    case TPersonalZeitraum::GeburtstageNaechsterMonat:
        // December wraps to January: month 12 gives 1, month 4 gives 5.
        monatsfilter(monat == 12 ? 1 : monat + 1);
        break;
    case TPersonalZeitraum::NeueMitarbeiter:
        jahresfilter("EINTRITTSDATUM", jahr);
        break;
    case TPersonalZeitraum::Ausgeschiedene:
        jahresfilter("AUSTRITTSDATUM", jahr);
        break;
    case TPersonalZeitraum::Jubilaeum10:
        // Jubilees are found through the entry year: with Heute in 2024, the 10-year filter looks
        // for entries in 2014 and the 25-year filter for 1999. The whole calendar year counts, not
        // the exact day.
        jahresfilter("EINTRITTSDATUM", jahr - 10);
        break;
    case TPersonalZeitraum::Jubilaeum25:
        jahresfilter("EINTRITTSDATUM", jahr - 25);
        break;
    case TPersonalZeitraum::Jubilaeum30:
        jahresfilter("EINTRITTSDATUM", jahr - 30);
        break;
    case TPersonalZeitraum::Jubilaeum40:
        jahresfilter("EINTRITTSDATUM", jahr - 40);
        break;
    }
    if (!Filter.Nachname.trimmed().isEmpty()) {
        const QString text = Filter.Nachname.toUpper();
        // Prefix search applies unless the global setting is "N"; a "%" typed by the user forces
        // it even then, and so does a missing _dataGlobal. "mei" becomes "MEI%" and "%berg"
        // becomes "%BERG%". With "N" and no "%" the name must match in full, apart from upper and
        // lower case.
        const bool like = text.contains(QLatin1Char('%')) || !_dataGlobal
                          || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
        s << (like ? QStringLiteral("(upper(p.NACHNAME) like :NACHNAME)") : QStringLiteral("(upper(p.NACHNAME) = :NACHNAME)"));
        Werte.insert(QStringLiteral("NACHNAME"), like ? text + QLatin1Char('%') : text);
    }
}

QString T_dataPersonal::_Meldung_Nummer_Ungueltig()
{
    return QStringLiteral("Die angegebene Personalnummer ist ungültig.\r\nFür die Eingabe der "
                          "Personalnummer sind nur Zahlen zulässig.");
}

TErgebnis<int> T_dataPersonal::_Personal_Speichern(TPersonalDaten& D, bool Neu)
{
    if (D.Nachname.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie mindestens den Nachnamen der Person an."));
    if (D.Lohn.trimmed().isEmpty())
        D.Lohn = QStringLiteral("0");
    double lohn = 0;
    if (!mv::text::tryStrToFloat(D.Lohn.trimmed(), lohn))
        lohn = 0;
    int persnr = 0;
    if (Neu) {
        bool ok = false;
        // toInt also reports failure for an empty text and for numbers beyond the int range, so
        // these get the same message as "12a". Surrounding blanks are accepted: " 17 " is read as
        // 17.
        persnr = D.PersNr.trimmed().toInt(&ok);
        if (!ok)
            return TErgebnis<>::Abgelehnt(_Meldung_Nummer_Ungueltig());
        const TErgebnis<bool> vorhanden = _PersonalNr_Ist_Vorhanden(persnr);
        // Two different questions: !vorhanden means the lookup failed and its error is passed on,
        // *vorhanden is the answer itself. Mixing them up would treat a database error as a free
        // number.
        if (!vorhanden)
            return vorhanden;
        if (*vorhanden)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Personalnummer ist bereits vergeben.\r\n"
                                                         "Bitte geben Sie eine andere/neue Personalnummer an."));
    }
    // One map serves insert and update, its keys being the placeholder names in both statements.
    // KENNZEICHEN is trimmed first and then cut to 4 characters, while BEMERK, EMAIL and MOBIL are
    // stored as typed.
    QVariantMap w{{QStringLiteral("NACHNAME"), D.Nachname.trimmed()},
                  {QStringLiteral("VORNAME"), D.Vorname.trimmed()},
                  {QStringLiteral("STRASSE"), D.Strasse.trimmed()},
                  {QStringLiteral("PLZORT"), D.PlzOrt.trimmed()},
                  {QStringLiteral("TEL"), D.Tel.trimmed()},
                  {QStringLiteral("FAX"), D.Fax.trimmed()},
                  {QStringLiteral("GEBURTSDATUM"), datumOderNull(D.Geburtsdatum)},
                  {QStringLiteral("EINTRITTSDATUM"), datumOderNull(D.Eintrittsdatum)},
                  {QStringLiteral("AUSTRITTSDATUM"), datumOderNull(D.Austrittsdatum)},
                  {QStringLiteral("FUNKTNR"), textOderNull(D.FunktNr)},
                  {QStringLiteral("ABTNR"), textOderNull(D.AbtNr)},
                  {QStringLiteral("LOHNGEH"), lohn},
                  {QStringLiteral("KENNZEICHEN"), D.Kennzeichen.trimmed().left(4)},
                  {QStringLiteral("BEMERK"), D.Bemerk},
                  {QStringLiteral("EMAIL"), D.Email},
                  {QStringLiteral("MOBIL"), D.Mobil},
                  {QStringLiteral("AKTIV"), D.Aktiv ? QStringLiteral("J") : QStringLiteral("N")},
                  {QStringLiteral("SPRACHE_FREMD_1"), textOderNull(D.Sprache1)},
                  {QStringLiteral("SPRACHE_FREMD_2"), textOderNull(D.Sprache2)}};
    // The body works on this copy, so D.Nr keeps its old value if the write fails.
    int nr = D.Nr;
    const TErgebnis<> geschrieben = _Transaktion_Ausfuehren(
        ta_Schreiben, QStringLiteral("Fehler beim Speichern der Personaldaten.\r\n"), [&] {
        if (Neu) {
            auto p = prozedur(ta_Schreiben, QStringLiteral("PERSONAL_NEXTNR"));
            p->execProc();
            nr = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            // Throwing is how the body reports a failure: the transaction helper answers with an
            // error result, which is tested after the call.
            if (nr < 0)
                throw std::runtime_error("Fehler beim Ermitteln einer neuen Satznummer.");
            w.insert(QStringLiteral("NR"), nr);
            // PERSNR and DMS are added for the insert alone. The update names neither, so an
            // employee's personnel number and DMS group stay as they were first stored.
            w.insert(QStringLiteral("PERSNR"), persnr);
            w.insert(QStringLiteral("DMS"), _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0);
            ausfuehren(ta_Schreiben,
                       QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME, FUNKTNR, ABTNR, STRASSE, "
                                      "PLZORT, TEL, FAX, MOBIL, EMAIL, BEMERK, LOHNGEH, GEBURTSDATUM, EINTRITTSDATUM, "
                                      "AUSTRITTSDATUM, KENNZEICHEN, AKTIV, DMS_GRUPPE_NR, SPRACHE_FREMD_1, "
                                      "SPRACHE_FREMD_2) values (:NR, :PERSNR, :NACHNAME, :VORNAME, :FUNKTNR, :ABTNR, "
                                      ":STRASSE, :PLZORT, :TEL, :FAX, :MOBIL, :EMAIL, :BEMERK, :LOHNGEH, "
                                      ":GEBURTSDATUM, :EINTRITTSDATUM, :AUSTRITTSDATUM, :KENNZEICHEN, :AKTIV, :DMS, "
                                      ":SPRACHE_FREMD_1, :SPRACHE_FREMD_2)"),
                       w);
        } else {
            w.insert(QStringLiteral("NR"), nr);
            const int geaendert = ausfuehren(ta_Schreiben,
                       QStringLiteral("update PERSONAL set NACHNAME = :NACHNAME, VORNAME = :VORNAME, FUNKTNR = :FUNKTNR, "
                                      "ABTNR = :ABTNR, STRASSE = :STRASSE, PLZORT = :PLZORT, TEL = :TEL, FAX = :FAX, "
                                      "MOBIL = :MOBIL, EMAIL = :EMAIL, BEMERK = :BEMERK, LOHNGEH = :LOHNGEH, "
                                      "GEBURTSDATUM = :GEBURTSDATUM, EINTRITTSDATUM = :EINTRITTSDATUM, "
                                      "AUSTRITTSDATUM = :AUSTRITTSDATUM, KENNZEICHEN = :KENNZEICHEN, AKTIV = :AKTIV, "
                                      "SPRACHE_FREMD_1 = :SPRACHE_FREMD_1, SPRACHE_FREMD_2 = :SPRACHE_FREMD_2 "
                                      "where NR = :NR"),
                       w);
            // deleted by someone else meanwhile: nothing was saved
            if (geaendert == 0)
                throw std::runtime_error("Der Mitarbeiter ist nicht vorhanden.");
        }
    });
    if (!geschrieben)
        return geschrieben;
    D.Nr = nr;
    return nr;
}

// Takes the row number NR, not the personnel number. The order matters: the first two deletes find
// PERSNR through a subselect on PERSONAL, which would return nothing once the employee's row is
// gone, and assignments and user entry would be left behind.
TErgebnis<> T_dataPersonal::_Personal_Loeschen(int Nr)
{
    return _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Fehler beim Löschen des Mitarbeiters."), [&] {
        const QVariantMap w{{QStringLiteral("NR"), Nr}};
        ausfuehren(ta_Schreiben,
                   QStringLiteral("delete from PERSONAL_KOSTENST pk where pk.PERSONALNR in "
                                  "(select p.PERSNR from PERSONAL p where p.NR = :NR)"),
                   w);
        ausfuehren(ta_Schreiben,
                   QStringLiteral("delete from APPGUARD_USER u where u.PERSONAL_PERSNR in "
                                  "(select p.PERSNR from PERSONAL p where p.NR = :NR)"),
                   w);
        ausfuehren(ta_Schreiben, QStringLiteral("delete from personal p where p.nr =:nr"), w);
    });
}

// 0 means that the employee has no user entry, and a failed lookup is an error result instead.
// Callers must keep the two apart, as _Anwenderliste_Aufnehmen does before it inserts.
TErgebnis<int> T_dataPersonal::_Anwender_Nummer(int PersNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const QVariant n = wert(ta_Lesen,
                                QStringLiteral("select first 1 u.NUMMER from APPGUARD_USER u where u.PERSONAL_PERSNR = :P"),
                                {{QStringLiteral("P"), PersNr}});
        ta.festschreiben();
        return n.isValid() ? n.toInt() : 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Anwenders zum Mitarbeiter."), e);
    }
}

// Without a _dataAdmin object the answer is false, so the user lists can't be changed before that
// object exists.
bool T_dataPersonal::_Administrator()
{
    return _dataAdmin && _dataAdmin->Admin_Modus;
}

namespace {

// Turns the administrator flag into a result the two user-list methods can return directly; an
// empty TErgebnis means permission is given.
TErgebnis<> adminPruefen()
{
    if (T_dataPersonal::_Administrator())
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Mitarbeiter in die Anwenderlisten aufnehmen oder daraus entfernen "
                                                 "darf nur der Administrator."));
}

void rechtetextNeu()
{
    if (dataAppGuard)
        dataAppGuard->_AppGuardDaten_Alt_Schreiben();
}

} // namespace

// The checks run from right to password to existing entry, and the first that fails decides the
// message. An employee who already has an entry gives success without a write, so the password
// passed in is not taken over and the stored one stays.
TErgebnis<> T_dataPersonal::_Anwenderliste_Aufnehmen(int PersNr, const QString& Kennwort)
{
    if (auto r = adminPruefen(); !r)
        return r;
    if (Kennwort.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie ein Anfangskennwort für den Anwender an."));
    // a user row that could not be looked up is not made a second time
    const TErgebnis<int> anwender = _Anwender_Nummer(PersNr);
    if (!anwender)
        return anwender;
    if (*anwender > 0)
        return {};
    return _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Fehler beim Aufnehmen des Mitarbeiters in die Anwenderlisten."), [&] {
        // The names are read from PERSONAL inside the write transaction rather than taken from the
        // caller, so the user entry is formed from what is stored. No row for this PERSNR ends the
        // body before a user number is drawn.
        auto p = abfrage(ta_Schreiben, QStringLiteral("select p.NACHNAME, p.VORNAME from PERSONAL p where p.PERSNR = :P"),
                         {{QStringLiteral("P"), PersNr}});
        p->open();
        if (p->eof())
            throw std::runtime_error("Der Mitarbeiter ist nicht vorhanden.");
        const QString nach = p->field(0).asString();
        const QString vor = p->field(1).asString();
        p->close();
        const QString kurz = _Kurzname(nach, vor);
        auto nummer = prozedur(ta_Schreiben, QStringLiteral("APPGUARD_USER_NEXTNUMMER"));
        nummer->execProc();
        const int nr = nummer->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ausfuehren(ta_Schreiben,
                   QStringLiteral("insert into APPGUARD_USER (NUMMER, NAME_ANREDE, NAME_ANMELDUNG, KENNWORT, "
                                  "AG_PROGRAM_AENDERN, AG_USER_AENDERN, PERSONAL_PERSNR) values (:NUMMER, :ANREDE, "
                                  ":ANMELDUNG, :KENNWORT, 'N', 'N', :PERSNR)"),
                   {{QStringLiteral("NUMMER"), nr},
                    {QStringLiteral("ANREDE"), kurz},
                    {QStringLiteral("ANMELDUNG"), _Anmeldename(nach, vor)},
                    {QStringLiteral("KENNWORT"), _Kennwort_Hash(Kennwort)},
                    {QStringLiteral("PERSNR"), PersNr}});
        // the user's settings row, found by name and user name
        const QVariantMap u{{QStringLiteral("APPGUARDNUMMER"), nr},
                            {QStringLiteral("NAME"), kurz},
                            {QStringLiteral("USERNAME"), kurz + QLatin1Char('.')}};
        // Update first, insert if no row was hit. An existing settings row is thereby linked to
        // the new user number and keeps its other columns. For "Berger" and "Paula" the search
        // uses NAME "Berger, P" and USERNAME "Berger, P." with the closing dot.
        if (ausfuehren(ta_Schreiben,
                       QStringLiteral("update USERDATEN set APPGUARDNUMMER = :APPGUARDNUMMER where NAME = :NAME and "
                                      "USERNAME = :USERNAME"),
                       u)
            == 0) {
            auto un = prozedur(ta_Schreiben, QStringLiteral("USERDATEN_NEXTNUMMER"));
            un->execProc();
            QVariantMap neu = u;
            neu.insert(QStringLiteral("NUMMER"), un->paramByName(QStringLiteral("NEXT_ID")).asInteger());
            ausfuehren(ta_Schreiben,
                       QStringLiteral("insert into USERDATEN (NUMMER, APPGUARDNUMMER, NAME, USERNAME) values "
                                      "(:NUMMER, :APPGUARDNUMMER, :NAME, :USERNAME)"),
                       neu);
        }
        rechtetextNeu();
    });
}

// Deletes the APPGUARD_USER entry and leaves USERDATEN alone. If the employee is taken in again
// under the same name, _Anwenderliste_Aufnehmen finds that settings row and links it to the new
// number. Removing an employee without an entry deletes no row and is not treated as an error
// here.
TErgebnis<> T_dataPersonal::_Anwenderliste_Entfernen(int PersNr)
{
    if (auto r = adminPruefen(); !r)
        return r;
    return _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Fehler beim Entfernen des Mitarbeiters aus den Anwenderlisten."), [&] {
        ausfuehren(ta_Schreiben, QStringLiteral("DELETE from APPGUARD_USER where PERSONAL_PERSNR = :PPERSNR"),
                   {{QStringLiteral("PPERSNR"), PersNr}});
        rechtetextNeu();
    });
}

// Uses the same comparison as _Zuordnungen_Speichern, so false means that saving these rows would
// write nothing.
bool T_dataPersonal::_Zuordnung_Geaendert(const QList<TZuordnung>& Zeilen)
{
    for (const TZuordnung& z : Zeilen)
        if (z.Gewaehlt != z.Zugeteilt)
            return true;
    return false;
}

// Each changed row gets its own transaction, so rows written before or after a failure stay
// written, unlike the all-or-nothing delete of an employee. Zeilen is not updated: Zugeteilt keeps
// its old value, and the caller must refresh it before saving the same grid again.
T_dataPersonal::TZuordnungenGespeichert T_dataPersonal::_Zuordnungen_Speichern(bool Personalsicht, int Nummer,
                                                                              const QList<TZuordnung>& Zeilen)
{
    TZuordnungenGespeichert g;
    for (const TZuordnung& z : Zeilen) {
        if (z.Gewaehlt == z.Zugeteilt)
            continue;
        // The view decides which side of the pair each number fills. With Nummer 12 and a row
        // number 300, the personnel view writes PERSONALNR 12 and KOSTENSTNR 300, the other view
        // PERSONALNR 300 and KOSTENSTNR 12. The employee side is PERSNR, not NR, because
        // _Personal_Loeschen matches PERSONALNR against PERSNR.
        const QVariantMap w{{QStringLiteral("iPersonalNr"), Personalsicht ? Nummer : z.Nummer},
                            {QStringLiteral("iKostenStNr"), Personalsicht ? z.Nummer : Nummer}};
        const TErgebnis<> r =
            z.Gewaehlt
                ? _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Problem beim Speichern der Zuteilung.\r\n"), [&] {
                      // gen_id draws the row's NUMMER within the insert. Generators are not rolled
                      // back, so a failed insert can leave a gap in the numbers.
                      ausfuehren(ta_Schreiben,
                                 QStringLiteral("insert into PERSONAL_KOSTENST (NUMMER, PERSONALNR, KOSTENSTNR) values "
                                                "(gen_id(GEN_PERSONAL_KOSTENST_ID, 1), :iPersonalNr, :iKostenStNr)"),
                                 w);
                  })
                : _Transaktion_Ausfuehren(ta_Schreiben, QStringLiteral("Problem beim Entfernen der Zuteilung.\r\n"), [&] {
                      ausfuehren(ta_Schreiben,
                                 QStringLiteral("delete from PERSONAL_KOSTENST pk where (pk.PERSONALNR = :iPersonalNr) "
                                                "and (pk.KOSTENSTNR = :iKostenStNr)"),
                                 w);
                  });
        // Unchanged rows were skipped above and appear in neither count. With five rows, three of
        // them changed and one failing, Geschrieben is 2 and Fehlgeschlagen holds one entry with
        // its row and error.
        if (r)
            ++g.Geschrieben;
        else
            g.Fehlgeschlagen.append({z, r});
    }
    return g;
}
