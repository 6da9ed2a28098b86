/*
 * Takes a three-row in-memory table shown in a grid through the whole export: first the rows
 * turned into each text format, then the dialog writing them to a file and the clipboard, then the
 * log table EXPORT_HISTORIE. The dialog is modal, so a test registers a callback that plays the
 * user, opens the dialog with _ExportGrid and removes the callback once that call returns.
 * Messages and error reports are gathered while the dialog runs and compared afterwards.
 */
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "output/export/exportaufrufe.h"
#include "output/export/exporthistorie.h"
#include "output/export/exportwwgrid.h"
#include "output/export/gridexport.h"
#include "output/testing/outputtest.h"
#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"

using mv::comp::TwowDBGrid;
using mv::db::FieldType;

namespace {

class GridExportTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // The object names are test data too: the log test looks for "MemoryDataSet: mtArtikel" as
        // the statement and grdArtikel as the grid.
        m_daten.setObjectName(QStringLiteral("mtArtikel"));
        m_daten.addFieldDef(QStringLiteral("NR"), FieldType::Integer);
        m_daten.addFieldDef(QStringLiteral("NAME"), FieldType::String, 40);
        m_daten.open();
        // Each name strains a different format: row 1 has a semicolon and quotes for CSV and SYLK,
        // row 2 angle brackets for HTML, row 3 an umlaut for the bytes of the file.
        for (const auto& [nr, name] : QList<std::pair<int, QString>>{
                 {1, QStringLiteral("Welle; \"lang\"")}, {2, QStringLiteral("<Mutter>")}, {3, QStringLiteral("Ölwanne")}}) {
            m_daten.append();
            m_daten.fieldByName(QStringLiteral("NR")).setAsInteger(nr);
            m_daten.fieldByName(QStringLiteral("NAME")).setAsString(name);
            m_daten.post();
        }
        m_quelle.setDataSet(&m_daten);
        m_grid = new TwowDBGrid(&m_fenster);
        m_grid->setObjectName(QStringLiteral("grdArtikel"));
        // Two of the tests mark two rows at once.
        m_grid->MultiSelect = true;
        for (const char* n : {"NR", "NAME"}) {
            auto* c = m_grid->Columns().Add();
            c->SetName(QString::fromLatin1(n));
            c->SetFieldName(QString::fromLatin1(n));
        }
        // The tilde in a column title comes out as a space in the export, while the hyphen stays:
        // "Bezeich- nung".
        m_grid->Columns().Items(1)->SetTitle(QStringLiteral("Bezeich-~nung"));
        m_grid->SetDataSource(&m_quelle);
        // The path has no slash at its end; the dialog is expected to add one to its own
        // Verzeichnis.
        Aktuelles_Benutzerverzeichnis = arbeitsordner(QStringLiteral("grid"));
    }
    mv::vcl::Form m_fenster;
    mv::db::MemoryDataSet m_daten;
    mv::db::DataSource m_quelle;
    TwowDBGrid* m_grid = nullptr;
};

} // namespace

TEST_F(GridExportTest, FormatsOfAllOrSelectedRows)
{
    // The second argument chooses the rows: false takes the whole table, true only the marked
    // ones.
    TGridTabelle alle = GridTabelle(*m_grid, false);
    EXPECT_EQ(alle.Titel, (QStringList{"NR", "Bezeich- nung"}));
    ASSERT_EQ(alle.Zeilen.size(), 3);
    // Numbers stand bare, texts and titles in quotes, and a quote inside a text is doubled. The
    // last line ends with CR LF as well.
    EXPECT_EQ(GridExportText(alle, TGridExportFormat::CSV),
              QStringLiteral("\"NR\",\"Bezeich- nung\"\r\n1,\"Welle; \"\"lang\"\"\"\r\n2,\"<Mutter>\"\r\n3,\"Ölwanne\"\r\n"));
    // Section 1 is the first data row, since section 0 holds the titles. Tab text leaves quotes as
    // they are.
    EXPECT_EQ(GridExportText(alle, TGridExportFormat::TabText).section(QStringLiteral("\r\n"), 1, 1),
              QStringLiteral("1\tWelle; \"lang\""));
    // In SYLK, Y is the row and X the column. The titles take Y1, so the first record is at Y2. A
    // semicolon separates fields there and has to be doubled inside a text, while the quotes in
    // "lang" stay single.
    const QString sylk = GridExportText(alle, TGridExportFormat::Excel);
    EXPECT_TRUE(sylk.startsWith(QStringLiteral("ID;PWXL;N;E\r\nC;Y1;X1;K\"NR\"\r\n")));
    EXPECT_TRUE(sylk.contains(QStringLiteral("C;Y2;X1;K1\r\nC;Y2;X2;K\"Welle;; \"lang\"\"\r\n")));
    EXPECT_TRUE(sylk.endsWith(QStringLiteral("E\r\n")));
    EXPECT_TRUE(GridExportText(alle, TGridExportFormat::HTML).contains(QStringLiteral("<td>&lt;Mutter&gt;</td>")));
    // Section 2 is the second record. NR is two wide, like its title, and right-aligned, giving "
    // 2". The other column is 13 wide, the length of "Bezeich- nung", so the 8 characters of
    // <Mutter> are followed by 5 spaces.
    EXPECT_EQ(GridExportText(alle, TGridExportFormat::Formatiert).section(QStringLiteral("\r\n"), 2, 2),
              QStringLiteral(" 2 <Mutter>     "));
    // The file holds the umlaut as the single byte D6; UTF-8 would need two. The escape in the
    // literal ends before the l, which is no hex digit.
    EXPECT_TRUE(GridExportDatei(alle, TGridExportFormat::CSV).endsWith(QByteArray("3,\"\xD6lwanne\"\r\n")));

    // The marked rows leave a gap, so the result has to close up: its index 1 is record 3, not
    // record 2.
    m_grid->SetSelectedByIndex(0, true);
    m_grid->SetSelectedByIndex(2, true);
    TGridTabelle auswahl = GridTabelle(*m_grid, true);
    ASSERT_EQ(auswahl.Zeilen.size(), 2);
    EXPECT_EQ(auswahl.Zeilen[1][0], QStringLiteral("3"));
}

TEST_F(GridExportTest, DialogWritesFileAndLogsTheExport)
{
    // With "J" set, each of the three export attempts below is expected to leave a log row.
    m_dg->GridExport_Historie_Speichern = QStringLiteral("J");
    m_grid->SetSelectedByIndex(0, true);
    m_grid->SetSelectedByIndex(1, true);
    QString ordner;
    bool auswahlVorgewaehlt = false;
    // The callback captures locals by reference, so it must be removed before they go out of
    // scope. A failing ASSERT in it leaves only the callback, not the test.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFExportwwGrid*>(&f);
        ASSERT_NE(d, nullptr);
        // Marked rows make the dialog start on the selection; the value is kept here and checked
        // after closing.
        auswahlVorgewaehlt = d->rbAuswahl->isChecked();
        EXPECT_TRUE(d->rbExcel->isChecked());
        EXPECT_FALSE(d->edtDatei->isEnabled());
        ordner = d->Verzeichnis;
        // The suggested file name takes its extension from the chosen format, here Export.html.
        d->rbHTML->setChecked(true);
        d->rbDatei->setChecked(true);
        EXPECT_TRUE(d->edtDatei->isEnabled());
        EXPECT_EQ(d->edtDatei->text(), ordner + QStringLiteral("Export.html"));
        // a name without extension gets the format's
        d->edtDatei->setText(ordner + QStringLiteral("unter/liste"));
        // Calling the click handler directly lets three exports run one after the other in the
        // same open dialog.
        d->btn_ExportierenClick();
        // a path with a question mark is refused before anything is written
        d->edtDatei->setText(ordner + QStringLiteral("wer?.html"));
        d->btn_ExportierenClick();
        // the clipboard
        d->rbZwischenablage->setChecked(true);
        d->rbCSV->setChecked(true);
        d->btn_ExportierenClick();
    });
    EXPECT_TRUE(_ExportGrid(m_grid, Aktuelles_Benutzerverzeichnis));
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(auswahlVorgewaehlt);
    EXPECT_EQ(ordner, Aktuelles_Benutzerverzeichnis + QStringLiteral("/"));

    QFile html(ordner + QStringLiteral("unter/liste.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray inhalt = html.readAll();
    EXPECT_TRUE(inhalt.contains("<td>&lt;Mutter&gt;</td>"));
    EXPECT_FALSE(inhalt.contains("\xD6lwanne"));  // only the selected rows
    // Each click gives exactly one message, in click order: file, refused path, clipboard.
    const QStringList texte = m_boxen->texts();
    ASSERT_EQ(texte.size(), 3);
    EXPECT_EQ(texte[0], QStringLiteral("Die Daten wurden erfolgreich in die Datei \"") + ordner
                            + QStringLiteral("unter/liste.html\" exportiert."));
    EXPECT_EQ(texte[1], QStringLiteral("Der Dateiname enthält ungültige Zeichen.\r\nBitte prüfen Sie Ihre Angabe."));
    EXPECT_EQ(texte[2], QStringLiteral("Die Daten wurden erfolgreich in die Zwischenablage exportiert."));
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("\"NR\",\"Bezeich- nung\"\r\n1,\"Welle; \"\"lang\"\"\"\r\n2,\"<Mutter>\"\r\n"));

    // one log row per export, the refused one included (logged before the
    // path check), each with the comma-separated rows
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EXPORT_HISTORIE")).toInt(), 3);
    // This count has to equal the total above, which proves that every row, whatever its format or
    // target, carries the user, the grid and the data.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EXPORT_HISTORIE where BENUTZER = 'TESTER' and "
                                    "GRID_NAME = 'grdArtikel' and EXPORT_DATEN containing '<Mutter>' and "
                                    "SQL_ANWEISUNG = 'MemoryDataSet: mtArtikel'"))
                  .toInt(),
              3);
    // A refused path is a message to the user, not an error report.
    EXPECT_TRUE(berichte().isEmpty());
}

// A log the database refuses: the service answers the message with the
// database's text and writes nothing; the dialog shows it under its routine
// label and the export itself goes on.
TEST_F(GridExportTest, ARefusedLogIsAnsweredAndShownByTheDialog)
{
    // The exception has to exist before the trigger that raises it by name. From then on every
    // insert into the log fails with this text.
    exec(QStringLiteral("create exception E_EXPORT_TEST 'Protokoll gesperrt'"));
    exec(QStringLiteral("create trigger EXPORT_HISTORIE_TEST for EXPORT_HISTORIE before insert as "
                        "begin exception E_EXPORT_TEST; end"));
    const TErgebnis<> r = _Export_Protokollieren({QStringLiteral("TESTER"), QString(), QStringLiteral("1"),
                                                   QStringLiteral("grdArtikel"), QString()});
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Protokollieren."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Protokoll gesperrt"))) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty());

    m_dg->GridExport_Historie_Speichern = QStringLiteral("J");
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFExportwwGrid*>(&f);
        ASSERT_NE(d, nullptr);
        d->rbZwischenablage->setChecked(true);
        d->rbCSV->setChecked(true);
        d->btn_ExportierenClick();
    });
    EXPECT_TRUE(_ExportGrid(m_grid, Aktuelles_Benutzerverzeichnis));
    mv::vcl::Form::setModalDriver(nullptr);
    // The failure may arrive as a message box or as an error report, so both are joined into one
    // string and searched together.
    QStringList gezeigt = m_boxen->texts();
    for (const FehlerBericht& b : berichte())
        gezeigt << b.routine + QLatin1Char(' ') + b.meldung + QLatin1Char(' ') + b.fehlertext + QLatin1Char(' ') + b.fehler;
    const QString alles = gezeigt.join(QLatin1Char('|'));
    EXPECT_TRUE(alles.contains(QStringLiteral("TFExportwwGrid._In_Historie_Speichern()"))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("Problem beim Protokollieren."))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("Die Daten wurden erfolgreich in die Zwischenablage exportiert.")));
    // The trigger fires before the insert, so neither the direct call nor the dialog leaves a row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EXPORT_HISTORIE")).toInt(), 0);
}
