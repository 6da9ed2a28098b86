// The detail list under the list window: the rows of the highlighted row,
// read again when another row is highlighted, edited in their own grid and
// written by the window, their buttons found by the window's names.
#include "kitfixture.h"

#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listenfenster.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"

namespace {

// customers above, their contacts (rows of a service) below
class TFKitKontakte : public TFListenfenster {
    Q_OBJECT
public:
    // sofort decides when a changed contact is written: true hands it to Detail_Schreiben as soon
    // as it is posted, false keeps it until the window saves.
    explicit TFKitKontakte(bool sofort, QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitKontakte", "Kontakte");
        Abfrage_Setzen("select K.NUMMER, K.NAME from KITKUNDE K");
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NUMMER", "Nr.");
        Spalte("NAME", "Name");
        Sortierung("Name", "K.NAME");
        Zeilen_Bearbeiten({"NAME"}, false, "btn_Speichern", nullptr);
        // The reader gets the highlighted customer's number as text. A customer without an entry
        // in kontakte gives an empty list inside the optional, so it has no rows rather than no
        // result.
        Details_Einrichten(
            "grd_Kontakte", "NR",
            [this](const QString& kunde) -> std::optional<QList<QVariantMap>> {
                gelesen << kunde;
                return kontakte.value(kunde.toInt());
            },
            {"TEXT"}, sofort, "btn_KontaktNeu", "btn_KontaktLoeschen",
            QStringLiteral("Möchten Sie diesen Kontakt wirklich löschen?"));
        Detail_Spalte("NR", "Nr.");
        Detail_Spalte("TEXT", "Kontakt", 30);
    }
    // The service's contacts by customer number. Detail_Schreiben leaves them alone, so a new
    // reading brings back the rows as fenster() entered them, whatever was edited before.
    QHash<int, QList<QVariantMap>> kontakte;
    QStringList gelesen;
    QStringList geschrieben;
    bool verweigern = false;
    // Counted up before use, so the first new contact gets 101, clear of the numbers 1 to 3 that
    // fenster() gives out.
    int naechste = 100;

protected:
    bool Detail_Vorbelegen(mv::db::DataSet& z) override
    {
        z.fieldByName(QStringLiteral("NR")).setAsInteger(++naechste);
        return true;
    }
    // Refusal is checked before anything is recorded, so geschrieben holds accepted rows only, in
    // the order they were written. An empty result means success.
    TErgebnis<> Detail_Schreiben(const TZeile& z, TAenderung::Art art) override
    {
        if (verweigern)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Der Kontakt ist gesperrt."));
        // For a customer 7, changing contact 2 to "Achim Adler" gives "7 2 Achim Adler 1". The
        // last number is the kind of change: 0 for a new row, 1 for a changed one, 2 for a deleted
        // one.
        geschrieben << QStringLiteral("%1 %2 %3 %4")
                           .arg(Details_Master(), z.value(QStringLiteral("NR")).toString(),
                                z.value(QStringLiteral("TEXT")).toString())
                           .arg(int(art));
        return {};
    }
};

class DetailsTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_adler = kunde(QStringLiteral("Adler"), 1);
        m_bauer = kunde(QStringLiteral("Bauer"), 2);
    }
    // The contacts are entered after the window is made, so an earlier reading would find none;
    // Aktualisieren at the end reads the highlighted customer's rows with them in place. The
    // calling test disposes of the window.
    TFKitKontakte* fenster(bool sofort)
    {
        auto* f = mv::vcl::createForm<TFKitKontakte>(sofort);
        f->kontakte[m_adler] = {{{"NR", 1}, {"TEXT", "Anna"}}, {{"NR", 2}, {"TEXT", "Achim"}}};
        f->kontakte[m_bauer] = {{{"NR", 3}, {"TEXT", "Berta"}}};
        f->show();
        f->Aktualisieren();
        return f;
    }
    static QStringList texte(TFKitKontakte* f)
    {
        QStringList l;
        for (int i = 0; i < f->grd_Details->Count(); ++i)
            l << f->grd_Details->GetAsStringByIndex(i, QStringLiteral("TEXT"));
        return l;
    }
    // Returns void because ASSERT_TRUE leaves by a plain return; a failed search ends this helper,
    // not the test calling it. Locate has to come first, as edit() works on the row highlighted in
    // the grid.
    static void textSetzen(TFKitKontakte* f, const QString& alt, const QString& neu)
    {
        ASSERT_TRUE(f->grd_Details->Locate(QStringLiteral("TEXT"), alt));
        f->mem_Details->edit();
        f->mem_Details->fieldByName(QStringLiteral("TEXT")).setAsString(neu);
        f->mem_Details->post();
    }
    int m_adler = 0;
    int m_bauer = 0;
};

} // namespace

TEST_F(DetailsTest, AnotherHighlightedRowReadsItsDetailRows)
{
    TFKitKontakte* f = fenster(true);
    EXPECT_EQ(f->Details_Master(), QString::number(m_adler));
    EXPECT_EQ(texte(f), (QStringList{"Anna", "Achim"}));
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Bauer")));
    EXPECT_EQ(f->Details_Master(), QString::number(m_bauer));
    EXPECT_EQ(texte(f), QStringList{"Berta"});
    // a new row of the list not saved yet has no detail rows
    f->qry_Liste->append();
    // The appended row has no number, so there is no customer a contact could belong to: the key
    // is empty and new contacts are switched off.
    EXPECT_TRUE(f->Details_Master().isEmpty());
    EXPECT_EQ(f->grd_Details->Count(), 0);
    EXPECT_FALSE(f->btn_DetailNeu->isEnabled());
    f->qry_Liste->cancel();
    // The test leaves open which row is highlighted after cancel(). The count is compared with
    // that customer's own contacts, 2 for Adler or 1 for Bauer.
    EXPECT_EQ(texte(f).size(), f->kontakte.value(f->Details_Master().toInt()).size());
    f->free();
}

// a model without periods yet: a new row's time or number field is one
TEST_F(DetailsTest, DetailRowsWithoutValuesTakeTheTypesTheirColumnsDeclare)
{
    TFKitKontakte* f = fenster(true);
    // Declared before Bauer is highlighted, so that the reading that follows finds the type;
    // without rows there is no value to take one from. TEXT gets no type here and comes out as
    // String.
    f->grd_Details->Columns().ColumnByName(QStringLiteral("NR"))->FieldType = mv::db::FieldType::Integer;
    f->kontakte[m_bauer] = {};
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Bauer")));
    EXPECT_EQ(f->grd_Details->Count(), 0);
    EXPECT_EQ(f->mem_Details->fieldByName(QStringLiteral("NR")).dataType(), mv::db::FieldType::Integer);
    EXPECT_EQ(f->mem_Details->fieldByName(QStringLiteral("TEXT")).dataType(), mv::db::FieldType::String);
    f->free();
}

TEST_F(DetailsTest, DetailRowsAreWrittenAtOnceOrWithTheList)
{
    // Both ways must end in the same writes. Each pass makes its own window, so contacts,
    // numbering and geschrieben start afresh; m_boxen is shared and must be cleared, or the second
    // pass would find two questions.
    for (const bool sofort : {true, false}) {
        SCOPED_TRACE(sofort);
        m_boxen->clear();
        TFKitKontakte* f = fenster(sofort);
        textSetzen(f, QStringLiteral("Achim"), QStringLiteral("Achim Adler"));
        // The click runs Detail_Vorbelegen and leaves the new row open for input. TEXT is
        // therefore set without edit(), and number and text reach Detail_Schreiben as one write.
        f->btn_DetailNeu->click();
        f->mem_Details->fieldByName(QStringLiteral("TEXT")).setAsString(QStringLiteral("Alma"));
        f->mem_Details->post();
        ASSERT_TRUE(f->grd_Details->Locate(QStringLiteral("TEXT"), QStringLiteral("Anna")));
        // The answer is laid ready first, because the question is asked and answered within
        // click().
        m_boxen->answer(mv::vcl::mrYes);
        f->btn_DetailLoeschen->click();
        EXPECT_EQ(m_boxen->texts(), QStringList{"Möchten Sie diesen Kontakt wirklich löschen?"});
        const QString a = QString::number(m_adler);
        // The order is that of the editing, not of the rows in the grid, and it must hold as well
        // when the writes wait for Speichern.
        const QStringList erwartet{a + " 2 Achim Adler 1", a + " 101 Alma 0", a + " 1 Anna 2"};
        if (!sofort) {
            EXPECT_TRUE(f->geschrieben.isEmpty());
            EXPECT_TRUE(f->Details_Ungespeichert());
            EXPECT_TRUE(f->Speichern());
        }
        EXPECT_EQ(f->geschrieben, erwartet);
        EXPECT_FALSE(f->Details_Ungespeichert());
        f->free();
    }
}

// The user's way: the grid's in-place editor writes into the grid's row and
// tells the grid; the rows kept (list and details) take the value.
TEST_F(DetailsTest, CellsEditedInTheGridsReachTheRowsKept)
{
    TFKitKontakte* f = fenster(true);
    // SetAsStringByIndex stands for the typing in the grid's row; only the call of OnWriteData
    // passes the value on to the row kept behind it.
    const auto zelle = [](mv::comp::TwowCustomDBGrid* g, const char* spalte, const QString& wert) {
        ASSERT_TRUE(bool(g->OnWriteData));
        g->SetAsStringByIndex(g->Index(), QLatin1String(spalte), wert);
        g->OnWriteData(*g, *g->Columns().ColumnByName(QLatin1String(spalte)));
    };
    ASSERT_TRUE(f->grd_Details->Locate(QStringLiteral("TEXT"), QStringLiteral("Achim")));
    zelle(f->grd_Details, "TEXT", QStringLiteral("Achim Adler"));
    EXPECT_EQ(f->geschrieben, QStringList{QString::number(m_adler) + " 2 Achim Adler 1"});
    // kontakte still holds "Achim", so the new text comes from the row kept, not from a new
    // reading.
    EXPECT_EQ(texte(f), (QStringList{"Anna", "Achim Adler"}));

    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Bauer")));
    zelle(f->grd_Liste, "NAME", QStringLiteral("Bauer KG"));
    // Writing at once applies to the contacts only; the list's own row waits for Speichern.
    EXPECT_TRUE(f->Ungespeichert());
    EXPECT_TRUE(f->Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select NAME from KITKUNDE where NUMMER = %1").arg(m_bauer)).toString(),
              QStringLiteral("Bauer KG"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    f->free();
}

TEST_F(DetailsTest, ARefusedDetailRowStaysAndTheRowLeftAsksFirst)
{
    TFKitKontakte* f = fenster(false);
    f->verweigern = true;
    textSetzen(f, QStringLiteral("Anna"), QStringLiteral("Anne"));
    EXPECT_FALSE(f->Details_Speichern());
    EXPECT_EQ(m_boxen->texts(), QStringList{"Der Kontakt ist gesperrt."});
    EXPECT_TRUE(f->Details_Ungespeichert());
    // a notice of others neither asks nor reads over them
    m_boxen->clear();
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KITKUNDE"), QString::number(m_bauer), TAenderung::Geaendert);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    // A new reading would have brought "Anna" back from kontakte.
    EXPECT_TRUE(texte(f).contains(QStringLiteral("Anne")));

    // another row highlighted: the question; saving is refused again, the
    // rows stay shown for their row
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    // Locate finds Bauer and returns true even though the refused save keeps the details at Adler,
    // so its result says nothing about the change of row.
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Bauer")));
    EXPECT_EQ(m_boxen->texts().value(0),
              QStringLiteral("Nicht gespeicherte Änderungen.\r\n\r\nMöchten Sie die Änderungen speichern?"));
    EXPECT_EQ(f->Details_Master(), QString::number(m_adler));
    EXPECT_TRUE(texte(f).contains(QStringLiteral("Anne"))) << m_boxen->texts().join("|").toStdString();

    // answered No: forgotten, the other row's details are read
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    f->Aktualisieren();
    EXPECT_FALSE(f->Details_Ungespeichert());
    EXPECT_TRUE(f->geschrieben.isEmpty());
    EXPECT_FALSE(texte(f).contains(QStringLiteral("Anne")));
    // closing with rows not saved asks as well
    f->verweigern = false;
    // Takes the first contact of whichever customer is highlighted now, so the test does not
    // depend on which one that is.
    textSetzen(f, texte(f).value(0), QStringLiteral("Zuletzt"));
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(f->close());
    // Read after close(), so the window object has to outlive its closing.
    EXPECT_EQ(f->geschrieben.size(), 1);
    EXPECT_TRUE(f->geschrieben.value(0).contains(QStringLiteral("Zuletzt")));
}

TEST_F(DetailsTest, DetailButtonsAreFoundByTheWindowsNamesForTheRights)
{
    // the rights module: "Neu" of the contacts disabled
    MDIProcessControl_MV->OnAppGuardSetObjects = [](QObject*, QWidget* form) {
        if (auto* b = form->findChild<QPushButton*>(QStringLiteral("btn_KontaktNeu")))
            b->setEnabled(false);
    };
    // Made after the hook is set, so that the hook meets the buttons under the names given to
    // Details_Einrichten.
    TFKitKontakte* f = fenster(true);
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("btn_KontaktNeu")), f->btn_DetailNeu);
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("btn_KontaktLoeschen")), f->btn_DetailLoeschen);
    EXPECT_EQ(f->findChild<mv::comp::TwowDBGrid*>(QStringLiteral("grd_Kontakte")), f->grd_Details);
    // refused stays refused when another row is highlighted
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Bauer")));
    EXPECT_FALSE(f->btn_DetailNeu->isEnabled());
    // Triggers the action directly, past the disabled button; the count of 1 is Berta alone, so no
    // row was added.
    f->Detail_Knoepfe->Ausloesen(f->btn_DetailNeu);
    EXPECT_EQ(f->grd_Details->Count(), 1);
    EXPECT_TRUE(f->Detail_Knoepfe->Verweigert(f->btn_DetailNeu));
    // The hook is shared by the whole program and would go on disabling the button in windows of
    // later tests.
    MDIProcessControl_MV->OnAppGuardSetObjects = nullptr;
    f->free();
}

#include "details_test.moc"
