// Two workstations (two connections to one database) edit one customer
// through the writing statements of the window kit: each save writes only
// the columns its user changed, so that changes of different columns are
// both kept; a save over a newer change of the same column, over a deleted
// record or while the other workstation is writing it is refused with a
// text that tells what happened (who and when), nothing is overwritten,
// the typed values stay in edit and cancelling reads the stored record.
#include "core/data/transaktionswaechter.h"
#include "kitfixture.h"

#include <QDate>

#include "core/forms/fensterbau.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

const QString kKunde = QStringLiteral("90001");

// one workstation: its connection's read-committed transaction and the
// customer's record as its window reads and writes it
struct Arbeitsplatz {
    std::unique_ptr<mv::db::Transaction> t;
    std::unique_ptr<mv::db::Query> q;

    Arbeitsplatz(mv::db::Database* db, bool zwischengespeichert)
        : t(std::make_unique<mv::db::Transaction>()), q(std::make_unique<mv::db::Query>(db, t.get()))
    {
        t->setDefaultDatabase(db);
        t->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        q->setObjectName(QStringLiteral("qryKunden"));
        q->setCachedUpdates(zwischengespeichert);
        q->setSql(QStringLiteral("select * from KUNDEN where KUNDENNR = '") + kKunde + QStringLiteral("'"));
        fensterbau::schreibSql(q.get(), QStringLiteral("KUNDEN"),
                               QStringList{QStringLiteral("NAME"), QStringLiteral("STRASSE"), QStringLiteral("TELEFON")},
                               QStringLiteral("KUNDENNR"));
        t->start();
        q->open();
    }
    QString wert(const char* feld) const { return q->fieldByName(QLatin1String(feld)).asString(); }
    void tippen(const char* feld, const QString& wert)
    {
        if (!q->isEditing())
            q->edit();
        q->fieldByName(QLatin1String(feld)).setAsString(wert);
    }
    // saves as the windows do: posted (and with cached updates written),
    // kept by the guard with a commit retaining; an error rolls back retaining
    void speichern()
    {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Fortsetzen);
        q->post();
        if (q->cachedUpdates())
            q->writeUpdates();
        ta.festschreibenBehalten();
        if (q->cachedUpdates())
            q->commitUpdates();
    }
};

class ZweiPlaetzeTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, STRASSE, TELEFON) values ('%1', 'WEBER', "
                             "'Weber GmbH', 'Hauptstr. 1', '0731 100')")
                 .arg(kKunde));
        m_zweite = openSecondConnection();
    }
    void TearDown() override
    {
        m_zweite.reset();
        KitTest::TearDown();
    }
    QString gespeichert(const char* feld)
    {
        return scalar(QStringLiteral("select %1 from KUNDEN where KUNDENNR = '%2'").arg(QLatin1String(feld), kKunde))
            .toString();
    }

    std::unique_ptr<mv::db::Database> m_zweite;
};

} // namespace

TEST_F(ZweiPlaetzeTest, ChangesOfDifferentColumnsOnTwoWorkstationsAreBothKept)
{
    for (const bool zwischengespeichert : {false, true}) {
        SCOPED_TRACE(zwischengespeichert ? "cached updates, as the record window saves" : "row posted at once");
        Arbeitsplatz a(m_db.get(), zwischengespeichert), b(m_zweite.get(), zwischengespeichert);
        const QString telefon = zwischengespeichert ? QStringLiteral("0731 222") : QStringLiteral("0731 111");
        const QString strasse = zwischengespeichert ? QStringLiteral("Ringweg 2") : QStringLiteral("Ringweg 1");
        a.tippen("TELEFON", telefon);
        ASSERT_NO_THROW(a.speichern());
        // b read the record before a saved
        b.tippen("STRASSE", strasse);
        ASSERT_NO_THROW(b.speichern());
        EXPECT_EQ(gespeichert("TELEFON"), telefon);
        EXPECT_EQ(gespeichert("STRASSE"), strasse);
        EXPECT_EQ(gespeichert("NAME"), QStringLiteral("Weber GmbH"));
    }
    // the same value typed on both: nothing of the other is lost, the save goes through
    Arbeitsplatz a(m_db.get(), false), b(m_zweite.get(), false);
    a.tippen("TELEFON", QStringLiteral("0731 777"));
    ASSERT_NO_THROW(a.speichern());
    b.tippen("TELEFON", QStringLiteral("0731 777"));
    EXPECT_NO_THROW(b.speichern());
    EXPECT_EQ(gespeichert("TELEFON"), QStringLiteral("0731 777"));
}

TEST_F(ZweiPlaetzeTest, TheSameColumnSavedOverANewerChangeIsRefusedWithWhoAndWhen)
{
    for (const bool zwischengespeichert : {false, true}) {
        SCOPED_TRACE(zwischengespeichert ? "cached updates, as the record window saves" : "row posted at once");
        Arbeitsplatz a(m_db.get(), zwischengespeichert), b(m_zweite.get(), zwischengespeichert);
        const QString vonA = zwischengespeichert ? QStringLiteral("0731 444") : QStringLiteral("0731 333");
        const QString vonB = zwischengespeichert ? QStringLiteral("0731 888") : QStringLiteral("0731 999");
        a.tippen("TELEFON", vonA);
        ASSERT_NO_THROW(a.speichern());
        b.tippen("TELEFON", vonB);
        b.tippen("STRASSE", QStringLiteral("Gasse 9"));
        try {
            b.speichern();
            ADD_FAILURE() << "the save over the newer change went through";
        } catch (const mv::db::UpdateConflict& k) {
            // the login that changed it and when (the test's connections log in as SYSDBA)
            EXPECT_TRUE(k.message().contains(QStringLiteral("am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))))
                << k.message().toStdString();
            EXPECT_TRUE(k.message().contains(QStringLiteral("von SYSDBA geändert"))) << k.message().toStdString();
            EXPECT_TRUE(k.message().contains(QStringLiteral("nicht gespeichert"))) << k.message().toStdString();
            EXPECT_EQ(k.table(), QStringLiteral("KUNDEN"));
            EXPECT_EQ(k.key().toString(), kKunde);
        }
        // nothing of b written, a's change stands
        EXPECT_EQ(gespeichert("TELEFON"), vonA);
        EXPECT_EQ(gespeichert("STRASSE"), QStringLiteral("Hauptstr. 1"));
        if (!zwischengespeichert) {
            // b's typed values stay in edit; dropping them shows the record as stored now
            ASSERT_TRUE(b.q->isEditing());
            EXPECT_EQ(b.wert("TELEFON"), vonB);
            b.q->cancel();
            EXPECT_EQ(b.wert("TELEFON"), vonA);
            // typed again over what b sees now, it is saved
            b.tippen("TELEFON", vonB);
            ASSERT_NO_THROW(b.speichern());
            EXPECT_EQ(gespeichert("TELEFON"), vonB);
        } else {
            // the changes stay cached for the window to keep or drop
            EXPECT_TRUE(b.q->updatesPending());
            b.q->cancelUpdates();
        }
    }
}

TEST_F(ZweiPlaetzeTest, ASaveOfADeletedOrBusyRecordIsRefusedAtOnce)
{
    const struct {
        const char* fall;
        const char* anderer;  // what the first workstation does (not committed for "busy")
        bool festschreiben;
        const char* meldung;  // the refusal's text; none: the lock conflict of the database
    } faelle[] = {
        {"deleted on the other workstation", "delete from KUNDEN where KUNDENNR = '90001'", true,
         "an einem anderen Arbeitsplatz gelöscht"},
        {"being saved on the other workstation", "update KUNDEN set TELEFON = '0731 555' where KUNDENNR = '90001'", false,
         nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        exec(QStringLiteral("update or insert into KUNDEN (KUNDENNR, NAME, TELEFON) values ('90001', 'Weber GmbH', "
                             "'0731 100') matching (KUNDENNR)"));
        Arbeitsplatz b(m_zweite.get(), false);
        mv::db::Transaction anderer;
        anderer.setDefaultDatabase(m_db.get());
        anderer.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        {
            TransaktionsWaechter ta(&anderer);
            mv::db::Query s(m_db.get(), &anderer);
            s.setSql(QLatin1String(f.anderer));
            s.execSql();
            if (f.festschreiben)
                ta.festschreiben();
            b.tippen("TELEFON", QStringLiteral("0731 999"));
            // the save answers at once: a lock conflict, not a wait for the
            // other workstation (which would hold this test here)
            try {
                b.speichern();
                ADD_FAILURE() << "the save went through";
            } catch (const mv::db::UpdateConflict& k) {
                EXPECT_TRUE(f.meldung && k.message().contains(QString::fromUtf8(f.meldung))) << k.message().toStdString();
            } catch (const mv::db::Error& e) {
                EXPECT_TRUE(!f.meldung && e.isLockConflict()) << e.message().toStdString();
            }
            EXPECT_TRUE(b.q->isEditing());
            b.q->cancel();
            // leaving the guard rolls back what the other did not commit
        }
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '90001' and TELEFON = '0731 999'"))
                      .toInt(),
                  0);
    }
}
