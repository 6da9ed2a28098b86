// The letterhead layouts: the data module over a real database and the
// window "Report-Layout" driven offscreen, with its test page printed from
// the window to a PDF file.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/reports/freportlayout.h"
#include "output/reports/reportdm.h"
#include "output/testing/outputtest.h"
#include "platform/db/query.h"
#include "reporttest.h"

namespace {

// Runs the data module without its window. Layout 1, the standard, comes from the schema; layout
// 50 is added with values of its own, so that a test can tell what is copied from what stays.
class ReportDMTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        m_dm = std::make_unique<TReportDM>();
        // a customer layout beside the standard layout of the schema
        exec(QStringLiteral("insert into REPORTLAYOUT (NUMMER, BEZEICHNUNG, STANDARD, FENSTERBRIEFTEXT, "
                            "FUSS_BEREICH_JPG_NAME, FUSS_BEREICH_JPG_PFADNAME, TOP_FUSSGRAFIK, KOPF_BEREICH_JPG_NAME) "
                            "values (50, 'Kunde A', 'N', 'alt', 'FussA.jpg', '/a/FussA.jpg', 26, 'KopfA.jpg')"));
    }
    void TearDown() override
    {
        // The module goes before the base fixture is taken down; its destructor also clears
        // ReportDM, so the next test's instance can register.
        m_dm.reset();
        OutputTest::TearDown();
    }
    QString wert(const QString& spalte, int nummer)
    {
        // A null column reads as an empty text here, so two nulls compare equal; a test that needs
        // to tell null from empty asks scalar directly.
        return scalar(QStringLiteral("select %1 from REPORTLAYOUT where NUMMER = %2").arg(spalte).arg(nummer)).toString();
    }
    std::unique_ptr<TReportDM> m_dm;
};

} // namespace

TEST_F(ReportDMTest, NeuesLayoutIstEineKopieDesStandards)
{
    // -1 stands for a failed statement and 0 for a missing standard, so a number above 1 rules out
    // both and the standard's own number.
    const int neu = m_dm->Do_InsertIntoReportLayout().wertOder(-1);
    ASSERT_GT(neu, 1);
    ASSERT_NE(neu, 50);
    EXPECT_EQ(wert(QStringLiteral("BEZEICHNUNG"), neu), QStringLiteral("[Bezeichnung]"));
    EXPECT_EQ(wert(QStringLiteral("STANDARD"), neu), QStringLiteral("N"));
    // A new layout copies the footer and the zoom too, unlike the later alignment, which leaves
    // them alone.
    for (const char* s : {"FENSTERBRIEFTEXT", "GRUSSFORMEL", "KOPF_BEREICH_JPG_NAME", "FUSS_BEREICH_JPG_NAME",
                          "TOP_FUSSGRAFIK", "VORSCHAU_ZOOM", "LOGO_BEREICH_JPG_PFADNAME"})
        EXPECT_EQ(wert(QLatin1String(s), neu), wert(QLatin1String(s), 1)) << s;
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLAYOUT where STANDARD = 'J'")).toInt(), 1);

    // without a standard layout no layout is made
    exec(QStringLiteral("update REPORTLAYOUT set STANDARD = 'N'"));
    // 0 rather than -1 shows that the insert ran without error and found no row to copy.
    EXPECT_EQ(m_dm->Do_InsertIntoReportLayout().wertOder(-1), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ReportDMTest, AbgleichUebernimmtAllesAusserDemFuss)
{
    TReportLayoutWerte w;
    w.Nummer = 50;
    w.Bezeichnung = QStringLiteral("  Kunde A neu ");
    // Backslashes test that the file name is cut off on a platform where "/" is the separator.
    w.KopfPfad = QStringLiteral("C:\\Bilder\\Eigener Kopf.jpg");
    w.FussPfad = QStringLiteral("/bilder/FussNeu.jpg");
    w.TopFussgrafik = 25.5;
    w.Fensterbrieftext = QStringLiteral("geschrieben");
    ASSERT_TRUE(m_dm->Do_UpdateReportLayout(w).ok());
    EXPECT_EQ(wert(QStringLiteral("BEZEICHNUNG"), 50), QStringLiteral("Kunde A neu"));
    EXPECT_EQ(wert(QStringLiteral("KOPF_BEREICH_JPG_NAME"), 50), QStringLiteral("Eigener Kopf.jpg"));
    EXPECT_EQ(wert(QStringLiteral("FUSS_BEREICH_JPG_NAME"), 50), QStringLiteral("FussNeu.jpg"));
    EXPECT_EQ(wert(QStringLiteral("SPRACHKZ"), 50), QStringLiteral("D"));
    EXPECT_EQ(wert(QStringLiteral("KOPF_BEREICH_ART"), 50), QStringLiteral("G"));
    EXPECT_FALSE(scalar(QStringLiteral("select TOP_KOPFGRAFIK from REPORTLAYOUT where NUMMER = 50")).isValid());  // null

    ASSERT_TRUE(m_dm->Do_UpdateReportLayout_Abgleich().ok());
    // The text "geschrieben" and the header picture just saved in layout 50 give way to those of
    // layout 1.
    for (const char* s : {"FENSTERBRIEFTEXT", "INFOTEXT_OBEN", "GRUSSFORMEL", "KOPF_BEREICH_JPG_NAME",
                          "KOPF_BEREICH_JPG_PFADNAME", "KOPF_BEREICH_JPG_NAME2", "LOGO_BEREICH_JPG_NAME",
                          "TOP_KOPFGRAFIK", "HEIGHT_KOPFGRAFIK"})
        EXPECT_EQ(wert(QLatin1String(s), 50), wert(QLatin1String(s), 1)) << s;
    EXPECT_EQ(wert(QStringLiteral("BEZEICHNUNG"), 50), QStringLiteral("Kunde A neu"));
    EXPECT_EQ(wert(QStringLiteral("FUSS_BEREICH_JPG_NAME"), 50), QStringLiteral("FussNeu.jpg"));
    EXPECT_EQ(wert(QStringLiteral("TOP_FUSSGRAFIK"), 50).toDouble(), 25.5);

    // without a standard layout nothing is emptied
    exec(QStringLiteral("update REPORTLAYOUT set STANDARD = 'N'"));
    // Matching no row is a success for the module, so ok() holds although nothing is updated.
    ASSERT_TRUE(m_dm->Do_UpdateReportLayout_Abgleich().ok());
    // The greeting came to layout 50 with the first alignment; an Update without the Exists
    // condition would have set it to null.
    EXPECT_EQ(wert(QStringLiteral("GRUSSFORMEL"), 50), QStringLiteral("Mit freundlichen Grüßen"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ReportDMTest, KundenzuordnungenUndLoeschen)
{
    const int a = m_dm->Do_InsertIntoReportLayout_Referenz(4711, 50).wertOder(0);
    const int b = m_dm->Do_InsertIntoReportLayout_Referenz(4712, 50).wertOder(0);
    ASSERT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    // Joining the two columns checks both in one query: type 'K' and number 4711 give "K4711".
    EXPECT_EQ(scalar(QStringLiteral("select TYP || REFERENZNUMMER from REPORTLAYOUT_REFERENZ where NUMMER = %1").arg(a))
                  .toString(),
              QStringLiteral("K4711"));
    ASSERT_TRUE(m_dm->Do_DeleteReportLayout_Referenz(a).ok());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLAYOUT_REFERENZ")).toInt(), 1);
    ASSERT_TRUE(m_dm->Do_DeleteReportLayout(50).ok());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLAYOUT where NUMMER = 50")).toInt(), 0);
    // The second assignment was still there after the first deletion; it goes with layout 50
    // without a call of its own.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLAYOUT_REFERENZ")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ReportDMTest, FehlerWerdenGemeldet)
{
    // The added constraint makes the database itself refuse the value -1, so the error takes the
    // real path through ausfuehren.
    exec(QStringLiteral("alter table REPORTLAYOUT_REFERENZ add constraint CK_TEST check (REFERENZNUMMER > 0)"));
    // the data module answers the fault with its message and shows nothing
    const TErgebnis<int> r = m_dm->Do_InsertIntoReportLayout_Referenz(-1, 50);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es ist ein Problem beim Erstellen eines neuen Referenz-Eintrages aufgetretten."));
    // The constraint's name comes from the database's own error text, which shows that the cause
    // is passed on beside the module's message.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("CK_TEST"), Qt::CaseInsensitive)) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// --- the window -------------------------------------------------------------------

class ReportLayoutFensterTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        kundenSpalten();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ORT) values ('7', 'MEIER', 'Ulm')"));
        exec(QStringLiteral("insert into REPORTLAYOUT (NUMMER, BEZEICHNUNG, STANDARD, FUSS_BEREICH_JPG_NAME) "
                            "values (50, 'Kunde A', 'N', 'FussA.jpg')"));
        exec(QStringLiteral("insert into REPORTLAYOUT_REFERENZ (TYP, REFERENZNUMMER, NUMMER_REPORTLAYOUT) values ('K', 7, 50)"));
        // Customer 8 gets no row in KUNDEN here, so its assignment shows up in the customer list
        // only through the outer join.
        exec(QStringLiteral("insert into REPORTLAYOUT_REFERENZ (TYP, REFERENZNUMMER, NUMMER_REPORTLAYOUT) values ('K', 8, 50)"));
        // the standard layout's pictures lie in the report folder
        ASSERT_TRUE(_dataReport->_Check_ReportLayout_Pfad(Report_Verzeichnis));
        // The rows and the pictures have to be in place before this point, since Aktualisieren
        // fills the window from them.
        m_fenster = mv::vcl::createForm<TFReportLayout>(nullptr);
        m_fenster->Aktualisieren();
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        // The data module outlives the window and would carry over into the next test; its
        // destructor sets ReportDM back to null.
        delete ReportDM;
        ReportTest::TearDown();
    }
    bool waehle(int nummer)
    {
        // Locate moves the highlight and says whether the row exists; the explicit Layout_Laden
        // then fills the fields, so a test need not rely on the grid's own notification.
        const bool ok = m_fenster->grd_Uebersicht->Locate(QStringLiteral("NUMMER"), nummer);
        m_fenster->Layout_Laden();
        return ok;
    }
    QPointer<TFReportLayout> m_fenster;
};

TEST_F(ReportLayoutFensterTest, StandardlayoutZeigtBilderUndTexte)
{
    ASSERT_EQ(m_fenster->grd_Uebersicht->Count(), 2);
    ASSERT_TRUE(waehle(1));
    EXPECT_TRUE(m_fenster->IstStandard());
    EXPECT_EQ(m_fenster->ed_Bezeichnung->text(), QStringLiteral("Standard"));
    EXPECT_EQ(m_fenster->re_Grussformel->toPlainText(), QStringLiteral("Mit freundlichen Grüßen"));
    EXPECT_EQ(m_fenster->ed_KopfPfad->text(), Report_Verzeichnis + QStringLiteral("Briefkopf.jpg"));
    // the previews at a quarter of the pictures' size (divisor 4)
    EXPECT_EQ(m_fenster->Zoomteiler(), 4);
    const QImage kopf(Report_Verzeichnis + QStringLiteral("Briefkopf.jpg"));
    ASSERT_FALSE(m_fenster->img_Kopf->pixmap().isNull());
    // Integer division drops the remainder: a picture 1001 pixels wide gives 250.
    EXPECT_EQ(m_fenster->img_Kopf->pixmap().width(), kopf.width() / 4);
    EXPECT_FALSE(m_fenster->img_Kopf2->pixmap().isNull());  // a name without folder: in the report folder
    // The standard offers its texts but no customers. For layout 50 below the text page is locked;
    // the alignment would overwrite texts entered there anyway.
    EXPECT_TRUE(m_fenster->pc_Seiten->isTabEnabled(m_fenster->pc_Seiten->indexOf(m_fenster->ts_Texte)));
    EXPECT_FALSE(m_fenster->pc_Seiten->isTabEnabled(m_fenster->pc_Seiten->indexOf(m_fenster->ts_Referenz)));

    ASSERT_TRUE(waehle(50));
    EXPECT_FALSE(m_fenster->pc_Seiten->isTabEnabled(m_fenster->pc_Seiten->indexOf(m_fenster->ts_Texte)));
    EXPECT_TRUE(m_fenster->pc_Seiten->isTabEnabled(m_fenster->pc_Seiten->indexOf(m_fenster->ts_Fuss)));
    EXPECT_EQ(m_fenster->grd_Kunden->Count(), 2);
    EXPECT_EQ(m_fenster->grd_Kunden->GetAsString(QStringLiteral("ORT")), QStringLiteral("Ulm"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_fenster->Zoomteiler(), 1);  // none stored
}

TEST_F(ReportLayoutFensterTest, SpeichernSchreibtUndGleichtAb)
{
    ASSERT_TRUE(waehle(1));
    m_fenster->re_Grussformel->setPlainText(QStringLiteral("Beste Grüße"));
    // The field takes a German decimal comma; "0,5" must arrive as 0.5.
    m_fenster->ed_TopKopf->setText(QStringLiteral("0,5"));
    m_fenster->ed_HeightKopf->clear();
    m_fenster->Speichern();
    EXPECT_EQ(scalar(QStringLiteral("select HEIGHT_KOPFGRAFIK from REPORTLAYOUT where NUMMER = 1")), QVariant());
    // The save was made on layout 1; finding 0.5 in layout 50 shows that Speichern also runs the
    // alignment.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select TOP_KOPFGRAFIK from REPORTLAYOUT where NUMMER = 50")).toDouble(), 0.5);
    const QString gruss = scalar(QStringLiteral("select GRUSSFORMEL from REPORTLAYOUT where NUMMER = 50")).toString();
    EXPECT_TRUE(gruss.startsWith(QStringLiteral("{\\rtf")));
    // The comparison stops before the "ü", because RTF writes such a character as an escape
    // sequence.
    EXPECT_TRUE(gruss.contains(QStringLiteral("Beste Gr")));
    EXPECT_EQ(m_fenster->LayoutNummer(), 1);  // the saved layout stays highlighted

    // a position that is no number: nothing is written
    m_boxen->clear();
    // The name is changed along with the bad position, so the old name in the table proves that
    // the whole save was refused and not just one field.
    m_fenster->ed_Bezeichnung->setText(QStringLiteral("Geändert"));
    m_fenster->ed_TopKopf->setText(QStringLiteral("oben"));
    m_fenster->Speichern();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("'oben' ist kein gültiger Gleitkommawert.")));
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG from REPORTLAYOUT where NUMMER = 1")).toString(),
              QStringLiteral("Standard"));

    // a missing picture is announced and saved
    m_boxen->clear();
    // The position has to be a number again, or the save would be refused as before and the
    // picture never stored.
    m_fenster->ed_TopKopf->setText(QStringLiteral("0"));
    m_fenster->ed_LogoPfad->setText(QStringLiteral("/gibt/es/nicht.jpg"));
    m_fenster->Speichern();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Datei für das Brieflogo existiert nicht.")));
    // The stored name is cut from the path without looking at the disk, and it reaches layout 50
    // through the alignment.
    EXPECT_EQ(scalar(QStringLiteral("select LOGO_BEREICH_JPG_NAME from REPORTLAYOUT where NUMMER = 50")).toString(),
              QStringLiteral("nicht.jpg"));
}

TEST_F(ReportLayoutFensterTest, NeuUndLoeschen)
{
    m_fenster->Neu();
    // The 2 layouts from SetUp plus the new copy; the window then shows the copy, whose name is
    // still the placeholder.
    EXPECT_EQ(m_fenster->grd_Uebersicht->Count(), 3);
    EXPECT_EQ(m_fenster->ed_Bezeichnung->text(), QStringLiteral("[Bezeichnung]"));
    const int neu = m_fenster->LayoutNummer();
    EXPECT_GT(neu, 1);

    ASSERT_TRUE(waehle(1));
    m_fenster->Loeschen();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Das Standard-Layout darf nicht gelöscht werden.")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLAYOUT")).toInt(), 3);

    ASSERT_TRUE(waehle(50));
    m_boxen->answer(mv::vcl::mrNo);
    m_fenster->Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLAYOUT where NUMMER = 50")).toInt(), 1);
    // Emptied so that count() below covers the boxes of this one deletion.
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->Loeschen();
    EXPECT_EQ(m_boxen->count(), 1);  // the customers go without a question of their own
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLAYOUT where NUMMER = 50")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLAYOUT_REFERENZ")).toInt(), 0);
    EXPECT_EQ(m_fenster->grd_Uebersicht->Count(), 2);
}

TEST_F(ReportLayoutFensterTest, TestseiteVomFensterBisZumPdf)
{
    ASSERT_TRUE(waehle(1));
    // the report object of the test page, as the demo set has it
    reportobjekt(QStringLiteral("Briefkopf_Testseite"), QStringLiteral("Briefkopf.rav"), QStringLiteral("Briefkopf-Testseite"));
    dialogAlsDatei();
    m_fenster->Testseite_Drucken();
    // The file name matches the last text given to reportobjekt, with a hyphen, not the first with
    // an underscore.
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Briefkopf-Testseite.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pdfSeiten(pdf), 2);
    const QString seite1 = pdfText(pdf, 1);
    EXPECT_TRUE(seite1.contains(QStringLiteral("Briefkopf-Testseite: Standard (Standard)")));
    // the title stands clear of the window area's caption
    const QRectF titel = pdfWortRahmen(pdf, 1, QStringLiteral("Briefkopf-Testseite:"));
    const QRectF fenster = pdfWortRahmen(pdf, 1, QStringLiteral("Fensterbrieftext"));
    // With an empty frame the comparisons below would say nothing, so both words must be found
    // first.
    ASSERT_FALSE(titel.isEmpty());
    ASSERT_FALSE(fenster.isEmpty());
    EXPECT_FALSE(titel.intersects(fenster));
    // The y axis runs downwards, so a top greater than the other's bottom means that the title
    // stands below the caption.
    EXPECT_GT(titel.top(), fenster.bottom());
    EXPECT_TRUE(seite1.contains(QStringLiteral("Firma · Straße · PLZ Ort")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("Bitte geben Sie bei Zahlungen die Belegnummer an.")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("Mit freundlichen Grüßen")));
    EXPECT_TRUE(pdfText(pdf, 2).contains(QStringLiteral("Folgeseite: Standard")));
    EXPECT_TRUE(pdfText(pdf, 2).contains(QStringLiteral("Seite 2 von 2")));
    // the header, logo and footer of page 1 and the second header and footer of page 2
    EXPECT_EQ(pdfBilder(pdf), 5);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select SATZID || '/' || AUSGABE from DOKUMENTE_RAVE")).toString(),
              QStringLiteral("1/DATEI"));
}

TEST_F(ReportLayoutFensterTest, BildseitenZeigenIhreBeschriftungGanz)
{
    ASSERT_TRUE(waehle(1));
    // as small as the window goes
    m_fenster->resize(200, 200);
    // Widgets get their final geometry once the window is shown and its pending events are
    // handled.
    m_fenster->show();
    QCoreApplication::processEvents();
    for (QWidget* seite : {m_fenster->ts_Kopf1, m_fenster->ts_Kopf2, m_fenster->ts_Logo, m_fenster->ts_Fuss}) {
        // Labels on a page that is not current are not visible and would be passed over, so each
        // page is brought to the front and laid out before measuring.
        m_fenster->pc_Seiten->setCurrentWidget(seite);
        QCoreApplication::processEvents();
        for (QLabel* l : seite->findChildren<QLabel*>()) {
            // Labels with neither text nor picture have nothing to cut off, and hidden ones have
            // no meaningful size.
            if ((l->text().isEmpty() && l->pixmap().isNull()) || !l->isVisible())
                continue;
            EXPECT_GE(l->width(), l->sizeHint().width()) << seite->objectName().toStdString() << ": "
                                                         << l->objectName().toStdString() << l->text().toStdString();
            EXPECT_GE(l->height(), l->sizeHint().height()) << l->text().toStdString();
        }
    }
    // the pages' tabs show their titles whole
    QTabBar* reiter = m_fenster->pc_Seiten->tabBar();
    // horizontalAdvance is the title's width in the tab bar's font; a narrower tab could not show
    // it whole.
    for (int i = 0; i < reiter->count(); ++i)
        EXPECT_GE(reiter->tabRect(i).width(), reiter->fontMetrics().horizontalAdvance(reiter->tabText(i)))
            << reiter->tabText(i).toStdString();
    EXPECT_EQ(reiter->elideMode(), Qt::ElideNone);
}
