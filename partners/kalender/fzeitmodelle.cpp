/*
 * Edits work time models, once for the firm and once for the cost centres, with the same page
 * class used for both; its Betrieb flag picks the tables, the number sources, the object names and
 * a few default values. On a page the upper grid holds the models and the lower one the periods of
 * the highlighted model. Models are read through ta_Liste, while periods are read and written
 * through ta_Schreiben by way of the functions in zeitmodelle, which also delete a model. A period
 * gets its number and defaults when it is created, and its hours are worked out from its times
 * when it is checked. Two helpers give the colour and weekday columns their combo box editors.
 */
#include "partners/kalender/fzeitmodelle.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <cmath>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/util/colors.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "partners/kalender/kalenderregeln.h"
#include "partners/kalender/zeitmodelldienst.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

namespace {


// the colours of the colour box: the sixteen basic colours (Windows values)
const struct {
    // Stored as UTF-8 because of the umlauts, so it has to be read with QString::fromUtf8().
    const char* name;
    // Blue is the high byte and red the low one: 0x0000FF is red (255 as a number) and 0x800000 is
    // navy. Values in the usual RGB order would swap red and blue.
    int farbe;
} kFarben[] = {{"Schwarz", 0x000000}, {"Kastanienbraun", 0x000080}, {"Grün", 0x008000},  {"Oliv", 0x008080},
               {"Marineblau", 0x800000}, {"Violett", 0x800080},     {"Petrol", 0x808000}, {"Grau", 0x808080},
               {"Silber", 0xC0C0C0}, {"Rot", 0x0000FF},             {"Hellgrün", 0x00FF00}, {"Gelb", 0x00FFFF},
               {"Blau", 0xFF0000},   {"Pink", 0xFF00FF},            {"Türkis", 0xFFFF00}, {"Weiß", 0xFFFFFF}};

// The colour number travels as the item's data; the editor callbacks find and read entries by it,
// the name is for display only. Several entries may therefore share the name "Benutzerdefiniert".
void farbeHinzufuegen(QComboBox* box, const QString& name, int farbe)
{
    QPixmap muster(16, 12);
    muster.fill(mv::comp::ToQColor(farbe));
    box->addItem(QIcon(muster), name, farbe);
}

// The model grid's colour column: the cell shows the colour, the editor is
// a colour box of the basic colours ("Weitere Farben ..." picks any).
void farbspalteEinrichten(mv::comp::TwowDBGrid* grid)
{
    // The column has to exist already, so this runs after the page has declared its columns;
    // without a FARBE column nothing is set up.
    mv::comp::TwowDBGridColumn* c = grid->Columns().ColumnByName(QStringLiteral("FARBE"));
    if (!c)
        return;
    // The grid is the parent and deletes the box with itself. One box serves every row, so colours
    // added for one row stay on offer for the others.
    auto* box = new QComboBox(grid);
    box->setObjectName(grid->objectName() + QStringLiteral("_Farbe"));
    box->hide();
    for (const auto& f : kFarben)
        farbeHinzufuegen(box, QString::fromUtf8(f.name), f.farbe);
    // The data -1 marks this entry as a command and not a colour. It stands at index 16, behind
    // the sixteen basic colours; own colours are appended from index 17 on.
    box->addItem(QStringLiteral("Weitere Farben ..."), -1);
    // activated is sent for a choice by the user and not for setCurrentIndex(), so selecting an
    // entry from inside the handler does not call it again.
    QObject::connect(box, &QComboBox::activated, box, [box](int index) {
        if (box->itemData(index).toInt() != -1)
            return;
        const QColor farbe = QColorDialog::getColor(Qt::white, box->window());
        if (!farbe.isValid()) {
            box->setCurrentIndex(0);
            return;
        }
        const int wert = mv::comp::FromQColor(farbe);
        farbeHinzufuegen(box, QStringLiteral("Benutzerdefiniert"), wert);
        box->setCurrentIndex(box->count() - 1);
    });
    c->Component = box;
    // The cell's text is emptied because the number would mean nothing to the user; the colour
    // itself is painted by OnCalcCellColors below.
    c->OnGetValue = [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) { wert.clear(); };
    c->OnSetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, const QString& wert) {
        auto* b = qobject_cast<QComboBox*>(editor);
        bool zahl = false;
        const int farbe = wert.trimmed().toInt(&zahl);
        if (!b || !zahl)
            return;
        // A stored colour that is not in the box yet gets an entry of its own, so that opening the
        // editor does not change it. The value -1 needs the extra test: findData() would hit the
        // "Weitere Farben ..." command.
        int i = b->findData(farbe);
        if (i < 0 || farbe == -1) {
            farbeHinzufuegen(b, QStringLiteral("Benutzerdefiniert"), farbe);
            i = b->count() - 1;
        }
        b->setCurrentIndex(i);
    };
    // The colour goes back as decimal text, red for example as "255". While the command entry is
    // selected the old value is left alone, so its -1 is never written as a chosen colour.
    c->OnGetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, QString& wert) {
        auto* b = qobject_cast<QComboBox*>(editor);
        if (b && b->currentData().toInt() != -1)
            wert = QString::number(b->currentData().toInt());
    };
    // Runs for the cells of all columns, hence the name test. A model without a colour yields text
    // that is no number, and its cell keeps the brush the grid gave it.
    grid->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte, QBrush& pinsel, QPen&,
                                QFont&, bool&) {
        if (spalte.Name() != QLatin1String("FARBE"))
            return;
        bool zahl = false;
        const int farbe = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("FARBE")).toInt(&zahl);
        if (zahl)
            pinsel.setColor(mv::comp::ToQColor(farbe));
    };
}

// The day grid's weekday column: the cell shows the day's name, the editor
// offers the names and writes the key ("Mittwoch" is stored as "3MI").
void wochentagspalteEinrichten(mv::comp::TwowDBGrid* grid)
{
    mv::comp::TwowDBGridColumn* c = grid->Columns().ColumnByName(QStringLiteral("WOCHTAG"));
    if (!c)
        return;
    auto* box = new QComboBox(grid);
    box->setObjectName(grid->objectName() + QStringLiteral("_Wochentag"));
    box->hide();
    // Each entry shows the name and carries the key as data. The leading digit makes the keys sort
    // as text from Monday to Sunday, which the bare letters would not do.
    for (const char* k : {"1MO", "2DI", "3MI", "4DO", "5FR", "6SA", "7SO"})
        box->addItem(_Wochtag_Name(QLatin1String(k)), QLatin1String(k));
    c->Component = box;
    // A key for which no name is found stays visible as stored instead of leaving the cell blank.
    c->OnGetValue = [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) {
        const QString name = _Wochtag_Name(wert.trimmed());
        if (!name.isEmpty())
            wert = name;
    };
    c->OnSetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, const QString& wert) {
        auto* b = qobject_cast<QComboBox*>(editor);
        if (!b)
            return;
        // The value may arrive as the key "3MI" or as the displayed name "Mittwoch", so both are
        // looked up. An empty or unknown value selects the first entry, Monday.
        int i = b->findData(wert.trimmed());
        if (i < 0)
            i = b->findText(wert.trimmed());
        b->setCurrentIndex(i < 0 ? 0 : i);
    };
    c->OnGetEdit = [](mv::comp::TwowDBGridColumn&, QWidget* editor, const QString&, QString& wert) {
        if (auto* b = qobject_cast<QComboBox*>(editor))
            wert = b->currentData().toString();
    };
}

} // namespace

// --- one page ----------------------------------------------------------------------------------

TFZeitmodellSeite::TFZeitmodellSeite(bool Betrieb_, QWidget* owner) : TFListenfenster(owner), Betrieb(Betrieb_)
{
    // Goes into the object names below, which keeps those of the two pages apart although both
    // come from the same class.
    const QString p = Betrieb ? QStringLiteral("Betrieb") : QStringLiteral("Kost");
    Liste_Einrichten(QStringLiteral("TFZeitmodelle") + p,
                     Betrieb ? QStringLiteral("Zeitmodelle für Betrieb") : QStringLiteral("Zeitmodelle für Kostenstellen"));
    ta_Liste->setObjectName(QStringLiteral("ta_") + p + QStringLiteral("Zeitmodelle"));
    ta_Schreiben->setObjectName(QStringLiteral("ta_") + p + QStringLiteral("ZeitmodellTage"));
    qry_Liste->setObjectName(QStringLiteral("qry") + p + QStringLiteral("Zeitmodelle"));
    ds_Liste->setObjectName(QStringLiteral("ds") + p + QStringLiteral("Zeitmodelle"));
    grd_Liste->setObjectName(Betrieb ? QStringLiteral("grd_BetriebZeitmodelle") : QStringLiteral("grd_KostZeitmodelle"));
    // Reihenfolge() sorts by Z.NUMMER and depends on the alias Z given here.
    Abfrage_Setzen(QStringLiteral("select Z.* from ") + zeitmodelle::Modelltabelle(Betrieb) + QStringLiteral(" Z"));
    Schluessel_Setzen(zeitmodelle::Modelltabelle(Betrieb), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("BEZ"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("WOARBSTD"), QStringLiteral("Wochen-Std."), 10);
    Spalte(QStringLiteral("KZ"), QStringLiteral("Kz"), 6);
    Spalte(QStringLiteral("FARBE"), QStringLiteral("Farbe"), 14);
    // edited in place, each row written when it is left
    Zeilen_Bearbeiten({QStringLiteral("BEZ"), QStringLiteral("WOARBSTD"), QStringLiteral("KZ"), QStringLiteral("FARBE")},
                      true);
    farbspalteEinrichten(grd_Liste);
    btn_Neu->setObjectName(QStringLiteral("btn_") + p + QStringLiteral("ModellNeu"));
    btn_Loeschen->setObjectName(QStringLiteral("btn_") + p + QStringLiteral("ModellLoeschen"));
    btn_Aktualisieren->setObjectName(QStringLiteral("btn_") + p + QStringLiteral("ModellAktualisieren"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    // the periods of the highlighted model
    Details_Einrichten(
        Betrieb ? "grd_BetriebZeitmodellTage" : "grd_KostZeitmodellTage", QStringLiteral("NUMMER"),
        [this](const QString& modell) -> std::optional<QList<QVariantMap>> {
            // Runs for the number of the highlighted model. A failed read is reported and returns
            // nullopt, which keeps it distinct from an empty list, the normal answer for a model
            // without periods.
            const TErgebnis<QList<QVariantMap>> tage = zeitmodelle::_Zeitmodell_Tage(ta_Schreiben, Betrieb, modell.toInt());
            if (!_Ergebnis_Zeigen(tage, Betrieb ? QStringLiteral("TFZeitmodelle._BetriebZeitmodelle_ZeitmodellDefinitionen()")
                                                : QStringLiteral("TFZeitmodelle._KostZeitmodelle_ZeitmodellDefinitionen()")))
                return std::nullopt;
            return *tage;
        },
        {QStringLiteral("WOCHTAG"), QStringLiteral("ARBZEITVON"), QStringLiteral("ARBZEITBIS"), QStringLiteral("PAUSEMIN")},
        true, Betrieb ? "btn_BetriebTagNeu" : "btn_KostTagNeu", Betrieb ? "btn_BetriebTagLoeschen" : "btn_KostTagLoeschen",
        Betrieb ? QStringLiteral("Möchten Sie dieses Zeitmodell-Definition wirklich löschen?")
                : QStringLiteral("Möchten Sie diese Zeitmodell-Definition wirklich löschen?"));
    mem_Details->setObjectName(QStringLiteral("qry") + p + QStringLiteral("ZeitmodellTage"));
    ds_Details->setObjectName(QStringLiteral("ds") + p + QStringLiteral("ZeitmodellTage"));
    using mv::db::FieldType;
    // A width of 0 marks a column that is hidden below: the period's own number and that of its
    // model belong to the row but not on the screen. ARBSTD is shown but is missing from the
    // editable fields above, because Detail_Pruefen() works it out.
    const struct {
        const char* feld;
        const char* titel;
        int zeichen;
        FieldType typ;
    } spalten[] = {{"WOCHTAG", "Wochentag", 14, FieldType::String},     {"ARBZEITVON", "von", 8, FieldType::Time},
                   {"ARBZEITBIS", "bis", 8, FieldType::Time},           {"PAUSEMIN", "Pause (Min.)", 8, FieldType::Integer},
                   {"ARBSTD", "Std.", 8, FieldType::Float},             {"NUMMER", "Nr.", 0, FieldType::Integer},
                   {"ZEITMODELLNR", "Zeitmodell", 0, FieldType::Integer}};
    for (const auto& s : spalten) {
        mv::comp::TwowDBGridColumn* c = Detail_Spalte(QLatin1String(s.feld), QString::fromUtf8(s.titel), s.zeichen);
        // the field's type also when a model has no periods yet
        c->FieldType = s.typ;
        if (s.zeichen == 0)
            c->SetVisible(false);
    }
    wochentagspalteEinrichten(grd_Details);
    btn_TagAktualisieren = Detail_Knoepfe->Knopf(Betrieb ? "btn_BetriebTagAktualisieren" : "btn_KostTagAktualisieren",
                                                 QStringLiteral("Aktualisieren"), [this] { Tag_Aktualisieren(); });
    lbl_Definition = new QLabel(QStringLiteral("Zeitmodell-Definition: "), pnl_Details);
    lbl_Definition->setObjectName(QStringLiteral("lbl_") + p + QStringLiteral("Definition"));
    if (auto* v = qobject_cast<QBoxLayout*>(pnl_Details->layout()))
        v->insertWidget(0, lbl_Definition);
    // the models above the periods, the split movable
    auto* teiler = new QSplitter(Qt::Vertical, this);
    teiler->setObjectName(QStringLiteral("spl_") + p + QStringLiteral("Zeitmodelle"));
    // replaceWidget() hands the old layout item to the caller, hence the delete. The grid itself
    // survives that and becomes the upper part of the splitter in the next step.
    delete layout()->replaceWidget(grd_Liste, teiler);
    teiler->addWidget(grd_Liste);
    teiler->addWidget(pnl_Details);
    // Keeps the caption above the periods in step with the highlighted model.
    qry_Liste->afterScroll = [this](mv::db::DataSet&) { definitionZeigen(); };
    // periods another window saved
    Beobachten(zeitmodelle::Tagetabelle(Betrieb));
}

TFZeitmodellSeite::~TFZeitmodellSeite() = default;

// The base class goes first; the button bar and filter panel are rearranged on top of what it did.
// The caption is then set once by hand, so that it is right before the first scroll.
void TFZeitmodellSeite::FormCreate()
{
    TFListenfenster::FormCreate();
    // no filters: "Aktualisieren" stands with the models' buttons
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Loeschen) + 1, btn_Aktualisieren);
    pnl_Filter->hide();
    definitionZeigen();
}

QString TFZeitmodellSeite::Reihenfolge() const
{
    return QStringLiteral("order by Z.NUMMER");
}

// Without an open query or without a row only the fixed part "Zeitmodell-Definition: " remains, so
// the name of a model that is gone does not linger.
void TFZeitmodellSeite::definitionZeigen()
{
    const bool modell = qry_Liste->active() && !qry_Liste->isEmpty();
    lbl_Definition->setText(QStringLiteral("Zeitmodell-Definition: ")
                            + (modell ? qry_Liste->fieldByName(QStringLiteral("BEZ")).asString() : QString()));
}

// The number is fetched when the row is created, from the source that belongs to this page's
// table. The user never sees it, as NUMMER is not among the model columns.
bool TFZeitmodellSeite::Zeile_Vorbelegen(mv::db::DataSet& Zeile)
{
    Zeile.fieldByName(QStringLiteral("NUMMER"))
        .setAsInteger(datenzugriff::naechsteNummer(ta_Liste, zeitmodelle::Modellnummer(Betrieb)));
    return true;
}

void TFZeitmodellSeite::Satz_Loeschen(const QString& Schluessel)
{
    // A model still being inserted is not in the database yet, so dropping the row is enough and
    // no question is asked.
    if (qry_Liste->state() == mv::db::DataSetState::Insert) {
        qry_Liste->cancel();
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie dieses Zeitmodell wirklich löschen?"),
                            mv::vcl::MsgType::Information, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // what is in edit is written first; the model then goes with its periods
    if (!Speichern())
        return;
    // The delete goes through ta_Schreiben and not through the query behind the grid, so the row
    // disappears from the grid with the reload below. After a reported failure the list stays as
    // it is.
    if (!_Ergebnis_Zeigen(zeitmodelle::_Zeitmodell_Loeschen(ta_Schreiben, Betrieb, Schluessel.toInt(), this),
                          QStringLiteral("TFZeitmodelle.Modell_Loeschen()")))
        return;
    Aktualisieren();
}

// Ties the new period to the highlighted model and gives it starting values. They differ by page:
// the firm's period starts with 8 hours and no pause set, that of a cost centre with 0 hours and a
// pause of 0. The hours hold only until both times are entered, since Detail_Pruefen() then
// replaces them.
bool TFZeitmodellSeite::Detail_Vorbelegen(mv::db::DataSet& Zeile)
{
    Zeile.fieldByName(QStringLiteral("NUMMER"))
        .setAsInteger(datenzugriff::naechsteNummer(ta_Schreiben, zeitmodelle::Tagnummer(Betrieb)));
    Zeile.fieldByName(QStringLiteral("ZEITMODELLNR")).setAsInteger(Details_Master().toInt());
    if (Betrieb) {
        Zeile.fieldByName(QStringLiteral("ARBSTD")).setAsDouble(8);
    } else {
        Zeile.fieldByName(QStringLiteral("PAUSEMIN")).setAsInteger(0);
        Zeile.fieldByName(QStringLiteral("ARBSTD")).setAsDouble(0);
    }
    return true;
}

// Computes and never refuses: it returns true for every row, also for one with a missing time.
bool TFZeitmodellSeite::Detail_Pruefen(mv::db::DataSet& Zeile)
{
    // the hours follow the times (a period passing midnight counts to the
    // next day; the pause is not subtracted); the cost centres' to the
    // hundredth
    mv::db::Field& von = Zeile.fieldByName(QStringLiteral("ARBZEITVON"));
    mv::db::Field& bis = Zeile.fieldByName(QStringLiteral("ARBZEITBIS"));
    mv::db::Field& stunden = Zeile.fieldByName(QStringLiteral("ARBSTD"));
    // Both times are needed; if one is null the hours stay as they were, for a new firm period at
    // 8. From 22:00 to 06:00 gives 8 hours, whatever the pause says.
    if (!von.isNull() && !bis.isNull())
        stunden.setAsDouble(_Periode_Stunden(von.asTime(), bis.asTime()));
    // From 08:00 to 15:20 is 7.3333 hours; times 100 and rounded that is 733, so 7.33 is stored.
    // The firm's page keeps the unrounded value.
    if (!Betrieb)
        stunden.setAsDouble(std::round(stunden.asDouble() * 100.0) / 100.0);
    return true;
}

TErgebnis<> TFZeitmodellSeite::Detail_Schreiben(const TZeile& Zeile, TAenderung::Art Art)
{
    return zeitmodelle::_Zeitmodell_Tag_Schreiben(ta_Schreiben, Betrieb, Zeile, Art, this);
}

// Reads again only if the pending period could be saved; otherwise the user's input stays in the
// grid to be corrected.
void TFZeitmodellSeite::Tag_Aktualisieren()
{
    if (Details_Speichern())
        Details_Lesen();
}

// --- the window --------------------------------------------------------------------------------

TFZeitmodelle::TFZeitmodelle(QWidget* owner) : TFSeitenfenster(owner)
{
    Seiten_Einrichten(QStringLiteral("TFZeitmodelle"), QStringLiteral("Zeitmodelle"), "pc_Zeitmodelle");
    resize(820, 600);
    Betriebsmodelle = new TFZeitmodellSeite(true, this);
    Kostmodelle = new TFZeitmodellSeite(false, this);
    Seite_Hinzufuegen(Betriebsmodelle, "ts_Betrieb", QStringLiteral("Zeitmodelle für Betrieb"));
    Seite_Hinzufuegen(Kostmodelle, "ts_Kostenstellen", QStringLiteral("Zeitmodelle für Kostenstellen"));
    Seite_Zeigen(Kostenstellen);
}

TFZeitmodelle::~TFZeitmodelle() = default;
