/*
 * Builds the named controls of a window and carries its rows to the database. The builders create
 * an object under the given Qt parent, which owns it, name it through benannt and hand it back. A
 * window makes its transaction with transaktion, connects it and its datasets with anbinden,
 * prepares the statements with schreibSql and saves through speichern. speichern turns the
 * service's result into a bool and sends a conflict to the row clarification, another failure to
 * the problem report. The date functions share one fixed day that stands for an empty field.
 */
#include "core/forms/fensterbau.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHash>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datensatzschreiben.h"
#include "core/data/transaktionsabschluss.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"
#include "core/forms/rasterbearbeitung.h"

namespace fensterbau {

namespace {

// the columns of a grid whose title opens a record, kept with the grid
class TitelAktionen : public QObject {
public:
    using QObject::QObject;
    // Keys are column names in upper case; both the entry and the click convert, so "BestNr" and
    // "BESTNR" meet.
    QHash<QString, std::function<void(const QString&)>> spalten;
    // The handler the grid had when its first column was entered; may be empty.
    std::function<void(mv::comp::TwowCustomDBGrid&, const QString&)> vorher;
};

} // namespace

// The first call for a grid puts one dispatcher on OnTitleClick; later calls only add to its
// table, so handlers do not pile up. Entering the same column again replaces its function.
void titelOeffnet(mv::comp::TwowDBGrid* grid, const QString& spalte, std::function<void(const QString& wert)> oeffnen)
{
    // TitelAktionen declares no meta object of its own, so the type alone would match other
    // children too: the object name is what finds it.
    auto* aktionen = grid->findChild<TitelAktionen*>(QStringLiteral("TitelAktionen"), Qt::FindDirectChildrenOnly);
    if (!aktionen) {
        aktionen = new TitelAktionen(grid);
        aktionen->setObjectName(QStringLiteral("TitelAktionen"));
        aktionen->vorher = grid->OnTitleClick;
        // The plain pointer is enough, as aktionen is a child of the grid and goes with it.
        grid->OnTitleClick = [aktionen](mv::comp::TwowCustomDBGrid& g, const QString& titel) {
            const auto it = aktionen->spalten.constFind(titel.toUpper());
            if (it == aktionen->spalten.cend()) {
                if (aktionen->vorher)
                    aktionen->vorher(g, titel);
                return;
            }
            if (g.Count() == 0)
                return;
            const QString wert = g.GetAsString(titel).trimmed();
            if (!wert.isEmpty())
                mv::vcl::guarded([&] { (*it)(wert); });
        };
    }
    aktionen->spalten.insert(spalte.toUpper(), std::move(oeffnen));
}

mv::comp::TInfoPanel* kopf(QWidget* fenster, const QString& titel, const QString& text, int hoehe, const char* name)
{
    auto* p = benannt(new mv::comp::TInfoPanel(fenster), name);
    p->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    p->SetTitle(titel);
    if (!text.isEmpty())
        p->SetCaption(text);
    p->setMinimumHeight(hoehe);
    return p;
}

// Empties the form layout, deals its rows out to two new form layouts and puts the pair back as a
// single row. With five rows and ab = 3, rows 0 to 2 go left and rows 3 and 4 go right.
void zweiSpalten(QFormLayout* felder, int ab)
{
    struct Zeile {
        QLayoutItem* titel;
        QLayoutItem* feld;
        bool spannt;
    };
    QList<Zeile> zeilen;
    while (felder->rowCount() > 0) {
        // Asked before the row is taken, because the result of takeRow does not say whether the
        // item spanned both columns.
        const bool spannt = felder->itemAt(0, QFormLayout::SpanningRole) != nullptr;
        const QFormLayout::TakeRowResult z = felder->takeRow(0);
        zeilen.append({z.labelItem, z.fieldItem, spannt});
    }
    auto* nebeneinander = new QHBoxLayout;
    nebeneinander->setContentsMargins(0, 0, 0, 0);
    QFormLayout* spalten[2] = {new QFormLayout, new QFormLayout};
    for (QFormLayout* s : spalten) {
        s->setContentsMargins(0, 0, 0, 0);
        // The new layouts start with the style's defaults, so the look of the old one is copied
        // over.
        s->setLabelAlignment(felder->labelAlignment());
        s->setFieldGrowthPolicy(felder->fieldGrowthPolicy());
        s->setRowWrapPolicy(felder->rowWrapPolicy());
        s->setHorizontalSpacing(felder->horizontalSpacing());
        s->setVerticalSpacing(felder->verticalSpacing());
    }
    // a widget's item goes once its widget is placed; a layout is its own item
    const auto loesen = [](QLayoutItem* i) {
        if (i && !i->layout())
            delete i;
    };
    for (int n = 0; n < zeilen.size(); ++n) {
        QFormLayout* s = spalten[n < ab ? 0 : 1];
        const Zeile& z = zeilen[n];
        QLayoutItem* einzig = z.titel ? z.titel : z.feld;
        // A spanning row or one with a single item is added alone and so spans its new column.
        if (z.spannt || !z.titel || !z.feld) {
            if (einzig->widget())
                s->addRow(einzig->widget());
            else if (einzig->layout())
                s->addRow(einzig->layout());
        } else if (z.feld->widget()) {
            s->addRow(z.titel->widget(), z.feld->widget());
        } else if (z.feld->layout()) {
            s->addRow(z.titel->widget(), z.feld->layout());
        }
        loesen(z.titel);
        loesen(z.feld);
    }
    // Equal stretch shares the width evenly between the columns, whatever their content.
    nebeneinander->addLayout(spalten[0], 1);
    nebeneinander->addSpacing(12);
    nebeneinander->addLayout(spalten[1], 1);
    felder->addRow(nebeneinander);
}

QButtonGroup* sortierung(QWidget* eltern, QBoxLayout* zeile, std::initializer_list<const char*> texte, int vorgabe)
{
    auto* g = benannt(new QButtonGroup(eltern), "rg_Sortierung");
    int i = 0;
    for (const char* t : texte) {
        auto* r = new QRadioButton(QString::fromUtf8(t), eltern);
        g->addButton(r, i++);
        zeile->addWidget(r);
    }
    // vorgabe has to be one of the numbers just given, 0 to the count of texts less one; for
    // another number the group has no button to check.
    g->button(vorgabe)->setChecked(true);
    return g;
}

mv::vcl::DBCheckBox* haken(QWidget* eltern, const char* name, const QString& text, mv::db::DataSource* ds,
                           const char* feld)
{
    auto* c = benannt(new mv::vcl::DBCheckBox(text, eltern), name);
    c->setValueChecked(QStringLiteral("J"));
    c->setValueUnchecked(QStringLiteral("N"));
    c->bind(ds, QLatin1String(feld));
    return c;
}

mv::vcl::DBEdit* dbFeld(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld)
{
    auto* e = benannt(new mv::vcl::DBEdit(eltern), name);
    e->bind(ds, QLatin1String(feld));
    return e;
}

mv::comp::TwowDBGrid* gitter(QWidget* eltern, const char* name, mv::db::DataSource* ds,
                             const QList<QPair<const char*, QString>>& spalten, const QStringList& verborgen)
{
    auto* g = benannt(new mv::comp::TwowDBGrid(eltern), name);
    for (const auto& s : spalten) {
        mv::comp::TwowDBGridColumn* c = g->Columns().Add();
        c->SetFieldName(QLatin1String(s.first));
        c->SetTitle(s.second);
    }
    // Hidden columns come after the titled ones and get no title.
    for (const QString& f : verborgen) {
        mv::comp::TwowDBGridColumn* c = g->Columns().Add();
        c->SetFieldName(f);
        c->SetVisible(false);
    }
    g->SetDataSource(ds);
    return g;
}

mv::db::Transaction* transaktion(QObject* besitzer, const char* name)
{
    auto* t = benannt(new mv::db::Transaction(besitzer), name);
    // With nowait a row locked by another transaction gives an error at once, where waiting would
    // hold up the window.
    t->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    return t;
}

void anbinden(std::initializer_list<mv::db::Transaction*> transaktionen, std::initializer_list<QObject*> datasets)
{
    // Without the data module there is no main connection to give, and the objects stay as they
    // are.
    if (!_dataGlobal)
        return;
    for (mv::db::Transaction* t : transaktionen)
        if (!t->defaultDatabase())
            _dataGlobal->_Transaktion_DB_Setzen(t);
    for (QObject* o : datasets)
        _dataGlobal->_Dataset_DB_Setzen(o);
}

void abschliessen(mv::db::Transaction* t)
{
    transaktionAbschliessen(t);
}

// Takes no key name, so the table must be keyed by the default column, NUMMER.
void schreibSql(mv::db::Query* q, const QString& tabelle, std::span<const char* const> spalten)
{
    QStringList namen;
    for (const char* s : spalten)
        namen << QLatin1String(s);
    schreibSql(q, tabelle, namen);
}

void schreibSql(mv::db::Query* q, const QString& tabelle, const QStringList& spalten, const QString& schluessel)
{
    datensatz::schreibenVorbereiten(q, tabelle, spalten, schluessel);
}

// Touches only the parameters named in the map; the keys are the parameter names.
void parameterSetzen(mv::db::Query* q, const QVariantMap& werte)
{
    for (auto it = werte.begin(); it != werte.end(); ++it)
        q->paramByName(it.key()).setValue(it.value());
}

// The detail stays empty because the error's text travels with the exception. Without the data
// module nothing is reported, not even on the error output.
void datenbankfehler(mv::db::DataSet* ds, const QString& routine, const std::exception& ex)
{
    if (_dataGlobal)
        _Fehlermeldung_Dataset(ds, routine, QStringLiteral("Es ist ein Datenbankfehler aufgetreten."),
                                            QString(), &ex);
}

bool speichern(mv::db::Query* q)
{
    const TErgebnis<> r = datensatz::satzSchreiben(q);
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        // another workstation's newer change stands; the user may read it now
        _Zeilenkonflikt_Klaeren(q, r.Meldung());
        return false;
    }
    if (r.art() == TErgebnisBasis::Fehler) {
        // The service has already turned the exception into message and detail, so there is none
        // to pass on.
        if (_dataGlobal)
            _Fehlermeldung_Dataset(q, QStringLiteral("_QrySpeichern"), r.Meldung(), r.Detail(), nullptr);
        return false;
    }
    return r.ok();
}

} // namespace fensterbau

namespace fensterbau {

namespace {
// the date that stands for "no date" in a picker
const QDate kKeinDatum(1900, 1, 1);
} // namespace

// A date edit shows its special text only at its minimum date. Minimum and empty value are
// therefore the same day, and the text is a blank, since an empty string would switch the special
// text off.
QDateEdit* datumsfeld(QWidget* eltern, const char* name)
{
    auto* d = benannt(new QDateEdit(eltern), name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setMinimumDate(kKeinDatum);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setCalendarPopup(true);
    d->setDate(kKeinDatum);
    return d;
}

// A null field also counts as empty. As 01.01.1900 is the mark, that day cannot be read as a real
// date.
QDate datum(const QDateEdit* feld)
{
    return !feld || feld->date() == kKeinDatum ? QDate() : feld->date();
}

void datumLeeren(QDateEdit* feld)
{
    if (feld)
        feld->setDate(kKeinDatum);
}

} // namespace fensterbau
