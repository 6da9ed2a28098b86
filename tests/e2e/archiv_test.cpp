// The document archive in the installed program: an invoice printed with
// its archive copy goes through the inbox, the archive service files it
// into the invoice's archive group with its index values, and the PDF viewer
// shows the filed file; the article's drawing tab knows the archive's
// classes, finds its filed drawing and opens it; the invoice's "DMS" tab
// files a dropped PDF, shows it once filed, reads it through a read-only
// check-out and gives it back.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "articles/dokumente/fzeichnungen.h"
#include "components/vorschau/vorschau.h"
#include "core/forms/formdata.h"
#include "core/launcher/formularregister.h"
#include "core/main/haupt.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/seitenleiste.h"
#include "documents/pdf/fpdfviewer.h"
#include "documents/daten/pdfdateien.h"
#include "invoicing/rechnung/frechnung.h"
#include "platform/db/query.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/win/shell.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/installation.h"

namespace {

// what the desktop was asked to open
class Geoeffnet : public mv::win::ShellLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        dateien << url.toLocalFile();
        return true;
    }
    bool startDetached(const QString& p, const QStringList&, const QString&, qint64*) override
    {
        dateien << p;
        return true;
    }
    QStringList dateien;
};

class Archivweg : public mv::e2e::Installation {
protected:
    QStringList eingang() const
    {
        return QDir(m_ordner + QStringLiteral("/DMS/Eingang")).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(Archivweg, EineRechnungImArchivUndImViewer)
{
    starten();
    ASSERT_NE(DM_DMS, nullptr);
    const int gruppe = wert(QStringLiteral("select DMS_GRUPPE_NR from RECHKOPF where RECHNR = 36003")).toInt();
    ASSERT_GT(gruppe, 0);

    auto* rechnung = qobject_cast<TFRechnung*>(Formularregister().erzeugen(QStringLiteral("TFRechnung"), haupt()));
    ASSERT_NE(rechnung, nullptr);
    rechnung->show();
    ASSERT_TRUE(rechnung->_Rechnung_Laden(36003)) << texte().toStdString();
    rechnung->btn_Drucken->click();

    // the archive copy waits in the inbox under its ticket, with its index
    // file and without the preparation marker
    const QStringList uebergabe = eingang();
    ASSERT_EQ(uebergabe.size(), 2) << uebergabe.join(QLatin1Char(' ')).toStdString() << " " << texte().toStdString();
    const QString dokument = uebergabe.filter(QStringLiteral(".pdf")).value(0);
    const QRegularExpressionMatch ticket =
        QRegularExpression(QStringLiteral("^\\{MV_(\\d+)\\}Rechnung_36003\\.pdf$")).match(dokument);
    ASSERT_TRUE(ticket.hasMatch()) << dokument.toStdString();
    const int nummer = ticket.captured(1).toInt();
    EXPECT_TRUE(uebergabe.contains(QStringLiteral("{MV_%1}Rechnung_36003.idx_dms").arg(nummer)));

    // the archive service, its own process, files it
    QProcess dienst;
    dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst"),
                 {QStringLiteral("--ini"), m_ini, QStringLiteral("--einmal")});
    ASSERT_TRUE(dienst.waitForFinished(60000));
    ASSERT_EQ(dienst.exitCode(), 0) << dienst.readAllStandardError().toStdString();
    EXPECT_TRUE(eingang().isEmpty()) << eingang().join(QLatin1Char(' ')).toStdString();

    // listed in the invoice's archive group, with its index values
    TDMSZeilen dokumente;
    QString klassenNummern, klassenNamen;
    ASSERT_TRUE(DM_DMS->_Get_Dokumente_From_DMS_Gruppe(QString::number(gruppe), dokumente, klassenNummern,
                                                       klassenNamen, false));
    ASSERT_EQ(dokumente.size(), 1);
    EXPECT_EQ(dokumente[0].value(QStringLiteral("NUMMER")).toInt(), nummer);
    EXPECT_EQ(dokumente[0].value(QStringLiteral("DOK_NAME")).toString(), QStringLiteral("Rechnung_36003.pdf"));
    EXPECT_EQ(klassenNamen, QStringLiteral("Rechnung"));
    TDMSIndexDaten* index = nullptr;
    // read and found
    ASSERT_TRUE(DM_DMS->_Lese_DokumentenIndexierung(nummer, index).wertOder(false));
    ASSERT_NE(index, nullptr);
    for (const auto& [name, wert] : {std::pair{QStringLiteral("RECHNUNG_NUMMER"), QStringLiteral("36003")},
                                     std::pair{QStringLiteral("KUNDEN_NUMMER"), QStringLiteral("10001")},
                                     std::pair{QStringLiteral("ARTIKEL_NUMMER"), QStringLiteral("LASCHE-60")}})
        EXPECT_GE(index->_IndexGruppe_Suchen(name, wert), 0) << name.toStdString();
    EXPECT_EQ(index->Dokument_Nr_Duplikat_Check, QStringLiteral("36003"));
    delete index;

    // the filed file: the invoice, PDF/A, shown by the viewer on its one page
    const QString datei = DM_DMS->_Get_DMS_Dokument_Pfad(nummer).wertOder(QString());
    EXPECT_EQ(QFileInfo(datei).absoluteFilePath(),
              QFileInfo(m_ordner + QStringLiteral("/DMS/Archiv/Rechnung/%1__Rechnung_36003.pdf").arg(nummer))
                  .absoluteFilePath());
    ASSERT_TRUE(QFileInfo::exists(datei));
    EXPECT_TRUE(_PDF_Seitentext(datei, 0).contains(QStringLiteral("36003")));
    QFile pdf(datei);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("pdfaid:part")) << "keine PDF/A-Datei";
    TFPDF_Viewer* viewer = nullptr;
    _PDF_Viewer_Anzeigen(viewer, haupt(), nullptr, true, true, true, true, true, true, true, true, true, datei);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Lbl_Page->text(), QStringLiteral("1 / 1    "));
    EXPECT_EQ(viewer->Lbl_PageSize->text(), QStringLiteral("210 x 297 mm"));
    EXPECT_TRUE(viewer->Control->pageText(0).contains(QStringLiteral("36003")));
}

TEST_F(Archivweg, DieZeichnungenDesArtikelsKennenDasArchiv)
{
    starten();
    auto* zeichnungen = qobject_cast<TFArtikel_Zeichnungen*>(
        Formularregister().erzeugen(QStringLiteral("TFArtikel_Zeichnungen"), haupt()));
    ASSERT_NE(zeichnungen, nullptr);
    zeichnungen->_Laden(QStringLiteral("WINKEL-40"), nullptr, {});
    EXPECT_TRUE(zeichnungen->Dokumentenklassen().contains(QStringLiteral("Zeichnung\t3")))
        << zeichnungen->Dokumentenklassen().join(QLatin1Char('|')).toStdString();
    // the filed drawing of the article: the archive's file
    ASSERT_TRUE(zeichnungen->qry_St_Dokumente->locate(QStringLiteral("DMS_DOKUMENT_NR"), 1));
    const QString datei = zeichnungen->Aktuelle_Datei();
    EXPECT_TRUE(datei.endsWith(QStringLiteral("/DMS/Archiv/Zeichnung/1__WINKEL-40.dxf"))) << datei.toStdString();
    EXPECT_TRUE(QFileInfo::exists(datei));
    // it opens: the preview draws the archive's file, the large view shows it
    zeichnungen->Vorschau_Aktualisieren();
    EXPECT_EQ(zeichnungen->lbl_Status->text(), QStringLiteral("DMS-Dokument: 1__WINKEL-40.dxf"));
    EXPECT_EQ(zeichnungen->pnl_Vorschau->Art(), QStringLiteral("DXF"))
        << zeichnungen->pnl_Vorschau->Hinweis().toStdString();
    ASSERT_TRUE(zeichnungen->btn_Grossansicht->isEnabled());
    zeichnungen->btn_Grossansicht->click();
    TFBildGrossAnsicht* gross = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* g = qobject_cast<TFBildGrossAnsicht*>(w); g && g->isVisible())
            gross = g;
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(gross->pnl_Bild->Art(), QStringLiteral("DXF")) << gross->pnl_Bild->Hinweis().toStdString();
    gross->close();
    EXPECT_TRUE(texte().isEmpty()) << texte().toStdString();
}

TEST_F(Archivweg, DieRechnungLegtImDMSReiterAbUndLiestAus)
{
    Geoeffnet desktop;
    mv::win::setShellLauncher(&desktop);
    starten();
    ASSERT_NE(DM_DMS, nullptr);
    const int gruppe = wert(QStringLiteral("select DMS_GRUPPE_NR from RECHKOPF where RECHNR = 36003")).toInt();
    auto* rechnung = qobject_cast<TFRechnung*>(Formularregister().erzeugen(QStringLiteral("TFRechnung"), haupt()));
    ASSERT_NE(rechnung, nullptr);
    rechnung->show();
    ASSERT_TRUE(rechnung->_Rechnung_Laden(36003)) << texte().toStdString();

    // the side pager's "DMS" tab shows the invoice's group
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(rechnung->qvFormData_ESB->ESB_ExtendedSideBar.data());
    ASSERT_NE(leiste, nullptr);
    // the pager follows the loaded invoice after its short delay
    QElapsedTimer warten;
    warten.start();
    while (leiste->GruppenNr() != gruppe && warten.elapsed() < mv::e2e::kGeduldMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(leiste->GruppenNr(), gruppe);
    EXPECT_EQ(leiste->pg_Seiten->tabText(0), QStringLiteral("DMS"));
    leiste->_Tab_Klick(0);
    TFDMS_DokuArchiv* dms = leiste->DMS_Fenster();
    ASSERT_NE(dms, nullptr);
    EXPECT_EQ(dms->GruppenNr(), gruppe);
    EXPECT_EQ(dms->ZielGruppe(), gruppe);

    // a PDF dropped and filed: it waits in the inbox under its ticket
    const QString pdf = m_ordner + QStringLiteral("/Anfrage.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("%PDF-1.4 Anfrage");
    }
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(pdf)});
    dms->_Dateien_Uebernehmen(&drop, false);
    ASSERT_EQ(dms->tv_Ablage->topLevelItemCount(), 1);
    dms->btn_Archivieren->click();
    EXPECT_EQ(dms->tv_Ablage->topLevelItemCount(), 0) << texte().toStdString();
    const QString dokument = eingang().filter(QStringLiteral("Anfrage.pdf")).value(0);
    const QRegularExpressionMatch ticket = QRegularExpression(QStringLiteral("^\\{MV_(\\d+)\\}Anfrage\\.pdf$")).match(dokument);
    ASSERT_TRUE(ticket.hasMatch()) << eingang().join(QLatin1Char(' ')).toStdString();
    const int nummer = ticket.captured(1).toInt();

    // the archive service files it; the node appears
    QProcess dienst;
    dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst"),
                 {QStringLiteral("--ini"), m_ini, QStringLiteral("--einmal")});
    ASSERT_TRUE(dienst.waitForFinished(60000));
    ASSERT_EQ(dienst.exitCode(), 0) << dienst.readAllStandardError().toStdString();
    dms->btn_Aktualisieren->click();
    ASSERT_TRUE(dms->_Dokument_Waehlen(nummer));

    // "Lesen": a read-only copy, opened and listed under "In Bearbeitung"
    dms->btn_Lesen->click();
    ASSERT_EQ(dms->lv_CheckOut->topLevelItemCount(), 1) << texte().toStdString();
    const QString kopie = dms->lv_CheckOut->topLevelItem(0)->text(6);
    EXPECT_TRUE(kopie.endsWith(QStringLiteral("/%1/Anfrage.pdf").arg(nummer))) << kopie.toStdString();
    EXPECT_TRUE(kopie.startsWith(m_ordner + QStringLiteral("/DMS/CheckOut/"))) << kopie.toStdString();
    EXPECT_FALSE(QFileInfo(kopie).permissions() & QFileDevice::WriteOwner);
    ASSERT_EQ(desktop.dateien.size(), 1);
    EXPECT_EQ(QFileInfo(desktop.dateien[0]).canonicalFilePath(), QFileInfo(kopie).canonicalFilePath());

    // "Freigeben": given back, the copy gone
    dms->lv_CheckOut->setCurrentItem(dms->lv_CheckOut->topLevelItem(0));
    dms->btn_Freigeben->click();
    EXPECT_EQ(dms->lv_CheckOut->topLevelItemCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_TRUE(texte().isEmpty()) << texte().toStdString();
    rechnung->close();
    mv::win::setShellLauncher(nullptr);
}

} // namespace
