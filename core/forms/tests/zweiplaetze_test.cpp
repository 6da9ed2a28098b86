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
#include <tuple>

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
                               QStringList{QStringLiteral("NAME"), QStringLiteral("STRASSE"), QStringLiteral("TELEFON"),
                                           QStringLiteral("BEMERKUNG"), QStringLiteral("HINWEIS")},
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

TEST_F(ZweiPlaetzeTest, AMemoChangedOnTheOtherWorkstationIsNotOverwritten)
{
    // memos longer than a short text: only their ends differ
    const QString lang = QString(40000, QLatin1Char('x'));
    const struct {
        const char* fall;
        QString vorher;   // the memo both read
        const char* spalte;  // what the other workstation changes
        QString anderer;
        QString getippt;  // the user's memo
        bool abgelehnt;
    } faelle[] = {
        {"the other changed the memo", QStringLiteral("alt"), "BEMERKUNG", QStringLiteral("vom anderen"),
         QStringLiteral("von mir"), true},
        {"the other changed the end of a long memo", lang + QLatin1Char('a'), "BEMERKUNG", lang + QLatin1Char('b'),
         QStringLiteral("von mir"), true},
        {"the other wrote the same memo", QStringLiteral("alt"), "BEMERKUNG", QStringLiteral("von mir"),
         QStringLiteral("von mir"), false},
        {"the other changed another memo", QStringLiteral("alt"), "HINWEIS", QStringLiteral("vom anderen"),
         QStringLiteral("von mir"), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        for (const bool zwischengespeichert : {false, true}) {
            SCOPED_TRACE(zwischengespeichert ? "cached updates" : "row posted at once");
            {
                mv::db::Transaction t;
                t.setDefaultDatabase(m_db.get());
                TransaktionsWaechter ta(&t);
                mv::db::Query s(m_db.get(), &t);
                s.setSql(QStringLiteral("update KUNDEN set BEMERKUNG = :B, HINWEIS = null where KUNDENNR = :K"));
                s.paramByName(QStringLiteral("B")).setValue(f.vorher);
                s.paramByName(QStringLiteral("K")).setValue(kKunde);
                s.execSql();
                ta.festschreiben();
            }
            Arbeitsplatz a(m_db.get(), false), b(m_zweite.get(), zwischengespeichert);
            a.tippen(f.spalte, f.anderer);
            ASSERT_NO_THROW(a.speichern());
            b.tippen("BEMERKUNG", f.getippt);
            bool abgelehnt = false;
            try {
                b.speichern();
            } catch (const mv::db::UpdateConflict& k) {
                abgelehnt = true;
                EXPECT_TRUE(k.message().contains(QStringLiteral("von SYSDBA geändert"))) << k.message().toStdString();
            }
            EXPECT_EQ(abgelehnt, f.abgelehnt);
            const QString erwartet = f.abgelehnt ? f.anderer : f.getippt;
            EXPECT_EQ(gespeichert("BEMERKUNG"), erwartet);
            if (QLatin1String(f.spalte) == QLatin1String("HINWEIS"))
                EXPECT_EQ(gespeichert("HINWEIS"), f.anderer);
            if (b.q->isEditing())
                b.q->cancel();
            if (b.q->updatesPending())
                b.q->cancelUpdates();
        }
    }
}

TEST_F(ZweiPlaetzeTest, TypedValuesKeptAfterARefusalAreSavedUnlessTheRecordChangedAgain)
{
    const struct {
        const char* fall;
        bool behalten;         // the user keeps his values ("Nein" to reading the record anew)
        const char* nochmal;   // the other workstation's second telephone number, after the refusal
        bool strasse;          // the user types the street before saving again
        bool abgelehnt;        // the next save is refused
        const char* telefonDanach;  // stored afterwards
        const char* strasseDanach;
    } faelle[] = {
        {"kept, then another column typed", true, nullptr, true, false, "0731 999", "Gasse 9"},
        {"kept, but the record changed again", true, "0731 555", true, true, "0731 555", "Hauptstr. 1"},
        {"kept, saved again as it was", true, nullptr, false, false, "0731 999", "Hauptstr. 1"},
        {"not kept: the same refusal again", false, nullptr, true, true, "0731 333", "Hauptstr. 1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        for (const bool zwischengespeichert : {false, true}) {
            SCOPED_TRACE(zwischengespeichert ? "cached updates, as the record window saves" : "row posted at once");
            exec(QStringLiteral("update KUNDEN set TELEFON = '0731 100', STRASSE = 'Hauptstr. 1' where KUNDENNR = '%1'")
                     .arg(kKunde));
            Arbeitsplatz a(m_db.get(), false), b(m_zweite.get(), zwischengespeichert);
            a.tippen("TELEFON", QStringLiteral("0731 333"));
            ASSERT_NO_THROW(a.speichern());
            b.tippen("TELEFON", QStringLiteral("0731 999"));
            EXPECT_THROW(b.speichern(), mv::db::UpdateConflict);
            if (f.behalten)
                EXPECT_TRUE(b.q->keepTypedValues());
            else
                // saved again as it was: the same refusal
                EXPECT_THROW(b.speichern(), mv::db::UpdateConflict);
            if (f.nochmal) {
                a.tippen("TELEFON", QLatin1String(f.nochmal));
                ASSERT_NO_THROW(a.speichern());
            }
            if (f.strasse)
                b.tippen("STRASSE", QStringLiteral("Gasse 9"));
            bool abgelehnt = false;
            try {
                b.speichern();
            } catch (const mv::db::UpdateConflict& k) {
                abgelehnt = true;
                EXPECT_TRUE(k.message().contains(QStringLiteral("von SYSDBA geändert"))) << k.message().toStdString();
            }
            EXPECT_EQ(abgelehnt, f.abgelehnt);
            EXPECT_EQ(gespeichert("TELEFON"), QLatin1String(f.telefonDanach));
            EXPECT_EQ(gespeichert("STRASSE"), QLatin1String(f.strasseDanach));
            if (b.q->isEditing())
                b.q->cancel();
            if (b.q->updatesPending())
                b.q->cancelUpdates();
        }
    }
}

TEST_F(ZweiPlaetzeTest, EveryTableTheKitWritesTellsWhoChangedItsRecord)
{
    // tables of list and record windows beyond customers, articles and orders
    const struct {
        const char* tabelle;
        const char* spalte;
    } tabellen[] = {
        {"ZAHLUNGSZIELE", "BEZEICHNUNG"},
        {"LANDTYP", "TYP"},
        {"PALETTENART", "BEZEICHNUNG"},
        {"AUFTRAGSTYP", "BEZEICHNUNG"},
    };
    for (const auto& t : tabellen) {
        SCOPED_TRACE(t.tabelle);
        const QString tabelle = QLatin1String(t.tabelle), spalte = QLatin1String(t.spalte);
        exec(QStringLiteral("update or insert into %1 (NUMMER, %2) values (90001, 'alt') matching (NUMMER)")
                 .arg(tabelle, spalte));
        mv::db::Transaction ta, tb;
        mv::db::Query a(m_db.get(), &ta), b(m_zweite.get(), &tb);
        for (auto [q, tr, db] : {std::tuple{&a, &ta, m_db.get()}, std::tuple{&b, &tb, m_zweite.get()}}) {
            tr->setDefaultDatabase(db);
            tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
            q->setSql(QStringLiteral("select * from %1 where NUMMER = 90001").arg(tabelle));
            fensterbau::schreibSql(q, tabelle, QStringList{spalte}, QStringLiteral("NUMMER"));
            tr->start();
            q->open();
            q->edit();
        }
        a.fieldByName(spalte).setAsString(QStringLiteral("von a"));
        {
            TransaktionsWaechter w(&ta, TransaktionsBeginn::Fortsetzen);
            a.post();
            w.festschreiben();
        }
        b.fieldByName(spalte).setAsString(QStringLiteral("von b"));
        try {
            TransaktionsWaechter w(&tb, TransaktionsBeginn::Fortsetzen);
            b.post();
            w.festschreiben();
            ADD_FAILURE() << "the save over the newer change went through";
        } catch (const mv::db::UpdateConflict& k) {
            EXPECT_TRUE(k.message().contains(QStringLiteral("von SYSDBA geändert"))) << k.message().toStdString();
        }
        b.cancel();
        EXPECT_EQ(scalar(QStringLiteral("select %1 from %2 where NUMMER = 90001").arg(spalte, tabelle)).toString(),
                  QStringLiteral("von a"));
    }
}
