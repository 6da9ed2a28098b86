// The definition window offscreen against a real database: definitions only
// in the administrator mode, the checks before a reaction is saved, a
// parameter put in at the cursor, the conditions switching their reaction's
// check, and a reorder-level event made in the window that then gives a task.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "admin/login/dataadmin.h"
#include "communication/events/daten/dataereig.h"
#include "communication/events/daten/ereignisdefinition.h"
#include "communication/events/fenster/fereiganhang.h"
#include "communication/events/fenster/fereigbedingungdef.h"
#include "communication/events/fenster/fereigneuereaktion.h"
#include "communication/events/fenster/fereignisdef.h"
#include "communication/events/fenster/fereigparams.h"
#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/faufgaben.h"
#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/ereignisse.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/scriptedmessages.h"

using namespace mv::testing;

// the events' registration of their interface, linked in
void Schnittstellen_Ereignisse_Registrieren(TFormularRegister& r);

namespace {

// the program's text editor as the launcher reaches it by name
class Texteditor : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
public:
    using mv::vcl::Form::Form;
    // The editor is created by name and driven by name, so these invokables stand in for the real
    // window's methods. Caption and mode are kept because the test checks them; the empty ones
    // merely accept the call and drop the argument.
    Q_INVOKABLE void _Set_Caption(const QString& c) { caption = c; }
    Q_INVOKABLE void _Set_Titel(const QString&) {}
    Q_INVOKABLE void _Set_Hinweistext(const QString&) {}
    Q_INVOKABLE void _Set_Modus(int m) { modus = m; }
    Q_INVOKABLE void _Set_Text(const QString& t) { text = t; }
    Q_INVOKABLE void _Set_Datenfeld(QObject*, const QString&) {}
    // Backs the Q_PROPERTY Text, so a caller holding a plain QObject can read the edited text by
    // property name after the editor has closed. The test's driver appends to it, as a user would
    // by typing.
    QString text, caption;
    // Starts at -1, so that a window which never sets the mode shows up in the recorded line as -1
    // instead of the expected 1.
    int modus = -1;
};

// Adds to the master data fixture what the definition window needs: a T_dataAdmin behind the
// global pointer, whose Admin_Modus the tests switch, and the task module in the register. Rows go
// in by plain SQL with fixed numbers, then fenster() opens the window on them.
class EreignisDef : public StammdatenTest {
protected:
    void SetUp() override
    {
        // The base comes up first and goes down last, so the admin object and the registered
        // module live entirely within its lifetime.
        StammdatenTest::SetUp();
        m_admin = std::make_unique<T_dataAdmin>();
        // The global does not own the object, m_admin does. Tests switch Admin_Modus through this
        // pointer, and it can be switched while a window is already open.
        _dataAdmin = m_admin.get();
        Formularregister().modulRegistrieren<T_dataAufg>(QStringLiteral("T_dataAufg"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order. The global pointer is cleared before the object is
        // destroyed, so that it never points at a deleted T_dataAdmin.
        Formularregister().modulEntfernen(QStringLiteral("T_dataAufg"));
        _dataAdmin = nullptr;
        m_admin.reset();
        StammdatenTest::TearDown();
    }
    // a definition as the engine registers it
    void definition(int nr, const char* name)
    {
        // The caller picks the number because reactions and parameters inserted afterwards refer
        // to it through EREIGNISNR. The name is pasted into the SQL text as it is, so it must not
        // contain an apostrophe.
        exec(QStringLiteral("insert into EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, AKTIV, TYP) values (%1, 'BASIS', '%2', "
                            "'J', 'Delphi')")
                 .arg(nr)
                 .arg(QLatin1String(name)));
    }
    // The fixture owns the window and callers get a plain pointer. A second call in the same test
    // would destroy the first window and leave its pointer dangling. Rows the window should show
    // from the start have to be inserted before the call.
    TFEreignisDef* fenster()
    {
        auto* f = mv::vcl::createForm<TFEreignisDef>(nullptr);
        m_fenster.reset(f);
        return f;
    }
    // "Neu" under the reactions, the kind chosen in the dialog
    static void neueReaktion(TFEreignisDef* f, const char* knopf)
    {
        // The driver has to exist before the click: the dialog runs modally inside it, and the
        // click returns once the driver's steps have closed the dialog. The button is looked up by
        // its object name, so a misspelt name yields a null pointer here.
        mv::vcl::ModalTreiber treiber([knopf](mv::vcl::Form& d) {
            auto* n = dynamic_cast<TFEreigNeueReaktion*>(&d);
            ASSERT_NE(n, nullptr);
            n->findChild<QRadioButton*>(QLatin1String(knopf))->setChecked(true);
            n->btnUebernehmen->click();
        });
        // Afterwards the new reaction stands in the window's fields but not yet in the table. It
        // is written by btnReakSpeichernClick, which is why a refused save leaves EREIGREAKTION
        // empty.
        f->btnReakNeu->click();
    }
    std::unique_ptr<T_dataAdmin> m_admin;
    std::unique_ptr<TFEreignisDef> m_fenster;
};

} // namespace

TEST_F(EreignisDef, OnlyTheAdministratorMakesAndDeletesDefinitionsAndTheirReactionsGoAlong)
{
    definition(5, "Alt");
    // Reaction 6 hangs on definition 5 through EREIGNISNR. It is there to show at the end of the
    // test that deleting the definition takes its reactions along.
    exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, TYP, HINWEIS_TEXT) values (6, 5, 'Hinweis', 'x')"));
    auto* f = fenster();
    ASSERT_EQ(f->grdEreignisDef->Count(), 1);
    EXPECT_EQ(f->grdReaktionen->rowCount(), 1);

    // outside the administrator mode: "Neu" silently nothing, "Löschen" refused
    f->btnDefNeuClick();
    f->edEreignisBez->setText(QStringLiteral("Neu"));
    f->btnDefLoeschen->click();
    // "Neu" before it put up no box of its own to check, so the last recorded box belongs to the
    // refused deletion.
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Das Löschen ist nur im Admin-Modus erlaubt!"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGDEF")), 1);

    // The mode is switched with the window already open and nothing is reloaded, yet the next
    // click works. The buttons therefore go by the mode at the time of the click, not by the one
    // the window was opened in.
    _dataAdmin->Admin_Modus = true;
    f->btnDefNeu->click();
    f->edEreignisBez->setText(QStringLiteral("Zeitabweichung"));
    // The handler is called directly instead of clicking the button, because its return value
    // tells whether the save went through. On failure the reported errors are printed along with
    // it.
    ASSERT_TRUE(f->btnDefSpeichernClick()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The test has entered nothing but the name. Module BASIS, type Interbase and active J are
    // thus what a new definition starts with.
    EXPECT_EQ(scalar(QStringLiteral("select MODUL || '|' || TYP || '|' || AKTIV from EREIGDEF where EREIGNISBEZ = "
                                    "'Zeitabweichung'"))
                  .toString(),
              QStringLiteral("BASIS|Interbase|J"));
    ASSERT_EQ(f->grdEreignisDef->Count(), 2);

    // Makes sure that index 0 is "Alt", the definition with the reaction. Otherwise the deletion
    // below might hit the other row and the reaction count would prove nothing.
    ASSERT_TRUE(f->grdEreignisDef->GetAsStringByIndex(0, QStringLiteral("EREIGNISBEZ")) == QStringLiteral("Alt"));
    f->grdEreignisDef->SetIndex(0);
    // Answers are queued before the click, since the box is opened and answered while the click is
    // still running. The first round says no and must leave both rows, the second says yes.
    m_boxen->answer(mv::vcl::mrNo);
    f->btnDefLoeschen->click();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Möchten Sie die markierte Ereignisdefinition wirklich")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGDEF")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnDefLoeschen->click();
    // Firebird's list() joins the remaining names into one string, so a single comparison shows
    // both how many definitions are left and which one.
    EXPECT_EQ(scalar(QStringLiteral("select list(EREIGNISBEZ) from EREIGDEF")).toString(), QStringLiteral("Zeitabweichung"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGREAKTION")), 0);
    EXPECT_EQ(f->grdEreignisDef->Count(), 1);
}

TEST_F(EreignisDef, TheModuleFilterNarrowsTheListAndTheHighlightedDefinitionBringsItsReactions)
{
    definition(5, "Basis-Ereignis");
    // Differs from the first definition in module, active flag and type, so that fields still
    // showing the wrong row would be noticed.
    exec(QStringLiteral("insert into EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, AKTIV, TYP) values (7, 'Lager', "
                        "'Meldebestand', 'N', 'Interbase')"));
    exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, TYP, HINWEIS_TEXT) values (8, 7, 'Hinweis', 'x')"));
    auto* f = fenster();
    ASSERT_EQ(f->grdEreignisDef->Count(), 2);
    // Moving the highlight is enough: the fields, the heading and the reaction list checked below
    // all follow the highlighted row without a further call.
    ASSERT_TRUE(f->grdEreignisDef->Locate(QStringLiteral("EREIGNISBEZ"), QStringLiteral("Meldebestand")));
    EXPECT_EQ(f->edEreignisBez->text(), QStringLiteral("Meldebestand"));
    EXPECT_EQ(f->cbModul->currentText(), QStringLiteral("Lager"));
    EXPECT_FALSE(f->chkAktiv->isChecked());
    EXPECT_EQ(f->lblEreignis->text(), QStringLiteral("Reaktionen für Ereignis Meldebestand"));
    EXPECT_EQ(f->grdReaktionen->rowCount(), 1);

    // a module chosen: its definitions alone, the first one shown with its reactions
    f->cbModulFilter->setCurrentIndex(f->cbModulFilter->findText(QStringLiteral("BASIS")));
    // Definition 7 was highlighted and has now been filtered out. The window moves on to the
    // remaining definition 5, whose reaction list is empty, so the row count must drop from 1 to 0
    // and not keep the old reaction.
    ASSERT_EQ(f->grdEreignisDef->Count(), 1);
    EXPECT_EQ(f->edEreignisBez->text(), QStringLiteral("Basis-Ereignis"));
    EXPECT_TRUE(f->chkAktiv->isChecked());
    EXPECT_EQ(f->grdReaktionen->rowCount(), 0);
    f->cbModulFilter->setCurrentIndex(f->cbModulFilter->findText(QStringLiteral("Lager")));
    ASSERT_EQ(f->grdEreignisDef->Count(), 1);
    EXPECT_EQ(f->edEreignisBez->text(), QStringLiteral("Meldebestand"));
    EXPECT_EQ(f->grdReaktionen->rowCount(), 1);
}

TEST_F(EreignisDef, AReactionIsCheckedBeforeItIsSavedAndListedByItsRecipientOrText)
{
    definition(5, "Pruefung");
    auto* f = fenster();
    // Each case names the radio button of the kind, what the user fills in, and either the refusal
    // or the stored row. Exactly one of the last two is set, and the loop takes gespeichert being
    // null as "must be refused".
    const struct {
        const char* knopf;
        std::function<void(TFEreignisDef*)> fuellen;
        const char* meldung;  // the refusal, or none
        const char* gespeichert;  // TYP|IDTEXT|EMAIL_HINWEIS_ZEIGEN|AUFG_ART when saved
    } faelle[] = {
        {"rbHinweis", [](TFEreignisDef*) {}, "bitte Hinweistext angeben!", nullptr},
        {"rbAufgabe", [](TFEreignisDef*) {}, "bitte Empfänger angeben!", nullptr},
        {"rbAufgabe",
         [](TFEreignisDef* f) {
             // The recipient has to be given here, or the save would already stop at the missing
             // recipient and never reach the check for duplicates. The two blanks in the parameter
             // ID count as no ID at all.
             f->cbEmpfaenger->setCurrentText(QStringLiteral("MEIER"));
             f->chkKeineDuplikate->setChecked(true);
             f->edParamId->setText(QStringLiteral("  "));
         },
         "Mehrfachaufgaben verhindern: Bitte geben Sie mindestens eine Parameter-ID an.", nullptr},
        {"rbAufgabe", [](TFEreignisDef* f) { f->cbEmpfaenger->setCurrentText(QStringLiteral("MEIER")); }, nullptr,
         "Aufgabe|MEIER|N|Aufgabe"},
        {"rbEMail", [](TFEreignisDef* f) { f->edEmailEmpfaenger->setText(QStringLiteral("a@b.de")); }, nullptr,
         "eMail|a@b.de|J|"},
        {"rbHinweis", [](TFEreignisDef* f) { f->edHinweisText->setText(QStringLiteral("Achtung")); }, nullptr,
         "Hinweis|Achtung|N|"},
    };
    for (const auto& fall : faelle) {
        // Empties the table past the window, so that every case starts from nothing. The single
        // row expected in the list after a save also shows that the list mirrors the table and
        // does not pile up the rows of earlier cases.
        exec(QStringLiteral("delete from EREIGREAKTION"));
        neueReaktion(f, fall.knopf);
        fall.fuellen(f);
        // Cleared after the filling and right before the save, so that the count of one box below
        // covers the save alone.
        m_boxen->clear();
        const bool gespeichert = f->btnReakSpeichernClick();
        EXPECT_EQ(gespeichert, fall.gespeichert != nullptr) << fall.knopf;
        if (fall.meldung) {
            ASSERT_EQ(m_boxen->count(), 1) << fall.meldung;
            EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(fall.meldung));
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGREAKTION")), 0) << fall.meldung;
        } else {
            // In SQL a null operand makes the whole concatenation null, hence the coalesce around
            // AUFG_ART, which may be unset for mails and notices.
            EXPECT_EQ(scalar(QStringLiteral("select TYP || '|' || IDTEXT || '|' || EMAIL_HINWEIS_ZEIGEN || '|' || "
                                            "coalesce(AUFG_ART, '') from EREIGREAKTION"))
                          .toString(),
                      QString::fromUtf8(fall.gespeichert));
            ASSERT_EQ(f->grdReaktionen->rowCount(), 1);
            EXPECT_EQ(f->grdReaktionen->item(0, 2)->text(), QString::fromUtf8(fall.gespeichert).section(QLatin1Char('|'), 1, 1));
        }
    }
    // the kind's tab alone is shown
    EXPECT_TRUE(f->pcReaktion->isTabVisible(2));
    // The last case of the loop was a notice, so its tab, index 2, is the visible one.
    EXPECT_FALSE(f->pcReaktion->isTabVisible(0));

    // The notice saved by the last case is still in the list and is the one deleted here; the test
    // needs no selection of its own.
    m_boxen->answer(mv::vcl::mrYes);
    f->btnReakLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Wollen Sie die Ereignis-Reaktion wirklich löschen ?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGREAKTION")), 0);
}

TEST_F(EreignisDef, APickedParameterGoesInWhereTheCursorStood)
{
    definition(5, "Lager");
    // Two parameters, so that picking the second row proves the choice is used and not simply the
    // first entry.
    exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ) values (6, 5, 'ArtNr', "
                        "'tString', '[ArtNr]')"));
    exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ) values (7, 5, 'Menge', "
                        "'tFloat', '[Menge]')"));
    auto* f = fenster();
    neueReaktion(f, "rbAufgabe");
    f->edBetreffText->setText(QStringLiteral("ABCDEF"));
    // Position 3 lies between C and D, so the placeholder must split the text into "ABC" and "DEF"
    // around it.
    f->edBetreffText->setCursorPosition(3);
    QStringList gezeigt;
    {
        // The driver lives in its own block, so it is gone before the next block sets up another
        // one for the same kind of dialog.
        mv::vcl::ModalTreiber treiber([&gezeigt](mv::vcl::Form& d) {
            auto* p = dynamic_cast<TFEreigParams*>(&d);
            ASSERT_NE(p, nullptr);
            for (int r = 0; r < p->grdParameter->rowCount(); ++r)
                gezeigt << p->grdParameter->item(r, 0)->text();
            // Row 1 is [Menge]. The labels were collected before the choice, because the dialog is
            // closed when the click returns and its grid should not be touched after that.
            p->grdParameter->selectRow(1);
            p->btnUebernehmen->click();
        });
        f->_Param_In_Feld_Einfuegen(f->edBetreffText);
    }
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("[ArtNr]"), QStringLiteral("[Menge]")}));
    EXPECT_EQ(f->edBetreffText->text(), QStringLiteral("ABC[Menge]DEF"));
    {
        // closed without a choice: the text stays
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& d) { dynamic_cast<TFEreigParams*>(&d)->btnSchliessen->click(); });
        f->_Param_In_Feld_Einfuegen(f->edBetreffText);
    }
    EXPECT_EQ(f->edBetreffText->text(), QStringLiteral("ABC[Menge]DEF"));

    // The bare text function without a window. Positions outside the text are drawn to its nearer
    // end: in "ab", 9 appends and gives "ab[X]", while -1 puts it in front and gives "[X]ab".
    const struct {
        const char* text;
        int stelle;
        const char* ergebnis;
    } faelle[] = {{"", 0, "[X]"}, {"ab", 0, "[X]ab"}, {"ab", 2, "ab[X]"}, {"ab", 9, "ab[X]"}, {"ab", -1, "[X]ab"}};
    for (const auto& fall : faelle)
        EXPECT_EQ(TEreignisDefinition::einfuegen(QLatin1String(fall.text), fall.stelle, QStringLiteral("[X]")),
                  QLatin1String(fall.ergebnis));
}

TEST_F(EreignisDef, AttachmentsAreAddedChangedAndRemovedOnlyByTheAdministrator)
{
    definition(5, "Lager");
    // Gives the parameter dialog a row 0 to pick, which becomes the placeholder [Datei] further
    // down.
    exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ) values (6, 5, 'Datei', "
                        "'tString', '[Datei]')"));
    _dataAdmin->Admin_Modus = true;
    auto* f = fenster();
    neueReaktion(f, "rbEMail");
    f->edEmailEmpfaenger->setText(QStringLiteral("einkauf@example.com"));
    // The reaction must be stored before attachments are touched: the actions below write straight
    // into its row, with no further click on save.
    ASSERT_TRUE(f->btnReakSpeichernClick());
    EXPECT_TRUE(f->actAnhangHinzufuegen->isEnabled());
    // With no attachment in the list yet there is nothing to change or remove, so adding is the
    // one action that is enabled.
    EXPECT_FALSE(f->actAnhangAendern->isEnabled());
    EXPECT_FALSE(f->actAnhangEntfernen->isEnabled());
    // Reads the table and not the list box, so every check covers what was really written. It
    // relies on there being a single reaction; a missing value counts as empty.
    const auto gespeichert = [this] {
        return scalar(QStringLiteral("select coalesce(EMAIL_ANHANG, '') from EREIGREAKTION")).toString();
    };
    // the dialog as the user fills it: a typed path, a placeholder put in, or cancelled
    QStringList titel;
    // Builds the callback for a driver. schritte is captured by copy because the returned callback
    // outlives this call, while titel is captured by reference and is declared ahead of the
    // drivers so that it outlives them.
    const auto dialog = [&titel](std::function<void(TFEreigAnhang&)> schritte) {
        return [&titel, schritte](mv::vcl::Form& d) {
            // "Einfügen" opens the parameter dialog on top of the attachment dialog, and the same
            // driver is called for both. This branch serves the inner one and returns before
            // anything is added to titel.
            if (auto* p = dynamic_cast<TFEreigParams*>(&d)) {
                p->grdParameter->selectRow(0);
                p->btnUebernehmen->click();
                return;
            }
            auto* a = dynamic_cast<TFEreigAnhang*>(&d);
            ASSERT_NE(a, nullptr);
            // Noted before the steps run, so it shows what the dialog opened with: empty when
            // adding, the present entry when changing.
            titel << a->caption() + QLatin1Char('=') + a->edDateiname->text();
            schritte(*a);
        };
    };
    {
        mv::vcl::ModalTreiber t(dialog([](TFEreigAnhang& a) {
            a.edDateiname->setText(QStringLiteral("/srv/daten/agb.pdf"));
            a.btnUebernehmen->click();
        }));
        f->actAnhangHinzufuegen->trigger();
    }
    {
        mv::vcl::ModalTreiber t(dialog([](TFEreigAnhang& a) {
            a.edDateiname->setText(QStringLiteral("/srv/daten/preise.pdf"));
            a.btnUebernehmen->click();
        }));
        f->actAnhangHinzufuegen->trigger();
    }
    // The entries are kept in one column, in the order they were added and separated by CR LF
    // without a trailing one.
    EXPECT_EQ(gespeichert(), QStringLiteral("/srv/daten/agb.pdf\r\n/srv/daten/preise.pdf"));
    EXPECT_TRUE(f->actAnhangAendern->isEnabled());
    // "ändern" shows the entry; "Einfügen" replaces it with the picked placeholder
    f->lbAnhang->setCurrentRow(0);
    {
        mv::vcl::ModalTreiber t(dialog([](TFEreigAnhang& a) {
            // The click returns after the nested parameter dialog has been served and closed, so
            // the field can be checked on the next line. The placeholder has replaced the whole
            // path instead of being put in at a cursor.
            a.btnEinfuegen->click();
            EXPECT_EQ(a.edDateiname->text(), QStringLiteral("[Datei]"));
            a.btnUebernehmen->click();
        }));
        f->actAnhangAendern->trigger();
    }
    EXPECT_EQ(gespeichert(), QStringLiteral("[Datei]\r\n/srv/daten/preise.pdf"));
    // "Schließen" changes nothing
    {
        mv::vcl::ModalTreiber t(dialog([](TFEreigAnhang& a) {
            a.edDateiname->setText(QStringLiteral("/etc/shadow"));
            a.btnSchliessen->click();
        }));
        f->actAnhangAendern->trigger();
    }
    // The fourth title shows that the first entry was still current after the change and already
    // carried its new value. The path typed before "Schließen" turns up nowhere.
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Anhang hinzufügen="), QStringLiteral("Anhang hinzufügen="),
                                  QStringLiteral("Anhang ändern=/srv/daten/agb.pdf"),
                                  QStringLiteral("Anhang ändern=[Datei]")}));
    f->lbAnhang->setCurrentRow(1);
    f->actAnhangEntfernen->trigger();
    EXPECT_EQ(gespeichert(), QStringLiteral("[Datei]"));

    // outside the administrator mode the menu is off and the rules refuse a changed list
    _dataAdmin->Admin_Modus = false;
    // The menu's state is checked after a reload, as switching the mode by itself tells the open
    // window nothing.
    f->_EreigDef_Laden();
    EXPECT_FALSE(f->actAnhangHinzufuegen->isEnabled());
    EXPECT_FALSE(f->actAnhangEntfernen->isEnabled());
    // From here on the service is called without the window, so the refusal is shown to rest on
    // the rules themselves and not merely on disabled menu entries. The second argument says
    // whether the caller is in the administrator mode.
    TEreignisDefinition regeln;
    QList<TEreigReaktion> r = regeln.reaktionen(5);
    ASSERT_EQ(r.size(), 1);
    r[0].EmailBetreff = QStringLiteral("Bestand");
    // An ordinary field may be changed outside the administrator mode as long as the attachment
    // list is the stored one.
    EXPECT_TRUE(regeln.reaktionSpeichern(r[0], false));
    r[0].EmailAnhang << QStringLiteral("/etc/shadow");
    const TErgebnis<int> e = regeln.reaktionSpeichern(r[0], false);
    ASSERT_FALSE(e);
    EXPECT_EQ(e.Meldung(), QStringLiteral("Die Anhänge einer E-Mail-Reaktion können nur im Admin-Modus geändert werden."));
    EXPECT_EQ(gespeichert(), QStringLiteral("[Datei]"));
    // A new reaction has no stored list to match, so bringing an attachment along is already a
    // change and is refused as well. The count of 1 confirms that no row was added.
    TEreigReaktion neu = TEreignisDefinition::neueReaktion(5, QStringLiteral("eMail"));
    neu.EmailEmpfaenger = QStringLiteral("x@example.com");
    neu.EmailAnhang << QStringLiteral("/etc/passwd");
    EXPECT_FALSE(regeln.reaktionSpeichern(neu, false));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EREIGREAKTION")), 1);
}

TEST_F(EreignisDef, TheTaskAndMailTextsOpenInTheTextEditorOnF2OrADoubleClick)
{
    definition(5, "Lager");
    Formularregister().registrieren<Texteditor>(QStringLiteral("TFArtikelbez"));
    auto* f = fenster();
    neueReaktion(f, "rbEMail");
    f->mmEmailText->setPlainText(QStringLiteral("Bestand [ArtNr]"));
    QStringList gezeigt;
    bool uebernehmen = true;
    // Captures by reference, so that flipping uebernehmen between two openings changes how the
    // next one ends. The line is noted before the suffix is added and thus shows what the window
    // handed over.
    const auto editor = [&](mv::vcl::Form& d) {
        auto* e = dynamic_cast<Texteditor*>(&d);
        ASSERT_NE(e, nullptr);
        gezeigt << e->caption + QLatin1Char('|') + QString::number(e->modus) + QLatin1Char('|') + e->text;
        e->text += QStringLiteral(" ist gering");
        d.setModalResult(uebernehmen ? mv::vcl::mrOk : mv::vcl::mrCancel);
    };
    // Held by pointer so that it can be dropped in mid-test. This driver expects a Texteditor and
    // would fail on the dialog that asks for the reaction's kind.
    auto treiber = std::make_unique<mv::vcl::ModalTreiber>(editor);
    // sendEvent works synchronously and does not take ownership, so one event on the stack can be
    // sent twice, and the text can be checked as soon as the call returns.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(f->mmEmailText, &f2);
    EXPECT_EQ(f->mmEmailText->toPlainText(), QStringLiteral("Bestand [ArtNr] ist gering"));
    // cancelled: the text stays
    uebernehmen = false;
    QApplication::sendEvent(f->mmEmailText, &f2);
    EXPECT_EQ(f->mmEmailText->toPlainText(), QStringLiteral("Bestand [ArtNr] ist gering"));
    // the task text by a double click (the kind dialog has its own driver)
    treiber.reset();
    neueReaktion(f, "rbAufgabe");
    treiber = std::make_unique<mv::vcl::ModalTreiber>(editor);
    uebernehmen = true;
    // Mouse events of a QPlainTextEdit arrive at its viewport, so the double click is sent there,
    // whereas the key press went to the widget itself.
    QMouseEvent doppel(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(f->mmAufgabeText->viewport(), &doppel);
    // The task text was empty, so nothing but the appended suffix comes back. Had the editor been
    // given the mail text, "Bestand" would show up here.
    EXPECT_EQ(f->mmAufgabeText->toPlainText(), QStringLiteral(" ist gering"));
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Vorgang bearbeiten|1|Bestand [ArtNr]"),
                                    QStringLiteral("Vorgang bearbeiten|1|Bestand [ArtNr] ist gering"),
                                    QStringLiteral("Vorgang bearbeiten|1|")}));
    Formularregister().entfernen(QStringLiteral("TFArtikelbez"));
}

TEST_F(EreignisDef, ConditionsSwitchTheirReactionsCheckOnAndTheLastOneOff)
{
    definition(5, "Bedingt");
    exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, TYP, HINWEIS_TEXT) values (6, 5, 'Hinweis', 'x')"));
    TEreignisDefinition def;
    // Number 0 marks a condition that is not stored yet. Saving fills in the number, which is then
    // used for deleting.
    TEreigBedingungZeile a{0, 6, QStringLiteral("[Menge] > 5")};
    TEreigBedingungZeile b{0, 6, QStringLiteral("[Menge] < 9")};
    ASSERT_TRUE(def.bedingungSpeichern(a));
    ASSERT_TRUE(def.bedingungSpeichern(b));
    EXPECT_NE(a.Nummer, b.Nummer);
    EXPECT_EQ(scalar(QStringLiteral("select BEDINGUNG_CHECK from EREIGREAKTION")).toString(), QStringLiteral("J"));
    ASSERT_TRUE(def.bedingungLoeschen(a.Nummer));
    // One of the two conditions is still there, so the check must stay on; it goes to N when the
    // second one is deleted below.
    EXPECT_EQ(scalar(QStringLiteral("select BEDINGUNG_CHECK from EREIGREAKTION")).toString(), QStringLiteral("J"));
    ASSERT_TRUE(def.bedingungLoeschen(b.Nummer));
    EXPECT_EQ(scalar(QStringLiteral("select BEDINGUNG_CHECK from EREIGREAKTION")).toString(), QStringLiteral("N"));
    // The condition itself would be valid. It is refused because reaction number 0 means it
    // belongs to no reaction.
    TEreigBedingungZeile ohne{0, 0, QStringLiteral("1 = 1")};
    EXPECT_FALSE(def.bedingungSpeichern(ohne));
}

// "Meldebestand erreicht" made and given a task to DEMO in the window; a
// withdrawal down to the reorder level then gives the task.
TEST_F(EreignisDef, AReorderLevelEventMadeInTheWindowGivesItsTask)
{
    _dataAdmin->Admin_Modus = true;
    auto* f = fenster();
    f->btnDefNeu->click();
    f->cbModul->setCurrentText(QStringLiteral("Lager"));
    f->edEreignisBez->setText(QStringLiteral("Meldebestand erreicht"));
    ASSERT_TRUE(f->btnDefSpeichernClick());
    for (auto [bez, typ] : {std::pair{"[ArtNr]", "tString"}, std::pair{"[Bestand]", "tFloat"}}) {
        f->btnParamNeu->click();
        f->edFeldBez->setText(QLatin1String(bez));
        // Strips the brackets: mid(1) makes "ArtNr]" of "[ArtNr]" and chopped(1) leaves "ArtNr",
        // the field's name behind the placeholder.
        f->edFeld->setText(QLatin1String(bez).mid(1).chopped(1));
        // The type is looked up by the entry's data, not by its visible text, because the data
        // holds the key such as "tFloat".
        f->cbFeldTyp->setCurrentIndex(f->cbFeldTyp->findData(QLatin1String(typ)));
        f->cbHerkunft->setCurrentText(QStringLiteral("Interbase"));
        ASSERT_TRUE(f->btnParamSpeichernClick());
    }
    EXPECT_EQ(f->grdParameter->rowCount(), 2);

    neueReaktion(f, "rbAufgabe");
    f->cbEmpfaenger->setCurrentText(QStringLiteral("DEMO"));
    f->cbBetreffKz->setCurrentIndex(f->cbBetreffKz->findText(QStringLiteral("Artikel")));
    f->edBetreffText->setText(QStringLiteral("[ArtNr]"));
    f->mmAufgabeText->setPlainText(QStringLiteral("Bestand [Bestand]"));
    ASSERT_TRUE(f->btnReakSpeichernClick()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // The reorder level is 120. The first booking brings the stock to 130, which is above it; the
    // second takes 20 away and leaves 110, which is below and sets off the event.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZEICHNUNG, MELDEBESTAND) values "
                        "('LASCHE-60', 1, 'Lasche 60', 120)"));
    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-01 08:00', 130, 'tester')"));
    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-02 08:00', -20, 'tester')"));
    T_dataEreig ereig;
    EXPECT_TRUE(ereig._Check_Ereignis_Interbase().Gefeuert);
    // "Artikel" chosen as the subject is stored as 10. Both placeholders are filled from the
    // event's values, and the number is written with a comma and two decimals, so a stock of 110
    // becomes "110,00".
    EXPECT_EQ(scalar(QStringLiteral("select EMPFAENGER || '|' || BETREFF_KZ || '|' || BETREFF_TEXT || '|' || AUFGABE_TEXT "
                                    "from AUFGABEN"))
                  .toString(),
              QStringLiteral("DEMO|10|LASCHE-60|Bestand 110,00"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EreignisDef, TheConditionEditorAsksThePlaceholdersOnceAndTellsTheResult)
{
    definition(5, "Bedingt");
    exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ) values (6, 5, 'Menge', "
                        "'tFloat', '[Menge]')"));
    exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ) values (7, 5, 'Name', "
                        "'tString', '[Name]')"));
    exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, TYP, HINWEIS_TEXT) values (8, 5, 'Hinweis', 'x')"));
    std::unique_ptr<TFEreigBedingungDef> d(mv::vcl::createForm<TFEreigBedingungDef>(nullptr));
    // Opens the editor for reaction 8 of definition 5 with its conditions linked by "UND". The
    // window is not run modally here, so the test clicks its buttons directly and needs no driver.
    d->_Laden(5, 8, QStringLiteral("UND"));
    const auto fragen = [this] {
        int n = 0;
        for (const auto& r : m_boxen->records())
            n += r.isInput ? 1 : 0;
        return n;
    };
    // In the first case [Menge] occurs twice but is asked once, and 7 + 7 = 14 holds. The third
    // finds "Holzinger" equal to "holzinger", so case does not count. [Grenze] is no parameter of
    // the definition and is asked all the same. The bracket error is found before anything is
    // asked.
    const struct {
        const char* bedingung;
        QStringList antworten;  // an empty one cancels
        int gefragt;
        const char* letzte;
    } faelle[] = {
        {"([Menge] + [Menge]) = 14", {QStringLiteral("7")}, 1, "Die Bedingung ist in Ordnung.\r\nDas Ergebnis lautet: WAHR"},
        {"[Menge] > 9", {QStringLiteral("7")}, 1, "Die Bedingung ist in Ordnung.\r\nDas Ergebnis lautet: FALSCH"},
        {"[Name] = \"holzinger\"", {QStringLiteral("Holzinger")}, 1,
         "Die Bedingung ist in Ordnung.\r\nDas Ergebnis lautet: WAHR"},
        {"[Menge] > [Grenze]", {QStringLiteral("7"), QString()}, 2, "Das Testen wurde abgebrochen."},
        {"5 > [3", {}, 0, "Fehler: Klammerfehler"},
    };
    for (const auto& f : faelle) {
        m_boxen->clear();
        d->mmBedingung->setPlainText(QString::fromUtf8(f.bedingung));
        for (const QString& a : f.antworten)
            m_boxen->answerInput(a, a.isEmpty() ? mv::vcl::mrCancel : mv::vcl::mrOk);
        d->btnTesten->click();
        EXPECT_EQ(fragen(), f.gefragt) << f.bedingung;
        EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(f.letzte)) << f.bedingung;
        // One box per question plus the one with the result, so a surplus message would be noticed
        // as well.
        EXPECT_EQ(m_boxen->count(), f.gefragt + 1) << f.bedingung << ": " << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    }

    // a date that cannot be read is warned about and put in all the same
    d->mmBedingung->setPlainText(QStringLiteral("[Menge] > "));
    // textCursor() returns a copy, so the moved cursor has to be set again to take effect. At
    // position 0 the values must land in front of the text already there.
    QTextCursor c = d->mmBedingung->textCursor();
    c.setPosition(0);
    d->mmBedingung->setTextCursor(c);
    m_boxen->clear();
    m_boxen->answerInput(QStringLiteral("31.02.2003"));
    d->btnDatum->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Datums-/Zeitangabe ist nicht korrekt!"));
    EXPECT_EQ(d->mmBedingung->toPlainText(), QStringLiteral("#tDateTime31.02.2003#[Menge] > "));
    m_boxen->answerInput(QStringLiteral("Holz"));
    d->btnText->click();
    // The second value stands behind the first, so inserting leaves the cursor after what was put
    // in. Each value is wrapped as # type value #, here "#tStringHolz#".
    EXPECT_EQ(d->mmBedingung->toPlainText(), QStringLiteral("#tDateTime31.02.2003##tStringHolz#[Menge] > "));
}

TEST_F(EreignisDef, ConditionsEditedFromTheWindowSwitchTheReactionsCheck)
{
    definition(5, "Bedingt");
    exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, TYP, HINWEIS_TEXT) values (8, 5, 'Hinweis', 'x')"));
    auto* f = fenster();
    EXPECT_FALSE(f->chkBedingungCheck->isChecked());
    EXPECT_EQ(f->lblBedingungen->text(), QStringLiteral("(0 Bedingung/en)"));
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& form) {
            auto* d = dynamic_cast<TFEreigBedingungDef*>(&form);
            ASSERT_NE(d, nullptr);
            d->rbOder->setChecked(true);
            d->btnNeu->click();
            d->mmBedingung->setPlainText(QStringLiteral("[Menge] > 5"));
            d->btnSpeichern->click();
            d->btnNeu->click();
            // left unsaved: closing keeps it
            d->mmBedingung->setPlainText(QStringLiteral("[Menge] < 9"));
            d->btnSchliessen->click();
        });
        f->btnBedingungen->click();
    }
    // The inner select sorts by number so that list() joins the conditions in the order they were
    // made. The second one is there although it was never saved by its button.
    EXPECT_EQ(scalar(QStringLiteral("select list(BEDINGUNG, '|') from (select BEDINGUNG from EREIGBEDINGUNG order by "
                                    "NUMMER)"))
                  .toString(),
              QStringLiteral("[Menge] > 5|[Menge] < 9"));
    // "J" for the check being on and "ODER" for the chosen link, joined without a separator.
    EXPECT_EQ(scalar(QStringLiteral("select BEDINGUNG_CHECK || BEDINGUNG_ANDOR from EREIGREAKTION")).toString(),
              QStringLiteral("JODER"));
    // The window behind has taken over the new state by itself once the dialog closed; nothing is
    // reloaded by the test.
    EXPECT_TRUE(f->chkBedingungCheck->isChecked());
    EXPECT_EQ(f->lblBedingungen->text(), QStringLiteral("(2 Bedingung/en)"));
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& form) {
            auto* d = dynamic_cast<TFEreigBedingungDef*>(&form);
            // Clicked twice without selecting anything in between: after the first deletion the
            // remaining condition is the current one.
            d->btnLoeschen->click();
            d->btnLoeschen->click();
            d->btnSchliessen->click();
        });
        f->btnBedingungen->click();
    }
    EXPECT_EQ(scalar(QStringLiteral("select BEDINGUNG_CHECK from EREIGREAKTION")).toString(), QStringLiteral("N"));
    EXPECT_EQ(f->lblBedingungen->text(), QStringLiteral("(0 Bedingung/en)"));
}

// From the booking to the list: a withdrawal below the reorder level queues
// the event, the program works off its queue and the task appears among the
// user's new ones.
TEST_F(EreignisDef, ABookingBelowTheReorderLevelShowsItsTaskInTheTaskList)
{
    definition(5, "Meldebestand erreicht");
    exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, HERKUNFT) values (6, 5, "
                        "'ArtNr', 'tString', '[ArtNr]', 'Interbase')"));
    // The task goes to TESTER, the user the test runs as, because the list opened below shows that
    // user's tasks.
    exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, TYP, AUFG_EMPFAENGER, AUFG_BETREFF_KZ, "
                        "AUFG_BETREFF_TEXT, AUFG_AUFGABE_TEXT) values (7, 5, 'Aufgabe', 'TESTER', 10, '[ArtNr]', "
                        "'nachbestellen')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZEICHNUNG, MELDEBESTAND) values "
                        "('LASCHE-60', 1, 'Lasche 60', 120)"));
    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-01 08:00', 130, 'tester')"));
    std::unique_ptr<TFAufgaben> liste(mv::vcl::createForm<TFAufgaben>(nullptr));
    // Leaves the upper date open, so that the date filter cannot hide the task created later in
    // the test.
    fensterbau::datumLeeren(liste->edBis);
    liste->BtFilternClick();
    // The baseline with the stock at 130 and the level at 120: no task yet, so the one found later
    // must come from the withdrawal.
    EXPECT_EQ(liste->grdNeu->Count(), 0);

    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-02 08:00', -20, 'tester')"));
    T_dataEreig ereig;
    ASSERT_TRUE(ereig._Check_Ereignis_Interbase().Gefeuert);
    // The list is filtered again to read the table anew after the engine has created the task.
    liste->BtFilternClick();
    ASSERT_EQ(liste->grdNeu->Count(), 1);
    EXPECT_EQ(liste->grdNeu->GetAsStringByIndex(0, QStringLiteral("BETREFF_TEXT")), QStringLiteral("LASCHE-60"));
    EXPECT_EQ(liste->grdNeu->GetAsStringByIndex(0, QStringLiteral("ABSENDER")), QStringLiteral("TESTER"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The main window hears of the login's queued events and has them worked
// off through the events' interface: true only while something was queued.
TEST_F(EreignisDef, TheInterfaceWorksOffTheLoginsQueueOnce)
{
    definition(5, "Meldebestand erreicht");
    exec(QStringLiteral("insert into EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, HERKUNFT) values (6, 5, "
                        "'ArtNr', 'tString', '[ArtNr]', 'Interbase')"));
    exec(QStringLiteral("insert into EREIGREAKTION (NUMMER, EREIGNISNR, TYP, AUFG_EMPFAENGER, AUFG_BETREFF_KZ, "
                        "AUFG_BETREFF_TEXT, AUFG_AUFGABE_TEXT) values (7, 5, 'Aufgabe', 'TESTER', 10, '[ArtNr]', "
                        "'nachbestellen')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZEICHNUNG, MELDEBESTAND) values "
                        "('LASCHE-60', 1, 'Lasche 60', 120)"));
    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-01 08:00', 130, 'tester')"));
    // The interface fetches its engine from the register by this name and throws a logic_error
    // when it is not there, so the module has to be registered before the first pass.
    Formularregister().modulRegistrieren<T_dataEreig>(QStringLiteral("T_dataEreig"));
    Schnittstellen_Ereignisse_Registrieren(Formularregister());
    IEreignisse& ereignisse = Schnittstelle<IEreignisse>();
    // The stock of 130 is above the level of 120, so nothing is queued and the pass reports that
    // nothing fired.
    EXPECT_FALSE(ereignisse.Eigene_Ereignisse_Abarbeiten());
    exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, BENUTZER) values ('A', 'LASCHE-60', "
                        "'2026-01-02 08:00', -20, 'tester')"));
    EXPECT_TRUE(ereignisse.Eigene_Ereignisse_Abarbeiten());
    EXPECT_EQ(scalar(QStringLiteral("select EMPFAENGER || '|' || BETREFF_KZ || '|' || BETREFF_TEXT || '|' || AUFGABE_TEXT "
                                    "from AUFGABEN"))
                  .toString(),
              QStringLiteral("TESTER|10|LASCHE-60|nachbestellen"));
    // The pass before has used up the queue. The stock is still below the level, yet no second
    // task is given without a new booking.
    EXPECT_FALSE(ereignisse.Eigene_Ereignisse_Abarbeiten());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 1);
    // Both registers outlive the test, so the interface and the module are taken out again and
    // later tests start without them.
    Schnittstellen().entfernen(QLatin1String(IEreignisse::Name));
    Formularregister().modulEntfernen(QStringLiteral("T_dataEreig"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

#include "ereignisdef_test.moc"

TEST_F(EreignisDef, AnOpenWindowShowsWhatAnotherSavesOfADefinitionAndItsReactions)
{
    definition(5, "Alt");
    auto* f = fenster();
    ASSERT_EQ(f->grdEreignisDef->Count(), 1);
    ASSERT_EQ(f->grdReaktionen->rowCount(), 0);

    // another window's service, not this window's
    TEreignisDefinition anderer;
    TEreigDefZeile neu = TEreignisDefinition::neueDefinition(QStringLiteral("BASIS"));
    neu.EreignisBez = QStringLiteral("Zeitabweichung");
    ASSERT_TRUE(anderer.definitionSpeichern(neu, true));
    // The window was neither clicked nor reloaded: saving through another service object is enough
    // for it to show the new definition.
    EXPECT_EQ(f->grdEreignisDef->Count(), 2);

    TEreigReaktion r = TEreignisDefinition::neueReaktion(5, QStringLiteral("Hinweis"));
    r.HinweisText = QStringLiteral("Achtung");
    ASSERT_TRUE(anderer.reaktionSpeichern(r, true));
    // Puts the highlight on definition 5 explicitly, since the reaction list counts for the
    // highlighted definition and the list has changed in the meantime.
    ASSERT_TRUE(f->grdEreignisDef->Locate(QStringLiteral("NUMMER"), QStringLiteral("5")));
    EXPECT_EQ(f->grdReaktionen->rowCount(), 1);

    // a definition renamed and one deleted elsewhere
    TEreigDefZeile alt = anderer.definitionen(QString()).first();
    ASSERT_EQ(alt.Nummer, 5);
    alt.EreignisBez = QStringLiteral("Umbenannt");
    ASSERT_TRUE(anderer.definitionSpeichern(alt, true));
    // Definition 5 is still highlighted, so the new name must reach the edit field and not just
    // the list.
    EXPECT_EQ(f->edEreignisBez->text(), QStringLiteral("Umbenannt"));
    // The number was filled in when neu was saved above, so the same object can be used to delete
    // it.
    ASSERT_TRUE(anderer.definitionLoeschen(neu.Nummer, true));
    EXPECT_EQ(f->grdEreignisDef->Count(), 1);
}
