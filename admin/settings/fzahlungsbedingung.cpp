/*
 * Shows the payment terms in one grid and protects those that invoices use. The calculated field
 * BERRECHVORHANDEN carries that state as "J" or "N": onCalcFields fills it, and the red drawing,
 * the column lock, the delete button and the beforeDelete check all read it. Cursor and state
 * events lead to zeileGewaehlt, which sets lock and button for the current row. Posting passes
 * through Zahlungsbedingung::Pruefen, and a refusal there or on deletion shows a message and
 * throws Abort.
 */
#include "admin/settings/fzahlungsbedingung.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/data/datenzugriff.h"
#include "admin/settings/rasterhilfen.h"
#include "admin/settings/verwendung.h"
#include "core/forms/ergebnisanzeige.h"
#include "admin/settings/zahlungsbedingung.h"
#include "components/grid/dbgrid.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

TFSystemEinstellungZahlungsbedingung::TFSystemEinstellungZahlungsbedingung(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungZahlungsbedingung"),
                          QStringLiteral("Konfiguration - Zahlungsbedingung"))
{
    Hinweis(QStringLiteral("Hinweis"),
            QStringLiteral("Bei rot dargestellte Zahlungsbedingung können die Berechnungsdaten\r\nnicht mehr geändert "
                           "werden, da sie bereits in Rechnungen verwenden werden."));
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    // These are the table's own columns. The BER... fields are missing on purpose: they are
    // calculated on the client and have no column in the select.
    const QStringList spalten{QStringLiteral("NUMMER"),
                              QStringLiteral("BEZEICHNUNG"),
                              QStringLiteral("BEZEICHNUNGAB"),
                              QStringLiteral("BEZEICHNUNG_PARAMETER"),
                              QStringLiteral("BEZEICHNUNG_ENGLISCH"),
                              QStringLiteral("BEZEICHNUNGAB_ENGLISCH"),
                              QStringLiteral("SKONTOTAGE1"),
                              QStringLiteral("SKONTOZIELDEF1"),
                              QStringLiteral("SKONTOPROZENT1"),
                              QStringLiteral("SKONTOTAGE2"),
                              QStringLiteral("SKONTOZIELDEF2"),
                              QStringLiteral("SKONTOPROZENT2"),
                              QStringLiteral("NETTOTAGE"),
                              QStringLiteral("NETTOZIELDEF"),
                              QStringLiteral("ZAHLUNGSZIELNR_IN_BUCHHALTUNG")};
    // The grid also gets BERRECHVORHANDEN, which the select does not deliver; it is added to the
    // query further down as a calculated field.
    Liste_Einrichten("qry_Liste", QStringLiteral("select z.* from zahlungsziele z order by z.nummer"),
                     QStringLiteral("ZAHLUNGSZIELE"), QStringLiteral("NUMMER"), spalten,
                     QStringLiteral("Problem beim Öffnen der Tabelle Zahlungsbedingungen."),
                     {{QStringLiteral("NUMMER"), QStringLiteral("Nr"), false, {}, 5},
                      {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Rechnung"), true, {}, 30},
                      {QStringLiteral("BEZEICHNUNGAB"), QStringLiteral("Angebot / AB"), true, {}, 30},
                      {QStringLiteral("BEZEICHNUNG_PARAMETER"), QStringLiteral("Parameter-Text"), true, {}, 20},
                      {QStringLiteral("BEZEICHNUNG_ENGLISCH"), QStringLiteral("Rechnung"), true, {}, 30},
                      {QStringLiteral("BEZEICHNUNGAB_ENGLISCH"), QStringLiteral("Angebot / AB"), true, {}, 30},
                      {QStringLiteral("SKONTOTAGE1"), QStringLiteral("Anzahl"), true, {}, 6},
                      {QStringLiteral("SKONTOZIELDEF1"), QStringLiteral("Art der Berechnung"), true, {}, 20},
                      {QStringLiteral("SKONTOPROZENT1"), QStringLiteral("%"), true, {}, 6},
                      {QStringLiteral("SKONTOTAGE2"), QStringLiteral("Anzahl"), true, {}, 6},
                      {QStringLiteral("SKONTOZIELDEF2"), QStringLiteral("Art der Berechnung"), true, {}, 20},
                      {QStringLiteral("SKONTOPROZENT2"), QStringLiteral("%"), true, {}, 6},
                      {QStringLiteral("NETTOTAGE"), QStringLiteral("Anzahl"), true, {}, 6},
                      {QStringLiteral("NETTOZIELDEF"), QStringLiteral("Art der Berechnung"), true, {}, 20},
                      {QStringLiteral("ZAHLUNGSZIELNR_IN_BUCHHALTUNG"), QStringLiteral("Zahlungsziel-Nr. in Buchhaltung"),
                       true, {}, 10},
                      {QStringLiteral("BERRECHVORHANDEN"), QString(), false, {}, 0}});
    mv::comp::TwowDBGrid* g = Liste(0).Grid;
    // Sets the heading above a group of columns and ignores names the grid does not have. The
    // groups are needed to tell columns apart, as titles such as "Rechnung", "Anzahl" and "%"
    // occur more than once.
    const auto gruppe = [g](const char* spalte, const QString& titel) {
        if (auto* c = g->Columns().ColumnByName(QLatin1String(spalte)))
            c->SetGroupTitle(titel);
    };
    for (const char* s : {"BEZEICHNUNG", "BEZEICHNUNGAB"})
        gruppe(s, QStringLiteral("Bezeichnung Deutsch"));
    for (const char* s : {"BEZEICHNUNG_ENGLISCH", "BEZEICHNUNGAB_ENGLISCH"})
        gruppe(s, QStringLiteral("Bezeichnung Englisch"));
    for (const char* s : {"SKONTOTAGE1", "SKONTOZIELDEF1", "SKONTOPROZENT1"})
        gruppe(s, QStringLiteral("Skonto 1"));
    for (const char* s : {"SKONTOTAGE2", "SKONTOZIELDEF2", "SKONTOPROZENT2"})
        gruppe(s, QStringLiteral("Skonto 2"));
    for (const char* s : {"NETTOTAGE", "NETTOZIELDEF"})
        gruppe(s, QStringLiteral("Netto"));
    // Shows the discount rates with two decimals, so 2 reads as 2.00 and 2.5 as 2.50.
    for (const char* s : {"SKONTOPROZENT1", "SKONTOPROZENT2"})
        if (auto* c = g->Columns().ColumnByName(QLatin1String(s)))
            c->SetFormatString(QStringLiteral("0.00"));
    // The flag is for the program and not for the user, so the column exists in the grid but is
    // not seen.
    if (auto* c = g->Columns().ColumnByName(QStringLiteral("BERRECHVORHANDEN")))
        c->SetVisible(false);
    // The three columns store a code; the pick list shows its text and writes the code back.
    for (const char* s : {"SKONTOZIELDEF1", "SKONTOZIELDEF2", "NETTOZIELDEF"})
        _Raster_Auswahl(g, QLatin1String(s), Zahlungsbedingung::ZielDef_Liste());
    // Decides which cells of a used term turn red. BEZEICHNUNG, BEZEICHNUNGAB_ENGLISCH and
    // BEZEICHNUNG_PARAMETER contain "BEZEICH" and keep their colour, as does the accounting
    // number; SKONTOTAGE1 or NETTOZIELDEF turn red. A new column that stays editable for used
    // terms has to be excluded here too.
    _Raster_Rot_Wenn_Verwendet(g, QStringLiteral("BERRECHVORHANDEN"), [](const QString& spalte) {
        return !spalte.contains(QLatin1String("BEZEICH")) && spalte != QLatin1String("ZAHLUNGSZIELNR_IN_BUCHHALTUNG");
    });
    auto* parameter = new QLabel(
        QStringLiteral("Parameter: In den Zahlungszielbezeichnungen für Rechnungen können folgende\r\nParameter "
                       "verwendet werden: #Sk1Dat, #Sk2Dat #NettoDat.\r\nDiese Parameter werden im Ausdruck automatisch "
                       "durch das jeweils errechnete Zieldatum ersetzt."),
        this);
    parameter->setObjectName(QStringLiteral("lbl_Parameter"));
    Seitenlayout()->addWidget(parameter);

    mv::db::Query* q = Liste();
    // The names of the three text fields are "BER" plus the name of the code column. onCalcFields
    // builds them the same way, so both places have to change together.
    q->addCalculatedField(QStringLiteral("BERRECHVORHANDEN"), mv::db::FieldType::String, 1);
    q->addCalculatedField(QStringLiteral("BERSKONTOZIELDEF1"), mv::db::FieldType::String, 50);
    q->addCalculatedField(QStringLiteral("BERSKONTOZIELDEF2"), mv::db::FieldType::String, 50);
    q->addCalculatedField(QStringLiteral("BERNETTOZIELDEF"), mv::db::FieldType::String, 50);
    // Works out the calculated fields of a row. The usage check asks the database, so the cost of
    // this handler grows with the number of rows calculated.
    q->onCalcFields = [this](mv::db::DataSet& d) {
        const mv::db::Field& nr = d.fieldByName(QStringLiteral("NUMMER"));
        // A row without a number cannot be referred to by an invoice; it counts as unused and no
        // query is made.
        const bool verwendet = !nr.isNull() && _Get_Anz_Zahlziel_Rechnungen(nr.asInteger());
        d.fieldByName(QStringLiteral("BERRECHVORHANDEN")).setAsString(verwendet ? QStringLiteral("J") : QStringLiteral("N"));
        // For SKONTOZIELDEF1 the code is turned into its text and put into BERSKONTOZIELDEF1, and
        // likewise for the other two.
        for (const char* feld : {"SKONTOZIELDEF1", "SKONTOZIELDEF2", "NETTOZIELDEF"})
            d.fieldByName(QStringLiteral("BER") + QLatin1String(feld))
                .setAsString(_Get_ZielDef_Text(d.fieldByName(QLatin1String(feld)).asInteger()));
    };
    // The number is drawn when the row is created, not when it is posted, so it is known while the
    // user fills in the row. A cancelled row leaves a gap if the procedure does not hand its
    // number out again.
    q->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("ZAHLUNGSZIELE_NEXTNUMMER")));
    };
    // Lock and button describe the current row, so they are set anew whenever that row or its
    // state changes. Cancel is included because it leads from a new, unlocked row back to one that
    // may be in use.
    q->afterScroll = [this](mv::db::DataSet&) { zeileGewaehlt(); };
    q->afterOpen = [this](mv::db::DataSet&) { zeileGewaehlt(); };
    q->afterInsert = [this](mv::db::DataSet&) { zeileGewaehlt(); };
    q->afterCancel = [this](mv::db::DataSet&) { zeileGewaehlt(); };
    // The check runs before every post of this query, however it was started. Abort after the
    // message stops the post and leaves the entries for correction.
    q->beforePost = [](mv::db::DataSet& d) {
        const QString warnung = Zahlungsbedingung::Pruefen(d);
        if (!warnung.isEmpty()) {
            mv::vcl::messageDlg(warnung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            throw mv::db::Abort();
        }
    };
    // Sits at the query and not in Loeschen, so a deletion started elsewhere on this query is
    // refused as well.
    q->beforeDelete = [](mv::db::DataSet& d) {
        if (d.fieldByName(QStringLiteral("BERRECHVORHANDEN")).asString() == QLatin1String("J")) {
            mv::vcl::messageDlg(QStringLiteral("Die Zahlungsbedingung \"")
                                    + d.fieldByName(QStringLiteral("BEZEICHNUNG")).asString()
                                    + QStringLiteral("\" wird bereits in Rechnungen verwendet\r\nund kann daher weder "
                                                     "geändert noch gelöscht werden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            throw mv::db::Abort();
        }
    };
}

// Answers yes or no despite the name. With true as the fallback, a database failure leads to a
// locked row and a refused deletion instead of letting a term be changed that invoices may depend
// on.
bool TFSystemEinstellungZahlungsbedingung::_Get_Anz_Zahlziel_Rechnungen(int Nummer)
{
    // a failed count is shown and counts as in use
    const TErgebnis<bool> r = Verwendung::Zahlungsziel_In_Rechnungen(IBTransView, Nummer);
    _Ergebnis_Zeigen(r, QStringLiteral("_Get_Anz_Zahlziel_Rechnungen"));
    return r.wertOder(true);
}

QString TFSystemEinstellungZahlungsbedingung::_Get_ZielDef_Text(int Code)
{
    return Zahlungsbedingung::ZielDef_Text(Code);
}

// Brings the column lock and the delete button in line with the current row. A closed or empty
// list and a row being inserted count as unused, which releases columns locked for the row before.
void TFSystemEinstellungZahlungsbedingung::zeileGewaehlt()
{
    mv::db::Query* q = Liste();
    // The order matters: the field is read only once the query is known to be open and to have a
    // row.
    const bool verwendet = q->active() && !q->isEmpty() && q->state() != mv::db::DataSetState::Insert
                           && q->fieldByName(QStringLiteral("BERRECHVORHANDEN")).asString() == QLatin1String("J");
    Zahlungsbedingung::Rechenspalten_Sperren(*q, verwendet);
    btn_Loeschen->setEnabled(!verwendet);
}

// append fires onNewRecord, which sets the number, and afterInsert, which unlocks the calculation
// columns.
void TFSystemEinstellungZahlungsbedingung::Hinzufuegen()
{
    if (Liste()->active())
        Liste()->append();
}

// Deletes the current term after a question and saves. For a term in use the first half of the
// condition is false, so no question is asked; deleteRecord then runs into beforeDelete, which
// shows the refusal.
void TFSystemEinstellungZahlungsbedingung::Loeschen()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    // the refusal of a term in use comes before any question
    if (q->fieldByName(QStringLiteral("BERRECHVORHANDEN")).asString() != QLatin1String("J")
        && !Loeschen_Fragen(QStringLiteral("Möchten Sie die Zahlungsbedingung "),
                            q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(), QStringLiteral(" wirklich löschen?")))
        return;
    // Abort from beforeDelete has already been explained to the user, so it ends here quietly and
    // nothing is saved. Other exceptions pass through to the caller.
    try {
        q->deleteRecord();
    } catch (const mv::db::Abort&) {
        return;
    }
    _Daten_Aktualisieren();
}
