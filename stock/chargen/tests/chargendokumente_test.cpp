// Documents of a batch: stored names, the change of class, names that
// try to leave the batch folder, never overwriting, and the rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "stock/chargen/chargendokumente.h"

namespace cd = chargendokumente;

namespace {

// Checks how a batch document gets its name, its file and its row. Stored names are built from
// batch number, class mask and bare file name, and the folder from the root and the batch number;
// Datei_Ablegen() takes both to copy or rename the file, while Speichern(), Dokumente() and
// Loeschen() handle the row through a transaction passed in. The name tests need neither disk nor
// database, the file test works in a folder of its own, and the row test uses the database fixture
// without touching files.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A file that cannot be opened reads as empty bytes, so comparing with an empty QByteArray below
// also covers a file that is not there.
QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ChargenDokumentNamen, StoredNamesStayInsideTheBatchFolder)
{
    // The name is CHR, the batch number, the mask and the bare file name, joined by underscores. A
    // blank mask drops out together with its underscore, folders are cut off at slashes and
    // backslashes alike, and a double dot does not survive: mask "../a" with "x..pdf" gives
    // CHR10001_a_x.pdf.
    struct Fall {
        const char* maske;
        const char* quelle;
        const char* name;
    } faelle[] = {
        {"Zeugnis", "/home/x/abc.pdf", "CHR10001_Zeugnis_abc.pdf"},
        {"", "abc.pdf", "CHR10001_abc.pdf"},
        {"  ", "C:\\Daten\\abc.pdf", "CHR10001_abc.pdf"},
        {"Zeugnis", "../x.pdf", "CHR10001_Zeugnis_x.pdf"},
        {"", "..\\..\\x.pdf", "CHR10001_x.pdf"},
        {"../a", "x..pdf", "CHR10001_a_x.pdf"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(cd::Gespeicherter_Name(10001, QString::fromUtf8(f.maske), QString::fromUtf8(f.quelle)),
                  QString::fromUtf8(f.name))
            << f.quelle;
    EXPECT_EQ(cd::Ordner(QStringLiteral("/ablage/chargen"), 10001), QStringLiteral("/ablage/chargen/10001/"));
    // A blank root or a negative batch number gives an empty folder, which Datei_Ablegen()
    // refuses.
    EXPECT_EQ(cd::Ordner(QStringLiteral(" "), 10001), QString());
    EXPECT_EQ(cd::Ordner(QStringLiteral("/ablage"), -1), QString());
}

TEST(ChargenDokumentNamen, AChangeOfClassReplacesTheOldMaskOnly)
{
    // Only the mask right after the batch number is exchanged, so the underscore in a_b.pdf stays.
    // A name without the CHR prefix gets one, and a blank name stays empty instead of becoming a
    // bare prefix.
    struct Fall {
        const char* feld;
        const char* alt;
        const char* neu;
        const char* ergebnis;
    } faelle[] = {
        {"CHR10001_Zeugnis_abc.pdf", "Zeugnis", "Pruefung", "CHR10001_Pruefung_abc.pdf"},
        {"CHR10001_abc.pdf", "", "Pruefung", "CHR10001_Pruefung_abc.pdf"},
        {"CHR10001_Zeugnis_abc.pdf", "Zeugnis", "", "CHR10001_abc.pdf"},
        {"CHR10001_Zeugnis_a_b.pdf", "Zeugnis", "Pruefung", "CHR10001_Pruefung_a_b.pdf"},
        {"abc.pdf", "", "Pruefung", "CHR10001_Pruefung_abc.pdf"},
        {"  ", "Zeugnis", "Pruefung", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(cd::Klasse_Wechseln(QString::fromUtf8(f.feld), 10001, QString::fromUtf8(f.alt), QString::fromUtf8(f.neu)),
                  QString::fromUtf8(f.ergebnis))
            << f.feld << " -> " << f.neu;
}

TEST(ChargenDokumentDateien, CopiesIntoTheBatchFolderRenamesOnAClassChangeAndNeverOverwrites)
{
    const QString root = mv::testing::ownTestDir();
    const QString quelle = QDir(root).filePath(QStringLiteral("abc.pdf"));
    schreiben(quelle, "zeugnis");
    const QString ordner = cd::Ordner(QDir(root).filePath(QStringLiteral("chargen")), 10001);
    QString fehler;

    const QString name = cd::Gespeicherter_Name(10001, QStringLiteral("Zeugnis"), quelle);
    // An empty old name means a first filing: the source is copied and the batch folder, not there
    // yet, is created on the way.
    ASSERT_TRUE(cd::Datei_Ablegen(ordner, quelle, QString(), name, fehler)) << fehler.toStdString();
    EXPECT_EQ(lesen(QDir(root).filePath(QStringLiteral("chargen/10001/CHR10001_Zeugnis_abc.pdf"))), "zeugnis");

    // the class changes: the file in the folder is renamed
    const QString neu = cd::Klasse_Wechseln(name, 10001, QStringLiteral("Zeugnis"), QStringLiteral("Pruefung"));
    // With an old name given, the file already in the folder is the one that counts; the source is
    // just a bare name here, without a path.
    ASSERT_TRUE(cd::Datei_Ablegen(ordner, QStringLiteral("abc.pdf"), name, neu, fehler)) << fehler.toStdString();
    EXPECT_FALSE(QFile::exists(ordner + name));
    EXPECT_EQ(lesen(ordner + QStringLiteral("CHR10001_Pruefung_abc.pdf")), "zeugnis");

    // another source of the same stored name does not overwrite
    const QString andere = QDir(root).filePath(QStringLiteral("andere/abc.pdf"));
    // Opening a file for writing does not create its folder, so it has to exist first.
    QDir().mkpath(QDir(root).filePath(QStringLiteral("andere")));
    schreiben(andere, "fremd");
    // The name is taken by the renamed file, so the copy is refused with a reason and the old
    // content stays.
    EXPECT_FALSE(cd::Datei_Ablegen(ordner, andere, QString(), neu, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(lesen(ordner + neu), "zeugnis");
    // nor does a rename onto an existing name
    schreiben(ordner + QStringLiteral("CHR10001_x.pdf"), "x");
    // Renaming is refused too, and both files must survive: the target keeps "x" and the file to
    // be renamed keeps its old name.
    EXPECT_FALSE(cd::Datei_Ablegen(ordner, QString(), neu, QStringLiteral("CHR10001_x.pdf"), fehler));
    EXPECT_EQ(lesen(ordner + QStringLiteral("CHR10001_x.pdf")), "x");
    EXPECT_EQ(lesen(ordner + neu), "zeugnis");

    // a name that tries to leave the folder stays inside
    schreiben(QDir(root).filePath(QStringLiteral("x.pdf")), "aussen");
    // Taken literally from chargen/10001, "../x.pdf" would land at chargen/x.pdf. The name is
    // reduced to x.pdf, so the copy arrives in the batch folder and the two places above it stay
    // untouched.
    ASSERT_TRUE(cd::Datei_Ablegen(ordner, quelle, QString(), QStringLiteral("../x.pdf"), fehler)) << fehler.toStdString();
    EXPECT_EQ(lesen(ordner + QStringLiteral("x.pdf")), "zeugnis");
    EXPECT_EQ(lesen(QDir(root).filePath(QStringLiteral("chargen/x.pdf"))), QByteArray());
    EXPECT_EQ(lesen(QDir(root).filePath(QStringLiteral("x.pdf"))), "aussen");

    // a failed copy is reported
    EXPECT_FALSE(cd::Datei_Ablegen(ordner, QDir(root).filePath(QStringLiteral("fehlt.pdf")), QString(),
                                   QStringLiteral("CHR10001_fehlt.pdf"), fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("fehlt.pdf"))) << fehler.toStdString();
    EXPECT_FALSE(cd::Datei_Ablegen(QString(), quelle, QString(), name, fehler));
}

class ChargenDokumentZeilen : public mv::testing::StammdatenTest {};

TEST_F(ChargenDokumentZeilen, RowsAreNumberedListedNewestFirstAndDeletedWithoutTheirFile)
{
    // Allgemein has the higher number but the earlier name, so a class list in number order would
    // fail the check on the first entry.
    exec(QStringLiteral("insert into CHARGEN_DOK_KLASSEN (NUMMER, KLASSENNAME, DATEINAME_MASKE) values (1, 'Zeugnis', "
                        "'Zeugnis')"));
    exec(QStringLiteral("insert into CHARGEN_DOK_KLASSEN (NUMMER, KLASSENNAME, DATEINAME_MASKE) values (2, 'Allgemein', "
                        "null)"));
    // The rows must be committed first, because the second transaction opened next cannot see
    // uncommitted ones.
    if (m_tr->active())
        m_tr->commit();
    mv::db::Transaction* t = datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta"));
    // The calls take the raw pointer; this holder owns the transaction and deletes it at the end
    // of the test, also when an ASSERT leaves early.
    std::unique_ptr<mv::db::Transaction> halter(t);
    const QList<TChargenDokKlasse> klassen = cd::Klassen(t);
    ASSERT_EQ(klassen.size(), 2);
    EXPECT_EQ(klassen[0].KLASSENNAME, QStringLiteral("Allgemein"));

    TChargenDokument d;
    d.CHARGENNUMMER = 10001;
    d.DATEINAME = QStringLiteral("CHR10001_abc.pdf");
    EXPECT_THROW(cd::Speichern(t, d), std::exception);  // no class chosen
    d.DOKUMENT_KLASSE_NR = 1;
    d.DOKUMENT_ERFASSUNG = QStringLiteral("J");
    // A record with NUMMER 0 is inserted, and its new number is written back into the struct
    // passed in.
    cd::Speichern(t, d);
    EXPECT_GT(d.NUMMER, 0);
    TChargenDokument e = d;
    // The copy carries the number of d; without the reset the save would change that row instead
    // of adding one.
    e.NUMMER = 0;
    e.DATEINAME = QStringLiteral("../CHR10001_b.pdf");
    cd::Speichern(t, e);
    EXPECT_NE(e.NUMMER, d.NUMMER);
    // The folder part is removed on saving, and the caller's struct shows the shortened name as
    // well.
    EXPECT_EQ(e.DATEINAME, QStringLiteral("CHR10001_b.pdf"));
    // d now has a number, so this save is an update. That is why the list holds two rows and just
    // one of them has an AENDERUNG_DATUM.
    d.DOKUMENT_KLASSE_NR = 2;
    cd::Speichern(t, d);

    const QList<TChargenDokument> liste = cd::Dokumente(t, 10001);
    ASSERT_EQ(liste.size(), 2);
    // The order goes by creation: e comes first although d was saved last.
    EXPECT_EQ(liste[0].NUMMER, e.NUMMER);
    EXPECT_EQ(liste[1].KLASSENNAME, QStringLiteral("Allgemein"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN_DOKUMENTE where ERFASSUNG_DATUM is not null")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN_DOKUMENTE where AENDERUNG_DATUM is not null")), 1);
    cd::Loeschen(t, e.NUMMER);
    EXPECT_EQ(cd::Dokumente(t, 10001).size(), 1);
    EXPECT_TRUE(cd::Dokumente(t, 10002).isEmpty());
}

} // namespace
