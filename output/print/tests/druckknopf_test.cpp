// The print button of a window: one run from the click to the PDF file with
// the run's reports, parameters and output history, the EDI partner of each
// run, and the filing of a printed document in the archive (through the
// archive's side of the hand-over).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

#include "core/launcher/formularregister.h"
#include "output/print/tempdruckanzeige.h"
#include "core/launcher/testing/archivuebergabe_attrappe.h"
#include "drucktest.h"
#include "output/print/druckknopf.h"

namespace {

QStringList abgelegt;

// the archive area's module, by whose presence the button files at all
class TKnopfArchiv : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

class DruckknopfTest : public DruckTest {
protected:
    void SetUp() override
    {
        DruckTest::SetUp();
        const int nr = reportobjekt(QStringLiteral("Rechnung"), QStringLiteral("Rechnung.rav"), QStringLiteral("Rechnung"));
        reportliste(nr, QStringLiteral("USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT"),
                    QStringLiteral("'<ALLE>', 'Datei', 'J', 'Pdf'"));
        m_fenster = std::make_unique<QWidget>();
        m_knopf = new QPushButton(m_fenster.get());
        m_druck = new TDruckknopf(m_fenster.get(), m_knopf);
        m_druck->Lauf = [this](TDruckLauf& l) {
            if (m_satz.isEmpty())
                return false;
            l.Berichte = {QStringLiteral("Rechnung;1")};
            l.Formular = QStringLiteral("TFRechnung");
            l.SatzID = m_satz;
            l.BereichName = QStringLiteral("Rechnung");
            l.BereichNummer = m_satz;
            l.ExportAnhang = m_satz;
            return true;
        };
        // the report reads the records under its print id
        m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject* daten) {
            const int id = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(m_datensaetze));
            m_druckIds << id;
            daten->DruckID = id;
            p.setParameter(QStringLiteral("iDRUCKID"), id);
        };
        m_druck->Gedruckt = [this](TRavePrintDialog&, TRaveReportSettingsObject*) { ++m_gedruckt; };
        m_druck->Dialog()->OnEnding = [this](TRavePrintDialog&) {
            for (int id : m_druckIds)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(id));
            m_druckIds.clear();
        };
        abgelegt.clear();
        // the archive's side of the hand-over notes what it files
        m_archiv.Ablage = [](const QString& ticket, const QString& datei, int klasse, const QString& satz, int gruppe,
                             const QString& felder, const QString& werte) {
            abgelegt << QStringLiteral("%1|%2|%3|%4|%5|%6|%7").arg(ticket, datei).arg(klasse).arg(satz).arg(gruppe).arg(felder, werte);
        };
    }
    void TearDown() override
    {
        Formularregister().modulEntfernen(QStringLiteral("TDM_DMS"));
        m_fenster.reset();
        DruckTest::TearDown();
    }
    void ablegen(bool vorhanden)
    {
        mv::report::Project projekt;
        mv::report::ReportSystem system;
        m_druck->Dialog()->OnAfterDokToDMS(*m_druck->Dialog(), projekt, system, nullptr, QStringLiteral("PDF"),
                                           QStringLiteral("T-1"), QStringLiteral("/ablage/Rechnung_4711.pdf"), 5,
                                           vorhanden);
    }
    std::unique_ptr<QWidget> m_fenster;
    QPushButton* m_knopf = nullptr;
    TDruckknopf* m_druck = nullptr;
    QString m_satz = QStringLiteral("4711");
    int m_gedruckt = 0;
    TArchivuebergabeAttrappe m_archiv;
};

} // namespace

TEST_F(DruckknopfTest, AClickPrintsTheRunWithItsHistory)
{
    EXPECT_EQ(m_druck->Dialog()->objectName(), QStringLiteral("RavePrintDialog"));
    dialog([](TFrmRaveSettingForm& f) { f.btn_Start->click(); });
    m_knopf->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Rechnung_4711.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Rechnungsposition 12")));
    EXPECT_EQ(m_gedruckt, 1);
    EXPECT_EQ(m_druck->Dialog()->BereichName, QStringLiteral("Rechnung"));
    // the user's data came with the run
    EXPECT_EQ(m_druck->Dialog()->CurrentUser, QStringLiteral("TESTER"));
    ASSERT_EQ(historienZeilen(), 1);
    EXPECT_EQ(historie(QStringLiteral("FORMULARNR")).toInt(), 3);
    EXPECT_EQ(historie(QStringLiteral("SATZID")), QStringLiteral("4711"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);

    // nothing to print: no dialog, no output
    m_satz.clear();
    dialog([](TFrmRaveSettingForm&) { ADD_FAILURE() << "no dialog expected"; });
    EXPECT_EQ(m_druck->Drucken(), 0);
    EXPECT_EQ(historienZeilen(), 1);
}

// Each run takes its EDI partner anew: none leaves nothing of an earlier one.
TEST_F(DruckknopfTest, EachRunTakesItsEdiPartner)
{
    TDruckEdiPartner partner;
    partner.Gefunden = true;
    partner.SatzNr = 17;
    partner.FtpName = QStringLiteral("ftp.kunde");
    partner.Name = QStringLiteral("Kunde AG");
    m_druck->EdiPartner = [&] { return partner; };
    dialog([](TFrmRaveSettingForm& f) { f.setModalResult(mv::vcl::mrCancel); });
    m_druck->Drucken();
    TRavePrintDialog& d = *m_druck->Dialog();
    EXPECT_TRUE(d.EDI);
    EXPECT_EQ(d.EDI_Partner_SatzNr, 17);
    EXPECT_EQ(d.EDI_FTP_Name, QStringLiteral("ftp.kunde"));
    EXPECT_EQ(d.EDI_Partner_Name, QStringLiteral("Kunde AG"));
    partner = TDruckEdiPartner();
    m_druck->Drucken();
    EXPECT_FALSE(d.EDI);
    EXPECT_EQ(d.EDI_Partner_SatzNr, -1);
    EXPECT_TRUE(d.EDI_FTP_Name.isEmpty());
}

// A document that went to the archive is filed with the window's index,
// through the archive area's module; without the area, or without a
// document, nothing happens and nothing is shown.
TEST_F(DruckknopfTest, APrintedDocumentIsFiledInTheArchive)
{
    int gefragt = 0;
    m_druck->Ablage = [&](const QString& format) {
        ++gefragt;
        EXPECT_EQ(format, QStringLiteral("PDF"));
        return TDruckAblage{true, QStringLiteral("4711"), 12, QStringLiteral("RECHNR;KUNDE"), QStringLiteral("4711;10001")};
    };
    ablegen(true);
    EXPECT_EQ(gefragt, 0);
    EXPECT_TRUE(m_boxen->texts().isEmpty());

    Formularregister().modulRegistrieren<TKnopfArchiv>(QStringLiteral("TDM_DMS"));
    ablegen(false);
    ablegen(true);
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(abgelegt, QStringList{"T-1|/ablage/Rechnung_4711.pdf|5|4711|12|RECHNR;KUNDE|4711;10001"});
    // the window decides not to file this one
    m_druck->Ablage = [](const QString&) { return TDruckAblage(); };
    ablegen(true);
    EXPECT_EQ(abgelegt.size(), 1);
}

#include "druckknopf_test.moc"
