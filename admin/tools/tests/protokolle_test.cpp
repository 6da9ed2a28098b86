// The log viewers: the error log's filters (bound, typed wildcards kept,
// exact without "%"), the grouped view over the whole table, the login log
// with its user column, and the update log's export, highest number first.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QFile>
#include <gtest/gtest.h>

#include "admin/tools/fprotokolle.h"
#include "admin/tools/protokollfilter.h"
#include "components/grid/dbgrid.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "werkzeugtest.h"

namespace {

// Every test starts with the same five error rows, so the counts expected for the error log are
// counts out of five. They are written before any window is created, because the window already
// runs its query while it opens.
class ProtokollTest : public WerkzeugTest {
protected:
    void SetUp() override
    {
        WerkzeugTest::SetUp();
        // Rows 1 and 2 are TFAuftrag in version 9.1.0; 3 is TFAuftragListe, 4 the lower-case
        // tfauftrag and 5 TFKunde, these three in 9.2.0. Odd numbers belong to MAX, even ones to
        // EVA; 1 to 3 date from 2024, 4 and 5 from 2025. Another row or a changed condition shifts
        // the counts expected in two tests.
        int nr = 0;
        for (const char* klasse : {"TFAuftrag", "TFAuftrag", "TFAuftragListe", "tfauftrag", "TFKunde"}) {
            ++nr;
            exec(QStringLiteral("insert into FEHLERPROTOKOLL (NUMMER, DFORMCLASSNAME, DCURRENTUSER, DROUTINE, VERSION, "
                                "DATUMZEIT, DFEHLERTEXT, USERNAME) values (%1, '%2', '%3', 'Speichern', '%4', '%5', "
                                "'Fehler %1 beim Buchen', 'MAX')")
                     .arg(nr)
                     .arg(QLatin1String(klasse))
                     .arg(nr % 2 ? QStringLiteral("MAX") : QStringLiteral("EVA"))
                     .arg(nr < 3 ? QStringLiteral("9.1.0") : QStringLiteral("9.2.0"))
                     .arg(nr < 4 ? QStringLiteral("2024-01-10 08:00:00") : QStringLiteral("2025-06-01 08:00:00")));
        }
    }
    // Runs a filter's statement as it was built: the builder returns the text and fills werte, and
    // the loop binds those values by name. setSql has to come first, since the parameters come
    // from the text.
    int treffer(const TFehlerprotokollFilter& f)
    {
        QVariantMap werte;
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(_Fehlerprotokoll_Sql(f, QStringLiteral("order by DatumZeit desc"), werte));
        for (auto it = werte.begin(); it != werte.end(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        m_tr->start();
        q.open();
        const int n = q.recordCount();
        q.close();
        m_tr->commit();
        return n;
    }
};

} // namespace

TEST_F(ProtokollTest, ErrorLogFiltersAreBoundAndKeepTypedWildcards)
{
    struct Fall {
        const char* name;
        TFehlerprotokollFilter filter;
        int anzahl;
    };
    // Makes a filter with just the fields that setzen fills, the others at their defaults, so that
    // a case names only what it tests.
    auto filter = [](auto setzen) {
        TFehlerprotokollFilter f;
        setzen(f);
        return f;
    };
    // Traced on the five rows: TFAuftrag finds 1, 2 and 4, as case does not count, and TFAuftrag%
    // adds 3. User max finds 1, 3 and 5, version 9.2% finds 3, 4 and 5, and from 2025 on there are
    // 4 and 5. Combined, TFAUFTRAG gives 1, 2 and 4, of which only row 1 is MAX's.
    const QList<Fall> faelle = {
        {"none", {}, 5},
        {"class without % is exact", filter([](auto& f) { f.FormClassname = QStringLiteral("TFAuftrag"); }), 3},
        {"class with %", filter([](auto& f) { f.FormClassname = QStringLiteral("TFAuftrag%"); }), 4},
        {"user equal, any case", filter([](auto& f) { f.Benutzer = QStringLiteral("max"); }), 3},
        {"version like, trimmed", filter([](auto& f) { f.Version = QStringLiteral(" 9.2% "); }), 3},
        {"text containing", filter([](auto& f) { f.Fehlertext = QStringLiteral("fehler 2 "); }), 1},
        {"from a date", filter([](auto& f) { f.AbDatum = QDate(2025, 1, 1); }), 2},
        {"a quote is a value", filter([](auto& f) { f.Routine = QStringLiteral("x' or 1=1 --"); }), 0},
        {"combined", filter([](auto& f) {
             f.FormClassname = QStringLiteral("TFAUFTRAG");
             f.Benutzer = QStringLiteral("MAX");
         }),
         1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(treffer(f.filter), f.anzahl);
    }
    QVariantMap werte;
    // Index 7 is the case with the quote; a case inserted before it moves the index. The typed
    // text has to arrive in werte, in upper case, and must not appear in the statement.
    const QString sql = _Fehlerprotokoll_Sql(faelle[7].filter, QString(), werte);
    EXPECT_FALSE(sql.contains(QStringLiteral("1=1")));
    EXPECT_EQ(werte.value(QStringLiteral("P_ROUTINE")).toString(), QStringLiteral("X' OR 1=1 --"));
}

TEST_F(ProtokollTest, TheWindowSearchesAndItsGroupedViewIgnoresTheFilters)
{
    auto* f = mv::vcl::createForm<TFFehlerprotokoll>(nullptr);
    // opened with today's date and this version: nothing of the fixture
    EXPECT_EQ(f->qryFehler->recordCount(), 0);
    // Version 9.1% with user MAX leaves row 1. The class set next, TFKunde, belongs to row 5 with
    // version 9.2.0, so all filters together match nothing, while the grouped query still counts
    // five rows.
    f->_Suche_Mit(QStringLiteral("9.1%"), QStringLiteral("MAX"));
    EXPECT_EQ(f->qryFehler->recordCount(), 1);
    f->edFormClassname->setText(QStringLiteral("TFKunde"));
    f->Gruppiert_Suchen();
    EXPECT_EQ(f->qryFehler->recordCount(), 0);
    // by version over the whole table: 9.2.0 (3), 9.1.0 (2)
    ASSERT_TRUE(f->qryGruppiert->active());
    f->qryGruppiert->first();
    EXPECT_EQ(f->qryGruppiert->fieldByName(QStringLiteral("VERSION")).asString(), QStringLiteral("9.2.0"));
    EXPECT_EQ(f->qryGruppiert->fieldByName(QStringLiteral("ANZAHL")).asInteger(), 3);
    f->qryGruppiert->next();
    EXPECT_EQ(f->qryGruppiert->fieldByName(QStringLiteral("ANZAHL")).asInteger(), 2);
    EXPECT_GT(f->grdGruppiert->Count(), 0);
    f->free();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ProtokollTest, LoginLogFiltersAndUserColumn)
{
    // The columns are user, computer, kind, double login and time. EVA's row is written last but
    // is the oldest, so the expected list, which begins with her, shows an order by time and not
    // by number.
    const char* zeilen[][5] = {{"DEMO", "PC1", "Anmeldung", "N", "2025-01-02 08:00:00"},
                               {"DEMO", "PC1", "Abmeldung", "N", "2025-01-02 17:00:00"},
                               {"DEMO", "PC2", "Anmeldung", "J", "2025-01-03 08:00:00"},
                               {"EVA", "PC2", "Anmeldung", "N", "2024-12-01 08:00:00"}};
    int nr = 0;
    for (auto& z : zeilen) {
        exec(QStringLiteral("insert into ANMELDEPROTOKOLL (NUMMER, USERNAME, RECHNERNAME, ART, DOPPELTE_ANMELDUNG) "
                            "values (%1, '%2', '%3', '%4', '%5')")
                 .arg(++nr)
                 .arg(QLatin1String(z[0]), QLatin1String(z[1]), QLatin1String(z[2]), QLatin1String(z[3])));
        // the database stamps the time of writing; the fixture's times count here
        exec(QStringLiteral("update ANMELDEPROTOKOLL set DATUMZEIT = '%1' where NUMMER = %2").arg(QLatin1String(z[4])).arg(nr));
    }
    auto* f = mv::vcl::createForm<TFAnmeldeprotokoll>(nullptr);
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        QStringList anwender;
    };
    // The cases share one window and keep what earlier ones have set. The last one still has DEMO
    // chosen and the date switched off from the third and only takes the kind back to button 0, so
    // moving or dropping a case changes the results of those after it.
    const QList<Fall> faelle = {
        {"all", [&] { f->cbDatumVon->setChecked(false); },
         {QStringLiteral("EVA ->"), QStringLiteral("DEMO ->"), QStringLiteral("<- DEMO"), QStringLiteral("DEMO ->")}},
        {"from a date", [&] { f->cbDatumVon->setChecked(true), f->edDatumVon->setDate(QDate(2025, 1, 3)); },
         {QStringLiteral("DEMO ->")}},
        {"user and logouts", [&] {
             f->cbDatumVon->setChecked(false);
             f->cbAnwender->setCurrentText(QStringLiteral("DEMO"));
             f->rgArt->button(2)->click();
         },
         {QStringLiteral("<- DEMO")}},
        {"double logins of a computer like", [&] {
             f->rgArt->button(0)->click();
             f->rgAnmeldung->button(2)->click();
             f->edRechnername->setText(QStringLiteral("PC%"));
         },
         {QStringLiteral("DEMO ->")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.setzen();
        f->Laden();
        QStringList gezeigt;
        for (f->qryAnmeldung->first(); !f->qryAnmeldung->eof(); f->qryAnmeldung->next())
            gezeigt << f->qryAnmeldung->fieldByName(QStringLiteral("ANWENDER")).asString();
        EXPECT_EQ(gezeigt, fall.anwender);
        EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: %1").arg(fall.anwender.size()));
    }
    // choosing logouts resets the double-login choice
    f->rgAnmeldung->button(2)->click();
    f->rgArt->button(2)->click();
    EXPECT_EQ(f->rgAnmeldung->checkedId(), 0);
    f->free();
}

TEST_F(ProtokollTest, UpdateLogExportListsTheHighestNumberFirst)
{
    // Written as 1007, 1012, 1009, so that neither the order of writing nor its reverse is the
    // expected one. The table may hold other rows too, hence the check for at least three numbers.
    for (int n : {7, 12, 9})
        exec(QStringLiteral("insert into UPDATEPROTOKOLL (NUMMER, TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) values "
                            "(%1, %1, '9.1', 'Schritt %1')")
                 .arg(n + 1000));
    auto* f = mv::vcl::createForm<TFUpdateprotokoll>(nullptr);
    const QStringList nummern = f->Taetigkeitsnummern();
    ASSERT_GE(nummern.size(), 3);
    const QString ordner = mv::testing::ownTestDir() + QStringLiteral("/updateprotokoll");
    // A folder left over from an earlier run would make the first export succeed, where an empty
    // path is expected.
    QDir(ordner).removeRecursively();
    EXPECT_TRUE(_Taetigkeitsnummern_Speichern(nummern, ordner).isEmpty()) << "a folder that does not exist";
    QDir().mkpath(ordner);
    const QString pfad = _Taetigkeitsnummern_Speichern(nummern, ordner);
    ASSERT_TRUE(pfad.endsWith(QStringLiteral("DB_Update_Protokoll.txt")));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The last line end must not count as an empty entry. The numbers are compared as integers,
    // because as text 999 would stand above 1012.
    const QStringList zeilen = QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), nummern.size());
    for (int i = 1; i < zeilen.size(); ++i)
        EXPECT_GT(zeilen[i - 1].toInt(), zeilen[i].toInt());
    EXPECT_EQ(zeilen.first(), QStringLiteral("1012"));
    f->free();
}

TEST_F(ProtokollTest, WithoutAdministratorModeTheWindowsRefuse)
{
    // Has to be switched off before the window is created: the mode is checked during creation, so
    // right afterwards the message must be there and the query still closed.
    m_admin->Admin_Modus = false;
    auto* f = mv::vcl::createForm<TFFehlerprotokoll>(nullptr);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !")));
    EXPECT_FALSE(f->qryFehler->active());
    f->free();
}
