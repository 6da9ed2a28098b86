// The tasks of one document: which rows the statement reads, and the colour
// of a due time in both ways of holding it against today.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "core/launcher/belegaufgaben.h"
#include "core/launcher/formularregister.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

namespace {

TEST(Belegaufgaben, DueTimeColourByTimeOrByDay)
{
    // The day is handed to the function as an argument, so the expected colours do not depend on
    // when the test runs.
    const QDate heute(2026, 12, 14);
    const QColor spaeter(128, 255, 128), faellig(255, 255, 128), vorbei(255, 128, 128);
    // Each due time is paired with its colour by time and by day. By time it is held against the
    // start of heute: 10:00 is after 00:00 and so counts as later, while by day it is due.
    // Midnight itself is due both ways, and an invalid due time counts as past.
    const struct {
        QDateTime termin;
        QColor zeitpunkt;
        QColor tag;
    } faelle[] = {
        {QDateTime(heute, QTime(10, 0)), spaeter, faellig},  // later today: the day alone says due
        {heute.startOfDay(), faellig, faellig},
        {QDateTime(heute, QTime(23, 59)), spaeter, faellig},
        {heute.addDays(1).startOfDay(), spaeter, spaeter},
        {QDateTime(heute.addDays(-1), QTime(23, 59)), vorbei, vorbei},
        {QDateTime(), vorbei, vorbei},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.termin.toString().toStdString());
        EXPECT_EQ(_Aufgabe_Terminfarbe(f.termin, heute, TTerminVergleich::Zeitpunkt), f.zeitpunkt);
        EXPECT_EQ(_Aufgabe_Terminfarbe(f.termin, heute, TTerminVergleich::Tag), f.tag);
    }
}

TEST(Belegaufgaben, TheTasksModuleIsMadeOnceWhileRegistered)
{
    const QString name = QStringLiteral("T_dataAufg");
    // The register is shared by the whole program; a module left there by another test would make
    // the null check below meaningless.
    ASSERT_FALSE(Formularregister().modulVorhanden(name));
    EXPECT_EQ(_Aufgabenmodul(), nullptr);
    int gemacht = 0;
    // The factory counts its calls, so gemacht staying at 1 after two lookups proves that the
    // second one reused the object.
    Formularregister().modulRegistrieren(name, [&gemacht](QObject* owner) {
        ++gemacht;
        return new QObject(owner);
    });
    QObject* m = _Aufgabenmodul();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(_Aufgabenmodul(), m);
    EXPECT_EQ(gemacht, 1);
    // Removing the entry does not delete the module, so the saved pointer is still valid and the
    // test frees it itself.
    Formularregister().modulEntfernen(name);
    delete m;
    EXPECT_EQ(_Aufgabenmodul(), nullptr);
}

class BelegaufgabenAbfrage : public mv::testing::DatabaseTest {
protected:
    // Runs the statement with its named values bound and joins the numbers in row order, so a
    // comparison checks the sorting as well as the selection. No rows give an empty string.
    QString nummern(const TBelegAufgabenAbfrage& a)
    {
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        q.setSql(a.Sql);
        for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        // The query reads within m_tr, so the transaction has to be active before it is opened.
        m_tr->ensureActive();
        q.open();
        QStringList n;
        for (; !q.eof(); q.next())
            n << q.fieldByName(QStringLiteral("NUMMER")).asString();
        q.close();
        return n.join(QLatin1Char(','));
    }
};

TEST_F(BelegaufgabenAbfrage, OwnNumberKindStatusAndLogin)
{
    // The document number is stored as text, so '17' and '70' would expose a partial match on 7.
    // Due times run against the insertion order: rows 6, 5 and 1 are due in 1, 2 and 3 days.
    const char* zeilen[] = {
        "1, 3, '7', 'ANNA', null, 'N', current_timestamp + 3",
        "2, 3, '17', 'ANNA', null, 'N', current_timestamp + 1",
        "3, 3, '70', 'ANNA', null, 'N', current_timestamp + 1",
        "4, 4, '7', 'ANNA', null, 'N', current_timestamp + 1",
        "5, 3, '7', 'BERND', 'ANNA', 'J', current_timestamp + 2",
        "6, 3, '7', 'BERND', null, 'N', current_timestamp + 1",
    };
    for (const char* z : zeilen)
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT, EMPFAENGER, EMPFAENGERVERTRETER, "
                            "ERLEDIGT, TERMIN) values (%1)")
                 .arg(QLatin1String(z)));
    // For kind 3 with own tasks only, ANNA gets row 5 as deputy and row 1 as recipient, while row
    // 6 belongs to BERND alone and drops out. Asking for open tasks then removes row 5, which is
    // marked 'J', and leaves "1".
    const struct {
        int kz;
        bool eigene;
        TAufgabenStatus status;
        const char* ergebnis;
    } faelle[] = {
        {3, false, TAufgabenStatus::Alle, "6,5,1"},  // by due time; 17 and 70 are other documents
        {3, false, TAufgabenStatus::Unerledigt, "6,1"},
        {3, false, TAufgabenStatus::Erledigt, "5"},
        {3, true, TAufgabenStatus::Alle, "5,1"},  // the deputy's as well
        {3, true, TAufgabenStatus::Unerledigt, "1"},
        {4, false, TAufgabenStatus::Alle, "4"},
        {2, false, TAufgabenStatus::Alle, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.kz << ' ' << f.eigene << ' ' << int(f.status));
        // ANNA is passed even when eigene is false; row 6 in those results shows that the login
        // does not narrow them.
        EXPECT_EQ(nummern(_Beleg_Aufgaben_Abfrage(f.kz, 7, f.eigene, QStringLiteral("ANNA"), f.status)),
                  QLatin1String(f.ergebnis));
    }
}

} // namespace
