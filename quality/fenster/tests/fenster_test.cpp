// The quality windows as a user drives them, against the test database:
// the report form opened by number, its reference checks and its print;
// the report list embedded in a master form and the overview with its
// filters and pick mode; the certificates; the first article inspection
// report with its measurement rows and the overview of the reports; the
// complaint evaluation; the complaint form; the inspection protocol
// masters.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QCalendarWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QCheckBox>
#include <QComboBox>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <optional>

#include "admin/texts/dbrichedit.h"
#include "components/diagramme/kreisdiagramm.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/win/shell.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "platform/office/textdocuments.h"
#include "core/main/hauptwerte.h"
#include "core/services/shellstart.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"
#include "platform/db/query.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"
#include "quality/fenster/ferstmusterpruefbericht.h"
#include "quality/daten/dataerstmuster.h"
#include "quality/daten/dataqs.h"
#include "quality/fenster/fartikelpruefplan.h"
#include "quality/fenster/ferstmusteruebersicht.h"
#include "quality/fenster/ferstmusterupdate.h"
#include "quality/fenster/fpruefprotokoll.h"
#include "quality/fenster/fpruefprotokollliste.h"
#include "quality/fenster/fqsbericht.h"
#include "quality/fenster/fqsberichteuebersicht.h"
#include "quality/fenster/fqsliste.h"
#include "quality/fenster/freklamation.h"
#include "quality/fenster/freklaufpos.h"
#include "quality/fenster/freklauswahl.h"
#include "quality/fenster/freklauswert.h"
#include "quality/fenster/fzertifikate.h"

// Defined in registrierung.cpp. The fixture calls it so that the tests can create the windows by
// class name, as the program does.
void Formulare_Qualitaet_Registrieren(TFormularRegister& r);

namespace {

// Base of the quality window tests. SetUp registers the windows and stores one row each of reason,
// supplier, customer, material and order, on which the tests build. Windows are created through
// the form register and handed to merken(), so that TearDown can delete them. m_boxen collects the
// message boxes and supplies the scripted answers, which lets a test check that a step told the
// user something or stayed silent.
class QSFenster : public mv::testing::DruckFensterTest {
protected:
    QSFenster() : DruckFensterTest(QStringLiteral(MV_QUALITAET_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        // Has to come before the first erzeugen(), which finds a window by its registered name.
        Formulare_Qualitaet_Registrieren(Formularregister());
        // The record number 1 and the reason number 10 differ on purpose, so a test can tell which
        // of the two a window stores or looks up.
        exec(QStringLiteral("insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) values (1, 10, 'Grat')"));
        exec(QStringLiteral("insert into LIEFERST (NUMMER, LIEFNR, NAME) values (1, 70001, 'Stahlhandel Nord')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME) values ('10001', 'Maschinenbau Süd')"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, MSTFORMAT) values (5001, "
                            "'Blech', 'S235', '2 mm')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (26001, '10001')"));
    }
    void TearDown() override
    {
        // The windows go before the base fixture tears down, while what they were opened on still
        // exists. A window that has already been destroyed leaves a null QPointer, and deleting
        // null does nothing.
        for (auto& f : m_fenster)
            delete f.data();
        // The string is shared by the whole program, so a pick left in it would reach the next
        // test.
        Auswahl_Nummer.clear();
        DruckFensterTest::TearDown();
    }
    // Inserts a report from a column list and a matching value list, both put into the SQL as they
    // are, so the caller quotes texts itself. With tageAlt 700 the report was created 700 days ago
    // at nine o'clock. Returns the number the database gave it.
    int bericht(const QString& spalten, const QString& werte, int tageAlt = 0)
    {
        const QString erstellt =
            QDateTime(QDate::currentDate().addDays(-tageAlt), QTime(9, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // The three parts are filled in by one arg() call, so a percent sign inside the values is
        // not taken for a placeholder.
        exec(QStringLiteral("insert into QS_MELDUNG (ERSTELLT_AM, %1) values ('%2', %3)").arg(spalten, erstellt, werte));
        // Reads the number back as the highest one, which holds as long as numbers rise with each
        // insert.
        return scalar(QStringLiteral("select max(NUMMER) from QS_MELDUNG")).toInt();
    }
    // Puts a window on the list that TearDown deletes and returns it unchanged, so the call can
    // wrap the creation. A failed cast gives null, which is harmless there; the test itself has to
    // notice it.
    template <class T>
    T* merken(T* f)
    {
        m_fenster << QPointer<mv::vcl::Form>(f);
        return f;
    }
    // Opens the report form the way a caller with a number does: the number is the window's own
    // key at creation, and showing follows.
    TFQS_Bericht* berichtOeffnen(const QString& nummer)
    {
        auto* f = merken(qobject_cast<TFQS_Bericht*>(
            Formularregister().erzeugen(QStringLiteral("TFQS_Bericht"), nullptr, TFormularSchluessel(nummer))));
        f->show();
        return f;
    }
    // Reads one column of a stored report as text, past the window. A null comes back as an empty
    // string, so it cannot be told from an empty text.
    QString gespeichert(int nr, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from QS_MELDUNG where NUMMER = %2").arg(QLatin1String(spalte)).arg(nr))
            .toString();
    }
    // Types like a user: the old content is selected so that the keys replace it, and Return at
    // the end sets off the box's own check.
    static void eingeben(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The numbers are sorted, so the tests compare which reports are listed and not in what order.
    static QList<int> nummern(const TFQS_Liste* l)
    {
        QList<int> n;
        for (const TQSListenZeile& z : l->Zeilen())
            n << z.Nummer;
        std::sort(n.begin(), n.end());
        return n;
    }
    QList<QPointer<mv::vcl::Form>> m_fenster;
};

// --- the report form -------------------------------------------------------------------------

TEST_F(QSFenster, ReportFormShowsTheHandedReportWithItsReferences)
{
    // The report names a supplier, a customer, a material and a reason from SetUp, so each name
    // box has something to look up. The reason is given as 10, its GRUNDNR.
    const int nr = bericht(QStringLiteral("TYP_HERKUNFT, BEANSTANDUNG_NUMMER, NUMMER_LIEFERANT, NUMMER_KUNDE, "
                                          "NUMMER_MATERIAL, REKLAMATIONSGRUND_NR, ERLEDIGT"),
                           QStringLiteral("'L', 'B-17', 70001, '10001', 5001, 10, 'N'"));
    TFQS_Bericht* f = berichtOeffnen(QString::number(nr));
    EXPECT_EQ(f->className(), QStringLiteral("TFQS_Bericht"));
    EXPECT_EQ(f->IBDS_QS_Daten->objectName(), QStringLiteral("IBDS_QS_Daten"));
    EXPECT_EQ(f->IBQry_Reklamationsgrund->objectName(), QStringLiteral("IBQry_Reklamationsgrund"));
    EXPECT_EQ(f->pc_Seiten->count(), 4);
    // The remaining checks mean nothing on an empty form, so the test stops here if the report was
    // not loaded.
    ASSERT_EQ(f->Nummer(), nr);
    EXPECT_EQ(f->Eingabe(QStringLiteral("BEANSTANDUNG_NUMMER"))->text(), QStringLiteral("B-17"));
    EXPECT_EQ(f->ed_Lieferantenname->text(), QStringLiteral("Stahlhandel Nord"));
    EXPECT_EQ(f->ed_Kundenname->text(), QStringLiteral("Maschinenbau Süd"));
    // The text joins the material's name, grade and format: 'Blech', 'S235' and '2 mm'.
    EXPECT_EQ(f->ed_Materialbezeichnung->text(), QStringLiteral("Blech, S235, 2 mm"));
    // the reason is shown by its GRUNDNR
    EXPECT_EQ(f->cb_REKLAMATIONSGRUND_NR->currentText(), QStringLiteral("Grat"));
    // The leading blanks belong to the title and are compared too.
    EXPECT_EQ(f->lbl_Status->text(), QStringLiteral("         Offen"));
    // Opening a sound report must be silent. If a box did appear, its text is printed with the
    // failure.
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

// without a number the form shows nothing; a number that is gone is told,
// and no empty report is stored for it
TEST_F(QSFenster, ReportFormWithoutAStoredReportStaysEmpty)
{
    // Three kinds of key: none, a number without a record, and text that is no number.
    for (const char* nummer : {"", "999", "abc"}) {
        SCOPED_TRACE(nummer);
        // Messages collect over the passes, so the list is emptied before each one is judged.
        m_boxen->clear();
        TFQS_Bericht* f = berichtOeffnen(QLatin1String(nummer));
        EXPECT_EQ(f->Nummer(), 0);
        EXPECT_FALSE(f->pc_Seiten->isEnabled());
        EXPECT_FALSE(f->btn_Drucken->isEnabled());
        // No key means nothing was asked for and nothing is told; the other two are named in the
        // message just as they were handed over.
        if (QLatin1String(nummer).isEmpty())
            EXPECT_TRUE(m_boxen->texts().isEmpty());
        else
            EXPECT_EQ(m_boxen->texts(),
                      QStringList{QStringLiteral("Der QS-Bericht %1 ist nicht (mehr) vorhanden.").arg(QLatin1String(nummer))});
        f->close();
    }
    // Looking for a report that is gone must not create one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG")), 0);
}

// the report handed as the window's key is the one shown, whatever pick
// another window left in the program-wide strings; the launcher's way hands
// the number as the key too
TEST_F(QSFenster, ReportFormShowsTheReportOfItsKey)
{
    const int nr = bericht(QStringLiteral("TYP_HERKUNFT, BEANSTANDUNG_NUMMER"), QStringLiteral("'L', 'K-1'"));
    const int andere = bericht(QStringLiteral("TYP_HERKUNFT, BEANSTANDUNG_NUMMER"), QStringLiteral("'L', 'K-2'"));
    // The shared pick points at the other report, so a window that read it would show K-2 and fail
    // below.
    Auswahl_Nummer = QString::number(andere);
    auto* f = merken(qobject_cast<TFQS_Bericht*>(
        Formularregister().erzeugen(QStringLiteral("TFQS_Bericht"), nullptr, TFormularSchluessel(nr))));
    f->show();
    EXPECT_EQ(f->Nummer(), nr);
    EXPECT_EQ(f->Eingabe(QStringLiteral("BEANSTANDUNG_NUMMER"))->text(), QStringLiteral("K-1"));
    // The key went in as an argument, so the shared key string must still be empty.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    Auswahl_Nummer.clear();
    ASSERT_TRUE(_QS_Bericht_Oeffnen(andere));
    // The launcher creates the window itself, so the test fetches it from the register and signs
    // it up for deletion.
    auto* g = merken(qobject_cast<TFQS_Bericht*>(Formularregister().letzteInstanz(QStringLiteral("TFQS_Bericht"))));
    // A second number opens a second window; the first one goes on showing its own report.
    ASSERT_NE(g, f);
    EXPECT_EQ(g->Nummer(), andere);
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

// Enter in a number box checks it: a material takes over the part, an order
// is kept only when it exists; a closing date picked marks the report done
TEST_F(QSFenster, ReferenceChecksAndClosingDateAreSaved)
{
    // The report starts with a part number of its own, so that taking over the material is seen as
    // a change from ALT to 5001.
    const int nr = bericht(QStringLiteral("TYP_HERKUNFT, TEILE_NR"), QStringLiteral("'I', 'ALT'"));
    TFQS_Bericht* f = berichtOeffnen(QString::number(nr));
    ASSERT_EQ(f->Nummer(), nr);

    eingeben(f->Eingabe(QStringLiteral("NUMMER_MATERIAL")), QStringLiteral("5001"));
    EXPECT_EQ(f->ed_Materialbezeichnung->text(), QStringLiteral("Blech, S235, 2 mm"));
    eingeben(f->Eingabe(QStringLiteral("NUMMER_LIEFERANT")), QStringLiteral("70001"));
    EXPECT_EQ(f->ed_Lieferantenname->text(), QStringLiteral("Stahlhandel Nord"));
    // Order 26001 exists from SetUp and is kept, while the purchase document typed next has no
    // record and must vanish.
    eingeben(f->Eingabe(QStringLiteral("NUMMER_AUFTRAG")), QStringLiteral("26001"));
    eingeben(f->Eingabe(QStringLiteral("NUMMER_BESTELLUNG")), QStringLiteral("4711"));
    f->dt_H_DATUM_ABSCHLUSS->setValue(QDate(2026, 3, 2));
    // The signal is sent by hand because setting the value is not yet a pick in the calendar; the
    // tick for "done" is expected after the click.
    emit f->dt_H_DATUM_ABSCHLUSS->calendarWidget()->clicked(QDate(2026, 3, 2));
    EXPECT_TRUE(f->cb_ERLEDIGT->isChecked());
    ASSERT_TRUE(f->Speichern());

    // The material check fills three part columns: the number 5001, the kind M and the joined
    // name.
    EXPECT_EQ(gespeichert(nr, "TEILE_NR"), QStringLiteral("5001"));
    EXPECT_EQ(gespeichert(nr, "TEILE_ART"), QStringLiteral("M"));
    EXPECT_EQ(gespeichert(nr, "TEILE_BEZEICHNUNG"), QStringLiteral("Blech, S235, 2 mm"));
    EXPECT_EQ(gespeichert(nr, "NUMMER_LIEFERANT"), QStringLiteral("70001"));
    EXPECT_EQ(gespeichert(nr, "NUMMER_AUFTRAG"), QStringLiteral("26001"));
    // purchase document 4711 does not exist
    EXPECT_EQ(gespeichert(nr, "NUMMER_BESTELLUNG"), QString());
    EXPECT_EQ(gespeichert(nr, "ERLEDIGT"), QStringLiteral("J"));
    // Compared by its beginning, so a time of day after the date does not matter.
    EXPECT_TRUE(gespeichert(nr, "H_DATUM_ABSCHLUSS").startsWith(QStringLiteral("2026-03-02")));

    // the reason is reset and a text typed; the status keeps its title
    // until the report is opened again
    f->btn_GrundZuruecksetzen->click();
    f->Textfeld(QStringLiteral("D_FEHLERURSACHE"))->setRtfText(QStringLiteral("Stempel verschlissen"));
    ASSERT_TRUE(f->Speichern());
    // The field holds formatted text, so the typed words are looked for inside it and not compared
    // as a whole.
    EXPECT_TRUE(gespeichert(nr, "D_FEHLERURSACHE").contains(QStringLiteral("Stempel verschlissen")));
    EXPECT_EQ(f->lbl_Status->text(), QStringLiteral("         Offen"));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

// Characters the database's code page cannot hold are named to the user
// with their field, and the report is not saved until they are replaced;
// the code page's own characters (umlauts, €, „“) are saved as typed.
TEST_F(QSFenster, TextsWithCharactersTheDatabaseCannotHoldAreNamed)
{
    const int nr = bericht(QStringLiteral("TYP_HERKUNFT, BEANSTANDUNG_NUMMER"), QStringLiteral("'K', 'K-7'"));
    TFQS_Bericht* f = berichtOeffnen(QString::number(nr));
    // The check mark is outside the database's code page, while the Ø in the same text is inside
    // it. The message is searched for the first.
    f->Textfeld(QStringLiteral("D_FEHLERURSACHE"))->setPlainText(QStringLiteral("Grat \u2713 am Rand \u2713, Ø 12"));
    // The four bytes are the UTF-8 form of U+1F600, which takes two units in a QString. The
    // message has to name it as one character with that code.
    f->Textfeld(QStringLiteral("B_BESCHREIBUNG"))->setPlainText(QString::fromUtf8("Kunde meldet \xF0\x9F\x98\x80"));
    m_boxen->clear();
    EXPECT_FALSE(f->Speichern());
    // Both fields are faulty, yet the user gets one message that covers them together.
    ASSERT_EQ(m_boxen->texts().size(), 1);
    const QString meldung = m_boxen->texts().first();
    EXPECT_TRUE(meldung.contains(QStringLiteral("Fehlerursache: \u2713 (U+2713)"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QString::fromUtf8("Problembeschreibung (Kundensicht): \xF0\x9F\x98\x80 (U+1F600)")))
        << meldung.toStdString();
    // The refused save must not have stored the text in part either.
    EXPECT_FALSE(gespeichert(nr, "D_FEHLERURSACHE").contains(QStringLiteral("Grat")));

    f->Textfeld(QStringLiteral("D_FEHLERURSACHE"))->setPlainText(QString::fromUtf8("Grat „außen“ 5 € Ø 12"));
    f->Textfeld(QStringLiteral("B_BESCHREIBUNG"))->setPlainText(QStringLiteral("Kunde meldet Grat"));
    m_boxen->clear();
    // With the faulty characters replaced, the same form saves without being opened again.
    ASSERT_TRUE(f->Speichern()) << qPrintable(m_boxen->texts().join('|'));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

// "Drucken" saves first: the 8D report shows the last edit
TEST_F(QSFenster, PrintingSavesAndPrintsTheEightDReport)
{
    // Makes the 8D report available for printing under the name the form asks for.
    berichtAnbieten(900, QStringLiteral("AchtDReport"), QStringLiteral("8D-Report"));
    const int nr = bericht(QStringLiteral("TYP_HERKUNFT, BEANSTANDUNG_NUMMER"), QStringLiteral("'K', 'K-2026-042'"));
    TFQS_Bericht* f = berichtOeffnen(QString::number(nr));
    // The text is set but not saved, so it can reach the paper just by way of the save inside
    // "Drucken".
    f->Textfeld(QStringLiteral("D_FEHLERURSACHE"))->setRtfText(QStringLiteral("Anschlag verstellt"));
    druckenNachPdf();
    f->btn_Drucken->click();
    EXPECT_TRUE(gespeichert(nr, "D_FEHLERURSACHE").contains(QStringLiteral("Anschlag verstellt")));
    const QStringList pdfs = pdfDateien();
    // One PDF is expected; if none was written, the messages shown say why.
    ASSERT_EQ(pdfs.size(), 1) << qPrintable(m_boxen->texts().join('|'));
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"K-2026-042", "Fehlerursache", "Anschlag verstellt"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // The printed files are removed so that nothing of this test stays in the output folder.
    for (const QString& p : pdfs)
        QFile::remove(p);
}

// --- the list and the overview ------------------------------------------------------------------

// the master forms embed the list by name: their key in the kind they set
// (the customer when none is set, the article by its own overload); no
// key, no rows
TEST_F(QSFenster, EmbeddedListShowsTheReportsOfItsHost)
{
    // Each report carries another kind of key, so a list that filtered by the wrong one would show
    // a different number.
    const int l = bericht(QStringLiteral("TYP_HERKUNFT, NUMMER_LIEFERANT"), QStringLiteral("'L', 70001"));
    const int k = bericht(QStringLiteral("TYP_HERKUNFT, NUMMER_KUNDE"), QStringLiteral("'K', '10001'"));
    const int a = bericht(QStringLiteral("TYP_HERKUNFT, NUMMER_ARTIKEL"), QStringLiteral("'K', 'WINKEL-40'"));
    // With 0 the property stays unset, which is the customer case. It is set before show(), as a
    // master form would do.
    const auto liste = [this](int art) {
        auto* f = merken(qobject_cast<TFQS_Liste*>(Formularregister().erzeugen(QStringLiteral("TFQS_Liste"), nullptr)));
        if (art > 0)
            f->setProperty("Schluesselart", art);
        f->show();
        return f;
    };
    TFQS_Liste* lieferant = liste(2);
    EXPECT_EQ(lieferant->className(), QStringLiteral("TFQS_Liste"));
    EXPECT_TRUE(lieferant->pnl_Filter->isHidden());
    // Called by name as the master forms do, so _Laden has to stay invokable with a single string.
    EXPECT_TRUE(QMetaObject::invokeMethod(lieferant, "_Laden", Q_ARG(QString, QStringLiteral("70001"))));
    EXPECT_EQ(nummern(lieferant), QList<int>{l});
    lieferant->_Laden(QString());
    // An empty key has to clear the rows held by the list as well as the tree on the screen.
    EXPECT_TRUE(nummern(lieferant).isEmpty());
    EXPECT_EQ(lieferant->lv_QSBerichte->topLevelItemCount(), 0);

    TFQS_Liste* kunde = liste(0);
    kunde->_Laden(QStringLiteral("10001"));
    EXPECT_EQ(nummern(kunde), QList<int>{k});

    TFQS_Liste* artikel = liste(0);
    // An empty object in place of the article table. In this test it matters just that one is
    // handed over: the same call with a null table further down yields no rows.
    QObject tabelle;
    EXPECT_TRUE(QMetaObject::invokeMethod(artikel, "_Laden", Q_ARG(QString, QStringLiteral("WINKEL-40")),
                                          Q_ARG(QObject*, &tabelle), Q_ARG(QVariantMap, QVariantMap())));
    EXPECT_EQ(nummern(artikel), QList<int>{a});
    // the article form hands no table while it shows no article
    artikel->_Laden(QStringLiteral("WINKEL-40"), nullptr, QVariantMap());
    EXPECT_TRUE(nummern(artikel).isEmpty());
}

// the overview: the last two years, grouped under "Keine Gruppenzuordnung";
// an order position's reports whatever the position; a faulty date range is
// told and the rows stay
TEST_F(QSFenster, OverviewFiltersAndKeepsItsRowsOnAFaultyRange)
{
    // Two reports of today for positions 1 and 2 of one order, one that is 700 days old and one of
    // 800 days. Two years are about 730 days, so the third is still shown and the fourth is not.
    const int neu = bericht(QStringLiteral("TYP_HERKUNFT, NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS"), QStringLiteral("'K', 26001, 1"));
    const int pos2 = bericht(QStringLiteral("TYP_HERKUNFT, NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS"), QStringLiteral("'K', 26001, 2"));
    const int intern = bericht(QStringLiteral("TYP_HERKUNFT"), QStringLiteral("'I'"), 700);
    bericht(QStringLiteral("TYP_HERKUNFT"), QStringLiteral("'I'"), 800);
    auto* u = merken(qobject_cast<TFQSBerichteUebersicht*>(
        Formularregister().erzeugen(QStringLiteral("TFQSBerichteUebersicht"), nullptr)));
    u->show();
    EXPECT_EQ(u->className(), QStringLiteral("TFQSBerichteUebersicht"));
    EXPECT_FALSE(u->QS_Liste->pnl_Filter->isHidden());
    // Outside the pick mode there is nobody to hand a report to, so the button is hidden.
    EXPECT_TRUE(u->btn_Uebernehmen->isHidden());
    // The numbers rise with each insert, so this order matches the sorted list.
    EXPECT_EQ(nummern(u->QS_Liste), (QList<int>{neu, pos2, intern}));
    ASSERT_EQ(u->QS_Liste->lv_QSBerichte->topLevelItemCount(), 1);
    EXPECT_EQ(u->QS_Liste->lv_QSBerichte->topLevelItem(0)->text(0), QStringLiteral("Keine Gruppenzuordnung (3)"));

    // both overloads the callers use
    EXPECT_TRUE(QMetaObject::invokeMethod(u, "_Filter_Setzen", Q_ARG(int, 7), Q_ARG(QString, QStringLiteral("26001")),
                                          Q_ARG(QString, QStringLiteral("1"))));
    // Position 1 was handed over, yet the report of position 2 is listed too: the order alone
    // decides here.
    EXPECT_EQ(nummern(u->QS_Liste), (QList<int>{neu, pos2}));
    EXPECT_EQ(u->QS_Liste->ed_AuftragNr->text(), QStringLiteral("26001"));
    // The overload with whole numbers, here for a purchase document that no report names, so the
    // list is empty.
    EXPECT_TRUE(QMetaObject::invokeMethod(u, "_Filter_Setzen", Q_ARG(int, 6), Q_ARG(int, 4711), Q_ARG(int, 0)));
    EXPECT_TRUE(nummern(u->QS_Liste).isEmpty());

    // Goes back to the free overview: the context is reset, and the four boxes are emptied because
    // a preset leaves its numbers in them.
    u->QS_Liste->_Kontext_Setzen(1, QString(), QString());
    u->QS_Liste->ed_AuftragNr->clear();
    u->QS_Liste->ed_AuftragPos->clear();
    u->QS_Liste->ed_BestNr->clear();
    u->QS_Liste->ed_BestPos->clear();
    u->QS_Liste->btn_Aktualisieren->click();
    ASSERT_EQ(nummern(u->QS_Liste).size(), 3);
    // February has no 31st day, so the range cannot be read. The reload stops at the message, and
    // the three rows from before remain.
    u->QS_Liste->ed_ErstelltVon->setText(QStringLiteral("31.02.2026"));
    u->QS_Liste->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->texts(),
              QStringList{QStringLiteral("Der Datumsbereich \"Erstellt am\" ist fehlerhaft angegeben.")});
    EXPECT_EQ(nummern(u->QS_Liste).size(), 3);
}

// "Neu" creates a report for the context and opens it, the next reload
// selects it; "Bearbeiten" opens the highlighted one; "Löschen" asks
TEST_F(QSFenster, ListCreatesOpensAndDeletesReports)
{
    auto* l = merken(qobject_cast<TFQS_Liste*>(Formularregister().erzeugen(QStringLiteral("TFQS_Liste"), nullptr)));
    // With this kind of key a new report has to be filed as a supplier's, which the columns read
    // below confirm.
    l->setProperty("Schluesselart", 2);
    l->show();
    l->_Laden(QStringLiteral("70001"));
    ASSERT_TRUE(nummern(l).isEmpty());

    l->btn_Neu->click();
    // "Neu" opens the report itself and returns nothing, so its number is taken from the table.
    const int nr = scalar(QStringLiteral("select max(NUMMER) from QS_MELDUNG")).toInt();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(gespeichert(nr, "NUMMER_LIEFERANT"), QStringLiteral("70001"));
    EXPECT_EQ(gespeichert(nr, "TYP_HERKUNFT"), QStringLiteral("L"));
    auto* bericht = qobject_cast<TFQS_Bericht*>(Formularregister().letzteInstanz(QStringLiteral("TFQS_Bericht")));
    ASSERT_NE(bericht, nullptr);
    merken(bericht);
    EXPECT_EQ(bericht->Nummer(), nr);
    // the report saved in its form: the list reads again and selects it
    eingeben(bericht->Eingabe(QStringLiteral("BEANSTANDUNG_NUMMER")), QStringLiteral("L-1"));
    ASSERT_TRUE(bericht->Speichern());
    // Nobody clicked in the list: saving in the report form made it reload and select the new
    // report.
    EXPECT_EQ(l->_Gewaehlte_Nummer(), nr);
    EXPECT_EQ(l->lv_QSBerichte->currentItem()->text(TFQS_Liste::sp_BerichtNr), QStringLiteral("L-1"));
    // The form is closed so that the one opened by "Bearbeiten" below is checked afresh.
    bericht->close();

    l->btn_Bearbeiten->click();
    auto* wieder = qobject_cast<TFQS_Bericht*>(Formularregister().letzteInstanz(QStringLiteral("TFQS_Bericht")));
    ASSERT_NE(wieder, nullptr);
    merken(wieder);
    EXPECT_EQ(wieder->Nummer(), nr);
    wieder->close();

    // The answer is laid down before the click, since the question is asked and answered inside
    // it.
    m_boxen->answer(mv::vcl::mrNo);
    l->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->texts().value(0),
              QStringLiteral("Möchten Sie den QS-Bereicht mit der Berichtsnummer \"L-1\" wirklich löschen?"));
    // "No" leaves the report in the list; the same click with "yes" then removes it from the list
    // and from the table.
    EXPECT_EQ(nummern(l), QList<int>{nr});
    m_boxen->answer(mv::vcl::mrYes);
    l->btn_Loeschen->click();
    EXPECT_TRUE(nummern(l).isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG")), 0);
}

// pick mode (the supplier evaluation): "Übernehmen" hands the highlighted
// report back as the picker's choice
TEST_F(QSFenster, OverviewInPickModeHandsTheReportBack)
{
    const int nr = bericht(QStringLiteral("TYP_HERKUNFT, BEANSTANDUNG_NUMMER"), QStringLiteral("'L', 'L-7'"));
    // A pick left behind by another window. It must neither be read nor overwritten.
    Auswahl_Nummer = QStringLiteral("alt");
    auto* u = merken(qobject_cast<TFQSBerichteUebersicht*>(
        Formularregister().erzeugen(QStringLiteral("TFQSBerichteUebersicht"), nullptr)));
    u->setProperty("Auswahlmodus", true);
    // showModal() would wait for a user, so the driver runs in the user's place with the open
    // window: it selects the report and takes it over.
    mv::vcl::Form::setModalDriver([nr](mv::vcl::Form& d) {
        auto* w = qobject_cast<TFQSBerichteUebersicht*>(&d);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->btn_Uebernehmen->isHidden());
        ASSERT_TRUE(w->QS_Liste->Auswaehlen(nr));
        w->btn_Uebernehmen->click();
    });
    EXPECT_EQ(u->showModal(), mv::vcl::mrOk);
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
    // The choice is kept with the picker itself, so it can still be asked for after the dialog has
    // ended.
    EXPECT_EQ(_Auswahl_Von(u).Nummer, QString::number(nr));
}

// --- certificates ---------------------------------------------------------------------------

// "Liste" opens the certificate list for one pick: the picked certificate is
// shown; a cancelled list keeps the one shown, also when another window left
// a pick in the program-wide strings
TEST_F(QSFenster, TheCertificatePickedInTheListIsShown)
{
    auto* z = merken(qobject_cast<TFZertifikate*>(Formularregister().erzeugen(QStringLiteral("TFZertifikate"), nullptr)));
    z->show();
    // Each click stores a certificate at once, which gives the test two of them to choose from.
    z->btn_Neu->click();
    const int erster = z->Nummer();
    z->btn_Neu->click();
    const int zweiter = z->Nummer();
    ASSERT_GT(erster, 0);
    ASSERT_NE(erster, zweiter);
    // A plain form is registered under the list's name. The certificate window needs just
    // something it can create by that name and run modally.
    Formularregister().registrieren(QStringLiteral("TFZertifikate_Liste"),
                                    [](QWidget* o) -> mv::vcl::Form* { return new mv::vcl::Form(o); });
    std::optional<int> wahl; // what the list hands back; none: cancelled
    QList<bool> einzeln;
    // Stands in for the user while the list is open. It notes the single pick property, hands back
    // a certificate if one is set, and ends the dialog as taken or cancelled.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& l) {
        einzeln << l.property("Einzelauswahl").toBool();
        if (wahl)
            _Auswahl_Geben(&l, TAuswahl(QString::number(*wahl)));
        l.setModalResult(wahl ? mv::vcl::mrOk : mv::vcl::mrCancel);
    });
    // Pick the first, cancel, pick the second. The cancelled round expects the first one to remain
    // from the round before.
    const struct {
        std::optional<int> wahl;
        int erwartet;
    } faelle[] = {{erster, erster}, {std::nullopt, erster}, {zweiter, zweiter}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wahl.value_or(0));
        // The shared string is set to the certificate that is not expected, so a window that read
        // it would show the wrong one: when the first is expected it holds the second, and the
        // other way round.
        const QString uebrig = QString::number(fall.erwartet == erster ? zweiter : erster);
        Auswahl_Nummer = uebrig;
        wahl = fall.wahl;
        z->btn_Liste->click();
        EXPECT_EQ(z->Nummer(), fall.erwartet);
        // The shared string must come through the pick unchanged.
        EXPECT_EQ(Auswahl_Nummer, uebrig);
    }
    // One entry per click: the property was set before the list ran in each of the three rounds.
    EXPECT_EQ(einzeln, (QList<bool>{true, true, true}));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
    Formularregister().entfernen(QStringLiteral("TFZertifikate_Liste"));
}

// a new certificate is stored at once; its report file must lie in the
// report folder and lists its reports; steps and the number search save
// the edits first
TEST_F(QSFenster, CertificatesAreKeptWithTheirReportFile)
{
    auto* f = merken(qobject_cast<TFZertifikate*>(Formularregister().erzeugen(QStringLiteral("TFZertifikate"), nullptr)));
    f->show();
    EXPECT_EQ(f->className(), QStringLiteral("TFZertifikate"));
    // There is no certificate yet, so the window opens empty and the buttons for a record are
    // locked.
    EXPECT_EQ(f->Nummer(), 0);
    EXPECT_FALSE(f->btn_Loeschen->isEnabled());

    f->btn_Neu->click();
    const int erster = f->Nummer();
    ASSERT_GT(erster, 0);
    // The brackets make the single blank visible that a new certificate has as its name; the rest
    // checks the fixed columns.
    EXPECT_EQ(scalar(QStringLiteral("select '[' || DOKUBEZ || ']' || DOKUID || '|' || TYP || '|' || DRUCKEN_FA from "
                                    "DOKUMENTE where NUMMER = %1")
                         .arg(erster))
                  .toString(),
              QStringLiteral("[ ]Artikel|Z|N"));
    EXPECT_EQ(f->edt_ZertifikatNr->text(), QString::number(erster));

    // a file outside the report folder is refused
    f->Datei_Setzen(QStringLiteral("/tmp/fremd.rav"));
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Die Reportdatei muss im Report-Verzeichnis liegen.")});
    // The refused file must not have reached the box.
    EXPECT_TRUE(f->ed_DATEIPFAD->text().isEmpty());
    // The folder is joined without a separator, so Report_Verzeichnis has to end in one.
    const QString datei = Report_Verzeichnis + QStringLiteral("Zertifikate.rav");
    f->cb_REPORTNAME->setEditText(QStringLiteral("alt"));
    f->Datei_Setzen(datei);
    // The name "alt" belonged to the earlier file and is gone, although the names of the new file
    // are now listed.
    EXPECT_EQ(f->cb_REPORTNAME->currentText(), QString());
    ASSERT_GT(f->cb_REPORTNAME->count(), 0);
    f->cb_REPORTNAME->setCurrentIndex(0);
    // The name is taken from the file's own list, so the test does not depend on what the reports
    // are called.
    const QString report = f->cb_REPORTNAME->currentText();
    f->ed_DOKUBEZ->setText(QStringLiteral("Werkszeugnis 3.1"));
    f->cb_DRUCKEN_FA->setChecked(true);
    f->mem_HINWEISTEXT->setPlainText(QStringLiteral("nur für Kunde 10001"));

    // "Neu" saves the shown one first
    f->btn_Neu->click();
    const int zweiter = f->Nummer();
    ASSERT_GT(zweiter, erster);
    // Nobody pressed "Speichern": the row shows that the second "Neu" stored the edits of the
    // first certificate before moving on.
    EXPECT_EQ(scalar(QStringLiteral("select DOKUBEZ || '|' || REPORTNAME || '|' || DRUCKEN_FA || '|' || HINWEISTEXT "
                                    "from DOKUMENTE where NUMMER = %1")
                         .arg(erster))
                  .toString(),
              QStringLiteral("Werkszeugnis 3.1|%1|J|nur für Kunde 10001").arg(report));
    // From the second certificate one step back is the first; with two stored, "last" then leads
    // to the second again.
    f->btn_Zurueck->click();
    EXPECT_EQ(f->Nummer(), erster);
    EXPECT_EQ(f->ed_DATEIPFAD->text(), datei);
    f->btn_Letzter->click();
    EXPECT_EQ(f->Nummer(), zweiter);

    // a number that is none: told, the shown one stays
    m_boxen->clear();
    f->edt_ZertifikatNr->setText(QStringLiteral("999"));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Das Zertifikat mit der Nummer \"999\" ist nicht vorhanden!")});
    // After a failed search the box shows the certificate that is really on display, not the
    // number typed.
    EXPECT_EQ(f->edt_ZertifikatNr->text(), QString::number(zweiter));
    f->edt_ZertifikatNr->setText(QString::number(erster));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(f->Nummer(), erster);

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    // The first of two is deleted, so the window moves to the next one, and one record remains.
    EXPECT_EQ(f->Nummer(), zweiter);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DOKUMENTE where TYP = 'Z'")), 1);
}

// two windows on one certificate: what one saves is read in by the other
// while it holds no edits of its own; a window opened with a number shows
// that certificate; closing saves the edits without a question
TEST_F(QSFenster, CertificateWindowsFollowEachOthersSaves)
{
    auto* a = merken(qobject_cast<TFZertifikate*>(Formularregister().erzeugen(QStringLiteral("TFZertifikate"), nullptr)));
    a->show();
    a->btn_Neu->click();
    a->btn_Neu->click();
    // The window shows the second certificate. The first is taken to be one number below it, which
    // holds while numbers are given without gaps.
    const int erster = a->Nummer() - 1;
    ASSERT_GT(erster, 0);
    // The number is handed over through the shared key, which is read while the window is created
    // and is cleared right after.
    Formular_Schluessel = QString::number(erster);
    auto* b = merken(qobject_cast<TFZertifikate*>(Formularregister().erzeugen(QStringLiteral("TFZertifikate"), nullptr)));
    Formular_Schluessel.clear();
    b->show();
    ASSERT_EQ(b->Nummer(), erster);
    a->btn_Erster->click();
    ASSERT_EQ(a->Nummer(), erster);

    a->ed_DOKUBEZ->setText(QStringLiteral("Werkszeugnis 2.2"));
    ASSERT_TRUE(a->Speichern());
    // The second window holds no edits, so it takes in the new name without a click.
    EXPECT_EQ(b->ed_DOKUBEZ->text(), QStringLiteral("Werkszeugnis 2.2"));

    // Now the second window has an edit of its own. The next save elsewhere must not wash it away,
    // so its name box keeps the older text.
    b->mem_HINWEISTEXT->setPlainText(QStringLiteral("eigene Notiz"));
    a->ed_DOKUBEZ->setText(QStringLiteral("Werkszeugnis 3.1"));
    ASSERT_TRUE(a->Speichern());
    EXPECT_EQ(b->ed_DOKUBEZ->text(), QStringLiteral("Werkszeugnis 2.2"));
    EXPECT_TRUE(b->Geaendert());

    m_boxen->clear();
    // close() returns true because the save went through; no box appears, and the note is found in
    // the table.
    EXPECT_TRUE(b->close());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select HINWEISTEXT from DOKUMENTE where NUMMER = %1").arg(erster)).toString(),
              QStringLiteral("eigene Notiz"));
}

// --- first article inspection reports -----------------------------------------------------------

class EmpbFenster : public QSFenster {
protected:
    // Inserts a report header with a fixed customer and date. Further columns and their values are
    // optional; the number is drawn beforehand, so it is known without reading it back.
    int empb(const QString& spalten = QString(), const QString& werte = QString())
    {
        // RDB$DATABASE is Firebird's table with exactly one row, used here to draw a single number
        // from the generator.
        const int nr = scalar(QStringLiteral("select gen_id(GEN_EMPB_KOPF_ID, 1) from RDB$DATABASE")).toInt();
        // The extra parts bring their own comma, so leaving both out still gives a valid
        // statement.
        exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER, ANLAGE_DATUM, KUNDE_NUMMER%1) values (%2, "
                            "'2026-02-01 08:30:00', 10001%3)")
                 .arg(spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten)
                 .arg(nr)
                 .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
        return nr;
    }
    // Adds a measurement row rated as not ok. The running number comes from the caller, which lets
    // a test leave gaps.
    void messwert(int kopf, int lfdNr, const char* soll)
    {
        exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER, NUMMER_EMPB_KOPF, LFDNR, SOLLWERT, "
                            "BEWERTUNG_OK) values (gen_id(GEN_EMPB_DETAILS_ID, 1), %1, %2, '%3', 'N')")
                 .arg(kopf)
                 .arg(lfdNr)
                 .arg(QLatin1String(soll)));
    }
    // Creates the report window with its number in the shared key, which is cleared at once. It is
    // not shown yet, so a test can still set something before show().
    TFErstmusterpruefbericht* bericht(int nr)
    {
        Formular_Schluessel = QString::number(nr);
        auto* f = merken(qobject_cast<TFErstmusterpruefbericht*>(
            Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefbericht"), nullptr)));
        Formular_Schluessel.clear();
        return f;
    }
    // The column goes into the SQL as it stands, so it may also be an expression, such as several
    // columns joined with slashes.
    QString kopf(int nr, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from ERSTMUSTERPRUEFBERICHT_KOPF where NUMMER = %2")
                          .arg(QLatin1String(spalte))
                          .arg(nr))
            .toString();
    }
    // One text per grid row in the order shown, made of the running number and the nominal value,
    // such as "5:50". A row without a value ends in the colon.
    QStringList lfdNummern(const TFErstmusterpruefbericht* f)
    {
        QStringList l;
        for (int r = 0; r < f->grd_EmpbMessdaten->rowCount(); ++r)
            l << f->grd_EmpbMessdaten->item(r, TFErstmusterpruefbericht::sp_LfdNr)->text() + QLatin1Char(':')
                     + f->grd_EmpbMessdaten->item(r, TFErstmusterpruefbericht::sp_Sollwert)->text();
        return l;
    }
};

// the order form's way: a new report (-1) with typed values; closing saves
// the header (no weight: null)
TEST_F(EmpbFenster, NewReportFromTheOrderIsPrefilledAndSavedOnClose)
{
    auto* f = merken(qobject_cast<TFErstmusterpruefbericht*>(
        Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefbericht"), nullptr)));
    EXPECT_EQ(f->className(), QStringLiteral("TFErstmusterpruefbericht"));
    // -1 asks for a new report. It is stored at once, so a number and a row exist before the
    // window is shown.
    ASSERT_TRUE(f->setProperty("BerichtNr", -1));
    const int nr = f->Nummer();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ERSTMUSTERPRUEFBERICHT_KOPF")), 1);
    // The order form calls the setters by name, so each must be found by the name and type used
    // here. A failure names the setter.
    const auto setzen = [f](const char* setter, QGenericArgument a) {
        EXPECT_TRUE(QMetaObject::invokeMethod(f, setter, a)) << setter;
    };
    setzen("SetAuftragNr", Q_ARG(int, 26001));
    setzen("SetAuftragPos", Q_ARG(int, 2));
    setzen("SetKundeNummer", Q_ARG(QString, QStringLiteral("10001")));
    setzen("SetKundeName", Q_ARG(QString, QStringLiteral("Maschinenbau Süd")));
    setzen("SetErstmusterpruefbericht", Q_ARG(bool, true));
    setzen("SetErstbemusterung", Q_ARG(bool, true));
    setzen("SetAnlagenMasspruefung", Q_ARG(bool, true));
    // A weight of 0 stands for no weight: the box stays empty and the column becomes null at the
    // end.
    setzen("SetMustergewicht", Q_ARG(double, 0.0));
    setzen("SetAnzahlMuster", Q_ARG(int, 1));
    setzen("SetStandDatum", Q_ARG(QDate, QDate::currentDate()));
    f->show();
    EXPECT_TRUE(f->cb_Erstmusterpruefbericht->isChecked());
    EXPECT_TRUE(f->cb_Erstbemusterung->isChecked());
    EXPECT_TRUE(f->cb_AnlagenMasspruefung->isChecked());
    EXPECT_EQ(f->ed_Mustergewicht->text(), QString());
    EXPECT_EQ(f->ed_AnzahlMuster->text(), QStringLiteral("1"));
    EXPECT_EQ(f->ed_StandDatum->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(f->ed_AuftragNr->text(), QStringLiteral("26001"));
    // The order a report was made for is shown but cannot be changed.
    EXPECT_TRUE(f->ed_AuftragNr->isReadOnly());

    // a user's click on "Prüfbericht sonstige Muster" clears the kinds
    f->cb_PruefberichtSonstigeMuster->click();
    // The click has to take back both ticks that the setters put in.
    EXPECT_FALSE(f->cb_Erstmusterpruefbericht->isChecked());
    EXPECT_FALSE(f->cb_Erstbemusterung->isChecked());
    // A click on another kind works the other way: it brings the first article report back and
    // clears the one for other samples.
    f->cb_Neuteil->click();
    EXPECT_TRUE(f->cb_Erstmusterpruefbericht->isChecked());
    EXPECT_FALSE(f->cb_PruefberichtSonstigeMuster->isChecked());

    f->close();
    EXPECT_EQ(kopf(nr, "AUFTRAGNR || '/' || AUFTRAGPOS || '/' || KUNDE_NUMMER || '/' || KUNDE_NAME"),
              QStringLiteral("26001/2/10001/Maschinenbau Süd"));
    // One letter per tick in the order of the columns. The first article report, the new part and
    // the measurement annex are set; the first sampling and the other samples were cleared by the
    // clicks.
    EXPECT_EQ(kopf(nr, "ERSTMUSTERPRUEFBERICHT || ERSTBEMUSTERUNG || NEUTEIL || PRUEFBERICHT_SONSTIGE_MUSTER || "
                       "ANLAGEN_MASSPRUEFUNG"),
              QStringLiteral("JNJNJ"));
    // Joining text with null gives null in SQL, so the missing weight is turned into the word
    // first.
    EXPECT_EQ(kopf(nr, "coalesce(cast(MUSTERGEWICHT as varchar(20)), 'null') || '/' || ANZAHL_MUSTER"),
              QStringLiteral("null/1"));
    EXPECT_EQ(kopf(nr, "cast(STAND_DATUM as date)"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

// rows 1, 2 and 5: a new one gets 6; an edit is saved; renumbering gives 1 to 4
TEST_F(EmpbFenster, MeasurementRowsAreAddedEditedAndRenumbered)
{
    // Has to be stored before the window exists, since the test expects a button for this
    // character in it.
    exec(QStringLiteral("insert into SONDERZEICHEN (NUMMER, ZEICHEN) values (1, 'Ø')"));
    const int nr = empb();
    messwert(nr, 1, "10");
    messwert(nr, 2, "20");
    // The gap after 2 is what shows how new rows are numbered.
    messwert(nr, 5, "50");
    TFErstmusterpruefbericht* f = bericht(nr);
    f->show();
    EXPECT_EQ(lfdNummern(f), (QStringList{"1:10", "2:20", "5:50"}));
    f->btn_MessdatenNeu->click();
    // The new row gets the highest number plus one, 6, and not the count plus one, which would be
    // 4. Its nominal value is still empty.
    EXPECT_EQ(lfdNummern(f), (QStringList{"1:10", "2:20", "5:50", "6:"}));
    EXPECT_EQ(f->grd_EmpbMessdaten->currentRow(), 3);

    // a nominal value typed, the special character after it, the row ok
    f->grd_EmpbMessdaten->item(3, TFErstmusterpruefbericht::sp_Sollwert)->setText(QStringLiteral("12"));
    // The character button writes into the current cell, so the cell with 12 has to be current
    // before the click.
    f->grd_EmpbMessdaten->setCurrentCell(3, TFErstmusterpruefbericht::sp_Sollwert);
    auto* knopf = f->findChild<QPushButton*>(QStringLiteral("btn_Sonderzeichen1"));
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    f->grd_EmpbMessdaten->item(3, TFErstmusterpruefbericht::sp_Ok)->setCheckState(Qt::Checked);
    // Read from the table without a click on save: the typed value, the added character and the
    // tick were each stored as they were made.
    EXPECT_EQ(scalar(QStringLiteral("select SOLLWERT || '|' || BEWERTUNG_OK from ERSTMUSTERPRUEFBERICHT_DETAILS where "
                                    "LFDNR = 6"))
                  .toString(),
              QStringLiteral("12Ø|J"));

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_MessdatenNeuNummerieren->click();
    // Renumbering closes the gap but keeps the order: 5 becomes 3 and 6 becomes 4.
    EXPECT_EQ(lfdNummern(f), (QStringList{"1:10", "2:20", "3:50", "4:12Ø"}));

    m_boxen->answer(mv::vcl::mrYes);
    f->grd_EmpbMessdaten->setCurrentCell(0, TFErstmusterpruefbericht::sp_Sollwert);
    f->btn_MessdatenLoeschen->click();
    // Deleting the first row leaves the other numbers alone; closing the gap is left to the
    // renumber button.
    EXPECT_EQ(lfdNummern(f), (QStringList{"2:20", "3:50", "4:12Ø"}));
}

// the report handed while the window is created is the one shown with its
// rows, whatever the program-wide key holds when the window is shown
TEST_F(EmpbFenster, TheReportHandedAtCreationIsShownWithItsRows)
{
    const int nr = empb();
    messwert(nr, 1, "10");
    const int andere = empb();
    // The value 99 would show up in the grid if the rows of the wrong report were loaded.
    messwert(andere, 1, "99");
    TFErstmusterpruefbericht* f = bericht(nr);
    // The shared key is changed between creation and show, so a window that read it a second time
    // would switch to the other report.
    Formular_Schluessel = QString::number(andere);
    f->show();
    Formular_Schluessel.clear();
    EXPECT_EQ(f->Nummer(), nr);
    EXPECT_EQ(f->Schluessel(), QString::number(nr));
    EXPECT_EQ(lfdNummern(f), QStringList{"1:10"});
    EXPECT_FALSE(f->pnl_Geloescht->isVisible());
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

// a report marked deleted is locked; only "Endgültig löschen" remains,
// which removes it with its rows
TEST_F(EmpbFenster, DeletedReportIsLockedAndCanBeRemovedForGood)
{
    const int nr = empb(QStringLiteral("GELOESCHT"), QStringLiteral("'J'"));
    messwert(nr, 1, "10");
    TFErstmusterpruefbericht* f = bericht(nr);
    // The caller sets the mark on the window as well, besides the J stored in the record.
    f->SetGeloescht(true);
    f->show();
    EXPECT_FALSE(f->pnl_Geloescht->isHidden());
    EXPECT_FALSE(f->btn_Drucken->isEnabled());
    EXPECT_FALSE(f->btn_MessdatenNeu->isEnabled());
    EXPECT_TRUE(f->ed_BestellNr->isReadOnly());
    // F2 in the grid does nothing
    f->grd_EmpbMessdaten->setFocus();
    QTest::keyClick(f->grd_EmpbMessdaten, Qt::Key_F2);
    // Insert is tried as well as F2, since a key could get round the locked buttons. The row count
    // must stay at one.
    QTest::keyClick(f->grd_EmpbMessdaten, Qt::Key_Insert);
    EXPECT_EQ(f->grd_EmpbMessdaten->rowCount(), 1);

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_EmpbKopfPermanentLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ERSTMUSTERPRUEFBERICHT_KOPF")), 0);
    // The measurement row is gone together with its header, so no rows stay behind without a
    // report.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ERSTMUSTERPRUEFBERICHT_DETAILS")), 0);
}

// the overview: the callers' presets, the hint without a filter, a pair of
// Ja/Nein holds one answer; a report opened from it and closed keeps its
// stored values
TEST_F(EmpbFenster, OverviewPresetsFiltersAndOpensReports)
{
    // 52 reports of other orders and the two below make 54, more than the 50 the overview lists
    // while no filter is set.
    for (int i = 0; i < 52; ++i)
        empb(QStringLiteral("AUFTRAGNR, AUFTRAGPOS"), QStringLiteral("%1, 1").arg(30000 + i));
    const int a = empb(QStringLiteral("AUFTRAGNR, AUFTRAGPOS, BESTELLNR, LIEFERSCHEINNR, LIEFERSCHEINPOS, "
                                      "LIEFERSCHEINDRUCKDATUM, ANLAGEN_FUNKTIONSPRUEFUNG"),
                       QStringLiteral("26001, 1, '4711-A', 9001, 3, '2026-02-03 00:00:00', 'J'"));
    const int b = empb(QStringLiteral("AUFTRAGNR, AUFTRAGPOS, BESTELLNR"), QStringLiteral("26001, 2, '0815'"));
    // The windows are returned unshown, because the callers set their presets between creation and
    // show().
    const auto uebersicht = [this] {
        auto* u = merken(qobject_cast<TFErstmusterpruefberichtUebersicht*>(
            Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefberichtUebersicht"), nullptr)));
        return u;
    };
    TFErstmusterpruefberichtUebersicht* frei = uebersicht();
    frei->show();
    EXPECT_EQ(frei->className(), QStringLiteral("TFErstmusterpruefberichtUebersicht"));
    // The list stops at 50 of the 54, and the hint tells the user so.
    EXPECT_EQ(frei->qry_Liste->recordCount(), 50);
    EXPECT_FALSE(frei->lbl_Hinweis->isHidden());
    // Ticking "Nein" after "Ja" has to take the "Ja" back, since a pair can hold one answer.
    frei->chbx_Ja.at(5)->setChecked(true);
    frei->chbx_Nein.at(5)->setChecked(true);
    EXPECT_FALSE(frei->chbx_Ja.at(5)->isChecked());
    frei->Aktualisieren();
    EXPECT_TRUE(frei->lbl_Hinweis->isHidden());
    // With a filter the limit no longer applies. Of 54 reports one has the function check marked
    // J, which leaves 53 for "Nein".
    EXPECT_EQ(frei->qry_Liste->recordCount(), 53);
    frei->chbx_Nein.at(5)->setChecked(false);
    // Part of the purchase number is enough: 4711 finds 4711-A.
    frei->edt_BestellNr->setText(QStringLiteral("4711"));
    frei->Aktualisieren();
    ASSERT_EQ(frei->qry_Liste->recordCount(), 1);
    EXPECT_EQ(frei->Aktueller_Schluessel(), QString::number(a));
    // "CSV-Export": the shown list into the current folder under the overview's name
    {
        QTemporaryDir ordner;
        // The export writes into the current folder, so that is switched to a temporary one. It is
        // put back before the first check, so a failing one cannot leave the program in a folder
        // that is about to be deleted.
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(ordner.path());
        frei->btn_Export->click();
        QDir::setCurrent(vorher);
        const QStringList dateien = QDir(ordner.path()).entryList(QDir::Files);
        ASSERT_EQ(dateien.size(), 1);
        // The name ends in two groups of six digits that change with each run, so it is matched by
        // a pattern.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Übersicht_Erstmusterprüfberichte_\\d{6}_\\d{6}\\.csv$"))
                        .match(dateien.first())
                        .hasMatch())
            << dateien.first().toStdString();
        QFile csv(QDir(ordner.path()).filePath(dateien.first()));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        // The file is read as Latin-1 with Windows line ends, and the empty piece after the last
        // one is dropped.
        const QStringList zeilen = QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(zeilen.size(), 3);
        // the group titles, the titles, then the one report of the filter
        EXPECT_TRUE(zeilen.at(0).startsWith(QStringLiteral("Erstmusterprüfbericht;;Artikel;;Kunde;;Auftrag;;;"
                                                           "Lieferschein;;Art;;;;;Anlagen;;;")))
            << zeilen.at(0).toStdString();
        EXPECT_TRUE(zeilen.at(1).startsWith(QStringLiteral("Nummer *;Anlage- datum;Nummer *;Bezeichnung;Nummer *;Name;")))
            << zeilen.at(1).toStdString();
        // The data line must equal what the grid itself exports for its one row, with semicolons
        // and quotes.
        EXPECT_EQ(zeilen.last(), frei->grd_Liste->ExportText(u';', u'"', true, false).trimmed());
    }

    // the order form: the order, every position
    TFErstmusterpruefberichtUebersicht* auftrag = uebersicht();
    auftrag->setProperty("Aufrufer", QStringLiteral("Auftrag"));
    // -1 stands for every position: the position box stays empty and both reports of the order are
    // listed.
    auftrag->setProperty("Position", -1);
    auftrag->setProperty("BelegNr", 26001);
    auftrag->show();
    EXPECT_EQ(auftrag->edt_AuftragNr->text(), QStringLiteral("26001"));
    EXPECT_EQ(auftrag->edt_AuftragPos->text(), QString());
    EXPECT_EQ(auftrag->qry_Liste->recordCount(), 2);
    // the delivery note: its number while the window is created
    Formular_Schluessel = QStringLiteral("9001");
    // The number comes as the key here and lands in the delivery note box without a named caller;
    // one of the reports carries it.
    TFErstmusterpruefberichtUebersicht* lieferschein = uebersicht();
    Formular_Schluessel.clear();
    lieferschein->show();
    EXPECT_EQ(lieferschein->edt_LieferscheinNr->text(), QStringLiteral("9001"));
    EXPECT_EQ(lieferschein->qry_Liste->recordCount(), 1);

    ASSERT_TRUE(lieferschein->_Erstmusterpruefbericht_Oeffnen(a));
    auto* f = qobject_cast<TFErstmusterpruefbericht*>(
        Formularregister().letzteInstanz(QStringLiteral("TFErstmusterpruefbericht")));
    ASSERT_NE(f, nullptr);
    // The overview created this window, so the test has to sign it up for deletion.
    merken(f);
    EXPECT_EQ(f->Nummer(), a);
    EXPECT_EQ(f->ed_LieferscheinDruckdatum->text(), QStringLiteral("03.02.2026"));
    EXPECT_TRUE(f->cb_AnlagenFunktionspruefung->isChecked());
    f->close();
    // Closing saves, so this proves that loading and writing back lost nothing of the date, the
    // customer and the purchase number.
    EXPECT_EQ(kopf(a, "cast(LIEFERSCHEINDRUCKDATUM as date) || '/' || KUNDE_NUMMER || '/' || BESTELLNR"),
              QStringLiteral("2026-02-03/10001/4711-A"));
    // b has the highest number drawn so far, so b + 100 cannot exist; the call returns false and
    // tells the user.
    EXPECT_FALSE(lieferschein->_Erstmusterpruefbericht_Oeffnen(b + 100));
    EXPECT_TRUE(m_boxen->texts().last().startsWith(QStringLiteral("Der zu öffnende Erstmusterprüfbericht")));
}

// printing a report whose presence cannot be checked tells the failure, not
// that nothing was saved
TEST_F(EmpbFenster, PrintingWhenTheReportCannotBeCheckedTellsTheFailure)
{
    const int nr = empb();
    TFErstmusterpruefbericht* f = bericht(nr);
    f->show();
    // The window's service is found as its child object, so the test can disturb the very one that
    // printing uses.
    auto* dienst = f->findChild<T_dataErstmusterpruefbericht*>();
    ASSERT_NE(dienst, nullptr);
    // A database that was never opened: a read through it fails, while the report itself is
    // untouched.
    mv::db::Database zu;
    dienst->ta_View->setDefaultDatabase(&zu);
    // Declared after zu, so it runs first when the test ends and the view does not keep a pointer
    // to a destroyed database. It also runs when a check stops the test early.
    const auto zurueck = qScopeGuard([&] { dienst->ta_View->setDefaultDatabase(_dataGlobal->hauptDatenbank()); });
    f->Drucken();
    ASSERT_FALSE(berichte().isEmpty());
    // Failures go to the error report and not to a message box, and the report names the routine
    // that failed.
    EXPECT_EQ(berichte().last().routine, QStringLiteral("T_dataErstmusterpruefbericht._EMPB_Vorhanden()"));
    EXPECT_EQ(berichte().last().fehler.trimmed(), QStringLiteral("Problem beim Prüfen der Erstmusterprüfberichtsdaten."));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// a report that cannot be read is told as the failure it is, not as a report
// that is gone, and no report window opens
TEST_F(EmpbFenster, AReportThatCannotBeReadIsToldAsAFailureNotAsGone)
{
    const int nr = empb();
    // Renaming a column makes the read fail although the record is still there. This is how a
    // failure is told from a report that is gone.
    exec(QStringLiteral("alter table ERSTMUSTERPRUEFBERICHT_KOPF alter column BEMERKUNG to BEMERKUNG_ALT"));
    EXPECT_FALSE(Erstmusterpruefbericht_Mit_Werten_Oeffnen(nr));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine,
              QStringLiteral("TFErstmusterpruefberichtUebersicht._Erstmusterpruefbericht_Oeffnen()"));
    EXPECT_EQ(berichte().first().fehler.trimmed(),
              QStringLiteral("Problm beim ermitteln der Daten für Erstmusterprüfbricht zum Öffnen."));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The failed read must end before a window is created.
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFErstmusterpruefbericht")), nullptr);
}

// "Ändern" in the overview opens the highlighted report with its rows, the
// number as the window's own key: nothing stays behind in the program-wide
// key, and a report window made right after without a key shows no report
TEST_F(EmpbFenster, ChangingInTheOverviewOpensTheReportAndLeavesNoKeyBehind)
{
    const int nr = empb();
    messwert(nr, 1, "10");
    // A second report makes the highlighted row matter; with one alone the wrong choice would go
    // unnoticed.
    empb();
    auto* u = merken(qobject_cast<TFErstmusterpruefberichtUebersicht*>(
        Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefberichtUebersicht"), nullptr)));
    u->show();
    ASSERT_TRUE(u->grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(nr)));
    u->Aendern();
    auto* f = qobject_cast<TFErstmusterpruefbericht*>(
        Formularregister().letzteInstanz(QStringLiteral("TFErstmusterpruefbericht")));
    ASSERT_NE(f, nullptr);
    merken(f);
    EXPECT_EQ(f->Nummer(), nr);
    EXPECT_EQ(lfdNummern(f), QStringList{"1:10"});
    // The number is stored with the window as its key, which is why the shared string can stay
    // empty.
    EXPECT_EQ(_Formularschluessel(f).Schluessel, QString::number(nr));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    // Created right after, without a key: it would show the last report if its number had been
    // left behind somewhere.
    auto* leer = merken(qobject_cast<TFErstmusterpruefbericht*>(
        Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefbericht"), nullptr)));
    leer->show();
    EXPECT_EQ(leer->Nummer(), 0);
    EXPECT_TRUE(lfdNummern(leer).isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

// --- complaint evaluation ---------------------------------------------------------------------

// the list with each complaint's costs, counted and summed, printed with
// its sums; the reasons as a pie
TEST_F(QSFenster, ComplaintEvaluationListsSumsAndPrints)
{
    // Makes the printed list available under the name the window asks for.
    berichtAnbieten(901, QStringLiteral("ReklaAuswert"), QStringLiteral("Reklamationsauswertung"));
    // The customer column is expected to show this search name and not the full name.
    exec(QStringLiteral("update KUNDEN set SUCHNAME = 'SUED' where KUNDENNR = '10001'"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (26900, '10001')"));
    // One number fills both placeholders, so record and position are the same, 1 and 2. Both name
    // the reason with GRUNDNR 10.
    for (int pos : {1, 2})
        exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, ORIGINALAUFTRAGNR, ORIGINALPOS, DATUM, GRUND, "
                            "PROBLEM) values (%1, 26900, %1, 26001, 1, current_date, 10, 'Schenkel zu lang')")
                 .arg(pos));
    // Position 1 costs 12.5 for material plus 3 and 4.5 from the time entry, 20 together. Position
    // 2 costs 1, so the sum is 21.
    exec(QStringLiteral("insert into MATVERBR (AUFTRAGNR, POS, WERT) values (26900, 1, 12.5)"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, RUESTKOST, FERTIGKOST) values (1, '26900', 1, 3, "
                        "4.5)"));
    exec(QStringLiteral("insert into MATVERBR (AUFTRAGNR, POS, WERT) values (26900, 2, 1)"));
    auto* f = merken(qobject_cast<TFReklAuswert*>(Formularregister().erzeugen(QStringLiteral("TFReklAuswert"), nullptr)));
    f->show();
    EXPECT_EQ(f->className(), QStringLiteral("TFReklAuswert"));
    // Before the first run there is no list to count, so the button is locked.
    EXPECT_FALSE(f->BtSumme->isEnabled());
    f->btn_Aktualisieren->click();
    ASSERT_EQ(f->grd_Reklamationen->rowCount(), 2);
    // The costs are shown with a decimal comma and two places.
    EXPECT_EQ(f->grd_Reklamationen->item(0, TFReklAuswert::sp_Kosten)->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f->grd_Reklamationen->item(0, TFReklAuswert::sp_Grund)->text(), QStringLiteral("Grat"));
    EXPECT_EQ(f->grd_Reklamationen->item(0, TFReklAuswert::sp_Kunde)->text(), QStringLiteral("SUED"));
    f->BtSumme->click();
    EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("2"));
    EXPECT_EQ(f->lbl_Summe->text(), QStringLiteral("21,00"));

    // without a report file the title click tells so
    f->Titel_Geklickt(TFReklAuswert::sp_ReklBericht);
    // The window is expected to speak up instead of opening nothing in silence.
    ASSERT_FALSE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(m_boxen->texts().last().startsWith(QStringLiteral("Zu dieser Reklamation existiert kein")));

    druckenNachPdf();
    f->btn_Drucken->click();
    const QStringList pdfs = pdfDateien();
    // One document is expected, and its text is searched for the order, the reason and the sum.
    ASSERT_EQ(pdfs.size(), 1) << qPrintable(m_boxen->texts().join('|'));
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"26900", "Grat", "21,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    for (const QString& p : pdfs)
        QFile::remove(p);

    // the reasons: one slice of two complaints
    f->rg_Auswertungsart->button(3)->click();
    // Another kind of evaluation takes effect on the next run, so the button is needed again.
    f->btn_Aktualisieren->click();
    ASSERT_EQ(f->Chart->Reihe()->count(), 1);
    // Both complaints share one reason, so they make one slice with the value 2.
    EXPECT_EQ(f->Chart->Reihe()->slices().first()->value(), 2.0);
    EXPECT_EQ(f->Chart->Reihe()->slices().first()->label(), QStringLiteral("Grat: 2"));
    EXPECT_TRUE(f->Chart->Titel().startsWith(QStringLiteral("Gründe der Reklamationen")));
    f->CBProzent->click();
    // Switching to percent relabels the pie without another run: 2 of 2 complaints are 100,0 %.
    ASSERT_EQ(f->Chart->Reihe()->count(), 1);
    EXPECT_EQ(f->Chart->Reihe()->slices().first()->label(), QStringLiteral("Grat: 100,0 %"));
}

// --- inspection protocol masters ------------------------------------------------------------

// a new master is stored at once; edits are saved when another master is
// chosen; the number filter is a prefix; the report names come from the
// report folder's file
TEST_F(QSFenster, InspectionProtocolMastersAreKeptOneAtATime)
{
    auto* f = merken(
        qobject_cast<TFPruefprotokoll2*>(Formularregister().erzeugen(QStringLiteral("TFPruefprotokoll2"), nullptr)));
    f->show();
    EXPECT_EQ(f->className(), QStringLiteral("TFPruefprotokoll2"));
    EXPECT_EQ(f->grd_Pruefprotokolle->Count(), 0);
    f->btn_Neu->click();
    f->btn_Neu->click();
    ASSERT_EQ(f->Protokolle().size(), 2);
    // Kept as a copy, because Aktuell() changes as soon as another master is chosen.
    const TPruefprotokoll zweiter = f->Aktuell();
    EXPECT_EQ(zweiter.Report, QStringLiteral("Standard"));
    // The defaults are read from the table as well, which shows that "Neu" stored the master and
    // did not just fill the boxes.
    EXPECT_EQ(scalar(QStringLiteral("select REPORT || '|' || DRUCKEN_FA from PRUEFPROTOKOLL_STAMM where SATZNUMMER = %1")
                         .arg(zweiter.SatzNummer))
                  .toString(),
              QStringLiteral("Standard|N"));

    f->ed_BEZEICHNUNG->setText(QStringLiteral("Sichtprüfung"));
    f->cb_DRUCKEN_FA->setChecked(true);
    f->re_VORSPANNTEXT->setPlainText(QStringLiteral("Vor dem Prüfen entgraten"));
    // The mark in the title appears as soon as the text is there, before anything is saved.
    EXPECT_EQ(f->pc_Detaildaten->tabText(1), QStringLiteral("Vorspann (!)"));
    // choosing the first master saves the second
    f->grd_Pruefprotokolle->SetIndex(0);
    // Leaving the second master is what stores it; the queries below read its row without a click
    // on save.
    EXPECT_NE(f->Aktuell().SatzNummer, zweiter.SatzNummer);
    // The tab mark follows the master on display, and the first one has no text.
    EXPECT_EQ(f->pc_Detaildaten->tabText(1), QStringLiteral("Vorspann"));
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG || '|' || DRUCKEN_FA from PRUEFPROTOKOLL_STAMM where SATZNUMMER "
                                    "= %1")
                         .arg(zweiter.SatzNummer))
                  .toString(),
              QStringLiteral("Sichtprüfung|J"));
    // The text is stored formatted, so it is turned into plain text before the search.
    EXPECT_TRUE(mv::richtext::rtfToPlainText(
                    scalar(QStringLiteral("select VORSPANNTEXT from PRUEFPROTOKOLL_STAMM where SATZNUMMER = %1")
                               .arg(zweiter.SatzNummer))
                        .toString())
                    .contains(QStringLiteral("Vor dem Prüfen entgraten")));

    f->ed_FilterNummer->setText(QString::number(zweiter.PruefprotokollNummer));
    f->btn_FilterAktualisieren->click();
    // The full number of the second master is typed and the first does not begin with it, so one
    // remains.
    ASSERT_EQ(f->Protokolle().size(), 1);
    EXPECT_EQ(f->Aktuell().Bezeichnung, QStringLiteral("Sichtprüfung"));
    f->Reportnamen_Laden();
    EXPECT_GT(f->cb_REPORT->findText(QStringLiteral("Standard")), -1);
    // The report file is fixed by the window and is shown with its full path.
    EXPECT_EQ(f->ed_REPORTPROJEKT->text(), Report_Verzeichnis + QStringLiteral("Prüfprotokolle.rav"));

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->texts().value(0),
              QStringLiteral("Soll das Prüfprotokoll %1 gelöscht werden?").arg(zweiter.PruefprotokollNummer));
    // Just the second master was deleted. The first one is hidden by the filter but still stored.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PRUEFPROTOKOLL_STAMM")), 1);
}

// a master another module adds shows in the open list at once; the list
// stays on its master, whose edit is kept on that reload
TEST_F(QSFenster, InspectionProtocolListShowsMastersAddedElsewhere)
{
    auto* f = merken(
        qobject_cast<TFPruefprotokoll2*>(Formularregister().erzeugen(QStringLiteral("TFPruefprotokoll2"), nullptr)));
    f->show();
    f->btn_Neu->click();
    ASSERT_EQ(f->grd_Pruefprotokolle->Count(), 1);
    const int eigener = f->Aktuell().SatzNummer;
    // An edit that is not saved yet, so the reload below has something it could lose.
    f->ed_BEZEICHNUNG->setText(QStringLiteral("Maßprüfung"));

    // The service is used without a window, as another module would do. Adding a master through it
    // must reach the open list by itself.
    T_dataPruefprotokoll anderswo;
    ASSERT_GT(anderswo.Protokoll_Neu().wertOder(0), 0);
    EXPECT_EQ(f->grd_Pruefprotokolle->Count(), 2);
    // The reload keeps the selection by record and not by place, so the new master does not take
    // over.
    EXPECT_EQ(f->Aktuell().SatzNummer, eigener);
    EXPECT_EQ(f->ed_BEZEICHNUNG->text(), QStringLiteral("Maßprüfung"));
    // The edit was not only kept in the box: it was stored before the list was read again.
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG from PRUEFPROTOKOLL_STAMM where SATZNUMMER = %1").arg(eigener))
                  .toString(),
              QStringLiteral("Maßprüfung"));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

// --- the complaint form --------------------------------------------------------------------

namespace {

// Takes the place of the system's launcher, so that opening a complaint report starts no program.
// It notes the local path of what was asked for and answers that it worked; starting a process is
// refused.
class ReklShell : public mv::win::ShellLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        geoeffnet << url.toLocalFile();
        return true;
    }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
    QStringList geoeffnet;
};

// complaint order 26100 (positions 1-3, taken from original order 26001
// position 1); position 3 has complaint data of its own already
class ReklFenster : public QSFenster {
protected:
    void SetUp() override
    {
        QSFenster::SetUp();
        // The launcher is a member of the fixture, so TearDown has to unset it before the fixture
        // goes away.
        mv::win::setShellLauncher(&m_shell);
        // The complaint report and the printout show these values of the original order, so they
        // are filled in here.
        exec(QStringLiteral("update AUFSTAMM set NAME = 'Maschinenbau Süd', BESTELLNR = '4711', BESTDATUM = '2026-11-02' "
                            "where AUFTRAGNR = 26001"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (26100, '10001')"));
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, PREISART, "
                            "REKLAMATION) values (1, 26001, 1, '10001', 'W-10', 'Welle', 'A', 'N')"));
        // Record numbers are 10 plus the position, and the position is also put into the article
        // number and name: position 1 becomes record 11 with article W-11 and name "Welle 1".
        for (int pos : {1, 2, 3})
            exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, PREISART, "
                                "REKLAMATION, REKLA_AUFTRAGNR, REKLA_AUFTRAGPOS) values (%1, 26100, %2, '10001', "
                                "'W-1%2', 'Welle %2', 'A', 'N', 26001, 1)")
                     .arg(10 + pos)
                     .arg(pos));
        // The original 26050/9 of this record differs from the link 26001/1 in its position, so a
        // test can see which of the two a form shows.
        exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, GRUND, "
                            "PROBLEM, BENUTZER) values (500, 26100, 3, '2026-01-02', 26050, 9, 10, 'alt', 'ALT')"));
    }
    void TearDown() override
    {
        mv::win::setShellLauncher(nullptr);
        Formular_Schluessel.clear();
        Formular_Schluessel_2.clear();
        QSFenster::TearDown();
    }
    // opened as the order form does: the position by key, shown as a window
    TFReklamation* oeffnen(int pos)
    {
        // Order and position are the two parts of the key. They are cleared right after creation,
        // so that later windows do not pick them up.
        Formular_Schluessel = QStringLiteral("26100");
        Formular_Schluessel_2 = QString::number(pos);
        auto* f = merken(qobject_cast<TFReklamation*>(Formularregister().erzeugen(QStringLiteral("TFReklamation"), nullptr)));
        Formular_Schluessel.clear();
        Formular_Schluessel_2.clear();
        f->show();
        return f;
    }
    // Reads a column of the complaint stored for a position of order 26100; without a record the
    // text is empty.
    QString rekl(int pos, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from REKLAMATION where AUFTRAGNR = 26100 and POS = %2")
                          .arg(QLatin1String(spalte))
                          .arg(pos))
            .toString();
    }
    // The mark in the order position itself, which is kept apart from the complaint record.
    QString kennzeichen(int pos)
    {
        return scalar(QStringLiteral("select REKLAMATION from AUFPOS where AUFTRAGNR = 26100 and AUFPOS = %1").arg(pos))
            .toString();
    }
    ReklShell m_shell;
};

} // namespace

// a complaint whose record cannot be read is told as the failure and not
// taken for a new one
TEST_F(ReklFenster, AComplaintThatCannotBeReadIsNotTakenForANewOne)
{
    // The record of position 3 exists but can no longer be read, because the form asks for a
    // column by its old name.
    exec(QStringLiteral("alter table REKLAMATION alter column DATEINAME to DATEINAME_ALT"));
    TFReklamation* f = oeffnen(3);
    ASSERT_FALSE(berichte().isEmpty());
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFReklamation._Get_Reklamationsdaten()"));
    EXPECT_EQ(berichte().first().fehler.trimmed(), QStringLiteral("Problem beim Ermitteln der Reklamationsdaten zum Auftrag."));
    // 0 is a new complaint and 1 a stored one. After a failed read it must be neither, or a save
    // could write over what is there.
    EXPECT_NE(f->Modus, 0);
    EXPECT_NE(f->Modus, 1);
    EXPECT_EQ(rekl(3, "PROBLEM"), QStringLiteral("alt"));
}

// the reason is needed; the data go to the marked positions on yes: a new
// record there takes the form's original, an existing one keeps its date,
// user and original; both positions are marked complained
TEST_F(ReklFenster, ComplaintIsSavedAndCopiedToMarkedPositions)
{
    TFReklamation* f = oeffnen(1);
    EXPECT_EQ(f->className(), QStringLiteral("TFReklamation"));
    for (QObject* o : std::initializer_list<QObject*>{f->dbc_Reklamationsgrund, f->btn_QSMeldung, f->grd_Aufpos,
                                                      f->btn_Speichern, f->btn_Drucken, f->btn_Abbrechen,
                                                      f->pm_Reklamationsbericht, f->mem_Massnahmen})
        EXPECT_FALSE(o->objectName().isEmpty());
    // Position 1 has no complaint yet, so the form starts a new one.
    EXPECT_EQ(f->Modus, 0);
    // the original from the position's link
    EXPECT_EQ(f->OriginalAuftragNr, 26001);
    EXPECT_EQ(f->OriginalAuftragPos, 1);
    EXPECT_EQ(f->btn_QSMeldung->text(), QStringLiteral("QS-Bericht erstellen"));
    // The form offers the other two positions of the order and leaves its own out.
    ASSERT_EQ(f->grd_Aufpos->rowCount(), 2);
    EXPECT_EQ(f->grd_Aufpos->item(1, 3)->text(), QStringLiteral("Welle 3"));

    // The blanks and the line break around the text are there to be cut off; the stored text is
    // compared without them.
    f->mem_Problem->setPlainText(QStringLiteral("  Schenkel zu lang \n"));
    f->btn_Speichern->click();
    EXPECT_EQ(m_boxen->texts().value(0), QStringLiteral("Bitte geben Sie einen Reklamationsgrund an."));
    // The missing reason stops the save before anything is written, and the window stays open with
    // its texts.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATION where AUFTRAGNR = 26100 and POS = 1")), 0);
    ASSERT_FALSE(f->isReleased());

    f->dbc_Reklamationsgrund->setCurrentIndex(f->dbc_Reklamationsgrund->findText(QStringLiteral("Grat")));
    f->mem_Ursache->setPlainText(QStringLiteral("Anschlag verstellt"));
    // Marks positions 2 and 3 as targets: the first has no complaint yet, the second has record
    // 500.
    f->grd_Aufpos->selectAll();
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Speichern->click();
    EXPECT_TRUE(m_boxen->texts().value(0).startsWith(QStringLiteral("Möchten Sie obige Reklamationsdaten in die")));
    // The stored reason is its GRUNDNR 10, although the box shows "Grat".
    EXPECT_EQ(rekl(1, "GRUND"), QStringLiteral("10"));
    EXPECT_EQ(rekl(1, "PROBLEM"), QStringLiteral("Schenkel zu lang"));
    EXPECT_EQ(rekl(1, "ORIGINALAUFTRAGNR"), QStringLiteral("26001"));
    EXPECT_EQ(rekl(2, "URSACHE"), QStringLiteral("Anschlag verstellt"));
    EXPECT_EQ(rekl(2, "ORIGINALPOS"), QStringLiteral("1"));
    // Position 3 keeps record 500: it was updated and not replaced, so the user and the original
    // of that time remain.
    EXPECT_EQ(rekl(3, "NUMMER"), QStringLiteral("500"));
    EXPECT_EQ(rekl(3, "PROBLEM"), QStringLiteral("Schenkel zu lang"));
    EXPECT_EQ(rekl(3, "BENUTZER"), QStringLiteral("ALT"));
    EXPECT_EQ(rekl(3, "ORIGINALAUFTRAGNR"), QStringLiteral("26050"));
    EXPECT_EQ(scalar(QStringLiteral("select DATUM from REKLAMATION where NUMMER = 500")).toDate(), QDate(2026, 1, 2));
    // The copy also has to set the mark in each target position, the new one and the one that had
    // a complaint.
    EXPECT_EQ(kennzeichen(2), QStringLiteral("J"));
    EXPECT_EQ(kennzeichen(3), QStringLiteral("J"));
    EXPECT_TRUE(f == nullptr || f->isReleased() || !f->isVisible());

    // opened again: the stored record, its original and reason
    TFReklamation* g = oeffnen(3);
    EXPECT_EQ(g->Modus, 1);
    EXPECT_EQ(g->ReklamationNummer, 500);
    EXPECT_EQ(g->ed_OriginalAuftragNr->text(), QStringLiteral("26050"));
    EXPECT_EQ(g->ed_Anwender->text(), QStringLiteral("ALT"));
    EXPECT_EQ(g->dbc_Reklamationsgrund->currentText(), QStringLiteral("Grat"));
    // a stored record without a reason is not saved without one either
    g->dbc_Reklamationsgrund->setCurrentIndex(-1);
    // The last save has already closed one gap; this one tries it on a stored record, whose reason
    // must stay 10.
    m_boxen->clear();
    g->btn_Speichern->click();
    EXPECT_EQ(m_boxen->texts().value(0), QStringLiteral("Bitte geben Sie einen Reklamationsgrund an."));
    EXPECT_EQ(rekl(3, "GRUND"), QStringLiteral("10"));
}

// printing a new complaint saves it; saving afterwards changes that record;
// a complaint order with one position shows no transfer panel
// The order form's complaint cell of an original position (marked
// complained because a complaint names it) shows that complaint, the
// newest when several name it, not an empty form.
TEST_F(ReklFenster, TheComplaintCellOfAnOriginalPositionShowsItsComplaint)
{
    // Names the same original as record 500 but is newer in number and date, so it is the one to
    // be shown.
    exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, GRUND, "
                        "PROBLEM, BENUTZER) values (501, 26100, 2, '2026-02-03', 26050, 9, 10, 'neu', 'NEU')"));
    // The key is the original position this time, which has no complaint of its own.
    Formular_Schluessel = QStringLiteral("26050");
    Formular_Schluessel_2 = QStringLiteral("9");
    auto* f = merken(qobject_cast<TFReklamation*>(Formularregister().erzeugen(QStringLiteral("TFReklamation"), nullptr)));
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
    f->show();
    EXPECT_EQ(f->Modus, 1);
    EXPECT_EQ(f->ReklamationNummer, 501);
    EXPECT_EQ(f->mem_Problem->toPlainText(), QStringLiteral("neu"));
    EXPECT_EQ(f->ed_Anwender->text(), QStringLiteral("NEU"));
    // The form has moved to the complaint's own order and position, so a save would go to that
    // record.
    EXPECT_EQ(f->AuftragNr, 26100);
    EXPECT_EQ(f->AuftragPos, 2);

    // a complaint position of its own keeps its own data
    TFReklamation* eigene = oeffnen(3);
    // Position 3 has record 500 itself, so the search by original position is not used, although
    // 501 is newer.
    EXPECT_EQ(eigene->ReklamationNummer, 500);
    EXPECT_EQ(eigene->mem_Problem->toPlainText(), QStringLiteral("alt"));
}

TEST_F(ReklFenster, PrintingThenSavingKeepsOneRecord)
{
    berichtAnbieten(902, QStringLiteral("ReklaStellungnahme"), QStringLiteral("Reklamationsstellungnahme"));
    // An order with a single position, so there is nothing to copy to and the panel stays hidden.
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (26200, '10001')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, REKLAMATION) values (30, 26200, 1, "
                        "'W-1', 'N')"));
    auto* f = merken(qobject_cast<TFReklamation*>(Formularregister().erzeugen(QStringLiteral("TFReklamation"), nullptr)));
    // Here the position comes through properties and not through the key; they are set before
    // show(), when the form reads them.
    f->setProperty("AuftragNr", 26200);
    f->setProperty("AuftragPos", 1);
    f->setProperty("OriginalAuftragNr", 26001);
    f->setProperty("OriginalAuftragPos", 1);
    f->show();
    EXPECT_FALSE(f->pnl_Uebernahme->isVisible());
    f->dbc_Reklamationsgrund->setCurrentIndex(0);
    f->mem_Problem->setPlainText(QStringLiteral("Riefen auf der Lauffläche"));
    druckenNachPdf();
    f->btn_Drucken->click();
    // The number appears in the form because printing has stored the complaint first.
    const int nr = f->ReklamationNummer;
    ASSERT_GT(nr, 0) << qPrintable(m_boxen->texts().join('|'));
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << qPrintable(m_boxen->texts().join('|'));
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"Riefen auf der Lauffläche", "Grat", "Maschinenbau Süd"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    for (const QString& p : pdfs)
        QFile::remove(p);

    f->mem_Massnahmen->setPlainText(QStringLiteral("Prüfanweisung ergänzt"));
    f->btn_Speichern->click();
    // Saving after the print has to find the record made by it; a count of 2 would mean it was
    // inserted again.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATION where AUFTRAGNR = 26200")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select MASSNAHMEN from REKLAMATION where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("Prüfanweisung ergänzt"));
}

// as a new user: reason and texts, "QS-Bericht erstellen" saves the
// complaint, makes the 8D report of the position with the texts and opens
// it; the window closes; opened again the button opens that report, which
// prints as the 8D report
TEST_F(ReklFenster, QualityReportOfTheComplaintIsCreatedOpenedAndPrinted)
{
    berichtAnbieten(900, QStringLiteral("AchtDReport"), QStringLiteral("8D-Report"));
    TFReklamation* f = oeffnen(2);
    f->dbc_Reklamationsgrund->setCurrentIndex(0);
    f->mem_Problem->setPlainText(QStringLiteral("Grat an der Bohrung"));
    f->mem_Ursache->setPlainText(QStringLiteral("Werkzeug stumpf"));
    // One click does the whole way: it saves the complaint, creates the quality report from it and
    // opens that report.
    f->btn_QSMeldung->click();
    const int nr = scalar(QStringLiteral("select max(NUMMER) from QS_MELDUNG")).toInt();
    ASSERT_GT(nr, 0) << qPrintable(m_boxen->texts().join('|'));
    // A complaint comes from a customer, so the report is filed under K and takes over the reason
    // number.
    EXPECT_EQ(gespeichert(nr, "TYP_HERKUNFT"), QStringLiteral("K"));
    EXPECT_EQ(gespeichert(nr, "REKLAMATIONSGRUND_NR"), QStringLiteral("10"));
    EXPECT_EQ(rekl(2, "PROBLEM"), QStringLiteral("Grat an der Bohrung"));
    auto* bericht = qobject_cast<TFQS_Bericht*>(Formularregister().letzteInstanz(QStringLiteral("TFQS_Bericht")));
    ASSERT_NE(bericht, nullptr);
    merken(bericht);
    // The report window was opened by the form, so it is fetched from the register and must show
    // the new number.
    EXPECT_EQ(bericht->Nummer(), nr);
    EXPECT_TRUE(f == nullptr || f->isReleased() || !f->isVisible());

    druckenNachPdf();
    bericht->btn_Drucken->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << qPrintable(m_boxen->texts().join('|'));
    const QString text = pdfText(pdfs.first());
    // The cause was typed in the complaint, so finding it on paper shows that the text went into
    // the report.
    for (const char* s : {"Fehlerursache", "Werkzeug stumpf"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    for (const QString& p : pdfs)
        QFile::remove(p);
    bericht->close();

    TFReklamation* g = oeffnen(2);
    // The report is found again through the position, and the button changes from creating to
    // opening.
    EXPECT_EQ(g->QSMeldungNummer, nr);
    EXPECT_EQ(g->btn_QSMeldung->text(), QStringLiteral("QS-Bericht öffnen"));
    EXPECT_EQ(g->btn_QSMeldung->menu(), g->pm_QSMeldung);
    g->btn_QSMeldung->click();
    auto* wieder = qobject_cast<TFQS_Bericht*>(Formularregister().letzteInstanz(QStringLiteral("TFQS_Bericht")));
    ASSERT_NE(wieder, nullptr);
    merken(wieder);
    EXPECT_EQ(wieder->Nummer(), nr);
    // The second click opened the existing report and did not create another one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from QS_MELDUNG")), 1);

    // with a second report of the position the button opens the overview on
    // the position's reports
    exec(QStringLiteral("insert into QS_MELDUNG (ERSTELLT_AM, TYP_HERKUNFT, NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS) values "
                        "(current_timestamp, 'K', 26100, 2)"));
    // Created after the insert, because the form has to find both reports when it is opened.
    TFReklamation* h = oeffnen(2);
    h->btn_QSMeldung->click();
    auto* uebersicht =
        qobject_cast<TFQSBerichteUebersicht*>(Formularregister().letzteInstanz(QStringLiteral("TFQSBerichteUebersicht")));
    ASSERT_NE(uebersicht, nullptr);
    merken(uebersicht);
    EXPECT_TRUE(uebersicht->isVisible());
    const TQSListenKontext& kontext = uebersicht->QS_Liste->Kontext();
    // The overview is limited to this position, order and position alike, and does not show the
    // reports of others.
    EXPECT_EQ(kontext.Art, int(QS_Kontext_Auftragsposition));
    EXPECT_EQ(kontext.AuftragNr + QLatin1Char('/') + kontext.AuftragPos, QStringLiteral("26100/2"));
}

// two windows on one complaint (keyed by order and position): what one saves
// is read in by the other while it holds no edits; closing with edits asks
// nothing and keeps the stored complaint
TEST_F(ReklFenster, AComplaintSavedElsewhereIsReadIn)
{
    // Three windows on the same complaint: the first saves, the second holds an edit of its own,
    // the third is untouched.
    TFReklamation* a = oeffnen(3);
    TFReklamation* b = oeffnen(3);
    TFReklamation* c = oeffnen(3);
    // Order and position are joined by a slash into one key, so notices can name a complaint by
    // it; the parts remain readable one by one.
    EXPECT_EQ(b->Schluessel(), QStringLiteral("26100/3"));
    EXPECT_EQ(b->Schluesselteile(), (QStringList{"26100", "3"}));
    b->mem_Ursache->setPlainText(QStringLiteral("eigene Ursache"));

    a->mem_Problem->setPlainText(QStringLiteral("Bohrung versetzt"));
    a->btn_Speichern->click();
    EXPECT_EQ(rekl(3, "PROBLEM"), QStringLiteral("Bohrung versetzt"));
    // The untouched window has taken in the text and does not count as edited by that.
    EXPECT_EQ(c->mem_Problem->toPlainText(), QStringLiteral("Bohrung versetzt"));
    EXPECT_FALSE(c->Geaendert());
    // The window with an edit did not reload, so neither its own text nor its older problem text
    // was overwritten.
    EXPECT_NE(b->mem_Problem->toPlainText(), QStringLiteral("Bohrung versetzt"));
    EXPECT_EQ(b->mem_Ursache->toPlainText(), QStringLiteral("eigene Ursache"));
    EXPECT_TRUE(b->Geaendert());

    m_boxen->clear();
    b->btn_Abbrechen->click();
    EXPECT_EQ(m_boxen->count(), 0);
    // Cancel dropped the edit: the text is not in the table, and nobody was asked.
    EXPECT_NE(rekl(3, "URSACHE"), QStringLiteral("eigene Ursache"));
}

// the Word report: written from the template into the complaint folder and
// shown, its path stored with the save; another report only from that
// folder; removing it clears the reference and keeps the file
TEST_F(ReklFenster, ComplaintReportIsWrittenAssignedAndRemoved)
{
    QTemporaryDir ordner;
    const QString alt = Reklamation_Verzeichnis;
    // The folder and the file dialog driver belong to the whole program, so both are put back
    // however the test ends.
    const auto zurueck = qScopeGuard([&] {
        Reklamation_Verzeichnis = alt;
        _Datei_Dialog_Treiber_Setzen(nullptr);
    });
    // The slash is needed, as file names are appended to the folder directly. It is set before
    // Vorlage() is asked, since the template is looked for there.
    Reklamation_Verzeichnis = ordner.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(QStringLiteral(MV_QUALITAET_VORLAGEN "/Vorlage_Reklamation.doc"), T_dataReklamation::Vorlage()));
    TFReklamation* f = oeffnen(1);
    f->dbc_Reklamationsgrund->setCurrentIndex(0);
    // The menu is not really opened here, so its signal is sent by hand to bring the entries up to
    // date.
    emit f->pm_Reklamationsbericht->aboutToShow();
    EXPECT_FALSE(f->mi_BerichtOeffnen->isEnabled());
    EXPECT_TRUE(f->mi_BerichtNeu->isEnabled());
    f->mi_BerichtOeffnen->trigger();
    f->mi_BerichtNeu->trigger();
    ASSERT_TRUE(f->Berichtsdatei.contains(QStringLiteral("RB_"))) << qPrintable(m_boxen->texts().join('|'));
    // Triggering "open" without a report must do nothing, so the launcher has seen one file, the
    // newly written one.
    EXPECT_EQ(m_shell.geoeffnet, QStringList{QFileInfo(f->Berichtsdatei).absoluteFilePath()});
    // The number and date of the purchase order come from the original order, where the date is
    // stored as 2026-11-02.
    EXPECT_TRUE(mv::office::documentText(f->Berichtsdatei).contains(QStringLiteral("Nr.: 4711  vom 02.11.2026")));
    const QString bericht = f->Berichtsdatei;

    // a file outside the complaint folder is refused
    QTemporaryDir fremd;
    // The file really exists, so the refusal can come just from the folder it lies in.
    QFile(fremd.path() + QStringLiteral("/x.doc")).open(QIODevice::WriteOnly);
    // Answers the file dialog in place of the user: it selects the foreign file and confirms.
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        d.selectFile(fremd.path() + QStringLiteral("/x.doc"));
        return true;
    });
    m_boxen->clear();
    f->mi_BerichtZuweisen->trigger();
    EXPECT_TRUE(m_boxen->texts().value(0).startsWith(QStringLiteral("Der Reklamationsbericht muss im")));
    // The refused choice leaves the assigned report in place.
    EXPECT_EQ(f->Berichtsdatei, bericht);

    f->btn_Speichern->click();
    // The path was so far held by the form; the save is what writes it into the record.
    EXPECT_EQ(rekl(1, "DATEINAME"), bericht);

    TFReklamation* g = oeffnen(1);
    EXPECT_EQ(g->Berichtsdatei, bericht);
    // Removing asks first. Just the reference is cleared with the next save, while the document
    // stays on the disk.
    m_boxen->answer(mv::vcl::mrYes);
    g->mi_BerichtLoeschen->trigger();
    g->btn_Speichern->click();
    EXPECT_TRUE(rekl(1, "DATEINAME").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(bericht));
}

// the evaluation's "Problem" title opens the row's complaint modally
TEST_F(ReklFenster, EvaluationOpensTheComplaintOfARow)
{
    auto* f = merken(qobject_cast<TFReklAuswert*>(Formularregister().erzeugen(QStringLiteral("TFReklAuswert"), nullptr)));
    // The complaint gets today's date to fall into the period the window starts with, and an
    // original order that exists.
    exec(QStringLiteral("update REKLAMATION set DATUM = current_date, ORIGINALAUFTRAGNR = 26001, ORIGINALPOS = 1 where "
                        "NUMMER = 500"));
    f->show();
    f->btn_Aktualisieren->click();
    ASSERT_EQ(f->grd_Reklamationen->rowCount(), 1);
    // A title click works on the current row, so one has to be chosen before.
    f->grd_Reklamationen->setCurrentCell(0, TFReklAuswert::sp_Problem);
    int gesehen = 0;
    // Runs while the complaint is open modally: it notes which record is shown, changes the text
    // and saves, which also ends the dialog.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* r = qobject_cast<TFReklamation*>(&d);
        ASSERT_NE(r, nullptr);
        gesehen = r->ReklamationNummer;
        r->mem_Problem->setPlainText(QStringLiteral("neu beschrieben"));
        r->btn_Speichern->click();
    });
    f->Titel_Geklickt(TFReklAuswert::sp_Problem);
    // The driver refers to local variables of this test, so it is taken out before they go away.
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(gesehen, 500);
    EXPECT_EQ(rekl(3, "PROBLEM"), QStringLiteral("neu beschrieben"));
    // The list shows the new text without another run, so it was brought up to date after the
    // dialog.
    EXPECT_EQ(f->grd_Reklamationen->item(0, TFReklAuswert::sp_Problem)->text(), QStringLiteral("neu beschrieben"));
}

// --- the complaint pickers --------------------------------------------------------------------

// the positions of an order: the ticked ones' record numbers, at least one
// ticked; a single position is taken at once; Escape and "Abbrechen" hand
// nothing back however many were ticked
TEST_F(ReklFenster, PositionPickerHandsBackTickedPositions)
{
    const auto picker = [this](const QString& auftrag) {
        return merken(qobject_cast<TFReklAufpos*>(
            Formularregister().erzeugen(QStringLiteral("TFReklAufpos"), nullptr, TFormularSchluessel(auftrag))));
    };
    Auswahl_Nummer = QStringLiteral("alt"); // a pick another window left behind
    TFReklAufpos* f = picker(QStringLiteral("26100"));
    // Creating the picker must not look like a choice, even though another window left one in the
    // shared string.
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
    EXPECT_EQ(f->className(), QStringLiteral("TFReklAufpos"));
    EXPECT_EQ(f->QAufpos->objectName(), QStringLiteral("QAufpos"));
    f->show();
    ASSERT_EQ(f->QAufpos->recordCount(), 3);
    // With three positions and none ticked, the picker cannot know which is meant, so it tells the
    // user and stays open.
    f->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->texts().value(0),
              QStringLiteral("Bitte markieren Sie zur Übernahme ein oder mehrere Auftragspositionen."));
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    EXPECT_NE(f->modalResult(), mv::vcl::mrOk);
    // Ticked in the order 13, 11, while the result below reads 11,13: the numbers come in list
    // order and not in the order of the clicks.
    for (const char* nr : {"13", "11"}) {
        ASSERT_TRUE(f->grdAufpos->Locate(QStringLiteral("NUMMER"), QString::fromLatin1(nr)));
        f->grdAufpos->SetSelected(true);
    }
    f->btn_Uebernehmen->click();
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("11,13"));
    EXPECT_EQ(f->modalResult(), mv::vcl::mrOk);

    TFReklAufpos* g = picker(QStringLiteral("26100"));
    g->show();
    // Ticks the three positions, so that Escape has something to throw away.
    g->btn_AlleAuswaehlen->click();
    EXPECT_EQ(g->grdAufpos->SelectedCount(), 3);
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(_Auswahl_Von(g).Gewaehlt);

    // Order 26001 has one position, so its record number 1 is handed back without a tick.
    TFReklAufpos* einzeln = picker(QStringLiteral("26001"));
    einzeln->show();
    einzeln->btn_Uebernehmen->click();
    EXPECT_EQ(_Auswahl_Von(einzeln).Nummer, QStringLiteral("1"));
}

// the complaint orders of an original position; the title "Nummer *" hands
// the row's complaint order back
TEST_F(ReklFenster, ComplaintPickerHandsBackTheComplaintOrder)
{
    // Two complaints name position 1 of the original order and the third names position 2, so two
    // rows are expected.
    exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, PROBLEM) "
                        "values (501, 26100, 1, current_date, 26001, 1, 'Riefen')"));
    exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, PROBLEM) "
                        "values (502, 26300, 2, current_date, 26001, 1, 'Maß')"));
    exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, PROBLEM) "
                        "values (503, 26400, 1, current_date, 26001, 2, 'anderes')"));
    Auswahl_Nummer = QStringLiteral("alt");
    auto* f = merken(qobject_cast<TFReklAuswahl*>(Formularregister().erzeugen(QStringLiteral("TFReklAuswahl"), nullptr)));
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    // The original position is set through properties before show(), which then builds the title
    // and the list from it.
    f->setProperty("AuftragNr", 26001);
    f->setProperty("AuftragPos", 1);
    f->show();
    EXPECT_EQ(f->caption(), QStringLiteral("Reklamationsaufträge zu Auftrag 26001, Position 1"));
    ASSERT_EQ(f->QReklamationen->recordCount(), 2);
    ASSERT_TRUE(f->grdReklamationen->Locate(QStringLiteral("NUMMER"), QStringLiteral("502")));
    // Calls the grid's title handler directly with the field behind "Nummer *".
    f->grdReklamationen->OnTitleClick(*f->grdReklamationen, QStringLiteral("AUFTRAGNR"));
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
    // What comes back is the complaint order 26300 and not the record number 502 of the row.
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("26300"));
    EXPECT_EQ(f->modalResult(), mv::vcl::mrOk);
}

// --- the article's inspection plan ---------------------------------------------------------------

class PruefplanFenster : public QSFenster {
protected:
    void SetUp() override
    {
        QSFenster::SetUp();
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('AB-1', 'Welle')"));
    }
    void TearDown() override
    {
        // The driver is shared by the program and uses this fixture, so it is removed before the
        // windows are torn down.
        mv::vcl::Form::setModalDriver(nullptr);
        QSFenster::TearDown();
    }
    // Stores a protocol master and returns its record number, which differs from the protocol
    // number given. The text is made from the name, so for "Sichtprüfung" it reads "Vorspann
    // Sichtprüfung".
    int stamm(int nummer, const char* bezeichnung, const char* drucken = "N")
    {
        exec(QStringLiteral("insert into PRUEFPROTOKOLL_STAMM (PRUEFPROTOKOLLNUMMER, BEZEICHNUNG, DRUCKEN_FA, "
                            "VORSPANNTEXT) values (%1, '%2', '%3', 'Vorspann %2')")
                 .arg(nummer)
                 .arg(QString::fromUtf8(bezeichnung), QLatin1String(drucken)));
        return scalar(QStringLiteral("select SATZNUMMER from PRUEFPROTOKOLL_STAMM where PRUEFPROTOKOLLNUMMER = %1")
                          .arg(nummer))
            .toInt();
    }
    // Shows the plan first and hands it the article after that, as the article form does with an
    // embedded page.
    TFArtikel_Pruefplan* plan(const QString& artikel)
    {
        auto* f = merken(qobject_cast<TFArtikel_Pruefplan*>(
            Formularregister().erzeugen(QStringLiteral("TFArtikel_Pruefplan"), nullptr)));
        f->show();
        f->_Laden(artikel, nullptr, {});
        return f;
    }
    // the pick list as the user drives it: the given masters ticked (none:
    // "Übernehmen" without a tick first, then cancelled)
    void waehlen(const QList<int>& satznummern)
    {
        // The list of numbers is copied into the driver, because it runs at a later click, when
        // waehlen() has long returned.
        mv::vcl::Form::setModalDriver([this, satznummern](mv::vcl::Form& d) {
            auto* l = qobject_cast<TFPruefprotokoll_Liste2*>(&d);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->caption(), QStringLiteral("Liste der Prüfprotokolle"));
            // Taking over without a tick is tried on each opening: it must be told and must not
            // end the dialog.
            l->btn_Uebernehmen->click();
            EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es wurde kein Prüfprotokoll markiert."));
            EXPECT_NE(d.modalResult(), mv::vcl::mrOk);
            if (satznummern.isEmpty()) {
                l->btn_Abbrechen->click();
                return;
            }
            // Ticks by record number in the order given by the test, which need not be the order
            // of the list.
            for (int n : satznummern) {
                ASSERT_TRUE(l->grd_Liste->Locate(QStringLiteral("SATZNUMMER"), QString::number(n)));
                l->grd_Liste->SetSelected(true);
            }
            l->btn_Uebernehmen->click();
        });
    }
    // One text per attached protocol, such as "12:Sichtprüfung:J", with number, name and print
    // flag in the order shown.
    static QStringList koepfe(const TFArtikel_Pruefplan* f)
    {
        QStringList l;
        for (const TPruefplanKopf& k : f->Koepfe())
            l << QString::number(k.PruefprotokollNummer) + QLatin1Char(':') + k.Bezeichnung
                     + (k.DruckenFA ? QStringLiteral(":J") : QStringLiteral(":N"));
        return l;
    }
    // Not sorted, so the order in which the window holds the positions is checked too.
    static QList<int> positionen(const TFArtikel_Pruefplan* f)
    {
        QList<int> l;
        for (const TPruefplanPosition& p : f->Positionen())
            l << p.Pos;
        return l;
    }
    // Adds a position like a user: the button makes a new row current, and the amount and the name
    // are typed into its columns 1 and 2.
    static void position(TFArtikel_Pruefplan* f, const QString& anzahl, const QString& bezeichnung)
    {
        f->btn_NeuePosition->click();
        const int z = f->grd_Positionen->currentRow();
        f->grd_Positionen->item(z, 1)->setText(anzahl);
        f->grd_Positionen->item(z, 2)->setText(bezeichnung);
    }
};

// masters ticked in the pick list are attached in list order with a copy of
// their texts and flag; one attached already, or none chosen, changes nothing
TEST_F(PruefplanFenster, PickedProtocolsAreAttachedOncePerArticle)
{
    const int sicht = stamm(12, "Sichtprüfung", "J");
    const int mass = stamm(20, "Maßprotokoll");
    TFArtikel_Pruefplan* f = plan(QStringLiteral("AB-1"));
    EXPECT_EQ(f->className(), QStringLiteral("TFArtikel_Pruefplan"));
    EXPECT_TRUE(f->Koepfe().isEmpty());

    waehlen({});
    // The first list is cancelled, so nothing is attached and no picked numbers are left waiting.
    f->btn_NeuesPruefprotokoll->click();
    EXPECT_TRUE(f->Koepfe().isEmpty());
    EXPECT_TRUE(f->PruefprotokollStringliste.isEmpty());

    waehlen({mass, sicht});
    f->btn_NeuesPruefprotokoll->click();
    // The masters were ticked as 20 and then 12, yet they are attached as 12 and then 20. Flag and
    // name come from the master.
    EXPECT_EQ(koepfe(f), (QStringList{QStringLiteral("12:Sichtprüfung:J"), QStringLiteral("20:Maßprotokoll:N")}));
    // The picked numbers are used up, so the next pick starts empty.
    EXPECT_TRUE(f->PruefprotokollStringliste.isEmpty());
    EXPECT_EQ(f->re_VORSPANNTEXT->toPlainText(), QStringLiteral("Vorspann Sichtprüfung"));
    EXPECT_EQ(f->pc_Pruefplan->tabText(1), QStringLiteral("Vorspann (!)"));
    EXPECT_EQ(f->pc_Pruefplan->tabText(2), QStringLiteral("Nachspann"));

    // the same master again: skipped
    waehlen({sicht});
    f->btn_NeuesPruefprotokoll->click();
    // Still two: the master was skipped because the article has it already.
    EXPECT_EQ(f->Koepfe().size(), 2);

    // the article's copy of the text is its own
    f->re_VORSPANNTEXT->setPlainText(QStringLiteral("Nur am Bund prüfen"));
    // Moving to the other protocol is what keeps the edited text; coming back shows whether it was
    // stored.
    f->grd_Pruefprotokolle->setCurrentCell(1, 1);
    EXPECT_EQ(f->Aktueller_Kopf().PruefprotokollNummer, 20);
    f->grd_Pruefprotokolle->setCurrentCell(0, 1);
    EXPECT_EQ(f->re_VORSPANNTEXT->toPlainText(), QStringLiteral("Nur am Bund prüfen"));
    // The master must still hold its own text, because the article works on a copy.
    EXPECT_EQ(mv::richtext::rtfToPlainText(
                  scalar(QStringLiteral("select VORSPANNTEXT from PRUEFPROTOKOLL_STAMM where SATZNUMMER = %1").arg(sicht))
                      .toString()),
              QStringLiteral("Vorspann Sichtprüfung"));

    // a double click switches printing with the production order
    emit f->grd_Pruefprotokolle->cellDoubleClicked(0, 2);
    // The flag was J before, so one double click turns it to N, and the row stays the current one.
    EXPECT_EQ(koepfe(f).first(), QStringLiteral("12:Sichtprüfung:N"));
    EXPECT_EQ(f->Aktueller_Kopf().PruefprotokollNummer, 12);
}

// positions: numbered above the highest, an empty new one dropped, deleted
// one by one or all at once; a protocol with positions goes only with them
TEST_F(PruefplanFenster, PositionsAreNumberedStoredAndRemoved)
{
    const int sicht = stamm(12, "Sichtprüfung");
    TFArtikel_Pruefplan* f = plan(QStringLiteral("AB-1"));
    waehlen({sicht});
    f->btn_NeuesPruefprotokoll->click();
    ASSERT_EQ(f->Koepfe().size(), 1);
    // Needed below to find the positions in the table, which refer to this record number.
    const int kopf = f->Aktueller_Kopf().SatzNummer;

    position(f, QStringLiteral("2"), QStringLiteral("Bohrung"));
    position(f, QStringLiteral("1"), QStringLiteral("Fase"));
    // The amount is left empty here. The row has a name, so it counts as filled and is stored.
    position(f, QString(), QStringLiteral("Gewinde"));
    ASSERT_TRUE(f->_Speichern());
    EXPECT_EQ(positionen(f), (QList<int>{1, 2, 3}));
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL || '|' || BEZEICHNUNG from PRUEFPROTOKOLL_DETAILS where "
                                    "PRUEFPROTOKOLL_KOPF_SATZNUMMER = %1 and POS = 1")
                         .arg(kopf))
                  .toString(),
              QStringLiteral("2|Bohrung"));
    // an empty new position is not stored
    f->btn_NeuePosition->click();
    // The save drops the row with neither amount nor name, in the grid as well as in the table.
    ASSERT_TRUE(f->_Speichern());
    EXPECT_EQ(f->grd_Positionen->rowCount(), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PRUEFPROTOKOLL_DETAILS")), 3);

    // an edit is stored when its row is left
    f->grd_Positionen->setCurrentCell(0, 2);
    f->grd_Positionen->item(0, 2)->setText(QStringLiteral("Bohrung Ø 8"));
    // Moving to the third row leaves the first one, and this alone stores its edit.
    f->grd_Positionen->setCurrentCell(2, 2);
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG from PRUEFPROTOKOLL_DETAILS where POS = 1")).toString(),
              QStringLiteral("Bohrung Ø 8"));

    // position 2 deleted, a new one is 4
    f->grd_Positionen->setCurrentCell(1, 2);
    // The middle position is current; the answer is given in advance for the question that
    // follows.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PositionLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll die markierte Prüfprotokoll-Position gelöscht werden?"));
    EXPECT_EQ(positionen(f), (QList<int>{1, 3}));
    position(f, QStringLiteral("4"), QStringLiteral("Länge"));
    ASSERT_TRUE(f->_Speichern());
    // The new position takes the highest number plus one, 4; the freed number 2 is not used again.
    EXPECT_EQ(positionen(f), (QList<int>{1, 3, 4}));

    // removing the protocol: no keeps it with its positions
    m_boxen->answer(mv::vcl::mrNo);
    // The protocol still has positions, so the question is about them. "No" stops everything, and
    // neither the protocol nor a position is lost.
    f->btn_PruefprotokollLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bevor Sie ein Prüfprotokoll löschen können, dürfen keine "
                                                   "Prüfpläne zugewiesen sein.\nSollen alle Positionen gelöscht werden?"));
    EXPECT_EQ(f->Koepfe().size(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PRUEFPROTOKOLL_DETAILS")), 3);

    // all positions at once
    m_boxen->answer(mv::vcl::mrYes);
    // The menu entry empties the plan in one go after a question of its own.
    f->pmi_PositionenKomplettLoeschen->trigger();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den Prüfplan komplett löschen?"));
    EXPECT_TRUE(f->Positionen().isEmpty());
    // without positions the question names the protocol
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PruefprotokollLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll das Prüfprotokoll Sichtprüfung aus dem Artikel entfernt werden?"));
    EXPECT_TRUE(f->Koepfe().isEmpty());
    // The attached protocol is gone from the table too, not only from the grid.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PRUEFPROTOKOLL_KOPF")), 0);

    // without an article the tab holds nothing
    f->_Laden(QString(), nullptr, {});
    // The article form calls this way when it shows no article: the page is locked and emptied.
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(f->grd_Pruefprotokolle->rowCount(), 0);
}

// --- the delivery note's completion dialog ---------------------------------------------------------

// the reports of the order position, those without a delivery note ticked;
// OK asks once before reports with a delivery note get the new one
TEST_F(EmpbFenster, CompletionDialogHandsBackTheTickedReports)
{
    // Three reports belong to position 1: two without a delivery note and one with number 900. The
    // fourth belongs to position 2 and must not appear.
    const int ohne1 = empb(QStringLiteral("AUFTRAGNR, AUFTRAGPOS"), QStringLiteral("26001, 1"));
    const int mit = empb(QStringLiteral("AUFTRAGNR, AUFTRAGPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS"),
                         QStringLiteral("26001, 1, 900, 2"));
    // This report is marked deleted and is listed and ticked all the same, as the counts below
    // show.
    const int ohne2 = empb(QStringLiteral("AUFTRAGNR, AUFTRAGPOS, GELOESCHT"), QStringLiteral("26001, 1, 'J'"));
    empb(QStringLiteral("AUFTRAGNR, AUFTRAGPOS"), QStringLiteral("26001, 2"));
    // Order and position have to be set before show(), which builds the title and the list from
    // them.
    const auto dialog = [this] {
        auto* d = merken(qobject_cast<TFErstmusterpruefberichtUpdate*>(
            Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefberichtUpdate"), nullptr)));
        d->setProperty("AuftragNr", 26001);
        d->setProperty("AuftragPos", 1);
        d->show();
        return d;
    };
    TFErstmusterpruefberichtUpdate* d = dialog();
    EXPECT_EQ(d->className(), QStringLiteral("TFErstmusterpruefberichtUpdate"));
    // The dialog starts as cancelled, so closing it in whatever way counts as a cancel until a
    // choice is accepted.
    EXPECT_TRUE(d->Abbruch);
    EXPECT_EQ(d->ip_Kopf->Title(), QStringLiteral("Erstmusterprüfberichte zu Auftrag 26001, Position 1"));
    ASSERT_EQ(d->qry_Liste->recordCount(), 3);
    EXPECT_EQ(d->grd_Liste->SelectedCount(), 2);
    d->btn_Uebernehmen->click();
    EXPECT_FALSE(d->Abbruch);
    // The numbers are handed over in brackets with commas, ready to be put behind "in" in an SQL
    // statement.
    EXPECT_EQ(d->EmpbNummernListe, QStringLiteral("(%1,%2)").arg(ohne1).arg(ohne2));

    // the one with a delivery note ticked too: Cancel keeps the dialog open
    d = dialog();
    // The tick on the report with a delivery note is added to the two set from the start, which
    // makes the question necessary.
    ASSERT_TRUE(d->grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(mit)));
    d->grd_Liste->SetSelected(true);
    m_boxen->answer(mv::vcl::mrCancel);
    d->btn_Uebernehmen->click();
    EXPECT_TRUE(m_boxen->last().text.startsWith(
        QStringLiteral("Mindestens einer der gewählten Erstmusterprüfberichte enthält bereits Lieferscheindaten.")));
    // After "Cancel" at the question the dialog is still open and counts as cancelled, so the user
    // can change the ticks.
    EXPECT_TRUE(d->Abbruch);
    EXPECT_NE(d->modalResult(), mv::vcl::mrOk);
    const int gefragt = m_boxen->texts().size();
    m_boxen->answer(mv::vcl::mrOk);
    d->btn_Uebernehmen->click();
    // Exactly one further question was asked, although one of the three reports has a delivery
    // note and two have none.
    EXPECT_EQ(m_boxen->texts().size(), gefragt + 1);
    EXPECT_EQ(d->EmpbNummernListe, QStringLiteral("(%1,%2,%3)").arg(ohne1).arg(mit).arg(ohne2));

    // nothing ticked: told, then cancelled
    d = dialog();
    // The ticks set at the start are taken off, because an empty choice is what this part is
    // about.
    d->grd_Liste->SelectNone();
    d->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte treffen Sie eine Auswahl."));
    EXPECT_TRUE(d->Abbruch);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(d->Abbruch);
    // Escape after the refused choice leaves the list of numbers empty for the caller.
    EXPECT_TRUE(d->EmpbNummernListe.isEmpty());

    // the completion the delivery note then runs changes only the chosen reports
    T_dataErstmusterpruefbericht dienst;
    // Runs on the first report alone. The second keeps 900/2 and the third stays without a number,
    // although both belong to the same order position.
    ASSERT_TRUE(dienst._UpdateEMPB_SetLSKunde(QStringLiteral("(%1)").arg(ohne1), 950, 3).ok());
    EXPECT_EQ(kopf(ohne1, "LIEFERSCHEINNR || '/' || LIEFERSCHEINPOS"), QStringLiteral("950/3"));
    EXPECT_EQ(kopf(mit, "LIEFERSCHEINNR || '/' || LIEFERSCHEINPOS"), QStringLiteral("900/2"));
    EXPECT_TRUE(kopf(ohne2, "LIEFERSCHEINNR").isEmpty());
}

