/*
 * Provides five settings pages over simple tables: booking reasons, discount groups, shipping
 * modes, delivery terms and accounting accounts. They share one pattern: the constructor makes the
 * buttons, sets up a single list and then hangs handlers on its query for new rows and, where
 * needed, for checks before posting. Hinzufuegen appends a row and leaves the saving for later,
 * while Loeschen asks, deletes and saves at once. Liste() stands for the query of that list,
 * Liste(0) for its whole entry with the grid, so neither can be used before Liste_Einrichten has
 * run.
 */
#include "admin/settings/seiten_stammtabellen.h"

#include <QPushButton>

#include "admin/settings/formularaufruf.h"
#include "core/data/datenzugriff.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

namespace {

// Reads a field of the current row as text; callers make sure with hatZeilen that there is a row.
QString text(const mv::db::Query* q, const char* feld)
{
    return q->fieldByName(QLatin1String(feld)).asString();
}

// True when there is a current row to work on. Null and closed queries are sorted out before
// isEmpty is asked; the cast is there because isEmpty cannot be called on a const query.
bool hatZeilen(const mv::db::Query* q)
{
    return q && q->active() && !const_cast<mv::db::Query*>(q)->isEmpty();
}

} // namespace

// --- booking reasons ----------------------------------------------------------------

TFSystemEinstellungBuchGrund::TFSystemEinstellungBuchGrund(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungBuchGrund"),
                          QStringLiteral("Konfiguration - Buchungsgründe"))
{
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    // The columns Nummer and Interne Verwendung are the two that onNewRecord fills; the user
    // supplies the name.
    Liste_Einrichten("qry_Liste", QStringLiteral("select l.* from lagerbuchungsgrund l order by l.nummer"),
                     QStringLiteral("LAGERBUCHUNGSGRUND"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("INTERNEVERWENDUNG")},
                     QStringLiteral("Problem beim Öffnen der Tabelle Lagerbuchungsgründe."),
                     {{QStringLiteral("NUMMER"), QStringLiteral("Interne Nr."), false, {}, 10},
                      {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), true, {}, 26},
                      {QStringLiteral("INTERNEVERWENDUNG"), QStringLiteral("Interne Verwendung"), false,
                       QColor(234, 243, 247), 16}});
    Liste()->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("LAGERBUCHUNGSGRUND_NEXTNUMMER")));
        // New reasons start as not internal, so Loeschen will let them be deleted again; it
        // refuses those marked "J".
        d.fieldByName(QStringLiteral("INTERNEVERWENDUNG")).setAsString(QStringLiteral("N"));
    };
}

void TFSystemEinstellungBuchGrund::Hinzufuegen()
{
    if (Liste()->active())
        Liste()->append();
}

// The refusal of an internal reason comes before the question, so the user is not asked about
// something that will not be done.
void TFSystemEinstellungBuchGrund::Loeschen()
{
    if (!hatZeilen(Liste()))
        return;
    // The name is read before anything is deleted, while the row is still the current one; both
    // messages use it.
    const QString name = text(Liste(), "BEZEICHNUNG");
    // Blanks and case do not matter here: "j " protects the reason just as "J" does. Any other
    // content, also an empty field, allows the deletion.
    if (text(Liste(), "INTERNEVERWENDUNG").trimmed().toUpper() == QLatin1String("J")) {
        mv::vcl::messageDlg(QStringLiteral("Das Löschen des Lagerbuchungsgrund \"") + name
                                + QStringLiteral("\" ist nicht erlaubt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!Loeschen_Fragen(QStringLiteral("Möchten Sie den Lagerbuchungsgrund "), name, QStringLiteral(" wirklich löschen?")))
        return;
    // The row leaves the list first and the save follows, so the deletion does not wait for the
    // user's next save.
    Liste()->deleteRecord();
    _Daten_Aktualisieren();
}

// --- discount groups ---------------------------------------------------------------------

TFSystemEinstellungRabattgruppen::TFSystemEinstellungRabattgruppen(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungRabattgruppen"),
                          QStringLiteral("Einstellungen - Rabattgruppen"))
{
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    // There is no onNewRecord handler on this page: the key RABATTGRUPPE is typed by the user,
    // which is why it needs the duplicate check below.
    const int i = Liste_Einrichten("qry_Liste", QStringLiteral("select r.* from rabattgruppen r order by r.rabattgruppe"),
                                   QStringLiteral("RABATTGRUPPEN"), QStringLiteral("RABATTGRUPPE"),
                                   {QStringLiteral("RABATTGRUPPE"), QStringLiteral("RABATTBEZ")},
                                   QStringLiteral("Problem beim Öffnen der Tabelle Rabattgruppen."),
                                   {{QStringLiteral("RABATTGRUPPE"), QStringLiteral("Rabattgruppe"), true, {}, 14},
                                    {QStringLiteral("RABATTBEZ"), QStringLiteral("Bezeichnung"), true, {}, 40}});
    // the posted row stays where it is
    Liste(i).Nach_Post_Aktualisieren = false;
    // the key is the user's: one that another row carries is refused before
    // the database would
    Liste()->beforePost = [this](mv::db::DataSet& d) {
        const mv::db::Field& f = d.fieldByName(QStringLiteral("RABATTGRUPPE"));
        // The key the row has in the database, or a null string for a new row, which has none yet.
        const QString alt = d.state() == mv::db::DataSetState::Insert ? QString() : d.oldValueOf(f).toString();
        // The count runs in the page's own transaction and so also sees rows that were posted
        // there but not yet committed.
        mv::db::Statement s(IBTransView->defaultDatabase(), IBTransView);
        // Counts other rows with the wanted key. Changing A to B asks for B apart from A, so an
        // existing B gives 1 and is refused. Saving A with only a new name asks for A apart from A
        // and gives 0. A new row A has no old key, so the first half of the bracket holds and an
        // existing A is counted. Without the exception for the old key, no existing row could be
        // posted again.
        s.setSql(QStringLiteral("select count(*) from RABATTGRUPPEN where RABATTGRUPPE = :NEU and "
                                "(:ALT is null or RABATTGRUPPE <> :ALT)"));
        s.paramByName(QStringLiteral("NEU")).setAsString(f.asString());
        // An empty QVariant is bound as null, which is what makes ":ALT is null" true for a new
        // row.
        s.paramByName(QStringLiteral("ALT")).setValue(alt.isNull() ? QVariant() : QVariant(alt));
        s.execQuery();
        const bool belegt = s.field(0).asInteger() > 0;
        // The result is fetched and the statement closed before the message, so no cursor stays
        // open while the user reads it.
        s.close();
        if (belegt) {
            mv::vcl::messageDlg(QStringLiteral("Die Rabattgruppe wird bereits verwendet, bitte geben Sie eine andere "
                                               "Bezeichnung für die Rabattgruppe an."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            // Stops the post; the row stays in edit mode with the entered key, ready to be
            // corrected.
            throw mv::db::Abort();
        }
    };
}

// The new row has an empty key until the user types one, and beforePost checks it on posting.
void TFSystemEinstellungRabattgruppen::Hinzufuegen()
{
    if (Liste()->active())
        Liste()->append();
}

void TFSystemEinstellungRabattgruppen::Loeschen()
{
    if (!hatZeilen(Liste()))
        return;
    // The question names the group by its designation, not by the key that identifies the row.
    if (!Loeschen_Fragen(QStringLiteral("Möchten Sie die Rabattgruppe "), text(Liste(), "RABATTBEZ"),
                         QStringLiteral(" wirklich löschen?")))
        return;
    Liste()->deleteRecord();
    _Daten_Aktualisieren();
}

// --- shipping modes ----------------------------------------------------------------------

TFSystemEinstellungVersandarten::TFSystemEinstellungVersandarten(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungVersandarten"),
                          QStringLiteral("Konfiguration - Versandarten"))
{
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    btn_Preisartikel = Knopf("btn_Preisartikel", QStringLiteral("Preisartikel ..."),
                             QStringLiteral("Preisartikel aus der Artikelliste wählen"), [this] { Preisartikel_Waehlen(); });
    // Sorted by the upper-case name, so "express" and "Express" stand together. NUMMER is loaded
    // as the key but has no grid column.
    Liste_Einrichten("qry_Liste", QStringLiteral("select v.* from versandarten v order by upper(v.bezeichnung)"),
                     QStringLiteral("VERSANDARTEN"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("BEZEICHNUNG_ENGLISCH"),
                      QStringLiteral("BETRAG"), QStringLiteral("PREISARTIKELNR")},
                     QStringLiteral("Problem beim Öffnen der Tabelle Versandarten."),
                     {{QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), true, {}, 40},
                      {QStringLiteral("BEZEICHNUNG_ENGLISCH"), QStringLiteral("Bezeichnung Englisch"), true, {}, 30},
                      {QStringLiteral("BETRAG"), QStringLiteral("Betrag"), true, {}, 10},
                      {QStringLiteral("PREISARTIKELNR"), QStringLiteral("Preisartikel-Nr."), true, {}, 20}});
    // Two decimals for the amount: 4.5 is shown as 4.50.
    if (auto* c = Liste(0).Grid->Columns().ColumnByName(QStringLiteral("BETRAG")))
        c->SetFormatString(QStringLiteral("0.00"));
    // Since the number is not visible in the grid, the user could not supply it; it has to be set
    // here for the row to have a key.
    Liste()->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("VERSANDARTEN_NEXTNUMMER")));
    };
}

void TFSystemEinstellungVersandarten::Hinzufuegen()
{
    if (Liste()->active())
        Liste()->append();
}

// With no row, or when the question is declined, nothing is changed or saved.
void TFSystemEinstellungVersandarten::Loeschen()
{
    if (!hatZeilen(Liste()))
        return;
    if (!Loeschen_Fragen(QStringLiteral("Möchten Sie die Versandart "), text(Liste(), "BEZEICHNUNG"),
                         QStringLiteral(" wirklich löschen?")))
        return;
    Liste()->deleteRecord();
    _Daten_Aktualisieren();
}

// Takes the number of an article picked from the article list into the current shipping mode and
// saves it. If the selection ends without a choice, the row is not even put into edit mode.
void TFSystemEinstellungVersandarten::Preisartikel_Waehlen()
{
    if (!hatZeilen(Liste()))
        return;
    QString nummer;
    if (!_Artikelliste_Auswahl(QStringLiteral("'Preisartikel'"), nummer))
        return;
    // A row already being edited or inserted is left in that state, so what the user has typed so
    // far is kept and saved together with the article number.
    if (!Liste()->isEditing())
        Liste()->edit();
    Liste()->fieldByName(QStringLiteral("PREISARTIKELNR")).setAsString(nummer);
    _Daten_Aktualisieren();
}

// --- delivery terms ----------------------------------------------------------------------

TFSystemEinstellungLieferbedingung::TFSystemEinstellungLieferbedingung(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungLieferbedingung"),
                          QStringLiteral("Konfiguration - Lieferbedingungen"))
{
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    // As with the shipping modes, the order ignores case and the key NUMMER is loaded without
    // being shown.
    Liste_Einrichten("qry_Liste", QStringLiteral("select l.* from lieferbed l order by upper(l.bezeichnung)"),
                     QStringLiteral("LIEFERBED"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("BEZEICHNUNG_ENGLISCH")},
                     QStringLiteral("Problem beim Öffnen der Tabelle Lieferbdingungen."),
                     {{QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), true, {}, 40},
                      {QStringLiteral("BEZEICHNUNG_ENGLISCH"), QStringLiteral("Bezeichnung Englisch"), true, {}, 30}});
    // Fills the hidden key from the table's own numbering procedure, in the page's transaction.
    Liste()->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("LIEFERBED_NEXTNUMMER")));
    };
}

void TFSystemEinstellungLieferbedingung::Hinzufuegen()
{
    if (Liste()->active())
        Liste()->append();
}

// Same course as on the other pages: check for a row, ask with its name, delete, save.
void TFSystemEinstellungLieferbedingung::Loeschen()
{
    if (!hatZeilen(Liste()))
        return;
    if (!Loeschen_Fragen(QStringLiteral("Möchten Sie die Lieferbedingung "), text(Liste(), "BEZEICHNUNG"),
                         QStringLiteral(" wirklich löschen?")))
        return;
    Liste()->deleteRecord();
    _Daten_Aktualisieren();
}

// --- accounting accounts -------------------------------------------------------------------

const QStringList& TFSystemEinstellungFiBuKonten::Kontotypen()
{
    static const QStringList t{QStringLiteral("VK-Umsatz"), QStringLiteral("VK-Nebenkosten"), QStringLiteral("EK-Kosten"),
                               QStringLiteral("EK-Nebenkosten")};
    return t;
}

TFSystemEinstellungFiBuKonten::TFSystemEinstellungFiBuKonten(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungFiBuKonten"),
                          QStringLiteral("Konfiguration - FiBu-Konten"))
{
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    Liste_Einrichten("qry_Liste", QStringLiteral("select k.* from konten k order by k.nummer"), QStringLiteral("KONTEN"),
                     QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("KONTONR"), QStringLiteral("TYP")},
                     QStringLiteral("Problem beim Öffnen der Tabelle FiBu-Konten."),
                     {{QStringLiteral("NUMMER"), QStringLiteral("Nummer"), false, {}, 10},
                      {QStringLiteral("KONTONR"), QStringLiteral("Kontonummer"), true, {}, 10},
                      {QStringLiteral("TYP"), QStringLiteral("Typ"), true, {}, 30}});
    Liste()->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("KONTEN_NEXTNUMMER")));
        // The default has to be one of Kontotypen(); otherwise a new account whose type was left
        // alone could not be posted.
        d.fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("VK-Umsatz"));
    };
    // only the listed types are stored
    Liste()->beforePost = [](mv::db::DataSet& d) {
        // The comparison is exact: "vk-umsatz" or an empty type is refused, "VK-Umsatz" passes.
        // Accounts that already hold another type can be viewed, but not posted until a listed
        // type is set.
        const QString typ = d.fieldByName(QStringLiteral("TYP")).asString();
        if (!Kontotypen().contains(typ)) {
            mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie als Typ eines der folgenden: ") +
                                    Kontotypen().join(QStringLiteral(", ")),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            throw mv::db::Abort();
        }
    };
}

// append leaves the account with number and type filled in; only the account number remains for
// the user.
void TFSystemEinstellungFiBuKonten::Hinzufuegen()
{
    if (Liste()->active())
        Liste()->append();
}

// The question shows KONTONR, the number the user knows, and not the internal NUMMER.
void TFSystemEinstellungFiBuKonten::Loeschen()
{
    if (!hatZeilen(Liste()))
        return;
    if (!Loeschen_Fragen(QStringLiteral("Möchten Sie das FiBu-Konto "), text(Liste(), "KONTONR"),
                         QStringLiteral(" wirklich löschen?")))
        return;
    Liste()->deleteRecord();
    _Daten_Aktualisieren();
}
