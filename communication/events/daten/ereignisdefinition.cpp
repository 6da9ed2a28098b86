/*
 * Reads and edits the stored definition of events: the event itself in EREIGDEF, its parameters in
 * EREIGPARAM, its reactions in EREIGREAKTION and their conditions in EREIGBEDINGUNG. Lists are
 * fetched through lesen, while saves and deletes run as a lambda inside _Transaktion_Ausfuehren,
 * and both use the one transaction ta_Def. A row with a number of 0 or less counts as new: its
 * save draws a number and inserts, otherwise it updates. The children need the number of their
 * parent, so the definition is saved first, then its reactions and parameters, then the conditions
 * of a reaction.
 */
#include "communication/events/daten/ereignisdefinition.h"

#include <QRegularExpression>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

namespace {

// Flags are stored as J or N. The readers differ on other content: AKTIV counts as set unless it
// is N, the remaining flags only when they are J.
QString jn(bool b)
{
    return b ? QStringLiteral("J") : QStringLiteral("N");
}

// the definition's notice: its reactions and parameters are told as a change
// of their definition, whose list shows them
void definitionMelden(mv::db::Transaction* t, int Nummer, TAenderung::Art Art, const QObject* Absender)
{
    // The guard works on the transaction the caller already has running and does not commit here,
    // so the notice belongs to the same unit of work as the change. Call this only from within the
    // lambda of _Transaktion_Ausfuehren, as the methods below do.
    TransaktionsWaechter ta(t);
    ta.melden(aenderung::tabellenNotiz(QStringLiteral("EREIGDEF"), QString::number(Nummer), Art, Absender));
}

// the rows of a select, each read by `zeile`
template <class T, class F>
QList<T> lesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte, F zeile)
{
    // `zeile` receives a function that maps a column name to the field of the current row, so one
    // loop serves all row types. The rows are copied into the list before the commit, which means
    // callers hold no cursor and no open transaction. A select without rows gives an empty list.
    QList<T> l;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto q = abfrage(t, sql, werte);
    q->open();
    for (; !q->eof(); q->next())
        l.append(zeile([&](const char* n) { return q->fieldByName(QLatin1String(n)); }));
    // The query is closed before the commit, since its rows are read under this transaction. An
    // exception further up skips both lines and leaves the ending to the guard.
    q->close();
    ta.festschreiben();
    return l;
}

} // namespace

TEreignisDefinition::TEreignisDefinition(QObject* owner) : QObject(owner)
{
    // The one transaction object of this class; the const list methods and the writing methods
    // share it, so a read must be finished before a write starts.
    ta_Def = neueTransaktion(this, QStringLiteral("ta_Def"));
}

int TEreignisDefinition::nummer()
{
    // One counter serves definitions, reactions, parameters and conditions alike, so consecutive
    // numbers within one table are not to be expected.
    return naechsteNummer(gebunden(ta_Def), QStringLiteral("EREIGDEF_NEXTNUMMER"), TransaktionsBeginn::Neu);
}

// --- definitions -------------------------------------------------------------------------------

QList<TEreigDefZeile> TEreignisDefinition::definitionen(const QString& Modul) const
{
    // The condition on NUMMER gives the statement a where clause in any case, so the module filter
    // can simply be appended with "and". An empty Modul lists the definitions of all modules.
    QString sql = QStringLiteral("select E.* from EREIGDEF E where E.NUMMER is not null");
    QVariantMap werte;
    if (!Modul.isEmpty()) {
        sql += QStringLiteral(" and E.MODUL = :MODUL");
        werte.insert(QStringLiteral("MODUL"), Modul);
    }
    sql += QStringLiteral(" order by E.MODUL, E.EREIGNISBEZ");
    // The values are assigned by position, so their order here must follow the order of the fields
    // in TEreigDefZeile. A change to that struct has to be repeated here.
    return lesen<TEreigDefZeile>(ta_Def, sql, werte, [](auto f) {
        return TEreigDefZeile{f("NUMMER").asInteger(), f("MODUL").asString(),  f("EREIGNISBEZ").asString(),
                              f("EREIGNISINFO").asString(), f("TYP").asString(), f("AKTIV").asString() != QLatin1String("N")};
    });
}

// Only fills in defaults: nothing is stored and no number is drawn before definitionSpeichern.
// Without a module the definition goes to BASIS.
TEreigDefZeile TEreignisDefinition::neueDefinition(const QString& Modul)
{
    TEreigDefZeile z;
    z.Modul = Modul.isEmpty() ? QStringLiteral("BASIS") : Modul;
    z.Typ = QStringLiteral("Interbase");
    return z;
}

TErgebnis<int> TEreignisDefinition::definitionSpeichern(TEreigDefZeile& Zeile, bool Admin)
{
    // Creating a definition is reserved to admin mode and ends as a cancel without a message.
    // Changing an existing one passes for everybody.
    if (Zeile.Nummer <= 0 && !Admin)
        return TErgebnis<>::Abgebrochen();
    // Trimming serves the check only: a name of blanks is refused, but an accepted name is stored
    // just as it was entered.
    if (Zeile.EreignisBez.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie die Bezeichnung des Ereignisses an."));
    const bool neu = Zeile.Nummer <= 0;
    // The number is kept in a local variable until the transaction has succeeded. If the insert
    // fails, Zeile keeps its old number, still counts as new and can be saved again.
    int nr = Zeile.Nummer;
    auto r = _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Speichern der Ereignisdefinition."), [&] {
        if (neu)
            nr = nummer();
        // One map serves both statements, so the placeholder names in the insert and the update
        // must match these keys.
        const QVariantMap w{{QStringLiteral("NR"), nr},
                            {QStringLiteral("MODUL"), Zeile.Modul},
                            {QStringLiteral("BEZ"), Zeile.EreignisBez},
                            {QStringLiteral("INFO"), Zeile.EreignisInfo},
                            {QStringLiteral("TYP"), Zeile.Typ},
                            {QStringLiteral("AKTIV"), jn(Zeile.Aktiv)}};
        ausfuehren(ta_Def,
                   neu ? QStringLiteral("insert into EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, EREIGNISINFO, TYP, AKTIV) "
                                        "values (:NR, :MODUL, :BEZ, :INFO, :TYP, :AKTIV)")
                       : QStringLiteral("update EREIGDEF set MODUL = :MODUL, EREIGNISBEZ = :BEZ, EREIGNISINFO = :INFO, "
                                        "TYP = :TYP, AKTIV = :AKTIV where NUMMER = :NR"),
                   w);
        definitionMelden(ta_Def, nr, neu ? TAenderung::Neu : TAenderung::Geaendert, this);
    });
    if (!r)
        return r;
    // Reached only after success; from here on the caller's row counts as existing and its next
    // save becomes an update.
    Zeile.Nummer = nr;
    return nr;
}

TErgebnis<> TEreignisDefinition::definitionLoeschen(int Nummer, bool Admin)
{
    // Unlike the refused creation above, this refusal carries a text for the user, and it comes
    // before any database access.
    if (!Admin)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Löschen ist nur im Admin-Modus erlaubt!"));
    return _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Löschen der Ereignisdefinition."), [&] {
        ausfuehren(ta_Def, QStringLiteral("delete from EREIGDEF where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
        definitionMelden(ta_Def, Nummer, TAenderung::Geloescht, this);
    });
}

// --- reactions ---------------------------------------------------------------------------------

QList<TEreigReaktion> TEreignisDefinition::reaktionen(int EreignisNr) const
{
    return lesen<TEreigReaktion>(
        ta_Def, QStringLiteral("select * from EREIGREAKTION where EREIGNISNR = :NR order by NUMMER"),
        {{QStringLiteral("NR"), EreignisNr}}, [](auto f) {
            TEreigReaktion r;
            // Strict test for J: an empty or unknown value reads as false. AKTIV below is tested
            // the other way round, so a reaction without that flag is active.
            const auto j = [&](const char* n) { return f(n).asString() == QLatin1String("J"); };
            r.Nummer = f("NUMMER").asInteger();
            r.EreignisNr = f("EREIGNISNR").asInteger();
            r.Aktiv = f("AKTIV").asString() != QLatin1String("N");
            r.Typ = f("TYP").asString();
            r.AufgEmpfaenger = f("AUFG_EMPFAENGER").asString();
            r.AufgTerminText = f("AUFG_TERMIN_TEXT").asString();
            r.AufgTageTermin = f("AUFG_TAGETERMIN").asInteger();
            r.AufgAufgabeKz = f("AUFG_AUFGABE_KZ").asInteger();
            r.AufgBetreffKz = f("AUFG_BETREFF_KZ").asInteger();
            r.AufgBetreffText = f("AUFG_BETREFF_TEXT").asString();
            r.AufgAufgabeText = f("AUFG_AUFGABE_TEXT").asString();
            r.AufgArt = f("AUFG_ART").asString();
            r.AufgKeineDuplikate = j("AUFG_KEINEDUPLIKATE");
            r.AufgParamId = f("AUFG_PARAMID").asString();
            r.ProtokollText = f("PROTOKOLL_TEXT").asString();
            r.HinweisText = f("HINWEIS_TEXT").asString();
            r.EmailEmpfaenger = f("EMAIL_EMPFAENGER").asString();
            r.EmailBetreff = f("EMAIL_BETREFF").asString();
            r.EmailText = f("EMAIL_TEXT").asString();
            const QString anhang = f("EMAIL_ANHANG").asString();
            // The attachments sit in one text column, one per line. Both line endings are accepted
            // and blank lines dropped: "a.pdf\r\n\r\nb.pdf" gives two entries. reaktionSpeichern
            // splits the stored text in the same way for its comparison, so the two places must
            // change together.
            r.EmailAnhang = anhang.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
            r.Fragen = j("FRAGEN");
            r.EmailHinweisZeigen = j("EMAIL_HINWEIS_ZEIGEN");
            r.BedingungCheck = j("BEDINGUNG_CHECK");
            r.BedingungAndOr = f("BEDINGUNG_ANDOR").asString();
            r.IdText = f("IDTEXT").asString();
            return r;
        });
}

// Presets depend on the type: a task starts with the task kind "Aufgabe", an e-mail reaction with
// its hint switched on. Nothing is stored until reaktionSpeichern.
TEreigReaktion TEreignisDefinition::neueReaktion(int EreignisNr, const QString& Typ)
{
    TEreigReaktion r;
    r.EreignisNr = EreignisNr;
    r.Typ = Typ;
    if (Typ == QLatin1String("Aufgabe"))
        r.AufgArt = QStringLiteral("Aufgabe");
    r.EmailHinweisZeigen = Typ == QLatin1String("eMail");
    return r;
}

// Picks the text that identifies a reaction, depending on its type: the recipient for tasks and
// e-mails, the message itself for log rows and notices. A type not named here keeps the label it
// already has.
QString TEreignisDefinition::idText(const TEreigReaktion& R)
{
    if (R.Typ == QLatin1String("Aufgabe"))
        return R.AufgEmpfaenger;
    if (R.Typ == QLatin1String("Protokoll"))
        return R.ProtokollText;
    if (R.Typ == QLatin1String("Hinweis"))
        return R.HinweisText;
    if (R.Typ == QLatin1String("eMail"))
        return R.EmailEmpfaenger;
    return R.IdText;
}

TErgebnis<int> TEreignisDefinition::reaktionSpeichern(TEreigReaktion& R, bool Admin)
{
    // The refusals all come before the saving transaction, so a refused reaction leaves the tables
    // and R untouched. Which fields are required depends on the type.
    if (R.EreignisNr <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es wurde kein Ereignis ausgewählt!"));
    // Preventing duplicate tasks relies on a parameter ID to recognise them by, so the option is
    // refused while that field is blank.
    if (R.Typ == QLatin1String("Aufgabe") && R.AufgKeineDuplikate && R.AufgParamId.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Mehrfachaufgaben verhindern: Bitte geben Sie mindestens eine Parameter-ID an."));
    if (R.Typ == QLatin1String("Aufgabe") && R.AufgEmpfaenger.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("bitte Empfänger angeben!"));
    if (R.Typ == QLatin1String("Hinweis") && R.HinweisText.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("bitte Hinweistext angeben!"));
    const bool neu = R.Nummer <= 0;
    // Outside admin mode the attachments must equal the stored ones. A new reaction has none
    // stored, so it can only be saved with an empty list; the same holds for a number that no
    // longer exists.
    if (!Admin) {
        const QList<QString> zeilen =
            neu ? QList<QString>()
                : lesen<QString>(ta_Def, QStringLiteral("select EMAIL_ANHANG from EREIGREAKTION where NUMMER = :NR"),
                                 {{QStringLiteral("NR"), R.Nummer}}, [](auto f) { return f("EMAIL_ANHANG").asString(); });
        const QStringList gespeichert =
            zeilen.isEmpty() ? QStringList()
                             : zeilen.first().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        // The lists are compared entry by entry including their order: with "a.pdf" and "b.pdf"
        // stored, passing "b.pdf" before "a.pdf" is refused as a change.
        if (gespeichert != R.EmailAnhang)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Anhänge einer E-Mail-Reaktion können nur im Admin-Modus "
                                                         "geändert werden."));
    }
    int nr = R.Nummer;
    // The label is cut to its first 50 characters, so a notice of 70 characters is identified by
    // its first 50. It is worked out once and used both for the row and for R.
    const QString id = idText(R).left(50);
    auto e = _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Speichern der Ereignis-Reaktion."), [&] {
        if (neu)
            nr = nummer();
        // The keys are the column names themselves, because the statement is built from them; a
        // further column needs only an entry here and its reading in reaktionen. The two KZ codes
        // are written as null when they are 0 or less. BEDINGUNG_CHECK and BEDINGUNG_ANDOR are
        // written from R as well, although the condition methods below also set them.
        const QVariantMap w{{QStringLiteral("NUMMER"), nr},
                            {QStringLiteral("EREIGNISNR"), R.EreignisNr},
                            {QStringLiteral("AKTIV"), jn(R.Aktiv)},
                            {QStringLiteral("TYP"), R.Typ},
                            {QStringLiteral("AUFG_EMPFAENGER"), R.AufgEmpfaenger},
                            {QStringLiteral("AUFG_TERMIN_TEXT"), R.AufgTerminText},
                            {QStringLiteral("AUFG_TAGETERMIN"), R.AufgTageTermin},
                            {QStringLiteral("AUFG_AUFGABE_KZ"), R.AufgAufgabeKz > 0 ? QVariant(R.AufgAufgabeKz) : QVariant()},
                            {QStringLiteral("AUFG_BETREFF_KZ"), R.AufgBetreffKz > 0 ? QVariant(R.AufgBetreffKz) : QVariant()},
                            {QStringLiteral("AUFG_BETREFF_TEXT"), R.AufgBetreffText},
                            {QStringLiteral("AUFG_AUFGABE_TEXT"), R.AufgAufgabeText},
                            {QStringLiteral("AUFG_ART"), R.AufgArt},
                            {QStringLiteral("AUFG_KEINEDUPLIKATE"), jn(R.AufgKeineDuplikate)},
                            {QStringLiteral("AUFG_PARAMID"), R.AufgParamId},
                            {QStringLiteral("PROTOKOLL_TEXT"), R.ProtokollText},
                            {QStringLiteral("HINWEIS_TEXT"), R.HinweisText},
                            {QStringLiteral("EMAIL_EMPFAENGER"), R.EmailEmpfaenger},
                            {QStringLiteral("EMAIL_BETREFF"), R.EmailBetreff},
                            {QStringLiteral("EMAIL_TEXT"), R.EmailText},
                            {QStringLiteral("EMAIL_ANHANG"), R.EmailAnhang.join(QStringLiteral("\r\n"))},
                            {QStringLiteral("FRAGEN"), jn(R.Fragen)},
                            {QStringLiteral("EMAIL_HINWEIS_ZEIGEN"), jn(R.EmailHinweisZeigen)},
                            {QStringLiteral("BEDINGUNG_CHECK"), jn(R.BedingungCheck)},
                            {QStringLiteral("BEDINGUNG_ANDOR"), R.BedingungAndOr},
                            {QStringLiteral("IDTEXT"), id}};
        // Filled in one pass over the map, so column and placeholder stand at the same position in
        // both lists. The key AKTIV yields "AKTIV", ":AKTIV" and "AKTIV = :AKTIV".
        QStringList spalten, marken, setzen;
        for (auto it = w.cbegin(); it != w.cend(); ++it) {
            spalten << it.key();
            marken << QLatin1Char(':') + it.key();
            // In the update NUMMER only selects the row, so it is kept out of the set list.
            if (it.key() != QLatin1String("NUMMER"))
                setzen << it.key() + QStringLiteral(" = :") + it.key();
        }
        ausfuehren(ta_Def,
                   neu ? QStringLiteral("insert into EREIGREAKTION (%1) values (%2)")
                             .arg(spalten.join(QStringLiteral(", ")), marken.join(QStringLiteral(", ")))
                       : QStringLiteral("update EREIGREAKTION set %1 where NUMMER = :NUMMER")
                             .arg(setzen.join(QStringLiteral(", "))),
                   w);
        definitionMelden(ta_Def, R.EreignisNr, TAenderung::Geaendert, this);
    });
    if (!e)
        return e;
    // The caller's reaction takes over the number and the shortened label only after success, so
    // it then shows what was stored.
    R.Nummer = nr;
    R.IdText = id;
    return nr;
}

TErgebnis<> TEreignisDefinition::reaktionLoeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Löschen der Ereignis-Reaktion."), [&] {
        // The definition's number has to be read before the delete, as the row that holds it is
        // gone afterwards. An unknown reaction number yields no value here, deletes nothing and
        // sends no notice.
        const QVariant def = wert(ta_Def, QStringLiteral("select EREIGNISNR from EREIGREAKTION where NUMMER = :NR"),
                                  {{QStringLiteral("NR"), Nummer}});
        ausfuehren(ta_Def, QStringLiteral("delete from EREIGREAKTION where NUMMER = :NR"),
                   {{QStringLiteral("NR"), Nummer}});
        if (def.isValid() && !def.isNull())
            definitionMelden(ta_Def, def.toInt(), TAenderung::Geaendert, this);
    });
}

// --- parameters --------------------------------------------------------------------------------

QList<TEreigParamZeile> TEreignisDefinition::parameter(int EreignisNr) const
{
    return lesen<TEreigParamZeile>(
        ta_Def, QStringLiteral("select * from EREIGPARAM where EREIGNISNR = :NR order by FELDBEZ"),
        {{QStringLiteral("NR"), EreignisNr}}, [](auto f) {
            // Assigned by position: the last two are both flags, recipient before due date, so
            // swapping them would compile without complaint and exchange their meaning.
            return TEreigParamZeile{f("NUMMER").asInteger(),   f("EREIGNISNR").asInteger(), f("FELDBEZ").asString(),
                                    f("FELDTYP").asString(),   f("FELD").asString(),        f("HERKUNFT").asString(),
                                    f("FUEREMPFAENGER").asString() == QLatin1String("J"),
                                    f("FUERTERMIN").asString() == QLatin1String("J")};
        });
}

TErgebnis<int> TEreignisDefinition::parameterSpeichern(TEreigParamZeile& P)
{
    if (P.EreignisNr <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es wurde kein Ereignis ausgewählt!"));
    // Same pattern as for definitions: the number is drawn inside the transaction and handed to P
    // only once it has succeeded.
    const bool neu = P.Nummer <= 0;
    int nr = P.Nummer;
    auto e = _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Speichern des Parameters."), [&] {
        if (neu)
            nr = nummer();
        const QVariantMap w{{QStringLiteral("NR"), nr},           {QStringLiteral("EREIGNISNR"), P.EreignisNr},
                            {QStringLiteral("BEZ"), P.FeldBez},   {QStringLiteral("TYP"), P.FeldTyp},
                            {QStringLiteral("FELD"), P.Feld},     {QStringLiteral("HERKUNFT"), P.Herkunft},
                            {QStringLiteral("EMPF"), jn(P.FuerEmpfaenger)}, {QStringLiteral("TERMIN"), jn(P.FuerTermin)}};
        // The update leaves EREIGNISNR alone although the map carries it, so a saved parameter
        // cannot be moved to another event this way. That number still decides which definition
        // the notice names.
        ausfuehren(ta_Def,
                   neu ? QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELDBEZ, FELDTYP, FELD, HERKUNFT, "
                                        "FUEREMPFAENGER, FUERTERMIN) values (:NR, :EREIGNISNR, :BEZ, :TYP, :FELD, "
                                        ":HERKUNFT, :EMPF, :TERMIN)")
                       : QStringLiteral("update EREIGPARAM set FELDBEZ = :BEZ, FELDTYP = :TYP, FELD = :FELD, HERKUNFT = "
                                        ":HERKUNFT, FUEREMPFAENGER = :EMPF, FUERTERMIN = :TERMIN where NUMMER = :NR"),
                   w);
        definitionMelden(ta_Def, P.EreignisNr, TAenderung::Geaendert, this);
    });
    if (!e)
        return e;
    P.Nummer = nr;
    return nr;
}

TErgebnis<> TEreignisDefinition::parameterLoeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Löschen des Parameters."), [&] {
        // As with reactions, the owning definition is looked up while the row still exists,
        // because the notice is sent under its number.
        const QVariant def = wert(ta_Def, QStringLiteral("select EREIGNISNR from EREIGPARAM where NUMMER = :NR"),
                                  {{QStringLiteral("NR"), Nummer}});
        ausfuehren(ta_Def, QStringLiteral("delete from EREIGPARAM where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
        if (def.isValid() && !def.isNull())
            definitionMelden(ta_Def, def.toInt(), TAenderung::Geaendert, this);
    });
}

// --- conditions --------------------------------------------------------------------------------

QList<TEreigBedingungZeile> TEreignisDefinition::bedingungen(int ReaktionNr) const
{
    return lesen<TEreigBedingungZeile>(
        ta_Def, QStringLiteral("select * from EREIGBEDINGUNG where REAKTIONNR = :NR order by NUMMER"),
        {{QStringLiteral("NR"), ReaktionNr}}, [](auto f) {
            return TEreigBedingungZeile{f("NUMMER").asInteger(), f("REAKTIONNR").asInteger(), f("BEDINGUNG").asString()};
        });
}

TErgebnis<int> TEreignisDefinition::bedingungSpeichern(TEreigBedingungZeile& B)
{
    // A condition refers to its reaction by number, so a reaction that has not been saved yet
    // cannot take one.
    if (B.ReaktionNr <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte speichern Sie zuerst die Reaktion."));
    const bool neu = B.Nummer <= 0;
    int nr = B.Nummer;
    auto e = _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Speichern der Bedingung."), [&] {
        if (neu)
            nr = nummer();
        const QVariantMap w{{QStringLiteral("NR"), nr}, {QStringLiteral("R"), B.ReaktionNr},
                            {QStringLiteral("B"), B.Bedingung}};
        // An existing condition only changes its text; its reaction stays as stored, whatever
        // ReaktionNr says.
        ausfuehren(ta_Def,
                   neu ? QStringLiteral("insert into EREIGBEDINGUNG (NUMMER, REAKTIONNR, BEDINGUNG) values (:NR, :R, :B)")
                       : QStringLiteral("update EREIGBEDINGUNG set BEDINGUNG = :B where NUMMER = :NR"),
                   w);
        // A reaction with conditions carries the mark J in BEDINGUNG_CHECK. Setting it in the same
        // transaction keeps condition and mark together: either both are stored or neither is.
        ausfuehren(ta_Def, QStringLiteral("update EREIGREAKTION set BEDINGUNG_CHECK = 'J' where NUMMER = :R"),
                   {{QStringLiteral("R"), B.ReaktionNr}});
    });
    if (!e)
        return e;
    B.Nummer = nr;
    return nr;
}

TErgebnis<> TEreignisDefinition::bedingungLoeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Löschen der Bedingung."), [&] {
        // Read before the delete, since the mark of this reaction may have to be cleared
        // afterwards.
        const QVariant r = wert(ta_Def, QStringLiteral("select REAKTIONNR from EREIGBEDINGUNG where NUMMER = :NR"),
                                {{QStringLiteral("NR"), Nummer}});
        ausfuehren(ta_Def, QStringLiteral("delete from EREIGBEDINGUNG where NUMMER = :NR"),
                   {{QStringLiteral("NR"), Nummer}});
        // The mark is cleared only when no condition is left, which is why this has to run after
        // the delete. With two conditions, deleting the first leaves J in place and deleting the
        // second sets N.
        if (r.isValid())
            ausfuehren(ta_Def,
                       QStringLiteral("update EREIGREAKTION set BEDINGUNG_CHECK = 'N' where NUMMER = :R and not exists "
                                      "(select 1 from EREIGBEDINGUNG B where B.REAKTIONNR = :R)"),
                       {{QStringLiteral("R"), r}});
    });
}

// Only the exact text ODER is stored as such; anything else, lower case and empty text included,
// becomes UND. Just this one column of the reaction is written.
TErgebnis<> TEreignisDefinition::verknuepfungSpeichern(int ReaktionNr, const QString& AndOr)
{
    return _Transaktion_Ausfuehren(ta_Def, QStringLiteral("Fehler beim Speichern der Ereignis-Reaktion."), [&] {
        ausfuehren(ta_Def, QStringLiteral("update EREIGREAKTION set BEDINGUNG_ANDOR = :A where NUMMER = :R"),
                   {{QStringLiteral("A"), AndOr == QLatin1String("ODER") ? QStringLiteral("ODER") : QStringLiteral("UND")},
                    {QStringLiteral("R"), ReaktionNr}});
    });
}

QString TEreignisDefinition::einfuegen(const QString& Text, int Position, const QString& Label)
{
    QString t = Text;
    // The position is limited to the text: for "Hallo" with its 5 characters, 9 becomes 5 and
    // appends, and -1 becomes 0 and prepends. Without the upper limit QString::insert would fill
    // the gap with blanks. The cast gives qBound three values of the same type.
    t.insert(qBound(0, Position, int(t.size())), Label);
    return t;
}
