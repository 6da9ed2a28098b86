/*
 * Shows materials in a filterable list, lets the user pick one or create a copy of one, and passes
 * the choice to the caller. The constructor sets up the list kit and the filter fields; FormCreate
 * then fills the two lookup combos. A search runs through Aktualisieren: Abfrage_Bilden checks the
 * texts, Filter gathers the fields into a TMaterialFilter, and Materialsuche_Sql turns that into
 * the statement with its values. Taking a row fills the Gewaehlt_* fields and the choice,
 * cancelling empties those fields. The combo indexes are a shared contract with Materialsuche_Sql,
 * so entries may not be reordered on one side alone.
 */
#include "articles/artikelform/fmatlist.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "articles/daten/datamaterial.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kText = QStringLiteral(
    "Ansicht und Auswahl verfügbarer Materialien. Wählen Sie aus der Materialliste das gewünschte Material aus. Durch "
    "Auswahl und Eingabe von Filterwerte können Sie die Liste der Materialien nach bestimmten Kriterien filtern. Sie "
    "haben die Möglichkeit, nach Materialien über den Namen, die Werkstoffzuordnung, dem Lieferanten oder nach einem "
    "bestimmten Format zu suchen. Zusätzlich können Sie den Lagerbestand in die Suche einbeziehen. Optional besteht die "
    "Möglichkeit, über die Auswahl einer Materialgruppe zusätzlich das Filterergebnis einzuschränken.");

} // namespace

// The order matters: the kit's list is set up first, since the lines after it rename its objects,
// and aufbauen comes last because it places fields in the kit's filter panel, columns in its grid
// and a button in its button row.
TFMatlist::TFMatlist(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFMatlist"), QStringLiteral("Liste der Materialien"), kText);
    setObjectName(QStringLiteral("TFMatlist"));
    // the header's title names the window; its text stays in the header
    setCaption(QStringLiteral("Liste der Materialien"));
    resize(1150, 700);
    // The objects are renamed, not replaced: ta_View, qry_Material, ds_Material and grd_Material
    // in the header are references to these same kit pointers, so either name reaches one object.
    ta_Liste->setObjectName(QStringLiteral("ta_View"));
    qry_Liste->setObjectName(QStringLiteral("qry_Material"));
    ds_Liste->setObjectName(QStringLiteral("ds_Material"));
    grd_Liste->setObjectName(QStringLiteral("grd_Material"));
    // the key only: a material is not deleted from its picker
    Schluessel_Setzen(QString(), QStringLiteral("MATERIALNR"));
    // Subscribes to material changes; they arrive in Aenderung_Gemeldet, which passes them on only
    // while the query is open.
    Beobachten<aenderung::Material>();
    Auswahl_Einrichten(false, QString(), QString(), "btn_Uebernehmen", "btn_Schliessen");
    aufbauen();
}

TFMatlist::~TFMatlist() = default;

// Creates the filter fields, ticks, columns, button and popup menu. The start values make the
// first search show active materials of both format kinds, sorted descending by number.
void TFMatlist::aufbauen()
{
    auto* felder = new QWidget(this);
    felder->setObjectName(QStringLiteral("pnl_Felder"));
    auto* f = new QGridLayout(felder);
    f->setContentsMargins(0, 0, 0, 0);
    auto feld = [felder](const char* name) { return benannt(new QLineEdit(felder), name); };
    // The ticks and radio buttons get the window as parent for now, not the field panel, because
    // they move to a row of their own further down.
    chk_NurAktive = benannt(new QCheckBox(QStringLiteral("Nur Aktive"), this), "chk_NurAktive");
    chk_NurAktive->setChecked(true);
    chk_NurAktive->setToolTip(QStringLiteral("Nur aktives Material anzeigen."));
    cb_Lieferant = benannt(new QComboBox(felder), "cb_Lieferant");
    cb_Materialgruppe = benannt(new QComboBox(felder), "cb_Materialgruppe");
    edt_MaterialNr = feld("edt_MaterialNr");
    edt_Bezeichnung = feld("edt_Bezeichnung");
    edt_Werkstoff = feld("edt_Werkstoff");
    edt_TrumpfNr = feld("edt_TrumpfNr");
    cb_Formatvorgabe = benannt(new QComboBox(felder), "cb_Formatvorgabe");
    // The order of entries matches the x and y tables in the activated handler below; a new entry
    // needs a value in both and a wider range check there.
    cb_Formatvorgabe->addItems({QStringLiteral("Alle Formate"), QStringLiteral("KF (Kleinformat)"),
                                QStringLiteral("MF (Mittelformat)"), QStringLiteral("GF (Großformat)")});
    edt_FormatX = feld("edt_FormatX");
    edt_FormatY = feld("edt_FormatY");
    edt_FormatZ = feld("edt_FormatZ");
    rb_GenauesFormat = benannt(new QRadioButton(QStringLiteral("Genau dieses Format"), this), "rb_GenauesFormat");
    rb_FormatInTafel = benannt(new QRadioButton(QStringLiteral("Ein X,Y-Format in der Tafel"), this), "rb_FormatInTafel");
    // The group makes the two choices exclude each other and does not depend on their parent
    // widget, which changes below.
    auto* formatGruppe = new QButtonGroup(this);
    formatGruppe->addButton(rb_GenauesFormat);
    formatGruppe->addButton(rb_FormatInTafel);
    rb_GenauesFormat->setChecked(true);
    cb_Formatart = benannt(new QComboBox(felder), "cb_Formatart");
    // The index goes into the filter as Formatart: 0 keeps materials that are no remnant, 1 only
    // remnants, and 2, the start value, sets no condition.
    cb_Formatart->addItems({QStringLiteral("Standardformate"), QStringLiteral("Reste"),
                            QStringLiteral("Standardformate u. Reste")});
    cb_Formatart->setCurrentIndex(2);
    chk_Bestand = benannt(new QCheckBox(QStringLiteral("Bestand > 0"), this), "chk_Bestand");
    chk_FreierBestand = benannt(new QCheckBox(QStringLiteral("Freier Bestand > 0"), this), "chk_FreierBestand");
    edt_Formatbezeichnung = feld("edt_Formatbezeichnung");
    cb_Sortierfeld = benannt(new QComboBox(felder), "cb_Sortierfeld");
    // The position of an entry is its index in the felder table of Materialsuche_Sql; both lists
    // must keep the same order and length.
    cb_Sortierfeld->addItems({QStringLiteral("Materialnummer"), QStringLiteral("Materialbezeichnung"),
                              QStringLiteral("Werkstoff"), QStringLiteral("Z-Format"), QStringLiteral("Erfassung")});
    chk_Absteigend = benannt(new QCheckBox(QStringLiteral("Absteigend"), this), "chk_Absteigend");
    chk_Absteigend->setChecked(true);

    // The percent signs in the titles show the user where the search adds wildcards: the number
    // matches from its start, the other marked texts anywhere.
    const QList<QPair<QString, QWidget*>> zeilen{
        {QStringLiteral("Materialnummer%"), edt_MaterialNr},
        {QStringLiteral("%Bezeichnung%"), edt_Bezeichnung},
        {QStringLiteral("%Werkstoff%"), edt_Werkstoff},
        {QStringLiteral("%Trumpf-\r\nMaterial-ID%"), edt_TrumpfNr},
        {QStringLiteral("Lieferant"), cb_Lieferant},
        {QStringLiteral("Materialgruppe"), cb_Materialgruppe},
        {QStringLiteral("Format"), cb_Formatvorgabe},
        {QStringLiteral("Format X"), edt_FormatX},
        {QStringLiteral("Format Y"), edt_FormatY},
        {QStringLiteral("Format Z"), edt_FormatZ},
        {QStringLiteral("Formatart"), cb_Formatart},
        {QStringLiteral("Formatbezeichnung"), edt_Formatbezeichnung},
        {QStringLiteral("Sortierung"), cb_Sortierfeld}};
    // Three pairs of label and field share a grid row. Lieferant, with i = 4, lands in row 1 with
    // its label in column 2 and its field in column 3. Fields thus always sit in columns 1, 3 and
    // 5, the ones that stretch.
    int i = 0;
    for (const auto& [titel, w] : zeilen) {
        f->addWidget(new QLabel(titel, felder), i / 3, (i % 3) * 2);
        f->addWidget(w, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    for (int spalte : {1, 3, 5})
        f->setColumnStretch(spalte, 1);
    // the fields in the filter row ("Aktualisieren" stays last), the ticks
    // in a row below
    Filterfeld(QString(), felder);
    // Enter starts the search from each text field. Combos and ticks have no such connection here,
    // so changing them alone does not read the list again.
    for (QLineEdit* e : {edt_MaterialNr, edt_Bezeichnung, edt_Werkstoff, edt_TrumpfNr, edt_FormatX, edt_FormatY,
                         edt_FormatZ, edt_Formatbezeichnung})
        connect(e, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    QBoxLayout* haken = Filterzeile_Neu();
    for (QWidget* w : std::initializer_list<QWidget*>{chk_NurAktive, rb_GenauesFormat, rb_FormatInTafel, chk_Bestand,
                                                      chk_FreierBestand, chk_Absteigend}) {
        w->setParent(pnl_Filter);
        haken->addWidget(w);
    }
    haken->addStretch(1);
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));

    // The names are those of the select list in Materialsuche_Sql, aliases included:
    // MATERIALGRUPPE is the group's description, FREIBESTAND a computed value. MEHNR is selected
    // without a column here, because Auswahl_Uebergeben reads it.
    Spalte(QStringLiteral("MATERIALNR"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("MATBEZEICH"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("MATERIALGRUPPE"), QStringLiteral("Gruppe"));
    Spalte(QStringLiteral("MSTFORMAT"), QStringLiteral("Format"));
    Spalte(QStringLiteral("FORMATX"), QStringLiteral("X"));
    Spalte(QStringLiteral("FORMATY"), QStringLiteral("Y"));
    Spalte(QStringLiteral("FORMATZ"), QStringLiteral("Z"));
    Spalte(QStringLiteral("MATWERKST"), QStringLiteral("Werkstoff"));
    Spalte(QStringLiteral("ODSUMME_BESTAND"), QStringLiteral("Gesamt"));
    Spalte(QStringLiteral("ANZAHL"), QStringLiteral("Reserviert"));
    Spalte(QStringLiteral("FREIBESTAND"), QStringLiteral("Frei"));
    Spalte(QStringLiteral("MENG_EINH"), QStringLiteral("Einheit"));
    Spalte(QStringLiteral("TRUMPF_MATERIALIDENTNR"), QStringLiteral("MaterialID"));
    grd_Liste->SetDataCache(true);

    // "Neues Material anlegen" first in the button row, off until a caller allows it
    btn_NeuesMaterial = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_NeuesMaterial"),
                                          QStringLiteral("Neues Material anlegen"));
    Knopfleiste()->insertWidget(0, btn_NeuesMaterial);
    btn_NeuesMaterial->setEnabled(false);
    connect(btn_NeuesMaterial, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { neuesMaterial(); }); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Entry 2
    // writes 2500 and 1250 into X and Y; entry 0 writes 0 into both, which the search takes as no
    // restriction. The fields stay editable afterwards, and the combo itself is not part of the
    // filter.
    connect(cb_Formatvorgabe, &QComboBox::activated, this, [this](int i) {
        static const int x[] = {0, 2000, 2500, 3000};
        static const int y[] = {0, 1000, 1250, 1500};
        if (i < 0 || i > 3)
            return;
        edt_FormatX->setText(QString::number(x[i]));
        edt_FormatY->setText(QString::number(y[i]));
        if (i > 0)
            rb_GenauesFormat->setChecked(true);
    });
    auto* menue = new QMenu(this);
    QAction* csv = menue->addAction(QStringLiteral("CSV-Export"));
    csv->setObjectName(QStringLiteral("pmi_CSVExport"));
    connect(csv, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _CSV_Export(); }); });
    grd_Liste->PopupMenu = menue;
}

// Copies the material of the current row, after a confirmation, and closes the window with the
// copy's number as the choice. The list must have been searched and hold a row, as there is no way
// here to start from an empty material.
void TFMatlist::neuesMaterial()
{
    if (!qry_Material->active() || qry_Material->isEmpty()) {
        messageDlg(QStringLiteral("Es wurde kein Material markiert!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Möchten Sie ein neues Material anlegen?\r\n(Es wird eine Kopie des in der "
                                  "Materialliste\r\ngewählten Materials erstellt.)"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!_dataMaterial)
        return;
    const TErgebnis<int> kopie =
        _dataMaterial->_Mat_Make_Kopie(qry_Material->fieldByName(QStringLiteral("MATERIALNR")).asInteger(), 0);
    // The message of the result is shown first; the value is looked at separately, with -1
    // standing for no new material. In that case the window stays open and no choice is given.
    _Hinweis_Zeigen(kopie, QStringLiteral("T_dataMaterial._Mat_Make_Kopie()"));
    const int neu = kopie.wertOder(-1);
    if (neu == -1) {
        messageDlg(QStringLiteral("Beim Anlegen des neuen Materials ist ein Problem aufgetreten.\r\nBitte "
                                  "wiederholen Sie gegebenenfalls den Vorgang."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // The choice is handed over before the window closes, so that it is there when the caller sees
    // mrOk.
    _Auswahl_Geben(this, TAuswahl(QString::number(neu)));
    setModalResult(mv::vcl::mrOk);
    close();
}

// Sets the global flag that says the one instance exists; doDestroy takes it back. The lookups are
// read after the kit's own FormCreate.
void TFMatlist::FormCreate()
{
    Materialliste_Erzeugt = true;
    TFListenfenster::FormCreate();
    lookupsLaden();
}

// Fills the supplier and material group combos, each entry carrying its number as item data. Both
// are cleared first, so a second call adds no duplicates.
void TFMatlist::lookupsLaden()
{
    cb_Lieferant->clear();
    // The blank first entry carries 0, which Filter and Materialsuche_Sql treat as no restriction.
    // It is added before the database is touched, so it is there even if reading fails.
    cb_Lieferant->addItem(QString(), 0);
    cb_Materialgruppe->clear();
    cb_Materialgruppe->addItem(QString(), 0);
    try {
        // The queries run in the list's own transaction, which may not have been started yet.
        if (!ta_View->active())
            ta_View->start();
        auto q = std::make_unique<mv::db::Query>(nullptr, ta_View);
        fensterbau::anbinden({}, {q.get()});
        q->setSql(QStringLiteral("select l.LIEFNR, l.SUCHNAME from LIEFERST l order by l.SUCHNAME"));
        q->open();
        for (; !q->eof(); q->next())
            cb_Lieferant->addItem(q->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                                  q->fieldByName(QStringLiteral("LIEFNR")).asInteger());
        q->close();
        q->setSql(QStringLiteral("select g.NUMMER, g.BEZEICHNUNG from MATGRUPP g order by g.BEZEICHNUNG"));
        q->open();
        for (; !q->eof(); q->next())
            cb_Materialgruppe->addItem(q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(),
                                       q->fieldByName(QStringLiteral("NUMMER")).asInteger());
        q->close();
    } catch (const std::exception&) {
        // the lookups stay as they are; the list works without them
    }
}

// The focus is set after the kit has done its part of showing, so the user can type a number at
// once.
void TFMatlist::doShow()
{
    // shown, the list holds the materials of its filter
    TFListenfenster::doShow();
    edt_MaterialNr->setFocus();
}

void TFMatlist::doDestroy()
{
    Materialliste_Erzeugt = false;
    TFListenfenster::doDestroy();
}

// Collects the fields into the filter. It is more than a getter: it may show a message when the
// subgroups cannot be determined, and it rewrites format fields that hold no number.
TMaterialFilter TFMatlist::Filter()
{
    TMaterialFilter f;
    f.NurAktive = chk_NurAktive->isChecked();
    f.LiefNr = cb_Lieferant->currentData().toInt();
    const int gruppe = cb_Materialgruppe->currentData().toInt();
    if (gruppe > 0) {
        // A chosen group also finds the materials of its subgroups. The list comes as text
        // separated by commas: "5,12,13" becomes the numbers 5, 12 and 13. Without _dataMaterial
        // the list is just the group itself.
        QString liste = QString::number(gruppe);
        if (_dataMaterial) {
            const TErgebnis<QString> unter = _dataMaterial->_Matgruppe_Untergruppen_Liste(gruppe);
            _Ergebnis_Zeigen(unter, QStringLiteral("T_dataMaterial._Matgruppe_Untergruppen_Liste()"));
            // On failure the list is "-1". That parses as a number, so the search asks for group
            // -1 instead of quietly showing the chosen group without its subgroups.
            liste = unter.wertOder(QStringLiteral("-1"));
        }
        for (const QString& t : liste.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int g = t.trimmed().toInt(&ok);
            if (ok)
                f.Gruppen << g;
        }
        // Reached with an empty list only if the text held no usable number; an empty Gruppen
        // would drop the group condition and show every group.
        if (f.Gruppen.isEmpty())
            f.Gruppen << gruppe;
    }
    f.MaterialNr = edt_MaterialNr->text();
    f.Bezeichnung = edt_Bezeichnung->text();
    f.Werkstoff = edt_Werkstoff->text();
    f.TrumpfNr = edt_TrumpfNr->text();
    // a text that is no number becomes "0" in its field
    for (auto [e, wert] : {std::pair{edt_FormatX, &f.FormatX}, std::pair{edt_FormatY, &f.FormatY},
                           std::pair{edt_FormatZ, &f.FormatZ}}) {
        bool ok = false;
        *wert = Materialsuche_Zahl(e->text(), &ok);
        // An empty field stays empty. Either way the value is 0, and the search only uses sizes
        // above 0.
        if (!ok && !e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    }
    f.GenauesFormat = rb_GenauesFormat->isChecked();
    f.Formatart = cb_Formatart->currentIndex();
    f.MitBestand = chk_Bestand->isChecked();
    f.FreierBestand = chk_FreierBestand->isChecked();
    f.Formatbezeichnung = edt_Formatbezeichnung->text();
    f.Sortierfeld = cb_Sortierfeld->currentIndex();
    f.Absteigend = chk_Absteigend->isChecked();
    return f;
}

void TFMatlist::BtSQLstartenClick()
{
    Aktualisieren();
}

// Called by the kit when it needs the statement. If a check fails, false is returned with Sql and
// Werte untouched; the second text is checked only when the first one passed, so one message
// appears at a time.
bool TFMatlist::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // the apostrophe stands for the inch sign in these texts
    if (!_Ergebnis_Zeigen(T_dataGlobal::_Zoll_Angabe_Pruefen(edt_Bezeichnung->text()))
        || !_Ergebnis_Zeigen(T_dataGlobal::_Zoll_Angabe_Pruefen(edt_Werkstoff->text())))
        return false;
    const TSqlAbfrage a = Materialsuche_Sql(Filter());
    Sql = a.Sql;
    Werte = a.Werte;
    return true;
}

void TFMatlist::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // a material saved or deleted elsewhere shows at once in a list already searched
    if (qry_Material->active())
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

// Resets the picked material to 0 and empty texts, the state that means nothing was picked.
void TFMatlist::auswahlLeeren()
{
    Gewaehlt_MaterialNr = 0;
    Gewaehlt_Name.clear();
    Gewaehlt_Werkstoff.clear();
    Gewaehlt_X = Gewaehlt_Y = Gewaehlt_Z = 0;
}

void TFMatlist::_Uebernehmen()
{
    Uebernehmen();
}

// Reads the current row, so the query must be open and stand on a record. The values are copied
// into the Gewaehlt_* fields because they must outlast the row; the choice itself carries only the
// number and the unit number.
void TFMatlist::Auswahl_Uebergeben()
{
    const auto f = [this](const char* n) -> mv::db::Field& { return qry_Material->fieldByName(QLatin1String(n)); };
    Gewaehlt_MaterialNr = f("MATERIALNR").asInteger();
    Gewaehlt_Name = f("MATBEZEICH").asString();
    Gewaehlt_Werkstoff = f("MATWERKST").asString();
    Gewaehlt_X = f("FORMATX").asDouble();
    Gewaehlt_Y = f("FORMATY").asDouble();
    Gewaehlt_Z = f("FORMATZ").asDouble();
    _Auswahl_Geben(this, TAuswahl(QString::number(Gewaehlt_MaterialNr), QString(), f("MEHNR").asString()));
}

void TFMatlist::_Schliessen()
{
    Auswahl_Abbrechen();
}

// The fields are emptied before the kit cancels, so that nobody reads the material of an earlier
// pick once the window is closed.
void TFMatlist::Auswahl_Abbrechen()
{
    auswahlLeeren();
    TFListenfenster::Auswahl_Abbrechen();
}

// Falls back to the home directory when no user folder is set. The path is returned only if the
// grid reports success.
QString TFMatlist::_CSV_Export()
{
    QString ordner = Aktuelles_Benutzerverzeichnis;
    if (ordner.isEmpty())
        ordner = QDir::homePath();
    const QString pfad = QDir(ordner).filePath(Materialliste_Dateiname(QDateTime::currentDateTime()));
    if (!grd_Liste->ExportToCSV(pfad, QLatin1Char(';'), true, true, QLatin1Char('"')))
        return QString();
    return pfad;
}

// Gives 0 for an empty field and for text that is no whole number, such as "12%". The search uses
// the text itself, not this value.
int TFMatlist::MaterialNr() const { return edt_MaterialNr->text().toInt(); }
// Like the other setters here, it only fills the field and starts no search. Zero or a negative
// number empties it, which lifts the number filter.
void TFMatlist::SetMaterialNr(int Nr) { edt_MaterialNr->setText(Nr > 0 ? QString::number(Nr) : QString()); }
QString TFMatlist::TrumpfNr() const { return edt_TrumpfNr->text(); }
void TFMatlist::SetTrumpfNr(const QString& Nr) { edt_TrumpfNr->setText(Nr); }
QString TFMatlist::FormatZ() const { return edt_FormatZ->text(); }
void TFMatlist::SetFormatZ(const QString& Z) { edt_FormatZ->setText(Z); }
// This is the index of the format kind (cb_Formatart), not of the preset sizes in
// cb_Formatvorgabe.
int TFMatlist::FormatIndex() const { return cb_Formatart->currentIndex(); }
// Values outside the list are pulled to its ends: -1 becomes 0 and 5 becomes 2, so the combo is
// never left without a selection.
void TFMatlist::SetFormatIndex(int Index) { cb_Formatart->setCurrentIndex(qBound(0, Index, 2)); }
bool TFMatlist::MitBestand() const { return chk_Bestand->isChecked(); }
void TFMatlist::SetMitBestand(bool An) { chk_Bestand->setChecked(An); }
bool TFMatlist::FreierBestand() const { return chk_FreierBestand->isChecked(); }
void TFMatlist::SetFreierBestand(bool An) { chk_FreierBestand->setChecked(An); }
// The button's enabled state is the only place where this permission is kept.
bool TFMatlist::NeuesMaterialErlaubt() const { return btn_NeuesMaterial->isEnabled(); }
void TFMatlist::SetNeuesMaterialErlaubt(bool An) { btn_NeuesMaterial->setEnabled(An); }
