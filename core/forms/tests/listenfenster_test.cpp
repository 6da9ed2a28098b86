// The list window base over a fixture table: filter, sort, footer sums, the
// services of the output area, opening the record window by class,
// "Löschen" and the user's rights inside the actions, reload on notices.
#include "kitfixture.h"

#include <QAction>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "components/validation/qvccontrols.h"
#include "core/forms/listenfenster.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"

namespace {

// a simple list as the business subsystems write them
class TFKitListe : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitListe(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitListe", "Kunden", "Übersicht der Kunden.");
        // The fixed condition is handed over apart from the select, not written into it.
        Abfrage_Setzen("select K.* from KITKUNDE K", "K.NUMMER > 0");
        // The table name given here is also the kind of record in the change notices. A notice for
        // KITKUNDE reloads this list, and a deletion here sends one with the value of NUMMER as
        // key.
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        // The record window is named by a string and looked up when it is opened. The list
        // therefore works before such a class is registered and shows a message instead of the
        // window.
        Satzfenster_Setzen("TFKitKunde");
        Spalte("NUMMER", "Nr.");
        Spalte("NAME", "Name");
        Spalte("BETRAG", "Umsatz", Summe);
        Filter("Name", "K.NAME");
        Sortierung("Name", "K.NAME");
        // The position counts: a sort panel gets the fields in this order, so index 0 is Name and
        // index 1 is Umsatz.
        Sortierung("Umsatz", "K.BETRAG");
        Berichte_Setzen({"Kundenliste;1"});
    }
};

// a list whose rows a service hands over: the rows are the window's function
class TFKitPostenliste : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitPostenliste(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitPostenliste", "Posten", "Offene Posten.");
        // The function is asked anew on each reload. An empty optional means it refused and the
        // shown rows stay, while an empty list means there are no rows and the grid is emptied.
        Zeilen_Aus([this]() -> std::optional<QList<QVariantMap>> {
            // Counted before the refusal is checked, so a refused call counts as well.
            ++aufrufe;
            if (verweigern)
                return std::nullopt;
            return zeilen;
        });
        Schluessel_Setzen("KITPOSTEN", "NUMMER");
        Spalte("NUMMER", "Nr.");
        Spalte("NAME", "Name");
        Spalte("DATUM", "Datum");
        Spalte("BETRAG", "Betrag", Summe);
        // No test row carries this field. The column exists all the same and reads as null.
        Spalte("BEMERKUNG", "Bemerkung");
        Filter("Name", "NAME");
        Sortierung("Name", "NAME");
        // The placeholder takes the number of rows left after filtering, not the number the
        // function delivered.
        Anzahl_Anzeigen(QStringLiteral("Posten [Anzahl: %1]"));
    }
    // Lets a test impose an order by text as a sort panel would. Left empty, the base class
    // decides, which gives the first sort order.
    QString Reihenfolge() const override
    {
        return reihenfolge.isEmpty() ? TFListenfenster::Reihenfolge() : reihenfolge;
    }
    QList<QVariantMap> zeilen;
    QString reihenfolge;
    bool verweigern = false;
    int aufrufe = 0;
};

// the customers edited in the list: saved together, or each row at once
class TFKitPflege : public TFListenfenster {
    Q_OBJECT
public:
    // With sofort each posted row goes to the table at once. Without it changes are held until
    // Speichern() or dropped by Verwerfen().
    explicit TFKitPflege(bool sofort, QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitPflege", "Kunden pflegen");
        Abfrage_Setzen("select K.NUMMER, K.NAME, K.BETRAG from KITKUNDE K");
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NUMMER", "Nr.");
        Spalte("NAME", "Name");
        Spalte("BETRAG", "Umsatz");
        Sortierung("Name", "K.NAME");
        // NUMMER is not among the edited fields, so a new row has to get its number from
        // Zeile_Vorbelegen().
        Zeilen_Bearbeiten({"NAME", "BETRAG"}, sofort);
    }
    // The number for the next new row. It is not counted up, so a test that adds several rows sets
    // it itself, and it can choose a taken number or 0 on purpose.
    int naechste = 200;

protected:
    // Runs when Neu() starts a row and fills in the key the user cannot type. Returning false
    // gives the row up: the list is neither left in edit mode nor longer by a row.
    bool Zeile_Vorbelegen(mv::db::DataSet& z) override
    {
        if (naechste <= 0)
            return false;
        z.fieldByName(QStringLiteral("NUMMER")).setAsInteger(naechste);
        return true;
    }
};

// rows of a function edited in the list: the window writes each row
class TFKitPostenpflege : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitPostenpflege(bool sofort, QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitPostenpflege", "Posten pflegen");
        Zeilen_Aus([this]() -> std::optional<QList<QVariantMap>> { return zeilen; });
        Schluessel_Setzen("KITPOSTEN", "NUMMER");
        Spalte("NUMMER", "Nr.");
        Spalte("NAME", "Name");
        Zeilen_Bearbeiten({"NAME"}, sofort);
    }
    QList<QVariantMap> zeilen;
    QStringList geschrieben;
    bool verweigern = false;

protected:
    // Called for each changed row in place of a statement against a table. A refusal carries the
    // text the user is shown and keeps the row as unsaved, and an empty result means the row is
    // written.
    TErgebnis<> Zeile_Schreiben(const TZeile& z, TAenderung::Art art) override
    {
        if (verweigern)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Der Posten ist gesperrt."));
        // Notes number, name and kind of change as one text. A changed row 2 becomes "2 Adler
        // Werkzeug- und Formenbau GmbH 1" and a deleted row 3 becomes "3 Zander 2".
        geschrieben << QStringLiteral("%1 %2 %3").arg(z.value(QStringLiteral("NUMMER")).toString(),
                                                      z.value(QStringLiteral("NAME")).toString()).arg(int(art));
        return {};
    }
};

QVariantMap kitPosten(int nummer, const QString& name, double betrag, const QDate& datum = QDate())
{
    // Without a valid date the field is present but holds an empty variant, so such a row says
    // nothing about the column's type.
    return {{"NUMMER", nummer}, {"NAME", name}, {"BETRAG", betrag}, {"DATUM", datum.isValid() ? QVariant(datum) : QVariant()}};
}

// the record window the list opens: remembers the key it was handed
class TFKitGeoeffnet : public mv::vcl::Form {
    Q_OBJECT
public:
    // The key is read inside the constructor, so the opener has to provide it before the window is
    // built. Setting it afterwards would leave schluessel empty.
    explicit TFKitGeoeffnet(QWidget* owner = nullptr) : Form(owner) { schluessel = _Formularschluessel(this).Schluessel; }
    QString schluessel;
};

// Starts each test with four customers and gives access to one list window. The tests rely on the
// numbers following the order of insertion: Müller 1, Adler 2, Zander 3, Mayer 4.
class ListenfensterTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        kunde(QStringLiteral("Müller"), 10.5);
        kunde(QStringLiteral("Adler"), 20);
        kunde(QStringLiteral("Zander"), 30.25);
        kunde(QStringLiteral("Mayer"), 5);
    }
    void TearDown() override
    {
        // The list is freed before the base fixture takes down what the window works with.
        if (m_liste)
            m_liste->free();
        // The class registered by a test is taken out again, because a later test may expect the
        // record window to be missing.
        Formularregister().entfernen(QStringLiteral("TFKitKunde"));
        KitTest::TearDown();
    }
    // The window is created on the first call and not in SetUp(). A test can thus add rows,
    // triggers, services or a rights handler beforehand, which the window then meets during its
    // own set-up.
    TFKitListe* liste()
    {
        if (!m_liste)
            m_liste = mv::vcl::createForm<TFKitListe>();
        return m_liste;
    }
    // Reads the names in the order the grid shows them. It uses m_liste directly, so liste() must
    // have been called before.
    QStringList namen()
    {
        QStringList l;
        for (int i = 0; i < m_liste->grd_Liste->Count(); ++i)
            l << m_liste->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NAME"));
        return l;
    }
    double fuss(const char* spalte)
    {
        QString t = m_liste->grd_Liste->Columns().ColumnByName(QLatin1String(spalte))->FooterValue();
        // Turns the German number text into a double. The thousands points have to go first:
        // "1.234,50" becomes "1234,50" and then "1234.50". The other way round, the new decimal
        // point would be removed as well.
        return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    void zeileWaehlen(const QString& name)
    {
        // A failed ASSERT leaves just this helper, and the calling test goes on with whatever row
        // is highlighted.
        ASSERT_TRUE(m_liste->grd_Liste->Locate(QStringLiteral("NAME"), name));
    }
    TFKitListe* m_liste = nullptr;
};

} // namespace

TEST_F(ListenfensterTest, FilterSortAndFooterSums)
{
    TFKitListe* f = liste();
    EXPECT_EQ(f->className(), QStringLiteral("TFKitListe"));
    EXPECT_EQ(f->caption(), QStringLiteral("Kunden"));
    // the standard order is the first sort order
    EXPECT_EQ(namen(), (QStringList{"Adler", "Mayer", "Müller", "Zander"}));
    // The sum of all four customers: 10.5 + 20 + 30.25 + 5.
    EXPECT_DOUBLE_EQ(fuss("BETRAG"), 65.75);

    // The filter box is found by its object name, which is numbered from 1 in the order of the
    // Filter() calls.
    auto* filter = f->findChild<mv::comp::TqvcEdit*>(QStringLiteral("ed_Filter1"));
    ASSERT_NE(filter, nullptr);
    // A lower-case m finds Mayer and Müller, so case is ignored. The footer follows the filtered
    // rows: 5 + 10.5 = 15.5.
    filter->setText(QStringLiteral("m"));
    f->Aktualisieren();
    EXPECT_EQ(namen(), (QStringList{"Mayer", "Müller"}));
    EXPECT_DOUBLE_EQ(fuss("BETRAG"), 15.5);
    // the text is a bound value, never part of the statement
    EXPECT_FALSE(f->Sql().contains(QLatin1String("'%M%'")));
    // Inside the statement this text would make the condition true and bring rows back. As a bound
    // value it is merely a name nobody has, so the list is empty and no error is reported.
    filter->setText(QStringLiteral("x' or '1'='1"));
    f->Aktualisieren();
    EXPECT_TRUE(namen().isEmpty());
    EXPECT_DOUBLE_EQ(fuss("BETRAG"), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ListenfensterTest, SortPanelOfTheOutputAreaOrdersTheList)
{
    // a sort panel stand-in: the chosen field and direction
    struct Sortierung : TListenSortierung {
        QWidget* panel = new QWidget;
        QList<TSortfeld> felder;
        int feld = -1;
        bool ab = false;
        QWidget* Panel() const override { return panel; }
        QString OrderBy() const override
        {
            // An index of -1 means nothing is chosen, and the empty text leaves the list its
            // standard order. Waehlen(1, true) gives "Order By K.BETRAG desc".
            return feld < 0 ? QString() : QStringLiteral("Order By ") + felder.at(feld).Sql + (ab ? QStringLiteral(" desc") : QString());
        }
        void Waehlen(int f, bool a) override
        {
            feld = f;
            ab = a;
        }
    };
    Sortierung* sort = nullptr;
    std::function<void()> geaendert;
    // The service has to be in place before liste() is called, because the window asks for its
    // sort panel while it is being built.
    Listendienste().Sortierung = [&](QWidget* eltern, const QList<TSortfeld>& felder, std::function<void()> g) {
        auto s = std::make_unique<Sortierung>();
        s->panel->setParent(eltern);
        s->felder = felder;
        // The window gets the ownership with the return value. This raw pointer is just for the
        // test and is valid as long as the window keeps the object.
        sort = s.get();
        geaendert = std::move(g);
        return s;
    };
    TFKitListe* f = liste();
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(f->SortPanel, sort->panel);
    EXPECT_EQ(sort->felder.size(), 2);
    EXPECT_EQ(namen(), (QStringList{"Adler", "Mayer", "Müller", "Zander"}));
    // Choosing merely stores field and direction; the list is read again when the callback runs.
    // By amount downwards that gives 30.25, 20, 10.5 and 5.
    sort->Waehlen(1, true);
    geaendert();
    EXPECT_EQ(namen(), (QStringList{"Zander", "Adler", "Müller", "Mayer"}));
}

TEST_F(ListenfensterTest, PrintAndExportThroughTheOutputServices)
{
    TFKitListe* f = liste();
    // without the output area each says so
    for (QAction* a : {f->Action_Drucken, f->Action_Exportieren, f->Action_GridExport}) {
        // Cleared for each action, so the comparison sees the one message this action has shown.
        m_boxen->clear();
        a->trigger();
        EXPECT_EQ(m_boxen->texts(), QStringList{_Nicht_Enthalten_Text(QStringLiteral("_Listendienste_Registrieren"))}) << a->objectName().toStdString();
    }
    QStringList gedruckt;
    QStringList berichteListe;
    mv::db::DataSet* exportiert = nullptr;
    QString betreff;
    mv::comp::TwowCustomDBGrid* grid = nullptr;
    Listendienste().Drucken = [&](mv::vcl::Form* fenster, const QStringList& b, const QStringList& s) {
        EXPECT_EQ(fenster, f);
        berichteListe = b;
        gedruckt = s;
    };
    Listendienste().Exportieren = [&](mv::db::DataSet* d, const QString& t) {
        exportiert = d;
        betreff = t;
    };
    Listendienste().GridExportieren = [&](mv::comp::TwowCustomDBGrid* g, const QString&) {
        grid = g;
        return true;
    };
    // With no rows selected, the highlighted row is the one printed. Zander has number 3.
    zeileWaehlen(QStringLiteral("Zander"));
    f->Drucken();
    EXPECT_EQ(berichteListe, QStringList{"Kundenliste;1"});
    EXPECT_EQ(gedruckt, QStringList{"3"});
    // selected rows print together
    f->grd_Liste->SetSelectedByIndex(0, true);
    f->grd_Liste->SetSelectedByIndex(1, true);
    f->Drucken();
    EXPECT_EQ(gedruckt, (QStringList{"2", "4"}));
    f->Exportieren();
    // The export service is handed the window's own dataset, not a copy, together with the caption
    // as title.
    EXPECT_EQ(exportiert, f->qry_Liste);
    EXPECT_EQ(betreff, QStringLiteral("Kunden"));
    f->Grid_Exportieren();
    EXPECT_EQ(grid, f->grd_Liste);
}

TEST_F(ListenfensterTest, NewAndChangeOpenTheRecordWindowByClass)
{
    TFKitListe* f = liste();
    // the record window's subsystem is not there yet
    zeileWaehlen(QStringLiteral("Müller"));
    f->Aendern();
    EXPECT_EQ(m_boxen->texts(), QStringList{_Nicht_Enthalten_Text(QStringLiteral("TFKitKunde"))});

    // Registered under a name other than its own class name. The list and the lookups below go by
    // the registered name.
    Formularregister().registrieren<TFKitGeoeffnet>(QStringLiteral("TFKitKunde"));
    f->Aendern();
    auto* offen = qobject_cast<TFKitGeoeffnet*>(Formularregister().letzteInstanz(QStringLiteral("TFKitKunde")));
    ASSERT_NE(offen, nullptr);
    EXPECT_EQ(offen->schluessel, QStringLiteral("1"));
    EXPECT_EQ(_Formularschluessel(offen).Schluessel, QStringLiteral("1"));
    // The program-wide key is empty again once the window has taken its own, so it cannot slip
    // into the next window opened.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    // Each window is freed before the next step, so that an earlier one cannot be taken for the
    // one just opened.
    offen->free();
    // a double click is "Ändern"
    zeileWaehlen(QStringLiteral("Mayer"));
    f->grd_Liste->OnDblClick(*f->grd_Liste);
    offen = qobject_cast<TFKitGeoeffnet*>(Formularregister().letzteInstanz(QStringLiteral("TFKitKunde")));
    ASSERT_NE(offen, nullptr);
    EXPECT_EQ(offen->schluessel, QStringLiteral("4"));
    offen->free();
    // Mayer is still highlighted, yet the new record must open without a key.
    f->Neu();
    offen = qobject_cast<TFKitGeoeffnet*>(Formularregister().letzteInstanz(QStringLiteral("TFKitKunde")));
    ASSERT_NE(offen, nullptr);
    EXPECT_TRUE(offen->schluessel.isEmpty());
    offen->free();
}

TEST_F(ListenfensterTest, DeleteAsksDeletesAndTellsTheOtherWindows)
{
    TFKitListe* f = liste();
    zeileWaehlen(QStringLiteral("Adler"));
    // The answer is laid down beforehand, because the question is asked and answered within
    // Loeschen().
    m_boxen->answer(mv::vcl::mrNo);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie diesen Datensatz wirklich löschen?"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE")).toInt(), 4);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE where NUMMER = 2")).toInt(), 0);
    EXPECT_EQ(namen(), (QStringList{"Mayer", "Müller", "Zander"}));
    // Two calls but a single notice: the one answered with "No" told nobody.
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_EQ(m_meldungen.first().Satzart, QStringLiteral("KITKUNDE"));
    EXPECT_EQ(m_meldungen.first().Schluessel, QStringLiteral("2"));
    EXPECT_EQ(m_meldungen.first().Aenderungsart, TAenderung::Geloescht);
    EXPECT_TRUE(berichte().isEmpty());
}

// a deletion the database refuses is reported under the window's routine
// label, the row stays and nobody is told
TEST_F(ListenfensterTest, ARefusedDeleteIsReportedAndTheRowStays)
{
    exec(QStringLiteral("create exception E_KIT_TEST 'Kunde gesperrt'"));
    // Any delete on the table now fails inside the database. The exception has to be created
    // first, as the trigger refers to it by name.
    exec(QStringLiteral("create trigger KITKUNDE_TEST for KITKUNDE before delete as begin exception E_KIT_TEST; end"));
    TFKitListe* f = liste();
    zeileWaehlen(QStringLiteral("Adler"));
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE")).toInt(), 4);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, f->className() + QStringLiteral(".Loeschen"));
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Der Datensatz konnte nicht gelöscht werden.")))
        << berichte().first().fehler.toStdString();
    // The database's own text may be in any of these three parts of the report, so they are
    // searched together.
    const FehlerBericht& b = berichte().first();
    EXPECT_TRUE((b.fehler + b.fehlertext + b.meldung).contains(QStringLiteral("Kunde gesperrt")));
    EXPECT_TRUE(m_meldungen.isEmpty());
    // The write transaction must not stay open after the failure.
    EXPECT_FALSE(f->ta_Schreiben->active());
}

TEST_F(ListenfensterTest, RightsAreCheckedInsideTheActions)
{
    Formularregister().registrieren<TFKitGeoeffnet>(QStringLiteral("TFKitKunde"));
    // the rights module: "Löschen" disabled (1), "Ändern" hidden (2)
    MDIProcessControl_MV->OnAppGuardSetObjects = [](QObject*, QWidget* form) {
        if (auto* a = form->findChild<QAction*>(QStringLiteral("Action_Loeschen")))
            a->setEnabled(false);
        if (auto* a = form->findChild<QAction*>(QStringLiteral("Action_Aendern")))
            a->setVisible(false);
    };
    TFKitListe* f = liste();
    EXPECT_EQ(f->Aktionsrecht(f->Action_Loeschen), 1);
    EXPECT_EQ(f->Aktionsrecht(f->Action_Aendern), 2);
    EXPECT_EQ(f->Aktionsrecht(f->Action_Neu), 0);
    EXPECT_FALSE(f->btn_Loeschen->isEnabled());
    // The window is never shown here, so isVisible() would be false for each button. isHidden()
    // tells whether this one was hidden explicitly.
    EXPECT_TRUE(f->btn_Aendern->isHidden());

    const QString keinRecht = QStringLiteral("Sie haben nicht die erforderliche Berechtigung !");
    zeileWaehlen(QStringLiteral("Adler"));
    m_boxen->answer(mv::vcl::mrYes);
    // Called directly, past the disabled button. The message is the only box shown, so the right
    // is checked before the delete question, and the prepared "Yes" is not used.
    f->Loeschen();
    EXPECT_EQ(m_boxen->texts(), QStringList{keinRecht});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE")).toInt(), 4);
    // the double click passes no hidden button
    m_boxen->clear();
    f->grd_Liste->OnDblClick(*f->grd_Liste);
    EXPECT_EQ(m_boxen->texts(), QStringList{keinRecht});
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFKitKunde")), nullptr);
    // a right on the button alone counts as well
    f->btn_Neu->setEnabled(false);
    m_boxen->clear();
    f->Neu();
    EXPECT_EQ(m_boxen->texts(), QStringList{keinRecht});
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFKitKunde")), nullptr);
    // with the right the action runs
    f->btn_Neu->setEnabled(true);
    f->Neu();
    ASSERT_NE(Formularregister().letzteInstanz(QStringLiteral("TFKitKunde")), nullptr);
    Formularregister().letzteInstanz(QStringLiteral("TFKitKunde"))->free();
}

TEST_F(ListenfensterTest, ReloadsOnNoticesOfItsKindFromOtherWindows)
{
    TFKitListe* f = liste();
    // Written straight to the table without a notice, so the open list cannot know of it and still
    // shows four rows.
    kunde(QStringLiteral("Bauer"), 1);
    EXPECT_EQ(f->grd_Liste->Count(), 4);
    // A notice for another kind of record must not trigger a reload. The next one names KITKUNDE
    // and does.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("ARTIKEL"), QStringLiteral("5"), TAenderung::Neu);
    EXPECT_EQ(f->grd_Liste->Count(), 4);
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KITKUNDE"), QStringLiteral("5"), TAenderung::Neu);
    EXPECT_EQ(namen(), (QStringList{"Adler", "Bauer", "Mayer", "Müller", "Zander"}));
    // Bauer's 1 is added to the 65.75 of the other four.
    EXPECT_DOUBLE_EQ(fuss("BETRAG"), 66.75);
}

TEST_F(ListenfensterTest, ColumnsShowTitleAndValuesWhole)
{
    // The long name has to be in the table before the list is created, so that the first read can
    // size the column by it.
    kunde(QStringLiteral("Schmidt Werkzeug- und Formenbau GmbH"), 1);
    TFKitListe* f = liste();
    mv::comp::TwowDBGridColumn* name = f->grd_Liste->Columns().ColumnByName(QStringLiteral("NAME"));
    mv::comp::TwowDBGridColumn* nr = f->grd_Liste->Columns().ColumnByName(QStringLiteral("NUMMER"));
    // Values and titles are measured in the grid's own fonts, as the two may differ in width.
    const QFontMetrics werte(f->grd_Liste->Font());
    const QFontMetrics titel(f->grd_Liste->TitleFont());
    EXPECT_GE(name->Width(), werte.horizontalAdvance(QStringLiteral("Schmidt Werkzeug- und Formenbau GmbH")));
    // The numbers have a single digit, so here it is the title that needs the width.
    EXPECT_GE(nr->Width(), titel.horizontalAdvance(QStringLiteral("Nr.")));
}

#include "listenfenster_test.moc"

TEST_F(ListenfensterTest, RowsOfAFunctionAreFilteredSortedAndSummedInMemory)
{
    // This window is not m_liste, so namen() and fuss() cannot be used, and TearDown() does not
    // free it. The test brings its own helpers and frees the window at the end.
    auto* f = mv::vcl::createForm<TFKitPostenliste>();
    // the first row has no date: the type comes from the first value there is
    f->zeilen = {kitPosten(1, QStringLiteral("Müller"), 10.5), kitPosten(2, QStringLiteral("adler"), 20, QDate(2026, 3, 1)),
                 kitPosten(3, QStringLiteral("Zander"), 30.25, QDate(2026, 1, 5)), kitPosten(4, QStringLiteral("Mayer"), 5)};
    f->Aktualisieren();
    const auto namenVon = [f] {
        QStringList l;
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            l << f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NAME"));
        return l;
    };
    const auto summe = [f] {
        QString t = f->grd_Liste->Columns().ColumnByName(QStringLiteral("BETRAG"))->FooterValue();
        return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    // The first call came while the window was created and still had no rows, the second from
    // Aktualisieren().
    EXPECT_EQ(f->aufrufe, 2);
    // For rows of a function the data is in mem_Liste, while a list with a statement works on
    // qry_Liste.
    EXPECT_EQ(f->Daten(), f->mem_Liste);
    EXPECT_FALSE(f->pnl_Filter->isHidden());
    EXPECT_FALSE(f->btn_Exportieren->isHidden());
    auto* filter = f->findChild<mv::comp::TqvcEdit*>(QStringLiteral("ed_Filter1"));
    ASSERT_NE(filter, nullptr);

    // Each case gives filter text, order text, expected names and expected sum. "  aDL " shows
    // that blanks around the text and case do not count. Compared as text, 5 would come before
    // 30.25 in the descending order. In the date order Mayer and Müller have no date, so NUMMER
    // descending puts 4 before 1, then January comes before March.
    const struct {
        const char* filter;
        const char* reihenfolge;
        QStringList namen;
        double summe;
    } faelle[] = {
        // the first sort order without a choice; case does not count
        {"", "", {"adler", "Mayer", "Müller", "Zander"}, 65.75},
        {"M", "", {"Mayer", "Müller"}, 15.5},
        {"  aDL ", "", {"adler"}, 20},
        {"x' or '1'='1", "", {}, 0},
        // numbers as numbers, descending
        {"", "order by BETRAG desc", {"Zander", "adler", "Müller", "Mayer"}, 65.75},
        // an empty date first, then by a second field; an alias is no field
        {"", "order by D.DATUM, NUMMER desc", {"Mayer", "Müller", "Zander", "adler"}, 65.75},
    };
    for (const auto& fall : faelle) {
        filter->setText(QString::fromUtf8(fall.filter));
        f->reihenfolge = QString::fromUtf8(fall.reihenfolge);
        f->Aktualisieren();
        EXPECT_EQ(namenVon(), fall.namen) << fall.filter << " / " << fall.reihenfolge;
        EXPECT_DOUBLE_EQ(summe(), fall.summe) << fall.filter << " / " << fall.reihenfolge;
        EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("Posten [Anzahl: %1]").arg(fall.namen.size()));
    }
    filter->clear();
    f->reihenfolge.clear();
    f->Aktualisieren();

    // the row keeps its values and their types; the key names it
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Zander")));
    EXPECT_EQ(f->Aktueller_Schluessel(), QStringLiteral("3"));
    const TZeile z = f->Aktuelle_Zeile();
    EXPECT_EQ(z.value(QStringLiteral("DATUM")).toDate(), QDate(2026, 1, 5));
    EXPECT_DOUBLE_EQ(z.value(QStringLiteral("BETRAG")).toDouble(), 30.25);
    EXPECT_TRUE(z.value(QStringLiteral("BEMERKUNG")).isNull());

    // "Aktualisieren" asks the function again and keeps the highlighted row
    f->zeilen << kitPosten(5, QStringLiteral("Berger"), 100);
    f->Action_Aktualisieren->trigger();
    // Two calls from the start, six cases, one after clearing the filter and one from the action
    // make ten. Setting the filter text alone does not ask the function.
    EXPECT_EQ(f->aufrufe, 10);
    EXPECT_EQ(namenVon(), (QStringList{"adler", "Berger", "Mayer", "Müller", "Zander"}));
    EXPECT_DOUBLE_EQ(summe(), 165.75);
    // Berger has moved Zander one position down, so the highlight is found again by key and not by
    // position.
    EXPECT_EQ(f->Aktueller_Schluessel(), QStringLiteral("3"));
    // a function that refuses leaves the list as it was
    f->verweigern = true;
    // The rows are emptied as well, so the five still shown prove that a refusal is not taken for
    // an empty result.
    f->zeilen.clear();
    f->Aktualisieren();
    EXPECT_EQ(namenVon().size(), 5);
    // no rows at all: the columns stay, the sum is nought
    f->verweigern = false;
    f->Aktualisieren();
    EXPECT_TRUE(namenVon().isEmpty());
    EXPECT_DOUBLE_EQ(summe(), 0);
    EXPECT_TRUE(f->Aktuelle_Zeile().isEmpty());

    // the export gets the rows in memory
    mv::db::DataSet* exportiert = nullptr;
    Listendienste().Exportieren = [&](mv::db::DataSet* d, const QString&) { exportiert = d; };
    f->Exportieren();
    // With rows of a function the service gets the dataset in memory, since there is no statement
    // behind the list.
    EXPECT_EQ(exportiert, f->mem_Liste);
    f->free();
}

namespace {

// edits a cell of the named row through the window's dataset, as the grid's editor does
void zelle(TFListenfenster* f, const QString& name, const char* feld, const QVariant& wert)
{
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), name));
    // A field may be set only between edit() and post(). The post is what passes the row on: it is
    // held for saving, or written at once if the window was created that way.
    f->qry_Liste->edit();
    f->qry_Liste->fieldByName(QLatin1String(feld)).setValue(wert);
    f->qry_Liste->post();
}

void neueZeile(TFListenfenster* f, const QString& name)
{
    f->Neu();
    // Neu() gives the row up when no number is available, and setting fields without edit mode
    // would then fail.
    ASSERT_TRUE(f->qry_Liste->isEditing());
    f->qry_Liste->fieldByName(QStringLiteral("NAME")).setAsString(name);
    f->qry_Liste->fieldByName(QStringLiteral("BETRAG")).setAsDouble(7);
    f->qry_Liste->post();
}

} // namespace

// Rows saved together: nothing reaches the table before "Speichern", then
// all in one transaction with a notice each; "Abbrechen" forgets them, a
// refused write keeps them, closing asks.
TEST_F(ListenfensterTest, RowsEditedInTheListAreSavedTogether)
{
    auto* f = mv::vcl::createForm<TFKitPflege>(false);
    ASSERT_NE(f->btn_Speichern, nullptr);
    EXPECT_EQ(f->btn_Speichern->objectName(), QStringLiteral("btn_Speichern"));
    EXPECT_EQ(f->btn_Verwerfen->objectName(), QStringLiteral("btn_Abbrechen"));
    EXPECT_FALSE(f->btn_Neu->isHidden());
    // The rows are edited in the grid itself, so "Ändern", which opens a record window, is not
    // offered.
    EXPECT_TRUE(f->btn_Aendern->isHidden());
    f->show();
    m_meldungen.clear();

    zelle(f, QStringLiteral("Adler"), "NAME", QStringLiteral("Adlerhorst"));
    neueZeile(f, QStringLiteral("Bauer"));
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Mayer")));
    m_boxen->answer(mv::vcl::mrYes);
    // The question is asked right away, but "Yes" just marks the row here. Mayer is still found in
    // the table until the list is saved.
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie diesen Datensatz wirklich löschen?"));
    EXPECT_TRUE(f->Ungespeichert());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE where NAME in ('Adlerhorst', 'Bauer')")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE where NAME = 'Mayer'")).toInt(), 1);
    EXPECT_TRUE(m_meldungen.isEmpty());
    // a notice of others does not read over the rows not saved
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KITKUNDE"), QStringLiteral("1"), TAenderung::Geaendert);
    // The four rows are Müller, Adlerhorst, Zander and the new Bauer, with Mayer already gone from
    // the view.
    EXPECT_EQ(f->grd_Liste->Count(), 4);
    EXPECT_TRUE(f->Ungespeichert());
    m_meldungen.clear();

    f->btn_Speichern->click();
    EXPECT_FALSE(f->Ungespeichert());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE where NAME in ('Adlerhorst', 'Bauer')")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE where NAME = 'Mayer'")).toInt(), 0);
    QStringList gemeldet;
    for (const TAenderung& a : m_meldungen)
        gemeldet << a.Satzart + QLatin1Char(' ') + a.Schluessel + QLatin1Char(' ') + QString::number(a.Aenderungsart);
    // Each entry is table, key and kind of change, where 0 is new, 1 changed and 2 deleted. They
    // come in the order in which the rows were edited above.
    EXPECT_EQ(gemeldet, (QStringList{"KITKUNDE 2 1", "KITKUNDE 200 0", "KITKUNDE 4 2"}));

    // "Abbrechen" forgets the change
    zelle(f, QStringLiteral("Zander"), "NAME", QStringLiteral("Zander & Söhne"));
    f->btn_Verwerfen->click();
    EXPECT_FALSE(f->Ungespeichert());
    EXPECT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Zander")));

    // a write the database refuses (the number is taken): told, nothing
    // written, the rows stay as edited
    m_meldungen.clear();
    // Number 1 belongs to Müller, so the insert must fail. The change to Zander is saved in the
    // same run and has to be undone with it, which is why the table still holds 30.25.
    f->naechste = 1;
    zelle(f, QStringLiteral("Zander"), "BETRAG", 99);
    neueZeile(f, QStringLiteral("Doppelt"));
    EXPECT_FALSE(f->Speichern());
    EXPECT_FALSE(berichte().isEmpty());
    EXPECT_TRUE(f->Ungespeichert());
    EXPECT_EQ(scalar(QStringLiteral("select BETRAG from KITKUNDE where NAME = 'Zander'")).toDouble(), 30.25);
    EXPECT_TRUE(m_meldungen.isEmpty());
    // Drops the rows that could not be saved, so the next step starts without open changes.
    f->Verwerfen();

    // no number for a new row: no row
    f->naechste = 0;
    f->Neu();
    EXPECT_FALSE(f->qry_Liste->isEditing());
    EXPECT_EQ(f->grd_Liste->Count(), 4);
    EXPECT_FALSE(f->Ungespeichert());

    // closing with a change asks; "Ja" saves it
    zelle(f, QStringLiteral("Zander"), "BETRAG", 12);
    // "Yes" saves before the window closes, so the new amount is in the table although Speichern()
    // was not called by the test.
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Nicht gespeicherte Änderungen.\r\n\r\nMöchten Sie die Änderungen speichern?"));
    EXPECT_EQ(scalar(QStringLiteral("select BETRAG from KITKUNDE where NAME = 'Zander'")).toDouble(), 12);
    f->free();
}

// Rows written at once: each row left is in the table and told at once.
TEST_F(ListenfensterTest, RowsEditedInTheListAreWrittenAtOnce)
{
    auto* f = mv::vcl::createForm<TFKitPflege>(true);
    // When rows are written at once the save button is not created at all, so code that uses it
    // must allow for a null pointer.
    EXPECT_EQ(f->btn_Speichern, nullptr);
    f->show();
    m_meldungen.clear();
    zelle(f, QStringLiteral("Adler"), "BETRAG", 21);
    // Read straight after the post, with no save in between.
    EXPECT_EQ(scalar(QStringLiteral("select BETRAG from KITKUNDE where NUMMER = 2")).toDouble(), 21);
    neueZeile(f, QStringLiteral("Bauer"));
    EXPECT_EQ(scalar(QStringLiteral("select NAME from KITKUNDE where NUMMER = 200")).toString(), QStringLiteral("Bauer"));
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Mayer")));
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KITKUNDE where NUMMER = 4")).toInt(), 0);
    EXPECT_FALSE(f->Ungespeichert());
    // One notice for each write, in order: Adler changed, Bauer new, Mayer deleted.
    ASSERT_EQ(m_meldungen.size(), 3);
    EXPECT_EQ(m_meldungen.at(1).Aenderungsart, TAenderung::Neu);
    EXPECT_EQ(m_meldungen.at(2).Schluessel, QStringLiteral("4"));
    // other windows' notices read the list again
    kunde(QStringLiteral("Berger"), 1);
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KITKUNDE"), QStringLiteral("201"), TAenderung::Neu);
    // Müller, Adler, Zander, Bauer and now Berger. With no rows waiting to be saved, the notice
    // may reload the list.
    EXPECT_EQ(f->grd_Liste->Count(), 5);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_TRUE(f->close());
    f->free();
}

// Rows of a function edited in the list: the window writes them, a refusal
// keeps them, "Abbrechen" reads the function's rows again.
TEST_F(ListenfensterTest, AReloadWithoutTheHighlightedRowHighlightsARowThatIsThere)
{
    auto* f = mv::vcl::createForm<TFKitPostenpflege>(true);
    f->zeilen = {kitPosten(1, QStringLiteral("Müller"), 1), kitPosten(2, QStringLiteral("Adler"), 2),
                 kitPosten(3, QStringLiteral("Zander"), 3)};
    f->show();
    f->Aktualisieren();
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Zander")));
    EXPECT_EQ(f->Aktueller_Schluessel(), QStringLiteral("3"));
    // the highlighted last row went elsewhere: the highlight stays on a row
    // that is there, never past the end (where no key could be read)
    f->zeilen.removeLast();
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 2);
    EXPECT_GE(f->grd_Liste->Index(), 0);
    EXPECT_LT(f->grd_Liste->Index(), 2);
    EXPECT_TRUE(QStringList({"1", "2"}).contains(f->Aktueller_Schluessel())) << f->Aktueller_Schluessel().toStdString();
    f->free();
}

TEST_F(ListenfensterTest, RowsOfAFunctionEditedInTheListAreWrittenByTheWindow)
{
    // Both ways of saving go through the same steps and must end with the same written rows. They
    // differ in the moment at which Zeile_Schreiben() is called.
    for (const bool sofort : {false, true}) {
        SCOPED_TRACE(sofort);
        auto* f = mv::vcl::createForm<TFKitPostenpflege>(sofort);
        f->zeilen = {kitPosten(1, QStringLiteral("Müller"), 1), kitPosten(2, QStringLiteral("Adler"), 2),
                     kitPosten(3, QStringLiteral("Zander"), 3)};
        f->show();
        f->Aktualisieren();
        ASSERT_EQ(f->grd_Liste->Count(), 3);
        const auto aendern = [f](const QString& name, const QString& neu) {
            ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), name));
            // The edit goes to mem_Liste, because the rows come from a function and not from a
            // statement.
            f->mem_Liste->edit();
            f->mem_Liste->fieldByName(QStringLiteral("NAME")).setAsString(neu);
            f->mem_Liste->post();
        };
        // a longer text than any read fits
        aendern(QStringLiteral("Adler"), QStringLiteral("Adler Werkzeug- und Formenbau GmbH"));
        ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Zander")));
        m_boxen->answer(mv::vcl::mrYes);
        f->Loeschen();
        if (!sofort) {
            EXPECT_TRUE(f->geschrieben.isEmpty());
            EXPECT_TRUE(f->Ungespeichert());
            f->btn_Speichern->click();
        }
        // Just the touched rows are written. Müller was left alone and does not appear.
        EXPECT_EQ(f->geschrieben, (QStringList{"2 Adler Werkzeug- und Formenbau GmbH 1", "3 Zander 2"}));
        EXPECT_FALSE(f->Ungespeichert());

        // refused: told, the row stays changed
        f->verweigern = true;
        m_boxen->clear();
        // When rows are written at once, this post already meets the refusal. Otherwise it comes
        // with Speichern() below. Either way the message appears exactly once.
        aendern(QStringLiteral("Müller"), QStringLiteral("Meier"));
        if (!sofort)
            EXPECT_FALSE(f->Speichern());
        EXPECT_EQ(m_boxen->texts(), QStringList{"Der Posten ist gesperrt."});
        // A row refused on an immediate write counts as unsaved too, so the user's text is not
        // lost.
        EXPECT_TRUE(f->Ungespeichert());
        f->Verwerfen();
        EXPECT_FALSE(f->Ungespeichert());
        // The function still delivers the rows it was given at the start, so the old name is back
        // after the changes are dropped.
        EXPECT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Müller")));
        f->free();
    }
}
