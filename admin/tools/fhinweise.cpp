/*
 * Edits the notices of the table UserServiceHinweise and builds three small notice windows. The
 * editor works on one query: the bound controls show its current record, a click in the grid moves
 * it, and each post is committed at once through afterPost and festschreiben. Neu, a grid click
 * and closing save a pending change before the record is left. Type and recipient are more than
 * bound fields: Empfaenger_Waehlen and typGeaendert also reset fields that do not go with the
 * choice, while zeileGewechselt only adjusts the controls to the record. The notice windows share
 * their frame and close button and use no database.
 */
#include "admin/tools/fhinweise.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "admin/rights/rechteverwaltung.h"
#include "admin/tools/adminpruefung.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/inifile.h"

using fensterbau::benannt;

namespace {

// This text is stored in TYP and compared in typGeaendert and zeileGewechselt. Changing it would
// leave existing records of this type unrecognised.
const QString kAutomatischesEnde = QStringLiteral("autom. Prog.-Ende");

// Handed to schreibSql for the writing statements. It holds the key, the fields bound to controls
// and those filled in onNewRecord; a newly bound field belongs here too.
const char* const kSpalten[] = {"NUMMER",         "TYP",     "ZEITRAUMVON", "ZEITRAUMBIS", "ZEIT_PROGSTART",
                                "ZEIT_PROGENDE",  "ZEIT_1",  "ZEIT_2",      "ZEIT_3",      "ZEIT_4",
                                "USER_GRUPPE",    "USER_1",  "USER_2",      "USER_3",      "USER_4",
                                "USER_ABBRUCHERLAUBEN", "HINWEISTEXT"};

// the notice windows share their frame: title, text, "Schließen"
void notizRahmen(TFQuorForm_MV& f, const char* name, const char* klasse, const QString& caption)
{
    f.setObjectName(QLatin1String(name));
    f.setClassName(QLatin1String(klasse));
    f.setCaption(caption);
    f.setFormStyle(mv::vcl::FormStyle::StayOnTop);
    f.setPosition(mv::vcl::FormPosition::MainFormCenter);
    // setWindowFlags replaces the whole set, so staying on top is named again and minimise and
    // maximise buttons are left out. It is called from the constructors because changing the flags
    // hides a window that is already visible.
    f.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

// Adds a row with the button pushed to the right by the stretch. The window is the context of the
// connection, so the connection ends with it. The button is also registered as the window's cancel
// button and returned for the caller's member.
QPushButton* schliessenKnopf(TFQuorForm_MV* f, QBoxLayout* l, const QString& text)
{
    auto* z = new QHBoxLayout();
    z->addStretch(1);
    QPushButton* b = mv::vcl::button(f, QStringLiteral("btnSchliessen"), text);
    z->addWidget(b);
    l->addLayout(z);
    QObject::connect(b, &QPushButton::clicked, f, [f] { f->close(); });
    f->setCancelButton(b);
    return b;
}

} // namespace

// --- notice definitions -------------------------------------------------------------------------

TFServiceHinweiseDef::TFServiceHinweiseDef(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FServiceHinweiseDef"));
    setClassName(QStringLiteral("TFServiceHinweiseDef"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Hinweise/Aktionen für Benutzer"));
    resize(980, 620);
    // Transaction, query and data source must exist before the controls, which are bound to
    // dsHinweise as they are created.
    ta_Hinweise = fensterbau::transaktion(this, "ta_Hinweise");
    qryHinweise = benannt(new mv::db::Query(this), "qryHinweise");
    qryHinweise->setTransaction(ta_Hinweise);
    qryHinweise->setSql(QStringLiteral("Select * from UserServiceHinweise order by ZeitraumVon, ZeitraumBis"));
    fensterbau::schreibSql(qryHinweise, QStringLiteral("USERSERVICEHINWEISE"), kSpalten);
    // Reads a single record again by NUMMER, the key that the grid and locate use as well.
    qryHinweise->setRefreshSql(QStringLiteral("select * from USERSERVICEHINWEISE where NUMMER = :NUMMER"));
    dsHinweise = benannt(new mv::db::DataSource(this), "dsHinweise");
    dsHinweise->setDataSet(qryHinweise);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, QStringLiteral("Definition von Service-Hinweisen / autom. Beenden für Benutzer"),
                                      QStringLiteral("Es können Hinweise definiert werden, die den Benutzern zu bestimmten "
                                                     "Zeiten angezeigt werden. "),
                                      40));
    auto* mitte = new QHBoxLayout();
    // NUMMER is named apart from the titled columns. The grid has to know it, because OnClick
    // reads it to find the clicked record.
    grdHinweise = fensterbau::gitter(this, "grdHinweise", dsHinweise,
                                     {{"ZEITRAUMVON", QStringLiteral("von")},
                                      {"ZEITRAUMBIS", QStringLiteral("bis")},
                                      {"TYP", QStringLiteral("Typ")}},
                                     {QStringLiteral("NUMMER")});
    grdHinweise->KeyField = QStringLiteral("NUMMER");
    mitte->addWidget(grdHinweise, 1);
    auto* felder = new QFormLayout();
    cbTyp = benannt(new mv::vcl::DBComboBox(this), "cbTyp");
    cbTyp->setItems({QStringLiteral("Hinweis"), kAutomatischesEnde});
    cbTyp->bind(dsHinweise, QStringLiteral("TYP"));
    edVon = benannt(new mv::vcl::DBDateEdit(this), "edVon");
    edVon->bind(dsHinweise, QStringLiteral("ZEITRAUMVON"));
    edBis = benannt(new mv::vcl::DBDateEdit(this), "edBis");
    edBis->bind(dsHinweise, QStringLiteral("ZEITRAUMBIS"));
    cbProgStart = fensterbau::haken(this, "cbProgStart", QStringLiteral("bei Programmstart"), dsHinweise, "ZEIT_PROGSTART");
    cbProgEnde = fensterbau::haken(this, "cbProgEnde", QStringLiteral("bei Programmende"), dsHinweise, "ZEIT_PROGENDE");
    edZeit1 = fensterbau::dbFeld(this, "edZeit1", dsHinweise, "ZEIT_1");
    edZeit2 = fensterbau::dbFeld(this, "edZeit2", dsHinweise, "ZEIT_2");
    edZeit3 = fensterbau::dbFeld(this, "edZeit3", dsHinweise, "ZEIT_3");
    edZeit4 = fensterbau::dbFeld(this, "edZeit4", dsHinweise, "ZEIT_4");
    auto* zeiten = new QHBoxLayout();
    for (mv::vcl::DBEdit* e : {edZeit1, edZeit2, edZeit3, edZeit4})
        zeiten->addWidget(e);
    auto* empfaenger = new QHBoxLayout();
    rgEmpfaenger = benannt(new QButtonGroup(this), "rgEmpfaenger");
    auto* rbGruppe = benannt(new QRadioButton(QStringLiteral("Benutzergruppe"), this), "rbBenutzergruppe");
    auto* rbBenutzer = benannt(new QRadioButton(QStringLiteral("bestimmte Benutzer"), this), "rbBestimmteBenutzer");
    // The ids carry meaning: idClicked passes them to Empfaenger_Waehlen, and Neu and
    // zeileGewechselt pick the buttons by them. 0 is the group, 1 the users.
    rgEmpfaenger->addButton(rbGruppe, 0);
    rgEmpfaenger->addButton(rbBenutzer, 1);
    rbGruppe->setChecked(true);
    empfaenger->addWidget(rbGruppe);
    empfaenger->addWidget(rbBenutzer);
    cbGruppe = benannt(new mv::vcl::DBComboBox(this), "cbGruppe");
    cbGruppe->bind(dsHinweise, QStringLiteral("USER_GRUPPE"));
    auto* benutzer = new QHBoxLayout();
    int n = 1;
    // The loop runs over the addresses of the members, so that it can assign them. n goes along:
    // the first pass creates cbUser1 on USER_1, the last cbUser4 on USER_4.
    for (mv::vcl::DBComboBox** c : {&cbUser1, &cbUser2, &cbUser3, &cbUser4}) {
        *c = benannt(new mv::vcl::DBComboBox(this), QStringLiteral("cbUser%1").arg(n).toLatin1().constData());
        (*c)->bind(dsHinweise, QStringLiteral("USER_%1").arg(n));
        benutzer->addWidget(*c);
        ++n;
    }
    cbAbbruchErlauben = fensterbau::haken(
        this, "cbAbbruchErlauben",
        QStringLiteral("Benutzer kann weiteres Auftreten bis zu nächsten Programmstart per Checkbox unterbinden"),
        dsHinweise, "USER_ABBRUCHERLAUBEN");
    mmHinweistext = benannt(new mv::vcl::DBMemo(this), "mmHinweistext");
    mmHinweistext->bind(dsHinweise, QStringLiteral("HINWEISTEXT"));
    // Both labels get their text in FormCreate, once the interval has been read.
    lblIntervall = benannt(new QLabel(this), "lblIntervall");
    lblPruefung = benannt(new QLabel(this), "lblPruefung");
    felder->addRow(QStringLiteral("Typ"), cbTyp);
    felder->addRow(QStringLiteral("Zeitraum von"), edVon);
    felder->addRow(QStringLiteral("Zeitraum bis"), edBis);
    felder->addRow(QString(), cbProgStart);
    felder->addRow(QString(), cbProgEnde);
    felder->addRow(QStringLiteral("Zeitpunkte"), zeiten);
    felder->addRow(lblIntervall);
    felder->addRow(lblPruefung);
    felder->addRow(new QLabel(QStringLiteral("(Bei 0 -> keine Meldung!)"), this));
    felder->addRow(QStringLiteral("Empfänger"), empfaenger);
    felder->addRow(QStringLiteral("Gruppe"), cbGruppe);
    felder->addRow(QStringLiteral("Benutzer"), benutzer);
    felder->addRow(QString(), cbAbbruchErlauben);
    felder->addRow(QStringLiteral("Hinweistext"), mmHinweistext);
    mitte->addLayout(felder, 2);
    haupt->addLayout(mitte, 1);
    auto* fuss = new QHBoxLayout();
    btnNeu = mv::vcl::button(this, QStringLiteral("btnNeu"), QStringLiteral("Neu"));
    btnLoeschen = mv::vcl::button(this, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"));
    btnSpeichern = mv::vcl::button(this, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"));
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btnNeu, btnLoeschen, btnSpeichern})
        fuss->addWidget(b);
    fuss->addStretch(1);
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);

    connect(btnNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Neu(); }); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    // idClicked comes from a click and not from setChecked, so showing another record does not
    // clear recipient fields.
    connect(rgEmpfaenger, &QButtonGroup::idClicked, this,
            [this](int id) { mv::vcl::guarded([this, id] { Empfaenger_Waehlen(id); }); });
    // activated comes only from a choice by the user. Moving to another record changes the box
    // without the message and without altering fields.
    connect(cbTyp, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { typGeaendert(true); }); });
    // The order matters: the pending change is posted while its record is still current, then the
    // query moves to the clicked number, and only then are the controls adjusted to the new
    // record.
    grdHinweise->OnClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] {
            fensterbau::speichern(qryHinweise);
            qryHinweise->locate(QStringLiteral("NUMMER"), grdHinweise->GetAsString(QStringLiteral("NUMMER")).toInt());
            zeileGewechselt();
        });
    };
    // every post is kept at once: the main window reads the notices
    qryHinweise->afterPost = [this](mv::db::DataSet&) { festschreiben(); };
    // Runs when append creates a record. The notice is valid for today only, and the three flags
    // start as 'N' rather than null. The key is drawn here, before the post; generator values are
    // not taken back, so a discarded record leaves a gap in the numbers.
    qryHinweise->onNewRecord = [](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("Hinweis"));
        ds.fieldByName(QStringLiteral("ZEITRAUMVON")).setValue(QDate::currentDate());
        ds.fieldByName(QStringLiteral("ZEITRAUMBIS")).setValue(QDate::currentDate());
        ds.fieldByName(QStringLiteral("ZEIT_PROGSTART")).setAsString(QStringLiteral("N"));
        ds.fieldByName(QStringLiteral("ZEIT_PROGENDE")).setAsString(QStringLiteral("N"));
        ds.fieldByName(QStringLiteral("USER_GRUPPE")).setAsString(QString());
        ds.fieldByName(QStringLiteral("USER_ABBRUCHERLAUBEN")).setAsString(QStringLiteral("N"));
        if (_dataGlobal)
            ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(_dataGlobal->NextGeneratorValue(QStringLiteral("GEN_USERSERVICEHINWEISE")));
    };
}

void TFServiceHinweiseDef::FormCreate()
{
    // Returning here leaves m_bereit false, so the handlers that change data do nothing in a
    // window that is closing.
    if (!_Adminbereich_Pruefen(this))
        return;
    fensterbau::anbinden({ta_Hinweise}, {qryHinweise});
    TAppGuardVerwaltung verwaltung(this);
    const TErgebnis<QStringList> gruppen = verwaltung._Gruppennamen();
    _Ergebnis_Zeigen(gruppen, QStringLiteral("TAppGuardVerwaltung._Gruppen"));
    // If the groups could not be read, the error has been shown and "<ALLE>" is the only entry.
    cbGruppe->setItems(QStringList{QStringLiteral("<ALLE>")} + gruppen.wertOder({}));
    const TErgebnis<QStringList> anmeldenamen = verwaltung._Anmeldenamen();
    _Ergebnis_Zeigen(anmeldenamen, QStringLiteral("TAppGuardVerwaltung._Anmeldenamen"));
    const QStringList namen = anmeldenamen.wertOder({});
    // The empty first entry lets the user take a name out of a field again.
    const QStringList anmeldungen = QStringList{QString()} + namen;
    for (mv::vcl::DBComboBox* c : {cbUser1, cbUser2, cbUser3, cbUser4})
        c->setItems(anmeldungen);
    // Stays 0 without an ini file or without the entry. The value is only displayed here, in both
    // labels.
    int minuten = 0;
    if (!Ini_Datei.isEmpty())
        minuten = mv::win::IniFile(Ini_Datei).readInteger(QStringLiteral("Haupt"), QStringLiteral("ServiceTimer-Minuten"), 0);
    lblIntervall->setText(QStringLiteral("Derzeitiger Prüfungsintervall (Ini-Datei): ") + QString::number(minuten)
                          + QStringLiteral(" Min."));
    lblPruefung->setText(QStringLiteral("(Die Prüfung auf Zeitpunkte erfolgt alle ") + QString::number(minuten)
                         + QStringLiteral(" Min.)"));
    if (!ta_Hinweise->active())
        ta_Hinweise->start();
    // The window becomes ready only when the query is open; without _dataGlobal the open is not
    // even tried. After a failure zeileGewechselt and the other actions return at their first
    // check.
    m_bereit = _dataGlobal && _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qryHinweise, QStringLiteral("Problem beim Öffnen der Service-Hinweise")), QStringLiteral("_DatasetOpen"));
    zeileGewechselt();
}

void TFServiceHinweiseDef::Neu()
{
    if (!m_bereit)
        return;
    // Posts a change to the current record before append leaves it.
    fensterbau::speichern(qryHinweise);
    qryHinweise->append();
    {
        // The button is set without signals; the block ends with the braces, so later clicks are
        // noticed again.
        const QSignalBlocker sperre(rgEmpfaenger);
        rgEmpfaenger->button(0)->setChecked(true);
    }
    // Fits the new record, in which no user has been entered yet.
    empfaengerZeigen(true);
    // The new record has the type "Hinweis", so this only enables the two boxes that the previous
    // record may have locked. No message is wanted here, hence false.
    typGeaendert(false);
    cbTyp->setFocus();
}

void TFServiceHinweiseDef::festschreiben()
{
    // Runs within the post as well as after a delete. An exception of the commit is caught here
    // and passed to datenbankfehler under a name of its own, apart from errors of the post itself.
    try {
        // The query stays open and is used further after this commit, so the transaction must not
        // simply be ended.
        transaktionBehalten(ta_Hinweise);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryHinweise, QStringLiteral("TFServiceHinweiseDef._QrySpeichern"), e);
    }
}

void TFServiceHinweiseDef::Speichern()
{
    // The commit follows from afterPost. The grid is reloaded only after a successful save, so a
    // refused entry is not disturbed by the reload.
    if (m_bereit && fensterbau::speichern(qryHinweise))
        grdHinweise->Reload();
}

void TFServiceHinweiseDef::Loeschen()
{
    if (!m_bereit || qryHinweise->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diesen Datensatz wirklich löschen?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        // A delete is no post and does not reach afterPost, so the commit has to be called
        // explicitly.
        qryHinweise->deleteRecord();
        festschreiben();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryHinweise, QStringLiteral("TFServiceHinweiseDef.Loeschen"), e);
    }
    // Runs after an error too, so the grid shows the records as they are then.
    grdHinweise->Reload();
}

// Changes only what is visible, never the record. Neu and zeileGewechselt can therefore use it
// without clearing recipients.
void TFServiceHinweiseDef::empfaengerZeigen(bool gruppe)
{
    cbGruppe->setVisible(gruppe);
    for (mv::vcl::DBComboBox* c : {cbUser1, cbUser2, cbUser3, cbUser4})
        c->setVisible(!gruppe);
}

void TFServiceHinweiseDef::Empfaenger_Waehlen(int Art)
{
    const bool gruppe = Art == 0;
    // The fields switch even if there is no record yet; only the clearing below needs one.
    empfaengerZeigen(gruppe);
    if (!m_bereit || !qryHinweise->active() || qryHinweise->isEmpty())
        return;
    // a notice names a group or users, never both
    if (!qryHinweise->isEditing())
        qryHinweise->edit();
    // Switching to the group sets USER_1 to USER_4 to null, whichever were filled; switching to
    // users sets USER_GRUPPE to null.
    if (gruppe) {
        for (int i = 1; i <= 4; ++i)
            qryHinweise->fieldByName(QStringLiteral("USER_%1").arg(i)).clear();
    } else {
        qryHinweise->fieldByName(QStringLiteral("USER_GRUPPE")).clear();
    }
    // Posts and so commits at once. Clicking back to the other button does not bring the cleared
    // names back.
    fensterbau::speichern(qryHinweise);
}

void TFServiceHinweiseDef::typGeaendert(bool mitMeldung)
{
    // Without an open query and a current record there is no type to read and nothing to edit.
    if (!m_bereit || !qryHinweise->active() || qryHinweise->isEmpty())
        return;
    // The type is read from the record and not from the box, so the choice must already be in the
    // field when this is called.
    const bool automatisch = qryHinweise->fieldByName(QStringLiteral("TYP")).asString() == kAutomatischesEnde;
    if (automatisch) {
        if (mitMeldung)
            mv::vcl::messageDlg(QStringLiteral("Diese Funktiion wird noch nicht unterstützt."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
        if (!qryHinweise->isEditing())
            qryHinweise->edit();
        // Both flags go to 'N' because their boxes are locked below; a 'J' left behind could no
        // longer be removed by the user. The change stays pending until the next save.
        qryHinweise->fieldByName(QStringLiteral("USER_ABBRUCHERLAUBEN")).setAsString(QStringLiteral("N"));
        qryHinweise->fieldByName(QStringLiteral("ZEIT_PROGENDE")).setAsString(QStringLiteral("N"));
    }
    // Going back to "Hinweis" unlocks the boxes, but the values stay at 'N'.
    cbAbbruchErlauben->setEnabled(!automatisch);
    cbProgEnde->setEnabled(!automatisch);
}

void TFServiceHinweiseDef::zeileGewechselt()
{
    if (!m_bereit || qryHinweise->isEmpty())
        return;
    // The same locking as in typGeaendert, but without touching the fields: merely looking at a
    // record must not put it into edit mode.
    const bool automatisch = qryHinweise->fieldByName(QStringLiteral("TYP")).asString() == kAutomatischesEnde;
    cbAbbruchErlauben->setEnabled(!automatisch);
    cbProgEnde->setEnabled(!automatisch);
    // asString turns null into an empty text, so cleared and never filled fields count alike.
    // Group "<ALLE>" selects button 0, an empty group with a name in USER_1 selects button 1, and
    // if both are empty the group is shown.
    const bool benutzer = qryHinweise->fieldByName(QStringLiteral("USER_GRUPPE")).asString().isEmpty()
                          && !qryHinweise->fieldByName(QStringLiteral("USER_1")).asString().isEmpty();
    // Blocks the signals of the button group until the function ends, so that setting the button
    // is not taken for a choice.
    const QSignalBlocker sperre(rgEmpfaenger);
    rgEmpfaenger->button(benutzer ? 1 : 0)->setChecked(true);
    empfaengerZeigen(!benutzer);
}

void TFServiceHinweiseDef::doClose(mv::vcl::CloseAction& action)
{
    // The save comes first, since its post commits through the transaction that is ended below. A
    // window that never became ready has nothing to save.
    if (m_bereit)
        fensterbau::speichern(qryHinweise);
    qryHinweise->close();
    fensterbau::abschliessen(ta_Hinweise);
    action = mv::vcl::CloseAction::Free;
    TFQuorForm_MV::doClose(action);
}

// --- the notice window ------------------------------------------------------------------------------

TFServiceHinweis::TFServiceHinweis(QWidget* owner) : TFQuorForm_MV(owner)
{
    notizRahmen(*this, "FServiceHinweis", "TFServiceHinweis", QStringLiteral("Service-Hinweis für Benutzer"));
    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("<b>Service-Hinweis für Benutzer</b>"), this);
    titel->setObjectName(QStringLiteral("lTitel"));
    l->addWidget(titel);
    reHinweis = benannt(new QTextEdit(this), "reHinweis");
    reHinweis->setReadOnly(true);
    l->addWidget(reHinweis, 1);
    auto* z = new QHBoxLayout();
    cbMeldungNichtMehr = benannt(new QCheckBox(QStringLiteral("bis zum nächsten Programmstart "), this), "cbMeldungNichtMehr");
    // Box and label start disabled, and this class does not enable them itself.
    cbMeldungNichtMehr->setEnabled(false);
    lMeldungNichtMehr2 = benannt(new QLabel(QStringLiteral("nicht mehr anzeigen"), this), "lMeldungNichtMehr2");
    lMeldungNichtMehr2->setEnabled(false);
    z->addWidget(cbMeldungNichtMehr);
    z->addWidget(lMeldungNichtMehr2);
    z->addStretch(1);
    l->addLayout(z);
    btnSchliessen = schliessenKnopf(this, l, QStringLiteral("S&chließen"));
    resize(480, 280);
}

// Gives the visible text, so for a notice set as HTML the tags are missing and the result differs
// from what was passed in.
QString TFServiceHinweis::Hinweistext() const
{
    return reHinweis->toPlainText();
}

// RTF source is tested first, ignoring leading blanks, and shown as it is, because QTextEdit reads
// HTML but no RTF. Of the rest only text that looks like markup is set as HTML: "<b>Wartung</b>"
// appears in bold, "Wartung um 18 Uhr" stays plain and keeps its line breaks.
void TFServiceHinweis::SetHinweistext(const QString& t)
{
    // the text may be rich text
    if (t.trimmed().startsWith(QLatin1String("{\\rtf")) || !Qt::mightBeRichText(t))
        reHinweis->setPlainText(t);
    else
        reHinweis->setHtml(t);
}

TFHinwDoppelteAnmeldung::TFHinwDoppelteAnmeldung(QWidget* owner) : TFQuorForm_MV(owner)
{
    notizRahmen(*this, "FHinwDoppelteAnmeldung", "TFHinwDoppelteAnmeldung",
                QStringLiteral("Achtung: doppelte Anmeldung !  "));
    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("<b>Achtung: doppelte Anmeldung !  </b>"), this);
    titel->setObjectName(QStringLiteral("lTitel"));
    l->addWidget(titel);
    lblText = benannt(new QLabel(this), "lblText");
    lblText->setWordWrap(true);
    // The text contains user names given from outside. As plain text, characters such as < appear
    // as they are instead of being read as markup.
    lblText->setTextFormat(Qt::PlainText);
    l->addWidget(lblText, 1);
    btnSchliessen = schliessenKnopf(this, l, QStringLiteral("Schließen"));
    resize(480, 260);
}

// Puts the two names into a fresh copy of the text at each call: with AktuellUser "USER1" the
// first sentence contains "(USER1)", and NeuerUser stands in a paragraph of its own.
QString TFHinwDoppelteAnmeldung::Text() const
{
    return QStringLiteral("Soeben hat sich ein weiterer Benutzer mit Ihrem Anmeldenamen (#AktuellUser) angemeldet: "
                          "\r\n\r\n#NeuerUser\r\n\r\nEine Mehrfachanmeldung unter dem gleichen Namen ist nicht "
                          "erlaubt!\r\n\r\nIhr Hauptmenü wurde deaktiviert und Sie müssen Ihr Programm beenden!")
        .replace(QStringLiteral("#AktuellUser"), AktuellUser)
        .replace(QStringLiteral("#NeuerUser"), NeuerUser);
}

void TFHinwDoppelteAnmeldung::doShow()
{
    // The text is built on showing and not in the constructor, because the names are set only
    // after creation. AktuellUser and NeuerUser must therefore be filled before the window is
    // shown; a later change appears at the next showing.
    lblText->setText(Text());
    TFQuorForm_MV::doShow();
}

TFHinwProgrammende::TFHinwProgrammende(QWidget* owner) : TFQuorForm_MV(owner)
{
    // Title and text are fixed, so this window needs no values from its caller.
    notizRahmen(*this, "FHinwProgrammende", "TFHinwProgrammende", QStringLiteral("wichtiger Hinweis"));
    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("<b>Bitte Moltrevo beenden und neu starten!</b>"), this);
    titel->setObjectName(QStringLiteral("lTitel"));
    l->addWidget(titel);
    auto* text = new QLabel(QStringLiteral("Ihr Programm wurde vor längerer Zeit gestartet."), this);
    text->setObjectName(QStringLiteral("lText"));
    l->addWidget(text, 1);
    btnSchliessen = schliessenKnopf(this, l, QStringLiteral("Schließen"));
    resize(420, 180);
}
