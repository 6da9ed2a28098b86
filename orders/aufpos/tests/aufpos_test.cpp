// The production papers: drawing rows of a print run keyed by its print id,
// the positions offered and pre-marked, and printing from the order form
// ("Ausgabe" → "AB_englisch", "Fertigungsbelege" → "KAFertigungsauftrag")
// offscreen into PDF files that name the order and its article.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/dataglobal.h"
#include "core/services/cadviewer.h"
#include "orders/aufpos/druckzeichnung.h"
#include "orders/aufpos/faufpos.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/daten/dataauftrag.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/cad/zeichnungsviewer.h"
#include "platform/report/project.h"
#include "platform/report/writers.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemabuilder.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

void Formulare_Auftragsform_Registrieren(TFormularRegister& r);
void Formulare_Fertigungsbelege_Registrieren(TFormularRegister& r);

namespace {

using namespace auftragaufpos;

class Fertigungsbelege : public mv::testing::DruckFensterTest {
protected:
    Fertigungsbelege() : DruckFensterTest(QStringLiteral(MV_BERICHTE)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        m_auftrag = std::make_unique<T_dataAuftrag>();
        Formulare_Auftragsform_Registrieren(Formularregister());
        Formulare_Fertigungsbelege_Registrieren(Formularregister());
        Aktueller_Anwendername = QStringLiteral("Anna Muster");
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        for (mv::vcl::Form* f : m_formen)
            if (f)
                f->free();
        abarbeiten();
        m_auftrag.reset();
        Aktueller_Anwendername.clear();
        DruckFensterTest::TearDown();
    }
    void demo()
    {
        if (m_tr->active())
            m_tr->commit();
        ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    }
    std::unique_ptr<T_dataAuftrag> m_auftrag;
    QList<QPointer<mv::vcl::Form>> m_formen;
};

TEST_F(Fertigungsbelege, DrawingRowsBelongToTheirPrintRun)
{
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, DATEIPFAD, DATEINAME, DRUCKEN_FA, REPORTDATEI, "
                        "REPORTNAME) values (1, 'Artikel', 'A-1', '/zeichnungen', 'a1.dxf', 'J', 'Zeichnung.rav', "
                        "'Zeichnung')"));
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, DATEIPFAD, DATEINAME, DRUCKEN_FA) values "
                        "(2, 'Artikel', 'A-1', '/zeichnungen', 'intern.dxf', 'N')"));
    QStringList gelesen;
    const Zeichnungswandler wandler = [&gelesen](const QString& datei, int n) {
        gelesen << datei;
        return QStringLiteral("/tmp/DruckDXF%1.pdf").arg(n);
    };
    // two runs of one user side by side
    EXPECT_EQ(_Zeichnungen_Vorbereiten(101, 7, 900, {{QStringLiteral("A-1"), QStringLiteral("Welle")}}, wandler).wertOder(-1),
              1);
    EXPECT_EQ(_Zeichnungen_Vorbereiten(102, 7, 900, {{QStringLiteral("A-1"), QStringLiteral("Welle")}}, wandler).wertOder(-1),
              1);
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("/zeichnungen/a1.dxf"), QStringLiteral("/zeichnungen/a1.dxf")}));
    EXPECT_EQ(scalar(QStringLiteral("select ZEICHNUNG from TEMP_DRUCK_ZEICHNUNG where DRUCKID = 101")).toString(),
              QStringLiteral("/tmp/DruckDXF0.pdf"));
    EXPECT_EQ(scalar(QStringLiteral("select REPORTNAME from TEMP_DRUCK_ZEICHNUNG where DRUCKID = 102")).toString(),
              QStringLiteral("Zeichnung"));
    EXPECT_TRUE(_Zeichnungen_Loeschen(101));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK_ZEICHNUNG where DRUCKID = 102")).toInt(), 1);
    EXPECT_TRUE(_Zeichnungen_Loeschen(102));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK_ZEICHNUNG")).toInt(), 0);
    // the print dialog offers the drawing reports of the articles
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, DATEINAME, DRUCKEN_FA, REPORTNAME, SY_GELOESCHT) "
                        "values (3, 'Artikel', 'A-1', 'ohne.dxf', 'J', '', 'N')"));
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, DATEINAME, DRUCKEN_FA, REPORTNAME, SY_GELOESCHT) "
                        "values (4, 'Artikel', 'A-2', 'b.dxf', 'J', 'Zeichnung', 'N')"));
    exec(QStringLiteral("update DOKUMENTE set SY_GELOESCHT = 'N' where SY_GELOESCHT is null"));
    EXPECT_EQ(_Zeichnungsberichte({{QStringLiteral("A-1"), QString()}, {QStringLiteral("A-2"), QString()},
                                   {QStringLiteral("A-3"), QString()}})
                  .wertOder({}),
              (QStringList{QStringLiteral("Zeichnung;9"), QStringLiteral("Zeichnung;9")}));
    // without a drawing converter nothing is prepared
    EXPECT_EQ(_Zeichnungen_Vorbereiten(103, 7, 900, {{QStringLiteral("A-1"), QStringLiteral("Welle")}}, {}).wertOder(-1),
              0);
    EXPECT_TRUE(berichte().isEmpty());
}

// the drawing rows that cannot be written, read or deleted answer with their message and open no box
TEST_F(Fertigungsbelege, DrawingRowFailuresAnswerWithoutABox)
{
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, DATEIPFAD, DATEINAME, DRUCKEN_FA, REPORTDATEI, "
                        "REPORTNAME) values (1, 'Artikel', 'A-1', '/zeichnungen', 'a1.dxf', 'J', 'Zeichnung.rav', "
                        "'Zeichnung')"));
    const QList<TZeichnungsPosition> positionen{{QStringLiteral("A-1"), QStringLiteral("Welle")}};
    dropTableWithDependents(QStringLiteral("TEMP_DRUCK_ZEICHNUNG"));
    const TErgebnis<int> geschrieben =
        _Zeichnungen_Vorbereiten(301, 7, 900, positionen, [](const QString&, int) { return QStringLiteral("/tmp/x.png"); });
    EXPECT_EQ(geschrieben.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(geschrieben.Meldung(), QStringLiteral("Fehler beim Speichern der Zeichnung (append) "));
    const TErgebnis<> geloescht = _Zeichnungen_Loeschen(301);
    EXPECT_EQ(geloescht.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(geloescht.Meldung(), QStringLiteral("Fehler beim Löschen der Zeichnungen des Drucks."));
    dropTableWithDependents(QStringLiteral("DOKUMENTE"));
    const TErgebnis<QStringList> berichtsliste = _Zeichnungsberichte(positionen);
    EXPECT_EQ(berichtsliste.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(berichtsliste.Meldung(), QStringLiteral("Fehler beim Ermitteln der Zeichnungsreporte."));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Fertigungsbelege, DrawingsBecomePicturesInTheUserFolder)
{
    const QString ordner = mv::testing::ownTestDir();
    const auto schreiben = [&ordner](const char* name, const QByteArray& inhalt) {
        QFile f(QDir(ordner).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    schreiben("welle.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n");
    schreiben("kaputt.dxf", "kein DXF");
    int nr = 1;
    for (const char* datei : {"kaputt.dxf", "welle.dxf", "fehlt.dxf"})
        exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUID, SATZID, DATEIPFAD, DATEINAME, DRUCKEN_FA, REPORTDATEI, "
                            "REPORTNAME) values (%1, 'Artikel', 'A-1', '%2', '%3', 'J', 'Zeichnung.rav', 'Zeichnung')")
                 .arg(nr++)
                 .arg(ordner, QLatin1String(datei)));
    const QString benutzerordner = Anwender_Verzeichnis;
    Anwender_Verzeichnis = ordner;
    const QList<TZeichnungsPosition> positionen{{QStringLiteral("A-1"), QStringLiteral("Welle")}};

    // a system without a drawing viewer prepares no drawings
    _CADViewer_Fabrik_Setzen(nullptr);
    _dataGlobal->CADViewer_Status = 0;
    EXPECT_FALSE(bool(_Zeichnungswandler_Viewer(nullptr)));

    _CADViewer_Fabrik_Setzen([](QWidget*, QWidget* p) { return new mv::cad::ZeichnungsViewer(p); });
    _dataGlobal->CADViewer_Status = 0;
    // the unreadable and the missing drawing are skipped, the counter runs on the written ones
    EXPECT_EQ(_Zeichnungen_Vorbereiten(201, 7, 900, positionen, _Zeichnungswandler_Viewer(nullptr)).wertOder(-1), 1);
    const QString bild = QDir(ordner).filePath(QStringLiteral("DruckDXF0.png"));
    EXPECT_EQ(scalar(QStringLiteral("select ZEICHNUNG from TEMP_DRUCK_ZEICHNUNG where DRUCKID = 201")).toString(), bild);
    EXPECT_EQ(scalar(QStringLiteral("select TEILEBEZ from TEMP_DRUCK_ZEICHNUNG where DRUCKID = 201")).toString(),
              QStringLiteral("Welle"));
    QImageReader leser(bild);
    EXPECT_EQ(leser.format(), QByteArray("png"));
    EXPECT_EQ(leser.size(), QSize(Zeichnungsbild_Breite, Zeichnungsbild_Hoehe));

    // the drawing report shows the picture under its order and article
    mv::report::Project projekt(QStringLiteral(MV_BERICHTE "/Zeichnung.rav"));
    projekt.open();
    projekt.setDatabase(m_db.get());
    projekt.setParameter(QStringLiteral("iDRUCKID"), 201);
    ASSERT_TRUE(projekt.selectReport(QStringLiteral("Zeichnung")));
    const mv::report::Document dokument = projekt.render();
    ASSERT_EQ(dokument.pageCount(), 1);
    int bilder = 0;
    for (const auto& item : dokument.pages[0].items)
        if (item.kind == mv::report::PageItem::Kind::Image && !item.image.isNull())
            ++bilder;
    EXPECT_EQ(bilder, 1);
    const QString pdf = QDir(ordner).filePath(QStringLiteral("zeichnung.pdf"));
    mv::report::writePdf(dokument, pdf);
    const QString text = pdfText(pdf);
    for (const char* s : {"Auftrag 900", "Artikel A-1", "Welle"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    EXPECT_TRUE(_Zeichnungen_Loeschen(201));

    // without a user folder the pictures go to the temporary folder
    Anwender_Verzeichnis.clear();
    const Zeichnungswandler w = _Zeichnungswandler_Viewer(nullptr);
    const QString ziel = w(QDir(ordner).filePath(QStringLiteral("welle.dxf")), 42);
    EXPECT_EQ(ziel, QDir(QDir::tempPath()).filePath(QStringLiteral("DruckDXF42.png")));
    QFile::remove(ziel);
    _CADViewer_Fabrik_Setzen(nullptr);
    Anwender_Verzeichnis = benutzerordner;
}

TEST_F(Fertigungsbelege, DisposedPositionsOfferedTheOnlyOnePreMarked)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'Auftrag', '10001')"));
    const char* zeilen[] = {"(1, 900, 1, 'A', 'A-1', 'J', null)", "(2, 900, 2, 'A', 'A-2', 'N', null)",
                            "(3, 900, 3, 'A', 'A-3', 'N', 17)", "(4, 900, 4, 'P', 'P-1', 'J', null)"};
    for (const char* z : zeilen)
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, DISPONIERT, TEILEID) "
                            "values %1")
                 .arg(QLatin1String(z)));
    auto* f = mv::vcl::createForm<TFAufpos>(nullptr);
    m_formen << f;
    f->_Laden(900, true);
    EXPECT_EQ(f->QAufpos->recordCount(), 2);  // disposed, and begun with a parts tree
    EXPECT_TRUE(f->Markierte().isEmpty());
    f->_Laden(900, false);
    EXPECT_EQ(f->QAufpos->recordCount(), 3);  // all article positions

    exec(QStringLiteral("update AUFPOS set TEILEID = null where NUMMER = 3"));
    f->_Laden(900, true);
    EXPECT_EQ(f->QAufpos->recordCount(), 1);
    EXPECT_EQ(f->Markierte(), QList<int>{1});
    f->grdAufpos->SelectNone();
    f->btn_Drucken->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben keine Positionen ausgewählt!"));
}

// The certificates flagged for the production order and the inspection
// protocols of the marked positions' articles join the production papers;
// the protocols go into the print run beside the positions.
TEST_F(Fertigungsbelege, CertificatesAndInspectionProtocolsOfTheMarkedArticles)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'Auftrag', '10001')"));
    for (const char* z : {"(1, 900, 1, 'A', 'A-1', 'J')", "(2, 900, 2, 'A', 'A-1', 'J')", "(3, 900, 3, 'A', 'A-3', 'J')"})
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, DISPONIERT) values %1")
                 .arg(QLatin1String(z)));
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, TYP, DOKUID, DOKUBEZ, DRUCKEN_FA, REPORTNAME) values (71, 'Z', "
                        "'Artikel', 'Werkszeugnis', 'J', 'Werkszeugnis')"));
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, TYP, DOKUID, DOKUBEZ, DRUCKEN_FA, REPORTNAME) values (72, 'Z', "
                        "'Artikel', 'intern', 'N', 'Intern')"));
    exec(QStringLiteral("insert into ZERTIFIKATE (NUMMER, ARTIKEL_NUMMER, ZERTIFIKAT_NUMMER) values (1, 'A-1', 71)"));
    exec(QStringLiteral("insert into ZERTIFIKATE (NUMMER, ARTIKEL_NUMMER, ZERTIFIKAT_NUMMER) values (2, 'A-1', 72)"));
    exec(QStringLiteral("insert into PRUEFPROTOKOLL_STAMM (SATZNUMMER, PRUEFPROTOKOLLNUMMER, BEZEICHNUNG, REPORT, "
                        "DRUCKEN_FA) values (5, 12, 'Sichtprüfung', 'Standard', 'J')"));
    exec(QStringLiteral("insert into PRUEFPROTOKOLL_KOPF (SATZNUMMER, PRUEFPROTOKOLLNUMMER, ARTIKELNUMMER) values (8, 12, "
                        "'A-3')"));
    auto* f = mv::vcl::createForm<TFAufpos>(nullptr);
    m_formen << f;
    f->_Laden(900, false);
    f->grdAufpos->SelectAll();
    // A-1 twice: its certificate twice
    EXPECT_EQ(f->Zertifikate_Und_Pruefprotokolle(),
              (QStringList{"Werkszeugnis;1", "Werkszeugnis;1", "Standard;2"}));
    ASSERT_EQ(f->memPruefprotokoll->recordCount(), 1);
    EXPECT_EQ(f->memPruefprotokoll->fieldByName(QStringLiteral("Artikelnummer")).asString(), QStringLiteral("A-3"));
    const int id = _dataReport->_Selected_To_TempDruck(QStringList{QStringLiteral("3")}, f->memPruefprotokoll).wertOder(-1);
    EXPECT_EQ(scalar(QStringLiteral("select list(coalesce(DATENSATZNR, '') || '/' || coalesce(PRUEFPROTOKOLLNUMMER, '') "
                                    "|| '/' || coalesce(REPORT, ''), ' ') from (select * from TEMP_DRUCK where DRUCKID = "
                                    "%1 order by DATENSATZNR nulls last)")
                         .arg(id))
                  .toString(),
              QStringLiteral("3// /12/Standard"));
    EXPECT_TRUE(_dataReport->_TempDruck_Delete(id).ok());
}

TEST_F(Fertigungsbelege, OrderFormPrintsConfirmationAndProductionOrderToPdf)
{
    demo();
    exec(QStringLiteral("update AUFPOS set DISPONIERT = 'J' where NUMMER = 4"));
    // the demo offers its documents; this run chooses the English confirmation
    const auto waehlen = [this](const char* report) {
        exec(QStringLiteral("update REPORTLISTE set AUTOAUSWAHL = iif(REPORT = '%1', 'J', 'N')").arg(QLatin1String(report)));
    };
    waehlen("AB_englisch");
    Formular_Schluessel = QStringLiteral("26003");
    auto* f = qobject_cast<TFAuftrag*>(Formularregister().erzeugen(QStringLiteral("TFAuftrag"), nullptr));
    Formular_Schluessel.clear();
    ASSERT_NE(f, nullptr);
    m_formen << f;
    f->show();
    ASSERT_EQ(f->Auftragsnummer(), 26003);

    // "Ausgabe" → "AB_englisch"
    druckenNachPdf();
    f->btn_print1->click();
    QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    QString text = pdfText(pdfs.first());
    for (const char* s : {"26003", "WINKEL-40", "Order Confirmation"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    // an order confirmation stamps its date
    EXPECT_EQ(scalar(QStringLiteral("select AUFBESTSTATUS from AUFSTAMM where AUFTRAGNR = 26003")).toInt(), 2);
    for (const QString& pdf : pdfs)
        QFile::remove(pdf);

    // "Fertigungsbelege" → "KAFertigungsauftrag" of the one disposed position
    waehlen("KAFertigungsauftrag");
    int markiert = -1;
    mv::vcl::Form::setModalDriver([&markiert](mv::vcl::Form& d) {
        if (auto* belege = qobject_cast<TFAufpos*>(&d)) {
            markiert = int(belege->Markierte().size());
            belege->btn_Drucken->click();
            d.setModalResult(mv::vcl::mrOk);
            return;
        }
        if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d)) {
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            dialog->btn_Start->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->BtFertigungsbelegedrucken->click();
    EXPECT_EQ(markiert, 1);
    pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    text = pdfText(pdfs.first());
    for (const char* s : {"26003", "WINKEL-40", "Fertigungsauftrag"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("LASCHE-60")));
    // the run leaves no print rows behind
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK_ZEICHNUNG")).toInt(), 0);
}

} // namespace

namespace {

TEST_F(Fertigungsbelege, OverallWorkPlanSelectionAndDispositionColours)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'Auftrag', '10001')"));
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, DISPONIERT) values "
                            "(%1, 900, %1, 'A', 'A-%1', 'J')")
                 .arg(i));
    exec(QStringLiteral("insert into KOSTRES_GESAMT_KOPF (NUMMER, NUMMER_ARBEITSPLAN, AUFTRAGNR, AUFTRAGPOS) values "
                        "(1, 77, 900, 2)"));
    auto* f = mv::vcl::createForm<TFAufpos>(nullptr);
    m_formen << f;
    f->_Laden(900, true);
    f->grdAufpos->SelectAll();
    f->_Gesamtarbeitsplan_Auswaehlen();
    EXPECT_EQ(f->Markierte(), QList<int>{2});
    EXPECT_EQ(m_boxen->count(), 0);

    // marking a position that is not disposed warns when the setting says so
    exec(QStringLiteral("update AUFPOS set DISPONIERT = 'N' where NUMMER = 3"));
    m_dg->MELDUNG_AUFPOS_NICHT_DISPONIERT = QStringLiteral("J");
    f->_Laden(900, false);
    f->grdAufpos->SelectAll();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Achtung: Auftragsposition 3\r\nist nicht disponiert!")});
    m_dg->MELDUNG_AUFPOS_NICHT_DISPONIERT = QStringLiteral("N");
    f->grdAufpos->SelectNone();
    f->grdAufpos->SelectAll();
    EXPECT_EQ(m_boxen->count(), 1);

    struct Fall {
        const char* disponiert;
        int teileId;
        QColor farbe;
    };
    const Fall faelle[] = {{"J", 0, QColor(Qt::green)}, {"N", 5, QColor(Qt::yellow)}, {"N", 0, QColor(Qt::red)},
                           {"", 0, QColor()}};
    for (const Fall& c : faelle)
        EXPECT_EQ(TFAufpos::Dispofarbe(QLatin1String(c.disponiert), c.teileId), c.farbe) << c.disponiert << c.teileId;
}

} // namespace

namespace {

// "Dispositionsarbeitsplan" prints the disposition plans of the marked
// positions: the user's earlier print rows go, a marked position without a
// plan is skipped without a message, and the plan rows land under the run's
// print id with the position's record number.
TEST_F(Fertigungsbelege, DispositionPlansOfTheMarkedPositionsPrinted)
{
    demo();
    const int mitPlan = scalar(QStringLiteral("select min(NUMMER) from AUFPOS where AUFTRAGNR = 26003 and PREISART = 'A'"))
                            .toInt();
    exec(QStringLiteral("update AUFPOS set DISPONIERT = 'J', TEILEID = iif(NUMMER = %1, 91001, 91002) "
                        "where AUFTRAGNR = 26003 and PREISART = 'A'")
             .arg(mitPlan));
    for (const char* z : {"(92001, 77, 91001, 200, 'Abkantpresse', 1)", "(92002, 77, 91001, 310, 'Schweissen', 2)"})
        exec(QStringLiteral("insert into KOSTRES_GESAMT (NUMMER, NUMMER_ARBEITSPLAN, HAUPTTEILEID, KOSTST, KOSTBEZ, "
                            "LFDNR) values %1")
                 .arg(QLatin1String(z)));
    Aktuelle_Benutzernummer = 7;
    exec(QStringLiteral("insert into DRUCK_KOSTRES_GESAMT (NUMMER, USERNR, DRUCKID, KOSTST, NUMMER_AUFPOS) values "
                        "(93001, 7, 1, 999, %1)")
             .arg(mitPlan));
    exec(QStringLiteral("update REPORTLISTE set AUTOAUSWAHL = iif(REPORT = 'Dispositionsarbeitsplan', 'J', 'N')"));
    // an inspection protocol to print would choose its report as well
    exec(QStringLiteral("update PRUEFPROTOKOLL_STAMM set DRUCKEN_FA = 'N'"));

    auto* f = mv::vcl::createForm<TFAufpos>(nullptr);
    m_formen << f;
    f->_Laden(26003, true);
    ASSERT_GE(f->QAufpos->recordCount(), 2);
    f->grdAufpos->SelectAll();
    druckenNachPdf();
    f->btn_Drucken->click();
    Aktuelle_Benutzernummer = 0;

    // only the export's notice, no problem
    for (const QString& t : m_boxen->texts())
        EXPECT_TRUE(t.startsWith(QStringLiteral("Die Datei wurde"))) << t.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTST || '@' || NUMMER_AUFPOS || '/' || USERNR, ' ') from "
                                    "(select * from DRUCK_KOSTRES_GESAMT order by NUMMER)"))
                  .toString(),
              QStringLiteral("200@%1/7 310@%1/7").arg(mitPlan));
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"Dispositionsarbeitsplan", "26003", "200 Abkantpresse", "310 Schweissen"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("999")));
    QFile::remove(pdfs.first());
}

} // namespace

namespace {

// The user's earlier print rows of the disposition plans cannot be deleted:
// the problem report says so, and the print goes on with the run's own rows.
TEST_F(Fertigungsbelege, DispositionPlansPrintedWhenTheEarlierRowsCannotGo)
{
    demo();
    const int mitPlan = scalar(QStringLiteral("select min(NUMMER) from AUFPOS where AUFTRAGNR = 26003 and PREISART = 'A'"))
                            .toInt();
    exec(QStringLiteral("update AUFPOS set DISPONIERT = 'J', TEILEID = iif(NUMMER = %1, 91001, 91002) "
                        "where AUFTRAGNR = 26003 and PREISART = 'A'")
             .arg(mitPlan));
    exec(QStringLiteral("insert into KOSTRES_GESAMT (NUMMER, NUMMER_ARBEITSPLAN, HAUPTTEILEID, KOSTST, KOSTBEZ, LFDNR) "
                        "values (92001, 77, 91001, 200, 'Abkantpresse', 1)"));
    Aktuelle_Benutzernummer = 7;
    exec(QStringLiteral("insert into DRUCK_KOSTRES_GESAMT (NUMMER, USERNR, DRUCKID, KOSTST, NUMMER_AUFPOS) values "
                        "(93001, 7, 99999, 999, %1)")
             .arg(mitPlan));
    exec(QStringLiteral("create exception E_DRUCK_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger DRUCK_TEST for DRUCK_KOSTRES_GESAMT before delete as begin exception "
                        "E_DRUCK_TEST; end"));
    exec(QStringLiteral("update REPORTLISTE set AUTOAUSWAHL = iif(REPORT = 'Dispositionsarbeitsplan', 'J', 'N')"));
    exec(QStringLiteral("update PRUEFPROTOKOLL_STAMM set DRUCKEN_FA = 'N'"));

    auto* f = mv::vcl::createForm<TFAufpos>(nullptr);
    m_formen << f;
    f->_Laden(26003, true);
    f->grdAufpos->SelectAll();
    druckenNachPdf();
    f->btn_Drucken->click();
    Aktuelle_Benutzernummer = 0;

    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFAufpos._Dispositionsplaene_Druckdaten"));
    EXPECT_TRUE(berichtTexte().first().contains(
        QStringLiteral("Problem beim Löschen der Druckdaten für Gesamtarbeitsplan Disposition.")))
        << berichtTexte().first().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTST || '@' || NUMMER_AUFPOS, ' ') from "
                                    "(select * from DRUCK_KOSTRES_GESAMT order by KOSTST)"))
                  .toString(),
              QStringLiteral("200@%1 999@%1").arg(mitPlan));
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("200 Abkantpresse"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("999")));
    QFile::remove(pdfs.first());
}

} // namespace
