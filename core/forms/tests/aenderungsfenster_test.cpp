// Windows of the kit hear what others save: a list and two record windows
// of one kind of record and a service that reports its work after the
// commit, without a reload button.
#include "kitfixture.h"

#include "components/grid/dbgrid.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/listenfenster.h"
#include "core/forms/satzfenster.h"
#include "core/sperre/datasperre.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

class TFKitNotizListe : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitNotizListe(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitNotizListe", "Kunden");
        Abfrage_Setzen("select K.* from KITKUNDE K");
        // The table named here is also the kind the notices carry; the record window and the
        // service below use the same one.
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NAME", "Name");
        Spalte("ORT", "Ort");
        Sortierung("Name", "K.NAME");
    }
};

class TFKitNotizSatz : public TFSatzfenster {
    Q_OBJECT
public:
    explicit TFKitNotizSatz(QWidget* owner = nullptr) : TFSatzfenster(owner)
    {
        Satz_Einrichten("TFKitNotizSatz", "Kunde", "KITKUNDE", "NUMMER", "GEN_KITKUNDE");
        Feld("NAME", "Name");
        Feld("ORT", "Ort");
    }
};

// the service of the kind: it moves a customer and reports it once committed
class TKitKundenDienst {
public:
    explicit TKitKundenDienst(mv::db::Database* db) : m_ta(new mv::db::Transaction)
    {
        m_ta->setDefaultDatabase(db);
        m_ta->setParams(datenzugriff::rcParameter());
    }
    // Updates, announces and commits in one piece of work; a failure comes back as a result with
    // the given message. With scheitern the error strikes after the update and after melden, so a
    // written row and a waiting notice must both be dropped.
    TErgebnis<> Umziehen(int nr, const QString& ort, bool scheitern = false)
    {
        return _Transaktion_Ausfuehren(m_ta.get(), QStringLiteral("Der Kunde konnte nicht umziehen."), [&] {
            // Leaving the block before festschreiben, as the failing statement does, undoes the
            // update.
            TransaktionsWaechter ta(m_ta.get());
            datenzugriff::ausfuehren(m_ta.get(), QStringLiteral("update KITKUNDE set ORT = :ORT where NUMMER = :NR"),
                                     {{QStringLiteral("ORT"), ort}, {QStringLiteral("NR"), nr}});
            ta.melden(TAenderung{QStringLiteral("KITKUNDE"), QString::number(nr)});
            // before the commit nobody hears of it
            gehoertVorDemCommit = gezaehlt;
            if (scheitern)
                datenzugriff::ausfuehren(m_ta.get(), QStringLiteral("update KEINE_TABELLE set X = 1"));
            // The waiting notice goes out with the commit; listeners have run by the time Umziehen
            // returns.
            ta.festschreiben();
        });
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
    int gezaehlt = 0;
    // Starts at -1 so that a 0 proves the work got past melden, rather than never having run.
    int gehoertVorDemCommit = -1;
};

// Gives each test two stored customers and one lock module shared by its record windows, and frees
// every window the helpers made.
class AenderungsfensterTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_adler = kunde(QStringLiteral("Adler"), 20);
        m_bauer = kunde(QStringLiteral("Bauer"), 10);
        m_sperre = std::make_unique<T_dataSperre>(m_db.get());
    }
    void TearDown() override
    {
        // Set before the windows go, since a test may leave one with unsaved changes.
        m_boxen->answer(mv::vcl::mrNo);
        // The windows release their record locks as they go, so they must be freed before the lock
        // module, and that before the base fixture ends.
        for (mv::vcl::Form* f : m_fenster)
            f->free();
        m_sperre.reset();
        KitTest::TearDown();
    }
    TFKitNotizSatz* satz(int nr)
    {
        // The window picks up this key while it is being set up; it is cleared afterwards so that
        // the next window does not load the same record.
        Formular_Schluessel = QString::number(nr);
        auto* f = new TFKitNotizSatz;
        // Must come before afterConstruction: loading the record there already takes the lock.
        f->SetSperre(m_sperre.get());
        f->afterConstruction();
        Formular_Schluessel.clear();
        m_fenster << f;
        return f;
    }
    TFKitNotizListe* liste()
    {
        auto* f = mv::vcl::createForm<TFKitNotizListe>();
        m_fenster << f;
        return f;
    }
    static QString ort(const TFListenfenster& l, const QString& name)
    {
        // Reads what the grid shows, not the table; a name without a row gives an empty string,
        // which matches no expected town.
        for (int i = 0; i < l.grd_Liste->Count(); ++i)
            if (l.grd_Liste->GetAsStringByIndex(i, QStringLiteral("NAME")) == name)
                return l.grd_Liste->GetAsStringByIndex(i, QStringLiteral("ORT"));
        return QString();
    }
    static void aendern(TFSatzfenster& f, const char* feld, const QString& wert)
    {
        // A second change joins the edit already open. Nothing is stored until the window's
        // Speichern.
        if (!f.qry_Kopf->isEditing())
            f.qry_Kopf->edit();
        f.qry_Kopf->fieldByName(QLatin1String(feld)).setAsString(wert);
    }
    int m_adler = 0;
    int m_bauer = 0;
    std::unique_ptr<T_dataSperre> m_sperre;
    QList<mv::vcl::Form*> m_fenster;
};

} // namespace

// A record window saves: the list and the other record window of that record
// show it; a window of another record does not read again.
TEST_F(AenderungsfensterTest, WhatOneWindowSavesTheOthersShow)
{
    TFKitNotizListe* l = liste();
    TFKitNotizSatz* a = satz(m_adler);
    TFKitNotizSatz* b = satz(m_adler);
    TFKitNotizSatz* anderer = satz(m_bauer);
    int gelesen = 0;
    // Hooked in after the window has loaded its record, so only a further read counts.
    anderer->qry_Kopf->afterOpen = [&](mv::db::DataSet&) { ++gelesen; };
    EXPECT_EQ(ort(*l, QStringLiteral("Adler")), QStringLiteral("Ulm"));

    aendern(*a, "ORT", QStringLiteral("Biberach"));
    ASSERT_TRUE(a->Speichern());
    // No event loop runs in between: the list and the second window must have reloaded before
    // Speichern returned.
    EXPECT_EQ(ort(*l, QStringLiteral("Adler")), QStringLiteral("Biberach"));
    EXPECT_EQ(b->qry_Kopf->fieldByName(QStringLiteral("ORT")).asString(), QStringLiteral("Biberach"));
    // The notice names Adler's key, which the window showing Bauer does not match.
    EXPECT_EQ(gelesen, 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// A window with unsaved changes keeps them when another saves the record.
TEST_F(AenderungsfensterTest, UnsavedChangesAreKept)
{
    TFKitNotizSatz* a = satz(m_adler);
    TFKitNotizSatz* b = satz(m_adler);
    // This window changes first, so it already holds unsaved changes when the other one's notice
    // arrives.
    aendern(*b, "NAME", QStringLiteral("Adler & Söhne"));
    aendern(*a, "ORT", QStringLiteral("Biberach"));
    ASSERT_TRUE(a->Speichern());
    EXPECT_TRUE(b->Geaendert());
    // A reload would have brought back the stored name "Adler".
    EXPECT_EQ(b->qry_Kopf->fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Adler & Söhne"));
}

// A service reports its work after the commit: both windows show it then,
// not before; a failed piece of work tells nobody and leaves nothing.
TEST_F(AenderungsfensterTest, AServicesNoticeReachesListAndRecordWindowAfterItsCommit)
{
    TFKitNotizListe* l = liste();
    TFKitNotizSatz* s = satz(m_bauer);
    TKitKundenDienst dienst(m_db.get());
    // The test's own listener counts notices, apart from what the list does with them.
    TAenderungsdienst::Instanz().Abonnieren(l, QStringLiteral("KITKUNDE"), [&](const TAenderung&) { ++dienst.gezaehlt; });

    const TErgebnis<> r = dienst.Umziehen(m_bauer, QStringLiteral("Lindau"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(dienst.gehoertVorDemCommit, 0);
    EXPECT_EQ(dienst.gezaehlt, 1);
    EXPECT_EQ(ort(*l, QStringLiteral("Bauer")), QStringLiteral("Lindau"));
    EXPECT_EQ(s->qry_Kopf->fieldByName(QStringLiteral("ORT")).asString(), QStringLiteral("Lindau"));

    // The update to Konstanz itself succeeds; the statement after it fails.
    const TErgebnis<> fehlgeschlagen = dienst.Umziehen(m_bauer, QStringLiteral("Konstanz"), true);
    EXPECT_EQ(fehlgeschlagen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehlgeschlagen.Meldung(), QStringLiteral("Der Kunde konnte nicht umziehen."));
    // Still 1 from the first move: the failed one sent no notice.
    EXPECT_EQ(dienst.gezaehlt, 1);
    EXPECT_EQ(ort(*l, QStringLiteral("Bauer")), QStringLiteral("Lindau"));
    // The list would show Lindau merely for want of a notice; reading the table proves that the
    // update was rolled back.
    EXPECT_EQ(scalar(QStringLiteral("select ORT from KITKUNDE where NUMMER = %1").arg(m_bauer)).toString(),
              QStringLiteral("Lindau"));
    // the service opened no dialog
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

#include "aenderungsfenster_test.moc"
