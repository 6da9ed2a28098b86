// The documents of the parts lists that the production papers offer beside
// their reports, the PDF work of the print job (merge, group markers,
// split, print through "lp"), the preselection of the inspection-protocol
// reports and the archive index of a filed paper.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTreeWidget>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/testing/dokumentenarchiv_attrappe.h"
#include "core/launcher/testing/archivuebergabe_attrappe.h"
#include "documents/daten/pdfdateien.h"
#include "orders/aufpos/ablageindex.h"
#include "orders/aufpos/faufpos.h"
#include "orders/aufpos/fertigungsdokumente.h"
#include "output/print/raveprintdialog.h"
#include "output/print/ravesettingform.h"
#include "output/testing/druckfenstertest.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/modaltreiber.h"

void Formulare_Fertigungsbelege_Registrieren(TFormularRegister& r);

namespace {

using auftragaufpos::TFertigungsDokument;

// the document archive as the papers reach it: its module, by whose
// presence they file at all; the paths of its documents (through the
// document area's interface), and what was filed (through the archive's
// side of the hand-over)
class TArchivAttrappe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static inline QHash<int, QString> pfade;
    static inline QStringList abgelegt;
};

// one A4 page per text
void pdf(const QString& datei, const QStringList& seiten)
{
    QPdfWriter w(datei);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setResolution(72);
    QPainter p(&w);
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        if (i > 0)
            w.newPage();
        p.drawText(QPointF(40, 80), seiten[i]);
    }
}

void datei(const QString& pfad)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\nSECTION\n0\nEOF\n");
}

// Order 900: position 1 builds BG-1 from BLECH-1, position 2 builds BG-2.
// Documents: of BLECH-1 a drawing PDF to print with its report object; of
// BG-1 a DXF to print, a PDF in the archive not to print, a PDF whose file
// is missing and a deleted one; of BG-2 a PDF to print.
class Fertigungsdokumente : public mv::testing::DruckFensterTest {
protected:
    Fertigungsdokumente() : DruckFensterTest(QStringLiteral(MV_BERICHTE)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Fertigungsbelege_Registrieren(Formularregister());
        Formularregister().modulRegistrieren<TArchivAttrappe>(QStringLiteral("TDM_DMS"));
        m_archiv.Pfad = [](int nr) { return TArchivAttrappe::pfade.value(nr); };
        m_ablage.Ablage = [](const QString& ticket, const QString& datei, int klasse, const QString& satz, int gruppe,
                             const QString& felder, const QString& werte) {
            TArchivAttrappe::abgelegt << QStringList{ticket, datei, QString::number(klasse), satz,
                                                     QString::number(gruppe), felder, werte}
                                             .join(QLatin1Char('|'));
        };
        Schnittstellen().setzen<IDokumentenarchiv>(m_archiv);
        m_dir = QDir(Aktuelles_Benutzerverzeichnis).filePath(QStringLiteral("dateien"));
        QDir().mkpath(m_dir + QStringLiteral("/archiv"));
        pdf(f("blech.pdf"), {QStringLiteral("Blech 1"), QStringLiteral("Blech 2")});
        datei(f("kontur.dxf"));
        pdf(f("archiv/77__archiv.PDF"), {QStringLiteral("Archiv")});
        pdf(f("geloescht.pdf"), {QStringLiteral("weg")});
        pdf(f("plan.pdf"), {QStringLiteral("Plan")});
        TArchivAttrappe::pfade = {{77, f("archiv/77__archiv.PDF")}};

        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM, NAME, DMS_GRUPPE_NR) values "
                            "(900, 'Auftrag', '10001', 'Muster GmbH', 7)"));
        for (const char* z : {"(11, 900, 1, 'A', 'BG-1', 'J', 501)", "(12, 900, 2, 'A', 'BG-2', 'J', 601)"})
            exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, DISPONIERT, "
                                "TEILEID) values %1")
                     .arg(QLatin1String(z)));
        for (const char* z : {"(501, 900, 1, 0, 'BG-1', 'E', 1)", "(502, null, null, 501, 'BLECH-1', 'M', 2)",
                              "(601, 900, 2, 0, 'BG-2', 'E', 1)"})
            exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, "
                                "MENGE) values %1")
                     .arg(QLatin1String(z)));
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTNAME) values (31, 'Zeichnung', "
                            "'Zeichnung')"));
        const struct {
            int nr;
            const char* satz;
            const char* bez;
            const char* name;
            const char* drucken;
            const char* dms;
            const char* geloescht;
            const char* objekt;
        } dokumente[] = {
            {41, "BLECH-1", "C Blech", "blech.pdf", "J", "null", "N", "31"},
            {42, "BG-1", "B Kontur", "kontur.dxf", "J", "null", "N", "null"},
            {43, "BG-1", "A Archiv", "archiv.PDF", "N", "77", "N", "null"},
            {44, "BG-1", "D fehlt", "fehlt.pdf", "J", "null", "N", "null"},
            {45, "BG-1", "E geloescht", "geloescht.pdf", "J", "null", "J", "null"},
            {46, "BG-2", "F Plan", "plan.pdf", "J", "null", "N", "null"},
        };
        for (const auto& d : dokumente)
            exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, DOKUBEZ, DATEIPFAD, DATEINAME, "
                                "DRUCKEN_FA, DMS_DOKUMENT_NR, SY_GELOESCHT, REPORT_OBJEKT_NUMMER) values (%1, "
                                "'Artikel', '%2', '%3', '%4', '%5', '%6', %7, '%8', %9)")
                     .arg(d.nr)
                     .arg(QLatin1String(d.satz), QLatin1String(d.bez),
                          // the archived one names a folder that does not hold it
                          d.nr == 43 ? QStringLiteral("/nirgends") : m_dir, QLatin1String(d.name),
                          QLatin1String(d.drucken), QLatin1String(d.dms), QLatin1String(d.geloescht),
                          QLatin1String(d.objekt)));
    }
    void TearDown() override
    {
        delete Formularregister().modul(QStringLiteral("TDM_DMS"));
        Formularregister().modulEntfernen(QStringLiteral("TDM_DMS"));
        Schnittstellen().entfernen(QLatin1String(IDokumentenarchiv::Name));
        TArchivAttrappe::pfade.clear();
        TArchivAttrappe::abgelegt.clear();
        for (mv::vcl::Form* f : m_formen)
            if (f)
                f->free();
        DruckFensterTest::TearDown();
    }
    QString f(const char* name) const { return m_dir + QLatin1Char('/') + QLatin1String(name); }
    // a shell script of that name in the test's folder
    void programm(const char* name, const QByteArray& text)
    {
        QFile s(f(name));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("#!/bin/sh\n" + text);
        s.close();
        QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // the test's folder first in PATH while it lives
    struct Suchpfad {
        explicit Suchpfad(const QString& ordner) : vorher(qgetenv("PATH"))
        {
            qputenv("PATH", QFile::encodeName(ordner) + ':' + vorher);
        }
        ~Suchpfad() { qputenv("PATH", vorher); }
        QByteArray vorher;
    };
    // caption, print default, report, area, mergeable, file, report object, running number, ticked
    static QString zeile(const TFertigungsDokument& d)
    {
        return QStringList{d.Dateiname,
                           d.Drucken_Vorgabe,
                           d.ReportText,
                           d.Bereich,
                           d.Mergable,
                           QFileInfo(d.Pfad).fileName(),
                           QString::number(d.ReportObjekt_Nummer),
                           QString::number(d.Nummer_Intern),
                           d.Angehakt ? QStringLiteral("x") : QStringLiteral("-")}
            .join(QLatin1Char('|'));
    }
    static QString zeile(const QTreeWidgetItem* it)
    {
        QStringList l;
        for (int c = 0; c < 8; ++c)
            l << (c == 5 ? QFileInfo(it->text(c)).fileName() : it->text(c));
        l << (it->checkState(0) == Qt::Checked ? QStringLiteral("x") : QStringLiteral("-"));
        return l.join(QLatin1Char('|'));
    }
    QStringList dokumente(const QList<int>& positionen)
    {
        const TErgebnis<QList<TFertigungsDokument>> r =
            auftragaufpos::_Fertigungsdokumente(900, positionen, auftragaufpos::_DMS_Dokument_Pfad);
        EXPECT_TRUE(r.ok()) << r.Meldung().toStdString() << r.Detail().toStdString();
        QStringList l;
        if (r.ok())
            for (const TFertigungsDokument& d : *r)
                l << zeile(d);
        return l;
    }
    TFAufpos* papiere()
    {
        auto* p = mv::vcl::createForm<TFAufpos>(nullptr);
        m_formen << p;
        p->DMS_Gruppe_Nr = 7;
        p->_Laden(900, false);
        p->grdAufpos->SelectAll();
        return p;
    }

    QString m_dir;
    QList<QPointer<mv::vcl::Form>> m_formen;
    TDokumentenarchivAttrappe m_archiv;
    TArchivuebergabeAttrappe m_ablage;
};

// The documents of every part of a position's parts list whose file exists:
// archived ones under the archive's path; PDF files mergeable and ticked
// when they are to be printed
TEST_F(Fertigungsdokumente, TheDocumentsOfThePartsListsWhoseFilesExist)
{
    EXPECT_EQ(dokumente({1}), (QStringList{"archiv.PDF|Nein||900-1|J|77__archiv.PDF|0|1|-",
                                           "kontur.dxf|Ja||900-1|N|kontur.dxf|0|2|-",
                                           "blech.pdf|Ja|Zeichnung|900-1|J|blech.pdf|31|3|x"}));
    EXPECT_EQ(dokumente({1, 2}).last(), QStringLiteral("plan.pdf|Ja||900-2|J|plan.pdf|0|4|x"));
    EXPECT_TRUE(dokumente({3}).isEmpty());

    // an archive that gives no path for its document (out of reach): the
    // document is not offered
    TArchivAttrappe::pfade.clear();
    EXPECT_EQ(dokumente({1}).size(), 2);

    // with the report object for outside documents every document goes with
    // it and every PDF is ticked
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTNAME, EXTERNE_DOKUMENTE) values (40, "
                        "'Extern', 'Externe Dokumente', 'J')"));
    EXPECT_EQ(dokumente({2, 1}),
              (QStringList{"plan.pdf|Ja|Externe Dokumente|900-2|J|plan.pdf|40|1|x",
                           "kontur.dxf|Ja|Externe Dokumente|900-1|N|kontur.dxf|40|2|-",
                           "blech.pdf|Ja|Externe Dokumente|900-1|J|blech.pdf|40|3|x"}));
}

// "Drucken" → the print job's documents list holds the marked positions'
// documents with their columns; the inspection protocol to print has its
// report chosen although the user's list does not choose it; the window
// starts with single prints, for the installation 11800 in the print job
TEST_F(Fertigungsdokumente, ThePrintDialogOffersTheDocumentsAndChoosesTheProtocolReport)
{
    berichtAnbieten(990, QStringLiteral("KAFertigungsauftrag"), QStringLiteral("Fertigungsauftrag"));
    berichtAnbieten(991, QStringLiteral("Pruefbericht"), QStringLiteral("Prüfbericht"));
    berichtAnbieten(992, QStringLiteral("Messprotokoll"), QStringLiteral("Messprotokoll"));
    exec(QStringLiteral("update REPORTLISTE set AUTOAUSWAHL = 'N'"));
    exec(QStringLiteral("insert into PRUEFPROTOKOLL_STAMM (SATZNUMMER, PRUEFPROTOKOLLNUMMER, BEZEICHNUNG, REPORT, "
                        "DRUCKEN_FA) values (5, 12, 'Sicht', 'Pruefbericht', 'J')"));
    exec(QStringLiteral("insert into PRUEFPROTOKOLL_STAMM (SATZNUMMER, PRUEFPROTOKOLLNUMMER, BEZEICHNUNG, REPORT, "
                        "DRUCKEN_FA) values (6, 13, 'Mass', 'Messprotokoll', 'N')"));
    for (const char* z : {"(8, 12, 'BG-1')", "(9, 13, 'BG-2')"})
        exec(QStringLiteral("insert into PRUEFPROTOKOLL_KOPF (SATZNUMMER, PRUEFPROTOKOLLNUMMER, ARTIKELNUMMER) "
                            "values %1")
                 .arg(QLatin1String(z)));
    TFAufpos* p = papiere();
    QStringList gewaehlt, zeilen, kopf;
    bool gezeigt = false;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        gezeigt = true;
        EXPECT_EQ(dialog->AusgabeArt(), int(aa_EinzelDruck));
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            if (dialog->clb_Reporte->item(i)->checkState() == Qt::Checked)
                gewaehlt << dialog->clb_Reporte->item(i)->text();
        EXPECT_TRUE(dialog->btn_DruckJob->isEnabled());
        dialog->btn_DruckJob->click();
        for (int i = 0; i < dialog->lv_DokumenteIntern->topLevelItemCount(); ++i)
            zeilen << zeile(dialog->lv_DokumenteIntern->topLevelItem(i));
        for (int c = 1; c < 4; ++c)
            kopf << dialog->lv_Dokumente->headerItem()->text(c);
        dialog->setModalResult(mv::vcl::mrCancel);
    });
    p->btn_Drucken->click();
    ASSERT_TRUE(gezeigt) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gewaehlt, QStringList{QStringLiteral("Prüfbericht")});
    EXPECT_EQ(kopf, (QStringList{"Ausgabe", "Report", "Auft./Pos"}));
    EXPECT_EQ(zeilen, (QStringList{"archiv.PDF|Nein||900-1|J|77__archiv.PDF|0|1|-",
                                   "kontur.dxf|Ja||900-1|N|kontur.dxf|0|2|-",
                                   "blech.pdf|Ja|Zeichnung|900-1|J|blech.pdf|31|3|x",
                                   "plan.pdf|Ja||900-2|J|plan.pdf|0|4|x"}));

    // the installation 11800 starts in the print job
    const int kundeVorher = _dataGlobal->INTERNKDNR;
    _dataGlobal->INTERNKDNR = 11800;
    int art = -1;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d))
            art = dialog->AusgabeArt();
        d.setModalResult(mv::vcl::mrCancel);
    });
    p->btn_Drucken->click();
    _dataGlobal->INTERNKDNR = kundeVorher;
    EXPECT_EQ(art, int(aa_DruckJob));
}

// The print job's PDF work as the papers hand it to the PDF tools: merging
// ticked PDF files into a group's file, its group markers read and split,
// and a file printed through "lp" with the printer, copies, tray and pages
TEST_F(Fertigungsdokumente, ThePrintJobMergesSplitsAndPrintsThroughThePdfTools)
{
    berichtAnbieten(990, QStringLiteral("KAFertigungsauftrag"), QStringLiteral("Fertigungsauftrag"));
    TFAufpos* p = papiere();
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
        p->btn_Drucken->click();
    }
    ASSERT_NE(p->RavePrintDialog, nullptr);
    TRavePrintDialog& d = *p->RavePrintDialog;
    ASSERT_TRUE(d.OnMergeDokumente && d.OnGetPDFGroupPageList && d.OnSplittPDF && d.OnPrintPDF);

    // the group's file first, then the ticked documents
    QString ziel = f("gruppe.pdf");
    pdf(ziel, {QStringLiteral("Auftrag")});
    QStringList liste{f("blech.pdf"), f("plan.pdf")};
    bool ok = false;
    d.OnMergeDokumente(d, liste, ziel, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(_PDF_Seitenzahl(ziel), 4);
    EXPECT_TRUE(_PDF_Seitentext(ziel, 3).contains(QStringLiteral("Plan")));

    const QString b = QStringLiteral("#!*%CoMeBl_B%*!#"), e = QStringLiteral("#!*%CoMeBl_E%*!#");
    const QString lauf = f("lauf.pdf");
    pdf(lauf, {b + QStringLiteral(" 900-1 ") + e, b + QStringLiteral(" 900-2 ") + e, b + QStringLiteral(" 900-1 ") + e});
    QStringList gruppen, seiten, dateien;
    d.OnGetPDFGroupPageList(d, lauf, gruppen, seiten);
    EXPECT_EQ(gruppen, (QStringList{"900-1", "900-2"}));
    EXPECT_EQ(seiten, (QStringList{"1,3", "2"}));
    d.OnSplittPDF(d, lauf, gruppen, seiten, dateien);
    EXPECT_EQ(dateien, (QStringList{f("lauf_900-1.pdf"), f("lauf_900-2.pdf")}));
    ASSERT_EQ(dateien.size(), 2);
    EXPECT_EQ(_PDF_Seitenzahl(dateien[0]), 2);
    EXPECT_EQ(_PDF_Seitenzahl(dateien[1]), 1);

    // "lp" writes down its arguments; the printer names no trays
    const QString protokoll = f("lp.txt");
    programm("lp", "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + protokoll.toUtf8() + "'; done\n");
    programm("lpoptions", "exit 0\n");
    {
        const Suchpfad pfad(m_dir);
        d.OnPrintPDF(d, dateien[0], QStringLiteral("Halle"), QStringLiteral("Fach 2"), QStringLiteral("Fach 2"), 2, 2,
                     3, true, 2, -1);
    }
    QFile l(protokoll);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(l.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"-d", "Halle", "-n", "3", "-P", "2-", "-o", "media-source=tray-2", "-o", "fit-to-page", "-o",
                           "sides=one-sided", "--", dateien[0]}));
}

// The print job through the settings window: the production order is
// rendered for the marked positions, the ticked PDF documents of the report
// object for outside documents are merged behind it, and the merged file
// goes to "lp" without its cover page; the DXF file is not printed
TEST_F(Fertigungsdokumente, ThePrintJobPrintsTheReportWithTheMergedDocuments)
{
    berichtAnbieten(990, QStringLiteral("KAFertigungsauftrag"), QStringLiteral("Fertigungsauftrag"));
    exec(QStringLiteral("update REPORTOBJEKTE set EXTERNE_DOKUMENTE = 'J', MIT_DECKBLATT_DRUCKEN = 'N' where NUMMER = "
                        "990"));
    exec(QStringLiteral("update REPORTLISTE set ANZEIGEART = 'Drucker'"));
    // "lp" keeps the file it got and writes down its options
    const QString protokoll = f("lp.txt"), gedruckt = f("gedruckt.pdf");
    programm("lp", "for a in \"$@\"; do letztes=\"$a\"; done\ncp \"$letztes\" '" + gedruckt.toUtf8()
                       + "'\necho \"$*\" | sed 's| -- .*||' >> '" + protokoll.toUtf8() + "'\n");
    programm("lpoptions", "exit 0\n");
    TFAufpos* p = papiere();
    QStringList angehakt;
    {
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
            auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
            if (!dialog) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            dialog->btn_DruckJob->click();
            for (int i = 0; i < dialog->lv_Dokumente->topLevelItemCount(); ++i)
                if (dialog->lv_Dokumente->topLevelItem(i)->checkState(0) == Qt::Checked)
                    angehakt << dialog->lv_Dokumente->topLevelItem(i)->text(0);
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDrucker);
            dialog->btn_Start->click();
            dialog->setModalResult(mv::vcl::mrCancel);
        });
        const Suchpfad pfad(m_dir);
        p->btn_Drucken->click();
    }
    EXPECT_EQ(angehakt, (QStringList{"archiv.PDF", "blech.pdf", "plan.pdf"}));
    QFile l(protokoll);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly)) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // one job, on the printer the window settled on
    const QStringList jobs = QString::fromUtf8(l.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].endsWith(QStringLiteral("-n 1 -P 2- -o fit-to-page -o sides=one-sided"))) << jobs[0].toStdString();
    // the report's pages, then the archived PDF, the sheet's two pages and the plan
    const int seiten = _PDF_Seitenzahl(gedruckt);
    ASSERT_GE(seiten, 5);
    EXPECT_TRUE(_PDF_Seitentext(gedruckt, 0).contains(QStringLiteral("Fertigungsauftrag")));
    QStringList hinten;
    for (int i = seiten - 4; i < seiten; ++i)
        hinten << _PDF_Seitentext(gedruckt, i).trimmed();
    EXPECT_EQ(hinten, (QStringList{"Archiv", "Blech 1", "Blech 2", "Plan"}));
}

// After filing, the order's index with the output format and one
// AUFTRAG_POSITION per marked position, in the order's archive group
// without document key and case; a document that did not come is not filed
TEST_F(Fertigungsdokumente, AFiledPaperCarriesTheOrderIndexAndTheMarkedPositions)
{
    EXPECT_EQ(auftragaufpos::_Ablageindex_Fertigungsbelege({QString(), "A;AUSGABE_FORMAT", "1;"}, "PDF", {3, 5})
                  .Werte,
              QStringLiteral("1;;PDF;3;5"));

    berichtAnbieten(990, QStringLiteral("KAFertigungsauftrag"), QStringLiteral("Fertigungsauftrag"));
    TFAufpos* p = papiere();
    p->Auftragsart = QStringLiteral("Auftrag");
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
        p->btn_Drucken->click();
    }
    ASSERT_NE(p->RavePrintDialog, nullptr);
    TRavePrintDialog& d = *p->RavePrintDialog;
    ASSERT_TRUE(d.OnBeforeDokToDMS && d.OnAfterDokToDMS);
    mv::report::Project projekt;
    mv::report::ReportSystem system;
    d.OnAfterDokToDMS(d, projekt, system, nullptr, QStringLiteral("PDF"), QStringLiteral("T-1"),
                      QStringLiteral("/eingang/T-1.pdf"), 4, false);
    // handed over without an index: the archive removes its marker
    ASSERT_EQ(TArchivAttrappe::abgelegt.size(), 1);
    EXPECT_EQ(TArchivAttrappe::abgelegt.first(), QStringLiteral("T-1|/eingang/T-1.pdf|4||0||"));
    TArchivAttrappe::abgelegt.clear();
    d.OnAfterDokToDMS(d, projekt, system, nullptr, QStringLiteral("PDF"), QStringLiteral("T-1"),
                      QStringLiteral("/eingang/T-1.pdf"), 4, true);
    ASSERT_EQ(TArchivAttrappe::abgelegt.size(), 1);
    const QStringList teile = TArchivAttrappe::abgelegt.first().split(QLatin1Char('|'));
    ASSERT_EQ(teile.size(), 7);
    EXPECT_EQ(teile.mid(0, 5), (QStringList{"T-1", "/eingang/T-1.pdf", "4", "", "7"}));
    EXPECT_EQ(teile[5], QStringLiteral("Auftrag_NUMMER;KUNDEN_NUMMER;BESTELL_NUMMER;PROJEKT_NUMMER;"
                                       "RAHMENAUFTRAG_NUMMER;BESTELL_DATUM;AUFTRAGSBESTÄTIGUNG_DATUM;"
                                       "ABRUFAUFTRAG_NUMMER;KUNDEN_NAME;KUNDEN_NAME;AUSGABE_FORMAT;AUSGABE_FORMAT;"
                                       "AUFTRAG_POSITION;AUFTRAG_POSITION"));
    EXPECT_TRUE(teile[6].startsWith(QStringLiteral("900;10001;"))) << teile[6].toStdString();
    EXPECT_TRUE(teile[6].endsWith(QStringLiteral(";Muster GmbH;;;PDF;1;2"))) << teile[6].toStdString();
}

} // namespace

#include "dokumente_test.moc"
