// The page host: kit lists on the tab pages of one window, each with its own
// table, buttons and transaction, found by the rights, the translation and
// the layouts under the host's class.
#include "kitfixture.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/rechtepruefung.h"
#include "core/forms/listenfenster.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/seitenfenster.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"

namespace {

// Both ways of refusing a new row, the disabled button and the form's right, must show exactly
// this text.
const QString kKeinRecht = QStringLiteral("Sie haben nicht die erforderliche Berechtigung !");

// the customers, edited in place and written at once
class TFKitKundenSeite : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitKundenSeite(QWidget* owner) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitKundenSeite", "Kunden");
        Abfrage_Setzen("select K.NUMMER, K.NAME from KITKUNDE K");
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NAME", "Name");
        Sortierung("Name", "K.NAME");
        // With true and no button names each row is written by itself; the positions' page passes
        // false and names two buttons for saving and discarding its collected rows.
        Zeilen_Bearbeiten({"NAME"}, true);
        // Both pages inherit the same members from TFListenfenster, so their grids and buttons
        // need names of their own. The host looks components up by name across all its pages, and
        // the first test demands that each name occurs once.
        grd_Liste->setObjectName(QStringLiteral("grd_Kunden"));
        btn_Neu->setObjectName(QStringLiteral("btn_KundeNeu"));
        btn_Loeschen->setObjectName(QStringLiteral("btn_KundeLoeschen"));
    }
    int geladen = 0;

protected:
    // Counts the loads, so a test can tell a page that was not reloaded from one that was reloaded
    // with the same rows.
    void Geladen() override { ++geladen; }
};

// the positions, saved together
class TFKitPostenSeite : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitPostenSeite(QWidget* owner) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitPostenSeite", "Posten");
        Abfrage_Setzen("select P.NUMMER, P.KUNDENNR, P.TEXT from KITPOS P");
        Schluessel_Setzen("KITPOS", "NUMMER");
        Spalte("TEXT", "Text");
        Sortierung("Nummer", "P.NUMMER");
        Zeilen_Bearbeiten({"TEXT"}, false, "btn_PostenSpeichern", "btn_PostenVerwerfen");
        grd_Liste->setObjectName(QStringLiteral("grd_Posten"));
        btn_Neu->setObjectName(QStringLiteral("btn_PostenNeu"));
    }
    int geladen = 0;

protected:
    void Geladen() override { ++geladen; }
    bool Zeile_Vorbelegen(mv::db::DataSet& z) override
    {
        // The number is fixed, well away from the fixture's 1 to 4, so it is good for one new row.
        // KUNDENNR 1 is the customer the first position belongs to.
        z.fieldByName(QStringLiteral("NUMMER")).setAsInteger(900);
        z.fieldByName(QStringLiteral("KUNDENNR")).setAsInteger(1);
        return true;
    }
};

class TFKitSeiten : public TFSeitenfenster {
    Q_OBJECT
public:
    explicit TFKitSeiten(QWidget* owner = nullptr) : TFSeitenfenster(owner)
    {
        Seiten_Einrichten("TFKitSeiten", "Kunden und Posten", "pc_Kit");
        // The host is the owner of both pages, so the members are plain pointers and nothing here
        // deletes them.
        kunden = new TFKitKundenSeite(this);
        posten = new TFKitPostenSeite(this);
        // The order of adding gives the page index: customers are 0 and positions 1, which is why
        // Seite_Zeigen(1) brings up the positions.
        Seite_Hinzufuegen(kunden, "ts_Kunden", QStringLiteral("Kunden"));
        Seite_Hinzufuegen(posten, "ts_Posten", QStringLiteral("Posten"));
    }
    TFKitKundenSeite* kunden;
    TFKitPostenSeite* posten;
};

// the rights module's form right: the host's class refused
class KitRechte : public Rechtepruefung {
public:
    int formularRecht(const QWidget* formular) const override
    {
        // A page reports the host's class name as its own, so a question asked for a page also
        // lands on gesperrt. With 0 new rows are allowed, with 2 they are refused.
        return mv::vcl::componentClassName(formular) == QLatin1String("TFKitSeiten") ? gesperrt : 0;
    }
    QStringList loginNamen() const override { return {}; }
    int gesperrt = 0;
};

class SeitenfensterTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        kunde(QStringLiteral("Adler"), 1);
        kunde(QStringLiteral("Bauer"), 2);
        position(1, 1, QStringLiteral("Schraube"));
        position(2, 2, QStringLiteral("Mutter"));
    }
    TFKitSeiten* fenster()
    {
        // The caller has to end the window, by free() or by close() followed by abarbeiten().
        auto* f = mv::vcl::createForm<TFKitSeiten>();
        f->show();
        return f;
    }
    static QStringList werte(TFListenfenster* s, const char* feld)
    {
        // Reads the grid by index, so comparing the list checks the order of the rows as well as
        // their content.
        QStringList l;
        for (int i = 0; i < s->grd_Liste->Count(); ++i)
            l << s->grd_Liste->GetAsStringByIndex(i, QLatin1String(feld));
        return l;
    }
};

} // namespace

TEST_F(SeitenfensterTest, ThePagesComponentsAreTheHostsAndTheyRunInItsSteps)
{
    TFKitSeiten* f = fenster();
    QStringList namen;
    // The list is taken from the host, yet it must hold the grids and buttons that live on the
    // pages. The page objects themselves do not appear in it.
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(f))
        namen << c.name;
    for (const char* name : {"pc_Kit", "ts_Kunden", "ts_Posten", "grd_Kunden", "grd_Posten", "btn_KundeNeu",
                             "btn_PostenNeu", "btn_PostenSpeichern", "btn_PostenVerwerfen"})
        EXPECT_EQ(namen.count(QLatin1String(name)), 1) << name;
    // the pages' own "Schließen" is gone: the name is the host's button
    EXPECT_EQ(namen.count(QStringLiteral("btn_Schliessen")), 1);
    EXPECT_EQ(mv::vcl::findComponentIn(f, QStringLiteral("btn_Schliessen")), f->btn_Schliessen);
    EXPECT_TRUE(f->kunden->btn_Schliessen->isHidden());
    EXPECT_EQ(mv::vcl::findComponentIn(f, QStringLiteral("grd_Posten")), f->posten->grd_Liste);
    EXPECT_FALSE(namen.contains(f->kunden->objectName()));
    EXPECT_EQ(mv::vcl::componentClassName(f->posten), QStringLiteral("TFKitSeiten"));
    EXPECT_EQ(f->Reiter->objectName(), QStringLiteral("pc_Kit"));
    EXPECT_EQ(f->caption(), QStringLiteral("Kunden und Posten"));
    // created with the host: both pages hold their rows
    EXPECT_EQ(werte(f->kunden, "NAME"), (QStringList{"Adler", "Bauer"}));
    // Sorted by P.NUMMER, not by text: "Schraube" is 1 and "Mutter" is 2. The customers are sorted
    // by name.
    EXPECT_EQ(werte(f->posten, "TEXT"), (QStringList{"Schraube", "Mutter"}));
    f->Seite_Zeigen(1);
    EXPECT_EQ(f->Seite(), 1);
    f->free();
}

TEST_F(SeitenfensterTest, RightsOnThePagesGoThroughTheHostsClass)
{
    // the rights module's hook: called for the host, not for its pages
    QStringList eingerichtet;
    // The hook is set before the window is created, as it is called while the window comes up. It
    // holds a reference to the local list, so it must be taken off again before the test ends.
    MDIProcessControl_MV->OnAppGuardSetObjects = [&eingerichtet](QObject*, QWidget* form) {
        eingerichtet << mv::vcl::componentClassName(form);
        if (mv::vcl::componentClassName(form) != QLatin1String("TFKitSeiten"))
            return;
        if (auto* b = qobject_cast<QWidget*>(mv::vcl::findComponentIn(form, QStringLiteral("btn_PostenNeu"))))
            b->setEnabled(false);
    };
    TFKitSeiten* f = fenster();
    EXPECT_EQ(eingerichtet, QStringList{"TFKitSeiten"});
    EXPECT_FALSE(f->posten->btn_Neu->isEnabled());
    // Called from code, past the disabled button: Neu has to look at the button's state itself,
    // show the text and add no row.
    f->posten->Neu();
    EXPECT_EQ(m_boxen->texts(), QStringList{kKeinRecht});
    EXPECT_EQ(f->posten->grd_Liste->Count(), 2);

    // the form's right is the host's
    KitRechte rechte;
    // The data module is given the address of a local object, so the pointer is set back to
    // nullptr before the test returns.
    m_dg->setRechtepruefung(&rechte);
    m_boxen->clear();
    f->kunden->Neu();
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    // Discards the row the allowed Neu has begun, so that the next call starts from a clean list
    // and its refusal comes from the right alone.
    f->kunden->Verwerfen();
    rechte.gesperrt = 2;
    f->kunden->Neu();
    EXPECT_EQ(m_boxen->texts(), QStringList{kKeinRecht});
    m_dg->setRechtepruefung(nullptr);
    MDIProcessControl_MV->OnAppGuardSetObjects = nullptr;
    f->free();
}

TEST_F(SeitenfensterTest, EachPageReloadsOnItsOwnTablesNoticeAndItsOwnF5)
{
    TFKitSeiten* f = fenster();
    kunde(QStringLiteral("Cramer"), 3);
    position(3, 1, QStringLiteral("Nagel"));
    // Both new rows are already stored, but just KITPOS is announced. The positions show "Nagel"
    // while the customers still lack "Cramer" until the second notice names their table.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KITPOS"), QStringLiteral("3"), TAenderung::Neu);
    EXPECT_EQ(werte(f->posten, "TEXT"), (QStringList{"Schraube", "Mutter", "Nagel"}));
    EXPECT_EQ(werte(f->kunden, "NAME"), (QStringList{"Adler", "Bauer"}));
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KITKUNDE"), QStringLiteral("3"), TAenderung::Neu);
    EXPECT_EQ(werte(f->kunden, "NAME"), (QStringList{"Adler", "Bauer", "Cramer"}));

    // F5 in a page reloads that page only
    kunde(QStringLiteral("Dietz"), 4);
    position(4, 1, QStringLiteral("Dübel"));
    // The page has to be in front before its grid can take the focus. No notice was sent for
    // "Dietz" and "Dübel", so F5 alone can bring them in: the positions grow to four, the
    // customers stay at three.
    f->Seite_Zeigen(1);
    f->posten->grd_Liste->setFocus();
    const int kundenGeladen = f->kunden->geladen;
    mv::vcl::sendKeyClick(f->posten->grd_Liste, Qt::Key_F5);
    EXPECT_EQ(werte(f->posten, "TEXT"), (QStringList{"Schraube", "Mutter", "Nagel", "Dübel"}));
    EXPECT_EQ(f->kunden->geladen, kundenGeladen);
    EXPECT_EQ(f->kunden->grd_Liste->Count(), 3);
    f->free();
}

TEST_F(SeitenfensterTest, ClosingAsksForTheUnsavedRowsOfEveryPageAndEndsTheirTransactions)
{
    const struct {
        int antwort;
        const char* text;
    } faelle[] = {{mv::vcl::mrNo, "Mutter"}, {mv::vcl::mrYes, "Mutter M8"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.antwort);
        m_boxen->clear();
        TFKitSeiten* f = fenster();
        ASSERT_TRUE(f->posten->grd_Liste->Locate(QStringLiteral("TEXT"), QStringLiteral("Mutter")));
        // Posting leaves the row with the page's unsaved ones, as this page does not write at
        // once; Ungespeichert must see it.
        f->posten->qry_Liste->edit();
        f->posten->qry_Liste->fieldByName(QStringLiteral("TEXT")).setAsString(QStringLiteral("Mutter M8"));
        f->posten->qry_Liste->post();
        ASSERT_TRUE(f->posten->Ungespeichert());
        m_boxen->answer(fall.antwort);
        EXPECT_TRUE(f->close());
        // One question for the whole window: the customers have nothing unsaved and do not ask.
        EXPECT_EQ(m_boxen->texts(),
                  QStringList{"Nicht gespeicherte Änderungen.\r\n\r\nMöchten Sie die Änderungen speichern?"});
        // The window is still read after close(), so these checks have to stand before
        // abarbeiten(). The transaction of the customers' page must end too, although nothing was
        // changed there.
        EXPECT_FALSE(f->kunden->ta_Liste->active());
        EXPECT_FALSE(f->posten->ta_Liste->active());
        EXPECT_EQ(scalar(QStringLiteral("select TEXT from KITPOS where NUMMER = 2")).toString(),
                  QLatin1String(fall.text));
        abarbeiten();
        // Puts the text back after the window's transactions have ended. After Yes the row reads
        // "Mutter M8", and a further round would not find "Mutter" to start from.
        exec(QStringLiteral("update KITPOS set TEXT = 'Mutter' where NUMMER = 2"));
    }
}

#include "seitenfenster_test.moc"
