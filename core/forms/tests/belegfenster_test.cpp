// The document window base over the fixture tables: head with positions and
// sums, the steps through the documents, "Liste F8" through a picker reached
// by class, the positions read again when a service reports the document,
// the two button rows under the rights and the output button.
#include "kitfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/belegfenster.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listenfenster.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/sperre/datasperre.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Drives two sample document windows against the fixture's customer table, where each customer
// stands for a document and its KITPOS rows for the positions. One window leaves head and
// positions to the base through configured statements; the other supplies both itself by
// overriding the load, save, discard and read hooks. Both count hook or button calls in public
// fields, so a test can tell that a step ran and how often. A test opens a window through the
// fixture, which passes the document number in the global Formular_Schluessel, then acts on
// buttons, actions or notices and compares the window with the database.
class TFKitBeleg : public TFBelegfenster {
    Q_OBJECT
public:
    explicit TFKitBeleg(QWidget* owner = nullptr) : TFBelegfenster(owner)
    {
        // The generator name comes last. The window with its own head below is set up without one.
        Beleg_Einrichten("TFKitBeleg", "Beleg", "KITKUNDE", "NUMMER", "GEN_KITKUNDE");
        Liste_Setzen("TFKitBelegliste");
        Feld("NAME", "Name");
        // The order by P.NUMMER fixes the row order, so the tests can compare whole lists: a
        // position with a higher number has to appear at the end.
        Positionen_Einrichten("select P.* from KITPOS P where P.KUNDENNR = :SCHLUESSEL order by P.NUMMER", "NUMMER",
                              {{"TEXT", "Text"}});
        btn_Erledigt = Belegaktionen()->Knopf("btn_Erledigt", "Erledigt", [this] { ++erledigt; });
        btn_PositionNeu = Positionsaktionen()->Knopf("btn_PositionNeu", "Neue Position", [this] { ++neu; });
        // The name given here becomes the object name of btn_Ausgabe, which the test of the button
        // rows checks.
        Ausgabe_Anbieten("btn_Drucken", "Drucken");
    }
    QPushButton* btn_Erledigt;
    QPushButton* btn_PositionNeu;
    int erledigt = 0;
    int neu = 0;
    int ausgaben = 0;
    int geladen = 0;

protected:
    // Counts the rows the grid holds at the time of the call, so the sums line is right only if it
    // is refreshed after the positions were read. The wording has no singular: one row gives "1
    // Positionen".
    QString Summen_Text() const override
    {
        return QStringLiteral("%1 Positionen").arg(grd_Positionen->Count());
    }
    void Ausgabe() override { ++ausgaben; }
    // Counts the loads. The tests ask for at least one, so the base may call this more than once
    // while opening.
    void Beleg_Geladen() override { ++geladen; }
};

// A document that reads and writes its head itself and lists its positions
// in a widget of its own (as the editable grids of the real documents do).
class TFKitEigenerBeleg : public TFBelegfenster {
    Q_OBJECT
public:
    // Eigenes: own number field and save buttons, the positions on a page
    explicit TFKitEigenerBeleg(bool Eigenes = false, QWidget* owner = nullptr) : TFBelegfenster(owner)
    {
        Beleg_Eigener_Kopf("TFKitEigenerBeleg", "Beleg", "KITKUNDE", "NUMMER");
        ed_Name = new QLineEdit(this);
        ed_Name->setObjectName(QStringLiteral("ed_Name"));
        // Qt emits textEdited for typing but not for setText(). Filling the field in Kopf_Laden
        // therefore does not mark the head as changed, and a test that imitates typing has to emit
        // the signal itself.
        connect(ed_Name, &QLineEdit::textEdited, this, [this] { geaendert = true; });
        Kopf_Einsetzen(ed_Name);
        // The window is the parent, so the transaction is deleted with it. It has no database yet;
        // lesen() assigns one on first use.
        ta_Kopf = new mv::db::Transaction(this);
        lst_Positionen = new QListWidget;
        lst_Positionen->setObjectName(QStringLiteral("lst_Positionen"));
        if (Eigenes) {
            auto* seite = new QWidget(pc_Details);
            // The list gets its parent before Positionen_Eigene() sees it. The tests expect a list
            // already placed on a page to stay there, and one without a parent to end up inside
            // pnl_Positionen.
            lst_Positionen->setParent(seite);
            pc_Details->addTab(seite, QStringLiteral("Positionen"));
            pc_Details->show();
            Nummernleiste_Aus();
            Speicherknoepfe_Aus();
        }
        Positionen_Eigene(lst_Positionen);
        btn_PositionNeu = Positionsaktionen()->Knopf("btn_PositionNeu", "Neue Position", [this] { ++neu; });
    }
    using TFBelegfenster::Kopf_Gezeigt;
    QLineEdit* ed_Name;
    QListWidget* lst_Positionen;
    QPushButton* btn_PositionNeu;
    mv::db::Transaction* ta_Kopf;
    // Set by typing, cleared by loading and saving. Kopf_Geaendert() hands it to the base, which
    // decides by it whether to ask about unsaved changes and whether a notice may reload the head.
    bool geaendert = false;
    int neu = 0;
    // The three counters stand for one hook each: Positionen_Lesen, Kopf_Speichern and
    // Kopf_Verwerfen. They run on for the life of the window, so expected values in the tests are
    // totals.
    int gelesen = 0;
    int gespeichert = 0;
    int verworfen = 0;

    QStringList texte() const
    {
        QStringList l;
        for (int i = 0; i < lst_Positionen->count(); ++i)
            l << lst_Positionen->item(i)->text();
        return l;
    }

protected:
    // Returns the head's transaction and connects it to the program's database the first time.
    // Despite the name, Kopf_Speichern writes through it too.
    mv::db::Transaction* lesen()
    {
        if (!ta_Kopf->defaultDatabase())
            _dataGlobal->_Transaktion_DB_Setzen(ta_Kopf);
        return ta_Kopf;
    }
    // An empty key means a new document: the name is blanked without a query and the load still
    // counts as successful.
    bool Kopf_Laden(const QString& Schluessel) override
    {
        geaendert = false;
        ed_Name->setText(Schluessel.isEmpty() ? QString()
                                              : datenzugriff::festLesen(lesen(),
                                                                        QStringLiteral("select NAME from KITKUNDE "
                                                                                       "where NUMMER = :N"),
                                                                        {{QStringLiteral("N"), Schluessel}})
                                                    .toString());
        return true;
    }
    bool Kopf_Speichern() override
    {
        // Key and name are bound as parameters, so a name with quotes or an ampersand needs no
        // escaping.
        datenzugriff::festSchreiben(lesen(), QStringLiteral("update KITKUNDE set NAME = :NAME where NUMMER = :N"),
                                    {{QStringLiteral("NAME"), ed_Name->text()}, {QStringLiteral("N"), Schluessel()}});
        // Cleared after the write, so an exception from it would leave the head marked as changed.
        geaendert = false;
        ++gespeichert;
        return true;
    }
    // Discarding is a reload of the current key: it brings back the stored name and clears the
    // changed flag on the way.
    void Kopf_Verwerfen() override
    {
        ++verworfen;
        Kopf_Laden(Schluessel());
    }
    bool Kopf_Geaendert() const override { return geaendert; }
    void Positionen_Lesen() override
    {
        ++gelesen;
        // Emptied before the key is checked, so that a new document does not keep the rows of the
        // one shown before.
        lst_Positionen->clear();
        if (Schluessel().isEmpty())
            return;
        // The transaction is renewed before each read, since a notice comes after another
        // transaction has committed rows this list has to show. The call to lesen() also makes
        // sure a database is assigned before ta_Kopf is used directly in the next statement.
        transaktionErneuern(lesen());
        auto q = datenzugriff::abfrage(ta_Kopf, QStringLiteral("select TEXT from KITPOS where KUNDENNR = :K order by NUMMER"),
                                       {{QStringLiteral("K"), Schluessel()}});
        for (q->open(); !q->eof(); q->next())
            lst_Positionen->addItem(q->fieldByName(QStringLiteral("TEXT")).asString());
        // The query is closed before its transaction is committed.
        q->close();
        transaktionFestschreiben(ta_Kopf);
    }
    QString Summen_Text() const override { return QStringLiteral("%1 Positionen").arg(lst_Positionen->count()); }
};

// the picker of "Liste F8"
class TFKitBelegliste : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitBelegliste(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitBelegliste", "Belege");
        Auswahl_Einrichten();
        Abfrage_Setzen("select K.* from KITKUNDE K");
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NAME", "Name");
        Sortierung("Name", "K.NAME");
    }
};

// Holds the opened windows as raw pointers and frees them in TearDown. A test that closes a window
// itself has to set the pointer to null.
class BelegfensterTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_a = kunde(QStringLiteral("Adler"), 20);
        m_b = kunde(QStringLiteral("Bauer"), 10);
        m_c = kunde(QStringLiteral("Claus"), 5);
        // The three documents differ on purpose: the first has two positions, the second none, the
        // third one. A step between them therefore shows in the list as well as in the number.
        position(1, m_a, QStringLiteral("Blech"));
        position(2, m_a, QStringLiteral("Rohr"));
        position(3, m_c, QStringLiteral("Draht"));
        m_sperre = std::make_unique<T_dataSperre>(m_db.get());
        Formularregister().registrieren<TFKitBelegliste>(QStringLiteral("TFKitBelegliste"));
    }
    // The windows go before m_sperre, because oeffnen() gave the window a plain pointer to it.
    // m_sperre in turn goes before the base fixture is torn down, as it was built on m_db.
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().entfernen(QStringLiteral("TFKitBelegliste"));
        if (m_fenster)
            m_fenster->free();
        if (m_eigener)
            m_eigener->free();
        m_sperre.reset();
        KitTest::TearDown();
    }
    // Opens the bound window on a document; a number of 0 or less gives an empty key, which means
    // a new one. The callback runs between the constructor and afterConstruction(), the point at
    // which a test can take a right away by disabling a button.
    TFKitBeleg* oeffnen(int nr, const std::function<void(TFKitBeleg&)>& vorher = {})
    {
        Formular_Schluessel = nr > 0 ? QString::number(nr) : QString();
        m_fenster = new TFKitBeleg;
        m_fenster->SetSperre(m_sperre.get());
        if (vorher)
            vorher(*m_fenster);
        m_fenster->afterConstruction();
        // The key is a program-wide global, so it is cleared at once and cannot leak into the next
        // window opened.
        Formular_Schluessel.clear();
        return m_fenster;
    }
    // Reads the grid of m_fenster, so oeffnen() must have run first. The window with its own list
    // has a texte() of its own.
    QStringList texte() const
    {
        QStringList l;
        for (int i = 0; i < m_fenster->grd_Positionen->Count(); ++i)
            l << m_fenster->grd_Positionen->GetAsStringByIndex(i, QStringLiteral("TEXT"));
        return l;
    }
    // Same hand-over of the key as in oeffnen(), but no lock object is set on this window.
    TFKitEigenerBeleg* eigenenOeffnen(int nr, bool eigenes = false)
    {
        Formular_Schluessel = nr > 0 ? QString::number(nr) : QString();
        m_eigener = new TFKitEigenerBeleg(eigenes);
        m_eigener->afterConstruction();
        Formular_Schluessel.clear();
        return m_eigener;
    }
    // a service's step on the document, reported after its commit
    void dienst(const QString& sql, int kunde)
    {
        // The notice is registered inside the transaction, before the commit. Callers compare the
        // window right after this returns, so they rely on the notice having been delivered by
        // then. A failing ASSERT leaves only this helper, not the test that called it.
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        ASSERT_TRUE(_Transaktion_Ausfuehren(&t, QStringLiteral("m"), [&] {
                        TransaktionsWaechter ta(&t);
                        datenzugriff::ausfuehren(&t, sql);
                        ta.melden(TAenderung{QStringLiteral("KITKUNDE"), QString::number(kunde)});
                        ta.festschreiben();
                    }).ok());
    }
    // Reads the stored name from the database, not from a window, so it shows whether a save
    // really got there.
    QString name(int kunde)
    {
        return scalar(QStringLiteral("select NAME from KITKUNDE where NUMMER = %1").arg(kunde)).toString();
    }
    int m_a = 0, m_b = 0, m_c = 0;
    std::unique_ptr<T_dataSperre> m_sperre;
    TFKitBeleg* m_fenster = nullptr;
    TFKitEigenerBeleg* m_eigener = nullptr;
};

} // namespace

TEST_F(BelegfensterTest, HeadPositionsSumsAndTheSteps)
{
    TFKitBeleg* f = oeffnen(m_a);
    EXPECT_EQ(f->edt_Nummer->text(), QString::number(m_a));
    EXPECT_EQ(texte(), (QStringList{"Blech", "Rohr"}));
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("2 Positionen"));
    EXPECT_GE(f->geladen, 1);

    struct Schritt {
        int richtung;
        int nummer;
        QStringList texte;
    };
    // Starting at the first document, 3 steps forward, 2 steps back, 0 goes to the first and 1 to
    // the last. The walk is second, third, second, first, third, and passes the document without
    // positions twice to show that old rows are cleared.
    const Schritt schritte[] = {
        {3, m_b, {}}, {3, m_c, {"Draht"}}, {2, m_b, {}}, {0, m_a, {"Blech", "Rohr"}}, {1, m_c, {"Draht"}},
    };
    for (const Schritt& s : schritte) {
        ASSERT_TRUE(f->Blaettern(s.richtung)) << s.richtung;
        EXPECT_EQ(f->Schluessel(), QString::number(s.nummer));
        EXPECT_EQ(texte(), s.texte);
    }
    // the number typed into the search field
    f->edt_Nummer->setText(QString::number(m_b));
    // setText() does not emit returnPressed, so Enter is imitated by emitting the signal.
    emit f->edt_Nummer->returnPressed();
    EXPECT_EQ(f->Schluessel(), QString::number(m_b));
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("0 Positionen"));
}

TEST_F(BelegfensterTest, TheListPicksTheDocument)
{
    TFKitBeleg* f = oeffnen(m_a);
    // The driver stands in for the user while the picker is modal. It picks the third document,
    // which is neither the current one nor its neighbour, so a mere step forward would not pass.
    mv::vcl::Form::setModalDriver([this](mv::vcl::Form& d) {
        auto& l = dynamic_cast<TFKitBelegliste&>(d);
        ASSERT_TRUE(l.grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(m_c)));
        l.Uebernehmen();
    });
    f->btn_Liste->click();
    EXPECT_EQ(f->Schluessel(), QString::number(m_c));
    EXPECT_EQ(texte(), QStringList{"Draht"});
    // The number reached the window without passing through the program-wide string, which stays
    // empty.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// A service adds a position and reports the document after its commit: the
// window reads its positions again (also while its head holds changes).
TEST_F(BelegfensterTest, PositionsAreReadAgainWhenAServiceReportsTheDocument)
{
    TFKitBeleg* f = oeffnen(m_a);
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    const auto positionDazu = [&](int nr, const QString& text) {
        // A failing ASSERT here returns from the lambda only; the comparisons after the call still
        // run.
        ASSERT_TRUE(_Transaktion_Ausfuehren(&t, QStringLiteral("m"), [&] {
                        TransaktionsWaechter ta(&t);
                        datenzugriff::ausfuehren(&t,
                                                 QStringLiteral("insert into KITPOS (NUMMER, KUNDENNR, TEXT) values "
                                                                "(:NR, :K, :T)"),
                                                 {{QStringLiteral("NR"), nr}, {QStringLiteral("K"), m_a},
                                                  {QStringLiteral("T"), text}});
                        ta.melden(TAenderung{QStringLiteral("KITKUNDE"), QString::number(m_a)});
                        ta.festschreiben();
                    }).ok());
    };
    // SetUp used the numbers 1 to 3, so 4 is free and sorts last.
    positionDazu(4, QStringLiteral("Winkel"));
    EXPECT_EQ(texte(), (QStringList{"Blech", "Rohr", "Winkel"}));
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("3 Positionen"));

    // The head is put into edit mode and changed but not saved. Reading the positions again must
    // not refresh the head, or the typed "Adler KG" would be lost.
    f->qry_Kopf->edit();
    f->qry_Kopf->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Adler KG"));
    positionDazu(5, QStringLiteral("Band"));
    EXPECT_EQ(texte(), (QStringList{"Blech", "Rohr", "Winkel", "Band"}));
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Adler KG"));
}

// The buttons of both rows run under the rights: what the rights took away
// when the window was set up stays refused when the window turns it on.
TEST_F(BelegfensterTest, TheButtonRowsAndTheOutputUnderTheRights)
{
    // Disabling the button before afterConstruction() imitates the rights module, so the window
    // records it as a refused right and not as a passing state.
    TFKitBeleg* f = oeffnen(m_a, [](TFKitBeleg& b) { b.btn_PositionNeu->setEnabled(false); });
    f->btn_Erledigt->click();
    EXPECT_EQ(f->erledigt, 1);
    // With the right granted, the window may turn the button off and on freely; the next checks
    // contrast this with btn_PositionNeu.
    f->Belegaktionen()->Freigeben(f->btn_Erledigt, false);
    EXPECT_FALSE(f->btn_Erledigt->isEnabled());
    f->Belegaktionen()->Freigeben(f->btn_Erledigt, true);
    EXPECT_TRUE(f->btn_Erledigt->isEnabled());

    f->Positionsaktionen()->Freigeben(f->btn_PositionNeu, true);
    EXPECT_FALSE(f->btn_PositionNeu->isEnabled());
    // Ausloesen() runs the action from code. Clicking a disabled button would do nothing in Qt and
    // prove nothing, whereas this way the refusal shows as a message and the counter stays at 0.
    f->Positionsaktionen()->Ausloesen(f->btn_PositionNeu);
    EXPECT_EQ(f->neu, 0);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));

    EXPECT_EQ(f->btn_Ausgabe->objectName(), QStringLiteral("btn_Drucken"));
    EXPECT_FALSE(f->btn_Ausgabe->isHidden());
    f->btn_Ausgabe->click();
    EXPECT_EQ(f->ausgaben, 1);
}

// "Speichern" of a bound head writes once and reports once (the base
// routes the action through the document window).
TEST_F(BelegfensterTest, SavingTheBoundHeadWritesAndReportsOnce)
{
    TFKitBeleg* f = oeffnen(m_a);
    f->qry_Kopf->edit();
    f->qry_Kopf->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Adler KG"));
    // Dropped so that the count below covers this save alone. Exactly one notice is expected; a
    // second would mean the action ran through both the base and the document window.
    m_meldungen.clear();
    f->btn_Speichern->click();
    EXPECT_EQ(name(m_a), QStringLiteral("Adler KG"));
    EXPECT_EQ(m_meldungen.size(), 1);
    EXPECT_FALSE(f->Geaendert());
}

// The window's own head and positions: loading, the steps and the number
// field reach the hooks; the base's grid is gone, its sums line and
// position buttons stay.
TEST_F(BelegfensterTest, OwnHeadAndPositionsAreReadThroughTheHooks)
{
    TFKitEigenerBeleg* f = eigenenOeffnen(m_a);
    EXPECT_EQ(f->Schluessel(), QString::number(m_a));
    EXPECT_EQ(f->ed_Name->text(), QStringLiteral("Adler"));
    EXPECT_EQ(f->texte(), (QStringList{"Blech", "Rohr"}));
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("2 Positionen"));
    EXPECT_EQ(f->edt_Nummer->text(), QString::number(m_a));
    EXPECT_EQ(f->grd_Positionen, nullptr);
    EXPECT_EQ(f->qry_Positionen, nullptr);
    EXPECT_EQ(f->ta_Positionen, nullptr);
    // Searches by name as well, since a null member alone would not show that the grid object
    // itself is gone.
    EXPECT_EQ(f->findChild<QObject*>(QStringLiteral("grd_Positionen")), nullptr);
    // This window was opened without its own page, so its list had no parent and was placed in the
    // base's panel.
    EXPECT_TRUE(f->pnl_Positionen->isAncestorOf(f->lst_Positionen));
    EXPECT_TRUE(f->Aktuelle_Position().isEmpty());
    EXPECT_TRUE(f->Gewaehlte_Positionen().isEmpty());
    f->btn_PositionNeu->click();
    EXPECT_EQ(f->neu, 1);

    // Steps from the first document to the second, which has no positions; both the head hook and
    // the position hook must have run for the name to change and the list to empty.
    ASSERT_TRUE(f->Blaettern(3));
    EXPECT_EQ(f->ed_Name->text(), QStringLiteral("Bauer"));
    EXPECT_TRUE(f->texte().isEmpty());
    EXPECT_EQ(f->edt_Nummer->text(), QString::number(m_b));
    f->edt_Nummer->setText(QString::number(m_c));
    emit f->edt_Nummer->returnPressed();
    EXPECT_EQ(f->ed_Name->text(), QStringLiteral("Claus"));
    EXPECT_EQ(f->texte(), QStringList{"Draht"});
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("1 Positionen"));
    // a new document: no key, no positions
    ASSERT_TRUE(f->Laden(QString()));
    EXPECT_TRUE(f->Neuer_Satz());
    EXPECT_TRUE(f->texte().isEmpty());
}

// A service reports the document: the head is read again through the hook
// while the window holds no changes, else only the positions.
TEST_F(BelegfensterTest, ANoticeReadsTheOwnPositionsAndHeadAgain)
{
    TFKitEigenerBeleg* f = eigenenOeffnen(m_a);
    const int vorher = f->gelesen;
    dienst(QStringLiteral("insert into KITPOS (NUMMER, KUNDENNR, TEXT) values (4, %1, 'Winkel')").arg(m_a), m_a);
    EXPECT_EQ(f->texte(), (QStringList{"Blech", "Rohr", "Winkel"}));
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("3 Positionen"));
    // More reads than before, not exactly one more: how often the base reads for one notice is
    // left open.
    EXPECT_GT(f->gelesen, vorher);

    dienst(QStringLiteral("update KITKUNDE set NAME = 'Adler AG' where NUMMER = %1").arg(m_a), m_a);
    EXPECT_EQ(f->ed_Name->text(), QStringLiteral("Adler AG"));

    // the user's typing stays; the positions follow
    f->ed_Name->setText(QStringLiteral("Adler & Sohn"));
    // Raises the changed flag through the connection made in the constructor. With setText() alone
    // the head would count as unchanged, and the next notice would replace the typed name with
    // "Adler AG".
    emit f->ed_Name->textEdited(f->ed_Name->text());
    dienst(QStringLiteral("insert into KITPOS (NUMMER, KUNDENNR, TEXT) values (5, %1, 'Band')").arg(m_a), m_a);
    EXPECT_EQ(f->texte(), (QStringList{"Blech", "Rohr", "Winkel", "Band"}));
    EXPECT_EQ(f->ed_Name->text(), QStringLiteral("Adler & Sohn"));

    // another document's notice leaves this one alone
    const int jetzt = f->gelesen;
    // Here the count must stay exactly equal: the notice names the second document while the
    // window shows the first.
    dienst(QStringLiteral("insert into KITPOS (NUMMER, KUNDENNR, TEXT) values (6, %1, 'Stab')").arg(m_b), m_b);
    EXPECT_EQ(f->gelesen, jetzt);
}

// "Speichern", "Abbrechen", loading another document and closing reach the
// hooks; unsaved changes are asked about as in the record window.
TEST_F(BelegfensterTest, SaveCancelAndTheQuestionReachTheOwnHead)
{
    TFKitEigenerBeleg* f = eigenenOeffnen(m_a);
    // Imitates typing: the text is set, then the signal that marks the head as changed is emitted.
    const auto tippen = [f](const QString& text) {
        f->ed_Name->setText(text);
        emit f->ed_Name->textEdited(text);
    };
    tippen(QStringLiteral("Adler KG"));
    EXPECT_TRUE(f->Geaendert());
    f->btn_Speichern->click();
    EXPECT_EQ(f->gespeichert, 1);
    EXPECT_EQ(name(m_a), QStringLiteral("Adler KG"));
    EXPECT_FALSE(f->Geaendert());

    tippen(QStringLiteral("Falsch"));
    f->btn_Abbrechen->click();
    EXPECT_EQ(f->verworfen, 1);
    // The reload gives the name saved a moment ago, not the "Adler" the window was opened with.
    EXPECT_EQ(f->ed_Name->text(), QStringLiteral("Adler KG"));
    EXPECT_EQ(f->texte(), (QStringList{"Blech", "Rohr"}));

    struct Fall {
        int antwort;
        bool geladen;
        int gespeichert;
        int verworfen;
    };
    // The counters are totals, so both rows start from one save and one discard made above. "Nein"
    // discards and loads, which raises the discards to 2; "Abbrechen" does neither, so they stay
    // at 2 and the window keeps its document.
    const Fall faelle[] = {
        {mv::vcl::mrNo, true, 1, 2},
        {mv::vcl::mrCancel, false, 1, 2},
    };
    for (const Fall& fall : faelle) {
        // Goes back to the first document. The head is unchanged at this point in both rounds, so
        // this load asks nothing and uses up no answer.
        ASSERT_TRUE(f->Laden(QString::number(m_a)));
        tippen(QStringLiteral("Neu"));
        // The answer is laid ready before the load, because the question is asked and answered
        // inside Laden().
        m_boxen->answer(fall.antwort);
        EXPECT_EQ(f->Laden(QString::number(m_b)), fall.geladen) << fall.antwort;
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die Änderungen speichern?"));
        EXPECT_EQ(f->Schluessel(), QString::number(fall.geladen ? m_b : m_a));
        EXPECT_EQ(f->gespeichert, fall.gespeichert);
        EXPECT_EQ(f->verworfen, fall.verworfen);
    }
    // Neither answer wrote the typed "Neu" to the database.
    EXPECT_EQ(name(m_a), QStringLiteral("Adler KG"));

    // closing: Ja saves
    tippen(QStringLiteral("Adler GmbH"));
    // After the cancelled load the window still shows the first document, so this save goes to
    // m_a.
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(f->close());
    // The closed window is no longer the fixture's to free. Without this line TearDown would call
    // free() on it again.
    m_eigener = nullptr;
    KitTest::abarbeiten();
    EXPECT_EQ(name(m_a), QStringLiteral("Adler GmbH"));
}

// The window keeps its own number field and buttons and its positions on a
// page: the base's are gone (their names free), the actions still reach
// the hooks, and a document the window showed by its own way is taken.
TEST_F(BelegfensterTest, OwnNumberFieldButtonsAndPositionsPage)
{
    // Number 0 opens a new document, and true selects the variant with its own page and without
    // the base's number field and save buttons.
    TFKitEigenerBeleg* f = eigenenOeffnen(0, true);
    for (const char* name : {"edt_Nummer", "btn_Liste", "btn_Vor", "btn_Speichern", "btn_Abbrechen", "btn_Schliessen",
                             "lbl_Sperre", "ta_Positionen", "qry_Positionen", "ds_Positionen"})
        EXPECT_EQ(f->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(f->edt_Nummer, nullptr);
    EXPECT_FALSE(f->pnl_Positionen->isAncestorOf(f->lst_Positionen));
    EXPECT_TRUE(f->pc_Details->isAncestorOf(f->lst_Positionen));

    // Tells the base which document the window already shows. The base takes over the key and
    // reads the positions for it.
    f->Kopf_Gezeigt(QString::number(m_c));
    EXPECT_EQ(f->Schluessel(), QString::number(m_c));
    EXPECT_EQ(f->texte(), QStringList{"Draht"});
    // The step back starts from the key taken over above, so it leads from the third document to
    // the second.
    ASSERT_TRUE(f->Blaettern(2));
    EXPECT_EQ(f->ed_Name->text(), QStringLiteral("Bauer"));

    f->ed_Name->setText(QStringLiteral("Bauer OHG"));
    emit f->ed_Name->textEdited(f->ed_Name->text());
    // The buttons do not exist in this variant, so the actions are triggered directly; they have
    // to reach the hooks without them.
    f->Action_Speichern->trigger();
    EXPECT_EQ(f->gespeichert, 1);
    EXPECT_EQ(name(m_b), QStringLiteral("Bauer OHG"));
    f->Action_Abbrechen->trigger();
    // The head was just saved and holds no changes, yet "Abbrechen" still reaches the discard hook
    // once.
    EXPECT_EQ(f->verworfen, 1);
}

#include "belegfenster_test.moc"
