/*
 * Runs the CSV export dialog and its settings module against a test database. The fixture creates
 * a table with three records and opens a query on it that belongs to a window object, since the
 * dialog files its settings under window, query and user. The tests change the settings list, call
 * the dialog's commands and then compare the written files, the stored rows, the message boxes and
 * the error reports. Answers for message boxes are queued before the call that opens them.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"

#include "core/globals.h"
#include "output/export/datadatenexport.h"
#include "output/export/datenexport.h"
#include "output/export/exportaufrufe.h"
#include "output/testing/outputtest.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"

// the window that owns the list's query
class TFArtListe : public QObject {
    Q_OBJECT
};

namespace {

class DatenExportTest : public OutputTest {
protected:
    void SetUp() override
    {
        // Comes first because exec, m_db and m_tr used below belong to the base class.
        OutputTest::SetUp();
        // Seven visible fields cover the kinds of cells: whole number, part number, text, memo,
        // floating point, amount and timestamp. INTERN is the eighth and is hidden by oeffnen.
        exec(QStringLiteral("CREATE TABLE CSV_TEST (NR INTEGER, ARTIKELNR VARCHAR(20), BEZEICHNUNG VARCHAR(60), "
                            "BEMERKUNG BLOB SUB_TYPE TEXT, PREIS DOUBLE PRECISION, BETRAG NUMERIC(15,2), "
                            "DATUM TIMESTAMP, INTERN VARCHAR(10))"));
        // Double quotes, an apostrophe, a line break, a semicolon and braces are the characters
        // that could break a CSV cell.
        exec(QStringLiteral("INSERT INTO CSV_TEST VALUES (1, '4711', 'Welle \"lang\" 20''er', 'Zeile 1' || "
                            "ASCII_CHAR(13) || ASCII_CHAR(10) || 'Zeile 2; mit {Klammer}', 12.5, 5.99, "
                            "'2016-01-01 10:00:00', 'x')"));
        // Brings a part number with a leading zero and null values in a memo and in a number.
        exec(QStringLiteral("INSERT INTO CSV_TEST VALUES (2, '0815', 'Mutter', NULL, NULL, 1234.5, "
                            "'2026-03-02 08:05:09', 'y')"));
        // Brings an RTF memo with an escaped umlaut and a paragraph, characters beyond ASCII, a
        // negative amount, and nulls in the part number and the date.
        exec(QString::fromUtf8("INSERT INTO CSV_TEST VALUES (3, NULL, 'Ölwanne € ü', "
                               "'{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Fett \\''e4rger\\par neu}', "
                               "76.125, -3, NULL, 'z')"));
        Aktuelles_Benutzerverzeichnis = arbeitsordner(QStringLiteral("export"));
        // The owner and the object name matter: the dialog derives FormularName from the owner's
        // class and DatasetName from the name of the query.
        m_query = new mv::db::Query(m_db.get(), m_tr.get(), &m_fenster);
        m_query->setObjectName(QStringLiteral("qryArtikel"));
        oeffnen(QStringLiteral("select * from CSV_TEST order by NR"));
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp ended early. The query is closed before the base
        // class takes down its own part.
        if (m_query)
            m_query->close();
        delete dataDatenExport;
        OutputTest::TearDown();
    }
    // Replaces the statement and hides INTERN again. findField is used because a statement may
    // lack that field, and the result is tested for null.
    void oeffnen(const QString& sql)
    {
        m_query->close();
        m_query->setSql(sql);
        m_query->open();
        if (mv::db::Field* f = m_query->findField(QStringLiteral("INTERN")))
            f->setVisible(false);
    }
    // Runs the show step directly, without a modal loop. Quelle has to be set before it, otherwise
    // the step reports a missing dataset, as the last test shows.
    std::unique_ptr<TFDatenExport> dialog()
    {
        std::unique_ptr<TFDatenExport> d(mv::vcl::createForm<TFDatenExport>());
        d->Quelle = m_query;
        d->FQuorForm_MVShow();
        return d;
    }
    // Gives the settings as "NR:J" or "NR:N" in list order, so that one comparison covers both
    // order and ticks. The current row is restored, because tests go on working with it.
    QStringList feldnamen(TFDatenExport& d)
    {
        QStringList l;
        mv::db::MemoryDataSet* m = d.Einstellungen();
        const int merk = m->recNo();
        for (m->first(); !m->eof(); m->next())
            l << m->fieldByName(QStringLiteral("FELDNAME")).asString() + QStringLiteral(":")
                     + m->fieldByName(QStringLiteral("EXPORT")).asString();
        m->setRecNo(merk);
        return l;
    }
    // the settings row of a field becomes current
    void gehe(TFDatenExport& d, const QString& feld)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(d.Einstellungen()->locate(QStringLiteral("FELDNAME"), feld));
    }
    // Leaves the row of feld as the current one.
    void setze(TFDatenExport& d, const QString& feld, const QString& spalte, const QString& wert)
    {
        gehe(d, feld);
        d.Einstellungen()->edit();
        d.Einstellungen()->fieldByName(spalte).setAsString(wert);
        d.Einstellungen()->post();
    }
    QByteArray lies(const QString& datei)
    {
        QFile f(datei);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
        // file that does not open is recorded as a failure with its name.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(datei);
        return f.readAll();
    }

    TFArtListe m_fenster;
    mv::db::Query* m_query = nullptr;
};

} // namespace

TEST_F(DatenExportTest, FileEqualsTheReferenceByteForByte)
{
    // The object name differs from the class name, so the check of FormularName proves that the
    // class name is used.
    m_fenster.setObjectName(QStringLiteral("FArtListe"));
    auto d = dialog();
    EXPECT_EQ(d->FormularName, QStringLiteral("TFARTLISTE"));
    EXPECT_EQ(d->DatasetName, QStringLiteral("QRYARTIKEL"));
    // a first export: every visible field in field order, ticked, titled
    EXPECT_EQ(feldnamen(*d), (QStringList{"NR:J", "ARTIKELNR:J", "BEZEICHNUNG:J", "BEMERKUNG:J", "PREIS:J",
                                          "BETRAG:J", "DATUM:J"}));
    EXPECT_EQ(d->edtZieldatei->text(), Aktuelles_Benutzerverzeichnis + QStringLiteral("/Export.csv"));

    setze(*d, QStringLiteral("NR"), QStringLiteral("EXPORT"), QStringLiteral("N"));
    setze(*d, QStringLiteral("ARTIKELNR"), QStringLiteral("TITEL"), QStringLiteral("Artikel-~nummer"));
    setze(*d, QStringLiteral("BEZEICHNUNG"), QStringLiteral("TITEL"), QStringLiteral("  "));
    setze(*d, QStringLiteral("BETRAG"), QStringLiteral("TITEL"), QStringLiteral("Betrag~(€)"));
    setze(*d, QStringLiteral("BETRAG"), QStringLiteral("FORMAT"), QStringLiteral("%8.2m"));
    setze(*d, QStringLiteral("PREIS"), QStringLiteral("FORMAT"), QStringLiteral("%15.2f"));
    setze(*d, QStringLiteral("DATUM"), QStringLiteral("FORMAT"), QStringLiteral("dd.mm.yyyy hh.nn.ss"));
    gehe(*d, QStringLiteral("BETRAG"));
    // BETRAG stood sixth, behind PREIS. One step up makes it fifth, and it has to stay the current
    // row so that repeated moves act on the same field.
    d->_Verschieben(-1);
    EXPECT_EQ(d->Einstellungen()->fieldByName(QStringLiteral("FELDNAME")).asString(), QStringLiteral("BETRAG"));
    EXPECT_EQ(d->Einstellungen()->fieldByName(QStringLiteral("LFDNR")).asInteger(), 5);

    // The extension in capitals shows that the check for CSV files ignores case.
    d->edtZieldatei->setText(Aktuelles_Benutzerverzeichnis + QStringLiteral("/Artikel.CSV"));
    d->_SaveAsCSV();
    const QByteArray ist = lies(Aktuelles_Benutzerverzeichnis + QStringLiteral("/Artikel.CSV"));
    const QByteArray soll = lies(QStringLiteral(MV_EXPORT_TESTDATEN "/export_referenz.csv"));
    // Comparing raw bytes covers encoding, line ends and padding as well; on a mismatch the
    // written content is printed.
    EXPECT_EQ(ist, soll) << ist.toStdString();
    EXPECT_TRUE(d->btnDateiOeffnen->isEnabled());
    EXPECT_TRUE(d->lblAktion->text().startsWith(QStringLiteral("Die Daten wurden erfolgreich exportiert in Datei\r\n")));
    EXPECT_TRUE(berichte().isEmpty());
    // the export never changes the database
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT")).toInt(), 0);
}

TEST_F(DatenExportTest, StoredSettingsComeBackForTheSameUserOnly)
{
    {
        // The inner block destroys this dialog before the next one is created, so the later one
        // can get the settings only from the database.
        auto d = dialog();
        setze(*d, QStringLiteral("NR"), QStringLiteral("EXPORT"), QStringLiteral("N"));
        setze(*d, QStringLiteral("PREIS"), QStringLiteral("TITEL"), QStringLiteral("Preis"));
        // The blanks around the format are there on purpose: the stored value is expected without
        // them.
        setze(*d, QStringLiteral("PREIS"), QStringLiteral("FORMAT"), QStringLiteral(" %15.1f "));
        gehe(*d, QStringLiteral("DATUM"));
        // Two steps take DATUM from place 7 to place 5, past BETRAG and PREIS. The new order has
        // to come back from the database further down.
        d->_Verschieben(-1);
        d->_Verschieben(-1);
        d->_Einstellungen_Speichern();
        EXPECT_GT(d->MappingKey, 0);
        // a second store writes over the same rows
        setze(*d, QStringLiteral("BEZEICHNUNG"), QStringLiteral("TITEL"), QStringLiteral("Name"));
        d->_Einstellungen_Speichern();
    }
    // Two stores leave one head row and seven column rows, so the second has replaced the first
    // and not added to it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT_SPALTEN")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("select FORMAT from DATENEXPORT_SPALTEN where FELDNAME = 'PREIS'")).toString(),
              QStringLiteral("%15.1f"));
    EXPECT_EQ(scalar(QStringLiteral("select TITEL from DATENEXPORT_SPALTEN where FELDNAME = 'BEZEICHNUNG'")).toString(),
              QStringLiteral("Name"));

    // a field added to the query shows up at the end, ticked; a removed one
    // stays in the list and is skipped
    oeffnen(QStringLiteral("select NR, ARTIKELNR, BEZEICHNUNG, PREIS, DATUM, INTERN, 'neu' as NEUFELD from CSV_TEST"));
    {
        auto d = dialog();
        // BEMERKUNG and BETRAG keep their places although the new statement no longer selects
        // them. Seven rows were stored, so NEUFELD follows with number 8. INTERN is selected but
        // hidden and therefore does not appear.
        EXPECT_EQ(feldnamen(*d), (QStringList{"NR:N", "ARTIKELNR:J", "BEZEICHNUNG:J", "BEMERKUNG:J", "DATUM:J",
                                              "PREIS:J", "BETRAG:J", "NEUFELD:J"}));
        gehe(*d, QStringLiteral("NEUFELD"));
        EXPECT_EQ(d->Einstellungen()->fieldByName(QStringLiteral("LFDNR")).asInteger(), 8);
        d->cbLeerzeile->setChecked(false);
        d->edtZieldatei->setText(Aktuelles_Benutzerverzeichnis + QStringLiteral("/a.csv"));
        d->_SaveAsCSV();
        const QList<QByteArray> zeilen = lies(Aktuelles_Benutzerverzeichnis + QStringLiteral("/a.csv")).split('\n');
        // NR is missing because it is unticked, BEMERKUNG and BETRAG because the query lacks them.
        // Splitting at LF leaves the CR at the end of each line.
        EXPECT_EQ(zeilen[0], QByteArray("\"ARTIKELNR\";\"Name\";\"DATUM\";\"Preis\";\"NEUFELD\";\r"));
        // the data follows the header directly
        EXPECT_TRUE(zeilen[1].startsWith("=\"4711\";\"Welle"));
        // The stored format %15.1f pads 12,5 with eleven blanks to 15 characters. Inside a line
        // the padding stays; only blanks at the line's start are trimmed away.
        EXPECT_TRUE(zeilen[1].endsWith(";           12,5;\"neu\";\r")) << zeilen[1].toStdString();
        // storing again keeps the new field too
        d->_Einstellungen_Speichern();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT_SPALTEN")).toInt(), 8);

    // another user starts with the defaults
    Aktuelle_Benutzernummer = 9;
    auto d = dialog();
    // -1 stands for no stored settings. The first user had stored NR as unticked, so a ticked NR
    // shows that nothing was taken over from there.
    EXPECT_EQ(d->MappingKey, -1);
    EXPECT_EQ(feldnamen(*d).first(), QStringLiteral("NR:J"));
}

TEST_F(DatenExportTest, DeletingTheSettingsStoresTheDefaultsAgain)
{
    auto d = dialog();
    setze(*d, QStringLiteral("NR"), QStringLiteral("EXPORT"), QStringLiteral("N"));
    d->_Einstellungen_Speichern();
    const int key = d->MappingKey;
    // Answering No must leave the seven stored column rows untouched.
    m_boxen->answer(mv::vcl::mrNo);
    d->_Einstellungen_Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT_SPALTEN")).toInt(), 7);
    m_boxen->answer(mv::vcl::mrYes);
    d->_Einstellungen_Loeschen();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("wirklich löschen?")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT_SPALTEN")).toInt(), 0);
    // Deleting removes the column rows but keeps the head row and its key. The next store
    // therefore fills the same key again, and the count of head rows stays at one.
    EXPECT_EQ(d->MappingKey, key);
    EXPECT_EQ(feldnamen(*d).first(), QStringLiteral("NR:J"));
    d->_Einstellungen_Speichern();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT_SPALTEN where DATENEXPORT_NUMMER = %1")
                         .arg(key))
                  .toInt(),
              7);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT")).toInt(), 1);
}

TEST_F(DatenExportTest, ListCommands)
{
    auto d = dialog();
    d->_Alle_Auswaehlen(false);
    EXPECT_EQ(feldnamen(*d).filter(QStringLiteral(":J")).size(), 0);
    // Ticking all rows has to walk through the list; PREIS is made current first to show that the
    // position returns to it.
    gehe(*d, QStringLiteral("PREIS"));
    d->_Alle_Auswaehlen(true);
    EXPECT_EQ(feldnamen(*d).filter(QStringLiteral(":N")).size(), 0);
    EXPECT_EQ(d->Einstellungen()->fieldByName(QStringLiteral("FELDNAME")).asString(), QStringLiteral("PREIS"));
    // the first row does not move up, the last not down
    d->Einstellungen()->first();
    d->_Verschieben(-1);
    EXPECT_EQ(feldnamen(*d).first(), QStringLiteral("NR:J"));
    d->Einstellungen()->last();
    d->_Verschieben(1);
    EXPECT_EQ(feldnamen(*d).last(), QStringLiteral("DATUM:J"));
    // The refused move has left DATUM as the current row, so this step swaps it with BETRAG, which
    // becomes the last.
    d->_Verschieben(-1);
    EXPECT_EQ(feldnamen(*d).last(), QStringLiteral("BETRAG:J"));
    EXPECT_EQ(d->Einstellungen()->fieldByName(QStringLiteral("FELDNAME")).asString(), QStringLiteral("DATUM"));
    // the grid mirrors the list; the tick of a row is switched in the grid, an
    // unticked row is silver
    mv::comp::TwowDBGrid* g = d->grdEinstellungen;
    EXPECT_EQ(g->Count(), 7);
    // Calls the grid's colour handler by hand for one row. The pen starts out black, so black in
    // the result means that the handler left it unchanged; DisplayIndex tells the handler which
    // row is meant.
    auto farbe = [g](int zeile) {
        QBrush b;
        QPen stift(Qt::black);
        QFont f;
        bool kontrast = false;
        g->DataLink().DisplayIndex = zeile;
        g->OnCalcCellColors(*g, *g->Columns().ColumnByName(QStringLiteral("FELDNAME")), b, stift, f, kontrast);
        return stift.color();
    };
    EXPECT_EQ(farbe(0), QColor(Qt::black));
    // The tick is switched in the grid, but the check reads the settings list, so the change has
    // to travel from the grid to the list.
    g->SetIndex(0);
    ASSERT_TRUE(g->ToggleCheckBox(*g->Columns().ColumnByName(QStringLiteral("EXPORT"))));
    EXPECT_EQ(feldnamen(*d).first(), QStringLiteral("NR:N"));
    EXPECT_EQ(farbe(0), QColor(192, 192, 192));
    EXPECT_EQ(farbe(1), QColor(Qt::black));
    // titles are typed in place; the format shows its choice's text
    g->SetIndex(1);
    g->SetAsString(QStringLiteral("TITEL"), QStringLiteral("Bezeichnung"));
    // No cell editor runs here, so the write handler is called directly to carry the text into the
    // list. The check reads the list's current row, which must have followed SetIndex(1).
    g->OnWriteData(*g, *g->Columns().ColumnByName(QStringLiteral("TITEL")));
    EXPECT_EQ(d->Einstellungen()->fieldByName(QStringLiteral("TITEL")).asString(), QStringLiteral("Bezeichnung"));
}

TEST_F(DatenExportTest, AFailedReadOfTheSettingsIsReportedAndEndsItsTransaction)
{
    // A head row with one column row is needed, so that the read has a record to copy and comes
    // upon the missing fields.
    exec(QStringLiteral("insert into DATENEXPORT (NUMMER, USERNR, FORMULARNAME, DATASETNAME) "
                         "values (7, 1, 'TFARTLISTE', 'QRYARTIKEL')"));
    exec(QStringLiteral("insert into DATENEXPORT_SPALTEN (NUMMER, DATENEXPORT_NUMMER, LFDNR, FELDNAME) "
                         "values (1, 7, 1, 'NR')"));
    T_dataDatenExport modul;
    // a list without the settings' fields cannot take the stored column
    mv::db::MemoryDataSet liste;
    liste.addFieldDef(QStringLiteral("NUMMER"), mv::db::FieldType::Integer);
    liste.open();
    int hoechste = -1;
    const TErgebnis<> r = modul._Get_Mapping(7, liste, hoechste);
    // The error comes back as a value: a plain message for the user and, apart from it, a detail
    // text with the cause.
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Exporteinstellungen."));
    EXPECT_FALSE(r.Detail().isEmpty());
    // the module shows nothing: the window does
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // The error path has to clean up as well: the read transaction is ended and the list's
    // controls are not left disabled.
    EXPECT_FALSE(modul.IBTrans_Lesen->active());
    EXPECT_FALSE(liste.controlsDisabled());
}

// The stored key cannot be read when the window opens: the window shows
// the fault under the routine's name, and "Einstellungen speichern" then
// stores nothing, where it would have stored a second key beside the one
// it could not read.
TEST_F(DatenExportTest, AKeyThatCannotBeReadIsShownAndNotStoredTwice)
{
    exec(QStringLiteral("insert into DATENEXPORT (NUMMER, USERNR, FORMULARNAME, DATASETNAME) "
                        "values (3, 7, 'TFARTLISTE', 'QRYARTIKEL')"));
    // Renaming the column makes the query for the key fail while the table and its row remain.
    exec(QStringLiteral("alter table DATENEXPORT alter column DATASETNAME to DATASET_ALT"));
    auto d = dialog();
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataDatenExport._Get_Mapping_Key()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Ermitteln der Exporteinstellungen.")))
        << berichte().first().fehler.toStdString();
    // the defaults are offered all the same
    EXPECT_EQ(feldnamen(*d).first(), QStringLiteral("NR:J"));

    // With the column back, a store could reach the table again. The unchanged counts below
    // therefore come from the dialog remembering the failed read, not from another database error.
    exec(QStringLiteral("alter table DATENEXPORT alter column DATASET_ALT to DATASETNAME"));
    // A real click covers the button's connection too, which a direct call of the method would
    // miss.
    QTest::mouseClick(d->btnEinstellungenSpeichern, Qt::LeftButton);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DATENEXPORT_SPALTEN")).toInt(), 0);
    // Still the one report from opening the window: the click adds neither a report nor a message
    // box.
    EXPECT_EQ(berichte().size(), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(DatenExportTest, ChecksBeforeWriting)
{
    auto d = dialog();
    const QString ordner = Aktuelles_Benutzerverzeichnis;
    struct Fall {
        QString datei;
        QString meldung;
    };
    // A blank name, a missing folder and a wrong extension each stop the export with a message of
    // their own. The folder exists in the third case, so only the extension can be the reason
    // there.
    const QList<Fall> faelle{
        {QStringLiteral("  "), QStringLiteral("Bitte geben Sie eine Zieldatei an.")},
        {ordner + QStringLiteral("/fehlt/a.csv"), QStringLiteral("Das Zielverzeichnis ist nicht vorhaden.")},
        {ordner + QStringLiteral("/a.txt"), QStringLiteral("Bitte wählen Sie eine gültige CSV-Datei.")},
    };
    for (const Fall& f : faelle) {
        d->edtZieldatei->setText(f.datei);
        d->_SaveAsCSV();
        EXPECT_TRUE(m_boxen->last().text.startsWith(f.meldung)) << qPrintable(f.datei);
    }
    // A refused name must not leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/a.txt")));
    // an existing file is overwritten only after Yes
    QFile alt(ordner + QStringLiteral("/b.csv"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    // Closed before the export, so that the old content is on disk and the file is no longer held
    // open.
    alt.close();
    d->edtZieldatei->setText(ordner + QStringLiteral("/b.csv"));
    m_boxen->answer(mv::vcl::mrNo);
    d->_SaveAsCSV();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Datenexport wurde abgebrochen."));
    EXPECT_EQ(lies(ordner + QStringLiteral("/b.csv")), QByteArray("alt"));
    m_boxen->answer(mv::vcl::mrYes);
    d->_SaveAsCSV();
    // The file now begins with the header's first title, so the old text was replaced and not
    // extended.
    EXPECT_TRUE(lies(ordner + QStringLiteral("/b.csv")).startsWith("\"NR\";"));
}

TEST_F(DatenExportTest, EntryPoints)
{
    // a closed or empty source is refused
    mv::db::MemoryDataSet leer;
    leer.addFieldDef(QStringLiteral("A"), mv::db::FieldType::Integer);
    leer.open();
    // The source is open but has no records, which is enough for the refusal.
    _MemTable_Exportieren(&leer, QString());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es sind keine Daten zum Exportieren vorhanden."));

    // the dialog gets the source and the subject; the position comes back
    m_query->setRecNo(2);
    QString datei;
    // Takes the place of the modal loop: it receives the form that _Daten_Exportieren shows and
    // exports from it. The file name is copied out so that it can be checked after the call.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFDatenExport*>(&f);
        ASSERT_NE(d, nullptr);
        datei = d->edtZieldatei->text();
        d->_SaveAsCSV();
    });
    _Daten_Exportieren(m_query, QStringLiteral("Artikel_020326_101500"));
    // Taken out right after the call, because the lambda refers to the local variable datei and
    // must not be called once the test has ended.
    mv::vcl::Form::setModalDriver(nullptr);
    // The subject becomes the file name, with .csv added, in the user's folder. The first test
    // passes no subject and gets Export.csv.
    EXPECT_EQ(datei, Aktuelles_Benutzerverzeichnis + QStringLiteral("/Artikel_020326_101500.csv"));
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(m_query->recNo(), 2);

    // without a source the dialog reports and closes
    auto d = std::unique_ptr<TFDatenExport>(mv::vcl::createForm<TFDatenExport>());
    // Quelle is deliberately left unset, so the show step has no dataset to work with.
    d->FQuorForm_MVShow();
    // ASSERT ends the test here when there is no report, since the next lines read the first
    // entry.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte()[0].routine, QStringLiteral("TFDatenExport.FQuorForm_MVShow()"));
    EXPECT_EQ(berichte()[0].fehlertext, QStringLiteral("Dataset not assigned."));
}

#include "datenexport_test.moc"
