/*
 * Puts three value lists on three tabs, all built from one local table, and lets the buttons of a
 * tab call shared actions with the number of its list. That number ties the parts together: 0, 1
 * and 2 mean the same list in the table, in art(), in System_Vorgabe and in the _Pruefen methods.
 * The actions note the row's NUMMER, save through _Daten_Aktualisieren and then look the row up
 * again by that number, because the cursor is not relied on to stay put across a save. Rows are
 * withdrawn by setting GELOESCHT to "J", so records that refer to them keep their target.
 */
#include "admin/settings/fvorgangbasiswerte.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/settings/vorgabewerte.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using fensterbau::benannt;

TFSystemEinstellungVorgangBasisWerte::TFSystemEinstellungVorgangBasisWerte(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungVorgangBasisWerte"),
                          QStringLiteral("Grundeinstellungen / Basiswerte Vorgangsverwaltung"))
{
    Hinweis(QStringLiteral("Hinweis"), QStringLiteral("Definieren Sie hier Grund- und Basiswerte für die Vorgangsverwaltung."));
    pc_Basiswerte = benannt(new QTabWidget(this), "pc_Basiswerte");
    pc_Basiswerte->setTabPosition(QTabWidget::West);
    Seitenlayout()->addWidget(pc_Basiswerte, 1);
    // One entry describes one tab completely; the loop below turns it into a page, its buttons,
    // its list and its new-row handler.
    struct Tab {
        const char* seite;
        const char* titel;
        const char* query;
        const Vorgabewerte::TVorgangsliste* art;
        QList<TRasterSpalte> raster;
        const char* fehler;
    };
    // The order is binding: the position in this array becomes the list number the buttons pass
    // on. Moving an entry means changing art(), System_Vorgabe and the fixed indexes in the three
    // _Pruefen methods as well.
    const Tab tabs[] = {
        {"ts_Status", "Status", "qry_Status", &Vorgabewerte::Status(),
         {{QStringLiteral("STATUS"), QStringLiteral("Bezeichnung"), true, {}, 40},
          {QStringLiteral("GELOESCHT"), QStringLiteral("Gelöscht"), true, {}, 10},
          {QStringLiteral("VORGANG_ERLEDIGT_SETZEN"), QStringLiteral("Vorgang Erledigt setzen"), true, {}, 20}},
         "Problem beim Öffnen der Tabelle Vorgang-Status."},
        {"ts_Typ", "Typ", "qry_Typ", &Vorgabewerte::Typen(),
         {{QStringLiteral("TYP"), QStringLiteral("Typ"), true, {}, 40},
          {QStringLiteral("GELOESCHT"), QStringLiteral("Gelöscht"), true, {}, 10}},
         "Problem beim Öffnen der Tabelle Vorgang-Typ."},
        {"ts_TypErfassung", "Typ (Erfassung)", "qry_TypErfassung", &Vorgabewerte::Erfassungsarten(),
         {{QStringLiteral("TYP_ERFASSUNG"), QStringLiteral("Typ (Erfassung)"), true, {}, 40},
          {QStringLiteral("GELOESCHT"), QStringLiteral("Gelöscht"), true, {}, 10}},
         "Problem beim Öffnen der Tabelle Vorgang-Typ (Erfassung)."},
    };
    // Counts along with the tabs. Liste(i) is used right after Liste_Einrichten in the same pass,
    // so a pass has to add exactly one list.
    int i = 0;
    for (const Tab& t : tabs) {
        auto* seite = benannt(new QWidget(pc_Basiswerte), t.seite);
        auto* v = new QVBoxLayout(seite);
        auto* knoepfe = new QHBoxLayout;
        // Makes one button in the row of this tab. The button is also the context object of its
        // connection, so the stored action goes when the button goes.
        const auto knopf = [seite, knoepfe](const QString& name, const QString& text, const QString& hinweis,
                                            std::function<void()> aktion) {
            auto* b = new QPushButton(text, seite);
            b->setObjectName(name);
            b->setToolTip(hinweis);
            knoepfe->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, b, [aktion = std::move(aktion)] { aktion(); });
        };
        // Cuts off the "ts_" prefix to get unique button names: "ts_Status" gives "Status" and so
        // "btn_Loeschen_Status", "ts_TypErfassung" gives "btn_Loeschen_TypErfassung".
        const QString endung = QString::fromLatin1(t.seite).mid(3);
        // "Speichern" has nothing of its own: the page's actions and the dialog save
        knopf(QStringLiteral("btn_Speichern_") + endung, QStringLiteral("Speichern"),
              QStringLiteral("Neue oder geänderte Daten speichern"), [] {});
        // i is captured by value here and in the buttons below; a reference would point to a loop
        // counter that is gone by the time of the click.
        knopf(QStringLiteral("btn_Loeschen_") + endung, QStringLiteral("Löschen"), QStringLiteral("Daten löschen"),
              [this, i] { Loeschen(i); });
        knopf(QStringLiteral("btn_Hinzufuegen_") + endung, QStringLiteral("Hinzufügen"),
              QStringLiteral("Neuen Datensatz erstellen"), [this, i] { Hinzufuegen(i); });
        knopf(QStringLiteral("btn_Bearbeiten_") + endung, QStringLiteral("Bearbeiten"),
              QStringLiteral("Datensatz bearbeiten"), [this, i] { Bearbeiten(i); });
        knopf(QStringLiteral("btn_SystemVorgabe_") + endung, QStringLiteral("System-Vorgabe"),
              QStringLiteral("Fehlende Standardwerte ergänzen"), [this, i] { System_Vorgabe(i); });
        knoepfe->addStretch();
        v->addLayout(knoepfe);
        // NUMMER is not shown in the grid but has to be among the columns, since the rows are
        // keyed and found again by it. For the statuses the list becomes NUMMER, STATUS,
        // GELOESCHT, VORGANG_ERLEDIGT_SETZEN.
        QStringList spalten{QStringLiteral("NUMMER")};
        for (const TRasterSpalte& s : t.raster)
            spalten << s.Feld;
        Liste_Einrichten(t.query, t.art->Select, t.art->Tabelle, QStringLiteral("NUMMER"), spalten,
                         QString::fromUtf8(t.fehler), t.raster, v);
        Liste(i).Nach_Post_Aktualisieren = false;
        // Only the status list has the second column; for the other two the lookup yields null and
        // the column is skipped.
        for (const char* s : {"GELOESCHT", "VORGANG_ERLEDIGT_SETZEN"})
            if (auto* c = Liste(i).Grid->Columns().ColumnByName(QLatin1String(s)))
                c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
        // The handler outlives the local array, so it takes a copy of the pointer to the list
        // description and not a reference to t.
        const Vorgabewerte::TVorgangsliste* a = t.art;
        Liste(i).Query->onNewRecord = [this, a](mv::db::DataSet& d) { Vorgabewerte::Vorgang_Neu(d, *a, IBTransView); };
        pc_Basiswerte->addTab(seite, QString::fromUtf8(t.titel));
        ++i;
    }
}

// Maps a list number to its description. Anything other than 1 or 2 falls to the statuses,
// matching the default branch in System_Vorgabe.
const Vorgabewerte::TVorgangsliste& TFSystemEinstellungVorgangBasisWerte::art(int Liste) const
{
    switch (Liste) {
    case 1: return Vorgabewerte::Typen();
    case 2: return Vorgabewerte::Erfassungsarten();
    default: return Vorgabewerte::Status();
    }
}

// Whatever tab was open before, a newly shown page starts with the statuses.
void TFSystemEinstellungVorgangBasisWerte::doShow()
{
    TFEinstellungsseite::doShow();
    pc_Basiswerte->setCurrentIndex(0);
}

// Puts the row with this number into edit mode. Does nothing when the list is closed or the row is
// no longer found, so callers may use it after a save without checking the outcome first.
void TFSystemEinstellungVorgangBasisWerte::zeileBearbeiten(int Liste, const QVariant& Nummer)
{
    mv::db::Query* q = Listen().value(Liste).Query;
    if (q && q->active() && q->locate(QStringLiteral("NUMMER"), Nummer))
        q->edit();
}

// Adds a row, saves it and reopens it for editing. The number is read directly after append, while
// the new row is still the current one; it is the only handle for finding the row after the save.
// If the save fails, the method stops and does not look for a row that was not written.
void TFSystemEinstellungVorgangBasisWerte::Hinzufuegen(int Liste)
{
    mv::db::Query* q = Listen().value(Liste).Query;
    if (!q || !q->active())
        return;
    q->append();
    const QVariant nummer = q->fieldByName(QStringLiteral("NUMMER")).value();
    // the new row is written before it is edited
    if (!_Daten_Aktualisieren())
        return;
    zeileBearbeiten(Liste, nummer);
}

// Saves what is pending before the edit starts, so earlier changes do not get mixed with the new
// ones. The number is taken before the save because the current row may be another one afterwards.
void TFSystemEinstellungVorgangBasisWerte::Bearbeiten(int Liste)
{
    mv::db::Query* q = Listen().value(Liste).Query;
    if (!q || !q->active() || q->isEmpty())
        return;
    const QVariant nummer = q->fieldByName(QStringLiteral("NUMMER")).value();
    _Daten_Aktualisieren();
    zeileBearbeiten(Liste, nummer);
}

// Withdraws the current row: the flag is set and saved, and the cursor goes back to the same row,
// which stays in the table.
void TFSystemEinstellungVorgangBasisWerte::Loeschen(int Liste)
{
    mv::db::Query* q = Listen().value(Liste).Query;
    if (!q || !q->active() || q->isEmpty())
        return;
    const QVariant nummer = q->fieldByName(QStringLiteral("NUMMER")).value();
    // A row already being edited or inserted keeps its state, and its unsaved entries are written
    // together with the flag.
    if (!q->isEditing())
        q->edit();
    q->fieldByName(QStringLiteral("GELOESCHT")).setAsString(QStringLiteral("J"));
    _Daten_Aktualisieren();
    // The save may leave the query closed, and a closed query cannot be searched.
    if (q->active())
        q->locate(QStringLiteral("NUMMER"), nummer);
}

// Runs the built-in values of the list through the matching check and saves once at the end, not
// after each value. The second part of a value, erledigt, is used for statuses only.
void TFSystemEinstellungVorgangBasisWerte::System_Vorgabe(int Liste)
{
    mv::db::Query* q = Listen().value(Liste).Query;
    if (!q || !q->active())
        return;
    for (const auto& [name, erledigt] : art(Liste).Vorgaben) {
        switch (Liste) {
        case 1: _Typ_Pruefen(name); break;
        case 2: _TypErfassung_Pruefen(name); break;
        default: _Status_Pruefen(name, erledigt); break;
        }
    }
    _Daten_Aktualisieren();
}

// The fixed index 0 is the status list because it is the first entry of the constructor's table;
// the two methods below rely on 1 and 2 in the same way.
bool TFSystemEinstellungVorgangBasisWerte::_Status_Pruefen(const QString& Name, const QString& Erledigt)
{
    return Vorgabewerte::Vorgang_Pruefen(*Listen()[0].Query, Vorgabewerte::Status(), IBTransView, Name, Erledigt);
}

// Types and capture types have no column for finishing a case, so a null string takes the place of
// that argument.
bool TFSystemEinstellungVorgangBasisWerte::_Typ_Pruefen(const QString& Name)
{
    return Vorgabewerte::Vorgang_Pruefen(*Listen()[1].Query, Vorgabewerte::Typen(), IBTransView, Name, QString());
}

bool TFSystemEinstellungVorgangBasisWerte::_TypErfassung_Pruefen(const QString& Name)
{
    return Vorgabewerte::Vorgang_Pruefen(*Listen()[2].Query, Vorgabewerte::Erfassungsarten(), IBTransView, Name,
                                         QString());
}
