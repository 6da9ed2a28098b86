/*
 * Provides two settings pages: one for the document kinds with their folder and icon, one for the
 * forms of the document filing with their rubrics and documents. The first keeps a single list
 * whose current row feeds the bound fields and the icon. The second chains three lists, where the
 * current form selects the rubrics and the current rubric selects the documents, driven by scroll
 * handlers. m_laden silences those handlers while a list is being opened, so that dependent lists
 * load once. Rubrics typed for a form are written before the page moves to another form, and the
 * setup discards pending changes before it runs.
 */
#include "admin/settings/fdokumente.h"

#include <QBuffer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/daten/dokurubriken.h"
#include "admin/login/dataadmin.h"
#include "admin/settings/dokuablage.h"
#include "admin/settings/formularaufruf.h"
#include "core/data/datenzugriff.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/services/shellstart.h"
#include "core/services/steuerelemente.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// --- document kinds -----------------------------------------------------------------------

TFSystemEinstellungDokuArten::TFSystemEinstellungDokuArten(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungDokuArten"),
                          QStringLiteral("Konfiguration - Dokumentenarten"))
{
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    Liste_Einrichten("qry_Liste", QStringLiteral("select d.* from dokuarten d order by d.nummer"),
                     QStringLiteral("DOKUARTEN"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("ARTBEZ"), QStringLiteral("BILD"),
                      QStringLiteral("ABLAGEPFAD"), QStringLiteral("DATEIFILTER")},
                     QStringLiteral("Problem beim Öffnen der Tabelle Dokumentenarten."),
                     {{QStringLiteral("BILD"), QStringLiteral("Symbol"), false, {}, 7},
                      {QStringLiteral("ARTBEZ"), QStringLiteral("Bezeichnung"), false, {}, 21},
                      {QStringLiteral("ABLAGEPFAD"), QStringLiteral("Ablagepfad"), false, {}, 40},
                      {QStringLiteral("DATEIFILTER"), QStringLiteral("Dateifilter"), false, {}, 20}});
    // BILD holds the bytes of a bitmap, so the column has to be drawn as an image instead of text.
    if (auto* c = Liste(0).Grid->Columns().ColumnByName(QStringLiteral("BILD")))
        c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnImage);
    auto* einstellungen = fensterbau::kopf(this, QStringLiteral("Einstellungen"), QString(), 20, "ip_Einstellungen");
    Seitenlayout()->addWidget(einstellungen);
    auto* form = new QFormLayout;
    // The fields below are bound to the list's data source, so they show and change its current
    // row without further code. The list therefore has to exist before them.
    mv::db::DataSource* ds = Liste(0).Quelle;
    ed_Bezeichnung = fensterbau::dbFeld(this, "ed_Bezeichnung", ds, "ARTBEZ");
    form->addRow(QStringLiteral("Bezeichnung"), ed_Bezeichnung);
    ed_Dateifilter = fensterbau::dbFeld(this, "ed_Dateifilter", ds, "DATEIFILTER");
    form->addRow(QStringLiteral("Dateifilter"), ed_Dateifilter);
    auto* pfad = new QHBoxLayout;
    ed_Ablagepfad = fensterbau::dbFeld(this, "ed_Ablagepfad", ds, "ABLAGEPFAD");
    btn_Ablagepfad = benannt(new QPushButton(QStringLiteral("..."), this), "btn_Ablagepfad");
    pfad->addWidget(ed_Ablagepfad, 1);
    pfad->addWidget(btn_Ablagepfad);
    form->addRow(QStringLiteral("Ablagepfad"), pfad);
    auto* symbol = new QHBoxLayout;
    img_Symbol = benannt(new QLabel(this), "img_Symbol");
    // Leaves a small margin around the icon, which Symbol_Laden checks against 16 by 16 pixels.
    img_Symbol->setFixedSize(20, 20);
    btn_Symbol = benannt(new QPushButton(QStringLiteral("..."), this), "btn_Symbol");
    symbol->addWidget(img_Symbol);
    symbol->addWidget(btn_Symbol);
    symbol->addStretch();
    form->addRow(QStringLiteral("Symbol"), symbol);
    Seitenlayout()->addLayout(form);
    connect(btn_Ablagepfad, &QPushButton::clicked, this, [this] { Ablagepfad_Waehlen(); });
    connect(btn_Symbol, &QPushButton::clicked, this, [this] { Symbol_Laden(); });
    // NUMMER is the key of the list and is drawn when the row is appended, not when it is saved.
    Liste()->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("DOKUARTEN_NEXTNUMMER")));
    };
    // The icon label is not bound to the dataset, so it has to be redrawn by hand whenever the
    // current row changes or the list is opened.
    Liste()->afterScroll = [this](mv::db::DataSet&) { symbolZeigen(); };
    Liste()->afterOpen = [this](mv::db::DataSet&) { symbolZeigen(); };
}

// Starts from an empty pixmap, so a closed list, an empty list or a row without a readable image
// clears the label instead of leaving the previous row's icon there.
void TFSystemEinstellungDokuArten::symbolZeigen()
{
    QPixmap bild;
    mv::db::Query* q = Liste();
    if (q->active() && !q->isEmpty())
        bild.loadFromData(q->fieldByName(QStringLiteral("BILD")).asBytes());
    img_Symbol->setPixmap(bild);
}

void TFSystemEinstellungDokuArten::Hinzufuegen()
{
    if (Liste()->active())
        Liste()->append();
}

// Acts on the current row. Without an open, filled list there is nothing to ask about, so that
// test comes before the question.
void TFSystemEinstellungDokuArten::Loeschen()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    if (!Loeschen_Fragen(QStringLiteral("Möchten Sie die Dokumentenart "), q->fieldByName(QStringLiteral("ARTBEZ")).asString(),
                         QStringLiteral(" wirklich löschen?")))
        return;
    q->deleteRecord();
    _Daten_Aktualisieren();
}

// Takes a bitmap from the file dialog through loading, size check and re-encoding into the BILD
// field of the current row. Each early return comes before the row is touched, so a cancelled
// dialog or a refused image changes nothing.
void TFSystemEinstellungDokuArten::Symbol_Laden()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    QString datei;
    if (!_Datei_Dialog(this, QStringLiteral("*.bmp"), QStringLiteral("Bitmaps (*.bmp)|*.bmp"), QString(),
                       QStringLiteral("Bilddatei laden"), datei, true, false, false, true))
        return;
    QPixmap bild;
    const bool geladen = bild.load(datei);
    // Loading and size are judged in one step: a file that could not be loaded is handed over as a
    // null pointer, a loaded one as the image with the expected 16 by 16 size.
    if (!_Ergebnis_Zeigen(_Bildgroesse_Pruefen(geladen ? &bild : nullptr, 16, 16),
                          QStringLiteral("_Bildgroesse_Pruefen")))
        return;
    QByteArray daten;
    // The buffer writes straight into daten and must be open before the image is saved to it.
    // Encoding again gives BILD real BMP bytes even if a file named .bmp held another format that
    // Qt can read.
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    // A field can only be set while the row is being edited. If the user is already typing in it,
    // that edit simply goes on.
    if (!q->isEditing())
        q->edit();
    q->fieldByName(QStringLiteral("BILD")).setAsBytes(daten);
    // Setting a field does not move the current row, so the scroll handler does not run and the
    // label is refreshed here.
    symbolZeigen();
}

// The stored path is the dialog's starting point and is overwritten by the choice. edit() comes
// only after a folder was chosen, so cancelling does not put the row into edit mode; the bound
// field then shows the new path by itself.
void TFSystemEinstellungDokuArten::Ablagepfad_Waehlen()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    QString pfad = q->fieldByName(QStringLiteral("ABLAGEPFAD")).asString();
    if (!_Verzeichnis_Waehlen(QStringLiteral("Wählen Sie hier das Verzeichnis aus, in das Dokumente dieser Kategorie "
                                             "abgelegt werden sollen."),
                              pfad))
        return;
    if (!q->isEditing())
        q->edit();
    q->fieldByName(QStringLiteral("ABLAGEPFAD")).setAsString(pfad);
}

// --- forms and rubrics --------------------------------------------------------------------

TFSystemEinstellungFormRubrik::TFSystemEinstellungFormRubrik(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungFormRubrik"),
                          QStringLiteral("Konfiguration - Formulare und Rubriken"))
{
    Hinweis(QStringLiteral("Hinweis"),
            QStringLiteral("IDKz: Legt fest, welche interne ID die Dokumente dieser Rubrik erhalten.\r\nBsp. "
                           "\"Auftr#1Kd#2\" -> #1 = Auftragsnr.  #2 = KundenNr\r\n\r\nPos erlaubt: Für diese Rubrik ist "
                           "zusätzlich die Eingabe einer Positionsnummer erlaubt."));
    Knopf("btn_FormularNeu", QStringLiteral("Formular hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
          [this] { Formular_Hinzufuegen(); });
    Knopf("btn_FormularLoeschen", QStringLiteral("Formular löschen"), QStringLiteral("Daten löschen"),
          [this] { Formular_Loeschen(); });
    Knopf("btn_RubrikNeu", QStringLiteral("Rubrik hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
          [this] { Rubrik_Hinzufuegen(); });
    Knopf("btn_RubrikLoeschen", QStringLiteral("Rubrik löschen"), QStringLiteral("Daten löschen"),
          [this] { Rubrik_Loeschen(); });
    // Has to stay the first list set up: qry_Formulare is taken from Liste(0), and _Daten_Oeffnen
    // reads its error text from the first list.
    Liste_Einrichten("qry_Formulare", QStringLiteral("select d.* from dokuformulare d order by d.formularbez"),
                     QStringLiteral("DOKUFORMULARE"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("FORMULARCLASSNAME"), QStringLiteral("FORMULARBEZ"),
                      QStringLiteral("DEFAULTIDKZ")},
                     QStringLiteral("Problem beim Öffnen der Tabelle Dokumentenablage - Formulare."),
                     {{QStringLiteral("FORMULARCLASSNAME"), QStringLiteral("Name"), true, {}, 25},
                      {QStringLiteral("FORMULARBEZ"), QStringLiteral("Bezeichnung"), true, {}, 25},
                      {QStringLiteral("DEFAULTIDKZ"), QStringLiteral("Vorgabe ID-Kennzeichen"), true, {}, 10}});
    const QStringList rubrikSpalten{QStringLiteral("FORMULARNR"),  QStringLiteral("RUBRIKNR"),
                                    QStringLiteral("RUBRIKBEZ"),   QStringLiteral("RHFLGNR"),
                                    QStringLiteral("RUBRIKIDKZ"),  QStringLiteral("POSERLAUBT"),
                                    QStringLiteral("DELPHITAG"),   QStringLiteral("BEMERKINTERN"),
                                    QStringLiteral("DOKUID"),      QStringLiteral("ORUBRIKNR"),
                                    QStringLiteral("ORDNER")};
    // The field names double as column titles. FORMULARNR and RUBRIKNR get a different flag from
    // the rest, as they form the key and are filled by onNewRecord.
    QList<TRasterSpalte> rubrikRaster;
    for (const QString& s : rubrikSpalten)
        rubrikRaster.append({s, s, s != QLatin1String("FORMULARNR") && s != QLatin1String("RUBRIKNR"), {}, 0});
    // The table name and the field list are left empty because writing is set up separately below
    // for the two-column key. The returned index is kept, as the query and the grid are fetched
    // through it.
    const int r = Liste_Einrichten("qry_Rubriken",
                                   QStringLiteral("select d.* from dokurubriken d where d.formularnr =:formularnr "
                                                  "order by d.formularnr, d.rhflgnr"),
                                   QString(), QStringLiteral("FORMULARNR;RUBRIKNR"), {}, QString(), rubrikRaster);
    qry_Rubriken = Liste(r).Query;
    // keyed by two columns
    _Dokurubriken_Schreiben_Einrichten(qry_Rubriken);
    if (auto* c = Liste(r).Grid->Columns().ColumnByName(QStringLiteral("POSERLAUBT")))
        c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    // This list is for looking only: it names no table, and no call of Aenderungen_Schreiben in
    // this class includes its query. Both parameters come from the current rubric in
    // dokumenteOeffnen.
    const int d = Liste_Einrichten(
        "qry_Dokumente",
        QStringLiteral("select d.* from dokumente d where d.formularnr =:formularnr and d.rubriknr =:rubriknr "
                       "order by d.dokubez"),
        QString(), QStringLiteral("NUMMER"), {}, QString(),
        {{QStringLiteral("FORMULARNR"), QStringLiteral("Formularnr")}, {QStringLiteral("RUBRIKNR"), QStringLiteral("RubikNr")},
         {QStringLiteral("NUMMER"), QStringLiteral("Nummer")}, {QStringLiteral("TYP"), QStringLiteral("TYP")},
         {QStringLiteral("DOKUARTNR"), QStringLiteral("Doku.-Art")}, {QStringLiteral("POS"), QStringLiteral("Pos")},
         {QStringLiteral("DOKUBEZ"), QStringLiteral("Doku.-Bez.")}, {QStringLiteral("DOKUID"), QStringLiteral("DokuID")},
         {QStringLiteral("DATEINAME"), QStringLiteral("Datei")}, {QStringLiteral("DATEIPFAD"), QStringLiteral("Pfad")},
         {QStringLiteral("BEARBEITER"), QStringLiteral("Bearb.")}, {QStringLiteral("DATUMABLAGE"), QStringLiteral("Datum")}});
    qry_Dokumente = Liste(d).Query;
    qry_Formulare = Liste(0).Query;
    Liste(r).Nach_Post_Aktualisieren = true;

    // Built in any case; doShow decides whether it is visible.
    pnl_Setup = benannt(new QWidget(this), "pnl_Setup");
    auto* setup = new QVBoxLayout(pnl_Setup);
    setup->addWidget(fensterbau::kopf(
        pnl_Setup, QStringLiteral("Setup"),
        QStringLiteral("Formulare und Rubriken automatisch anlegen. Bitte betätigen Sie den Button um automatisch "
                       "Formulare und die\r\ndazugehörigen Rubriken für die Dokumenten-VW anzulegen. Die bestehenden "
                       "Formulare und Rubriken werden dabei gelöscht."),
        40, "ip_Setup"));
    btn_Setup = benannt(new QPushButton(QStringLiteral("Einrichten (Setup) der Dokumentenablage"), pnl_Setup), "btn_Setup");
    setup->addWidget(btn_Setup);
    setup->addWidget(new QLabel(QStringLiteral("Hinweis: Funktion ist nur im Admin-Modus sichtbar."), pnl_Setup));
    Seitenlayout()->addWidget(pnl_Setup);
    connect(btn_Setup, &QPushButton::clicked, this, [this] { Dokuablage_Einrichten(); });

    qry_Formulare->onNewRecord = [this](mv::db::DataSet& f) {
        f.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("DOKUFORMULARE_NEXTNUMMER")));
    };
    // A new rubric belongs to the current form and inherits its default ID pattern: if the form's
    // DEFAULTIDKZ is "Auftr#1Kd#2", RUBRIKIDKZ starts with the same text. This needs a current
    // form row, which Rubrik_Hinzufuegen checks before appending.
    qry_Rubriken->onNewRecord = [this](mv::db::DataSet& r) {
        r.fieldByName(QStringLiteral("RUBRIKNR"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("DOKURUBRIKEN_NEXTNUMMER")));
        r.fieldByName(QStringLiteral("FORMULARNR"))
            .setAsInteger(qry_Formulare->fieldByName(QStringLiteral("NUMMER")).asInteger());
        r.fieldByName(QStringLiteral("RUBRIKIDKZ"))
            .setAsString(qry_Formulare->fieldByName(QStringLiteral("DEFAULTIDKZ")).asString());
        // Position numbers stay off until someone ticks the box, which also gives the checkbox
        // column a definite value.
        r.fieldByName(QStringLiteral("POSERLAUBT")).setAsString(QStringLiteral("N"));
    };
    // Runs while the old form is still current. isEditing is asked besides updatesPending because
    // a row still being typed has not been posted to the pending changes yet.
    qry_Formulare->beforeScroll = [this](mv::db::DataSet&) {
        // the rubrics typed for this form are written first, as the rubrics
        // of the next form replace them; refused ones are shown and dropped
        if (!qry_Rubriken->active() || (!qry_Rubriken->isEditing() && !qry_Rubriken->updatesPending()))
            return;
        if (!_Ergebnis_Zeigen(Aenderungen_Schreiben({qry_Rubriken}, QStringLiteral("Es ist ein Datenbankfehler aufgetreten.")),
                              QStringLiteral("TFSystemEinstellungFormRubrik.qry_FormulareBeforeScroll")))
            qry_Rubriken->cancelUpdates();
    };
    // Opening the forms moves to a row and would fire this handler too. m_laden holds it back
    // then, as _Daten_Oeffnen loads the rubrics itself right afterwards.
    qry_Formulare->afterScroll = [this](mv::db::DataSet&) {
        if (!m_laden)
            rubrikenOeffnen();
    };
    // The same guard one level down: rubrikenOeffnen loads the documents itself once the rubrics
    // are open.
    qry_Rubriken->afterScroll = [this](mv::db::DataSet&) {
        if (!m_laden)
            dokumenteOeffnen();
    };
}

// Decided each time the page is shown, so a change of admin mode takes effect at the next showing.
// Dokuablage_Einrichten tests the mode again by itself.
void TFSystemEinstellungFormRubrik::doShow()
{
    TFEinstellungsseite::doShow();
    pnl_Setup->setVisible(_dataAdmin && _dataAdmin->Admin_Modus);
}

// Reloads the rubrics for the current form and then the documents for the current rubric. It
// discards what the rubric list holds, so pending rubrics have to be written before; beforeScroll
// and _Daten_Aktualisieren see to that.
void TFSystemEinstellungFormRubrik::rubrikenOeffnen()
{
    if (!_dataGlobal)
        return;
    qry_Rubriken->close();
    // Without a current form, -1 is passed in place of a form number, so the rubrics of the form
    // shown before do not stay on screen.
    qry_Rubriken->paramByName(QStringLiteral("formularnr"))
        .setValue(qry_Formulare->active() && !qry_Formulare->isEmpty()
                      ? qry_Formulare->fieldByName(QStringLiteral("NUMMER")).value()
                      : QVariant(-1));
    // Set only around the open. Without it, the scroll event fired by opening would load the
    // documents once and the call below a second time.
    m_laden = true;
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Rubriken, QStringLiteral("Problem beim Öffnen der Tabelle Dokumentenablage - Rubriken.")), QStringLiteral("_DatasetOpen"));
    m_laden = false;
    // Also called when the rubrics could not be opened. The documents are then queried with -1 for
    // both keys, so those of the previous rubric disappear.
    dokumenteOeffnen();
}

// Takes both key values from the rubric row, not from the form row, so the documents match the
// rubric shown. If there is no rubric, both become -1.
void TFSystemEinstellungFormRubrik::dokumenteOeffnen()
{
    if (!_dataGlobal)
        return;
    qry_Dokumente->close();
    const bool rubrik = qry_Rubriken->active() && !qry_Rubriken->isEmpty();
    qry_Dokumente->paramByName(QStringLiteral("formularnr"))
        .setValue(rubrik ? qry_Rubriken->fieldByName(QStringLiteral("FORMULARNR")).value() : QVariant(-1));
    qry_Dokumente->paramByName(QStringLiteral("rubriknr"))
        .setValue(rubrik ? qry_Rubriken->fieldByName(QStringLiteral("RUBRIKNR")).value() : QVariant(-1));
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Dokumente, QStringLiteral("Problem beim Öffnen der Dokumente.")), QStringLiteral("_DatasetOpen"));
}

// Opens only the forms directly; rubrics and documents depend on the row above them and follow
// through rubrikenOeffnen. The result speaks for the forms alone, as failures further down are
// shown where they occur.
bool TFSystemEinstellungFormRubrik::_Daten_Oeffnen()
{
    if (!_dataGlobal)
        return false;
    // The queries have to be tied to the page's transaction before it is started and the first of
    // them is opened.
    fensterbau::anbinden({IBTransView}, {qry_Formulare, qry_Rubriken, qry_Dokumente});
    try {
        _dataGlobal->_Transaktion(IBTransView, 0);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFSystemEinstellungFormRubrik._Daten_Oeffnen"),
                                    Listen().first().Fehlertext, QString(), &e);
        return false;
    }
    m_laden = true;
    // Forms that are already open are kept as they are, so a caller that wants fresh data has to
    // close them first, as _Daten_Aktualisieren does.
    const bool ok = qry_Formulare->active()
                    || _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Formulare, Listen().first().Fehlertext), QStringLiteral("_DatasetOpen"));
    m_laden = false;
    // Runs even if the forms failed to open, so that the two lower lists do not keep rows from
    // before.
    rubrikenOeffnen();
    return ok;
}

// Writes what is pending, reads everything again and returns to the same form and rubric. The key
// values have to be taken first, because closing the queries loses the current rows.
bool TFSystemEinstellungFormRubrik::_Daten_Aktualisieren()
{
    if (!_dataGlobal)
        return false;
    // Remembers the key, not the row position: forms are sorted by FORMULARBEZ, so a renamed form
    // can come back in another place. An invalid QVariant means there was no current form.
    const QVariant formular = qry_Formulare->active() && !qry_Formulare->isEmpty()
                                  ? qry_Formulare->fieldByName(QStringLiteral("NUMMER")).value()
                                  : QVariant();
    // The values stand in the same order as the field names given to locate below, FORMULARNR and
    // then RUBRIKNR.
    QVariantList rubrik;
    if (qry_Rubriken->active() && !qry_Rubriken->isEmpty())
        rubrik = {qry_Rubriken->fieldByName(QStringLiteral("FORMULARNR")).value(),
                  qry_Rubriken->fieldByName(QStringLiteral("RUBRIKNR")).value()};
    const QString routine = QStringLiteral("TFSystemEinstellungFormRubrik._Daten_Aktualisieren");
    // forms and rubrics written together; refused, none is
    if (!_Ergebnis_Zeigen(Aenderungen_Schreiben({qry_Formulare, qry_Rubriken},
                                                QStringLiteral("Die Änderungen konnten nicht gespeichert werden.")),
                          routine))
        return false;
    // Reached only after a successful write, so refused changes stay in the lists for correction.
    // Closing is needed because _Daten_Oeffnen leaves open forms untouched.
    for (mv::db::Query* q : {qry_Formulare, qry_Rubriken, qry_Dokumente})
        q->close();
    _Daten_Oeffnen();
    // The form has to be found before the rubric, since the rubric list holds only the rows of the
    // current form. If the form has been deleted, locate fails and the row chosen by reopening
    // stays current.
    if (formular.isValid() && qry_Formulare->locate(QStringLiteral("NUMMER"), formular))
        rubrikenOeffnen();
    if (!rubrik.isEmpty() && qry_Rubriken->locate(QStringLiteral("FORMULARNR;RUBRIKNR"), rubrik))
        dokumenteOeffnen();
    return true;
}

void TFSystemEinstellungFormRubrik::Formular_Hinzufuegen()
{
    if (qry_Formulare->active())
        qry_Formulare->append();
}

// Asks first, then removes the current form from the list and has the page write and reload.
void TFSystemEinstellungFormRubrik::Formular_Loeschen()
{
    if (!qry_Formulare->active() || qry_Formulare->isEmpty())
        return;
    if (!Loeschen_Fragen(QStringLiteral("Möchten Sie das Formular "),
                         qry_Formulare->fieldByName(QStringLiteral("FORMULARBEZ")).asString(),
                         QStringLiteral(" wirklich löschen?")))
        return;
    qry_Formulare->deleteRecord();
    // This is what writes the deletion. It goes out together with whatever else is pending in
    // forms and rubrics, so unsaved typing on the page is saved as well.
    _Daten_Aktualisieren();
}

// A form row is required besides the open rubric list, because onNewRecord copies the form's
// number and default ID pattern into the new rubric.
void TFSystemEinstellungFormRubrik::Rubrik_Hinzufuegen()
{
    if (qry_Rubriken->active() && qry_Formulare->active() && !qry_Formulare->isEmpty())
        qry_Rubriken->append();
}

void TFSystemEinstellungFormRubrik::Rubrik_Loeschen()
{
    if (!qry_Rubriken->active() || qry_Rubriken->isEmpty())
        return;
    if (!Loeschen_Fragen(QStringLiteral("Möchten Sie die Rubrik "),
                         qry_Rubriken->fieldByName(QStringLiteral("RUBRIKBEZ")).asString(),
                         QStringLiteral(" wirklich löschen?")))
        return;
    qry_Rubriken->deleteRecord();
    // Writes the deletion along with other pending changes. The deleted rubric's key can no longer
    // be found afterwards, so the page returns to the form and stays on the rubric chosen by
    // reopening.
    _Daten_Aktualisieren();
}

// Rebuilds forms and rubrics from scratch, after checking the admin mode and asking the user. The
// mode is checked here as well as in doShow, so the rule does not depend on the button being
// hidden.
void TFSystemEinstellungFormRubrik::Dokuablage_Einrichten()
{
    if (!_dataAdmin || !_dataAdmin->Admin_Modus) {
        mv::vcl::messageDlg(Dokuablage::Meldung(Dokuablage::TErgebnis::Kein_Admin_Modus), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (!Frage(QStringLiteral("Möchten Sie die Formulare und Rubriken der Dokumentenablage jetzt automatisch anlegen?\r\n"
                              "Die bestehenden Formulare und Rubriken werden dabei gelöscht.")))
        return;
    // what the page holds unsaved is dropped first
    for (mv::db::Query* q : {qry_Formulare, qry_Rubriken, qry_Dokumente}) {
        // Cancelling comes before closing, so each query is closed without pending changes.
        // Closing is needed too: _Daten_Oeffnen skips forms that are still open and would keep
        // showing the rows from before the setup.
        q->cancelUpdates();
        q->close();
    }
    try {
        _dataGlobal->_Transaktion(IBTransView, 3);
    } catch (const std::exception&) {
    }
    // a refusal in an information box, a failure as an error
    _Hinweis_Zeigen(Dokuablage::Einrichten(IBTransView), QStringLiteral("btnDokuVWSetupClick"));
    // Runs whatever the setup returned, because the three lists were closed above and the page
    // would otherwise stay empty after a refusal or failure.
    _Daten_Oeffnen();
}
