/*
 * Maintains countries and country types on two tabs, with a modal dialog for entering a country. A
 * country takes the way over the dialog: it returns a TLand, _Land_IUD writes it through
 * TLaenderpflege, and _Laender_Laden shows the result. Country types are edited directly in the
 * grid, with query hooks that assign the number and tidy the key. Both queries share ta_Land, so a
 * reload has to save the pending type row, close both queries and end the transaction before it
 * can open them again.
 */
#include "admin/basisdaten/fland.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/basisdaten/gruppenpflege.h"
#include "admin/lookup/datalookup.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "platform/db/datasource.h"
#include "platform/db/fehlertext.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// "text TAB value" lines into a combo box (the value as item data)
void fuellen(QComboBox* box, const QString& text)
{
    // Emptied first, so a second call replaces the entries instead of adding to them.
    box->clear();
    for (const QString& zeile : text.split(QStringLiteral("\r\n"))) {
        const int tab = int(zeile.indexOf(QLatin1Char('\t')));
        // A line without a tab carries no value and is left out. This also covers the empty piece
        // that split returns after a final line break, or for an empty text.
        if (tab < 0)
            continue;
        // For "Inland", a tab and "3", tab is 6: the box shows "Inland" and stores 3. A value that
        // is no number is stored as 0.
        box->addItem(zeile.left(tab), zeile.mid(tab + 1).toInt());
    }
}

// Returns 0 when nothing is selected, so in TLand a 0 also stands for "no choice made".
int gewaehlt(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// Only an explicit Yes counts; closing the box is a no.
bool ja(const QString& frage)
{
    return mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

// --- the dialog ----------------------------------------------------------------------------------

TFLand_IU::TFLand_IU(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLand_IU"));
    setClassName(QStringLiteral("TFLand_IU"));
    setCaption(QStringLiteral("Stammdaten Länder"));
    // Lets the form see key strokes before the focused field does, which Ctrl+S in keyDown relies
    // on.
    setKeyPreview(true);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // stored trimmed and in capitals (three characters)
    edKennzeichen = benannt(new QLineEdit(this), "edKennzeichen");
    edBezeichnung = benannt(new QLineEdit(this), "edBezeichnung");
    edIso = benannt(new QLineEdit(this), "edIso");
    edEdiVda = benannt(new QLineEdit(this), "edEdiVda");
    // Restricts typing only: a value put in by setText is not checked, and the field may be left
    // empty, which Speichern handles. The line edit owns the validator.
    edEdiVda->setValidator(new QIntValidator(0, 999, edEdiVda));
    cbLandtyp = benannt(new QComboBox(this), "cbLandtyp");
    cbPraeferenz = benannt(new QComboBox(this), "cbPraeferenz");
    f->addRow(QStringLiteral("Landes-Kennzeichen (DEU)"), edKennzeichen);
    f->addRow(QStringLiteral("Bezeichnung"), edBezeichnung);
    f->addRow(QStringLiteral("Landes-Kennzeichen (ISO)"), edIso);
    f->addRow(QStringLiteral("Ländercode (EDI/VDA)"), edEdiVda);
    f->addRow(QStringLiteral("Landtyp"), cbLandtyp);
    f->addRow(QStringLiteral("Präferenz-Status"), cbPraeferenz);
    v->addLayout(f);
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    btnAbbrechen = mv::vcl::button(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    btnSpeichern = mv::vcl::button(this, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"));
    k->addWidget(btnAbbrechen);
    k->addWidget(btnSpeichern);
    v->addLayout(k);
    setCancelButton(btnAbbrechen);
    // Speichern merely fills Daten and closes the dialog. The database is written by the caller.
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });

    // Without _dataLookUp both boxes stay empty, and gewaehlt then returns 0 for them.
    if (_dataLookUp) {
        QString text;
        // The list comes back in text, in the line format that fuellen takes apart; the return
        // value is kept on the box as a property.
        cbLandtyp->setProperty("Tag", _dataLookUp->_Get_LandTyp_Liste(text, true, -1));
        // Fetched after each of the two lists, so that a load error is shown for the list it
        // belongs to.
        _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
        fuellen(cbLandtyp, text);
        // The same variable takes the second list, so no country types may be left in it.
        text.clear();
        cbPraeferenz->setProperty("Tag", _dataLookUp->_Get_Edi_Vda_Praeferenz_Liste(text, true, -1));
        _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
        fuellen(cbPraeferenz, text);
    }
}

// Needs the filled combo boxes, which is why they are loaded in the constructor and this is called
// afterwards.
void TFLand_IU::Setzen(const TLand& Land)
{
    edKennzeichen->setText(Land.Kennzeichen);
    edBezeichnung->setText(Land.Bezeichnung);
    edIso->setText(Land.IsoKennzeichen);
    edEdiVda->setText(QString::number(Land.EdiVdaLaendercode));
    // findData returns -1 for a number that is not in the list. The box then shows nothing, and
    // saving writes 0 for it.
    cbLandtyp->setCurrentIndex(cbLandtyp->findData(Land.LandtypNr));
    cbPraeferenz->setCurrentIndex(cbPraeferenz->findData(Land.EdiVdaPraeferenz));
}

// Hands over the input by way of Daten, which the caller reads after showModal has returned mrOk.
// Nothing is checked for being filled in, and after Cancel Daten is not filled from the fields.
void TFLand_IU::Speichern()
{
    Daten.LandtypNr = gewaehlt(cbLandtyp);
    Daten.EdiVdaPraeferenz = gewaehlt(cbPraeferenz);
    // Trimmed only; the text keeps the case in which it was typed.
    Daten.Kennzeichen = edKennzeichen->text().trimmed();
    Daten.Bezeichnung = edBezeichnung->text().trimmed();
    Daten.IsoKennzeichen = edIso->text().trimmed();
    const QString edi = edEdiVda->text().trimmed().isEmpty() ? QStringLiteral("0") : edEdiVda->text().trimmed();
    bool ok = false;
    const int code = edi.toInt(&ok);
    // An empty field was turned into "0" above, and text that is no number ends up as 0 as well:
    // "49" gives 49, "" and "-" give 0.
    Daten.EdiVdaLaendercode = ok ? code : 0;
    setModalResult(mv::vcl::mrOk);
}

// Ctrl+S does the same as the save button. Marking the key as handled keeps it from being
// processed further.
void TFLand_IU::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_S && (args.modifiers & Qt::ControlModifier)) {
        Speichern();
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// --- the editor ----------------------------------------------------------------------------------

TFLand::TFLand(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLand"));
    setClassName(QStringLiteral("TFLand"));
    setCaption(QStringLiteral("Länder"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setKeyPreview(true);
    resize(760, 480);

    // One transaction serves both queries, so neither can be reloaded in a new one without closing
    // the other; _Laender_Laden therefore always treats them together.
    ta_Land = fensterbau::transaktion(this, "ta_Land");
    qry_Laender = benannt(new mv::db::Query(this), "qry_Laender");
    qry_Laender->setTransaction(ta_Land);
    // The outer joins keep countries whose type or preference number has no match. L.* also brings
    // along the plain numbers, which Land_Bearbeiten needs for the dialog.
    qry_Laender->setSql(QStringLiteral(
        "select L.*, T.TYP, P.PRAEFERENZ_STATUS from LAND L left outer join LANDTYP T on (T.NUMMER = L.LANDTYPNR) "
        "left outer join EDI_VDA_LOOK_PRAEF P on (P.NUMMER = L.EDI_VDA_PRAEFERENZ_ST) order by L.BEZEICHNUNG"));
    ds_Laender = benannt(new mv::db::DataSource(this), "ds_Laender");
    ds_Laender->setDataSet(qry_Laender);
    qry_Landtyp = benannt(new mv::db::Query(this), "qry_Landtyp");
    qry_Landtyp->setTransaction(ta_Land);
    qry_Landtyp->setSql(QStringLiteral("select * from LANDTYP order by NUMMER"));
    // Makes TYP and KENNZEICHEN writable. The number is not typed by the user but set in
    // onNewRecord.
    fensterbau::schreibSql(qry_Landtyp, QStringLiteral("LANDTYP"), {QStringLiteral("TYP"), QStringLiteral("KENNZEICHEN")});
    // Runs as soon as a row is appended, so Typ_Hinzufuegen can post the row at once without any
    // input.
    qry_Landtyp->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(_Naechste_Nummer(ta_Land->defaultDatabase(), ta_Land, QStringLiteral("LANDTYP_NEXTNUMMER")));
    };
    // the accounting key is one capital
    qry_Landtyp->beforePost = [](mv::db::DataSet& d) {
        mv::db::Field& k = d.fieldByName(QStringLiteral("KENNZEICHEN"));
        // " eu " is trimmed to "eu", cut to "e" and stored as "E". NULL stays NULL, so a new row
        // without a key can be posted; a key of blanks becomes an empty text.
        if (!k.isNull())
            k.setAsString(k.asString().trimmed().left(1).toUpper());
    };
    ds_Landtyp = benannt(new mv::db::DataSource(this), "ds_Landtyp");
    ds_Landtyp->setDataSet(qry_Landtyp);

    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Länder"), QString(), 40);
    haupt->addWidget(ip_Kopf);
    pcLand = benannt(new QTabWidget(this), "pcLand");
    haupt->addWidget(pcLand, 1);

    auto* seiteLaender = new QWidget(pcLand);
    auto* vl = new QVBoxLayout(seiteLaender);
    grdLaender = benannt(new mv::comp::TwowDBGrid(seiteLaender), "grdLaender");
    _Raster_Einrichten(grdLaender, ds_Laender,
                       {{QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), false, QColor(), 25},
                        {QStringLiteral("TYP"), QStringLiteral("Typ"), false, QColor(), 12},
                        {QStringLiteral("KENNZEICH"), QStringLiteral("Deutschland"), false, QColor(), 10},
                        {QStringLiteral("ISO_LAENDERKENNZEICHEN"), QStringLiteral("ISO"), false, QColor(), 6},
                        {QStringLiteral("EDI_VDA_LAENDER_CODE"), QStringLiteral("EDI/VDA"), false, QColor(), 8},
                        {QStringLiteral("PRAEFERENZ_STATUS"), QStringLiteral("Präferenz Status"), false, QColor(), 12}});
    grdLaender->KeyField = QStringLiteral("KENNZEICH");
    vl->addWidget(grdLaender, 1);
    auto* kl = new QHBoxLayout;
    btnLandSpeichern = mv::vcl::button(seiteLaender, QStringLiteral("btnLandSpeichern"), QStringLiteral("Speichern"));
    btnLandLoeschen = mv::vcl::button(seiteLaender, QStringLiteral("btnLandLoeschen"), QStringLiteral("Löschen"));
    btnLandHinzufuegen = mv::vcl::button(seiteLaender, QStringLiteral("btnLandHinzufuegen"), QStringLiteral("Hinzufügen"));
    btnLandBearbeiten = mv::vcl::button(seiteLaender, QStringLiteral("btnLandBearbeiten"), QStringLiteral("Bearbeiten"));
    for (QPushButton* b : {btnLandSpeichern, btnLandLoeschen, btnLandHinzufuegen, btnLandBearbeiten})
        kl->addWidget(b);
    kl->addStretch(1);
    vl->addLayout(kl);
    pcLand->addTab(seiteLaender, QStringLiteral("Länder"));

    auto* seiteTypen = new QWidget(pcLand);
    auto* vt = new QVBoxLayout(seiteTypen);
    grdLandtyp = benannt(new mv::comp::TwowDBGrid(seiteTypen), "grdLandtyp");
    // TYP and KENNZEICHEN carry true here and are also the two columns given to schreibSql; keep
    // both places in step.
    _Raster_Einrichten(grdLandtyp, ds_Landtyp,
                       {{QStringLiteral("NUMMER"), QStringLiteral("Nr."), false, QColor(), 6},
                        {QStringLiteral("TYP"), QStringLiteral("Typ Bezeichnung"), true, QColor(), 20},
                        {QStringLiteral("KENNZEICHEN"), QStringLiteral("Kennzeichen für Fibu"), true, QColor(), 10}});
    grdLandtyp->KeyField = QStringLiteral("NUMMER");
    vt->addWidget(grdLandtyp, 1);
    auto* kt = new QHBoxLayout;
    btnTypSpeichern = mv::vcl::button(seiteTypen, QStringLiteral("btnTypSpeichern"), QStringLiteral("Speichern"));
    btnTypLoeschen = mv::vcl::button(seiteTypen, QStringLiteral("btnTypLoeschen"), QStringLiteral("Löschen"));
    btnTypHinzufuegen = mv::vcl::button(seiteTypen, QStringLiteral("btnTypHinzufuegen"), QStringLiteral("Hinzufügen"));
    for (QPushButton* b : {btnTypSpeichern, btnTypLoeschen, btnTypHinzufuegen})
        kt->addWidget(b);
    kt->addStretch(1);
    vt->addLayout(kt);
    pcLand->addTab(seiteTypen, QStringLiteral("Ländertypen"));

    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);

    // Connects a button to a method without parameters. The method pointer is copied into the
    // handler, since the handler lives longer than this call, and guarded catches what the method
    // throws.
    auto klick = [this](QPushButton* b, void (TFLand::*was)()) {
        connect(b, &QPushButton::clicked, this, [this, was] { mv::vcl::guarded([this, was] { (this->*was)(); }); });
    };
    klick(btnLandHinzufuegen, &TFLand::Land_Hinzufuegen);
    klick(btnLandBearbeiten, &TFLand::Land_Bearbeiten);
    klick(btnLandLoeschen, &TFLand::Land_Loeschen);
    klick(btnTypHinzufuegen, &TFLand::Typ_Hinzufuegen);
    klick(btnTypLoeschen, &TFLand::Typ_Loeschen);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    grdLaender->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { Land_Bearbeiten(); }); };
}

TFLand::~TFLand() = default;

// Connects the transaction and both queries first, because _Laender_Laden starts and opens them
// right away.
void TFLand::FormCreate()
{
    fensterbau::anbinden({ta_Land}, {qry_Laender, qry_Landtyp});
    _Laender_Laden();
    // The country tab must come up first under index 0; keyDown relies on that index too.
    pcLand->setCurrentIndex(0);
}

// Serves the first opening as well as each refresh after a change. The country that was current is
// looked up again by its key afterwards.
void TFLand::_Laender_Laden()
{
    if (!_dataGlobal)
        return;
    // Closing the query would drop a type row still being edited, so it is saved first.
    fensterbau::speichern(qry_Landtyp);
    // The key has to be read while the query is still open. On the first call there is no row yet,
    // the text stays empty and the search below is skipped.
    const QString land = qry_Laender->active() && !qry_Laender->isEmpty()
                             ? qry_Laender->fieldByName(QStringLiteral("KENNZEICH")).asString()
                             : QString();
    qry_Laender->close();
    qry_Landtyp->close();
    // Only after both queries are closed is the old transaction ended. The new one started below
    // then shows what others have committed in the meantime.
    fensterbau::abschliessen(ta_Land);
    try {
        ta_Land->start();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Laender, QStringLiteral("_Laender_Laden()"), e);
        // Both queries remain closed here. The methods for editing, deleting and adding test
        // active() and so do nothing until a later load succeeds.
        return;
    }
    // Searches only in a list that was opened. If the country is gone, locate finds no match,
    // which is no error here.
    if (_Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Laender, QStringLiteral("Fehler beim Öffnen der Tabelle Land.")), QStringLiteral("_DatasetOpen")) && !land.isEmpty())
        qry_Laender->locate(QStringLiteral("KENNZEICH"), land);
    // Tried even if the country list failed, so one broken table does not block the other tab.
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Landtyp, QStringLiteral("Fehler beim Öffnen der Tabelle LandTyp.")), QStringLiteral("_DatasetOpen"));
}

// Shared by adding and editing: a null Vorgabe leaves the dialog blank, otherwise its fields are
// filled beforehand.
void TFLand::landDialog(const TLand* Vorgabe)
{
    auto* d = mv::vcl::createForm<TFLand_IU>(this);
    if (Vorgabe)
        d->Setzen(*Vorgabe);
    const bool ok = d->showModal() == mv::vcl::mrOk;
    // Daten belongs to the dialog, so it must be copied before free(). The dialog is also gone
    // before _Land_IUD may show an error.
    const TLand daten = d->Daten;
    d->free();
    if (ok)
        _Land_IUD(daten);
}

void TFLand::Land_Hinzufuegen()
{
    if (!ja(QStringLiteral("Möchten Sie ein neues Land anlegen?")))
        return;
    landDialog(nullptr);
}

// Takes the current grid row as the dialog's start values; an empty or closed list does nothing.
// The double click and F2 end here too.
void TFLand::Land_Bearbeiten()
{
    if (!qry_Laender->active() || qry_Laender->isEmpty())
        return;
    const auto feld = [this](const char* n) { return qry_Laender->fieldByName(QLatin1String(n)); };
    TLand land;
    land.Bezeichnung = feld("BEZEICHNUNG").asString();
    land.Kennzeichen = feld("KENNZEICH").asString();
    land.IsoKennzeichen = feld("ISO_LAENDERKENNZEICHEN").asString();
    land.EdiVdaLaendercode = feld("EDI_VDA_LAENDER_CODE").asInteger();
    // This and the next field pass on the numbers, not the joined texts TYP and PRAEFERENZ_STATUS,
    // because the dialog picks its combo entries by number.
    land.LandtypNr = feld("LANDTYPNR").asInteger();
    land.EdiVdaPraeferenz = feld("EDI_VDA_PRAEFERENZ_ST").asInteger();
    landDialog(&land);
}

// Writes new and changed countries alike and returns false after an error it has already shown.
// landDialog ignores the result, as the dialog is closed by then.
bool TFLand::_Land_IUD(const TLand& Land)
{
    try {
        // the change is kept (or rolled back) before anything is shown
        TransaktionsWaechter ta(ta_Land, TransaktionsBeginn::Fortsetzen);
        TLaenderpflege(ta_Land->defaultDatabase(), ta_Land).speichern(Land);
        // Reached only if speichern did not throw. Otherwise the guard is destroyed while leaving
        // the try block, hence before the catch block opens its message and waits for the user.
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("_Land_IUD()"),
                                    QStringLiteral("Problem beim Schreiben der Länder-Daten:") + kCrLf + mv::db::fehlerText(e),
                                    QString(), &e);
        return false;
    }
    _Laender_Laden();
    // Searches for the key as it is stored: " deu " typed in the dialog is found as "DEU". This
    // replaces the position that _Laender_Laden has just restored.
    qry_Laender->locate(QStringLiteral("KENNZEICH"), Land.Kennzeichen.trimmed().toUpper());
    return true;
}

void TFLand::Land_Loeschen()
{
    if (!qry_Laender->active() || qry_Laender->isEmpty())
        return;
    if (!ja(QStringLiteral("Möchten Sie das ausgewählte Land löschen?")))
        return;
    // Copied out of the row first, because the deletion works by key and the question to the user
    // is settled by now.
    const QString kennzeichen = qry_Laender->fieldByName(QStringLiteral("KENNZEICH")).asString();
    try {
        // the change is kept (or rolled back) before anything is shown
        TransaktionsWaechter ta(ta_Land, TransaktionsBeginn::Fortsetzen);
        TLaenderpflege(ta_Land->defaultDatabase(), ta_Land).loeschen(kennzeichen);
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("_Land_IUD()"),
                                    QStringLiteral("Problem beim Löschen der Länder-Daten:") + kCrLf + mv::db::fehlerText(e),
                                    QString(), &e);
        return;
    }
    // The deleted row is still current in the old list, so the reload looks for its key and finds
    // nothing.
    _Laender_Laden();
}

// Creates the row at once with just its number; the user then fills in name and key in the grid.
void TFLand::Typ_Hinzufuegen()
{
    if (!qry_Landtyp->active() || !ja(QStringLiteral("Möchten Sie einen neuen Ländertyp anlegen?")))
        return;
    // A type row being edited is saved before append. If that fails, the user stays on it and no
    // new row is made.
    if (!fensterbau::speichern(qry_Landtyp))
        return;
    try {
        qry_Landtyp->append();
        qry_Landtyp->post();
    } catch (const std::exception& e) {
        // A failed post leaves the row in edit state, and cancel drops it. If append itself failed
        // there may be nothing to cancel, hence the test.
        if (qry_Landtyp->isEditing())
            qry_Landtyp->cancel();
        fensterbau::datenbankfehler(qry_Landtyp, QStringLiteral("TFLand.btnTypHinzufuegenClick()"), e);
        return;
    }
    grdLandtyp->setFocus();
}

void TFLand::Typ_Loeschen()
{
    if (!qry_Landtyp->active() || qry_Landtyp->isEmpty() || !ja(QStringLiteral("Möchten Sie den Ländertyp löschen?")))
        return;
    try {
        // Changes not yet saved are dropped first, so that the stored row is deleted and not one
        // still in editing.
        if (qry_Landtyp->isEditing())
            qry_Landtyp->cancel();
        qry_Landtyp->deleteRecord();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Landtyp, QStringLiteral("TFLand.btnTypLoeschenClick()"), e);
    }
}

// Saves the type row when the user goes to another window, so that no open edit is left behind.
void TFLand::doDeactivate()
{
    fensterbau::speichern(qry_Landtyp);
    TFQuorForm_MV::doDeactivate();
}

// The order matters: save while the query is open, close both queries, end the transaction they
// read in, and only then let the base class tear down.
void TFLand::doDestroy()
{
    fensterbau::speichern(qry_Landtyp);
    qry_Laender->close();
    qry_Landtyp->close();
    fensterbau::abschliessen(ta_Land);
    TFQuorForm_MV::doDestroy();
}

// Delete and F2 act on countries, so they count only on the first tab. On the type tab they go on
// to the base class, and Delete pressed there does not remove a country.
void TFLand::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_Delete && pcLand->currentIndex() == 0) {
        mv::vcl::guarded([this] { Land_Loeschen(); });
        // Set whatever the user answers: the key is used up even if the deletion was declined.
        args.handled = true;
        return;
    }
    if (args.key == Qt::Key_F2 && pcLand->currentIndex() == 0) {
        mv::vcl::guarded([this] { Land_Bearbeiten(); });
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
