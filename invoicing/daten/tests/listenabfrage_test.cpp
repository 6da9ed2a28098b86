// The query of an invoicing list: the whole-number filter fields and reading
// the rows, with the window's look at the query and a failing query.
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "invoicing/daten/listenabfrage.h"
#include "invoicing/daten/tests/rechnungtest.h"

namespace {

using rechnung_intern::ganzeZahlOderLeer;
using rechnung_intern::listeAntwort;
using rechnung_intern::listeLesen;

TEST(Listenabfrage, AWholeNumberFilterFieldIsEmptyOrANumber)
{
    struct Fall {
        const char* text;
        bool ok;
        QVariant wert;
    };
    const Fall faelle[] = {
        {"", true, QVariant()},
        {"   ", true, QVariant()},
        {"12", true, 12},
        {" 7 ", true, 7},
        {"-3", true, -3},
        {"0", true, 0},
        {"1,5", false, QVariant()},
        {"1.5", false, QVariant()},
        {"abc", false, QVariant()},
        {"12a", false, QVariant()},
        {"99999999999", false, QVariant()},  // beyond an integer
    };
    for (const Fall& f : faelle) {
        QVariant wert = QStringLiteral("vorher");
        EXPECT_EQ(ganzeZahlOderLeer(QLatin1String(f.text), wert), f.ok) << f.text;
        EXPECT_EQ(wert, f.wert) << f.text;
    }
}

class ListenLesen : public mv::testing::RechnungTest {
protected:
    QList<QString> lesen(const QString& sql, const std::function<bool(const QString&)>& anzeige, bool* ok)
    {
        return listeLesen<QString>(
            m_ta, sql, {{QStringLiteral("VON"), QStringLiteral("10001")}}, anzeige,
            [](mv::db::Query& q) { return q.fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed(); },
            [this](const std::exception&) { ++m_fehler; }, ok);
    }
    void SetUp() override
    {
        RechnungTest::SetUp();
        m_modul = std::make_unique<QObject>();
        m_ta = datenzugriff::neueTransaktion(m_modul.get(), QStringLiteral("ta_View"));
    }
    void TearDown() override
    {
        m_modul.reset();
        RechnungTest::TearDown();
    }
    std::unique_ptr<QObject> m_modul;
    mv::db::Transaction* m_ta = nullptr;
    int m_fehler = 0;
};

// As a service's answer: the rows; the failure the caller makes of the
// database's error; a query the display did not let run is stopped with
// nothing to tell.
TEST_F(ListenLesen, TheAnswerIsTheRowsTheFailureOrStopped)
{
    const auto antwort = [this](const QString& sql, const std::function<bool(const QString&)>& anzeige) {
        return listeAntwort<QString>(
            m_ta, sql, {{QStringLiteral("VON"), QStringLiteral("10001")}}, anzeige,
            [](mv::db::Query& q) { return q.fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed(); },
            [](const std::exception& e) { return TErgebnis<>::Fehler(QStringLiteral("Liste nicht lesbar."), e); });
    };
    const QString sql = QStringLiteral("select KUNDENNR from KUNDEN where KUNDENNR >= :VON order by KUNDENNR");
    const TErgebnis<QList<QString>> gelesen = antwort(sql, {});
    ASSERT_TRUE(gelesen.ok());
    EXPECT_EQ(*gelesen, (QList<QString>{QStringLiteral("10001"), QStringLiteral("10002")}));
    EXPECT_EQ(antwort(sql, [](const QString&) { return false; }).art(), TErgebnisBasis::Abgebrochen);
    const TErgebnis<QList<QString>> kaputt = antwort(QStringLiteral("select KUNDENNR from GIBT_ES_NICHT where 1 = :VON"), {});
    EXPECT_EQ(kaputt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(kaputt.Meldung(), QStringLiteral("Liste nicht lesbar."));
    EXPECT_TRUE(kaputt.Detail().contains(QStringLiteral("GIBT_ES_NICHT"))) << kaputt.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ListenLesen, TheRowsComeInTheQuerysOrderAndOkOnlyWhenTheyWereRead)
{
    const QString sql = QStringLiteral("select KUNDENNR from KUNDEN where KUNDENNR >= :VON order by KUNDENNR desc");
    bool ok = false;
    EXPECT_EQ(lesen(sql, {}, &ok), (QList<QString>{QStringLiteral("10002"), QStringLiteral("10001")}));
    EXPECT_TRUE(ok);

    // the window looks at the query first; a refusal reads nothing
    QString gezeigt;
    ok = false;
    EXPECT_TRUE(lesen(sql, [&](const QString& s) { gezeigt = s; return false; }, &ok).isEmpty());
    EXPECT_EQ(gezeigt, sql);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lesen(sql, [](const QString&) { return true; }, &ok).size(), 2);
    EXPECT_TRUE(ok);

    // a failing query is told once, gives no rows and leaves the
    // transaction usable
    ok = false;
    EXPECT_TRUE(lesen(QStringLiteral("select KUNDENNR from GIBT_ES_NICHT where 1 = :VON"), {}, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_fehler, 1);
    EXPECT_EQ(lesen(sql, {}, nullptr).size(), 2);
    EXPECT_EQ(m_fehler, 1);
}

} // namespace
