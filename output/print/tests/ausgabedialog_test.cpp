// The output settings dialog and the progress window: what the dialog shows
// and takes from the user, the preview, the print job with split, merge and
// PDF printing through the form's handlers, the EDI page, and the progress
// lines.
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "drucktest.h"
#include "output/print/druckinfo.h"
#include "platform/report/preview.h"

namespace {

using S = TFrmRaveSettingForm;

// Puts two report objects on top of the DruckTest base, both drawn from Rechnung.rav, so that a
// test has one ticked printer report and one unticked file report to work with. A test first sets
// the handlers and fields of m_rpd, then hands dialog() a lambda that works on the open form, and
// then calls Print() or Print_InDialog(). What the lambda collects in local variables is compared
// after that call has returned. The lambda therefore has to be handed over before the print call.
class AusgabeDialogTest : public DruckTest {
protected:
    void SetUp() override
    {
        DruckTest::SetUp();
        // The returned number ties the REPORTLISTE row below to this report object.
        const int nr = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"));
        // The row decides how the form opens: ANZEIGEART 'Drucker' leads to the printer page and
        // AUTOAUSWAHL 'J' ticks the report. The first test relies on both.
        reportliste(nr, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL, EMAILEMPFAENGER"),
                    QStringLiteral("'<ALLE>', 'Drucker', 'J', 'rechnung@kunde.de'"));
        const int ls = reportobjekt(QStringLiteral("Lieferschein"), QStringLiteral("Rechnung.rav"), QStringLiteral("Lieferschein"));
        // 'Datei' leads to the document page and 'N' leaves the report unticked. Lieferschein is
        // created second but stands in row 0 of the form's list, so row 0 in the tests means
        // Lieferschein and row 1 Rechnung.
        reportliste(ls, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL"), QStringLiteral("'<ALLE>', 'Datei', 'N'"));
    }
    // Writes a file into the test folder and returns its full path. The default content is only a
    // PDF header and end marker, which is enough because the handlers in these tests copy the
    // files or note their names. The QFile closes when it goes out of scope, so the content is on
    // disk before the caller gets the path.
    QString datei(const QString& name, const QByteArray& inhalt = "%PDF-1.4\n%%EOF\n")
    {
        const QString pfad = m_ordner + QLatin1Char('/') + name;
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return pfad;
    }
};

} // namespace

// Works through the form in one go and ends it with Cancel, so nothing is printed. The titles are
// gathered in gesehen while the form is open and compared as one list afterwards.
TEST_F(AusgabeDialogTest, DialogZeigtDieEinstellungenUndNimmtDieEingaben)
{
    // Three entries of different kinds: a line starting with //, a name and address around a
    // colon, and a text without a colon. Only the last two reach the pick list, hence the count of
    // 2 below.
    m_rpd->SetEMailAdrs({QStringLiteral("// Name : EMailAdr"), QStringLiteral("Einkauf : einkauf@kunde.de"),
                         QStringLiteral("ohne Doppelpunkt")});
    m_rpd->SetFaxNrs({QStringLiteral("// Name : FaxNr. "), QStringLiteral("Zentrale : 0711 / 99-0"),
                      QStringLiteral("0711 12")});
    // The blanks around both values are deliberate: the header title has to read "(Rechnung
    // 4711)", so they must be trimmed before they are joined.
    m_rpd->BereichName = QStringLiteral(" Rechnung ");
    m_rpd->BereichNummer = QStringLiteral("4711 ");
    QStringList gesehen;
    dialog([&](TFrmRaveSettingForm& f) {
        gesehen << f.caption() << f.ip_Kopf->Title() << f.ip_Ausgabe->Title();
        EXPECT_EQ(f.clb_Reporte->count(), 2);
        EXPECT_EQ(f.clb_Reporte->currentRow(), 1);  // the first ticked report
        EXPECT_EQ(f.pc_Ausgabe->currentIndex(), int(S::SeiteDrucker));
        EXPECT_TRUE(f.btn_Start->isEnabled());
        EXPECT_FALSE(f.cb_DMS->isEnabled());  // no archive events
        EXPECT_TRUE(f.btn_Historie->isEnabled());
        // Only the start of the status text is compared; what follows the project file is left
        // open.
        EXPECT_TRUE(f.lbl_Status->text().startsWith(QStringLiteral("Report: Rechnung  Projektdatei: Rechnung.rav")));
        // pick lists without their comment lines
        ASSERT_EQ(f.cb_EMailListe->count(), 2);
        f.cb_EMailListe->setCurrentIndex(0);
        // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand to reach the form's handler.
        emit f.cb_EMailListe->activated(0);
        EXPECT_EQ(f.ed_EMail->text(), QStringLiteral("einkauf@kunde.de"));
        f.cb_EMailListe->setCurrentIndex(1);
        emit f.cb_EMailListe->activated(1);
        EXPECT_EQ(f.ed_EMail->text(), QStringLiteral("einkauf@kunde.de"));  // no ":": unchanged
        // A fax entry without a colon is treated differently from an e-mail entry: the whole text
        // becomes the number and the recipient is left empty. Picking entry 0 afterwards shows
        // that the part before the colon fills the recipient.
        f.cb_FaxListe->setCurrentIndex(1);
        emit f.cb_FaxListe->activated(1);
        EXPECT_TRUE(f.ed_FaxEmpf->text().isEmpty());
        EXPECT_EQ(f.ed_FaxNr->text(), QStringLiteral("0711 12"));
        f.cb_FaxListe->setCurrentIndex(0);
        emit f.cb_FaxListe->activated(0);
        EXPECT_EQ(f.ed_FaxEmpf->text(), QStringLiteral("Zentrale"));
        // the other report and its page
        f.clb_Reporte->setCurrentRow(0);
        // Changing the row swaps the output page to the one the report's ANZEIGEART names, here
        // from printer to document.
        EXPECT_EQ(f.pc_Ausgabe->currentIndex(), int(S::SeiteDokument));
        // The suggested file is made from the report name and lies in the user's folder.
        EXPECT_TRUE(f.ed_Datei->text().endsWith(QStringLiteral("/user/Lieferschein.pdf")));
        gesehen << f.ip_Ausgabe->Title();
        // Start follows the ticks: with none it is disabled, and ticking all enables it again.
        f.Keine_Klick();
        EXPECT_FALSE(f.btn_Start->isEnabled());
        f.Alle_Klick();
        EXPECT_TRUE(f.btn_Start->isEnabled());
        // Cancelling counts as a normal end, so Print() still answers pcErr_OK, and m_vorbereitet
        // shows that no report was prepared.
        f.setModalResult(mv::vcl::mrCancel);
    });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Ausgabe von Berichte / Dokumente (V. 1.51)"),
                                    QStringLiteral("Ausgabe von Berichte & Dokumente ... (Rechnung 4711)"),
                                    QStringLiteral("Ausgabe Bericht: Rechnung   -> Einzel-Druck"),
                                    QStringLiteral("Ausgabe Bericht: Lieferschein   -> Einzel-Druck")}));
    EXPECT_EQ(m_vorbereitet, 0);
}

// Opens the preview from the form and cancels. A preview prepares the report once, but leaves
// neither a history row nor rows in TEMP_DRUCK behind.
TEST_F(AusgabeDialogTest, VorschauOhneHistorie)
{
    int seiten = 0;
    dialog([&](TFrmRaveSettingForm& f) {
        // The preview must not be modal here, otherwise the click would wait for the window to be
        // closed and the checks on it could not run.
        f.RvSystem->setModalPreview(false);
        f.Vorschau_Klick();
        mv::report::PreviewWindow* v = f.RvSystem->lastPreview();
        // An ASSERT in this lambda returns from the lambda only, not from the test body. It is
        // needed here because v is dereferenced right after.
        ASSERT_NE(v, nullptr);
        // The page count is taken before close(), so the check after Print() needs no window any
        // more.
        seiten = v->pageCount();
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Rechnung Vorschau "));
        v->close();
        f.setModalResult(mv::vcl::mrCancel);
    });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_EQ(seiten, 3);
    EXPECT_EQ(m_vorbereitet, 1);
    EXPECT_EQ(historienZeilen(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
}

// Runs the Tobit fax twice, once with a printer that does not exist and once without a number.
// Both times Print() answers pcErr_OK and the failure shows only in the message box.
TEST_F(AusgabeDialogTest, TobitFaxBrauchtSeinenDrucker)
{
    // There is no where clause, so both reports become fax reports with this number.
    exec(QStringLiteral("update REPORTLISTE set ANZEIGEART = 'Fax', FAXNR = '0711 5'"));
    m_rpd->CurrentUserFaxTyp = QStringLiteral("Tobit");
    m_rpd->CurrentUserFaxDrucker = QStringLiteral("Gibt es nicht 4711");
    bool feldGesetzt = false;
    // An empty handler: it leaves the project and the bool reference as it received them.
    m_rpd->OnReportPrepare = [](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                TRaveReportSettingsObject*, bool&) {};
    dialog([&](TFrmRaveSettingForm& f) {
        // the fax command as a red text on the first page
        f.RvProject->open(QStringLiteral(MV_PRINT_FIXTURES "/Rechnung.rav"));
        m_rpd->_Add_Report_DataText_Compo(QStringLiteral("Rechnung"), QStringLiteral("lTmpTobitFaxNr"));
        const mv::report::ElementDef* e = f.RvProject->report(QStringLiteral("Rechnung"))->findElement(QStringLiteral("lTmpTobitFaxNr"));
        // The result is kept as a bool, since e points into the project and must not be used once
        // the project is closed.
        feldGesetzt = e && e->color == QColor(Qt::red) && e->width.value == 50.0;
        // Closed again so that the click on Start does not find the project still open from this
        // check.
        f.RvProject->close();
        nurAusgeben(f, QStringLiteral("Rechnung"), S::SeiteFax);
        f.btn_Start->click();
    });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(feldGesetzt);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Tobit: Es ist ein Fehler bei der Vorbereitung zum Senden per Fax aufgetreten:")));
    // A fax that could not be sent writes no history row.
    EXPECT_EQ(historienZeilen(), 0);

    // without a number nothing is tried
    m_boxen->clear();
    // A null number appears in the message as an empty pair of quotes.
    exec(QStringLiteral("update REPORTLISTE set FAXNR = null"));
    dialog([](TFrmRaveSettingForm& f) {
        nurAusgeben(f, QStringLiteral("Rechnung"), S::SeiteFax);
        f.btn_Start->click();
    });
    ASSERT_EQ(m_rpd->Print(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Tobit: Die Faxnummer für den Versand des Report \"Rechnung\" ist ungültig: \"\"")));
}

// Follows one print job from the document list to the printer. Rechnung is split into POS1 and
// POS2, the ticked Zeichnung is merged into the POS1 part, and Datenblatt goes along as a job row
// of its own. The handlers only copy files or write down what they were given, so the three
// recorded lists show what the form passed on and in which order.
TEST_F(AusgabeDialogTest, DruckJobSplittetKombiniertUndDruckt)
{
    const QString zeichnung = datei(QStringLiteral("Zeichnung.pdf"));
    const QString datenblatt = datei(QStringLiteral("Datenblatt.pdf"));
    const QString notiz = datei(QStringLiteral("Notiz.txt"), "Notiz");
    m_rpd->PrintInDialog = true;
    // The handler fills the form's document list itself. Column 0 holds the name with its check
    // box, so the column numbers in sp are shifted by one.
    m_rpd->OnGetDokumente = [&](QObject*, QTreeWidget* lv, TDokumentenSpalten& sp) {
        auto zeile = [&](const QString& name, const QString& drucken, const QString& report, const QString& bereich,
                         const QString& pfad, const QString& mergable, int intern) {
            // Constructing the item with the tree as parent appends it and gives the tree
            // ownership.
            auto* it = new QTreeWidgetItem(lv);
            it->setText(0, name);
            it->setText(sp.Drucken_Vorgabe + 1, drucken);
            it->setText(sp.ReportText + 1, report);
            it->setText(sp.Bereich + 1, bereich);
            it->setText(sp.Dokument_Pfad_Name + 1, pfad);
            it->setText(sp.Mergable + 1, mergable);
            it->setText(sp.Nummer_Intern + 1, QString::number(intern));
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only once a check state has been set, so Unchecked is set
            // explicitly.
            it->setCheckState(0, Qt::Unchecked);
        };
        zeile(QStringLiteral("Zeichnung"), QStringLiteral("Nein"), QStringLiteral("Rechnung"), QStringLiteral("POS1"),
              zeichnung, QStringLiteral("J"), 1);
        // An empty report name makes the document belong to all reports; that is why it is listed
        // under Rechnung.
        zeile(QStringLiteral("Datenblatt"), QStringLiteral("Ja"), QString(), QStringLiteral("POS2"), datenblatt,
              QStringLiteral("J"), 2);
        // This one belongs to Lieferschein and may not be merged. It is missing from Rechnung's
        // list and is used at the end for the refused tick.
        zeile(QStringLiteral("Notiz"), QStringLiteral("Ja"), QStringLiteral("Lieferschein"), QString(), notiz,
              QStringLiteral("N"), 3);
    };
    QStringList gruppenDateien;
    // Both lists run in parallel: POS1 takes pages 1-2 and POS2 page 3.
    m_rpd->OnGetPDFGroupPageList = [](TRavePrintDialog&, const QString&, QStringList& gruppen, QStringList& seiten) {
        gruppen = QStringList{QStringLiteral("POS1"), QStringLiteral("POS2")};
        seiten = QStringList{QStringLiteral("1-2"), QStringLiteral("3")};
    };
    // Instead of cutting pages it copies the whole source once per group, beside the source and
    // with the group in its name. The files are added in the order of the groups.
    m_rpd->OnSplittPDF = [&](TRavePrintDialog&, const QString& quelle, QStringList& gruppen, QStringList&,
                             QStringList& dateien) {
        for (const QString& g : gruppen) {
            const QString ziel = QFileInfo(quelle).absolutePath() + QStringLiteral("/Rechnung_") + g + QStringLiteral(".pdf");
            QFile::copy(quelle, ziel);
            dateien << ziel;
        }
        gruppenDateien = dateien;
    };
    QStringList zusammengefasst;
    // Notes the target and its inputs as "target<input,input" and reports success without touching
    // a file. An empty part after the < means that nothing was merged into that group.
    m_rpd->OnMergeDokumente = [&](TRavePrintDialog&, QStringList& liste, QString& ziel, bool& ok) {
        zusammengefasst << QFileInfo(ziel).fileName() + QLatin1Char('<') + liste.join(QLatin1Char(','));
        ok = true;
    };
    QStringList gedruckt;
    // Writes down the file name, the copies and the two page limits exactly as the form passes
    // them.
    m_rpd->OnPrintPDF = [&](TRavePrintDialog&, const QString& pdf, const QString&, const QString&, const QString&, int,
                            int, int kopien, bool, int von, int bis) {
        gedruckt << QFileInfo(pdf).fileName() + QStringLiteral(" %1 %2 %3").arg(kopien).arg(von).arg(bis);
    };
    QStringList jobZeilen;
    dialog([&](TFrmRaveSettingForm& f) {
        EXPECT_TRUE(f.btn_DruckJob->isEnabled());
        f.btn_DruckJob->click();
        EXPECT_EQ(f.AusgabeArt(), int(aa_DruckJob));
        nurAusgeben(f, QStringLiteral("Rechnung"), S::SeiteDrucker);
        // the report's own document and those for every report
        ASSERT_EQ(f.lv_Dokumente->topLevelItemCount(), 2);
        EXPECT_EQ(f.lv_Dokumente->topLevelItem(0)->text(0), QStringLiteral("Zeichnung"));
        // This tick is what brings Zeichnung into the merge list of POS1, the area given in its
        // row.
        f.lv_Dokumente->topLevelItem(0)->setCheckState(0, Qt::Checked);
        // In job mode the form stays open after Start, so the job list can be read next.
        f.btn_Start->click();
        for (int i = 0; i < f.lv_DruckJob->topLevelItemCount(); ++i)
            jobZeilen << f.lv_DruckJob->topLevelItem(i)->text(0) + QLatin1Char(' ') + f.lv_DruckJob->topLevelItem(i)->text(2);
        // the report not combinable: its document cannot be ticked
        f.clb_Reporte->setCurrentRow(0);
        f._Dokumente_Aktualisieren();
        for (int i = 0; i < f.lv_Dokumente->topLevelItemCount(); ++i)
            if (f.lv_Dokumente->topLevelItem(i)->text(0) == QLatin1String("Notiz")) {
                f.lv_Dokumente->topLevelItem(i)->setCheckState(0, Qt::Checked);
                // The form takes the tick back while setCheckState is still running, so the state
                // is already Unchecked here.
                EXPECT_EQ(f.lv_Dokumente->topLevelItem(i)->checkState(0), Qt::Unchecked);
            }
        f.setModalResult(mv::vcl::mrCancel);
    });
    ASSERT_EQ(m_rpd->Print_InDialog(), pcErr_OK);
    // Datenblatt was not ticked by the test, yet it has its own row ahead of the two split files.
    // It therefore appears in no merge list below.
    EXPECT_EQ(jobZeilen, (QStringList{QStringLiteral("Datenblatt POS2"), QStringLiteral("Rechnung_POS1.pdf POS1"),
                                      QStringLiteral("Rechnung_POS2.pdf POS2")}));
    EXPECT_EQ(zusammengefasst, (QStringList{QStringLiteral("Rechnung_POS1.pdf<") + zeichnung,
                                            QStringLiteral("Rechnung_POS2.pdf<")}));
    EXPECT_EQ(gedruckt, (QStringList{QStringLiteral("Datenblatt.pdf 1 -1 -1"), QStringLiteral("Rechnung_POS1.pdf 1 -1 -1"),
                                     QStringLiteral("Rechnung_POS2.pdf 1 -1 -1")}));
    // the job's own files are gone with the dialog, the outside documents stay
    ASSERT_EQ(gruppenDateien.size(), 2);
    for (const QString& d : gruppenDateien)
        EXPECT_FALSE(QFileInfo::exists(d)) << d.toStdString();
    // The unsplit PDF of the report in the user's folder counts as one of the job's own files and
    // has to be gone too.
    EXPECT_FALSE(QFileInfo::exists(Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung.pdf")));
    EXPECT_TRUE(QFileInfo::exists(zeichnung));
    EXPECT_TRUE(QFileInfo::exists(datenblatt));
    EXPECT_EQ(m_enden, 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
}

// Covers the EDI page in three dialogs: deleting and creating with two kinds of output, then a
// single kind, then lists of unequal length.
TEST_F(AusgabeDialogTest, EdiSeite)
{
    m_rpd->EDI = true;
    m_rpd->PrintInDialog = true;
    // The three lists belong together by index. The flag "ja" ticks its row and "0" leaves it
    // unticked.
    QStringList namen{QStringLiteral("Auftragsbestätigung"), QStringLiteral("Lieferavis")};
    QStringList typen{QStringLiteral("ORDRSP"), QStringLiteral("DESADV")};
    QStringList haken{QStringLiteral("ja"), QStringLiteral("0")};
    // The lists are captured by reference, so changing them between the dialogs changes what the
    // next dialog gets.
    m_rpd->OnEDI_GetAusgabeListe = [&](TRavePrintDialog&, QStringList& n, QStringList& t, QStringList& h) {
        n = namen;
        t = typen;
        h = haken;
    };
    QStringList erzeugt;
    // Lets the lambda switch the create handler from success to failure while the form is open.
    bool weiter = true;
    m_rpd->OnEDI_ErzeugeAusgabe = [&](TRavePrintDialog&, const QString& typ) {
        erzeugt << typ;
        return weiter;
    };
    int historien = 0;
    m_rpd->OnEDI_GetHistorie = [&](TRavePrintDialog&, QTreeWidget* lv, bool) {
        ++historien;
        lv->clear();
        new QTreeWidgetItem(lv, {QStringLiteral("ORDRSP"), QStringLiteral("01.02.2024"), QStringLiteral("gesendet")});
        return true;
    };
    QStringList geloescht;
    // Returning true tells the form that the entry is deleted, and the form then removes the row.
    m_rpd->OnEDI_DeleteEDI = [&](TRavePrintDialog&, QTreeWidgetItem* it) {
        geloescht << it->text(0);
        return true;
    };
    dialog([&](TFrmRaveSettingForm& f) {
        EXPECT_EQ(f.pc_Haupt->currentWidget(), f.ts_EDI);
        // deleting a sent entry asks first: No keeps it, Yes hands it over and takes it off the list
        f.lv_EDIHistorie->setCurrentItem(f.lv_EDIHistorie->topLevelItem(0));
        // The answer has to be set before the click, because the question is asked and answered
        // during it.
        m_boxen->answer(mv::vcl::mrNo);
        f.btn_EDILoeschen->click();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die EDI-Daten löschen?"));
        EXPECT_TRUE(geloescht.isEmpty());
        EXPECT_EQ(f.lv_EDIHistorie->topLevelItemCount(), 1);
        m_boxen->answer(mv::vcl::mrYes);
        f.btn_EDILoeschen->click();
        EXPECT_EQ(geloescht, QStringList{QStringLiteral("ORDRSP")});
        EXPECT_EQ(f.lv_EDIHistorie->topLevelItemCount(), 0);
        ASSERT_EQ(f.lv_EDIAusgabe->topLevelItemCount(), 2);
        EXPECT_EQ(f.lv_EDIAusgabe->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(f.lv_EDIAusgabe->topLevelItem(1)->checkState(0), Qt::Unchecked);
        f.lv_EDIAusgabe->topLevelItem(1)->setCheckState(0, Qt::Checked);
        // Both rows are ticked now, so ORDRSP and DESADV are created and the history is loaded
        // again. That reload brings back the one entry deleted above.
        f.btn_EDIErstellen->click();
        EXPECT_EQ(f.lv_EDIHistorie->topLevelItemCount(), 1);
        weiter = false;
        f.btn_EDIErstellen->click();  // the first failure stops the loop
        f.btn_EDISchliessen->click();
    });
    ASSERT_EQ(m_rpd->Print_InDialog(), pcErr_OK);
    // Two types come from the first click and one from the second, where ORDRSP fails and DESADV
    // is not reached. The broken loop does not reload the history, so the count stays at 2.
    EXPECT_EQ(erzeugt, (QStringList{QStringLiteral("ORDRSP"), QStringLiteral("DESADV"), QStringLiteral("ORDRSP")}));
    EXPECT_EQ(historien, 2);  // on showing and after the complete loop

    // a single row is ticked whatever its flag; unequal lists are refused
    namen = QStringList{QStringLiteral("Rechnung")};
    typen = QStringList{QStringLiteral("INVOIC")};
    haken = QStringList{QStringLiteral("N")};
    dialog([](TFrmRaveSettingForm& f) {
        EXPECT_EQ(f.lv_EDIAusgabe->topLevelItem(0)->checkState(0), Qt::Checked);
        f.setModalResult(mv::vcl::mrCancel);
    });
    ASSERT_EQ(m_rpd->Print_InDialog(), pcErr_OK);
    // Leaves one name against no type, which is the unequal case: the page stays empty and a
    // message is shown.
    typen.clear();
    dialog([](TFrmRaveSettingForm& f) {
        EXPECT_EQ(f.lv_EDIAusgabe->topLevelItemCount(), 0);
        f.setModalResult(mv::vcl::mrCancel);
    });
    ASSERT_EQ(m_rpd->Print_InDialog(), pcErr_OK);
    EXPECT_TRUE(m_boxen->contains(
        QStringLiteral("Die EDI-Ausgabe-Liste enthält unterschiedliche Anzahl an Ausgabeformen und EDI-Typen.")));
}

// Follows the progress window through its life: calls without a window, one shared window, its
// texts, and closing by the user. The free functions all work on the window that DruckInfo()
// returns and must cope with there being none.
TEST_F(AusgabeDialogTest, FortschrittsfensterZeigtDieSchritte)
{
    // without a window nothing happens
    _Show_DruckInfo_Text1(QStringLiteral("x"));
    _Show_AnzahlReporte(1, 2);
    EXPECT_EQ(DruckInfo(), nullptr);
    // Without a print dialog no window is created.
    _Create_DruckInfo(nullptr);
    EXPECT_EQ(DruckInfo(), nullptr);

    _Create_DruckInfo(m_rpd.get());
    TfrmDruckinfo* f = DruckInfo();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("Dokumentenausgabe ..."));
    EXPECT_EQ(f->size(), QSize(474, 134));
    _Create_DruckInfo(m_rpd.get());
    EXPECT_EQ(DruckInfo(), f);  // the first window stays
    _Show_DruckInfo_Text1(QStringLiteral("/home/tester/Rechnung.pdf"));
    _Show_DruckInfo_Text2(QStringLiteral("Ausgabe wird ausgeführt ..."));
    _Show_AnzahlReporte(2, 3);
    EXPECT_EQ(f->lbl_Text1->text(), QStringLiteral("/home/tester/Rechnung.pdf"));
    EXPECT_EQ(f->lbl_Text2->text(), QStringLiteral("Ausgabe wird ausgeführt ..."));
    EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("2 / 3"));
    // The progress calls also log to the Trace of the dialog the window was created for.
    EXPECT_TRUE(m_rpd->Trace.contains(QStringLiteral("RaveDruckInfo._Show_AnzahlReporte() Ende: ")));
    // closed by the user: later calls find no window
    f->close();
    // The closed window is deleted by a deferred delete event. processEvents() alone does not
    // deliver those here, so they are sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(DruckInfo(), nullptr);
    _Show_DruckInfo_Text2(QStringLiteral("danach"));
    // Destroying when the window has already gone must be harmless as well.
    _destroy_DruckInfo();
}
