// The batch window, the batch list and the document dialog offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"
#include "schema/testing/testdatabase.h"
#include "stock/chargen/chargenfilter.h"
#include "stock/chargen/fchargen.h"
#include "stock/chargen/fchargenverwaltung.h"

namespace {

// Works the batch windows offscreen as a user would: a test fills the edit fields, calls the
// handler or clicks the button, and then checks the tables, the document folder and the messages
// shown. The fixture commits the master rows and points the document root at a folder of the test
// before a window is created. Message boxes are recorded and answered by m_boxen, and modal
// windows are run by a callback given to setModalDriver(), so no test waits for input. Both have
// to be prepared before the call that opens the box or window.
class ChargenFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The article lets the part check of the batch window pass, and the two classes carry the
        // masks seen in the file names below. After the restart the first batch number drawn is
        // 10001.
        for (const char* s : {
                 "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('WELLE-1', 'Welle')",
                 "insert into CHARGEN_DOK_KLASSEN (NUMMER, KLASSENNAME, DATEINAME_MASKE) values (1, 'Zeugnis', 'Zeugnis')",
                 "insert into CHARGEN_DOK_KLASSEN (NUMMER, KLASSENNAME, DATEINAME_MASKE) values (2, 'Pruefung', "
                 "'Pruefung')",
                 "alter sequence GEN_ALLGEMEIN_CHARGENNUMMER restart with 10000",
             })
            exec(QString::fromLatin1(s));
        // Uncommitted rows would stay invisible to any other transaction.
        transaktionFestschreiben(m_tr.get());
        m_root = mv::testing::ownTestDir();
        // The root is the test folder itself, so the files of batch 10001 lie in m_root/10001/.
        m_dg->Chargen_Dokumetenablage_Datei_Stammverzeichnis = m_root;
    }
    void TearDown() override
    {
        // The driver is set for the class, not for one window, so it would outlast the test. Some
        // drivers hold references to local variables of their test, which are gone by now.
        mv::vcl::Form::setModalDriver(nullptr);
        // Without a running event loop processEvents() leaves deferred deletions pending, so they
        // are sent explicitly. Deleting one object can post the next deletion, hence several
        // rounds, and this comes before the base fixture takes its own things down.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        StammdatenTest::TearDown();
    }
    static void schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Returns empty bytes when the file cannot be opened, so a missing file shows up as a failed
    // comparison and not as a crash.
    static QByteArray lesen(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString m_root;
};

TEST_F(ChargenFenster, AnUnsavedBatchWindowHandsBackNoNumberAndASavedOneItsOwn)
{
    // true opens the window for a new batch. The number is drawn and shown at once, but
    // Ergebnis_Chargennummer() stays at -1 until a save succeeds, so a caller cannot pick up a
    // batch that has no row.
    TFChargen* f = TFChargen::Create_Teil(nullptr, true, QStringLiteral("L-1"), QStringLiteral("A"),
                                          QStringLiteral("WELLE-1"), -1, 0, nullptr);
    f->show();
    EXPECT_EQ(f->Chargennummer(), 10001);
    EXPECT_EQ(f->edChargennummer->text(), QStringLiteral("10001"));
    EXPECT_EQ(f->Ergebnis_Chargennummer(), -1);

    // a supplier that does not exist refuses the save, nothing is written
    f->edLieferantennummer->setText(QStringLiteral("4711"));
    // Earlier messages are dropped so that the check below sees those of this save.
    m_boxen->clear();
    EXPECT_FALSE(f->_Eingaben_Speichern());
    EXPECT_TRUE(m_boxen->texts().contains(QStringLiteral("Der angegebene Lieferant existiert nicht.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN")), 0);
    // nor can a document be attached then: no dialog opens
    QStringList geoeffnet;
    // Notes the class of any modal window and cancels it. An empty list afterwards proves that
    // none was opened, which a plain cancel would not show.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        geoeffnet << d.className();
        d.setModalResult(mv::vcl::mrCancel);
    });
    // The supplier 4711 is still in the field, so the batch remains unsaved and the panel has no
    // stored batch to attach to.
    f->pnlDokumente->btnNeu->click();
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(f->Ergebnis_Chargennummer(), -1);

    // An empty supplier is allowed; only a number that is filled in has to exist.
    f->edLieferantennummer->clear();
    f->edBestellposition->setText(QStringLiteral("3"));
    ASSERT_TRUE(f->_Eingaben_Speichern());
    EXPECT_EQ(f->Ergebnis_Chargennummer(), 10001);
    f->cbGeloescht->setChecked(true);
    ASSERT_TRUE(f->_Eingaben_Speichern());  // now an update
    // One row after two saves shows that the second did not insert again. The order number left
    // empty is stored as -1, while the position 3 is kept without an order.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN where CHARGENNUMMER = 10001 and GELOESCHT = 'J' and "
                                    "BESTELLPOS = 3 and BESTELLNR = -1 and TEILENUMMER = 'WELLE-1' and "
                                    "CHARGENNUMMER_LIEFERANT = 'L-1'")),
              1);
    f->free();

    // opened for editing, the window loads the batch
    TFChargen* g = TFChargen::Create_Teil(nullptr, false, QString(), QString(), QString(), 10001, 1, nullptr);
    g->show();
    EXPECT_EQ(g->edBestellposition->text(), QStringLiteral("3"));
    EXPECT_TRUE(g->edBestellnummer->text().isEmpty());
    EXPECT_TRUE(g->cbGeloescht->isChecked());
    g->free();
}

TEST_F(ChargenFenster, TheRecordButtonsOfTheBaseGoThroughTheBatchChecks)
{
    // The positions 3 and 5 differ so that the field tells which batch is loaded.
    exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART, BESTELLPOS) values (1, 10001, "
                        "'WELLE-1', 'A', 3)"));
    exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART, BESTELLPOS) values (2, 10002, "
                        "'WELLE-1', 'A', 5)"));
    transaktionFestschreiben(m_tr.get());
    TFChargen* f = TFChargen::Create_Teil(nullptr, false, QString(), QString(), QString(), 10001, 1, nullptr);
    f->show();
    // The key of the base window is the batch number, not the row's NUMMER, which is 1 here.
    EXPECT_EQ(f->Schluessel(), QStringLiteral("10001"));
    EXPECT_FALSE(f->Geaendert());

    // "Abbrechen" shows the stored batch again
    f->edBestellposition->setText(QStringLiteral("7"));
    // Typing alone marks the record as changed. Abbrechen() fetches 3 from the stored row in place
    // of the 7 and takes the mark away.
    EXPECT_TRUE(f->Geaendert());
    f->Abbrechen();
    EXPECT_EQ(f->edBestellposition->text(), QStringLiteral("3"));
    EXPECT_FALSE(f->Geaendert());

    // "Speichern" refuses what the batch checks refuse and writes nothing
    f->edLieferantennummer->setText(QStringLiteral("4711"));
    m_boxen->clear();
    // A refused save leaves the input and the changed mark in place, so the user can correct the
    // field and save again.
    EXPECT_FALSE(f->Speichern());
    EXPECT_TRUE(m_boxen->texts().contains(QStringLiteral("Der angegebene Lieferant existiert nicht.")));
    EXPECT_TRUE(f->Geaendert());
    f->edLieferantennummer->clear();
    f->edBestellposition->setText(QStringLiteral("8"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_FALSE(f->Geaendert());
    // anzahl() returns the number the statement selects, so here it gives the stored position
    // itself and not a row count.
    EXPECT_EQ(anzahl(QStringLiteral("select BESTELLPOS from CHARGEN where CHARGENNUMMER = 10001")), 8);

    // another batch loaded into the open window
    ASSERT_TRUE(f->Laden(QStringLiteral("10002")));
    EXPECT_EQ(f->edChargennummer->text(), QStringLiteral("10002"));
    EXPECT_EQ(f->edBestellposition->text(), QStringLiteral("5"));
    EXPECT_EQ(f->Chargennummer(), 10002);

    // closing drops unsaved input without a question, as it always did
    f->edBestellposition->setText(QStringLiteral("9"));
    m_boxen->clear();
    // The 9 typed before is lost: no message appears and the table still holds 5.
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select BESTELLPOS from CHARGEN where CHARGENNUMMER = 10002")), 5);
}

TEST_F(ChargenFenster, TheDocumentDialogCopiesRenamesOnAClassChangeAndNeverOverwrites)
{
    exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART) values (1, 10001, "
                        "'WELLE-1', 'A')"));
    transaktionFestschreiben(m_tr.get());
    const QString quelle = QDir(m_root).filePath(QStringLiteral("abc.pdf"));
    schreiben(quelle, "zeugnis");
    const QString ordner = m_root + QStringLiteral("/10001/");

    // The last two arguments are 0, 0 for a new document; further down 1 and a row number open a
    // stored one.
    auto* d = mv::vcl::createForm<TFChargenDokBearbeiten>(nullptr, 10001, 0, 0);
    ASSERT_EQ(d->cbKlasse->count(), 2);
    // The entry is looked up by its text, as its place in the box does not follow the class
    // number.
    d->Klasse_Waehlen(d->cbKlasse->findText(QStringLiteral("Zeugnis")));
    // The field shows the name the file will be stored under, built from the batch number, the
    // mask of the chosen class and abc.pdf, not the path of the source.
    d->_Datei_Setzen(quelle);
    EXPECT_EQ(d->edDateiname->text(), QStringLiteral("CHR10001_Zeugnis_abc.pdf"));
    EXPECT_TRUE(d->cbErfassung->isChecked());
    d->Uebernehmen();
    EXPECT_TRUE(d->Dateifehler.isEmpty()) << d->Dateifehler.toStdString();
    EXPECT_EQ(lesen(ordner + QStringLiteral("CHR10001_Zeugnis_abc.pdf")), "zeugnis");
    // There is a single row so far, so the statement gives its number, which is needed to open the
    // document again.
    const int nr = anzahl(QStringLiteral("select NUMMER from CHARGEN_DOKUMENTE"));
    ASSERT_GT(nr, 0);

    // the class of the stored document changes: its file is renamed
    auto* e = mv::vcl::createForm<TFChargenDokBearbeiten>(nullptr, 10001, 1, nr);
    EXPECT_EQ(e->edDateiname->text(), QStringLiteral("CHR10001_Zeugnis_abc.pdf"));
    // The class change first alters the name in the field, from CHR10001_Zeugnis_abc.pdf to
    // CHR10001_Pruefung_abc.pdf. The file and the row are compared after Uebernehmen().
    e->Klasse_Waehlen(e->cbKlasse->findText(QStringLiteral("Pruefung")));
    EXPECT_EQ(e->edDateiname->text(), QStringLiteral("CHR10001_Pruefung_abc.pdf"));
    e->Uebernehmen();
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("CHR10001_Zeugnis_abc.pdf")));
    EXPECT_EQ(lesen(ordner + QStringLiteral("CHR10001_Pruefung_abc.pdf")), "zeugnis");
    // Name and class have to change together in the row, otherwise it would point to a file that
    // no longer exists under that name.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN_DOKUMENTE where DATEINAME = "
                                    "'CHR10001_Pruefung_abc.pdf' and DOKUMENT_KLASSE_NR = 2")),
              1);

    // another abc.pdf of the same class: the row is stored, the file in
    // the folder stays and the failure is told
    QDir().mkpath(m_root + QStringLiteral("/neu"));
    const QString andere = m_root + QStringLiteral("/neu/abc.pdf");
    schreiben(andere, "fremd");
    auto* n = mv::vcl::createForm<TFChargenDokBearbeiten>(nullptr, 10001, 0, 0);
    n->Klasse_Waehlen(n->cbKlasse->findText(QStringLiteral("Pruefung")));
    // The source lies in another folder but has the same bare name and class, so it also leads to
    // CHR10001_Pruefung_abc.pdf, which the first document occupies.
    n->_Datei_Setzen(andere);
    m_boxen->clear();
    n->Uebernehmen();
    EXPECT_FALSE(n->Dateifehler.isEmpty());
    // One box for the failed copy; the same failure can be read from Dateifehler afterwards.
    EXPECT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(lesen(ordner + QStringLiteral("CHR10001_Pruefung_abc.pdf")), "zeugnis");
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN_DOKUMENTE")), 2);
}

TEST_F(ChargenFenster, WithoutRootFolderNoDocumentCanBeAttached)
{
    // The root has to be cleared before the dialog is created: the message and the disabled button
    // are already there without any further call.
    m_dg->Chargen_Dokumetenablage_Datei_Stammverzeichnis.clear();
    m_boxen->clear();
    auto* d = mv::vcl::createForm<TFChargenDokBearbeiten>(nullptr, 10001, 0, 0);
    EXPECT_FALSE(d->btnUebernehmen->isEnabled());
    EXPECT_TRUE(m_boxen->texts().join('|').contains(QStringLiteral("Es wurde kein Stammverzeichnis")));
    d->free();
}

TEST_F(ChargenFenster, TheBatchListFiltersByBoundValuesAndHandsBackThePick)
{
    // Three batches share the part WELLE-1, one of them deleted, and the fourth is a material.
    // This lets the part filter and the deleted filter be told apart by the row count.
    for (const char* s : {
             "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART) values (1, 10001, 'WELLE-1', 'A')",
             "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART) values (2, 10002, 'WELLE-1', 'A')",
             "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART, GELOESCHT) values (3, 10003, "
             "'WELLE-1', 'A', 'J')",
             "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART) values (4, 10004, '7', 'M')",
         })
        exec(QString::fromLatin1(s));
    transaktionFestschreiben(m_tr.get());
    auto* l = mv::vcl::createForm<TFChargenListe>(nullptr);
    l->_Setze_Filter_TeileNr(QStringLiteral("WELLE-1"));
    l->_Chargen_Auflisten(true);
    // Of the three WELLE-1 batches the deleted 10003 is left out, and the highest number comes
    // first. The stored kind A is shown as the word Artikel.
    ASSERT_EQ(l->grd_Chargen->Count(), 2);
    EXPECT_EQ(l->grd_Chargen->GetAsStringByIndex(0, QStringLiteral("CHARGENNUMMER")), QStringLiteral("10002"));
    EXPECT_EQ(l->grd_Chargen->GetAsStringByIndex(0, QStringLiteral("TEILEART")), QStringLiteral("Artikel"));
    // The box takes effect with the next listing; the part filter is still set, so 3 and not 4
    // rows follow.
    l->cbGeloeschte->setChecked(true);
    l->_Chargen_Auflisten(false);
    EXPECT_EQ(l->grd_Chargen->Count(), 3);
    // a batch filter that is no number finds nothing and changes nothing
    l->edChargennummer->setText(QStringLiteral("1) or (1=1"));
    l->_Chargen_Auflisten(false);
    EXPECT_EQ(l->grd_Chargen->Count(), 0);
    l->edChargennummer->setText(QStringLiteral("10001"));
    l->_Chargen_Auflisten(false);
    // One row is left, which makes it the current one that the button below hands back.
    ASSERT_EQ(l->grd_Chargen->Count(), 1);
    // Stands in for the user and clicks the button once the window runs modally. The cast holds
    // because the list is the only window opened modally from here on in this test.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) { static_cast<TFChargenListe&>(f).btnUebernehmen->click(); });
    l->showModal();
    EXPECT_FALSE(l->Abgebrochen);
    EXPECT_EQ(l->ChargenNr, 10001);
    // No error report may have been collected on the way, not even by the filter that was no
    // number; if there is one, its text is printed.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

TEST_F(ChargenFenster, TheSearchFiltersWithBoundValuesAndShowsTheBatchDocuments)
{
    // Supplier 70001 has a master record and 70002 has none, and 10003 is deleted. WELLE-1 and
    // WELLE-10 separate the exact search from the pattern search.
    for (const char* s : {
             "insert into LIEFERST (NUMMER, LIEFNR, SUCHNAME) values (1, 70001, 'STAHLHANDEL')",
             "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART, LIEFERANTNR, CHARGENNUMMER_LIEFERANT) "
             "values (1, 10001, 'WELLE-1', 'A', 70001, 'S-1')",
             "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART, LIEFERANTNR) values (2, 10002, "
             "'WELLE-10', 'A', 70002)",
             "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART, GELOESCHT) values (3, 10003, '7', 'M', "
             "'J')",
             "insert into CHARGEN_DOKUMENTE (NUMMER, CHARGENNUMMER, DOKUMENT_KLASSE_NR, DATEINAME) values (1, 10001, 1, "
             "'CHR10001_Zeugnis_a.pdf')",
         })
        exec(QString::fromLatin1(s));
    transaktionFestschreiben(m_tr.get());
    auto* f = mv::vcl::createForm<TFChargenVerwaltung>(nullptr);
    // With empty filters the two batches not deleted are listed, the highest number first, so
    // 10002 is row 0 and 10001 is row 1.
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Chargen->Count(), 2);
    // Reads the grid at the moment of the call, so it shows the result of the latest search.
    const auto zelle = [f](int zeile, const char* feld) {
        return f->grd_Chargen->GetAsStringByIndex(zeile, QLatin1String(feld));
    };
    EXPECT_EQ(zelle(0, "CHARGENNUMMER"), QStringLiteral("10002"));
    // A batch whose supplier has no master record stays in the list with this text instead of
    // dropping out of it.
    EXPECT_EQ(zelle(0, "LIEFERANTNAME"), QStringLiteral("<Lieferant nicht gefunden>"));
    EXPECT_EQ(zelle(1, "LIEFERANTNAME"), QStringLiteral("STAHLHANDEL"));
    EXPECT_TRUE(zelle(1, "BESTELLNR").isEmpty());  // no order: -1 shown empty

    // Without a wildcard the part must match exactly, so WELLE-10 is not found.
    f->edTeilenummer->setText(QStringLiteral("WELLE-1"));
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Chargen->Count(), 1);
    // its documents below
    EXPECT_EQ(f->pnlDokumente->grdDokumente->rowCount(), 1);
    EXPECT_EQ(f->pnlDokumente->lblTitel->text(), QStringLiteral("Dokumente zu Chargennummer 10001"));

    // The percent sign turns the value into a pattern, which brings WELLE-10 back.
    f->edTeilenummer->setText(QStringLiteral("WELLE-1%"));
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Chargen->Count(), 2);
    // The part filter must go first, and deleted batches are let in, so that all three rows are in
    // reach and the empty result below is due to the delivery note text alone.
    f->Filter_Loeschen();
    f->cbGeloeschte->setChecked(true);
    // The quotes belong to the value being searched for. No batch has such a delivery note number,
    // so nothing is found.
    f->edLieferscheinnummer->setText(QStringLiteral("x' or '1'='1"));
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Chargen->Count(), 0);
    f->edLieferscheinnummer->clear();
    // The inserts give no date, so the rows carry the one the database set, today. A start of
    // tomorrow therefore excludes them.
    f->edVon->setText(QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Chargen->Count(), 0);
    f->edVon->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // Start and end on the same day still find the three batches, so the end date includes its
    // whole day.
    f->edBis->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Chargen->Count(), 3);
    f->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

TEST_F(ChargenFenster, DroppingTwoFilesOffersOnlyTheFirst)
{
    exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART) values (1, 10001, "
                        "'WELLE-1', 'A')"));
    transaktionFestschreiben(m_tr.get());
    const QString a = QDir(m_root).filePath(QStringLiteral("a.pdf"));
    const QString b = QDir(m_root).filePath(QStringLiteral("b.pdf"));
    schreiben(a, "a");
    schreiben(b, "b");
    // The panel is created without an owner, so the test has to free it itself at the end.
    auto* p = new TFChargenDokumente(nullptr);
    // Folder and stored name are built from this number, so it is set before files are dropped.
    p->_Setze_Chargennummer(10001);
    QString dialogDatei;
    // Plays the user in the document dialog: it notes the proposed name, takes the first class and
    // applies. Other windows are ignored by the cast.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        if (auto* d = qobject_cast<TFChargenDokBearbeiten*>(&f)) {
            // Read before a class is chosen, so the name has no mask yet: CHR10001_a.pdf. Choosing
            // entry 0, which is Pruefung, then makes it CHR10001_Pruefung_a.pdf.
            dialogDatei = d->edDateiname->text();
            d->Klasse_Waehlen(0);
            d->Uebernehmen();
        }
    });
    m_boxen->clear();
    // The answer is laid down in advance, because the question is asked inside Dateien_Ablegen().
    m_boxen->answer(mv::vcl::mrYes);
    p->Dateien_Ablegen({a, b});
    // The hint that only one document is possible and the question about a.pdf share one box, so
    // one answer is enough.
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_boxen->texts().first().startsWith(QStringLiteral("Es kann derzeit nur ein Dokument zugeordnet werden.")));
    EXPECT_TRUE(m_boxen->texts().first().contains(QStringLiteral("a.pdf")));
    EXPECT_EQ(dialogDatei, QStringLiteral("CHR10001_a.pdf"));
    // One new row shows that b.pdf was not attached and that the panel reloads its list after the
    // dialog.
    EXPECT_EQ(p->grdDokumente->rowCount(), 1);
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("/10001/CHR10001_Pruefung_a.pdf")));
    // declined: nothing attached
    m_boxen->answer(mv::vcl::mrNo);
    // The driver is still set and would attach b.pdf if the dialog opened, so the unchanged row
    // count shows that the "no" ended it before that.
    p->Dateien_Ablegen({b});
    EXPECT_EQ(p->grdDokumente->rowCount(), 1);
    p->free();
}

} // namespace

namespace {

// the conditions both batch lists share: a text as an exact value or, with
// wildcards (also the program's jokers), as a pattern; the part kind only
// for articles and materials; deleted batches only on request
TEST_F(ChargenFenster, TheSharedBatchFiltersBindTheirValues)
{
    // With this switch on, the jokers count as well: the star becomes a percent sign and the
    // question mark an underscore, as in WEL* to WEL%.
    m_dg->EXCELJOKERBERUECKSICHTIGEN = true;
    struct Fall {
        const char* text;
        const char* sql;
        const char* wert;
    };
    // An empty text adds neither condition nor value, marked by nullptr. Blanks around the text
    // are cut off, and a single percent sign or underscore is enough to switch from "=" to "like".
    for (const Fall& f : {Fall{"", "", nullptr}, Fall{"  WELLE-1 ", "  and (chn.TEILENUMMER = :cTeileNr)", "WELLE-1"},
                          Fall{"WELLE%", "  and (chn.TEILENUMMER like :cTeileNr)", "WELLE%"},
                          Fall{"W_LLE", "  and (chn.TEILENUMMER like :cTeileNr)", "W_LLE"},
                          Fall{"WEL*", "  and (chn.TEILENUMMER like :cTeileNr)", "WEL%"},
                          Fall{"W?LLE", "  and (chn.TEILENUMMER like :cTeileNr)", "W_LLE"}}) {
        // Text and values start empty for each case, so the comparison sees the one condition
        // added here.
        QString sql;
        QVariantMap werte;
        _Chargen_Text_Filter(sql, werte, "TEILENUMMER", "cTeileNr", QString::fromLatin1(f.text));
        EXPECT_EQ(sql, QLatin1String(f.sql)) << f.text;
        if (f.wert)
            EXPECT_EQ(werte, (QVariantMap{{QStringLiteral("cTeileNr"), QString::fromLatin1(f.wert)}})) << f.text;
        else
            EXPECT_TRUE(werte.isEmpty()) << f.text;
    }
    // A and M give a condition; an empty or unknown kind gives none, so the list is then not
    // narrowed at all and does not come out empty.
    for (const char* art : {"A", "M", "", "X"}) {
        QString sql;
        QVariantMap werte;
        _Chargen_Teileart_Filter(sql, werte, QString::fromLatin1(art));
        const bool gefiltert = QByteArray(art) == "A" || QByteArray(art) == "M";
        EXPECT_EQ(sql, gefiltert ? QStringLiteral("  and (chn.TEILEART = :cTeileArt)") : QString()) << art;
        EXPECT_EQ(werte.value(QStringLiteral("cTeileArt")).toString(), gefiltert ? QString::fromLatin1(art) : QString());
    }
    QString sql;
    // This call has to come last, since it ends the statement with the sort order and no condition
    // may follow that. The conditions begin with "and", so they need a where clause in front of
    // them.
    _Chargen_Filter_Abschliessen(sql, false);
    EXPECT_EQ(sql, QStringLiteral("  and (chn.GELOESCHT = 'N') order by  chn.CHARGENNUMMER desc"));
    // The text is emptied because the helper adds to what is there. With deleted batches wanted,
    // only the sort order remains.
    sql.clear();
    _Chargen_Filter_Abschliessen(sql, true);
    EXPECT_EQ(sql, QStringLiteral(" order by  chn.CHARGENNUMMER desc"));
}

} // namespace
