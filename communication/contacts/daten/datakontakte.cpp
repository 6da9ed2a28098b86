/*
 * Connects the program with the outside contacts application: it starts that application, reads
 * its addresses and events, and imports an address as a customer or supplier. Two transactions
 * keep the databases apart, ta_Exec for the main one and ta_Kontakte for the contacts one. Methods
 * that touch contacts data call Kontakte_DB() first, because that opens the connection on demand
 * and attaches it to ta_Kontakte. Whether the link is active depends on two settings read from the
 * INI file. Dialogs are not known here; windows install them as functions in one table shared by
 * all instances.
 */
#include "communication/contacts/daten/datakontakte.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/shellstart.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

namespace {

// Both parts are trimmed, since they can come from INI entries, and the folder goes through
// localPath before joining. An absolute file name is returned by QDir::filePath without the
// folder.
QString pfad(const QString& ordner, const QString& datei)
{
    return QDir(mv::win::localPath(ordner.trimmed())).filePath(datei.trimmed());
}

// the text of a row's column, trimmed
QString text(const mv::db::Query& q, const char* spalte)
{
    return q.fieldByName(QLatin1String(spalte)).asString().trimmed();
}

} // namespace

T_dataKontakte::T_dataKontakte(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataKontakte"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    // ta_Kontakte gets no database yet; Kontakte_DB_Setzen assigns it once a connection is known.
    ta_Kontakte = new mv::db::Transaction(this);
    ta_Kontakte->setObjectName(QStringLiteral("ta_Kontakte"));
    ta_Kontakte->setParams(rcParameter());
}

T_dataKontakte::~T_dataKontakte()
{
    // Deleted by hand because of the destruction order: the member m_eigeneDb dies before QObject
    // deletes its children. Left to QObject, the transaction would outlive the connection it
    // refers to.
    delete ta_Kontakte;
    ta_Kontakte = nullptr;
}

void T_dataKontakte::iniLesen()
{
    // Values already present are kept, so a path set from outside wins over the INI file. As long
    // as one of the two is empty, each call reads the file again.
    if ((!KontaktePfad.isEmpty() && !KontakteExeName.isEmpty()) || Ini_Datei.isEmpty())
        return;
    const mv::win::IniFile ini(Ini_Datei);
    if (KontaktePfad.isEmpty())
        KontaktePfad = ini.readString(QStringLiteral("Haupt"), QStringLiteral("KontaktePfad"), QString()).trimmed();
    if (KontakteExeName.isEmpty())
        KontakteExeName = ini.readString(QStringLiteral("Haupt"), QStringLiteral("KontakteExeName"), QString()).trimmed();
}

bool T_dataKontakte::_Aktiv()
{
    iniLesen();
    // Tests only that both entries have content, not that the folder or the program exists.
    return !KontaktePfad.trimmed().isEmpty() && !KontakteExeName.trimmed().isEmpty();
}

QString T_dataKontakte::_Kontakte_Datenbankdatei()
{
    if (!_Aktiv())
        return {};
    // Kontakte.ini is looked for in the program's folder, but the database lies in the folder that
    // file names. If the entry is missing, the result is empty and Kontakte_DB() returns nullptr.
    const QString ordner = mv::win::IniFile(pfad(KontaktePfad, QStringLiteral("Kontakte.ini")))
                               .readString(QStringLiteral("Pfade"), QStringLiteral("ServerDatenPfad"), QString())
                               .trimmed();
    return ordner.isEmpty() ? QString() : pfad(ordner, QStringLiteral("Kontakte.fdb"));
}

void T_dataKontakte::Kontakte_DB_Setzen(mv::db::Database* Datenbank)
{
    // The pointer is only borrowed, so the given connection must live as long as this object uses
    // it. Setting nullptr makes the next Kontakte_DB() try to open its own connection again.
    m_kontakteDb = Datenbank;
    ta_Kontakte->setDefaultDatabase(Datenbank);
}

mv::db::Database* T_dataKontakte::Kontakte_DB()
{
    // An opened or given connection is reused. A failure is not remembered, so the next call tries
    // again.
    if (m_kontakteDb)
        return m_kontakteDb;
    const QString datei = _Kontakte_Datenbankdatei();
    mv::db::Database* haupt = _dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr;
    if (datei.isEmpty() || !haupt)
        return nullptr;
    try {
        // The connection stays in a local pointer until open() has succeeded. If it throws, the
        // object is released and the members remain unchanged.
        auto db = std::make_unique<mv::db::Database>();
        db->setDatabaseName(datei);
        db->setParams(haupt->params());
        db->open();
        m_eigeneDb = std::move(db);
        // The pointer must come from m_eigeneDb, because db is empty after the move.
        Kontakte_DB_Setzen(m_eigeneDb.get());
    } catch (const std::exception&) {
        // an unreachable contacts database leaves the link without data
        return nullptr;
    }
    return m_kontakteDb;
}

QStringList T_dataKontakte::_Kontakte_Argumente(const QString& Login, const QString& Nummer)
{
    // Each switch and its value form one argument without a space between them: login "admin" and
    // number "10023" give the two entries "/Uadmin" and "/KDNR10023". A blank number leaves out
    // the second.
    QStringList a{QStringLiteral("/U") + Login};
    if (!Nummer.trimmed().isEmpty())
        a << QStringLiteral("/KDNR") + Nummer;
    return a;
}

TErgebnis<> T_dataKontakte::_Kontakte_Starten(const QString& Nummer)
{
    if (!_Aktiv())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Kontakte ist nicht aktiviert.\r\nMöglicherweise fehlt ein "
                                                     "entsprechender INI-Eintrag."));
    // the password reaches the program through its environment only
    const int code = _Programm_Starten_Mit_Umgebung(pfad(KontaktePfad, KontakteExeName),
                                                    _Kontakte_Argumente(Anmeldename, Nummer),
                                                    {{QByteArrayLiteral("KONTAKTE_PASSWORT"), Param_Passwort}});
    // Codes up to 32 count as failure, the same limit as for the return value of ShellExecute; 33
    // and above mean the program was started.
    if (code <= 32)
        return TErgebnis<>::Fehler(QStringLiteral("Kontakte-Anwendung konnte nicht gestartet werden."),
                                   QStringLiteral("Fehlercode %1").arg(code));
    return {};
}

void T_dataKontakte::_Call_Kontakte(int Nummer)
{
    // An installed command takes over completely, including its messages. The direct start below
    // is only the fallback.
    if (befehle().Aufrufen) {
        befehle().Aufrufen(*this, Nummer);
        return;
    }
    // no window to tell it: the program's log has what went wrong
    if (const TErgebnis<> r = _Kontakte_Starten(Nummer > 0 ? QString::number(Nummer) : QString()); !r)
        qWarning().noquote() << QStringLiteral("T_dataKontakte._Call_Kontakte():") << r.Meldung() << r.Detail();
}

TErgebnis<QList<QVariantMap>> T_dataKontakte::_Adressen_Lesen(const QString& Filter)
{
    // Must come before the guard below, since this call gives ta_Kontakte its database.
    if (!Kontakte_DB())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Kontakte ist nicht aktiviert.\r\nMöglicherweise fehlt ein "
                                                     "entsprechender INI-Eintrag."));
    QList<QVariantMap> l;
    try {
        TransaktionsWaechter ta(ta_Kontakte, TransaktionsBeginn::Neu);
        QString sql = QStringLiteral("select A.* from ADRESS A where (A.NUMMER > 0) ");
        QVariantMap werte;
        // Upper case on both sides makes the search ignore case. A closing "%" is added only when
        // missing: "mei" becomes "MEI%" and finds names beginning so, "%mei" becomes "%MEI%" and
        // finds it anywhere. A blank filter lists every address with a number above 0.
        QString f = Filter.trimmed().toUpper();
        if (!f.isEmpty()) {
            if (!f.endsWith(QLatin1Char('%')))
                f += QLatin1Char('%');
            sql += QStringLiteral("and (upper(A.SUCHNAME) like :FILTER) ");
            werte.insert(QStringLiteral("FILTER"), f);
        }
        sql += QStringLiteral("order by A.SUCHNAME, A.NAME, A.BEZEICH");
        auto q = abfrage(ta_Kontakte, sql, werte);
        for (q->open(); !q->eof(); q->next()) {
            QVariantMap z;
            // Only these nine columns reach the import window, although the query selects all. A
            // further column has to be added to this list.
            for (const char* s : {"NUMMER", "SUCHNAME", "NAME", "BEZEICH", "LAND", "PLZ", "ORT", "STRASSE", "USERNAME"})
                z.insert(QLatin1String(s), q->fieldByName(QLatin1String(s)).value());
            l << z;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Kontakte-Adressen."), e);
    }
    return l;
}

TErgebnis<int> T_dataKontakte::_Adresse_Als_Kunde(int AdressNr, int KundenNr, QStringList* Fehler)
{
    // true selects the tables KUNDEN and ANSPRECH and binds the number as text.
    return importieren(AdressNr, KundenNr, true, Fehler);
}

TErgebnis<int> T_dataKontakte::_Adresse_Als_Lieferant(int AdressNr, int LiefNr, QStringList* Fehler)
{
    // false selects LIEFERST and ANSPRECH_LIEF and binds the number as an integer.
    return importieren(AdressNr, LiefNr, false, Fehler);
}

// Works in five stages: read address and contact persons, settle the country, insert the main row,
// insert the persons, write the number back. Each write commits on its own, as two databases are
// involved and later stages may fail without undoing the main row. Nummer must be chosen by the
// caller beforehand; it is inserted as given.
TErgebnis<int> T_dataKontakte::importieren(int AdressNr, int Nummer, bool Kunde, QStringList* Fehler)
{
    if (!Kontakte_DB())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Kontakte ist nicht aktiviert.\r\nMöglicherweise fehlt ein "
                                                     "entsprechender INI-Eintrag."));
    // The contacts rows are copied into these maps so that the contacts transaction is finished
    // before writing to the main database begins.
    QVariantMap adresse;
    QList<QVariantMap> personen;
    try {
        TransaktionsWaechter ta(ta_Kontakte, TransaktionsBeginn::Neu);
        auto a = abfrage(ta_Kontakte, QStringLiteral("select a.* from ADRESS a where a.NUMMER = :iAdressNummer"),
                         {{QStringLiteral("iAdressNummer"), AdressNr}});
        a->open();
        // An address number that does not exist ends as cancelled, before anything is written.
        if (a->eof())
            return TErgebnis<>::Abgebrochen();
        for (const char* s : {"SUCHNAME", "NAME", "BEZEICH", "STRASSE", "PLZ", "ORT", "LAND", "TELEFON", "FAX", "EMAIL",
                              "HOMEPAGE", "BEMERKUNG"})
            adresse.insert(QLatin1String(s), text(*a, s));
        a->close();
        // Both databases have a table ANSPRECH. This one belongs to the contacts database and is
        // keyed by ADRESSNR; the insert further down goes to the main database's table, keyed by
        // KUNDENNR.
        auto p = abfrage(ta_Kontakte, QStringLiteral("select ansp.* from ANSPRECH ansp where ansp.ADRESSNR = :AdressNummer"),
                         {{QStringLiteral("AdressNummer"), AdressNr}});
        for (p->open(); !p->eof(); p->next())
            personen << QVariantMap{{QStringLiteral("NAME"), text(*p, "NAME")},
                                    {QStringLiteral("FUNKTION"), text(*p, "FUNKTION")},
                                    {QStringLiteral("TELEFON"), text(*p, "TELEFON")},
                                    {QStringLiteral("FAX"), text(*p, "FAX")},
                                    {QStringLiteral("EMAIL"), text(*p, "EMAIL")}};
        p->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Kontakte-Adressen."), e);
    }

    const QString suchname = adresse.value(QStringLiteral("SUCHNAME")).toString();
    const QString art = Kunde ? QStringLiteral("Kunde ") : QStringLiteral("Lieferant ");
    QString land = adresse.value(QStringLiteral("LAND")).toString();
    // an unknown country becomes the firm's default; a check that failed
    // takes nobody over with a country that was never checked
    bool landBekannt = false;
    if (_dataGlobal) {
        const TErgebnis<bool> vorhanden = _dataGlobal->_GLOB_GET_LANDKZ_Vorhanden(land);
        if (!vorhanden)
            return vorhanden;
        landBekannt = *vorhanden;
    }
    // Also reached without _dataGlobal, since nothing could then confirm the country.
    if (!landBekannt) {
        try {
            land = festLesen(ta_Exec, QStringLiteral("select first 1 DEFLAND from SYSTEM")).toString().trimmed();
        } catch (const std::exception&) {
            // A default that cannot be read does not stop the import; the row is stored with an
            // empty country.
            land.clear();
        }
    }
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The keys must match the parameter names of the inserts. The 12 address values stay 12
        // after HOMEPAGE becomes WEBADRESSE and BEZEICH becomes BEZEICHNUNG, LAND is only
        // replaced, and JETZT and NR bring them to the 14 parameters of either statement.
        QVariantMap w = adresse;
        w.insert(QStringLiteral("LAND"), land);
        w.insert(QStringLiteral("JETZT"), QDateTime::currentDateTime());
        w.remove(QStringLiteral("HOMEPAGE"));
        w.insert(QStringLiteral("WEBADRESSE"), adresse.value(QStringLiteral("HOMEPAGE")));
        w.remove(QStringLiteral("BEZEICH"));
        w.insert(QStringLiteral("BEZEICHNUNG"), adresse.value(QStringLiteral("BEZEICH")));
        if (Kunde) {
            w.insert(QStringLiteral("NR"), QString::number(Nummer));
            ausfuehren(ta_Exec, QStringLiteral("insert into KUNDEN (KUNDENNR, DATUM_ERFASST, SUCHNAME, NAME, BEZEICHNUNG, "
                                               "STRASSE, PLZ, ORT, LAND, TELEFON, FAX, EMAIL, WEBADRESSE, BEMERKUNG) values "
                                               "(:NR, :JETZT, :SUCHNAME, :NAME, :BEZEICHNUNG, :STRASSE, :PLZ, :ORT, :LAND, "
                                               ":TELEFON, :FAX, :EMAIL, :WEBADRESSE, :BEMERKUNG)"),
                       w);
        } else {
            w.insert(QStringLiteral("NR"), Nummer);
            ausfuehren(ta_Exec, QStringLiteral("insert into LIEFERST (LIEFNR, LIEFERANT_ERFASST, SUCHNAME, NAME, "
                                               "BEZEICHNUNG, STRASSE, PLZ, ORT, LAND, TELEFON, FAX, EMAIL, WEBADRESSE, "
                                               "BEMERKUNG) values (:NR, :JETZT, :SUCHNAME, :NAME, :BEZEICHNUNG, :STRASSE, "
                                               ":PLZ, :ORT, :LAND, :TELEFON, :FAX, :EMAIL, :WEBADRESSE, :BEMERKUNG)"),
                       w);
        }
        // Registered before the commit on the same guard, with a type of its own for customer and
        // supplier.
        if (Kunde)
            ta.melden(aenderung::Kunde{Nummer}, TAenderung::Neu);
        else
            ta.melden(aenderung::Lieferant{Nummer}, TAenderung::Neu);
        ta.festschreiben();
    } catch (const std::exception& e) {
        // nothing further without the customer or supplier row
        return TErgebnis<>::Fehler(QStringLiteral("Fehler bei der Übernahme der Adressdaten für ") + art + suchname
                                       + QLatin1Char('.'),
                                   e);
    }
    QStringList fehler;
    // The loop takes a copy, as NR is added to each map. Every person has a separate transaction:
    // if the second of three fails, the first and third are still stored and fehler holds one
    // entry.
    for (QVariantMap p : personen) {
        try {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            if (Kunde) {
                p.insert(QStringLiteral("NR"), QString::number(Nummer));
                ausfuehren(ta_Exec, QStringLiteral("insert into ANSPRECH (NAME, FUNKTION, TELEFON, FAX, EMAIL, KUNDENNR) "
                                                   "values (:NAME, :FUNKTION, :TELEFON, :FAX, :EMAIL, :NR)"),
                           p);
            } else {
                p.insert(QStringLiteral("NR"), Nummer);
                ausfuehren(ta_Exec, QStringLiteral("insert into ANSPRECH_LIEF (LIEFERANT, NAME, ABTEILUNG, FUNKTION, "
                                                   "TELEFON, FAX, EMAIL) values (:NR, :NAME, '', :FUNKTION, :TELEFON, "
                                                   ":FAX, :EMAIL)"),
                           p);
            }
            ta.festschreiben();
        } catch (const std::exception& e) {
            fehler << QStringLiteral("Fehler bei der Übernahme der Ansprechpartnerdaten für ") + art + suchname
                          + QStringLiteral(".\r\n") + fehlerText(e);
        }
    }
    try {
        TransaktionsWaechter ta(ta_Kontakte, TransaktionsBeginn::Neu);
        // The link back to the main program. Supplier numbers go into KUNDENNR as well, as text,
        // and _Get_AdressNummer searches that same column.
        ausfuehren(ta_Kontakte, QStringLiteral("update ADRESS set KUNDENNR = :NR where NUMMER = :ADRESSE"),
                   {{QStringLiteral("NR"), QString::number(Nummer)}, {QStringLiteral("ADRESSE"), AdressNr}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        fehler << QStringLiteral("Die Nummer konnte nicht in Kontakte eingetragen werden.\r\n") + fehlerText(e);
    }
    // The caller's list is replaced, not extended, so it is empty after a smooth import. The
    // earlier returns leave it untouched, so the result has to be checked first.
    if (Fehler)
        *Fehler = fehler;
    // Success means that the main row exists; entries in Fehler do not change the result.
    return Nummer;
}

int T_dataKontakte::_Get_AdressNummer(int Nummer)
{
    if (!Kontakte_DB())
        return 0;
    try {
        return festLesen(ta_Kontakte, QStringLiteral("select a.NUMMER from ADRESS a where a.KUNDENNR = :KundenNr"),
                         {{QStringLiteral("KundenNr"), QString::number(Nummer)}})
            .toInt();
    } catch (const std::exception&) {
        // A failed query looks the same to the caller as an address that was not found, and so
        // does a missing connection above.
        return 0;
    }
}

QVariantMap T_dataKontakte::_Vorgaenge_Lesen(int AdressNr, int Art, bool NurGemerkt)
{
    QVariantMap ergebnis;
    QVariantList zeilen;
    // Without a valid address or a connection the answer is an empty list and no "Fehler" entry.
    // "Zeilen" is present on every path, so callers can read it unchecked.
    if (AdressNr <= 0 || !Kontakte_DB()) {
        ergebnis.insert(QStringLiteral("Zeilen"), zeilen);
        return ergebnis;
    }
    try {
        TransaktionsWaechter ta(ta_Kontakte, TransaktionsBeginn::Neu);
        // The number is written into the SQL text itself; it is an int above 0 here, so it adds
        // nothing but digits.
        QStringList sql{QStringLiteral("select * from Get_AktRea_Zusammen"),
                        QStringLiteral("where iAdressNr = ") + QString::number(AdressNr)};
        // Any value other than 1 or 2 adds no condition and thus returns both kinds.
        if (Art == 1)
            sql << QStringLiteral("and CAKTREA = 'Aktion'");
        else if (Art == 2)
            sql << QStringLiteral("and CAKTREA = 'Reaktion'");
        if (NurGemerkt)
            sql << QStringLiteral("and cAntwort = 'J'");
        sql << QStringLiteral("order by dDATUM desc, cAKTREA asc, CADRESSNAME asc, cAdressAspName asc");
        auto q = abfrage(ta_Kontakte, sql.join(QLatin1Char(' ')), {});
        for (q->open(); !q->eof(); q->next()) {
            QVariantMap z;
            // Every column the procedure delivers is passed on, so the row keys follow the
            // database. Upper case gives callers one fixed spelling.
            for (mv::db::Field* f : q->fields())
                z.insert(f->fieldName().toUpper(), f->value());
            zeilen << z;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // Rows read before the failure are kept, so "Fehler" and a partly filled "Zeilen" can
        // occur together.
        ergebnis.insert(QStringLiteral("Fehler"), fehlerText(e));
    }
    ergebnis.insert(QStringLiteral("Zeilen"), zeilen);
    return ergebnis;
}

int T_dataKontakte::_Import_Kunde()
{
    // Without an installed import window the answer is 0, the same as for an import that took
    // nothing over.
    return befehle().Importieren ? befehle().Importieren(*this, true) : 0;
}

int T_dataKontakte::_Import_Lieferant()
{
    return befehle().Importieren ? befehle().Importieren(*this, false) : 0;
}

T_dataKontakte::TBefehle& T_dataKontakte::befehle()
{
    // Created on first use, so commands can be installed before any T_dataKontakte object exists.
    // All instances share this one table.
    static TBefehle b;
    return b;
}

void T_dataKontakte::_Befehle_Setzen(TBefehle Befehle)
{
    // Replaces both commands together. A member left empty in the new table brings back the
    // behaviour without a window.
    befehle() = std::move(Befehle);
}
