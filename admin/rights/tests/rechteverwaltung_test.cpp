// The writes of the rights administration against a real database: users
// and groups with their checks (on every save), the group delete with the
// reassignment of its users, the rights of single components that the
// object inspector stores, and the change log the triggers write.
#include <functional>

#include <gtest/gtest.h>

#include "admin/rights/kennwort.h"
#include "admin/rights/rechteverwaltung.h"
#include "admin/userdata/datauser.h"
#include "core/data/gemeinsameslesen.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "rechtetest.h"

namespace {

// The tests rely on the fixed rows and numbers set up here: changing a group name, a flag or a
// number shifts the expected values further down.
class RechteverwaltungTest : public RechteDbTest {
protected:
    void SetUp() override
    {
        RechteDbTest::SetUp();
        // groups: 1 Verwaltung (N), 2 Lager (N), 3 Versand (N); users MAX
        // (group 2) and EVA (group 3)
        ausfuehren(QStringLiteral("insert into APPGUARD_GRUPPEN (NUMMER, GRUPPEN_NAME, GRUPPEN_DEFAULT) values "
                                  "(1, 'Verwaltung', 'N')"));
        ausfuehren(QStringLiteral("insert into APPGUARD_GRUPPEN (NUMMER, GRUPPEN_NAME, GRUPPEN_DEFAULT) values "
                                  "(2, 'Lager', 'N')"));
        ausfuehren(QStringLiteral("insert into APPGUARD_GRUPPEN (NUMMER, GRUPPEN_NAME, GRUPPEN_DEFAULT) values "
                                  "(3, 'Versand', 'N')"));
        ausfuehren(QStringLiteral("insert into APPGUARD_USER (NUMMER, NAME_ANREDE, NAME_ANMELDUNG, KENNWORT, GRUPPEN_NR) "
                                  "values (1, 'Max Muster', 'MAX', :P1, 2)"),
                   {Hash_Geheim});
        ausfuehren(QStringLiteral("insert into APPGUARD_USER (NUMMER, NAME_ANREDE, NAME_ANMELDUNG, KENNWORT, GRUPPEN_NR) "
                                  "values (2, 'Eva Ernst', 'EVA', :P1, 3)"),
                   {Hash_Anna});
        // The rows were inserted with numbers of their own, so the generators are moved up to the
        // highest ones. The next group saved is then expected to get 4 and the next user 3.
        exec(QStringLiteral("set generator APPGUARD_GRUPPEN_NUMMER to 3"));
        exec(QStringLiteral("set generator APPGUARD_USER_NUMMER to 2"));
        m_user = std::make_unique<T_dataUser>();
        _dataUser = m_user.get();
        m_v = std::make_unique<TAppGuardVerwaltung>();
    }
    void TearDown() override
    {
        // A problem report left over from the test becomes a failure here, so a test need not ask
        // for it itself.
        for (const FehlerBericht& b : berichte())
            ADD_FAILURE() << "Fehlerbericht: " << b.routine.toStdString() << ": " << b.meldung.toStdString() << " / "
                          << b.fehlertext.toStdString() << " / " << b.fehler.toStdString();
        // Taken down against the order of SetUp: the administration goes first, and the global
        // pointer is cleared before its module is destroyed.
        m_v.reset();
        _dataUser = nullptr;
        m_user.reset();
        RechteDbTest::TearDown();
    }
    // Complete data that passes the checks, so a test changes only the value it is about. Nummer
    // keeps its default, with which the record is saved as a new user.
    TAppGuardAnwenderDaten neuer(const QString& anmeldung)
    {
        TAppGuardAnwenderDaten d;
        d.NAME_ANREDE = QStringLiteral("Neu Mann");
        d.NAME_ANMELDUNG = anmeldung;
        d.KENNWORT = QStringLiteral("start");
        d.GRUPPEN_NR = 2;
        return d;
    }
    int zahl(const QString& sql) { return scalar(sql).toInt(); }
    QString gruppeVon(const QString& anmeldung)
    {
        return scalar(QStringLiteral("select GRUPPEN_NR from APPGUARD_USER where NAME_ANMELDUNG = '%1'").arg(anmeldung))
            .toString();
    }

    std::unique_ptr<T_dataUser> m_user;
    std::unique_ptr<TAppGuardVerwaltung> m_v;
};

} // namespace

TEST_F(RechteverwaltungTest, ANewUserWritesTheRightsTableAndUserdaten)
{
    // A refused or failed save gives 0 here, which differs from the 3 the generator hands out
    // next.
    const int nr = m_v->_Anwender_Speichern(neuer(QStringLiteral("NEU"))).wertOder(0);
    ASSERT_EQ(nr, 3);
    ASSERT_TRUE(m_v->_Anwender_Neu_Nacharbeiten(nr).ok());
    const QString kennwort = scalar(QStringLiteral("select KENNWORT from APPGUARD_USER where NUMMER = 3")).toString();
    // The password is checked through the hash functions rather than against a fixed text: the
    // stored value must be a hash, and "start" must still match it.
    EXPECT_TRUE(_Ist_Kennwort_Hash(kennwort)) << kennwort.toStdString();
    EXPECT_TRUE(_Kennwort_Pruefen(kennwort, QStringLiteral("start")));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from USERDATEN where USERNAME = 'NEU' and APPGUARDNUMMER = 3 "
                                  "and NAME = 'Neu Mann'")),
              1);
    // the change log names the user, never the password
    const QString log = scalar(QStringLiteral("select HINWEIS from APPGUARD_PROTOKOLL where AKTION = 'Anwender angelegt' "
                                              "and APPGUARDUSERNUMMER = 3")).toString();
    EXPECT_TRUE(log.contains(QStringLiteral("Anmeldung: NEU"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("PBKDF2")));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(RechteverwaltungTest, UserChecksHoldOnEverySave)
{
    struct Fall {
        const char* name;
        int nummer;         // -1 new, else the user changed
        QString anmeldung;
        QString anrede;
        QString kennwort;
        QString meldung;    // empty: saved
    };
    // The name is compared without outer blanks and without case, so " max " collides with MAX.
    // User 2 may not take MAX, but "eva" collides with nobody except the user itself and is saved.
    // The tilde is refused; it is the character that separates the fields of the rights text.
    const QList<Fall> faelle = {
        {"umlaut", -1, QStringLiteral("Müller"), QStringLiteral("M"), QStringLiteral("x"), AppGuard_Anmeldename_Falsch},
        {"klein ä", -1, QStringLiteral("bäcker"), QStringLiteral("B"), QStringLiteral("x"), AppGuard_Anmeldename_Falsch},
        {"scharfes s", -1, QStringLiteral("Strauß"), QStringLiteral("S"), QStringLiteral("x"), AppGuard_Anmeldename_Falsch},
        {"tilde", -1, QStringLiteral("A~B"), QStringLiteral("A"), QStringLiteral("x"), AppGuard_Anmeldename_Falsch},
        {"ohne anrede", -1, QStringLiteral("OHNE"), QStringLiteral("  "), QStringLiteral("x"), AppGuard_Anwender_Unvollstaendig},
        {"neu ohne kennwort", -1, QStringLiteral("OHNE"), QStringLiteral("O"), QString(), AppGuard_Anwender_Unvollstaendig},
        {"neu vergeben", -1, QStringLiteral(" max "), QStringLiteral("M"), QStringLiteral("x"), AppGuard_Anmeldename_Vergeben},
        {"umbenannt auf vergebenen", 2, QStringLiteral("MAX"), QStringLiteral("Eva"), QString(), AppGuard_Anmeldename_Vergeben},
        {"eigener name bleibt", 2, QStringLiteral("eva"), QStringLiteral("Eva E."), QString(), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_boxen->clear();
        TAppGuardAnwenderDaten d = neuer(f.anmeldung);
        d.Nummer = f.nummer;
        d.NAME_ANREDE = f.anrede;
        d.KENNWORT = f.kennwort;
        const int anzahl = zahl(QStringLiteral("select count(*) from APPGUARD_USER"));
        const TErgebnis<int> nr = m_v->_Anwender_Speichern(d);
        // the service refuses with the check's message and shows nothing
        EXPECT_EQ(m_boxen->count(), 0);
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(nr.wertOder(0), f.nummer);
        } else {
            EXPECT_EQ(nr.art(), TErgebnisBasis::Abgelehnt);
            EXPECT_EQ(nr.Meldung(), f.meldung);
            EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_USER")), anzahl);
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("select NAME_ANMELDUNG from APPGUARD_USER where NUMMER = 2")).toString(),
              QStringLiteral("eva"));
    // an empty password keeps the stored one
    EXPECT_EQ(scalar(QStringLiteral("select KENNWORT from APPGUARD_USER where NUMMER = 2")).toString(), Hash_Anna);
}

TEST_F(RechteverwaltungTest, DeletingAGroupMovesItsUsersToTheDefaultGroup)
{
    struct Fall {
        const char* name;
        QString flags;     // GRUPPEN_DEFAULT of groups 1 Verwaltung, 2 Lager, 3 Versand
        int geloescht;
        bool ok;
        QString anwender;  // a user of the deleted group
        QString danach;    // its group afterwards
    };
    // With NNJ group 3 takes over, so MAX goes from 2 to 3. With NNN the names decide: Lager
    // stands before Versand and Verwaltung, so EVA goes from 3 to 2. If the group found is the one
    // to be deleted, its users would have nowhere to go and the delete is refused.
    const QList<Fall> faelle = {
        {"the J group", QStringLiteral("NNJ"), 2, true, QStringLiteral("MAX"), QStringLiteral("3")},
        {"the J flag in any case", QStringLiteral("NNj"), 2, true, QStringLiteral("MAX"), QStringLiteral("3")},
        {"else the first N group by name", QStringLiteral("NNN"), 3, true, QStringLiteral("EVA"), QStringLiteral("2")},
        {"the J group is the deleted one", QStringLiteral("NJN"), 2, false, QStringLiteral("MAX"), QStringLiteral("2")},
        {"the first N group is the deleted one", QStringLiteral("NNN"), 2, false, QStringLiteral("MAX"),
         QStringLiteral("2")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case needs the untouched rows, as the one before may have deleted a group and moved
        // its users. The pair leaves the fixture set up again, so the TearDown after the test has
        // something to take down. m_v and m_boxen are new objects afterwards.
        RechteverwaltungTest::TearDown();
        RechteverwaltungTest::SetUp();
        // The flag at position i belongs to group i + 1: in "NNJ" the J goes to group 3.
        for (int i = 0; i < 3; ++i)
            ausfuehren(QStringLiteral("update APPGUARD_GRUPPEN set GRUPPEN_DEFAULT = :P1 where NUMMER = :P2"),
                       {QString(f.flags[i]), i + 1});
        const TErgebnis<> r = m_v->_Gruppe_Loeschen(f.geloescht);
        EXPECT_EQ(r.ok(), f.ok);
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_GRUPPEN where NUMMER = %1").arg(f.geloescht)),
                  f.ok ? 0 : 1);
        EXPECT_EQ(gruppeVon(f.anwender), f.danach);
        if (!f.ok) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
            EXPECT_EQ(r.Meldung(), AppGuard_Keine_Default_Gruppe);
        }
        EXPECT_EQ(m_boxen->count(), 0);
    }
}

TEST_F(RechteverwaltungTest, TheDefaultGroupCanNeitherBeChangedNorDeleted)
{
    // Group 7 has the fixed name with its leading blank and group 8 the same word without it,
    // which sets the two apart for the administration. The J flag alone is not what protects a
    // group: in the test before, a group with it is refused with another message.
    ausfuehren(QStringLiteral("insert into APPGUARD_GRUPPEN (NUMMER, GRUPPEN_NAME, GRUPPEN_DEFAULT) values (7, ' default', 'J')"));
    ausfuehren(QStringLiteral("insert into APPGUARD_GRUPPEN (NUMMER, GRUPPEN_NAME, GRUPPEN_DEFAULT) values (8, 'Default', 'N')"));
    // Both calls run while the list is built, the rename before the delete; the loop then only
    // looks at the answers. The conversion drops the number that the save would return, so both
    // answers have one type.
    for (const TErgebnis<>& r : {TErgebnis<>(m_v->_Gruppe_Speichern(7, QStringLiteral("Anders"))), m_v->_Gruppe_Loeschen(7)}) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), AppGuard_Feste_Gruppe);
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPEN_NAME from APPGUARD_GRUPPEN where NUMMER = 7")).toString(),
              QStringLiteral(" default"));
    // without the leading blank it is an ordinary group
    EXPECT_EQ(m_v->_Gruppe_Speichern(8, QStringLiteral("Standard")).wertOder(0), 8);
    EXPECT_TRUE(m_v->_Gruppe_Loeschen(8).ok());
}

TEST_F(RechteverwaltungTest, GroupNamesAreCheckedOnEverySave)
{
    // The number 4 comes from the generator that SetUp left at 3. A new group is saved without the
    // default flag.
    EXPECT_EQ(m_v->_Gruppe_Speichern(-1, QStringLiteral("Einkauf")).wertOder(0), 4);
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPEN_DEFAULT from APPGUARD_GRUPPEN where NUMMER = 4")).toString(),
              QStringLiteral("N"));
    // " lager " is taken because outer blanks and case do not count, and VERSAND because group 3
    // has that name. A single blank counts as an empty name.
    const struct {
        int nummer;
        const char* name;
        QString meldung;
    } abgelehnt[] = {
        {-1, " lager ", AppGuard_Gruppe_Vergeben},
        {4, "VERSAND", AppGuard_Gruppe_Vergeben},
        {4, " ", AppGuard_Gruppe_Leer},
        {4, "Lager~2", QStringLiteral("Das Zeichen \"~\" ist in Namen, Anrede und Arbeitsverzeichnis nicht erlaubt.")},
    };
    for (const auto& f : abgelehnt) {
        SCOPED_TRACE(f.name);
        const TErgebnis<int> r = m_v->_Gruppe_Speichern(f.nummer, QString::fromUtf8(f.name));
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), f.meldung);
    }
    EXPECT_EQ(m_boxen->count(), 0);
    // A group does not collide with its own name, so a change of case goes through. With its small
    // first letter the name then stands behind Verwaltung in the list below.
    EXPECT_EQ(m_v->_Gruppe_Speichern(4, QStringLiteral("einkauf")).wertOder(0), 4);
    // in the database's order of the names
    EXPECT_EQ(m_v->_Gruppennamen().wertOder({}), (QStringList{QStringLiteral("Lager"), QStringLiteral("Versand"),
                                                 QStringLiteral("Verwaltung"), QStringLiteral("einkauf")}));
}

TEST_F(RechteverwaltungTest, RightsOfSingleComponents)
{
    struct Fall {
        const char* name;
        QString komponente;
        int recht;
        bool gridSpalte;
        bool aenderbar;
        int gespeichert;  // -1: no row
    };
    // The cases build on each other: the third clears what the second stored, and the last removes
    // the column's row from the fourth. A grid column that is to be disabled is stored with 2, the
    // value for not visible; a component that cannot be changed gets no row, even though 2 was
    // asked for.
    const QList<Fall> faelle = {
        {"nicht sichtbar", QStringLiteral("btnDelete"), 2, false, true, 2},
        {"deaktiviert", QStringLiteral("btnDelete"), 1, false, true, 1},
        {"cleared", QStringLiteral("btnDelete"), 0, false, true, -1},
        {"grid column disabled", QStringLiteral("<TS> grdX.MENGE"), 1, true, true, 2},
        {"not changeable", QStringLiteral("<TS> grdX.MENGE"), 2, true, false, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(m_v->_Recht_Speichern(QStringLiteral("TFTest"), f.komponente, 2, f.recht, f.gridSpalte, f.aenderbar).ok());
        // Form and component names are stored in capitals, so the query asks for TFTEST and turns
        // the component name into capitals too.
        const QVariant r = scalar(QStringLiteral("select R.RECHT from APPGUARD_RECHTE R join APPGUARD_FORMULARE F on "
                                                 "F.NUMMER = R.FORMULAR_NR where F.KLASSEN_NAME = 'TFTEST' and "
                                                 "R.GRUPPEN_NR = 2 and R.KOMPONENTEN_NAME = '%1'")
                                      .arg(f.komponente.toUpper()));
        if (f.gespeichert < 0)
            EXPECT_FALSE(r.isValid());
        else
            EXPECT_EQ(r.toInt(), f.gespeichert);
    }
    // Five saves for one class share a single form row. It stays when the last right of the form
    // is removed.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_FORMULARE")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_RECHTE")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(RechteverwaltungTest, WhatTheInspectorReads)
{
    // btnOk gets rights in two groups, btnWeg in one. The second form uses the same component
    // name, so a read that left out the form would find too much.
    ASSERT_TRUE(m_v->_Recht_Speichern(QStringLiteral("TFTest"), QStringLiteral("btnOk"), 2, 1, false, true).ok());
    ASSERT_TRUE(m_v->_Recht_Speichern(QStringLiteral("TFTest"), QStringLiteral("btnOk"), 3, 2, false, true).ok());
    ASSERT_TRUE(m_v->_Recht_Speichern(QStringLiteral("TFTest"), QStringLiteral("btnWeg"), 1, 2, false, true).ok());
    ASSERT_TRUE(m_v->_Recht_Speichern(QStringLiteral("TFAnders"), QStringLiteral("btnWeg"), 1, 2, false, true).ok());
    // The names are found in another spelling than the one saved. The map leads from group number
    // to right: group 2 has 1, group 3 has 2.
    const QMap<int, int> ok = m_v->_Rechte_Komponente(QStringLiteral("tftest"), QStringLiteral("BtnOk")).wertOder({});
    EXPECT_EQ(ok, (QMap<int, int>{{2, 1}, {3, 2}}));
    // One entry per component, with the group names sorted by right: 1 puts Lager under
    // Deaktiviert, 2 puts Versand under NichtSichtbar.
    const QList<TAppGuardObjektRecht> o = m_v->_Objektrechte(QStringLiteral("TFTest")).wertOder({});
    ASSERT_EQ(o.size(), 2);
    EXPECT_EQ(o[0].Komponente, QStringLiteral("BTNOK"));
    EXPECT_EQ(o[0].Deaktiviert, QStringList{QStringLiteral("Lager")});
    EXPECT_EQ(o[0].NichtSichtbar, QStringList{QStringLiteral("Versand")});
    // Given the names that exist on the form, the call answers the stored ones missing among them.
    // btnok covers BTNOK in spite of its case; btnNeu has no right stored and changes nothing.
    EXPECT_EQ(m_v->_Ungueltige_Objekte(QStringLiteral("TFTest"), {QStringLiteral("btnok"), QStringLiteral("btnNeu")})
                  .wertOder({}),
              QStringList{QStringLiteral("BTNWEG")});
    // The forms are numbered in the order of their first save, so TFAnders has 2. An unknown form
    // is a valid answer of -1, while a failed read would give the 0 of wertOder.
    EXPECT_EQ(m_v->_Formular_Nummer(QStringLiteral("tfanders")).wertOder(0), 2);
    EXPECT_EQ(m_v->_Formular_Nummer(QStringLiteral("TFNichtDa")).wertOder(0), -1);
}

// The login names (the task list opened at start reads them) are read in
// the shared reads while they run, in a transaction of their own otherwise.
TEST_F(RechteverwaltungTest, TheLoginNamesJoinTheSharedReads)
{
    const QStringList namen = {QStringLiteral("EVA"), QStringLiteral("MAX")};
    // two reads; reading the counter takes a transaction itself
    const auto transaktionenFuerZweiLesungen = [&] {
        // If the counter first shows n, two reads in transactions of their own and the second look
        // at it bring it to n + 3; taking away n and 1 leaves 2.
        const qint64 vorher = scalar(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong();
        EXPECT_EQ(m_v->_Anmeldenamen().wertOder({}), namen);
        EXPECT_EQ(m_v->_Anmeldenamen().wertOder({}), namen);
        return scalar(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong() - vorher - 1;
    };
    EXPECT_EQ(transaktionenFuerZweiLesungen(), 2);
    TGemeinsamesLesen lesen;
    ASSERT_TRUE(lesen.aktiv());
    // the shared transaction only
    EXPECT_EQ(transaktionenFuerZweiLesungen(), 1);
    // a name added meanwhile is seen by the next read
    ausfuehren(QStringLiteral("insert into APPGUARD_USER (NUMMER, NAME_ANREDE, NAME_ANMELDUNG, GRUPPEN_NR) "
                              "values (3, 'Udo', 'UDO', 2)"));
    // The insert was committed by another transaction after the shared one had begun, so the
    // shared one must not be bound to a snapshot from its start.
    EXPECT_EQ(m_v->_Anmeldenamen().wertOder({}), namen + QStringList{QStringLiteral("UDO")});
}

TEST_F(RechteverwaltungTest, WhoMayChangeWhat)
{
    ausfuehren(QStringLiteral("update APPGUARD_USER set AG_USER_AENDERN = 'J', AG_PROGRAM_AENDERN = 'N' where NUMMER = 1"));
    Anwender_Nummer = 1;
    // The default handed to wertOder is the opposite of what is expected, here and below, so a
    // failed read fails the check instead of passing by chance.
    EXPECT_TRUE(m_v->_Darf_Anwender_Aendern().wertOder(false));
    EXPECT_FALSE(m_v->_Darf_Sicherheit_Aendern().wertOder(true));
    Anwender_Nummer = 2;
    EXPECT_FALSE(m_v->_Darf_Anwender_Aendern().wertOder(true));
    Anwender_Nummer = -2;
    EXPECT_TRUE(m_v->_Darf_Anwender_Aendern().wertOder(false));
    EXPECT_TRUE(m_v->_Darf_Sicherheit_Aendern().wertOder(false));
}

TEST_F(RechteverwaltungTest, DeletingAUserKeepsItsUserdatenOnAnEmbeddedDatabase)
{
    ASSERT_TRUE(mv::testing::erledigt(m_user->_Userdaten_User_Add(1, QStringLiteral("MAX"),
                                                                  QStringLiteral("Max Muster"))));
    const TErgebnis<QString> r = m_v->_Anwender_Loeschen(1);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, QString());
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_USER where NUMMER = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from USERDATEN where USERNAME = 'MAX'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_PROTOKOLL where AKTION = 'Anwender gelöscht'")), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

// A write the database refuses is rolled back and answered as a fault with
// the former message; the service shows nothing.
TEST_F(RechteverwaltungTest, AWriteTheDatabaseRefusesAnswersTheFault)
{
    exec(QStringLiteral("create exception E_NEIN 'nein'"));
    struct Fall {
        const char* tabelle;
        const char* ereignis;
        // A function and not a result, because the write must run after the trigger for its case
        // exists.
        std::function<TErgebnis<>()> schreiben;
        QString meldung;
    };
    const QList<Fall> faelle = {
        {"APPGUARD_GRUPPEN", "insert", [this] { return TErgebnis<>(m_v->_Gruppe_Speichern(-1, QStringLiteral("Neu"))); },
         QStringLiteral("Problem beim Speichern der Gruppe.")},
        {"APPGUARD_GRUPPEN", "delete", [this] { return m_v->_Gruppe_Loeschen(2); },
         QStringLiteral("Problem beim Löschen der Gruppe")},
        {"APPGUARD_USER", "insert", [this] { return TErgebnis<>(m_v->_Anwender_Speichern(neuer(QStringLiteral("NEU")))); },
         QStringLiteral("Problem beim Speichern des Anwenders.")},
        {"APPGUARD_USER", "delete", [this] { return TErgebnis<>(m_v->_Anwender_Loeschen(1)); },
         QStringLiteral("Problem beim Löschen des Anwenders")},
        {"APPGUARD_RECHTE", "insert",
         [this] { return m_v->_Recht_Speichern(QStringLiteral("TFTest"), QStringLiteral("btnOk"), 2, 1, false, true); },
         AppGuard_Recht_Fehler},
    };
    // Group 2 would otherwise be the default itself, as the first N group by name, and its delete
    // would be refused before it reached the trigger. With group 1 as default, MAX is moved there
    // first and then the delete hits the trigger.
    ausfuehren(QStringLiteral("update APPGUARD_GRUPPEN set GRUPPEN_DEFAULT = 'J' where NUMMER = 1"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.tabelle) + " " + f.ereignis);
        // The trigger raises the exception for this table and event alone, so other statements of
        // the same write go through and have to be rolled back.
        exec(QStringLiteral("create trigger T_NEIN for %1 before %2 as begin exception E_NEIN; end")
                 .arg(QLatin1String(f.tabelle), QLatin1String(f.ereignis)));
        const int gruppen = zahl(QStringLiteral("select count(*) from APPGUARD_GRUPPEN"));
        const int anwender = zahl(QStringLiteral("select count(*) from APPGUARD_USER"));
        const TErgebnis<> r = f.schreiben();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        // The message is the administration's own text; the exception text of the database goes to
        // Detail.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("nein"), Qt::CaseInsensitive)) << r.Detail().toStdString();
        EXPECT_FALSE(m_v->ta_Exec()->active());
        // rolled back: users moved to the default group stay where they were
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_GRUPPEN")), gruppen);
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_USER")), anwender);
        EXPECT_EQ(gruppeVon(QStringLiteral("MAX")), QStringLiteral("2"));
        // The next case creates a trigger of the same name, and this one must not hit its write as
        // well.
        exec(QStringLiteral("drop trigger T_NEIN"));
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

// Every read answers its fault when the database cannot be reached; none
// shows anything, and a user or group is not deleted on a read that failed.
TEST_F(RechteverwaltungTest, AReadThatFailsAnswersTheFault)
{
    // This database is not opened, and v works on it, while m_v and the counts at the end use the
    // real one.
    mv::db::Database geschlossen;
    TAppGuardVerwaltung v(nullptr, &geschlossen);
    const int angemeldet = Anwender_Nummer;
    // Number 1 is an ordinary user whose permissions have to be read from the table; -2 gets them
    // without a row.
    Anwender_Nummer = 1;
    const QString gruppen = QStringLiteral("Problem beim Öffnen der Tabelle Gruppen.");
    const QString anwender = QStringLiteral("Problem beim Öffnen der Tabelle Anwender.");
    const QString rechte = QStringLiteral("Problem beim Öffnen der Tabelle Rechte.");
    TAppGuardAnwenderDaten d;
    // The calls run while the table is built, and a message about a table names the one that is
    // read first. The rights of a component therefore fail at Formulare, since the form's number
    // is looked up before its rights. The values that the calls would return are dropped, so the
    // results fit one type.
    const struct {
        const char* name;
        TErgebnis<> r;
        QString meldung;
    } faelle[] = {
        {"darf anwender", TErgebnis<>(v._Darf_Anwender_Aendern()), QStringLiteral("Fehler beim Ermitteln der Rechte des Anwenders.")},
        {"darf sicherheit", TErgebnis<>(v._Darf_Sicherheit_Aendern()), QStringLiteral("Fehler beim Ermitteln der Rechte des Anwenders.")},
        {"gruppen", TErgebnis<>(v._Gruppen()), gruppen},
        {"gruppennamen", TErgebnis<>(v._Gruppennamen()), gruppen},
        {"default-gruppe", TErgebnis<>(v._Default_Gruppe()), gruppen},
        {"gruppe loeschen", v._Gruppe_Loeschen(2), gruppen},
        {"anmeldenamen", TErgebnis<>(v._Anmeldenamen()), anwender},
        {"anwender lesen", TErgebnis<>(v._Anwender_Lesen(1, d)), anwender},
        {"neu nacharbeiten", v._Anwender_Neu_Nacharbeiten(1), anwender},
        {"anwender loeschen", TErgebnis<>(v._Anwender_Loeschen(1)), anwender},
        {"formular", TErgebnis<>(v._Formular_Nummer(QStringLiteral("TFTest"))), QStringLiteral("Problem beim Öffnen der Tabelle Formulare.")},
        {"rechte der komponente", TErgebnis<>(v._Rechte_Komponente(QStringLiteral("TFTest"), QStringLiteral("btnOk"))),
         QStringLiteral("Problem beim Öffnen der Tabelle Formulare.")},
        {"objektrechte", TErgebnis<>(v._Objektrechte(QStringLiteral("TFTest"))), rechte},
        {"ungueltige objekte", TErgebnis<>(v._Ungueltige_Objekte(QStringLiteral("TFTest"), {})), rechte},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.r.Meldung(), f.meldung);
    }
    Anwender_Nummer = angemeldet;
    EXPECT_EQ(m_boxen->count(), 0);
    // Counted over the real connection: the two deletes that could not read first have removed
    // nothing there either.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_USER")), 2);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from APPGUARD_GRUPPEN")), 3);
}
