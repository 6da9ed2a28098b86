// The window "Preise u. Definitionen im Einkauf": the part kind and the
// kind of definition choose the rows, "Neu" stores a row with the
// filter's defaults, "Preis übernehmen" hands the unit price back, and
// "Drucken" prints the listed rows to PDF.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "articles/einkauf/fpreiseeinkauf.h"
#include "components/grid/dbgrid.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

namespace {

// Fixture with a project folder that offers the print form, and one row for each of three filter
// settings. The window is opened by the tests themselves through oeffnen(), since some of them
// must first change the data or open it more than once.
class PreiseEinkaufFenster : public mv::testing::DruckFensterTest {
protected:
    PreiseEinkaufFenster() : DruckFensterTest(QStringLiteral(MV_EINKAUF_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'SCHRAUBE-1', 'Schraube M6')"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (7, 'Blech DC01')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'STAHLHANDEL')"));
        // The rows differ in TYP and KZ: P with A, P with M and E with A. Each setting of the two
        // button groups used below therefore lists exactly one row, and a wrong filter shows up as
        // a wrong number. Row 2 holds its material number 7 as text in ARTIKELNR.
        const char* zeilen[] = {
            "(1, 'P', 'A', 'SCHRAUBE-1', 10001, 250, 100)",
            "(2, 'P', 'M', '7', 10001, 12.5, 1)",
            "(3, 'E', 'A', 'SCHRAUBE-1', null, null, null)",
        };
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, WERT, PREISMENGE) "
                                "values ")
                 + QLatin1String(z));
        // With the generator at 40 the next number drawn is 41, clear of the three fixed rows and
        // known to the test in advance.
        exec(QStringLiteral("set generator GEN_PREISE_EK to 40"));
        berichtAnbieten(1, QStringLiteral("PreiseEinkauf"), QStringLiteral("Preise Einkauf"));
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    // Opens the window and remembers it for nummern() and TearDown. m_fenster is a plain pointer,
    // so a test whose window is gone has to reset it to nullptr, or TearDown would free it a
    // second time.
    TFPreiseEinkauf* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFPreiseEinkauf>();
        m_fenster->show();
        return m_fenster;
    }
    // Collects the row numbers in list order, so a comparison checks the sorting as well as the
    // filter.
    QList<int> nummern() const
    {
        QList<int> l;
        for (int i = 0; i < m_fenster->grd_Liste->Count(); ++i)
            l << m_fenster->grd_Liste->GetAsIntegerByIndex(i, QStringLiteral("NUMMER"));
        return l;
    }
    TFPreiseEinkauf* m_fenster = nullptr;
};

TEST_F(PreiseEinkaufFenster, KindsNewRowPickAndPrint)
{
    TFPreiseEinkauf* f = oeffnen();
    EXPECT_EQ(nummern(), QList<int>{1});
    // Button 1 stands for material and button 0 for article; in rg_Preisart, button 1 switches
    // from TYP P to TYP E.
    f->rg_Teileart->button(1)->click();
    EXPECT_EQ(nummern(), QList<int>{2});
    f->rg_Teileart->button(0)->click();
    f->rg_Preisart->button(1)->click();
    EXPECT_EQ(nummern(), QList<int>{3});
    f->rg_Preisart->button(0)->click();

    // "Neu" stores a row with the search text and the supplier of the filter
    f->edt_Suchtext->setText(QStringLiteral("SCHRAUBE-1"));
    // The supplier is looked up by its stored number, not by its text. findData gives -1 when the
    // number is absent, which would leave no supplier selected and fail the check on
    // LIEFERANTENNR.
    f->cb_Lieferant->setCurrentIndex(f->cb_Lieferant->findData(10001));
    f->Action_Neu->trigger();
    EXPECT_EQ(nummern(), (QList<int>{1, 41}));
    // Article and supplier come from the filter, KZ and TYP from the two button groups, and
    // PREISMENGE 1 is a default that no filter field supplies.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where NUMMER = 41 and KZ = 'A' and TYP = 'P' and "
                                    "ARTIKELNR = 'SCHRAUBE-1' and LIEFERANTENNR = 10001 and PREISMENGE = 1")),
              1);

    // printing the listed rows
    druckenNachPdf();
    f->Action_Drucken->trigger();
    const QStringList pdfs = pdfDateien();
    // An ASSERT, because pdfs.first() needs a list with an element. The box texts are printed on
    // failure, as a print error would be told there.
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Einkaufspreise"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SCHRAUBE-1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("STAHLHANDEL"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("250,00"))) << text.toStdString();

    // "Preis übernehmen": 250 per 100 gives 2.5, announced to the opener,
    // and the window closes
    QList<double> gemeldet;
    // The handler is connected before the click, otherwise the signal would be missed. It writes
    // to a local list by reference, so that list has to outlive the click.
    QObject::connect(f, &TFPreiseEinkauf::Preis_Gewaehlt, [&gemeldet](double p) { gemeldet << p; });
    EXPECT_DOUBLE_EQ(f->property("Gewaehlter_Preis").toDouble(), 0.0);
    // Row 41 is in the list as well by now, so row 1 is chosen explicitly: its 250 per 100 is the
    // pair that gives 2.5.
    f->grd_Liste->Locate(QStringLiteral("NUMMER"), QStringLiteral("1"));
    f->btn_PreisUebernehmen->click();
    EXPECT_EQ(gemeldet, QList<double>{2.5});
    EXPECT_DOUBLE_EQ(f->property("Gewaehlter_Preis").toDouble(), 2.5);
    m_fenster = nullptr;  // closed, frees itself
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PreiseEinkaufFenster, APresetLocksThePartKind)
{
    // One case per preset: the number passed in, the button that must end up checked, the expected
    // label and the expected rows.
    struct Fall {
        const char* name;
        bool material;
        QString nummer;
        int buttonAn;
        QString beschriftung;
        QList<int> zeilen;
    };
    // The article number carries blanks on both sides to show that the preset trims it; untrimmed
    // it would match no row.
    const Fall faelle[] = {
        {"article", false, QStringLiteral(" SCHRAUBE-1 "), 0, QStringLiteral("Artikelnummer [F8]"), {1}},
        {"material", true, QStringLiteral("7"), 1, QStringLiteral("Materialnummer [F8]"), {2}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TFPreiseEinkauf* f = oeffnen();
        // the other kind first: the preset must switch it
        f->rg_Teileart->button(1 - fall.buttonAn)->click();
        // The presets are called by name through the meta object, with the argument type spelled
        // as QString. A call that finds no such method has no effect here, and the expectations
        // below would then fail.
        if (fall.material)
            QMetaObject::invokeMethod(f, "Material_Voreinstellen", Q_ARG(QString, fall.nummer));
        else
            QMetaObject::invokeMethod(f, "Artikel_Voreinstellen", Q_ARG(QString, fall.nummer));
        EXPECT_EQ(f->rg_Teileart->checkedId(), fall.buttonAn);
        for (QAbstractButton* b : f->rg_Teileart->buttons())
            EXPECT_FALSE(b->isEnabled()) << "the kind is locked";
        EXPECT_EQ(f->edt_Suchtext->text(), fall.nummer.trimmed());
        EXPECT_EQ(nummern(), fall.zeilen);
        auto* titel = f->findChild<QLabel*>(QStringLiteral("lbl_Nummer"));
        // Checked before the pointer is used. If it fails, the test function returns with
        // m_fenster still set, and TearDown frees the window.
        ASSERT_NE(titel, nullptr);
        EXPECT_EQ(titel->text(), fall.beschriftung);
        // a click on the locked other kind changes nothing
        f->rg_Teileart->button(1 - fall.buttonAn)->click();
        EXPECT_EQ(f->rg_Teileart->checkedId(), fall.buttonAn);
        // The window is freed within the loop because the next oeffnen() overwrites m_fenster and
        // would lose this one.
        m_fenster->free();
        m_fenster = nullptr;
        abarbeiten();
    }
}

// A row whose validity ends before it starts is refused in a box before it
// is stored.
TEST_F(PreiseEinkaufFenster, AReversedValidityIsRefusedInABox)
{
    // The start date is stored before the window opens, so the list loads it with the row. The
    // later end date of 1 January then lies before 1 February.
    exec(QStringLiteral("update PREISE_EK set GUELTIGVON = '2024-02-01' where NUMMER = 1"));
    TFPreiseEinkauf* f = oeffnen();
    ASSERT_EQ(nummern(), QList<int>{1});
    m_boxen->clear();
    f->qry_Liste->edit();
    f->qry_Liste->fieldByName(QStringLiteral("GUELTIGBIS")).setAsDate(QDate(2024, 1, 1));
    // The refusal leaves post() as an Abort, so the code after a refused post does not run; the
    // user has already seen the message in the box.
    EXPECT_THROW(f->qry_Liste->post(), mv::db::Abort);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Angaben zur Gültigkeit sind nicht korrekt."));
    // The refused row is still in edit and is dropped here; the query after it then confirms that
    // the database kept its null.
    f->qry_Liste->cancel();
    EXPECT_TRUE(scalar(QStringLiteral("select GUELTIGBIS from PREISE_EK where NUMMER = 1")).isNull());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
