// The rules of the order head without a window.
#include "orders/auftragsform/auftragskopf.h"

#include <QDate>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/typen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Callers end meldung with "\r\n", so the exception's own text starts on a line of its own; the
// exception itself travels along in the result.
TErgebnis<> fehler(const QString& meldung, const std::exception& e)
{
    return TErgebnis<>::Fehler(meldung + fehlerText(e), e);
}

// A key that is not in the map gives an invalid QVariant and so an empty string, the same as a
// null column; callers need no separate test for a missing column.
QString text(const QVariantMap& m, const char* name)
{
    return m.value(QLatin1String(name)).toString();
}

// Missing, null and non-numeric values all become 0, which is why callers test for > 0.
int zahl(const QVariantMap& m, const char* name)
{
    return m.value(QLatin1String(name)).toInt();
}

void setzen(mv::db::DataSet& ds, const char* feld, const QVariant& wert)
{
    mv::db::Field& f = ds.fieldByName(QLatin1String(feld));
    // Two cases end as a cleared field: a key missing from the row's map (invalid) and a column
    // that was null in the database (null). Without this test a null would reach setValue.
    if (!wert.isValid() || wert.isNull())
        f.clear();
    else
        f.setValue(wert);
}

// the first row's text of a standard text marked for orders (empty when none)
QString standardtext(mv::db::Transaction* t, const char* tabelle, const char* feld)
{
    // Table and column names cannot be bound as SQL parameters, so they are put into the text
    // itself; pass literals from the code here, not user input. The order by NUMMER settles which
    // text wins when several are marked: the one with the lowest number.
    auto q = abfrage(t, QStringLiteral("select first 1 %1 from %2 where STANDARD_AUFTRAG = 'J' order by NUMMER")
                            .arg(QLatin1String(feld), QLatin1String(tabelle)));
    q->open();
    const QString s = q->eof() ? QString() : q->fieldByName(QLatin1String(feld)).asString();
    q->close();
    return s;
}

} // namespace

// Art_Setzen looks these names up as fields of the head and Auftrag_Anlegen uses them as insert
// columns, so each entry must be a column of AUFSTAMM. A kind's Flagge in Art_Zum_Code has to
// match an entry letter for letter, or no flag becomes "J".
const QStringList TAuftragskopf::Artflaggen{QStringLiteral("RAKZ"),       QStringLiteral("KANBAN"),
                                            QStringLiteral("ABRUFAUF"),   QStringLiteral("REPARATUR"),
                                            QStringLiteral("ERSTMUSTER"), QStringLiteral("LAGERAUF"),
                                            QStringLiteral("LIEFERPLANAUFTRAG")};

TAuftragskopf::TAuftragskopf(QObject* owner) : QObject(owner) {}

TAuftragskopf::~TAuftragskopf() = default;

// --- kinds ---------------------------------------------------------------------------------------

bool TAuftragskopf::Art_Zum_Code(const QString& Code, TAuftragsartFormular& Art)
{
    struct Zeile {
        const char* code;
        const char* typ;
        const char* flagge;
        bool zustaendig;
    };
    // Codes "7", "10" and "11" share the flag LAGERAUF and differ just in their type text, so the
    // flag alone cannot tell them apart. A code without a row here makes the function answer
    // false.
    static const Zeile tabelle[] = {
        {"0", "Auftrag", "", true},
        {"1", "Abrufauftrag", "ABRUFAUF", false},
        {"2", "Mengenkontrakt", "RAKZ", false},
        {"4", "Reparaturauftrag", "REPARATUR", false},
        {"5", "Kanbanauftrag", "KANBAN", false},
        {"6", "Erstmusterauftrag", "ERSTMUSTER", true},
        {"7", "Lagerauftrag", "LAGERAUF", true},
        {"8", "Lieferplanauftrag", "LIEFERPLANAUFTRAG", true},
        {"10", "Lagerauftrag Teilesatz", "LAGERAUF", true},
        {"11", "Lagerauftrag Tank", "LAGERAUF", true},
    };
    // Codes are compared as whole strings after trimming: " 10 " finds "10" and not "1", while
    // "01" finds nothing.
    const QString code = Code.trimmed();
    for (const Zeile& z : tabelle) {
        if (code != QLatin1String(z.code))
            continue;
        // Art is written on a match alone; on false the caller's object keeps what it held.
        Art.Auftragstyp = QString::fromUtf8(z.typ);
        Art.Flagge = QLatin1String(z.flagge);
        Art.Zustaendig = z.zustaendig;
        return true;
    }
    return false;
}

// An empty answer means no more than "not refused by name": an unknown code such as "12" gets one
// too. The caller still has to ask Art_Zum_Code, as _Auftragstyp_Aendern does.
QString TAuftragskopf::Artwechsel_Verweigert(const QString& Code)
{
    const QString code = Code.trimmed();
    if (code == QLatin1String("3"))
        return QStringLiteral("Der Auftragstyp kann nicht auf Reklamationsauftrag geändert werden.");
    if (code == QLatin1String("9"))
        return QStringLiteral("Der Auftragstyp kann nicht auf Reklamationsauftrag Intern geändert werden.");
    return QString();
}

void TAuftragskopf::Art_Setzen(mv::db::DataSet& Kopf, const TAuftragsartFormular& Art)
{
    // All the flags are written, not just the new one, so that the old kind's "J" goes away.
    // Changing from code "1" to "7" turns ABRUFAUF to "N" and LAGERAUF to "J"; the empty flag of
    // code "0" matches no entry and leaves all at "N".
    for (const QString& f : Artflaggen)
        Kopf.fieldByName(f).setAsString(f == Art.Flagge ? QStringLiteral("J") : QStringLiteral("N"));
    Kopf.fieldByName(QStringLiteral("AUFTRAGTYP")).setAsString(Art.Auftragstyp);
}

TErgebnis<int> TAuftragskopf::Auftrag_Anlegen(mv::db::Transaction* T, const TAuftragsartFormular& Art,
                                              const QString& Benutzer, TVorgangZielBelegData* Vorgang,
                                              TErgebnis<>* Texte)
{
    // Reset first, so that a caller who reuses the object does not see the failure of an earlier
    // call.
    if (Texte)
        *Texte = TErgebnis<>();
    // the archive group comes from its own short transaction; a number
    // drawn for an order that then fails is not used again
    const int gruppe = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
    QString vorspann;
    QString nachspann;
    int nr = 0;
    try {
        // Number, standard texts and insert all run under this guard. An exception from the
        // procedure or the insert goes to the outer catch and skips festschreiben.
        TransaktionsWaechter ta(gebunden(T), TransaktionsBeginn::Neu);
        auto p = prozedur(T, QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
        p->execProc();
        nr = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        // The inner try keeps a failed text read away from the outer catch, which would give up
        // the whole order. If the first text was read and the second fails, the head still gets
        // the first.
        try {
            vorspann = standardtext(T, "VORSPANN", "VORSPANNTEXT");
            nachspann = standardtext(T, "NACHSPAN", "NACHSPANNTEXT");
        } catch (const std::exception& e) {
            // the new head keeps its number and kind without the texts
            if (Texte)
                *Texte = fehler(QStringLiteral("Fehler beim Zuweisen der Standardtextbausteine.\r\n"), e);
        }
        // The keys serve as column names and as parameter names of the insert below. Invalid
        // variants stand for null: ZUSTAENDIG when the kind does not name the creator,
        // DMS_GRUPPE_NR when no group number above 0 was given.
        QVariantMap werte{{QStringLiteral("AUFTRAGNR"), nr},
                          {QStringLiteral("AUFTRAGTYP"), Art.Auftragstyp},
                          {QStringLiteral("KOMPLETTLIEFERUNG"), QStringLiteral("N")},
                          {QStringLiteral("REKLAMATION"), QStringLiteral("N")},
                          {QStringLiteral("ADRESSE_VERSION"), 1},
                          {QStringLiteral("BESTDATUM"), QDate::currentDate()},
                          {QStringLiteral("BEARBEITER"), Benutzer},
                          {QStringLiteral("ZUSTAENDIG"), Art.Zustaendig ? QVariant(Benutzer) : QVariant()},
                          {QStringLiteral("DMS_GRUPPE_NR"), gruppe > 0 ? QVariant(gruppe) : QVariant()},
                          {QStringLiteral("AUFBESTVORSPANN"), vorspann},
                          {QStringLiteral("AUFBESTNACHSPANN"), nachspann}};
        for (const QString& f : Artflaggen)
            werte.insert(f, f == Art.Flagge ? QStringLiteral("J") : QStringLiteral("N"));
        // Columns and placeholders come from the same key list, so they agree in count and order,
        // e.g. "ADRESSE_VERSION" beside ":ADRESSE_VERSION". A further column needs just one more
        // entry in werte.
        QStringList spalten = werte.keys();
        QStringList parameter;
        for (const QString& s : spalten)
            parameter << QLatin1Char(':') + s;
        ausfuehren(T,
                   QStringLiteral("insert into AUFSTAMM (") + spalten.join(QStringLiteral(", "))
                       + QStringLiteral(") values (") + parameter.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   werte);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Fehler beim Anlegen des Auftrags.\r\n"), e);
    }
    // Comes after festschreiben, so the process chain is not pointed at an order whose insert
    // failed. Clearing Aktiv keeps the next order created with the same object from being linked
    // to this chain as well.
    if (Vorgang && Vorgang->Aktiv && _dataGlobal) {
        Vorgang->BelegNr = QString::number(nr);
        Vorgang->PosNr = 1;
        _dataGlobal->_Vorgang_Ziel_Beleg_Setzen(*Vorgang);
        Vorgang->Aktiv = false;
    }
    return nr;
}

// --- customer and addresses ----------------------------------------------------------------------

QString TAuftragskopf::Plz_Ort(const QString& Land, const QString& Plz, const QString& Ort)
{
    // "D", " 12345 " and "Ulm" give "D 12345 Ulm". The outer trim removes the blank left by an
    // empty Land or Ort; an empty Plz leaves two blanks in the middle.
    return (Land.trimmed() + QLatin1Char(' ') + Plz.trimmed() + QLatin1Char(' ') + Ort.trimmed()).trimmed();
}

TErgebnis<bool> TAuftragskopf::Kunde_Lesen(mv::db::Transaction* T, const QString& KundenNr, QVariantMap& Kunde)
{
    Kunde.clear();
    try {
        TransaktionsWaechter ta(gebunden(T));
        // Outer joins, so that a customer without responsible users still yields a row, with null
        // names. The aliases keep the user names apart from the customer's own NAME, which k.*
        // delivers too.
        auto q = abfrage(T,
                         QStringLiteral("select k.*, ua.NAME as USER_NAME_AV, uf.NAME as USER_NAME_FERTIGUNG from "
                                        "KUNDEN k left outer join USERDATEN ua on (ua.NUMMER = k.ZUSTAENDIG_AV) left "
                                        "outer join USERDATEN uf on (uf.NUMMER = k.ZUSTAENDIG_FERTIGUNG) where "
                                        "k.KUNDENNR = :iKdNr"),
                         {{QStringLiteral("iKdNr"), KundenNr.trimmed()}});
        q->open();
        // Keys are stored in upper case because Kunde_Eintragen looks them up that way and
        // QVariantMap distinguishes case.
        if (!q->eof())
            for (mv::db::Field* f : q->fields())
                Kunde.insert(f->fieldName().toUpper(), f->value());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The failure may come after some columns were copied; a half-filled row must not reach
        // the caller.
        Kunde.clear();
        return fehler(QStringLiteral("Problem beim Lesen der Kundendaten.\r\n"), e);
    }
    // A row found has at least one column, so an empty map means that no customer has this number.
    return !Kunde.isEmpty();
}

void TAuftragskopf::Kunde_Eintragen(mv::db::DataSet& Kopf, const QVariantMap& Kunde, int StandardWaehrung)
{
    setzen(Kopf, "LIEFAD_ANREDE", Kunde.value(QStringLiteral("ANREDE")));
    setzen(Kopf, "NAME", Kunde.value(QStringLiteral("NAME")));
    setzen(Kopf, "BEZEICHNUNG", Kunde.value(QStringLiteral("BEZEICHNUNG")));
    setzen(Kopf, "STRASSE", Kunde.value(QStringLiteral("STRASSE")));
    // The joined line is made from the same three parts that are stored singly below. With
    // ADRESSE_VERSION 1 the form rebuilds it from them before each post (kopfVorPost).
    Kopf.fieldByName(QStringLiteral("PLZ_ORT"))
        .setAsString(Plz_Ort(text(Kunde, "LAND"), text(Kunde, "PLZ"), text(Kunde, "ORT")));
    Kopf.fieldByName(QStringLiteral("LAND")).setAsString(text(Kunde, "LAND").trimmed());
    Kopf.fieldByName(QStringLiteral("PLZ")).setAsString(text(Kunde, "PLZ").trimmed());
    setzen(Kopf, "ORT", Kunde.value(QStringLiteral("ORT")));
    Kopf.fieldByName(QStringLiteral("ADRESSE_VERSION")).setAsInteger(1);
    setzen(Kopf, "KOMPLETTLIEFERUNG", Kunde.value(QStringLiteral("KOMPLETTLIEFERUNG")));
    // Needs the number and the joined user name; if either is missing, the head keeps the person
    // it has. ZUSTAENDIG stores the name, whereas ZUSTAENDIG_FERTIGUNG below stores the number.
    if (zahl(Kunde, "ZUSTAENDIG_AV") > 0 && !text(Kunde, "USER_NAME_AV").isEmpty())
        Kopf.fieldByName(QStringLiteral("ZUSTAENDIG")).setAsString(text(Kunde, "USER_NAME_AV"));
    if (zahl(Kunde, "ZUSTAENDIG_FERTIGUNG") > 0 && !text(Kunde, "USER_NAME_FERTIGUNG").isEmpty())
        Kopf.fieldByName(QStringLiteral("ZUSTAENDIG_FERTIGUNG")).setAsInteger(zahl(Kunde, "ZUSTAENDIG_FERTIGUNG"));
    Kopf.fieldByName(QStringLiteral("RECHADRESS")).setAsInteger(zahl(Kunde, "DEFAULT_RECHNUNGSADRESSE"));
    setzen(Kopf, "VERSANDTERMIN", Kunde.value(QStringLiteral("VERSANDTERMIN")));
    const QVariant waehrung = Kunde.value(QStringLiteral("WAEHRUNGNR"));
    // The default replaces a null or missing currency, not a stored 0: with StandardWaehrung 1,
    // null becomes 1 and 0 stays 0.
    Kopf.fieldByName(QStringLiteral("WAEHRUNGNR"))
        .setAsInteger(waehrung.isNull() || !waehrung.isValid() ? StandardWaehrung : waehrung.toInt());
    // These columns bear the same name in the customer's row and in the head, so one name serves
    // both sides; a null at the customer empties the head's field.
    for (const char* f : {"VERSANDARTNR", "LIEFERBEDNR", "ZAHLZIELNR", "VERTRETERNR"})
        setzen(Kopf, f, Kunde.value(QLatin1String(f)));
}

TErgebnis<bool> TAuftragskopf::Lieferadresse_Lesen(mv::db::Transaction* T, int Nummer, QVariantMap& Adresse)
{
    Adresse.clear();
    try {
        TransaktionsWaechter ta(gebunden(T));
        auto q = abfrage(T, QStringLiteral("select * from KDLIEFAD where NUMMER = :iNummer"),
                         {{QStringLiteral("iNummer"), Nummer}});
        q->open();
        // Same upper-case copy as in Kunde_Lesen, since Lieferadresse_Eintragen looks the columns
        // up in capitals.
        if (!q->eof())
            for (mv::db::Field* f : q->fields())
                Adresse.insert(f->fieldName().toUpper(), f->value());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        Adresse.clear();
        return fehler(QStringLiteral("Problem beim Lesen der Lieferadresse.\r\n"), e);
    }
    return !Adresse.isEmpty();
}

void TAuftragskopf::Lieferadresse_Eintragen(mv::db::DataSet& Kopf, int Nummer, const QVariantMap& Adresse)
{
    // The number is written as given, whether or not Adresse holds a row, so ask
    // Lieferadresse_Lesen first and go on when it answers true.
    Kopf.fieldByName(QStringLiteral("LIEFADNR")).setAsInteger(Nummer);
    setzen(Kopf, "LIEFAD_ANREDE", Adresse.value(QStringLiteral("ANREDE")));
    setzen(Kopf, "LIEFAD_NAME", Adresse.value(QStringLiteral("NAME")));
    setzen(Kopf, "LIEFAD_BEZEICHNUNG", Adresse.value(QStringLiteral("BEZEICHNUNG")));
    setzen(Kopf, "LIEFAD_STRASSE", Adresse.value(QStringLiteral("STRASSE")));
    Kopf.fieldByName(QStringLiteral("LIEFAD_LAND")).setAsString(text(Adresse, "LAND").trimmed());
    Kopf.fieldByName(QStringLiteral("LIEFAD_PLZ")).setAsString(text(Adresse, "PLZ").trimmed());
    Kopf.fieldByName(QStringLiteral("LIEFAD_ORT")).setAsString(text(Adresse, "ORT").trimmed());
    Kopf.fieldByName(QStringLiteral("LIEFAD_PLZ_ORT"))
        .setAsString(Plz_Ort(text(Adresse, "LAND"), text(Adresse, "PLZ"), text(Adresse, "ORT")));
}

void TAuftragskopf::Lieferadresse_Leeren(mv::db::DataSet& Kopf)
{
    // "No delivery address" is the number 0, not null, while the text fields are really emptied to
    // null.
    Kopf.fieldByName(QStringLiteral("LIEFADNR")).setAsInteger(0);
    for (const char* f : {"LIEFAD_ANREDE", "LIEFAD_NAME", "LIEFAD_BEZEICHNUNG", "LIEFAD_STRASSE", "LIEFAD_PLZ_ORT",
                          "LIEFAD_LAND", "LIEFAD_PLZ", "LIEFAD_ORT"})
        Kopf.fieldByName(QLatin1String(f)).clear();
}

TErgebnis<bool> TAuftragskopf::Bestellnummer_Vorhanden(mv::db::Transaction* T, const QString& BestellNr, int AuftragNr)
{
    try {
        TransaktionsWaechter ta(gebunden(T));
        // count(*) yields one row even without a match, so "none" arrives as 0. The order's own
        // number is left out, otherwise a saved order would report itself as its duplicate.
        const int n = wert(T,
                           QStringLiteral("select count(*) from AUFSTAMM A where A.BESTELLNR = :BestellNr and "
                                          "A.AUFTRAGNR <> :iAuftragNr"),
                           {{QStringLiteral("BestellNr"), BestellNr}, {QStringLiteral("iAuftragNr"), AuftragNr}})
                          .toInt();
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Problem bei Prüfung auf doppelte Bestellnummern\r\n"), e);
    }
}
