/*
 * Answers questions about suppliers from the database: the next free number, the lock, doubtful
 * contacts, ratings, e-mail and fax addresses, returned quantities and terms. The number search,
 * the contact check and the terms run on ta_Lesen; the stored procedures and the deletion of
 * ratings run on ta_Exec, while the address lists use a transaction of their own. Errors leave in
 * two ways. Routines answering TErgebnis hand them to the caller, the others report them through
 * _dataGlobal and return a plain value such as 0 or empty text, so their callers cannot tell a
 * failure from an empty result.
 */
#include "partners/daten/datalieferant.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "partners/daten/ansprechpruefung.h"
#include "core/data/datenzugriff.h"
#include "partners/daten/ersteluecke.h"
#include "partners/daten/kontaktzeilen.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace stammdaten;

namespace {

// Both ends belong to the range, so it holds 50000 numbers. The refusal text in
// _GET_LiefNextFreieNummer spells out the same limits and has to change with them.
const int kNummernVon = 10000;
const int kNummernBis = 59999;

// the program's serial day number (days since 30.12.1899) as text, empty
// for no date
QString tagesnummer(const QDateTime& d)
{
    // Day 0 and everything before it count as no date, so the smallest text returned is "1", for
    // 31.12.1899.
    if (!d.isValid() || d.date() <= QDate(1899, 12, 30))
        return QString();
    // Only the calendar day counts, the time is dropped: 01.01.1900 gives "2" at any hour.
    return QString::number(QDate(1899, 12, 30).daysTo(d.date()));
}

int zahl(const QString& text)
{
    // Blank text and text that is no whole number both end as 0; " 12 " gives 12, "12a" gives 0.
    return text.trimmed().isEmpty() ? 0 : text.trimmed().toInt();
}

} // namespace

T_dataLieferant::T_dataLieferant(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataLieferant"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_Lesen = neueTransaktion(this, QStringLiteral("ta_Lesen"));
    // The first instance keeps the global pointer; a further one works on its own transactions
    // without replacing it.
    if (!_dataLieferant)
        _dataLieferant = this;
}

T_dataLieferant::~T_dataLieferant()
{
    // Only the instance that is registered clears the pointer, so destroying a second one leaves
    // the first reachable.
    if (_dataLieferant == this)
        _dataLieferant = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_Lesen});
}

// Reads the used numbers of the range in ascending order and lets ersteLuecke derive the candidate
// from them. Nothing is reserved: until the caller stores a supplier under the number, another
// call can answer the same one.
TErgebnis<int> T_dataLieferant::_GET_LiefNextFreieNummer()
{
    int kandidat = 0;
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        gebunden(ta_Lesen), QStringLiteral("Fehler beim Ermitteln der nächsten Lieferantennummer!"),
        [&] {
            // The gap search walks the rows once, so it depends on the order by; suppliers
            // numbered outside the range are left out and cannot influence the result.
            auto q = abfrage(ta_Lesen,
                             QStringLiteral("select LIEFNR from Lieferst where LIEFNR between :VON and :BIS order by LIEFNR"),
                             {{QStringLiteral("VON"), kNummernVon}, {QStringLiteral("BIS"), kNummernBis}});
            q->open();
            kandidat = ersteLuecke(q.get(), kNummernVon);
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // kandidat is meaningful only after a successful read. After an error it may still be 0, which
    // would pass the range check below.
    if (!gelesen)
        return gelesen;
    // With the range full the candidate lies past its end: 59999 is still handed out, 60000 is
    // refused.
    if (kandidat > kNummernBis)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung!\r\nDer Nummernkreis für Lieferanten ist erschöpft "
                                                     "(10000-59999).\r\nEs kann keine weitere LieferantenNr vergeben "
                                                     "werden !"));
    return kandidat;
}

bool T_dataLieferant::_Lieferant_Gesperrt(const QString& LiefNr)
{
    bool ok = false;
    const int nr = LiefNr.trimmed().toInt(&ok);
    // Empty or non-numeric text names no supplier and answers false without asking the database.
    if (!ok)
        return false;
    // Trimming lets a value padded with blanks, such as "J  ", still match. The comparison is
    // case-sensitive, and anything but "J" means not locked.
    return T_dataGlobal::_Wert_Oder_Mitteilen(_dataGlobal
               ->_DatasetExec_GetString(nullptr, QStringLiteral("select first(1) Gesperrt from LieferSt where LiefNr = :LIEFNR"),
                                        QStringLiteral("Problem beim Ermitteln der Lieferantensperre."),
                                        {{QStringLiteral("LIEFNR"), nr}}), QString())
               .trimmed()
           == QLatin1String("J");
}

TErgebnis<QString> T_dataLieferant::_Check_LIefAsp_DoppeltLeer(int LiefNr)
{
    // The first query counts contacts without a name, with coalesce making a null name count as
    // blank. The second groups by name and by name plus first name: Meier Anna and Meier Bernd
    // form two groups of one and pass, Meier Anna entered twice forms a group of two and is found.
    // Contacts lacking a first name (null) share one group per name, because group by treats nulls
    // as equal.
    return stammdaten::ansprechPruefen(
        ta_Lesen, QStringLiteral("Lieferanten"),
        QStringLiteral("select count(Nr) as AnzLeer from Ansprech_Lief where Lieferant = :LiefNr and "
                       "trim(coalesce(Name, '')) = ''"),
        QStringLiteral("Select LIEFERANT, NAME, Trim(Trim(NAME) || Trim(VORNAME)) as NAME2, STRREPLACE(NAME, ' ', '') "
                       "As NNAME, Count(NR) From ANSPRECH_LIEF Where LIEFERANT = :LiefNr Group By 1, 2, 3 "
                       "Having(Count(NR) > 1)"),
        {{QStringLiteral("LiefNr"), LiefNr}});
}

int T_dataLieferant::_LIEFBEWERT_ANZAHL(const TLiefBewertFilter& f)
{
    try {
        // The procedure takes every parameter on each call, so unset criteria travel as 0 for the
        // numbers and as empty text for the dates.
        auto p = prozedur(gebunden(ta_Exec), QStringLiteral("LIEFBEWERT_ANZAHL"),
                          {{QStringLiteral("LIEFNR"), f.LiefNr},
                           {QStringLiteral("BESTNR"), zahl(f.BestNr)},
                           {QStringLiteral("BESTPOS"), zahl(f.BestPos)},
                           {QStringLiteral("LIEFSCHPOS"), zahl(f.LieferschPos)},
                           {QStringLiteral("KZ"), f.Kennzeichen},
                           {QStringLiteral("TEILENR"), f.TeileNr},
                           {QStringLiteral("DATUMVON"), tagesnummer(f.DatumVon)},
                           {QStringLiteral("DATUMBIS"), tagesnummer(f.DatumBis)}});
        // A failure can arrive as an answered error, reported here, or as an exception, reported
        // below; both end in 0.
        if (!T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetExec(p.get(), nullptr, QStringLiteral("Problem beim Ermitten der Anzahl der Bewertungen."))))
            return 0;
        return p->paramByName(QStringLiteral("ANZAHL")).asInteger();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("_LIEFBEWERT_ANZAHL"),
                                    QStringLiteral("Fehler beim Ermitteln der Anzahl d. Lieferantenbewertungen!"),
                                    fehlerText(e), &e);
        return 0;
    }
}

TErgebnis<> T_dataLieferant::_LIEFBEWERT_LOESCHEN(const TLiefBewertFilter& f)
{
    // The condition on Nummer gives the statement its where, so each criterion can simply append
    // an "and" clause. On its own it would match every rating with a positive number, which is why
    // gefiltert is tracked.
    QString sql = QStringLiteral("Delete from LiefBewert B\r\n where B.Nummer > 0");
    QVariantMap werte;
    bool gefiltert = false;
    // Adds one text criterion and skips empty ones. Only the fixed column and parameter names go
    // into the SQL, the value is bound. BestNr "4711" adds "and B.BestNr = cast(:BESTNR as
    // varchar(100))"; the cast gives the parameter a text type whatever the column's type is.
    auto text = [&](const char* spalte, const QString& name, const QString& wert) {
        if (wert.isEmpty())
            return;
        sql += QStringLiteral("\r\n and B.") + QLatin1String(spalte) + QStringLiteral(" = cast(:") + name
               + QStringLiteral(" as varchar(100))");
        werte.insert(name, wert);
        gefiltert = true;
    };
    if (f.LiefNr != 0) {
        sql += QStringLiteral("\r\n and B.LiefNr = :LIEFNR");
        werte.insert(QStringLiteral("LIEFNR"), f.LiefNr);
        gefiltert = true;
    }
    text("BestNr", QStringLiteral("BESTNR"), f.BestNr);
    text("BestPos", QStringLiteral("BESTPOS"), f.BestPos);
    text("LieferschPos", QStringLiteral("LIEFERSCHPOS"), f.LieferschPos);
    text("Kennzeichen", QStringLiteral("KENNZEICHEN"), f.Kennzeichen);
    text("ArtikelNr", QStringLiteral("ARTIKELNR"), f.TeileNr);
    if (f.KriteriumNr != 0) {
        sql += QStringLiteral("\r\n and B.KriteriumNr = :KRITERIUMNR");
        werte.insert(QStringLiteral("KRITERIUMNR"), f.KriteriumNr);
        gefiltert = true;
    }
    // The period counts only when both dates are set. A filter holding nothing but DatumVon
    // therefore adds no condition and is refused below.
    const bool datum = !tagesnummer(f.DatumVon).isEmpty() && !tagesnummer(f.DatumBis).isEmpty();
    if (datum) {
        // between includes both days; a start later than the end matches no rating.
        sql += QStringLiteral("\r\n and B.Datum between :DATUMVON and :DATUMBIS");
        werte.insert(QStringLiteral("DATUMVON"), f.DatumVon.date());
        werte.insert(QStringLiteral("DATUMBIS"), f.DatumBis.date());
        gefiltert = true;
    }
    text("Meldung", QStringLiteral("MELDUNG"), f.Meldung);
    // This has to stand before the transaction: without any criterion the statement would clear
    // the table of all ratings with a positive number.
    if (!gefiltert)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es liegen keine definierten Kriterien für das Löschen einer "
                                                     "Lieferantenbewertung vor."));
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen der Lieferantenbewertungen!"),
        [&] { ausfuehren(ta_Exec, sql, werte); }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Appends "name : address" lines to Liste, first the supplier's own, then those of its contacts,
// and answers how many were added. Lines already in the list stay, and after an error so do the
// ones read so far, which the count includes.
int T_dataLieferant::adressenListe(int LiefNr, const QString& AspName, QStringList& Liste, bool fax)
{
    const QString label = fax ? QStringLiteral("_dataLieferant._Add_LiefAspFaxNrs")
                              : QStringLiteral("_dataLieferant._Add_LiefAspEMailAdrs");
    const QString spalte = fax ? QStringLiteral("Fax") : QStringLiteral("eMail");
    int anzahl = 0;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    try {
        gebunden(&t);
        // The guard covers the early returns below, which leave the block without reaching
        // festschreiben.
        TransaktionsWaechter ta(&t);
        auto lieferant = abfrage(&t, QStringLiteral("select Suchname, ") + spalte
                                         + QStringLiteral(" from Lieferst\r\nwhere LiefNr = :LIEFNR"),
                                 {{QStringLiteral("LIEFNR"), LiefNr}});
        try {
            // An error answered on opening is reported and only skips the supplier's line; the
            // contacts are still read. An exception ends the whole routine.
            if (T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetOpen(lieferant.get(), QStringLiteral("Problem beim Ermitteln der Faxnummern von Lieferant.")))) {
                if (!lieferant->eof()) {
                    // Fields are read by position, so the select must keep the name first and the
                    // address second. The line is added even when the address is empty.
                    Liste << lieferant->field(0).asString() + QStringLiteral(" : ") + lieferant->field(1).asString();
                    ++anzahl;
                }
                lieferant->close();
            }
        } catch (const std::exception& e) {
            _dataGlobal->_Fehlermeldung_Query(lieferant.get(), label,
                                              fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummern von Lieferant!")
                                                  : QStringLiteral("Fehler beim Ermitteln der eMail-Adressen!"),
                                              &e);
            return anzahl;
        }
        QString sql = QStringLiteral("select Name, ") + spalte + QStringLiteral(" from Ansprech_Lief\r\nwhere Lieferant = :LIEFNR");
        QVariantMap werte{{QStringLiteral("LIEFNR"), LiefNr}};
        // Without a contact name all contacts of the supplier are listed; with one, the comparison
        // ignores upper and lower case.
        if (!AspName.isEmpty()) {
            sql += QStringLiteral("\r\nand upper(Name)=upper(:ASPNAME)");
            werte.insert(QStringLiteral("ASPNAME"), AspName);
        }
        auto kontakte = abfrage(&t, sql, werte);
        try {
            if (T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetOpen(kontakte.get(),
                                          QStringLiteral("Problem beim Ermitteln der Faxnummern von Liefrantenansprechp..")))) {
                kontaktZeilen(kontakte.get(), Liste, anzahl, false);
                kontakte->close();
            }
        } catch (const std::exception& e) {
            _dataGlobal->_Fehlermeldung_Query(kontakte.get(), label,
                                              fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummern von Liefrantenansprechp.!")
                                                  : QStringLiteral("Fehler beim Ermitteln der eMail-Adressen!"),
                                              &e);
            return anzahl;
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(label,
                                    fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummern!")
                                        : QStringLiteral("Fehler beim Ermitteln der eMail-Adressen!"),
                                    fehlerText(e), &e);
    }
    return anzahl;
}

int T_dataLieferant::_Add_LiefAspEMailAdrs(int LiefNr, const QString& AspName, QStringList& Liste)
{
    return adressenListe(LiefNr, AspName, Liste, false);
}

int T_dataLieferant::_Add_LiefAspFaxNrs(int LiefNr, const QString& AspName, QStringList& Liste)
{
    return adressenListe(LiefNr, AspName, Liste, true);
}

// Fetches a single address or fax number through a stored procedure. The flag picks the procedure
// and its output parameter, CFAXNR or CEMAILADR, and the two must stay paired. Empty text is also
// the answer after a reported error.
QString T_dataLieferant::kontakt(int LiefNr, const QString& AspName, bool fax)
{
    try {
        auto p = prozedur(gebunden(ta_Exec), fax ? QStringLiteral("GLOB_GET_LIEFASPFAXNR") : QStringLiteral("GLOB_GET_LIEFASPEMAIL"),
                          {{QStringLiteral("LIEFNR"), LiefNr}, {QStringLiteral("ASPNAME"), AspName}});
        if (!T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetExec(p.get(), nullptr,
                                       fax ? QStringLiteral("Problem beim Ermitteln der Faxnummer eines Ansprechpartners.")
                                           : QStringLiteral("Problem beim Ermitteln der eMail-Adresse eines Ansprechpartners."))))
            return QString();
        return p->paramByName(fax ? QStringLiteral("CFAXNR") : QStringLiteral("CEMAILADR")).asString();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(fax ? QStringLiteral("_GET_LiefAspFaxnr") : QStringLiteral("_GET_LiefAspEMail"),
                                    fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummer von Lieferant/Lieferant-Ansprechp.!")
                                        : QStringLiteral("Fehler beim Ermitteln der eMail-Adresse von Lieferant/Lieferant-Ansprechp.!"),
                                    fehlerText(e), &e);
        return QString();
    }
}

QString T_dataLieferant::_GET_LiefAspEMail(int LiefNr, const QString& AspName)
{
    return kontakt(LiefNr, AspName, false);
}

QString T_dataLieferant::_GET_LiefAspFaxnr(int LiefNr, const QString& AspName)
{
    return kontakt(LiefNr, AspName, true);
}

double T_dataLieferant::_Liefpos_Rueckliefermenge(int LieferscheinNr, int PosNr)
{
    try {
        auto p = prozedur(gebunden(ta_Exec), QStringLiteral("LIEFPOS_RUECKLIEFERMENGE"),
                          {{QStringLiteral("ILIEFERSCHEINNR"), LieferscheinNr}, {QStringLiteral("ILIEFPOSNR"), PosNr}});
        // 0 stands for a failed call too; the user has been told by then.
        if (!T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetExec(p.get(), nullptr, QStringLiteral("Fehler beim Ermitteln der Rückliefermengen!"))))
            return 0;
        return p->paramByName(QStringLiteral("FMENGE")).asDouble();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("_Liefpos_Rueckliefermenge"),
                                    QStringLiteral("Fehler beim Ermitteln der Rückliefermengen."), fehlerText(e), &e);
        return 0;
    }
}

void T_dataLieferant::_Lieferant_Get_Bedingungen(int LiefNr, int& LieferBedNr, int& VersandArtNr, int& ZahlZielNr)
{
    // Set before the read so that -1 remains when the supplier is not found or the query fails,
    // and callers never see their old values.
    LieferBedNr = -1;
    VersandArtNr = -1;
    ZahlZielNr = -1;
    gebunden(ta_Lesen);
    _dataGlobal->_Transaktion(ta_Lesen, 0);
    // Declared outside the try so that the handler and the closing code can reach it. It is still
    // null when abfrage itself throws, hence the check before close.
    std::unique_ptr<mv::db::Query> q;
    try {
        q = abfrage(ta_Lesen,
                    QStringLiteral("select l.ZAHLZIELNR, l.LIEFERBEDNR, l.VERSANDARTNR from LIEFERST l where (l.LIEFNR = "
                                   ":iLiefNr)"),
                    {{QStringLiteral("iLiefNr"), LiefNr}});
        q->open();
        if (!q->eof()) {
            LieferBedNr = q->fieldByName(QStringLiteral("LIEFERBEDNR")).asInteger();
            VersandArtNr = q->fieldByName(QStringLiteral("VERSANDARTNR")).asInteger();
            ZahlZielNr = q->fieldByName(QStringLiteral("ZAHLZIELNR")).asInteger();
        }
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung_Query(q.get(), QStringLiteral("T_dataLieferant._Lieferant_Get_Bedingungen()"),
                                          QStringLiteral("Problem beim Ermitteln der Lieferantenbedingungen.\r\n")
                                              + fehlerText(e),
                                          &e);
    }
    if (q)
        q->close();
    // The handler does not return, so the transaction begun above is ended here after an error as
    // well, once the query is closed.
    transaktionFestschreiben(ta_Lesen);
}
