// The document archive in the installed program: an invoice printed with
// its archive copy goes through the inbox, the archive service files it
// into the invoice's archive group with its index values, and the PDF viewer
// shows the filed file; the article's drawing tab knows the archive's
// classes, finds its filed drawing and opens it.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "articles/dokumente/fzeichnungen.h"
#include "articles/dokumente/vorschau.h"
#include "core/launcher/formularregister.h"
#include "core/main/haupt.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/pdf/fpdfviewer.h"
#include "documents/pdf/pdfdateien.h"
#include "invoicing/rechnung/frechnung.h"
#include "platform/db/query.h"
#include "platform/pdf/pdfviewer.h"
#include "tests/e2e/installation.h"

namespace {

class Archivweg : public mv::e2e::Installation {
protected:
    QString texte() const
    {
        QStringList l = m_boxen.texts();
        for (const mv::e2e::Problem& p : m_probleme)
            l << p.text();
        return l.join(QStringLiteral(" | "));
    }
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
    ASSERT_TRUE(DM_DMS->_Lese_DokumentenIndexierung(nummer, index));
    for (const auto& [name, wert] : {std::pair{QStringLiteral("RECHNUNG_NUMMER"), QStringLiteral("36003")},
                                     std::pair{QStringLiteral("KUNDEN_NUMMER"), QStringLiteral("10001")},
                                     std::pair{QStringLiteral("ARTIKEL_NUMMER"), QStringLiteral("LASCHE-60")}})
        EXPECT_GE(index->_IndexGruppe_Suchen(name, wert), 0) << name.toStdString();
    EXPECT_EQ(index->Dokument_Nr_Duplikat_Check, QStringLiteral("36003"));
    delete index;

    // the filed file: the invoice, PDF/A, shown by the viewer on its one page
    const QString datei = DM_DMS->_Get_DMS_Dokument_Pfad(nummer);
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

} // namespace
