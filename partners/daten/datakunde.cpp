// The customer service: numbers, new customers, single values, addresses
// and contact lists, the contact check. The deletion is in
// kunde_loeschen.cpp.
#include "partners/daten/datakunde.h"

#include <QBuffer>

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

const QString kCrLf = QStringLiteral("\r\n");

// Builds the place name for error reports: "_Kunde_Neu()" becomes "_dataKunde._Kunde_Neu()".
QString kundeLabel(const char* routine)
{
    return QStringLiteral("_dataKunde.") + QLatin1String(routine);
}

} // namespace

T_dataKunde::T_dataKunde(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataKunde"));
    // ta_Exec outlives the single calls and is shared by many of the lookups below. Several of
    // them ask for a new start with TransaktionsBeginn::Neu, so one lookup must not be called
    // while another still reads from an open query on it.
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    if (!_dataKunde)
        _dataKunde = this;
}

T_dataKunde::~T_dataKunde()
{
    // A second instance never became the registered one, so its end must leave the pointer alone.
    if (_dataKunde == this)
        _dataKunde = nullptr;
    transaktionAbschliessen(ta_Exec);
}

// --- numbers ---------------------------------------------------------------------

TErgebnis<int> T_dataKunde::_Kunde_Get_NextFreieNummer()
{
    const int von = _dataGlobal->NRKREIS_KDNR_VON;
    const int bis = _dataGlobal->NRKREIS_KDNR_BIS;
    // An upper bound of 0 or less means that no number range is set; the lower bound is then
    // ignored.
    const bool kreis = bis > 0;
    // The cast makes the order numeric. Sorted as text, "10" would come before "9", and the search
    // for a gap needs the numbers in ascending order.
    QString sql = QStringLiteral("select cast(KUNDENNR as integer) as KdNr\r\n from Kunden\r\nwhere KUNDENNR > 0\r\n");
    QVariantMap werte;
    // The placeholders and their values are added together, so the SQL text and the bound map
    // match with and without a range.
    if (kreis) {
        sql += QStringLiteral("and cast(KUNDENNR as integer)>= :VON\r\nand cast(KUNDENNR as integer)<= :BIS\r\n");
        werte.insert(QStringLiteral("VON"), von);
        werte.insert(QStringLiteral("BIS"), bis);
    }
    sql += QStringLiteral("order by cast(KUNDENNR as integer)");
    int kandidat = 0;
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ermitteln der nächsten Kundennummer."),
        [&] {
            auto q = abfrage(ta_Exec, sql, werte);
            q->open();
            // The search begins at the lower bound of the range, or at 1 when there is none.
            kandidat = ersteLuecke(q.get(), kreis ? von : 1);
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!gelesen)
        return gelesen;
    // The query reads numbers up to bis, but the candidate can lie behind the last one. With a
    // range of 100 to 102 and all three taken, the next number would be 103, which is refused
    // here.
    if (kreis && kandidat > bis)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung !\r\nder Nummernkreis für Kunden ist erschöpft (%1-%2).")
                                          .arg(von)
                                          .arg(bis)
                                      + kCrLf + QStringLiteral("Es kann keine weitere Kunden-Nr. vergeben werden !"));
    // This is a proposal: nothing has been written, and the number is taken once a customer has
    // been inserted with it.
    return kandidat;
}

TErgebnis<> T_dataKunde::_Kunde_Nummer_Im_Nummernkreis(int Nr)
{
    const int von = _dataGlobal->NRKREIS_KDNR_VON;
    const int bis = _dataGlobal->NRKREIS_KDNR_BIS;
    // Both bounds belong to the range: with 100 to 199, the numbers 100 and 199 pass and 200 is
    // refused. Without a range any number passes.
    if (bis <= 0 || (Nr >= von && Nr <= bis))
        return {};
    return TErgebnis<>::Abgelehnt(
        QStringLiteral("Die angegebene Kundennummer liegt nicht im Bereich des\r\nNummernkreises (%1-%2)").arg(von).arg(bis));
}

// Common path of the delivery and billing address numbers, which differ in the procedure name
// alone. There is no catch, so a database error reaches the caller as an exception.
int T_dataKunde::naechsteAdressnummer(const QString& prozedurName)
{
    return naechsteNummer(ta_Exec, prozedurName, TransaktionsBeginn::Neu);
}

int T_dataKunde::_KdLiefAd_NextNummer()
{
    return naechsteAdressnummer(QStringLiteral("KDLIEFAD_NEXTNUMMER"));
}

int T_dataKunde::_KdRechAd_NextNummer()
{
    return naechsteAdressnummer(QStringLiteral("KDRECHAD_NEXTNUMMER"));
}

// --- new customer ------------------------------------------------------------------

TErgebnis<QString> T_dataKunde::_Kunde_Neu(const QString& Art, const QString& Name, const QString& Land,
                                           const QString& Ort, const QString& PLZ, const QString& Strasse,
                                           const QString& Bezeichnung)
{
    // This read finishes on ta_Exec before the insert begins on the main transaction. A failed
    // read or an exhausted range is handed on with its own text, and no customer is created.
    const TErgebnis<int> naechste = _Kunde_Get_NextFreieNummer();
    if (!naechste)
        return naechste;
    const int nr = *naechste;
    if (nr <= 0)
        return TErgebnis<>::Abgebrochen();
    // A blank country is replaced by the default one. The result goes into both LAND and PLZ_ORT,
    // so the two columns agree.
    const QString land = Land.trimmed().isEmpty() ? _dataGlobal->DEFLAND : Land;
    // "DE", "12345" and "Ulm" give "DE 12345 Ulm". trimmed() works on the two ends, so an empty
    // postcode leaves two blanks between country and town.
    const QString plzOrt = (land + QLatin1Char(' ') + PLZ + QLatin1Char(' ') + Ort).trimmed();
    mv::db::Transaction* haupt = _dataGlobal->hauptTransaktion();
    try {
        TransaktionsWaechter ta(haupt);
        // SUCHNAME is the name in capitals, and both blocking flags start at N. KUNDENNR is bound
        // as text although the number was found as an integer.
        ausfuehren(haupt,
                   QStringLiteral("insert into KUNDEN (KUNDENNR, ART, SUCHNAME, NAME, BEZEICHNUNG, STRASSE, PLZ, "
                                  "ORT, PLZ_ORT, LAND, LIEFERSPERRE, AUFTRAGSSPERRE) values (:KUNDENNR, :ART, "
                                  ":SUCHNAME, :NAME, :BEZEICHNUNG, :STRASSE, :PLZ, :ORT, :PLZ_ORT, :LAND, 'N', 'N')"),
                   {{QStringLiteral("KUNDENNR"), QString::number(nr)},
                    {QStringLiteral("ART"), Art},
                    {QStringLiteral("SUCHNAME"), Name.toUpper()},
                    {QStringLiteral("NAME"), Name},
                    {QStringLiteral("BEZEICHNUNG"), Bezeichnung},
                    {QStringLiteral("STRASSE"), Strasse},
                    {QStringLiteral("PLZ"), PLZ},
                    {QStringLiteral("ORT"), Ort},
                    {QStringLiteral("PLZ_ORT"), plzOrt},
                    {QStringLiteral("LAND"), land}});
        // Stands after the insert, so an insert that throws skips the notice as well as the commit
        // and no customer is announced that was not stored.
        ta.melden(aenderung::Kunde{nr}, TAenderung::Neu);
        // The main transaction belongs to the whole program, so the commit keeps it open instead
        // of ending it.
        ta.festschreibenBehalten();
        return QString::number(nr);
    } catch (const std::exception& e) {
        // The error is reported here, which is why the caller gets Abgebrochen and no second error
        // to show.
        _dataGlobal->_Fehlermeldung(kundeLabel("_Kunde_Neu()"), QStringLiteral("Problem beim Anlegen eines Kunden."),
                                    fehlerText(e), &e);
        return TErgebnis<>::Abgebrochen();
    }
}

// --- single values -------------------------------------------------------------------

bool T_dataKunde::_Kunde_Vorhanden(const QString& KdNr)
{
    const QString sql = QStringLiteral(
        "select count(k.KUNDENNR) as ANZAHL from KUNDEN k where (k.KUNDENNR = :cKundenNr)");
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const int anzahl = wert(ta_Exec, sql, {{QStringLiteral("cKundenNr"), KdNr}}).toInt();
        ta.festschreiben();
        // One match is the expected case. After an error the answer is false too, so false alone
        // does not prove that the number is free.
        return anzahl == 1;
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(
            QStringLiteral("T_dataKunde._Kunde_Vorhanden()"),
            QStringLiteral("Problem beim Prüfen des angegebene Kunden auf Existenz im Kundenstamm\r\n") + fehlerText(e),
            sql, &e);
        return false;
    }
}

QString T_dataKunde::_Get_KundArt(const QString& KdNr)
{
    // A blank number is answered without asking the database. Otherwise blanks around it are cut
    // before it is bound.
    if (KdNr.trimmed().isEmpty())
        return QString();
    // The cast fixes the parameter as varchar(40) instead of letting the database derive its type
    // from the column.
    return T_dataGlobal::_Wert_Oder_Mitteilen(_dataGlobal->_DatasetExec_GetString(nullptr,
                                               QStringLiteral("Select first(1) Art from Kunden where KundenNr = cast(:KDNR as varchar(40))"),
                                               QStringLiteral("Problem beim Ermitteln der Kundenart."),
                                               {{QStringLiteral("KDNR"), KdNr.trimmed()}}), QString());
}

QString T_dataKunde::_Kunde_GET_SUCHNAME(const QString& KdNr)
{
    try {
        // The output parameter is read from p itself after the run, so p must stay alive until
        // then. A failure can come back as a result, handled by the if, or as an exception, for
        // instance while the procedure is being prepared; both end in an empty text.
        auto p = prozedur(gebunden(ta_Exec), QStringLiteral("GLOB_GET_KUNDSUCHNAME"), {{QStringLiteral("KDNR"), KdNr}});
        if (!T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetExec(p.get(), nullptr, QStringLiteral("Problem beim Ermitteln des Kundensuchnamens."))))
            return QString();
        return p->paramByName(QStringLiteral("SUCHNAME")).asString();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(kundeLabel("_Kunde_GET_SUCHNAME"),
                                    QStringLiteral("Fehler beim Ermitteln des Kundensuchnamens!"), fehlerText(e), &e);
        return QString();
    }
}

int T_dataKunde::_Kunde_Get_LANDTYPNR(const QString& KdNr)
{
    try {
        // Same course as in _Kunde_GET_SUCHNAME, with a number as the output. A caller gets 0
        // after either kind of failure.
        auto p = prozedur(gebunden(ta_Exec), QStringLiteral("GLOB_GET_KUNDLANDTYPNR"),
                          {{QStringLiteral("KUNDENNR"), KdNr}});
        if (!T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetExec(p.get(), nullptr, QStringLiteral("Problem beim Ermitteln der Landtypnr des Kunden!"))))
            return 0;
        return p->paramByName(QStringLiteral("LANDTYPNR")).asInteger();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(kundeLabel("_Kunde_Get_LANDTYPNR"),
                                    QStringLiteral("Fehler beim Ermitteln der Landtypnr des Kunden!"), fehlerText(e), &e);
        return 0;
    }
}

QString T_dataKunde::_Kunde_Get_Sprache(const QString& KdNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select KUNDENNR, SUCHNAME, SPRACHE from Kunden where KUNDENNR = :iKdNr "
                                        "order by SUCHNAME"),
                         {{QStringLiteral("iKdNr"), KdNr}});
        // A failed open returns before festschreiben(), so the end of the transaction is left to
        // the guard ta.
        if (!T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetOpen(q.get(), QStringLiteral("Problem beim Öffnen der Kunden."))))
            return QString();
        // Copied before close(), while the row can still be read. An unknown customer gives the
        // same empty text as one without a language.
        const QString sprache = q->eof() ? QString() : q->fieldByName(QStringLiteral("SPRACHE")).asString();
        q->close();
        ta.festschreiben();
        return sprache;
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("T_dataKunde._Kunde_Get_Sprache()"),
                                    QStringLiteral("Problem beim Öffnen der Kunden."), fehlerText(e), &e);
        return QString();
    }
}

bool T_dataKunde::_Sprache_Get_Flagge(QImage& Bild, const QString& Sprachkennzeichen)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec, QStringLiteral("select BFLAGGE from SPRACHE_GET_FLAGGE(:cSprachkennzeichen)"),
                         {{QStringLiteral("cSprachkennzeichen"), Sprachkennzeichen}});
        q->open();
        // The bytes are copied out of the row first, so the picture is decoded after query and
        // transaction are finished.
        const QByteArray daten = q->eof() ? QByteArray() : q->field(0).asBytes();
        q->close();
        ta.festschreiben();
        // The reset makes sure that no earlier flag remains when there is no data or the bytes
        // cannot be decoded. The method still returns true then, because the result speaks of the
        // read; a caller sees a missing flag by Bild.isNull(). If the read throws, this line is
        // not reached and Bild keeps its former picture.
        Bild = QImage();
        if (!daten.isEmpty())
            Bild.loadFromData(daten);
        return true;
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("T_dataKunde._Sprache_Get_Flagge()"),
                                    QStringLiteral("Fehler beim Ermitteln der Flagge der Sprache.\r\n") + fehlerText(e),
                                    QString(), &e);
        return false;
    }
}

// Common path of the e-mail and fax lookups. Both procedures take KDNR and KUNDEASPNAME and differ
// in their name and in the output parameter, given as ausgabe. The transaction is a local one, so
// this does not disturb a query open on ta_Exec.
QString T_dataKunde::kontaktProzedur(const QString& prozedurName, const QString& ausgabe, const QString& KdNr,
                                     const QString& AspName, const QString& label, const QString& meldung)
{
    if (KdNr.isEmpty())
        return QString();
    mv::db::Transaction t;
    t.setParams(rcParameter());
    try {
        // Binding gives the new transaction its database and must come before the guard. It stands
        // inside the try so that a failure here is reported as well.
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        auto p = prozedur(&t, prozedurName,
                          {{QStringLiteral("KDNR"), KdNr}, {QStringLiteral("KUNDEASPNAME"), AspName}});
        p->execProc();
        // Copied while the procedure and its transaction are still in use; the commit follows.
        const QString ergebnis = p->paramByName(ausgabe).asString();
        ta.festschreiben();
        return ergebnis;
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(label, meldung, fehlerText(e), &e);
        return QString();
    }
}

QString T_dataKunde::_Kunde_Get_KundAspEMail(const QString& KdNr, const QString& AspName)
{
    return kontaktProzedur(QStringLiteral("GLOB_GET_KUNDASPEMAIL"), QStringLiteral("CEMAILADR"), KdNr, AspName,
                           kundeLabel("_Kunde_Get_KundAspEMail"),
                           QStringLiteral("Fehler beim Ermitteln der eMail-Adresse von Kunde/Kunden-Ansprechp.!"));
}

QString T_dataKunde::_Kunde_Get_KundAspFaxnr(const QString& KdNr, const QString& AspName)
{
    return kontaktProzedur(QStringLiteral("GLOB_GET_KUNDASPFAXNR"), QStringLiteral("CFAXNR"), KdNr, AspName,
                           kundeLabel("_Kunde_Get_KundAspFaxnr"),
                           QStringLiteral("Fehler beim Ermitteln der Faxnummer von Kunde/Kunden-Ansprechp.!"));
}

QString T_dataKunde::ansprechWert(int KdNr, const QString& Vorname, const QString& Nachname, bool fax)
{
    // A column name cannot be bound as a parameter, so it is put into the SQL text. It comes from
    // these two literals and not from the caller.
    const QString spalte = fax ? QStringLiteral("FAX") : QStringLiteral("EMAIL");
    try {
        // This method has no guard: ta_Exec is bound first and then renewed, so the following read
        // starts on a fresh transaction.
        gebunden(ta_Exec);
        transaktionErneuern(ta_Exec);
        // A contact whose VORNAME is null fits whatever first name is given, while one with a
        // first name must match it exactly. First(1) stands without an order, so the query does
        // not define which contact is taken when several fit.
        const QVariant v = wert(ta_Exec,
                                QStringLiteral("Select First(1) ") + spalte
                                    + QStringLiteral(" From ANSPRECH Where KUNDENNR = :KUNDENNR And ((VORNAME = "
                                                     ":VORNAME) or (VORNAME is null)) And NAME = :NACHNAME"),
                                {{QStringLiteral("KUNDENNR"), QString::number(KdNr)},
                                 {QStringLiteral("VORNAME"), Vorname},
                                 {QStringLiteral("NACHNAME"), Nachname}});
        // An empty text can mean no such contact, an empty column or an error that has been
        // reported.
        return v.toString().trimmed();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(fax ? QStringLiteral("T_dataKunde._Ansprech_Get_Fax()")
                                        : QStringLiteral("T_dataKunde._Ansprech_Get_EMail()"),
                                    fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummer!")
                                        : QStringLiteral("Fehler beim Ermitteln der E-Mail-Adresse!"),
                                    fehlerText(e), &e);
        return QString();
    }
}

QString T_dataKunde::_Ansprech_Get_EMail(int KdNr, const QString& Vorname, const QString& Nachname)
{
    return ansprechWert(KdNr, Vorname, Nachname, false);
}

QString T_dataKunde::_Ansprech_Get_Fax(int KdNr, const QString& Vorname, const QString& Nachname)
{
    return ansprechWert(KdNr, Vorname, Nachname, true);
}

// Puts the customer's own line first and the contacts after it. Liste is added to and not cleared.
// A return of 0 after an error does not prove that Liste is unchanged, since the customer's line
// may already have been added.
int T_dataKunde::adressenListe(const QString& KdNr, const QString& AspName, QStringList& Liste, bool fax)
{
    if (KdNr.isEmpty())
        return 0;
    const QString label = fax ? kundeLabel("_Ansprech_Get_Faxnrs") : kundeLabel("_Ansprech_Get_EMailAdrs");
    const QString spalte = fax ? QStringLiteral("Fax") : QStringLiteral("eMail");
    int anzahl = 0;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    try {
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        auto kunde = abfrage(&t, QStringLiteral("select Suchname, ") + spalte
                                     + QStringLiteral(" from Kunden\r\nwhere KUNDENNR = :KDNR"),
                             {{QStringLiteral("KDNR"), KdNr}});
        // The inner try separates the two reads: an exception at the customer's own address is
        // reported, and the contacts are still read afterwards.
        try {
            if (T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetOpen(kunde.get(), fax ? QStringLiteral("Problem beim Ermitteln der Faxnummern des Kunden.")
                                                           : QStringLiteral("Problem beim Ermitteln der eMail-Adresse von Kunde.")))) {
                if (!kunde->eof()) {
                    // The line is added even without an address: a customer MUSTER with no fax
                    // number gives "MUSTER : " and counts as 1.
                    Liste << kunde->field(0).asString() + QStringLiteral(" : ") + kunde->field(1).asString();
                    ++anzahl;
                }
                kunde->close();
            }
        } catch (const std::exception& e) {
            _dataGlobal->_Fehlermeldung_Query(kunde.get(), label,
                                              fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummern!")
                                                  : QStringLiteral("Fehler beim Ermitteln der eMail-Adressen!"),
                                              &e);
        }
        QString sql = QStringLiteral("select Name, ") + spalte + QStringLiteral(" from Ansprech\r\nwhere KUNDENNR = :KDNR");
        QVariantMap werte{{QStringLiteral("KDNR"), KdNr}};
        // With a name given, both sides are compared in capitals, so "muster" finds "Muster".
        // Without one, the contacts of the customer are read regardless of name.
        if (!AspName.isEmpty()) {
            sql += QStringLiteral("\r\nand upper(Name) = upper(:ASPNAME)");
            werte.insert(QStringLiteral("ASPNAME"), AspName);
        }
        auto kontakte = abfrage(&t, sql, werte);
        try {
            if (T_dataGlobal::_Erledigt_Oder_Mitteilen(_dataGlobal->_DatasetOpen(kontakte.get(),
                                          fax ? QStringLiteral("Problem beim Ermitteln der Faxnummern der Ansprechpartner.")
                                              : QStringLiteral("Problem beim Ermitteln der Ansprechpartner.")))) {
                kontaktZeilen(kontakte.get(), Liste, anzahl, true);
                kontakte->close();
            }
        } catch (const std::exception& e) {
            _dataGlobal->_Fehlermeldung_Query(kontakte.get(), label,
                                              fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummern der Ansprechpartner!")
                                                  : QStringLiteral("Fehler beim Ermitteln der eMail-Adressen!"),
                                              &e);
            // An exception here ends the call with 0 and without the commit, whereas one at the
            // customer's own address lets it go on.
            return 0;
        }
        ta.festschreiben();
        return anzahl;
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(label,
                                    fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummern!")
                                        : QStringLiteral("Fehler beim Ermitteln der eMail-Adressen!"),
                                    fehlerText(e), &e);
        return 0;
    }
}

int T_dataKunde::_Ansprech_Get_EMailAdrs(const QString& KdNr, const QString& AspName, QStringList& Liste)
{
    return adressenListe(KdNr, AspName, Liste, false);
}

int T_dataKunde::_Ansprech_Get_Faxnrs(const QString& KdNr, const QString& AspName, QStringList& Liste)
{
    return adressenListe(KdNr, AspName, Liste, true);
}

void T_dataKunde::_Kunde_Get_Land(int KdNr, int& LandTypNr, QString& LandName, int& LandNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The outer join keeps the customer's row when LAND has no matching KENNZEICH. Its three
        // columns are then null, and the outputs are overwritten with what the field conversions
        // make of that.
        auto q = abfrage(ta_Exec,
                         QStringLiteral("Select L.LANDTYPNR, L.NUMMER, L.BEZEICHNUNG From KUNDEN K Left Outer Join LAND "
                                        "L On (L.KENNZEICH = K.LAND) Where K.KUNDENNR = :KUNDENNR"),
                         {{QStringLiteral("KUNDENNR"), QString::number(KdNr)}});
        q->open();
        // An unknown customer leaves the three outputs as the caller set them, as does an error
        // before the row is read. The method returns nothing, so a caller has to preset them to
        // recognise this.
        if (!q->eof()) {
            LandTypNr = q->field(0).asInteger();
            LandNr = q->field(1).asInteger();
            LandName = q->field(2).asString();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("T_dataKunde._Kunde_Get_Land"),
                                    QStringLiteral("Problem beim Ermitteln des Kundenlandes."), fehlerText(e), &e);
    }
}

QString T_dataKunde::_Get_Diversen_Kunden_Default()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The query has neither a condition nor an order, which fits a settings table with a
        // single row.
        const QVariant v = wert(ta_Exec, QStringLiteral("select s.diverser_kunde_default from system s"));
        ta.festschreiben();
        return v.toString();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(
            QStringLiteral("T_dataKunde._Get_Diversen_Kunden_Default()"),
            QStringLiteral("Problem beim Ermitteln des Default-Diversen-Kunden aus den Systemeinstellungen.\r\n")
                + fehlerText(e),
            QString(), &e);
        return QString();
    }
}

// --- addresses ---------------------------------------------------------------------

bool T_dataKunde::adresse(const QString& tabelle, const QString& KdNr, int Nummer, QString& Name,
                          QString& Bezeichnung, QString& Strasse, QString& LandPlzOrt)
{
    // Cleared before the read, so no address of an earlier call remains when none is found or the
    // query fails.
    Name.clear();
    Bezeichnung.clear();
    Strasse.clear();
    LandPlzOrt.clear();
    // tabelle becomes part of the SQL text and must therefore be a fixed table name, as the two
    // callers below pass it. This flag selects the error texts; a name other than KDLIEFAD is
    // reported as a billing address.
    const bool liefer = tabelle == QLatin1String("KDLIEFAD");
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select a.NAME, a.BEZEICHNUNG, a.STRASSE, a.LAND, a.PLZ, a.ORT from ") + tabelle
                             + QStringLiteral(" a where (a.KUNDENNR = :cKundenNr) and (a.NUMMER = :iNummer)"),
                         {{QStringLiteral("cKundenNr"), KdNr}, {QStringLiteral("iNummer"), Nummer}});
        q->open();
        const bool gefunden = !q->eof();
        if (gefunden) {
            Name = q->field(0).asString();
            Bezeichnung = q->field(1).asString();
            Strasse = q->field(2).asString();
            // "DE", "12345" and "Ulm" give "DE 12345 Ulm". Nothing is trimmed, so three empty
            // columns give two blanks and not an empty text.
            LandPlzOrt = q->field(3).asString() + QLatin1Char(' ') + q->field(4).asString() + QLatin1Char(' ')
                         + q->field(5).asString();
        }
        q->close();
        ta.festschreiben();
        // False covers both an address that does not exist and, through the catch, a failed read;
        // the latter has been reported.
        return gefunden;
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(liefer ? QStringLiteral("T_dataKunde._Get_KdLiefAd()")
                                           : QStringLiteral("T_dataKunde._Get_KdRechAd()"),
                                    liefer ? QStringLiteral("Problem beim Ermitteln der Lieferadresse des Kunden.")
                                           : QStringLiteral("Problem beim Ermitteln der Rechnungsadresse des Kunden."),
                                    fehlerText(e), &e);
        return false;
    }
}

bool T_dataKunde::_Get_KdLiefAd(const QString& KdNr, int Nummer, QString& Name, QString& Bezeichnung,
                                QString& Strasse, QString& LandPlzOrt)
{
    return adresse(QStringLiteral("KDLIEFAD"), KdNr, Nummer, Name, Bezeichnung, Strasse, LandPlzOrt);
}

bool T_dataKunde::_Get_KdRechAd(const QString& KdNr, int Nummer, QString& Name, QString& Bezeichnung,
                                QString& Strasse, QString& LandPlzOrt)
{
    return adresse(QStringLiteral("KDRECHAD"), KdNr, Nummer, Name, Bezeichnung, Strasse, LandPlzOrt);
}

bool T_dataKunde::_Get_KdRechAd_Vorgabe(const QString& KdNr, bool KeineVorgabe, QString& Name,
                                        QString& Bezeichnung, QString& Strasse, QString& PlzOrt, int& RechAdNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The choice of the address is made in the procedure. KeineVorgabe is passed on as J or N
        // and is not evaluated here.
        auto p = prozedur(ta_Exec, QStringLiteral("KUNDE_GET_RECHADRESSE_VORGABE"),
                          {{QStringLiteral("I_CKUNDENNR"), KdNr},
                           {QStringLiteral("I_CKUNDENADRESSE_KEINE_VORGABE"),
                            KeineVorgabe ? QStringLiteral("J") : QStringLiteral("N")}});
        p->execProc();
        // The outputs are not cleared beforehand, unlike in adresse(), so after a failed call they
        // can still hold what the caller had in them.
        Name = p->paramByName(QStringLiteral("O_CNAME")).asString();
        Bezeichnung = p->paramByName(QStringLiteral("O_CBEZEICHNUNG")).asString();
        Strasse = p->paramByName(QStringLiteral("O_CSTRASSE")).asString();
        PlzOrt = p->paramByName(QStringLiteral("O_CPLZ_ORT")).asString();
        RechAdNr = p->paramByName(QStringLiteral("O_IRECHAD_NUMMER")).asInteger();
        ta.festschreiben();
        // True says that the procedure ran, not that it found an address; the caller judges that
        // by the outputs.
        return true;
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("T_dataKunde._Get_KdRechAd_Vorgabe()"),
                                    QStringLiteral("Problem beim Ermitteln der Vorgabe-Rechnungsadresse des Kunden."),
                                    fehlerText(e), &e);
        return false;
    }
}

bool T_dataKunde::_Check_Kunde_DefaultRechAdress_Gesetzt(const QString& KdNr, int RechAdressNr)
{
    mv::db::Transaction t;
    // The parameters are set before the transaction is bound and put to use.
    _dataGlobal->_Transaktion_Parameter(&t, QString());
    try {
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        // A row comes back when the address belongs to the customer, is entered as the default
        // there and has the number asked for.
        const QVariant v = wert(
            &t,
            QStringLiteral("select kra.NUMMER from KDRECHAD kra left outer join KUNDEN k on (k.KUNDENNR = "
                           "kra.KUNDENNR) where (kra.KUNDENNR = :cKundenNr) and (k.DEFAULT_RECHNUNGSADRESSE = "
                           "kra.NUMMER) and (k.DEFAULT_RECHNUNGSADRESSE = :iRechAdressNr)"),
            {{QStringLiteral("cKundenNr"), KdNr}, {QStringLiteral("iRechAdressNr"), RechAdressNr}});
        ta.festschreiben();
        // The value is the address number itself, so an address numbered 0 would not be reported
        // as the default.
        return v.toInt() > 0;
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("T_dataKunde._Check_Kunde_DefaultRechAdress_Gesetzt()"),
                                    QStringLiteral("Problem beim Prüfen der Vorgabe-Rechnungsadresse."), fehlerText(e),
                                    &e);
        return false;
    }
}

// --- contact check ------------------------------------------------------------------

TErgebnis<QString> T_dataKunde::_Check_KundAsp_DoppeltLeer(const QString& KdNr)
{
    // Supplies the two queries for the check. The first needs coalesce because null joined to a
    // text is null in SQL, and the comparison would then miss the contact; one with a first name
    // alone is not counted. The second groups by NAME and by surname and first name joined, so
    // "Muster" with "Anna" and "Muster" with "Kurt" are different contacts, while "Muster" with
    // "Anna" entered twice is reported. NAME must stay among its columns, since ansprechPruefen
    // reads it by that name.
    return stammdaten::ansprechPruefen(
        ta_Exec, QStringLiteral("Kunden/Interessenten"),
        QStringLiteral("select count(Nr) from Ansprech where KundenNr = :KDNR and "
                       "Trim(Trim(coalesce(NAME, '')) || Trim(coalesce(VORNAME, ''))) = ''"),
        QStringLiteral("Select KUNDENNR, NAME, Trim(Trim(NAME) || Trim(VORNAME)) as NAME2, STRREPLACE(NAME, ' ', '') "
                       "As NNAME, Count(NR) From ANSPRECH Where KUNDENNR = :KDNR Group By 1, 2, 3 "
                       "Having(Count(NR) > 1)"),
        {{QStringLiteral("KDNR"), KdNr}});
}
