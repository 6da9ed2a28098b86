// Purchase documents: new head, copy and enquiry conversion, kind change,
// setting positions done, renumbering, deletion and call-offs.
#include <QDate>

#include "admin/texts/textbausteinedm.h"
#include "articles/daten/datamaterial.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/bestellintern.h"
#include "purchasing/daten/databestell.h"

using namespace datenzugriff;
using namespace einkauf;

namespace {

// Folds a flag column to exactly "J" or "N", so the code below can compare against "J" alone.
// Blanks and case do not matter: " j " gives "J", while null, empty text or anything else gives
// "N".
QString jn(const QString& s)
{
    return s.trimmed().toUpper() == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
}

// an own transaction of the module's connection
void vorbereiten(mv::db::Transaction& t, mv::db::Transaction* modul)
{
    // The caller's local transaction gets its parameters and the database of the module's
    // transaction here, so both work on the same data. Every method below that declares its own
    // transaction calls this before the first statement runs on it.
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(modul)->defaultDatabase());
}

// Keeps a null column apart from a stored 0. QVariant::toInt() turns both into 0, so null and
// invalid values come back as the given default instead, which is -1 unless the caller asks for
// something else.
int ganzzahl(const QVariant& v, int leer = -1)
{
    return v.isValid() && !v.isNull() ? v.toInt() : leer;
}

// the position record of a row of "select * from BESTPOS"
TBestellposition positionAus(mv::db::Query* q)
{
    // Columns are looked up by name, so the query has to deliver each column named below; a
    // shorter select list than "select *" does not fit this function.
    auto f = [q](const char* n) { return q->fieldByName(QLatin1String(n)).value(); };
    // The received quantity LMENGE is not part of what is read here. Code that needs the open
    // remainder has to ask the database for it, as _Positionen_Erledigt_Setzen does.
    TBestellposition p;
    p.NUMMER = ganzzahl(f("NUMMER"));
    p.BESTNR = ganzzahl(f("BESTNR"));
    p.BESTPOS = ganzzahl(f("BESTPOS"));
    p.LIEFNR = ganzzahl(f("LIEFNR"));
    p.AUFTRAGNR = ganzzahl(f("AUFTRAGNR"));
    p.BMENGE = f("BMENGE").toDouble();
    p.FAKTOR_BESTME = f("FAKTOR_BESTME").isNull() ? 1.0 : f("FAKTOR_BESTME").toDouble();
    p.KENNZEICHEN = f("KENNZEICHEN").toString().trimmed();
    p.TEILENR = f("TEILENR").toString();
    p.PREISMENGENEINHEIT = ganzzahl(f("PREISMENGENEINHEIT"));
    p.TERMIN = f("TERMIN").toDateTime();
    p.AUFPOS = ganzzahl(f("AUFPOS"));
    p.TEILEBEZ = f("TEILEBEZ").toString();
    p.EKPREIS = f("EKPREIS").toDouble();
    p.PROZENT = f("PROZENT").toDouble();
    // Null becomes 1 here as well, so a position without a price unit does not carry a 0 into the
    // record.
    p.PREISEINH = f("PREISEINH").isNull() ? 1.0 : f("PREISEINH").toDouble();
    p.LFTEILENR = f("LFTEILENR").toString();
    p.MEHNR = ganzzahl(f("MEHNR"));
    p.SUMME = f("SUMME").toDouble();
    p.AUFART = f("AUFART").toString().trimmed();
    p.KONTO = ganzzahl(f("KONTO"));
    p.MWSTPROZ = f("MWSTPROZ").toDouble();
    p.RECHMENGE = f("RECHMENGE").toDouble();
    p.BERECHNET = f("BERECHNET").toString();
    p.LIEFERKZ = f("LIEFERKZ").toString();
    p.GESAMT = f("GESAMT").toDouble();
    // The two kind flags are normalised to "J" or "N" because they are written into new positions
    // later on. BERECHNET and LIEFERKZ are handed on exactly as stored.
    p.MKKZ = jn(f("MKKZ").toString());
    p.MKBESTNR = ganzzahl(f("MKBESTNR"));
    p.MKBESTPOS = ganzzahl(f("MKBESTPOS"));
    p.MKABRUF = jn(f("MKABRUF").toString());
    p.BELEGART = f("BELEGART").toString().trimmed();
    p.TYP = f("TYP").toString();
    p.WPZ_STATUS = ganzzahl(f("WPZ_STATUS"), 0);
    return p;
}

// the certificate status of a material position (0 for other kinds and
// numbers that are no material number); a status that cannot be read is
// the answer
TErgebnis<int> wpzStatus(const QString& kennzeichen, const QString& teileNr)
{
    // Without the material data module the answer is 0 as well, so copying a document does not
    // depend on that module being there.
    if (kennzeichen.trimmed().toUpper() != QLatin1String("M") || !_dataMaterial)
        return 0;
    bool ok = false;
    const int nr = teileNr.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    return _dataMaterial->_GetWPZ_Status(nr);
}

// the kind columns of the kind-change entries 0 … 4
struct Belegtyp {
    const char* belegart;
    const char* mkkz;
    const char* mkabruf;
};
// The index is the entry number passed to _Belegtyp_Aendern. The order differs from the codes of
// _Belegart_Spalten: entry 3 is the blanket order and entry 4 the call-off, whereas code 3 is the
// call-off and code 4 the blanket order. The two numberings must not be mixed, and inserting a row
// shifts the meaning of the entries after it.
constexpr Belegtyp kTypen[] = {{"F", "N", "N"}, {"A", "N", "N"}, {"B", "N", "N"}, {"B", "J", "N"}, {"B", "N", "J"}};

// goods receipts are booked to a position of the document (:B)
bool wareneingaengeGebucht(mv::db::Transaction* t, const QVariantMap& w)
{
    // Runs in the caller's transaction, so the check and the writes that depend on it belong to
    // the same unit of work. It looks at the whole document, not at a single position.
    return wert(t, QStringLiteral("select count(*) from LIEFBEST where BESTNR = :B"), w).toInt() > 0;
}

// a position of the document (:B) is invoiced in part or whole
bool positionenBerechnet(mv::db::Transaction* t, const QVariantMap& w)
{
    // A null RECHMENGE counts as nothing invoiced. The test is "not equal to 0", so a negative
    // quantity blocks as well, and a position marked "J" in BERECHNET counts even with quantity 0.
    return wert(t,
                QStringLiteral("select count(*) from BESTPOS where BESTNR = :B and "
                               "(coalesce(RECHMENGE, 0) <> 0 or BERECHNET = 'J')"),
                w)
               .toInt()
           > 0;
}

} // namespace

// Turns the three kind columns into the display name. The two flags matter for kind "B" alone, and
// an empty or unknown kind falls through to "Bestellung", so a caller gets a usable word in any
// case.
QString T_dataBestell::_Belegname(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF)
{
    const QString art = Belegart.trimmed().toUpper();
    if (art == QLatin1String("A"))
        return QStringLiteral("Anfrage");
    if (art == QLatin1String("F"))
        return QStringLiteral("Anforderung");
    if (art == QLatin1String("B")) {
        // The call-off flag is tested before the blanket flag, so a document carrying both is
        // named as a call-off. For example "b", "N", "j" gives "Abrufbestellung", and "B", "J",
        // "N" gives "Rahmenbestellung".
        if (jn(MKABRUF) == QLatin1String("J"))
            return QStringLiteral("Abrufbestellung");
        if (jn(MKKZ) == QLatin1String("J"))
            return QStringLiteral("Rahmenbestellung");
    }
    return QStringLiteral("Bestellung");
}

// Translates the codes 1 to 5 into the kind columns. For any other code it returns false and
// leaves the three output strings as they were, so the caller has to look at the result before
// using them.
bool T_dataBestell::_Belegart_Spalten(int Code, QString& Belegart, QString& MKKZ, QString& MKABRUF)
{
    static const char* const spalten[][3] = {
        {"A", "N", "N"}, {"B", "N", "N"}, {"B", "N", "J"}, {"B", "J", "N"}, {"F", "N", "N"}};
    if (Code < 1 || Code > 5)
        return false;
    // The codes start at 1 and the table at 0. Code 4, for example, reads row 3 and yields "B",
    // "J", "N".
    Belegart = QLatin1String(spalten[Code - 1][0]);
    MKKZ = QLatin1String(spalten[Code - 1][1]);
    MKABRUF = QLatin1String(spalten[Code - 1][2]);
    return true;
}

// Collects the values a new head starts with, keyed by the parameter names of the insert in
// _Belegkopf_Anlegen. Renaming a key here means renaming the placeholder there too. BESTNR, LIEFNR
// and DMS are missing on purpose; the caller adds them.
TErgebnis<QVariantMap> T_dataBestell::_Belegkopf_Vorgaben(const QString& Belegart, const QString& MKKZ,
                                                         const QString& MKABRUF)
{
    const QString art = Belegart.trimmed().toUpper();
    // The opening and closing texts come from text area 4 for enquiries and from area 5 for every
    // other kind. _Beleg_Kopieren asks for area 5 directly.
    const int bereich = art == QLatin1String("A") ? 4 : 5;
    const TErgebnis<TVorUndNachspann> standard = _TextbausteineDM()->_Get_Standard_Vor_Und_Nachspann(bereich);
    if (!standard)
        return standard;
    // DATUM is the current day at midnight, so documents created on the same day carry the same
    // value. The two flags pass through jn(), which means the head never stores a blank flag.
    return QVariantMap{{QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
            {QStringLiteral("BESTELLER"), Aktueller_Anwendername.left(50)},
            {QStringLiteral("BEST_USER"), anmeldename()},
            {QStringLiteral("BELEGART"), art},
            {QStringLiteral("MKKZ"), jn(MKKZ)},
            {QStringLiteral("MKABRUF"), jn(MKABRUF)},
            {QStringLiteral("WAEHRUNGNR"),
             festLesen(ta_Exec, QStringLiteral("select first 1 s.DEFWAEHRUNGNR from SYSTEM s"))},
            {QStringLiteral("VORSPANN"), standard->Vorspann},
            {QStringLiteral("NACHSPANN"), standard->Nachspann}};
}

// Builds the address as one text with a line per filled field. Blank fields are dropped instead of
// leaving a gap: a supplier with name, street and town but no second name line gives three lines.
// An unknown number gives an empty string.
QString T_dataBestell::_Lieferant_Anschrift(int LiefNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Exec, QStringLiteral("select l.NAME, l.BEZEICHNUNG, l.STRASSE, l.PLZ_ORT from LIEFERST l where "
                                             "l.LIEFNR = :iLieferantNr"),
                     {{QStringLiteral("iLieferantNr"), LiefNr}});
    q->open();
    QStringList zeilen;
    if (!q->isEmpty())
        for (const char* feld : {"NAME", "BEZEICHNUNG", "STRASSE", "PLZ_ORT"}) {
            const QString z = q->fieldByName(QLatin1String(feld)).asString().trimmed();
            if (!z.isEmpty())
                zeilen << z;
        }
    q->close();
    ta.festschreiben();
    return zeilen.join(QLatin1Char('\n'));
}

// Reads the opening or closing text by its number. Text is assigned when the record exists and
// otherwise keeps the caller's content, so an existing but empty text (true, "") can be told from
// a missing one (false).
bool T_dataBestell::_Kopftext_Lesen(bool Nachspann, int Nummer, QString& Text)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    // Both selects rename their text column to TEXT, which lets the reading below serve either
    // table. Statement and parameter name hang on the same flag and have to be changed together.
    auto q = abfrage(ta_Exec,
                     Nachspann ? QStringLiteral("select NUMMER, NACHSPANNTEXT as TEXT from NACHSPAN where NUMMER = "
                                                ":iNachspannNummer")
                               : QStringLiteral("select NUMMER, VORSPANNTEXT as TEXT from VORSPANN where NUMMER = "
                                                ":iVorspannNummer"),
                     {{Nachspann ? QStringLiteral("iNachspannNummer") : QStringLiteral("iVorspannNummer"), Nummer}});
    q->open();
    const bool gefunden = !q->isEmpty();
    if (gefunden)
        Text = q->fieldByName(QStringLiteral("TEXT")).asString();
    q->close();
    ta.festschreiben();
    return gefunden;
}

// Returns pairs for a selection list: first the display name, surname followed by first name, then
// the salutation with the surname. The second part is empty when no salutation is stored, so no
// bare surname appears as a greeting. The order is by surname, ignoring case.
QList<QPair<QString, QString>> T_dataBestell::_Lieferant_Ansprechpartner(int LiefNr)
{
    QList<QPair<QString, QString>> liste;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    // NAME is used twice: the result column NAME is the joined full name, so the plain surname
    // needs the alias NACHNAME. The coalesce calls are needed because joining text with null gives
    // null in SQL, and a missing first name would otherwise wipe out the whole name.
    auto q = abfrage(ta_Exec,
                     QStringLiteral("select a.NAME as NACHNAME, a.BRIEFANREDE, Trim(Trim(Coalesce(a.NAME, '') || ' ' || "
                                    "Trim(Coalesce(a.VORNAME, '')))) as NAME from ANSPRECH_LIEF a where a.LIEFERANT = "
                                    ":iLieferant order by Upper(a.NAME)"),
                     {{QStringLiteral("iLieferant"), LiefNr}});
    q->open();
    for (; !q->eof(); q->next()) {
        const QString anrede = q->fieldByName(QStringLiteral("BRIEFANREDE")).asString().trimmed();
        liste.append({q->fieldByName(QStringLiteral("NAME")).asString().trimmed(),
                      anrede.isEmpty() ? QString()
                                       : (anrede + QLatin1Char(' ')
                                          + q->fieldByName(QStringLiteral("NACHNAME")).asString().trimmed())
                                             .trimmed()});
    }
    q->close();
    ta.festschreiben();
    return liste;
}

// Creates an empty document in three steps: defaults, number, insert. Defaults that cannot be read
// end the method before a number is drawn, and their error goes to the caller unchanged. On
// success the result is the new document number.
TErgebnis<int> T_dataBestell::_Belegkopf_Anlegen(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF,
                                                 int LiefNr)
{
    const QString name = _Belegname(Belegart, MKKZ, MKABRUF);
    try {
        const TErgebnis<QVariantMap> vorgaben = _Belegkopf_Vorgaben(Belegart, MKKZ, MKABRUF);
        if (!vorgaben)
            return vorgaben;
        QVariantMap werte = *vorgaben;
        // The number is drawn before the insert's transaction exists, so it is not tied to that
        // transaction.
        const int nr = _BestKopf_Get_NextNummer();
        werte.insert(QStringLiteral("BESTNR"), nr);
        // A negative supplier number means "no supplier yet" and is stored as null. A 0 is passed
        // on as 0.
        werte.insert(QStringLiteral("LIEFNR"), LiefNr >= 0 ? QVariant(LiefNr) : QVariant());
        werte.insert(QStringLiteral("DMS"), _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : -1);
        mv::db::Transaction t;
        vorbereiten(t, ta_Exec);
        TransaktionsWaechter ta(&t);
        // RDB$DATABASE is Firebird's one-row system table and supplies the row to insert. The
        // outer join adds the supplier's delivery, payment and shipping terms; when no supplier
        // matches they stay null and the head is still created. An inner join would insert nothing
        // in that case.
        ausfuehren(&t,
                   QStringLiteral(
                       "insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BESTELLER, BEST_USER, BELEGART, MKKZ, MKABRUF, "
                       "WAEHRUNGNR, VORSPANN, NACHSPANN, DMS_GRUPPE_NR, LIEFERBEDNR, ZAHLZIELNR, VERSANDARTNR) "
                       "select :BESTNR, :LIEFNR, :DATUM, :BESTELLER, :BEST_USER, :BELEGART, :MKKZ, :MKABRUF, "
                       ":WAEHRUNGNR, :VORSPANN, :NACHSPANN, :DMS, "
                       "l.LIEFERBEDNR, l.ZAHLZIELNR, l.VERSANDARTNR from RDB$DATABASE "
                       "left outer join LIEFERST l on (l.LIEFNR = :LIEFNR)"),
                   werte);
        // The note about the new document is handed to the guard before the commit, so that it
        // belongs to this transaction.
        ta.melden(aenderung::Bestellung{nr}, TAenderung::Neu);
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es konnte keine neue ") + name
                                       + QStringLiteral("erzeugt werden.\r\nBitte versuchen Sie es noch einmal."),
                                   e);
    }
}

// Copies a document or turns an enquiry into an order or a blanket order. Reading, limit check,
// texts and certificate status come first; then the number is drawn and head and positions are
// written in one transaction. A refusal in the first part therefore leaves nothing behind. A plain
// copy keeps kind, running time and blanket links, while a conversion sets kind "B", stores the
// source as its enquiry and marks the source's positions done.
TErgebnis<int> T_dataBestell::_Beleg_Kopieren(int QuellNr, const QString& Modus)
{
    const bool kopie = Modus == QLatin1String("KOPIEREN");
    const bool zuBestellung = Modus == QLatin1String("AnfrageNachBestellung");
    const bool zuRahmen = Modus == QLatin1String("AnfrageNachRahmenbestellung");
    // An unknown mode ends as cancelled before the database is touched. The mode strings are
    // compared exactly, including upper and lower case.
    if (!kopie && !zuBestellung && !zuRahmen)
        return TErgebnis<>::Abgebrochen();
    try {
        // the source positions first: their value decides the purchase limit
        QList<TBestellposition> positionen;
        QString vorspann, nachspann;
        {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            auto k = abfrage(ta_Exec, QStringLiteral("select * from Bestkopf where BESTNR = :iBestNr"),
                             {{QStringLiteral("iBestNr"), QuellNr}});
            k->open();
            if (k->eof())
                return TErgebnis<>::Abgebrochen();
            vorspann = k->fieldByName(QStringLiteral("VORSPANN")).asString();
            nachspann = k->fieldByName(QStringLiteral("NACHSPANN")).asString();
            k->close();
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select * from Bestpos where BESTNR = :iBestellNr order by BESTPOS, NUMMER"),
                             {{QStringLiteral("iBestellNr"), QuellNr}});
            for (q->open(); !q->eof(); q->next())
                positionen << positionAus(q.get());
            q->close();
            ta.festschreiben();
        }
        double gesamtwert = 0;
        // The limit is checked once for the sum of the positions, not for each one: positions of
        // 100 and 250 are checked as 350. This holds for a plain copy too, whatever kind the
        // source has.
        for (const TBestellposition& p : positionen)
            gesamtwert += p.GESAMT;
        if (const TErgebnis<> limit = _EK_Limit_Pruefen(gesamtwert); !limit)
            return limit;
        // The source's own texts go in, and what comes back replaces them for the new head.
        const TErgebnis<TVorUndNachspann> standard =
            _TextbausteineDM()->_Get_Standard_Vor_Und_Nachspann(5, vorspann, nachspann);
        if (!standard)
            return standard;
        vorspann = standard->Vorspann;
        nachspann = standard->Nachspann;
        for (TBestellposition& p : positionen) {
            // The certificate status is looked up anew instead of being copied from the source. If
            // it cannot be read, the copy stops here, before a number is drawn or a row written.
            const TErgebnis<int> status = wpzStatus(p.KENNZEICHEN, p.TEILENR);
            if (!status)
                return status;
            p.WPZ_STATUS = *status;
        }
        // Number and archive group are fetched outside the repeated block, so a second attempt
        // writes the same document number again instead of drawing another.
        const int nr = _BestKopf_Get_NextNummer();
        const int archivgruppe = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : -1;

        mv::db::Transaction t;
        vorbereiten(t, ta_Exec);
        // The block may run more than once. It therefore builds everything from the values read
        // above and changes nothing outside the database.
        mitWiederholung(&t, [&] {
            // These fragments are either columns of the source head or fixed literals; values from
            // the document are bound as parameters. They are joined into the select list by
            // position, so their order has to match the insert's column list: BESTNRANFRAGE,
            // BELEGART, MKBESTNR, MKKZ, the running time, MKABRUF.
            const QString belegart = kopie ? QStringLiteral("k.BELEGART") : QStringLiteral("'B'");
            const QString mkkz = kopie ? QStringLiteral("k.MKKZ") : zuRahmen ? QStringLiteral("'J'") : QStringLiteral("'N'");
            const QString mkabruf = kopie ? QStringLiteral("k.MKABRUF") : QStringLiteral("'N'");
            // This one fragment fills two columns, start and end of the running time, which is why
            // the other branch needs two nulls.
            const QString laufzeit = kopie ? QStringLiteral("k.MKLAUFZEITVON, k.MKLAUFZEITBIS")
                                           : QStringLiteral("null, null");
            // A copy inherits the enquiry number its source already had, while a conversion stores
            // the source itself as the enquiry.
            const QString anfrage = kopie ? QStringLiteral("k.BESTNRANFRAGE") : QStringLiteral(":QUELLE");
            ausfuehren(&t,
                       QStringLiteral("insert into BESTKOPF (BESTNR, DATUM, BESTELLER, BEST_USER, KOMMISSION, BESTELLART, "
                                      "ANSPRECHPARTNER, LIEFNR, LIEFERBEDNR, VERSANDARTNR, WAEHRUNGNR, ZAHLZIELNR, "
                                      "ANGEFORDERT_USER, BESTNRANFRAGE, BELEGART, MKBESTNR, MKKZ, MKLAUFZEITVON, "
                                      "MKLAUFZEITBIS, MKABRUF, VORSPANN, NACHSPANN, DMS_GRUPPE_NR) "
                                      "select :BESTNR, :DATUM, :BESTELLER, :BEST_USER, k.KOMMISSION, k.BESTELLART, "
                                      "k.ANSPRECHPARTNER, k.LIEFNR, k.LIEFERBEDNR, k.VERSANDARTNR, k.WAEHRUNGNR, "
                                      "k.ZAHLZIELNR, k.ANGEFORDERT_USER, ")
                           + anfrage + QStringLiteral(", ") + belegart + QStringLiteral(", k.MKBESTNR, ") + mkkz
                           + QStringLiteral(", ") + laufzeit + QStringLiteral(", ") + mkabruf
                           + QStringLiteral(", :VORSPANN, :NACHSPANN, :DMS from BESTKOPF k where k.BESTNR = :QUELLE"),
                       {{QStringLiteral("BESTNR"), nr},
                        {QStringLiteral("QUELLE"), QuellNr},
                        {QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("BESTELLER"), Aktueller_Anwendername.left(50)},
                        {QStringLiteral("BEST_USER"), anmeldename()},
                        {QStringLiteral("VORSPANN"), vorspann},
                        {QStringLiteral("NACHSPANN"), nachspann},
                        {QStringLiteral("DMS"), archivgruppe}});
            // The supplier is read back from the head just written, so the positions agree with it
            // even where the source positions had another one. Reading it as text keeps null
            // visible: an empty string becomes -1 below, where a direct toInt() would give 0.
            const QString liefNr =
                wert(&t, QStringLiteral("select LIEFNR from BESTKOPF where BESTNR = :N"), {{QStringLiteral("N"), nr}})
                    .toString();
            for (const TBestellposition& quelle : positionen) {
                TBestellposition p;
                p.BESTNR = nr;
                // The position number is taken over unchanged, so gaps in the source's numbering
                // stay in the copy.
                p.BESTPOS = quelle.BESTPOS;
                p.LIEFNR = liefNr.isEmpty() ? -1 : liefNr.toInt();
                p.KENNZEICHEN = quelle.KENNZEICHEN;
                p.AUFTRAGNR = quelle.AUFTRAGNR;
                p.AUFPOS = quelle.AUFPOS;
                p.AUFART = quelle.AUFART;
                p.BMENGE = quelle.BMENGE;
                p.TEILENR = quelle.TEILENR;
                p.TEILEBEZ = quelle.TEILEBEZ;
                p.WPZ_STATUS = quelle.WPZ_STATUS;
                p.MEHNR = quelle.MEHNR;
                p.EKPREIS = quelle.EKPREIS;
                p.PREISEINH = quelle.PREISEINH;
                p.PREISMENGENEINHEIT = quelle.PREISMENGENEINHEIT;
                p.PROZENT = quelle.PROZENT;
                p.SUMME = quelle.GESAMT;  // nothing of the copy is received yet
                p.GESAMT = quelle.GESAMT;
                p.KONTO = quelle.KONTO;
                p.MWSTPROZ = quelle.MWSTPROZ;
                p.RECHMENGE = 0;  // nothing of the copy is invoiced yet
                p.BERECHNET = QStringLiteral("N");
                p.LIEFERKZ = QStringLiteral("N");
                p.TERMIN = quelle.TERMIN;
                // Only a copy takes over the link to a blanket order position. After a conversion
                // MKBESTNR and MKBESTPOS keep the values a new record starts with.
                if (kopie) {
                    p.BELEGART = quelle.BELEGART;
                    p.MKKZ = quelle.MKKZ;
                    p.MKBESTNR = quelle.MKBESTNR;
                    p.MKBESTPOS = quelle.MKBESTPOS;
                    p.MKABRUF = quelle.MKABRUF;
                } else {
                    p.BELEGART = QStringLiteral("B");
                    p.MKKZ = zuRahmen ? QStringLiteral("J") : QStringLiteral("N");
                    p.MKABRUF = QStringLiteral("N");
                }
                // a price position keeps the number of its article position
                positionSchreiben(&t, p);
                // A conversion closes the enquiry position it came from. As this runs in the same
                // transaction, the enquiry is not closed if the new order fails.
                if (!kopie)
                    ausfuehren(&t, QStringLiteral("update BESTPOS bp set bp.LIEFERKZ = 'J' where bp.NUMMER = :N"),
                               {{QStringLiteral("N"), quelle.NUMMER}});
            }
        });
        // Reported after the repeated block has ended, so an attempt that was rolled back is not
        // announced. A conversion also reports the source, because its positions were changed.
        aenderung::melden(aenderung::Bestellung{nr}, TAenderung::Neu);
        if (!kopie)
            aenderung::melden(aenderung::Bestellung{QuellNr});
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Kopieren des Einkaufsbelegs ") + QString::number(QuellNr) + QStringLiteral("."), e);
    }
}

// Changes the kind of an existing document on its head and on its positions in one transaction and
// records the change in the internal remark. Entries outside 0 to 4 end as cancelled, which also
// protects the table access below.
TErgebnis<> T_dataBestell::_Belegtyp_Aendern(int BestNr, int Eintrag)
{
    if (Eintrag < 0 || Eintrag > 4)
        return TErgebnis<>::Abgebrochen();
    const Belegtyp& neu = kTypen[Eintrag];
    mv::db::Transaction t;
    vorbereiten(t, ta_Exec);
    try {
        mitWiederholung(&t, [&] {
            auto k = abfrage(&t, QStringLiteral("select BELEGART, MKKZ, MKABRUF, BEMERKUNGINTERN from BESTKOPF where "
                                                "BESTNR = :N"),
                             {{QStringLiteral("N"), BestNr}});
            t.ensureActive();
            k->open();
            // The exception leaves the repeated block and is turned into the method's error result
            // by the catch below, so a missing document is not reported as changed.
            if (k->eof())
                throw std::runtime_error("Der Beleg existiert nicht.");
            // The old name has to be worked out before the update overwrites the three columns it
            // is made from.
            const QString alt = _Belegname(k->fieldByName(QStringLiteral("BELEGART")).asString(),
                                           k->fieldByName(QStringLiteral("MKKZ")).asString(),
                                           k->fieldByName(QStringLiteral("MKABRUF")).asString());
            const QString bemerkung = k->fieldByName(QStringLiteral("BEMERKUNGINTERN")).asString();
            k->close();
            const QString neuName = _Belegname(QLatin1String(neu.belegart), QLatin1String(neu.mkkz),
                                               QLatin1String(neu.mkabruf));
            // The newest line goes on top and earlier remarks follow after a line break. Changing
            // an enquiry with entry 3 writes "Belegtyp geändert von Anfrage in Rahmenbestellung",
            // preceded by the time and followed by the login name.
            const QString zeile = QLatin1Char('[') + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                                  + QStringLiteral("] Belegtyp geändert von ") + alt + QStringLiteral(" in ") + neuName
                                  + QStringLiteral(" von Anwender ") + anmeldename() + QStringLiteral(".");
            const QVariantMap w{{QStringLiteral("N"), BestNr},
                                {QStringLiteral("A"), QLatin1String(neu.belegart)},
                                {QStringLiteral("K"), QLatin1String(neu.mkkz)},
                                {QStringLiteral("R"), QLatin1String(neu.mkabruf)},
                                {QStringLiteral("B"), bemerkung.isEmpty() ? zeile : zeile + QStringLiteral("\r\n") + bemerkung}};
            ausfuehren(&t, QStringLiteral("update BESTKOPF set BELEGART = :A, MKKZ = :K, MKABRUF = :R, "
                                          "BEMERKUNGINTERN = :B where BESTNR = :N"),
                       w);
            // the positions carry copies of the kind
            QVariantMap pw = w;
            // The position update has no placeholder :B, so the remark is taken out of the
            // parameters it shares with the head update.
            pw.remove(QStringLiteral("B"));
            ausfuehren(&t, QStringLiteral("update BESTPOS set BELEGART = :A, MKKZ = :K, MKABRUF = :R where BESTNR = :N"),
                       pw);
        });
        aenderung::melden(aenderung::Bestellung{BestNr});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ändern des Belegtyps."), e);
    }
}

// Sets open positions done: one record when Satznummer is its number, every open one of the
// document when Satznummer is negative. An open remainder is booked as a goods receipt, and a
// position without a remainder is just marked. The result is the number of positions handled; 0 is
// a success and means nothing was open.
TErgebnis<int> T_dataBestell::_Positionen_Erledigt_Setzen(int BestNr, int Satznummer)
{
    mv::db::Transaction t;
    vorbereiten(t, ta_Exec);
    int gebucht = 0;
    try {
        mitWiederholung(&t, [&] {
            // A repeated attempt starts counting again; without the reset the positions of a
            // failed attempt would be counted twice.
            gebucht = 0;
            struct Offen {
                int nummer, pos;
                double rest;
            };
            QList<Offen> offen;
            // Null counts as 0 for the quantities and as not delivered for LIEFERKZ. Price
            // positions ("P") are left out, as they are not goods to be received.
            auto q = abfrage(&t,
                             QStringLiteral("select NUMMER, BESTPOS, coalesce(BMENGE, 0) - coalesce(LMENGE, 0) from "
                                            "BESTPOS where BESTNR = :B and coalesce(LIEFERKZ, 'N') <> 'J' and "
                                            "coalesce(KENNZEICHEN, 'A') <> 'P' and (:S < 0 or NUMMER = :S) "
                                            "order by BESTPOS, NUMMER"),
                             {{QStringLiteral("B"), BestNr}, {QStringLiteral("S"), Satznummer}});
            t.ensureActive();
            for (q->open(); !q->eof(); q->next())
                offen << Offen{q->field(0).asInteger(), q->field(1).asInteger(), q->field(2).asDouble()};
            q->close();
            // The open positions were collected and the query closed before the first write, so
            // the loop does not read from a table it is changing.
            for (const Offen& o : offen) {
                // With 10 ordered and 4 received the remainder 6 is booked as a receipt. With 10
                // received it is 0, and with 12 it is -2; both go to the other branch, so no empty
                // or negative receipt arises.
                if (o.rest > 0) {
                    // Each receipt needs its own number, so the procedure is called once per
                    // position, inside the same transaction as the insert.
                    auto np = prozedur(&t, QStringLiteral("LIEFBEST_NEXTNUMMER"));
                    np->execProc();
                    ausfuehren(&t,
                               QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, LDATUM, BEARBEITER, "
                                              "BUCHUNGTYP) values (:NUMMER, :BESTNR, :POS, :LMENGE, :LDATUM, "
                                              ":BEARBEITER, 'LMB')"),
                               {{QStringLiteral("NUMMER"), np->paramByName(QStringLiteral("NEXT_ID")).asInteger()},
                                {QStringLiteral("BESTNR"), BestNr},
                                {QStringLiteral("POS"), o.pos},
                                {QStringLiteral("LMENGE"), o.rest},
                                {QStringLiteral("LDATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                                {QStringLiteral("BEARBEITER"), anmeldename().left(20)}});
                } else {
                    // nothing left to receive (no quantity, or delivered in
                    // full): the position is done as it stands
                    ausfuehren(&t, QStringLiteral("update BESTPOS set LIEFERKZ = 'J' where NUMMER = :N"),
                               {{QStringLiteral("N"), o.nummer}});
                }
                // Both branches count, so the result covers booked and merely marked positions
                // alike.
                ++gebucht;
            }
        });
        aenderung::melden(aenderung::Bestellung{BestNr});
        return gebucht;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Buchen der Bestellposition: Es konnte kein neuer Datensatz eingefügt werden."), e);
    }
}

// Numbers the positions consecutively from 1. This is refused as soon as something outside the
// document may refer to the old position numbers: requisitions, call-offs, goods receipts or
// invoices. The checks run in that order and the first hit supplies the reason shown.
TErgebnis<> T_dataBestell::_Positionen_Neu_Nummerieren(int BestNr)
{
    mv::db::Transaction t;
    vorbereiten(t, ta_Exec);
    QString grund;
    try {
        mitWiederholung(&t, [&] {
            const QVariantMap w{{QStringLiteral("B"), BestNr}};
            // The reason lives outside the block, so one left by an earlier attempt has to be
            // cleared or it would refuse a later attempt that passes.
            grund.clear();
            if (wert(&t, QStringLiteral("select count(*) from ANFORDERUNG where BESTELLNR = :B"), w).toInt() > 0)
                grund = QStringLiteral("Anforderungen der Bedarfsliste verweisen auf die Positionsnummern.");
            else if (wert(&t, QStringLiteral("select count(*) from BESTPOS where MKBESTNR = :B"), w).toInt() > 0)
                grund = QStringLiteral("Abrufe verweisen auf die Positionsnummern.");
            else if (wareneingaengeGebucht(&t, w))
                grund = QStringLiteral("Zu den Positionen sind Wareneingänge gebucht.");
            else if (positionenBerechnet(&t, w))
                grund = QStringLiteral("Positionen sind bereits berechnet.");
            // Leaves the block without an error, so nothing is changed; the refusal itself is
            // built after the block from the reason.
            if (!grund.isEmpty())
                return;
            // the head's lock keeps new positions out meanwhile
            ausfuehren(&t, QStringLiteral("update BESTKOPF set BESTNR = BESTNR where BESTNR = :B"), w);
            QList<int> nummern;
            // The order's number and position come first and the old position number only breaks
            // ties. If position 1 belongs to order 500 and position 2 to order 400, the second
            // becomes 1 and the first becomes 2.
            auto q = abfrage(&t, QStringLiteral("select NUMMER from BESTPOS where BESTNR = :B order by AUFTRAGNR, AUFPOS, "
                                                "BESTPOS, NUMMER"),
                             w);
            for (q->open(); !q->eof(); q->next())
                nummern << q->field(0).asInteger();
            q->close();
            // Rows are addressed by their record number, not by BESTPOS. While the loop runs, a
            // new position number can equal an old one not yet changed, and an update by position
            // would then hit the wrong row.
            for (int i = 0; i < nummern.size(); ++i)
                ausfuehren(&t, QStringLiteral("update BESTPOS set BESTPOS = :P where NUMMER = :N"),
                           {{QStringLiteral("P"), i + 1}, {QStringLiteral("N"), nummern[i]}});
        });
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Durchzählen der Bestellpositionen."), e);
    }
    if (!grund.isEmpty())
        return TErgebnis<>::Abgelehnt(grund + QStringLiteral("\r\nDie Positionen werden nicht neu durchgezählt."));
    // Reached only when the numbering was carried out; a refusal or an error returns earlier
    // without a change note.
    aenderung::melden(aenderung::Bestellung{BestNr});
    return {};
}

// Deletes a document together with its positions, unless goods receipts or invoiced quantities
// exist. Requisitions taken into it become open again, so the demand list can offer them once
// more. To remove a head without positions there is _Belegkopf_Loeschen.
TErgebnis<> T_dataBestell::_Beleg_Loeschen(int BestNr, QString* Grund)
{
    mv::db::Transaction t;
    vorbereiten(t, ta_Exec);
    QString grund;
    try {
        mitWiederholung(&t, [&] {
            const QVariantMap w{{QStringLiteral("B"), BestNr}};
            grund.clear();
            if (wareneingaengeGebucht(&t, w))
                grund = QStringLiteral("Zu Positionen des Belegs sind Wareneingänge gebucht.");
            else if (positionenBerechnet(&t, w))
                grund = QStringLiteral("Positionen des Belegs sind bereits berechnet.");
            if (!grund.isEmpty())
                return;
            // The requisitions are released in the same transaction as the deletion. Without this
            // step they would stay done and point to a document that no longer exists.
            ausfuehren(&t, QStringLiteral("update ANFORDERUNG set BESTELLNR = -1, BESTPOS = -1, ERLEDIGT = 'N', "
                                          "ERLEDIGT_LIEFERUNG = 'N' where BESTELLNR = :B"),
                       w);
            anforderungMelden(&t, 0);
            // Positions go before their head, so no position is ever left without one within the
            // transaction.
            ausfuehren(&t, QStringLiteral("delete from BESTPOS where BESTNR = :B"), w);
            ausfuehren(&t, QStringLiteral("delete from BESTKOPF where BESTNR = :B"), w);
            // The deletion note is tied to this transaction and meant for the time after its
            // commit, so a rolled back attempt does not report the document as gone.
            TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(
                &t, aenderung::notiz(aenderung::Bestellung{BestNr}, TAenderung::Geloescht));
        });
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen des Belegs."), e);
    }
    // Grund is optional. It receives the reason of a refusal, or an empty string after a
    // successful deletion; after a database error it keeps its old content, because the catch
    // returns first.
    if (Grund)
        *Grund = grund;
    if (!grund.isEmpty())
        return TErgebnis<>::Abgelehnt(grund);
    return {};
}

// Removes a head that has no positions left, for instance a new one that is not needed after all.
// Unlike _Beleg_Loeschen it does not delete positions but refuses while there are any.
TErgebnis<> T_dataBestell::_Belegkopf_Loeschen(int BestNr)
{
    mv::db::Transaction t;
    vorbereiten(t, ta_Exec);
    return _Transaktion_Ausfuehren(&t, QStringLiteral("Fehler beim Löschen des Belegs."), [&] {
        TransaktionsWaechter ta(&t);
        const QVariantMap w{{QStringLiteral("B"), BestNr}};
        // The check runs in the deleting transaction. Throwing the refusal leaves the block before
        // either delete, and the reason travels in the exception instead of a variable outside.
        if (wert(&t, QStringLiteral("select count(*) from BESTPOS where BESTNR = :B"), w).toInt() > 0)
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Bitte erst Bestellpositionen löschen."))};
        // Receipt rows still stored under this number go with the head, so they do not remain
        // without a document.
        ausfuehren(&t, QStringLiteral("delete from LIEFBEST where BESTNR = :B"), w);
        ausfuehren(&t, QStringLiteral("delete from BESTKOPF where BESTNR = :B"), w);
        ta.melden(aenderung::Bestellung{BestNr}, TAenderung::Geloescht);
    });
}

// Copies remark of commission, shipping, payment and delivery terms from the blanket order to the
// call-off. The supplier is not among them; _Abrufposition_Anfuegen fills that in when it is
// missing.
TErgebnis<> T_dataBestell::_Abruf_Kopfdaten_Uebernehmen(int AbrufNr, int RahmenNr)
{
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Übernehmen der Daten der Rahmenbestellung."),
        [&] {
            // The exists condition matters: without it an unknown blanket order would make the
            // four subselects return null and wipe the call-off's own values. With it the update
            // matches no row. R1 to R5 all carry the same blanket number, one name for each place
            // it is used.
            ausfuehren(ta_Exec,
                       QStringLiteral("update BESTKOPF A set KOMMISSION = (select R.KOMMISSION from BESTKOPF R where R.BESTNR "
                                      "= :R1), VERSANDARTNR = (select R.VERSANDARTNR from BESTKOPF R where R.BESTNR = :R2), "
                                      "ZAHLZIELNR = (select R.ZAHLZIELNR from BESTKOPF R where R.BESTNR = :R3), LIEFERBEDNR = "
                                      "(select R.LIEFERBEDNR from BESTKOPF R where R.BESTNR = :R4) where A.BESTNR = :A and "
                                      "exists (select 1 from BESTKOPF R where R.BESTNR = :R5)"),
                       {{QStringLiteral("R1"), RahmenNr},
                        {QStringLiteral("R2"), RahmenNr},
                        {QStringLiteral("R3"), RahmenNr},
                        {QStringLiteral("R4"), RahmenNr},
                        {QStringLiteral("R5"), RahmenNr},
                        {QStringLiteral("A"), AbrufNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (ok)
        aenderung::melden(aenderung::Bestellung{AbrufNr});
    return ok;
}

// Appends a position to a call-off from a position of its blanket order. Unsuitable documents,
// differing suppliers or an unknown position end as cancelled, with no message. The blanket data
// is read first, and the finished record goes to _BestPos_Einfuegen, whose result is returned.
TErgebnis<int> T_dataBestell::_Abrufposition_Anfuegen(int AbrufNr, int RahmenNr, int RahmenPos)
{
    TBestellposition p;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The two heads are read side by side without a join condition, so a row appears only if
        // both documents exist. One check for an empty result therefore covers either number being
        // wrong.
        auto k = abfrage(ta_Exec,
                         QStringLiteral("select a.LIEFNR as ABRUFLIEF, a.MKABRUF, r.LIEFNR as RAHMENLIEF, r.MKKZ from "
                                        "BESTKOPF a, BESTKOPF r where a.BESTNR = :A and r.BESTNR = :R"),
                         {{QStringLiteral("A"), AbrufNr}, {QStringLiteral("R"), RahmenNr}});
        k->open();
        if (k->eof() || jn(k->fieldByName(QStringLiteral("MKABRUF")).asString()) != QLatin1String("J")
            || jn(k->fieldByName(QStringLiteral("MKKZ")).asString()) != QLatin1String("J"))
            return TErgebnis<>::Abgebrochen();
        // A null supplier is read as 0 here, so "none" is simply anything not above 0 in the
        // comparisons that follow.
        const int abrufLief = ganzzahl(k->fieldByName(QStringLiteral("ABRUFLIEF")).value(), 0);
        const int rahmenLief = ganzzahl(k->fieldByName(QStringLiteral("RAHMENLIEF")).value(), 0);
        k->close();
        // a call-off order stays with the blanket order's supplier
        if (abrufLief > 0 && rahmenLief > 0 && abrufLief != rahmenLief)
            return TErgebnis<>::Abgebrochen();
        // Price positions share the number of their article position, so they are excluded;
        // otherwise one of them could be taken for the article. Should several rows remain, the
        // lowest record number wins.
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select * from BESTPOS where BESTNR = :R and BESTPOS = :P and "
                                        "coalesce(KENNZEICHEN, 'A') <> 'P' order by NUMMER"),
                         {{QStringLiteral("R"), RahmenNr}, {QStringLiteral("P"), RahmenPos}});
        q->open();
        if (q->eof())
            return TErgebnis<>::Abgebrochen();
        const TBestellposition rahmen = positionAus(q.get());
        q->close();
        // A call-off without a supplier takes the one of the blanket order, and from then on the
        // supplier check above holds it to that choice.
        if (abrufLief <= 0 && rahmenLief > 0)
            ausfuehren(ta_Exec, QStringLiteral("update BESTKOPF set LIEFNR = :L where BESTNR = :A"),
                       {{QStringLiteral("L"), rahmenLief}, {QStringLiteral("A"), AbrufNr}});
        // The supplier on the head is committed here, separately from the position that is
        // inserted at the end.
        ta.festschreiben();
        p.BESTNR = AbrufNr;
        p.LIEFNR = abrufLief > 0 ? abrufLief : rahmenLief;
        p.MKBESTNR = RahmenNr;
        p.MKBESTPOS = RahmenPos;
        p.AUFTRAGNR = rahmen.AUFTRAGNR;
        p.AUFPOS = rahmen.AUFPOS;
        p.KENNZEICHEN = rahmen.KENNZEICHEN;
        p.TEILENR = rahmen.TEILENR;
        // The origin is added to the part text after a carriage return, so it stands on its own
        // line and names the blanket order.
        p.TEILEBEZ = rahmen.TEILEBEZ.trimmed() + QStringLiteral("\raus Rahmenbestellung ") + QString::number(RahmenNr);
        p.EKPREIS = rahmen.EKPREIS;
        p.MEHNR = rahmen.MEHNR;
        p.PREISEINH = rahmen.PREISEINH;
        p.PREISMENGENEINHEIT = rahmen.PREISMENGENEINHEIT;
        // A rate of 0 or less is not taken over; the new position then keeps the rate a new record
        // starts with.
        if (rahmen.MWSTPROZ > 0)
            p.MWSTPROZ = rahmen.MWSTPROZ;
        // The blanket position's quantity is not taken over: the call-off position starts at 0 and
        // its quantity is set afterwards.
        p.BMENGE = 0;
        p.MKABRUF = QStringLiteral("J");
        p.MKKZ = QStringLiteral("N");
        p.BELEGART = QStringLiteral("B");
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Übernehmen der Rahmenbestellung in Bestellposition."), e);
    }
    return _BestPos_Einfuegen(p);
}

// Reads the delivery, payment and shipping terms of a blanket order. It returns false for an
// unknown number, a document that is not a blanket order or one without positions, and then leaves
// the three outputs as they were.
bool T_dataBestell::_Rahmen_Bedingungen(int RahmenNr, int& LieferBedNr, int& ZahlZielNr, int& VersandartNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    // The join yields one row per position, and distinct folds these equal rows into one. The
    // filter on the head drops positions without a head, so only a blanket order that has
    // positions gives a result.
    auto q = abfrage(ta_Exec,
                     QStringLiteral("select distinct bk.LIEFERBEDNR, bk.ZAHLZIELNR, bk.VERSANDARTNR from BESTKOPF bk right "
                                    "join BESTPOS bp on (bp.BESTNR = bk.BESTNR) where bk.BESTNR = :iBestNr and bk.MKKZ = "
                                    "'J'"),
                     {{QStringLiteral("iBestNr"), RahmenNr}});
    q->open();
    // Terms that are null are reported as -1, which keeps them apart from a stored 0.
    const auto nummer = [&q](const char* feld) {
        const auto& f = q->fieldByName(QLatin1String(feld));
        return f.isNull() ? -1 : f.asInteger();
    };
    int zeilen = 0, lieferbed = -1, zahlziel = -1, versandart = -1;
    // Reading stops at the second row, as that is enough to know the answer is not unique. The
    // values go into local variables first, so the caller's are not touched before exactly one row
    // is certain.
    for (; !q->eof() && zeilen < 2; q->next()) {
        ++zeilen;
        lieferbed = nummer("LIEFERBEDNR");
        zahlziel = nummer("ZAHLZIELNR");
        versandart = nummer("VERSANDARTNR");
    }
    q->close();
    ta.festschreiben();
    if (zeilen != 1)
        return false;
    LieferBedNr = lieferbed;
    ZahlZielNr = zahlziel;
    VersandartNr = versandart;
    return true;
}

// Moves the positions of a document to another supplier. Those that already have it are not read.
// Each position is saved on its own, and a failure does not stop the loop, so positions saved
// before or after it keep the new supplier even when the method returns an error.
TErgebnis<int> T_dataBestell::_Positionen_Lieferant_Setzen(int BestNr, int LiefNr, const QString& Belegart)
{
    QList<TBestellposition> positionen;
    {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select * from BESTPOS where BESTNR = :B and coalesce(LIEFNR, 0) <> :L order by "
                                        "BESTPOS, NUMMER"),
                         {{QStringLiteral("B"), BestNr}, {QStringLiteral("L"), LiefNr}});
        for (q->open(); !q->eof(); q->next())
            positionen << positionAus(q.get());
        q->close();
        ta.melden(aenderung::Bestellung{BestNr});
        ta.festschreiben();
    }
    // For an enquiry only the supplier changes. For the other kinds the part data is fetched again
    // for the new supplier before saving.
    const bool anfrage = Belegart.trimmed().toUpper() == QLatin1String("A");
    int geaendert = 0;
    // A default result counts as success, so "if (fehler)" below means that no error has been
    // recorded yet. This way the first error is kept and later ones do not replace it.
    TErgebnis<> fehler;
    for (TBestellposition& p : positionen) {
        p.LIEFNR = LiefNr;
        if (!anfrage) {
            // a position whose value could not be read keeps what it has
            if (const TErgebnis<bool> teil = _Teiledaten_Uebernehmen(p, Belegart); !teil) {
                if (fehler)
                    fehler = teil;
                continue;
            }
        }
        const TErgebnis<> r = _BestPos_Speichern(p);
        // A save that was cancelled is neither counted nor reported; only errors and refusals are
        // remembered for the caller.
        if (r)
            ++geaendert;
        else if ((r.art() == TErgebnisBasis::Fehler || r.art() == TErgebnisBasis::Abgelehnt) && fehler)
            fehler = r;
    }
    // An error takes precedence over the count, so the caller does not learn how many positions
    // were changed when one of them failed.
    if (!fehler)
        return fehler;
    return geaendert;
}

// Sets the delivery date for a range of position numbers, both ends included: from 2 to 4 changes
// 2, 3 and 4. If Von is greater than Bis, no row matches and the result is 0, which is still a
// success. The count is the number of rows, not of position numbers.
TErgebnis<int> T_dataBestell::_Termin_Bereich_Setzen(int BestNr, int Von, int Bis, const QDateTime& Termin)
{
    int geaendert = 0;
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Ändern des Liefertermins."),
        [&] {
            geaendert = ausfuehren(ta_Exec,
                                   QStringLiteral("update BESTPOS set TERMIN = :T where BESTNR = :B and BESTPOS between :V "
                                                  "and :W"),
                                   {{QStringLiteral("T"), datumOderLeer(Termin)},
                                    {QStringLiteral("B"), BestNr},
                                    {QStringLiteral("V"), Von},
                                    {QStringLiteral("W"), Bis}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!ok)
        return ok;
    aenderung::melden(aenderung::Bestellung{BestNr});
    return geaendert;
}

// Lists the positions not linked to a blanket order. Null, 0 and -1 all count as no link. The
// values are record numbers, the ones _Rahmenposition_Zuordnen expects as Satznummer, not position
// numbers within the document.
QList<int> T_dataBestell::_Positionen_Ohne_Rahmen(int BestNr)
{
    QList<int> nummern;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Exec,
                     QStringLiteral("select NUMMER from BESTPOS where BESTNR = :B and coalesce(MKBESTNR, 0) <= 0 order by "
                                    "BESTPOS, NUMMER"),
                     {{QStringLiteral("B"), BestNr}});
    for (q->open(); !q->eof(); q->next())
        nummern << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
    q->close();
    ta.festschreiben();
    return nummern;
}

// Links an existing position to a blanket order position. Only the two link columns are written;
// price, quantity and supplier stay as they are. Both numbers have to be above 0, so this method
// cannot be used to remove a link.
TErgebnis<> T_dataBestell::_Rahmenposition_Zuordnen(int Satznummer, int RahmenNr, int RahmenPos)
{
    if (RahmenNr <= 0 || RahmenPos <= 0)
        return TErgebnis<>::Abgebrochen();
    int bestNr = 0;
    const TErgebnis<> ok = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Übernehmen der Rahmenbestellung in Bestellposition."),
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("update BESTPOS set MKBESTNR = :R, MKBESTPOS = :P where NUMMER = :N"),
                       {{QStringLiteral("R"), RahmenNr}, {QStringLiteral("P"), RahmenPos}, {QStringLiteral("N"), Satznummer}});
            // The caller knows only the record number, but the change note needs the document. It
            // is therefore read in the same transaction and kept outside the block for the note
            // after the commit.
            bestNr = wert(ta_Exec, QStringLiteral("select BESTNR from BESTPOS where NUMMER = :N"),
                          {{QStringLiteral("N"), Satznummer}})
                         .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (ok)
        aenderung::melden(aenderung::Bestellung{bestNr});
    return ok;
}
