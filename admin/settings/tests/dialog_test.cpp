// The settings dialog driven offscreen as an administrator and as a user
// would: the tree, the embedded pages, saving and closing, a save the
// database refuses, the standard texts, the order-text list and the time
// unit of pre-calculation. Screenshots of some pages go to the test folder.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "admin/settings/fchargen.h"
#include "admin/settings/fsystemeinstellung.h"
#include "admin/settings/seiten_stammtabellen.h"
#include "admin/texts/ftextliste.h"
#include "components/infopanel/infopanel.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/dbedit.h"
#include "schema/testing/testdatabase.h"
#include "seitentest.h"

namespace {

// Each test opens the dialog itself, because administrator mode and table rows have to be in place
// before the dialog reads them. Changes are then checked in the database, not just in the
// controls.
class DialogTest : public SeitenTest {
protected:
    // A test may end with the dialog open, closed or after a failed assertion. The dialog is
    // closed before the base class tears down, while the test database it works on is still there.
    void TearDown() override
    {
        if (m_f)
            m_f->close();
        SeitenTest::TearDown();
    }
    // Replaces the pointer of an earlier dialog, so a test that opens twice calls schliessen() in
    // between. The fixed size keeps the screenshots comparable.
    TFSystemEinstellung* oeffnen()
    {
        m_f = mv::vcl::createForm<TFSystemEinstellung>(nullptr);
        m_f->resize(1100, 720);
        m_f->show();
        return m_f;
    }
    // Closing can leave work in the event queue. It is run here, so that a test can check right
    // afterwards what closing saved and which pages are gone.
    void schliessen()
    {
        m_f->close();
        QCoreApplication::processEvents();
    }
    // the tree's top-level texts
    QStringList oberknoten() const
    {
        QStringList l;
        for (int i = 0; i < m_f->fcTV_Menue->topLevelItemCount(); ++i)
            l << m_f->fcTV_Menue->topLevelItem(i)->text(0);
        return l;
    }
    // The picture is for looking at; no test compares it.
    void bild(const QString& name)
    {
        const QString datei = QDir(mv::testing::testWorkDir()).filePath(name + QStringLiteral(".png"));
        m_f->grab().save(datei);
    }
    // NAME, WERT, AENDERUNG_DATUM of every parameter
    QString parameterStand()
    {
        // The whole table becomes one string, such as "A=J@date|B=N@date", with null shown as
        // empty. The date is part of it so that a rewrite with the same value is noticed when it
        // stamps a new date. The inner select fixes the order by NUMMER, which lets two states be
        // compared entry by entry.
        return wert(QStringLiteral("select list(PARAM_NAME || '=' || coalesce(WERT, '') || '@' || "
                                   "coalesce(AENDERUNG_DATUM, ''), '|') from (select * from SYSTEMPARAMETER order by NUMMER)"));
    }
    template <class T>
    T* kind(const char* name) const
    {
        // Finds a control by its object name and type in the dialog now open; the answer is null
        // when no child matches both.
        return m_f->findChild<T*>(QLatin1String(name));
    }

    // Becomes null by itself when the dialog is destroyed, which is what TearDown asks.
    QPointer<TFSystemEinstellung> m_f;
};

// The mode is set before each opening, and the dialog is opened anew for the second half. The
// first half pins the complete top level of the tree, so a new or moved node has to be entered
// here too.
TEST_F(DialogTest, TheAdministrationIsOfferedOnlyInAdministratorMode)
{
    adminModus(false);
    oeffnen();
    EXPECT_EQ(m_f->caption(), QStringLiteral("Systemeinstellungen"));
    EXPECT_EQ(oberknoten(),
              (QStringList{QStringLiteral("Stammdaten"), QStringLiteral("Maschinensteuerung"),
                           QStringLiteral("Anwender und Verzeichnisse"), QStringLiteral("Lager"), QStringLiteral("Basiswerte"),
                           QStringLiteral("Dokumentenablage"), QStringLiteral("Barcode 1D-2D"),
                           QStringLiteral("Vorgangsverwaltung"), QStringLiteral("Auswertungen"), QStringLiteral("Übersichten")}));
    EXPECT_EQ(m_f->fcTV_Menue->currentItem()->text(0), QStringLiteral("Stammdaten"));
    EXPECT_EQ(m_f->AdvOfficePager1->currentWidget(), m_f->Seite(QStringLiteral("Gruppenbereich")));
    // Knoten answers null for a node that the tree does not offer.
    EXPECT_EQ(m_f->Knoten(QStringLiteral("FiBu-Konten")), nullptr);
    bild(QStringLiteral("einstellungen_stammdaten"));
    schliessen();

    adminModus(true);
    oeffnen();
    EXPECT_EQ(oberknoten().last(), QStringLiteral("A d m i n i s t r a t i o n"));
    ASSERT_NE(m_f->Knoten(QStringLiteral("FiBu-Konten")), nullptr);
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Firmendaten")));
    EXPECT_EQ(m_f->ip_Seitentitel->Title(), QStringLiteral("Firmendaten"));
    bild(QStringLiteral("einstellungen_firmendaten"));
}

TEST_F(DialogTest, AnEmbeddedPageIsCreatedOnceAndUnofferedOnesSaySo)
{
    oeffnen();
    EXPECT_EQ(m_f->Eingebettete().size(), 17);
    // Opening the dialog creates no Rabattgruppen page yet; selecting its node does. That keeps
    // pages nobody visits from being built.
    EXPECT_EQ(m_f->Eingebettete_Seite(QStringLiteral("TFSystemEinstellungRabattgruppen")), nullptr);
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Rabattgruppen")));
    // Held as a QPointer so that the end of the test can see the page destroyed together with the
    // dialog.
    QPointer<mv::vcl::Form> erste = m_f->Eingebettete_Seite(QStringLiteral("TFSystemEinstellungRabattgruppen"));
    ASSERT_NE(erste, nullptr);
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Firmendaten")));
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Rabattgruppen")));
    EXPECT_EQ(m_f->Eingebettete_Seite(QStringLiteral("TFSystemEinstellungRabattgruppen")), erste.data());
    // The same pointer alone would not rule out a second instance left unused; the register of
    // forms counts them.
    EXPECT_EQ(Formularregister().instanzen(QStringLiteral("TFSystemEinstellungRabattgruppen")).size(), 1);
    bild(QStringLiteral("einstellungen_rabattgruppen"));

    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Ereignisse und Reaktionen")));
    // No page comes into being for this class. The same text then stands in the label of the empty
    // page and in a message box, and both are checked.
    EXPECT_EQ(m_f->Eingebettete_Seite(QStringLiteral("TFSystemEinstellungEreignisse")), nullptr);
    auto* laden = m_f->Seite(QStringLiteral("Ereignisse"))->findChild<QLabel*>(QStringLiteral("lbl_Laden"));
    ASSERT_NE(laden, nullptr);
    EXPECT_EQ(laden->text(), _Nicht_Enthalten_Text(QStringLiteral("TFSystemEinstellungEreignisse")));
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFSystemEinstellungEreignisse")));

    // the pages go with the dialog
    schliessen();
    EXPECT_TRUE(erste.isNull());
}

TEST_F(DialogTest, AChangedFirmNameSurvivesSavingAndReopening)
{
    oeffnen();
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Firmendaten")));
    auto* name = kind<mv::vcl::DBEdit>("tName");
    ASSERT_NE(name, nullptr);
    // The value goes in through the dataset and is left unposted, so the save button has to post
    // it as well as commit it.
    m_f->IBDS_System->edit();
    m_f->IBDS_System->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Blechbau Nord GmbH"));
    m_f->btn_DatenSpeichern->click();
    EXPECT_EQ(wert(QStringLiteral("select NAME from SYSTEM")), QStringLiteral("Blechbau Nord GmbH"));
    EXPECT_TRUE(m_f->btnClose->isEnabled());
    schliessen();

    oeffnen();
    // kind() searches the new dialog here, so the text comes from the database and not from the
    // control edited above.
    EXPECT_EQ(kind<mv::vcl::DBEdit>("tName")->text(), QStringLiteral("Blechbau Nord GmbH"));
}

TEST_F(DialogTest, SavingWritesOnlyChangedParametersAndSavesTheCreatedPages)
{
    oeffnen();
    // the dialog shows every parameter as it is stored: saving it unchanged
    // rewrites none
    const QString vorher = parameterStand();
    m_f->btn_DatenSpeichern->click();
    EXPECT_EQ(parameterStand(), vorher);

    // Toggled instead of set, so that the value differs from the stored one whatever that is.
    kind<QCheckBox>("chbx_StornoAktiv")->setChecked(!kind<QCheckBox>("chbx_StornoAktiv")->isChecked());
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Rabattgruppen")));
    auto* rabatt = qobject_cast<TFSystemEinstellungRabattgruppen*>(
        m_f->Eingebettete_Seite(QStringLiteral("TFSystemEinstellungRabattgruppen")));
    ASSERT_NE(rabatt, nullptr);
    // The row is appended in the page's own dataset and not posted. The dialog's save has to reach
    // into the created page for it to arrive in the table.
    rabatt->Liste()->append();
    rabatt->Liste()->fieldByName(QStringLiteral("RABATTGRUPPE")).setAsString(QStringLiteral("Z"));
    m_f->btn_DatenSpeichern->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RABATTGRUPPEN where RABATTGRUPPE = 'Z'")).toInt(), 1);
    const QStringList alt = vorher.split(QLatin1Char('|'));
    const QStringList neu = parameterStand().split(QLatin1Char('|'));
    // The loop below reads both lists with one index, so a parameter added or lost by saving has
    // to stop the test here.
    ASSERT_EQ(alt.size(), neu.size());
    QStringList geaendert;
    // Collects the names whose entry changed in value or date. An entry reads "NAME=WERT@DATUM",
    // and the part before the first '=' is the name.
    for (int i = 0; i < alt.size(); ++i)
        if (alt[i] != neu[i])
            geaendert << neu[i].section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(geaendert, QStringList{QStringLiteral("Rechnung_Storno_Aktiv")});
}

TEST_F(DialogTest, ClosingSavesTheRecordAndTheParametersButNotThePages)
{
    oeffnen();
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Chargen")));
    auto* chargen = qobject_cast<TFSystemEinstellungChargen*>(m_f->Eingebettete_Seite(QStringLiteral("TFSystemEinstellungChargen")));
    ASSERT_NE(chargen, nullptr);
    // This change belongs to the embedded page and is the one that closing drops: its parameter is
    // still N below, while the dialog's own box and the record's TEL are stored.
    chargen->cb_DMS->setChecked(true);
    kind<QCheckBox>("chbx_StornoAktiv")->setChecked(false);
    m_f->IBDS_System->edit();
    m_f->IBDS_System->fieldByName(QStringLiteral("TEL")).setAsString(QStringLiteral("0711 4711"));
    schliessen();
    EXPECT_EQ(wert(QStringLiteral("select TEL from SYSTEM")), QStringLiteral("0711 4711"));
    EXPECT_EQ(parameter(QStringLiteral("Rechnung_Storno_Aktiv")), QStringLiteral("N"));
    EXPECT_EQ(parameter(QStringLiteral("Chargen_Dokumentenablage_DMS")), QStringLiteral("N"));
    // the core works with the saved values
    EXPECT_EQ(m_dg->Rechnung_Storno_Aktiv, QStringLiteral("N"));
}

TEST_F(DialogTest, ARefusedCommitIsReportedAndTheEditIsKept)
{
    exec(QStringLiteral("create exception E_SYSTEM 'Systemeinstellungen gesperrt'"));
    // The trigger fires at commit and not at the update, so posting the record succeeds and the
    // refusal comes at the last step. It looks for one name, which lets other commits through,
    // among them the corrected save at the end.
    exec(QStringLiteral("create trigger T_SYSTEM_COMMIT on transaction commit as begin "
                        "if (exists(select 1 from SYSTEM where NAME = 'Gesperrt')) then exception E_SYSTEM; end"));
    oeffnen();
    kind<QCheckBox>("chbx_StornoAktiv")->setChecked(false);
    m_f->IBDS_System->edit();
    m_f->IBDS_System->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Gesperrt"));
    EXPECT_FALSE(m_f->Speichern(true));
    ASSERT_FALSE(berichte().isEmpty());
    EXPECT_TRUE(berichte().last().fehler.contains(QStringLiteral("Die Systemeinstellungen konnten nicht gespeichert werden.")));
    EXPECT_TRUE(berichte().last().fehlertext.contains(QStringLiteral("Systemeinstellungen gesperrt")))
        << berichte().last().fehlertext.toStdString();
    // the edit is shown again and nothing reached the parameters
    EXPECT_EQ(m_f->IBDS_System->fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Gesperrt"));
    EXPECT_EQ(kind<mv::vcl::DBEdit>("tName")->text(), QStringLiteral("Gesperrt"));
    // The box was unticked before the refused save, yet the stored value is still J: the
    // parameters must not get ahead of the record.
    EXPECT_EQ(parameter(QStringLiteral("Rechnung_Storno_Aktiv")), QStringLiteral("J"));
    EXPECT_NE(wert(QStringLiteral("select NAME from SYSTEM")), QStringLiteral("Gesperrt"));
    // corrected, the next save commits it
    m_f->IBDS_System->edit();
    m_f->IBDS_System->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Frei"));
    EXPECT_TRUE(m_f->Speichern(true));
    EXPECT_EQ(wert(QStringLiteral("select NAME from SYSTEM")), QStringLiteral("Frei"));
    // The box was not touched again after the refusal, so N shows that its change was kept in the
    // dialog and went along with the corrected save.
    EXPECT_EQ(parameter(QStringLiteral("Rechnung_Storno_Aktiv")), QStringLiteral("N"));
}

TEST_F(DialogTest, StandardTextsAreAssignedAndCleared)
{
    // Two footers are marked as the standard for invoices. The dialog shows the first, and
    // clearing has to take the mark from both, otherwise 'Fuss B' would turn up as the standard
    // next.
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_RECHNUNG) values (1, 'Fuss A', 'J')"));
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_RECHNUNG) values (2, 'Fuss B', 'J')"));
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (5, 'Kopf Bestellung')"));
    oeffnen();
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("Vor- und Nachspanntexte")));
    // The first index is the kind of document, the second is 0 for the header and 1 for the
    // footer: [3][1] is the invoice footer, [5][0] further down the purchase order header.
    EXPECT_EQ(m_f->re_Standardtext[3][1]->toPlainText(), QStringLiteral("Fuss A"));
    bild(QStringLiteral("einstellungen_texte"));
    kind<QPushButton>("AGBVerkaufRechnungDelNachspann")->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from NACHSPAN where STANDARD_RECHNUNG = 'J'")).toInt(), 0);
    EXPECT_EQ(m_f->re_Standardtext[3][1]->toPlainText(), QString());

    // "Ändern" picks a header for the purchase order
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        // Plays the user while the list is open modally, and so has to be set before the click
        // that opens it. A failed ASSERT here leaves just this function, not the test.
        auto* l = qobject_cast<TFVorspannListe*>(&f);
        ASSERT_NE(l, nullptr);
        l->btn_Uebernehmen->click();
    });
    kind<QPushButton>("AGBEinkaufBestellungSetVorspann")->click();
    EXPECT_EQ(wert(QStringLiteral("select STANDARD_BESTELLUNG from VORSPANN where NUMMER = 5")), QStringLiteral("J"));
    EXPECT_EQ(m_f->re_Standardtext[5][0]->toPlainText(), QStringLiteral("Kopf Bestellung"));
    // The list hands its choice over in a global; it has to be empty again so that the next list
    // does not start with this number.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    // the 28 buttons
    int knoepfe = 0;
    // Counted by the name prefix that the assign and clear buttons used above share, so renaming
    // one breaks the count.
    for (QPushButton* b : m_f->findChildren<QPushButton*>())
        knoepfe += b->objectName().startsWith(QLatin1String("AGB")) ? 1 : 0;
    EXPECT_EQ(knoepfe, 28);
}

TEST_F(DialogTest, TheInvoiceHeaderOptionWritesBothParameters)
{
    oeffnen();
    auto* vorgaenger = kind<QRadioButton>("rbn_Vorgaenger_Verkauf_UebernahmeVorspann_LieferscheinNachRechnung");
    ASSERT_NE(vorgaenger, nullptr);
    // One radio button stands for two parameters that have to agree. In the first of them, WERT
    // becomes J while BEMERKUNG holds N.
    vorgaenger->setChecked(true);
    m_f->btn_DatenSpeichern->click();
    EXPECT_EQ(parameter(QStringLiteral("Verkauf_UebernahmeVorspann_LieferscheinNachRechnung")), QStringLiteral("J"));
    EXPECT_EQ(parameter(QStringLiteral("Rechnung_Vorspann_aus_Lieferschein")), QStringLiteral("J"));
    EXPECT_EQ(wert(QStringLiteral("select BEMERKUNG from SYSTEMPARAMETER where PARAM_NAME = "
                                  "'Verkauf_UebernahmeVorspann_LieferscheinNachRechnung'")),
              QStringLiteral("N"));
}

TEST_F(DialogTest, TheOrderTextListFollowsTheStoredText)
{
    // Firebird literals know no escapes, hence ascii_char for the line end. The lower-case name
    // shows that stored lines are matched regardless of case and displayed in the known spelling.
    exec(QStringLiteral("update SYSTEM set BESTELLTEXT = 'materialformat' || ascii_char(13) || ascii_char(10) || 'Beschreibung'"));
    oeffnen();
    QStringList gezeigt;
    for (int i = 0; i < m_f->LV_BestellText->count(); ++i)
        gezeigt << (m_f->LV_BestellText->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-"))
                       + m_f->LV_BestellText->item(i)->text();
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("+Materialformat"), QStringLiteral("+Beschreibung"),
                                    QStringLiteral("-Materialwerkstoff"), QStringLiteral("-Materialbezeichnung")}));
    // ticking puts the record into editing; moving up changes the order
    m_f->LV_BestellText->item(3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(m_f->IBDS_System->isEditing());
    // Row 3 is Materialbezeichnung, ticked just before. Materialwerkstoff stays unticked and is
    // left out of the stored text wherever it stands in the list.
    m_f->LV_BestellText->setCurrentRow(3);
    kind<QPushButton>("AdvGlowButton11")->click();
    m_f->btn_DatenSpeichern->click();
    EXPECT_EQ(wert(QStringLiteral("select BESTELLTEXT from SYSTEM")),
              QStringLiteral("Materialformat\r\nBeschreibung\r\nMaterialbezeichnung\r\n"));
}

TEST_F(DialogTest, ConvertingSecondsToMinutes)
{
    exec(QStringLiteral("update SYSTEM set VORKALK_FZEIT_EINHEIT = 'Sekunden'"));
    exec(QStringLiteral("insert into VKARBEIT (NUMMER, EZEIT) values (1, 90)"));
    oeffnen();
    // The button names the unit it switches to, not the one in force, so its text turns round
    // after the conversion.
    EXPECT_EQ(m_f->AdvGlowBtn_FertigungszeitEinstellen->text(), QStringLiteral("Zeiteinheit in Minuten einstellen"));
    // The answer is laid down before the click, because the question is asked and answered inside
    // it.
    m_boxen->answer(mv::vcl::mrYes);
    m_f->AdvGlowBtn_FertigungszeitEinstellen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Einzelzeiten in der Vorkalkulation wurden in die neue Zeiteinheit "
                                                   "umgerechnet."));
    // 90 seconds / 60 = 1.5 minutes. A second conversion after "Nein" would turn this back into
    // 90.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT")).toDouble(), 1.5);
    EXPECT_EQ(wert(QStringLiteral("select VORKALK_FZEIT_EINHEIT from SYSTEM")), QStringLiteral("Minuten"));
    EXPECT_EQ(m_f->AdvGlowBtn_FertigungszeitEinstellen->text(), QStringLiteral("Zeiteinheit in Sekunden einstellen"));
    // "Nein" converts nothing
    m_boxen->answer(mv::vcl::mrNo);
    m_f->AdvGlowBtn_FertigungszeitEinstellen->click();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT")).toDouble(), 1.5);
}

TEST_F(DialogTest, ChoosingDatevIsPutIntoTheCoreAtOnce)
{
    adminModus(true);
    oeffnen();
    m_f->fcTV_Menue->setCurrentItem(m_f->Knoten(QStringLiteral("FiBu / FiBu-Export")));
    auto* programm = kind<QComboBox>("lpFibuExport");
    ASSERT_NE(programm, nullptr);
    programm->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user; the test emits it itself.
    emit programm->activated(2);
    // Nothing has been saved at this point: the choice alone has to reach the core and the status
    // label.
    EXPECT_EQ(m_dg->FIBU_EXPORT, 2);
    EXPECT_EQ(kind<QLabel>("Lbl_DATEV_Status")->text(), QStringLiteral("Datev-Schnittstelle (aktiv)"));
    bild(QStringLiteral("einstellungen_fibu"));
}

} // namespace
