/*
 * Sets up barcodes in three windows: a page of barcode types, a page assigning them to customers
 * or suppliers, and a modal editor for one assignment. The pages work on lists in their own
 * IBTransView, while the editor reads and writes its single row in a transaction of its own, so
 * the two sides meet only through what has been written to the database. That is why a new
 * assignment is saved before the editor opens on it, and why the list is read again when the
 * editor closes. The key NUMMER carries the row from one to the other.
 */
#include "admin/settings/fbarcode.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "admin/settings/formularaufruf.h"
#include "core/data/datenzugriff.h"
#include "admin/settings/vorgabewerte.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/datensatzschreiben.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/schnittstellen/partnerauswahl.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

// --- barcode types --------------------------------------------------------------------------

TFSystemEinstellungBarcodeSymbology::TFSystemEinstellungBarcodeSymbology(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungBarcodeSymbology"),
                          QStringLiteral("Konfiguration - Barcode-Symbologie"))
{
    Hinweis(QStringLiteral("Hinweis"),
            QStringLiteral("Ergänzen Sie ggf. die fehlenden Barcode-Definitionen. Änderungen an diesen Einstellungen "
                           "sollten Sie stets in Rücksprache mit dem Administrator durchführen."));
    btn_SystemVorgabe = Knopf("btn_SystemVorgabe", QStringLiteral("System-Vorgabe"),
                              QStringLiteral("Barcode-Symbologie auf System-Vorgabe prüfen"), [this] { System_Vorgabe(); });
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Speichern = Knopf("btn_Speichern", QStringLiteral("Speichern"), QStringLiteral("Neue oder geänderte Daten speichern"),
                          [this] { Speichern(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    lbl_Leer = benannt(new QLabel(QStringLiteral("Zum Erzeugen der Standard-Barcode-Definitionen wählen Sie die Option "
                                                 "\"System-Vorgabe\"."),
                                  this),
                       "lbl_Leer");
    // The label joins the page's layout before the list is set up; _Daten_Oeffnen decides whether
    // it is seen.
    Seitenlayout()->addWidget(lbl_Leer);
    Liste_Einrichten("qry_Liste", QStringLiteral("select bs.* from barcode_symbology bs order by bs.barcode_name"),
                     QStringLiteral("BARCODE_SYMBOLOGY"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("BARCODE_SYMBOLOGY"), QStringLiteral("BARCODE_NAME")},
                     QStringLiteral("Problem beim Öffnen der Barcode-Symbology."),
                     {{QStringLiteral("NUMMER"), QStringLiteral("Nummer"), false, {}, 8},
                      {QStringLiteral("BARCODE_SYMBOLOGY"), QStringLiteral("Barcode-Typ"), true, {}, 35},
                      {QStringLiteral("BARCODE_NAME"), QStringLiteral("Bezeichnung"), true, {}, 50}});
    // NUMMER is filled for every new row, whether it comes from Hinzufuegen or is appended to this
    // list elsewhere. It is the key the list is written by, so a row must not be posted without
    // it.
    Liste()->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("SP_GEN_BARCODE_SYMBOLOGY_ID")));
    };
}

bool TFSystemEinstellungBarcodeSymbology::_Daten_Oeffnen()
{
    const bool ok = TFEinstellungsseite::_Daten_Oeffnen();
    // The hint appears only when the list opened and has no rows. If opening failed the list is
    // not active and the hint stays hidden, since an unreadable table says nothing about missing
    // definitions.
    lbl_Leer->setVisible(Liste()->active() && Liste()->isEmpty());
    return ok;
}

void TFSystemEinstellungBarcodeSymbology::_Symbology_Pruefen(const QString& Symbology, const QString& Name)
{
    Vorgabewerte::Symbology_Pruefen(*Liste(), IBTransView, Symbology, Name);
}

void TFSystemEinstellungBarcodeSymbology::System_Vorgabe()
{
    // With a closed list there is nothing to compare the standard types against, so the question
    // is not even asked.
    if (!Liste()->active())
        return;
    if (!Frage(QStringLiteral("Möchten Sie die Barcode-Symbology auf System-Vorgabe prüfen und ggf. ergänzen?")))
        return;
    // one refresh at the end instead of one per type
    Liste(0).Nach_Post_Aktualisieren = false;
    // The controls stay detached from the list until the refresh below has finished, so the grid
    // does not follow the cursor through each type. Each disableControls needs its enableControls;
    // the catch keeps a database error from skipping it.
    Liste()->disableControls();
    try {
        for (const auto& [symbology, name] : Vorgabewerte::Barcodetypen())
            _Symbology_Pruefen(symbology, name);
    } catch (const std::exception& e) {
        // An error ends the loop at the type that caused it and is reported, but the method goes
        // on: the setting for refreshing after a post is restored, the list is refreshed and the
        // controls are attached again.
        fensterbau::datenbankfehler(Liste(), QStringLiteral("TFSystemEinstellungBarcodeSymbology.System_Vorgabe"), e);
    }
    // Must be set back before leaving, or later posts by hand in the grid would no longer be
    // written and reread on their own.
    Liste(0).Nach_Post_Aktualisieren = true;
    _Daten_Aktualisieren();
    Liste()->enableControls();
    // The refresh may have left the list closed, so the move to the first row is made only when it
    // is open.
    if (Liste()->active())
        Liste()->first();
}

void TFSystemEinstellungBarcodeSymbology::Hinzufuegen()
{
    if (!Liste()->active())
        return;
    // append runs onNewRecord, so NUMMER is already set when the two placeholder texts go in. The
    // row then stays in editing for the user to overwrite them; nothing is written until it is
    // posted or saved.
    Liste()->append();
    Liste()->fieldByName(QStringLiteral("BARCODE_SYMBOLOGY")).setAsString(QStringLiteral("Symbolic"));
    Liste()->fieldByName(QStringLiteral("BARCODE_NAME")).setAsString(QStringLiteral("Name"));
}

void TFSystemEinstellungBarcodeSymbology::Speichern()
{
    // Only a row still being edited is handled here. A row that was posted by leaving it has
    // already requested its own refresh, as Nach_Post_Aktualisieren is true for this list.
    if (Liste()->active() && Liste()->isEditing())
        _Daten_Aktualisieren();
}

void TFSystemEinstellungBarcodeSymbology::Loeschen()
{
    if (!Liste()->active() || Liste()->isEmpty())
        return;
    if (!Frage(QStringLiteral("Möchten Sie die gewählte Eintragung löschen?")))
        return;
    // deleteRecord takes the row out of the list only; _Daten_Aktualisieren brings the delete to
    // the database.
    Liste()->deleteRecord();
    _Daten_Aktualisieren();
}

// --- assignments -------------------------------------------------------------------------------

TFSystemEinstellungBarcodeZuordnung::TFSystemEinstellungBarcodeZuordnung(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungBarcodeZuordnung"), QStringLiteral("Barcode-Zuordnung"))
{
    // The select of this list joins customers and suppliers by the same number, and the type picks
    // which side is shown: for number 100 with type "L", suchname, name and bezeichnung come from
    // lieferst even if a customer 100 exists. With any other type these columns are null. The
    // outer joins keep an assignment in the list when its partner or barcode type is not found;
    // barcode_text is then null too if the name is missing, because joining text with null gives
    // null.
    Hinweis(QStringLiteral("Hinweis"),
            QStringLiteral("Legen Sie hier die Ausgabe von 2D-Barcodes auf Reporte fest. Hierzu stellen Sie eine "
                           "Zuordnung zu Kunde, Report, etc. fest."));
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Bearbeiten = Knopf("btn_Bearbeiten", QStringLiteral("Bearbeiten"), QStringLiteral("Zuordnung bearbeiten"),
                           [this] { Bearbeiten(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    // "Speichern" has nothing of its own: the editor saves
    Knopf("btn_Speichern", QStringLiteral("Speichern"), QStringLiteral("Neue oder geänderte Daten speichern"), [] {});
    // a supplier's number is compared as text: an assignment to a customer
    // number that is not a number does not break the list
    Liste_Einrichten(
        "qry_Liste",
        QStringLiteral(
            "select bz.*, bs.barcode_name, bs.barcode_name || ' (' || bz.barcode_symbology || ')' as barcode_text, "
            "case bz.kunde_lieferant_typ when 'K' then 'Kunde' when 'L' then 'Lieferant' end as kunde_lieferant_typ_text, "
            "case bz.kunde_lieferant_typ when 'K' then k.suchname when 'L' then l.suchname end as suchname, "
            "case bz.kunde_lieferant_typ when 'K' then k.name when 'L' then l.name end as name, "
            "case bz.kunde_lieferant_typ when 'K' then k.bezeichnung when 'L' then l.bezeichnung end as bezeichnung "
            "from barcode_zuordnung bz "
            "left outer join barcode_symbology bs on (bs.barcode_symbology = bz.barcode_symbology) "
            "left outer join kunden k on (k.kundennr = bz.kunde_lieferant_nr) "
            "left outer join lieferst l on (cast(l.liefnr as varchar(11)) = bz.kunde_lieferant_nr) "
            "order by bz.kunde_lieferant_typ, bz.kunde_lieferant_nr, bz.ausgabe_bereich"),
        QStringLiteral("BARCODE_ZUORDNUNG"), QStringLiteral("NUMMER"),
        {QStringLiteral("NUMMER"), QStringLiteral("KUNDE_LIEFERANT_TYP"), QStringLiteral("BARCODE_HOEHE")},
        QStringLiteral("Problem beim Öffnen der Barcode-Zuordnungen."),
        {{QStringLiteral("NUMMER"), QStringLiteral("Nummer")},
         {QStringLiteral("KUNDE_LIEFERANT_TYP_TEXT"), QStringLiteral("Typ")},
         {QStringLiteral("KUNDE_LIEFERANT_NR"), QStringLiteral("Kunde- / Lieferanten-Nr.")},
         {QStringLiteral("SUCHNAME"), QStringLiteral("Suchname")},
         {QStringLiteral("NAME"), QStringLiteral("Name")},
         {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")},
         {QStringLiteral("AUSGABE_BEREICH"), QStringLiteral("Ausgabe-Bereich")},
         {QStringLiteral("BARCODE_TEXT"), QStringLiteral("Barcode")},
         {QStringLiteral("BARCODE_HOEHE"), QStringLiteral("Barcode-Höhe")},
         {QStringLiteral("BARCODE_GENERATOR_NAME"), QStringLiteral("Barcode-Generator-Name (Funktion)")}});
    // Hinzufuegen, Bearbeiten and Loeschen each call _Daten_Aktualisieren themselves at the point
    // where they need it. A further queued refresh after the post would only read the list again,
    // possibly while the editor is open.
    Liste(0).Nach_Post_Aktualisieren = false;
    // These three fields are exactly the columns this list writes. The number, output area,
    // barcode type and generator are filled in the editor, whose query writes them. A new row
    // therefore starts as a customer assignment with a height of 50.
    Liste()->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("SP_GEN_BARCODE_ZUORDNUNG_ID")));
        d.fieldByName(QStringLiteral("KUNDE_LIEFERANT_TYP")).setAsString(QStringLiteral("K"));
        d.fieldByName(QStringLiteral("BARCODE_HOEHE")).setAsInteger(50);
    };
    Liste(0).Grid->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Bearbeiten(); };
}

void TFSystemEinstellungBarcodeZuordnung::Hinzufuegen()
{
    mv::db::Query* q = Liste();
    if (!q->active())
        return;
    q->append();
    // The key is noted before the refresh, because that reads the list anew and the cursor may
    // then stand on a different row.
    const QVariant nummer = q->fieldByName(QStringLiteral("NUMMER")).value();
    // the new row is written before the editor opens on it
    if (!_Daten_Aktualisieren())
        return;
    // The editor opens only if the new row is found again in the reread list; Bearbeiten takes its
    // number from the row the cursor stands on.
    if (q->active() && q->locate(QStringLiteral("NUMMER"), nummer))
        Bearbeiten();
}

void TFSystemEinstellungBarcodeZuordnung::Bearbeiten()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    auto* editor = mv::vcl::createForm<TFSystemEinstellungBarcodeZuordnungEditor>(this);
    // The number has to be set between creating and showing the editor: the constructor loads no
    // assignment, doShow does.
    editor->ZuordnungNr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
    editor->showModal();
    editor->free();
    // Runs after "Speichern" and "Abbrechen" alike, so the modal result is not looked at. The list
    // shows joined texts such as the partner's name, and only a new read brings them up to date
    // after a change.
    _Daten_Aktualisieren();
}

void TFSystemEinstellungBarcodeZuordnung::Loeschen()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    if (!Frage(QStringLiteral("Möchten Sie die gewählte Barcode-Zuordnung löschen?")))
        return;
    q->deleteRecord();
    _Daten_Aktualisieren();
}

// --- editor ------------------------------------------------------------------------------------

TFSystemEinstellungBarcodeZuordnungEditor::TFSystemEinstellungBarcodeZuordnungEditor(QWidget* owner)
    : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSystemEinstellungBarcodeZuordnungEditor"));
    setClassName(QStringLiteral("TFSystemEinstellungBarcodeZuordnungEditor"));
    setCaption(QStringLiteral("Barcode-Zuordnung - Editor"));
    resize(520, 320);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Barcode-Zuordnung - Editor"),
                                  QStringLiteral("Geben Sie die Zuordnungsdaten zur Erzeugung / Ausgabe eines Barcodes an."),
                                  40));
    // The editor's own transaction keeps its row apart from the list's kept changes: saving here
    // does not write what is pending on the page. It only sees rows that have been committed
    // there.
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    qry_Zuordnung = benannt(new mv::db::Query(this), "qry_Zuordnung");
    qry_Zuordnung->setTransaction(IBTransaction);
    qry_Zuordnung->setSql(QStringLiteral("select bz.* from barcode_zuordnung bz where bz.nummer =:nummer"));
    // All columns the dialog can change are listed along with the key, while the page's list
    // writes only three. A new input field bound to qry_Zuordnung needs its column here as well,
    // or its value would not be saved.
    fensterbau::schreibSql(qry_Zuordnung, QStringLiteral("BARCODE_ZUORDNUNG"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("KUNDE_LIEFERANT_TYP"),
                                       QStringLiteral("KUNDE_LIEFERANT_NR"), QStringLiteral("AUSGABE_BEREICH"),
                                       QStringLiteral("BARCODE_SYMBOLOGY"), QStringLiteral("BARCODE_GENERATOR_NAME"),
                                       QStringLiteral("BARCODE_HOEHE")});
    auto* ds = new mv::db::DataSource(this);
    ds->setDataSet(qry_Zuordnung);
    pnl_Eingabe = benannt(new QWidget(this), "pnl_Eingabe");
    auto* form = new QFormLayout(pnl_Eingabe);
    auto* nr = new QHBoxLayout;
    ed_KundeLieferantNr = fensterbau::dbFeld(pnl_Eingabe, "ed_KundeLieferantNr", ds, "KUNDE_LIEFERANT_NR");
    btn_Kunden = benannt(new QPushButton(QStringLiteral("Kunden"), pnl_Eingabe), "btn_Kunden");
    btn_Lieferanten = benannt(new QPushButton(QStringLiteral("Lieferanten"), pnl_Eingabe), "btn_Lieferanten");
    nr->addWidget(ed_KundeLieferantNr, 1);
    nr->addWidget(btn_Kunden);
    nr->addWidget(btn_Lieferanten);
    form->addRow(QStringLiteral("Kunden- oder Lieferanten-Nummer"), nr);
    cbx_Typ = benannt(new mv::vcl::DBComboBox(pnl_Eingabe), "cbx_Typ");
    // Each entry is the text shown, a tab and the value stored: choosing "Kunde" puts K into the
    // field. K and L are the values the list's select tests for and partner sets.
    cbx_Typ->setItems({QStringLiteral("Kunde\tK"), QStringLiteral("Lieferant\tL")});
    cbx_Typ->bind(ds, QStringLiteral("KUNDE_LIEFERANT_TYP"));
    form->addRow(QStringLiteral("Typ (Kunde / Lieferant)"), cbx_Typ);
    ed_Ausgabebereich = fensterbau::dbFeld(pnl_Eingabe, "ed_Ausgabebereich", ds, "AUSGABE_BEREICH");
    form->addRow(QStringLiteral("Ausgabebereich"), ed_Ausgabebereich);
    cbx_BarcodeTyp = benannt(new mv::vcl::DBComboBox(pnl_Eingabe), "cbx_BarcodeTyp");
    cbx_BarcodeTyp->bind(ds, QStringLiteral("BARCODE_SYMBOLOGY"));
    form->addRow(QStringLiteral("Barcode-Typ"), cbx_BarcodeTyp);
    ed_Generator = fensterbau::dbFeld(pnl_Eingabe, "ed_Generator", ds, "BARCODE_GENERATOR_NAME");
    form->addRow(QStringLiteral("Barcode-Generator-Name (Funktion)"), ed_Generator);
    ed_Hoehe = fensterbau::dbFeld(pnl_Eingabe, "ed_Hoehe", ds, "BARCODE_HOEHE");
    form->addRow(QStringLiteral("Höhe des Barcodes (Ausgabe)"), ed_Hoehe);
    v->addWidget(pnl_Eingabe, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_Speichern = benannt(new QPushButton(QStringLiteral("Speichern"), this), "btn_Speichern");
    btn_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "btn_Abbrechen");
    zeile->addWidget(btn_Speichern);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    setCancelButton(btn_Abbrechen);
    connect(btn_Kunden, &QPushButton::clicked, this, [this] { Kunden(); });
    connect(btn_Lieferanten, &QPushButton::clicked, this, [this] { Lieferanten(); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    // the output area and the generator are kept in upper case
    qry_Zuordnung->beforePost = [](mv::db::DataSet& d) {
        // Runs before the row is written, so "rechnung" typed in the output area is stored as
        // "RECHNUNG". The comparison leaves a field alone that is already in upper case or empty,
        // so it is not marked as changed for nothing.
        for (const char* f : {"AUSGABE_BEREICH", "BARCODE_GENERATOR_NAME"}) {
            mv::db::Field& feld = d.fieldByName(QLatin1String(f));
            if (feld.asString() != feld.asString().toUpper())
                feld.setAsString(feld.asString().toUpper());
        }
    };
    // The types are loaded once per editor, before the row is opened in doShow, so the box already
    // has its entries when the stored value arrives.
    _Barcode_Typen_Laden();
}

TFSystemEinstellungBarcodeZuordnungEditor::~TFSystemEinstellungBarcodeZuordnungEditor()
{
    // The query is closed before its transaction is ended. Both objects are children of the form
    // and are still alive here, as Qt deletes children only after this body.
    qry_Zuordnung->close();
    fensterbau::abschliessen(IBTransaction);
}

void TFSystemEinstellungBarcodeZuordnungEditor::_Barcode_Typen_Laden()
{
    QString text;
    int version = 0;
    if (_dataLookUp) {
        // The entries come back in text, separated by CR LF, and the return value is their
        // version. Load errors are collected by the lookup and have to be fetched and shown
        // separately.
        version = _dataLookUp->_Get_Barcode_Typen_Liste(text, false, 0);
        _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
    }
    // Empty parts are dropped, so a CR LF at the end of the text does not add a blank entry.
    // Without the lookup the text is empty and the box gets no entries.
    cbx_BarcodeTyp->setItems(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    // Keeps the version of the loaded list with the box that shows it.
    cbx_BarcodeTyp->setProperty("tag", version);
}

void TFSystemEinstellungBarcodeZuordnungEditor::doShow()
{
    TFQuorForm_MV::doShow();
    // A negative number means that no assignment was handed over; then nothing is opened and the
    // dialog shows no inputs.
    const bool zeigen = ZuordnungNr >= 0 && _dataGlobal;
    if (zeigen) {
        fensterbau::anbinden({IBTransaction}, {qry_Zuordnung});
        if (!IBTransaction->active())
            IBTransaction->start();
        // A parameter takes effect when the query is opened, so one still open from an earlier
        // showing is closed first.
        qry_Zuordnung->close();
        qry_Zuordnung->paramByName(QStringLiteral("nummer")).setAsInteger(ZuordnungNr);
        _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Zuordnung, QStringLiteral("Problem beim Öffnen der Barcode-Zuordnungen.")), QStringLiteral("_DatasetOpen"));
    }
    // Covers three cases at once: no number given, the query failed to open, or the row no longer
    // exists. In each of them the inputs and "Speichern" are hidden and only "Abbrechen" remains.
    const bool zeile = zeigen && qry_Zuordnung->active() && !qry_Zuordnung->isEmpty();
    pnl_Eingabe->setVisible(zeile);
    btn_Speichern->setVisible(zeile);
    if (zeile)
        qry_Zuordnung->edit();
}

void TFSystemEinstellungBarcodeZuordnungEditor::partner(const QString& Typ)
{
    if (!qry_Zuordnung->active() || qry_Zuordnung->isEmpty())
        return;
    // A field can be set only while the row is being edited, so editing is started again if it has
    // ended since doShow.
    if (!qry_Zuordnung->isEditing())
        qry_Zuordnung->edit();
    qry_Zuordnung->fieldByName(QStringLiteral("KUNDE_LIEFERANT_TYP")).setAsString(Typ);
    // the partner's list as a picker (customers only): its number, empty
    // when the list was closed
    IPartnerauswahl& auswahl = Schnittstelle<IPartnerauswahl>();
    const QString nummer = Typ == QLatin1String("K") ? auswahl.Kunde_Waehlen() : auswahl.Lieferant_Waehlen();
    // An empty result keeps the number that is already in the row instead of clearing it.
    if (!nummer.isEmpty())
        qry_Zuordnung->fieldByName(QStringLiteral("KUNDE_LIEFERANT_NR")).setAsString(nummer);
}

void TFSystemEinstellungBarcodeZuordnungEditor::Kunden()
{
    partner(QStringLiteral("K"));
}

void TFSystemEinstellungBarcodeZuordnungEditor::Lieferanten()
{
    partner(QStringLiteral("L"));
}

void TFSystemEinstellungBarcodeZuordnungEditor::Speichern()
{
    // a refused row stays in the dialog with the values typed
    if (!_Ergebnis_Zeigen(datensatz::satzSchreiben(qry_Zuordnung),
                          QStringLiteral("TFSystemEinstellungBarcodeZuordnungEditor.Speichern")))
        return;
    // Setting the result ends showModal in Bearbeiten; the early return above leaves it unset,
    // which is what keeps the dialog open after a refusal.
    setModalResult(mv::vcl::mrOk);
}

void TFSystemEinstellungBarcodeZuordnungEditor::Abbrechen()
{
    // Typed values are dropped before the dialog closes. The check is needed because without a
    // row, with only this button showing, there is no edit to cancel.
    if (qry_Zuordnung->isEditing())
        qry_Zuordnung->cancel();
    setModalResult(mv::vcl::mrCancel);
}
