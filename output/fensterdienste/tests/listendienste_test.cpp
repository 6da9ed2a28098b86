// The output area's services in a list window: the real sort panel orders
// the list, the filter panel keeps the filter area, the exports reach their
// dialogs.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "components/grid/dbgrid.h"
#include "core/forms/listenfenster.h"
#include "output/export/exportwwgrid.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/lists/filterpanel.h"
#include "output/lists/sortpanel.h"
#include "output/testing/outputtest.h"

namespace {

// A small list window over the test table. The sort fields are numbered in the order they are
// declared: 0 is "Land", 1 is "Einwohner".
class TFDienstListe : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFDienstListe(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFDienstListe", "Länder");
        Abfrage_Setzen("select L.* from DIENSTLAND L");
        Schluessel_Setzen("DIENSTLAND", "NUMMER");
        Spalte("NAME", "Land");
        Spalte("EINWOHNER", "Einwohner", Summe);
        Filter("Land", "L.NAME");
        Sortierung("Land", "L.NAME");
        Sortierung("Einwohner", "L.EINWOHNER");
    }
};

class ListendiensteTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // The rows are chosen so that key order, name order and order by inhabitants all differ,
        // and a wrong order shows up in the names.
        exec(QStringLiteral("create table DIENSTLAND (NUMMER integer not null primary key, NAME varchar(30), "
                            "EINWOHNER integer)"));
        exec(QStringLiteral("insert into DIENSTLAND values (1, 'Österreich', 9)"));
        exec(QStringLiteral("insert into DIENSTLAND values (2, 'Belgien', 12)"));
        exec(QStringLiteral("insert into DIENSTLAND values (3, 'Dänemark', 6)"));
        // The services must be in place before a test creates its window, because the window takes
        // its panels from them.
        _Listendienste_Registrieren();
    }
    void TearDown() override
    {
        // The window goes first, while the services and the database it uses still exist. The
        // pointer is null if a test stopped before creating it.
        if (m_liste)
            m_liste->free();
        // The modal driver and the services are global. The driver also refers to a local variable
        // of the test, so it must not outlive it.
        mv::vcl::Form::setModalDriver(nullptr);
        Listendienste() = TListendienste();
        OutputTest::TearDown();
    }
    QStringList namen() const
    {
        QStringList l;
        for (int i = 0; i < m_liste->grd_Liste->Count(); ++i)
            l << m_liste->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NAME"));
        return l;
    }
    TFDienstListe* m_liste = nullptr;
};

} // namespace

TEST_F(ListendiensteTest, SortAndFilterPanelsOfTheOutputArea)
{
    m_liste = mv::vcl::createForm<TFDienstListe>();
    auto* sort = qobject_cast<TqvcSortPanel*>(m_liste->SortPanel);
    ASSERT_NE(sort, nullptr);
    ASSERT_NE(qobject_cast<TqvcFilterPanel*>(m_liste->FilterPanel), nullptr);
    // the standard order is chosen in the panel
    EXPECT_EQ(sort->ChosenItems().size(), 1);
    EXPECT_EQ(namen(), (QStringList{"Belgien", "Dänemark", "Österreich"}));
    // the user chooses "Einwohner" first, descending
    sort->ExecuteDeleteAll();
    sort->Items()->Items(1)->SetDirection(sdDescending);
    sort->Items()->Items(1)->SetActive(true);
    // Descending by inhabitants: 12, 9, 6.
    EXPECT_EQ(namen(), (QStringList{"Belgien", "Österreich", "Dänemark"}));
}

TEST_F(ListendiensteTest, ExportsReachTheirDialogs)
{
    m_liste = mv::vcl::createForm<TFDienstListe>();
    QString gezeigt;
    // Stands in for the user: it notes the class of the dialog that would open and cancels it, so
    // nothing is exported.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        gezeigt = f.className();
        f.setModalResult(mv::vcl::mrCancel);
    });
    m_liste->Grid_Exportieren();
    EXPECT_EQ(gezeigt, QStringLiteral("TFExportwwGrid"));
    gezeigt.clear();
    m_liste->Exportieren();
    EXPECT_EQ(gezeigt, QStringLiteral("TFDatenExport"));
    // an empty list has nothing to export
    gezeigt.clear();
    // No row has this name, so the list is empty after the refresh.
    m_liste->findChild<QLineEdit*>(QStringLiteral("ed_Filter1"))->setText(QStringLiteral("Zypern"));
    m_liste->Aktualisieren();
    // Earlier messages are dropped so that the comparison below sees just the one from this
    // export.
    m_boxen->clear();
    m_liste->Exportieren();
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(m_boxen->texts(), QStringList{"Es sind keine Daten zum Exportieren vorhanden."});
    EXPECT_TRUE(berichte().isEmpty());
}

#include "listendienste_test.moc"
