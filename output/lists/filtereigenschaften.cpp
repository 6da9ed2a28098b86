/*
 * Lets the user edit a filter's name, description and owner, and hands the result back in the
 * public fields without writing the filter row. The first show copies the fields into the widgets,
 * loads the users and selects the owner. Saving goes the other way: it checks the input, copies it
 * into the fields and, for a new filter, looks for the name in the database before it ends with
 * OK. The user query depends on the state of the lookup, so the flags have to be applied before it
 * runs.
 */
#include "output/lists/filtereigenschaften.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Builds the widgets and connections only. The caller sets the public fields after construction,
// so nothing here may read them; that waits for the first show.
TFFilterEigenschaften::TFFilterEigenschaften(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFilterEigenschaften"));
    setCaption(QStringLiteral("Filtereigenschaften-Details"));
    auto* haupt = new QVBoxLayout(this);
    ipKopf = new mv::comp::TInfoPanel(this);
    ipKopf->setObjectName(QStringLiteral("ipKopf"));
    ipKopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    ipKopf->SetTitle(QStringLiteral("Filtereigenschaften-Details"));
    ipKopf->SetCaption(QStringLiteral(
        "Geben Sie den Filternamen und eine Beschreibung des Filters an. Optional können Sie den Anwender auswählen, "
        "für den Sie die Filtereigenschaften ändern oder den Filter veröffentlichen und allen Mitarbeitern diesen "
        "Filter bereitstellen."));
    ipKopf->setMinimumHeight(70);
    haupt->addWidget(ipKopf);

    grpFiltereigenschaften = new QGroupBox(QStringLiteral("Filtereigenschaften"), this);
    grpFiltereigenschaften->setObjectName(QStringLiteral("grpFiltereigenschaften"));
    auto* g = new QGridLayout(grpFiltereigenschaften);
    g->addWidget(new QLabel(QStringLiteral("Filtername"), grpFiltereigenschaften), 0, 0);
    db_Filtername = new QLineEdit(grpFiltereigenschaften);
    db_Filtername->setObjectName(QStringLiteral("db_Filtername"));
    db_Filtername->setMaxLength(200);
    g->addWidget(db_Filtername, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Beschreibung"), grpFiltereigenschaften), 1, 0, Qt::AlignTop);
    memBeschreibung = new QTextEdit(grpFiltereigenschaften);
    memBeschreibung->setObjectName(QStringLiteral("memBeschreibung"));
    g->addWidget(memBeschreibung, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Für Mitarbeiter"), grpFiltereigenschaften), 2, 0);
    lc_User = new QComboBox(grpFiltereigenschaften);
    lc_User->setObjectName(QStringLiteral("lc_User"));
    g->addWidget(lc_User, 2, 1);
    wwCheckBox_OeffentlicherFilter =
        new QCheckBox(QStringLiteral("Öffentlicher Filter für alle Mitarbeiter zugänglich."), grpFiltereigenschaften);
    wwCheckBox_OeffentlicherFilter->setObjectName(QStringLiteral("wwCheckBox_OeffentlicherFilter"));
    wwCheckBox_OeffentlicherFilter->setToolTip(QStringLiteral(
        "Aktivieren Sie dieses Kontrollfeld, um diesen Filter allen Mitarbeitern zur Verfügung stellen"));
    g->addWidget(wwCheckBox_OeffentlicherFilter, 3, 1);
    haupt->addWidget(grpFiltereigenschaften, 1);

    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnSpeichern->setToolTip(QStringLiteral("Eigenschaften Filter schließen und Änderungen speichern"));
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnAbbrechen->setToolTip(QStringLiteral("Eigenschaften Filter schließen und Änderungen verwerfen"));
    fuss->addWidget(btnSpeichern);
    fuss->addWidget(btnAbbrechen);
    haupt->addLayout(fuss);

    qryUser = new mv::db::Query(this);
    qryUser->setObjectName(QStringLiteral("qryUser"));
    if (_dataGlobal)
        _dataGlobal->_Dataset_DB_Setzen(qryUser);

    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
    // activated fires when the user picks an entry, not when the code calls setCurrentIndex.
    // Filling and preselecting the lookup therefore leaves PersID untouched.
    connect(lc_User, qOverload<int>(&QComboBox::activated), this, [this](int i) { lc_UserChange(i); });
}

// The fields are copied into the widgets on the first show only, so showing the dialog again does
// not overwrite what the user has typed.
void TFFilterEigenschaften::doShow()
{
    if (!m_gezeigt) {
        m_gezeigt = true;
        FQuorForm_MVShow();
    }
    TFQuorForm_MV::doShow();
}

void TFFilterEigenschaften::keyDown(mv::vcl::KeyEventArgs& args)
{
    // the form sees the keys first: Enter saves, Escape cancels
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
        // The key is cleared and the base class is not called, so the key press is used up here.
        args.key = 0;
        // The handler is called directly and not through the button, so the disabled state must be
        // checked here. Otherwise Enter would save even when the users could not be loaded.
        if (btnSpeichern->isEnabled())
            btnSpeichernClick();
        return;
    }
    if (args.key == Qt::Key_Escape) {
        args.key = 0;
        setModalResult(mv::vcl::mrCancel);
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// Order matters: the flags are applied first because the user query looks at whether the lookup is
// enabled, and the owner can be selected only after the query has filled the list.
void TFFilterEigenschaften::FQuorForm_MVShow()
{
    db_Filtername->setText(Filtername);
    memBeschreibung->setPlainText(Beschreibung);
    // Disabling the lookup also narrows the following query to the one user in PersID.
    if (User_Fest) {
        lc_User->setEnabled(false);
        wwCheckBox_OeffentlicherFilter->setVisible(false);
    }
    // The box is cleared as well as hidden, because a hidden box keeps its tick and saving reads
    // it.
    if (Oeffentlich_Aus) {
        wwCheckBox_OeffentlicherFilter->setChecked(false);
        wwCheckBox_OeffentlicherFilter->setVisible(false);
    }
    if (db_Filtername->text().isEmpty())
        db_Filtername->setText(QStringLiteral("Neuer Filter"));
    _AbfrageUser();
    // Searches the item data for the owner. With PersID 5 and users 3, 5, 9 in the list the index
    // becomes 1; without a match it stays -1 and the lookup shows no selection.
    int index = -1;
    for (int i = 0; i < lc_User->count(); ++i)
        if (lc_User->itemData(i).toInt() == PersID)
            index = i;
    lc_User->setCurrentIndex(index);
    // Without a valid owner nothing can be saved, so the input and the save button are locked and
    // the dialog can only be cancelled. A failed user query ends here too, since it leaves the
    // list empty.
    if (index < 0) {
        grpFiltereigenschaften->setEnabled(false);
        btnSpeichern->setEnabled(false);
        messageDlg(QStringLiteral("Die Anwenderdaten konnten nicht ermittelt werden. Änderungen an den Eigenschaften "
                                  "des Filters können nicht gespeichert werden."),
                   MsgType::Warning, mv::vcl::mbOK);
    }
}

// Refills the lookup from scratch. Errors are reported here and not passed on; the caller
// recognises them by the empty list.
void TFFilterEigenschaften::_AbfrageUser()
{
    lc_User->clear();
    try {
        qryUser->close();
        qryUser->setSql(QString());
        qryUser->addSql(QStringLiteral("select U.NUMMER, U.USERNAME"));
        qryUser->addSql(QStringLiteral("from USERDATEN U"));
        qryUser->addSql(QStringLiteral("where"));
        // This also drops users whose name is NULL, because in SQL a comparison with NULL is not
        // true.
        qryUser->addSql(QStringLiteral("  (U.USERNAME <> '') "));
        // a lookup that is hidden or disabled offers only the given user
        const bool nurEiner = lc_User->isHidden() || !lc_User->isEnabled();
        // isHidden is true only for a widget that was hidden explicitly. isVisible would not do,
        // as it is false for every child while the dialog itself is not yet on screen.
        if (nurEiner) {
            qryUser->addSql(QStringLiteral("  and (U.NUMMER = :PERSID) "));
            qryUser->paramByName(QStringLiteral("PERSID")).setAsInteger(PersID);
        }
        qryUser->addSql(QStringLiteral("order by U.USERNAME"));
        // The transaction is started only if it is not already running, so the method can be
        // called again.
        if (qryUser->transaction() && !qryUser->transaction()->active())
            qryUser->transaction()->start();
        qryUser->open();
        // The name is the visible text and the user number goes into the item data, from which the
        // owner search and lookupNummer read it.
        for (qryUser->first(); !qryUser->eof(); qryUser->next())
            lc_User->addItem(qryUser->fieldByName(QStringLiteral("USERNAME")).asString(),
                             qryUser->fieldByName(QStringLiteral("NUMMER")).asInteger());
    } catch (const std::exception& e) {
        // An error in the middle of the loop may leave some users in the list. They are removed so
        // that no incomplete choice is offered.
        qryUser->close();
        lc_User->clear();
        if (_dataGlobal)
            _Fehlermeldung_Query(qryUser, QStringLiteral("TFFilterEigenschaften._AbfrageUser()"),
                                              QStringLiteral("Fehler beim Ermitteln der Anwenderdaten.\r\n")
                                                  + QString::fromLocal8Bit(e.what()),
                                              &e);
    }
}

// -1 stands for "no selection" because 0 is itself a possible user number.
int TFFilterEigenschaften::lookupNummer() const
{
    const int i = lc_User->currentIndex();
    return i < 0 ? -1 : lc_User->itemData(i).toInt();
}

void TFFilterEigenschaften::lc_UserChange(int index)
{
    if (index >= 0)
        PersID = lc_User->itemData(index).toInt();
}

// The checks run one after another, and each one that fails returns without a modal result, so the
// dialog stays open for correction.
void TFFilterEigenschaften::btnSpeichernClick()
{
    const int nummer = lookupNummer();
    if (nummer < 0)
        return;
    if (nummer == 0 && PersID != 0) {
        messageDlg(QStringLiteral("Die Filtereigenschaften für den Standard-User können nicht geändert werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The trimmed name is written back so that the user sees what will be saved: "  Offen "
    // becomes "Offen", and a name of blanks counts as empty.
    const QString name = db_Filtername->text().trimmed();
    db_Filtername->setText(name);
    if (name.isEmpty()) {
        db_Filtername->setFocus();
        messageDlg(QStringLiteral("Geben Sie einen Namen für den Filter an."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    Filtername = name;
    Beschreibung = memBeschreibung->toPlainText();
    PersID = nummer;
    // Only a new filter is checked for a name already in use; an existing one would find its own
    // row.
    if (Neuer_Filter) {
        // A public filter belongs to owner 0. With user 7 selected, the name is looked up under 0
        // if the box is ticked and under 7 if it is not.
        const int owner = wwCheckBox_OeffentlicherFilter->isChecked() ? 0 : PersID;
        mv::db::Transaction t;
        // Read committed makes names visible that other users have just saved, and nowait reports
        // a lock conflict at once instead of blocking the dialog.
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        if (_dataGlobal)
            _dataGlobal->_Transaktion_DB_Setzen(&t);
        mv::db::Query q(t.defaultDatabase(), &t);
        // Upper on both sides makes the comparison ignore case, so "Offen" and "OFFEN" count as
        // the same name.
        q.setSql(QStringLiteral("Select * from UserFilter U where U.PERSID = :PERSID and Upper(U.filtername) = "
                                "Upper(:Filtername)"));
        q.paramByName(QStringLiteral("PERSID")).setAsInteger(owner);
        q.paramByName(QStringLiteral("Filtername")).setAsString(name);
        TransaktionsWaechter ta(&t);
        q.open();
        const bool vorhanden = !q.eof();
        q.close();
        // The result is already in vorhanden, so the transaction ends before the message box and
        // does not stay open while the user reads it.
        ta.festschreiben();
        if (vorhanden) {
            messageDlg(QStringLiteral("Es existiert bereits ein Filter unter der Bezeichnung \"") + name
                           + QStringLiteral("\" .Geben Sie einen anderen Filternamen an."),
                       MsgType::Warning, mv::vcl::mbOK);
            return;
        }
    }
    setModalResult(mv::vcl::mrOk);
}
