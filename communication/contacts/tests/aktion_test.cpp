// Contact actions: the editor as the partner forms and the overview fill
// it stores what is chosen (-1 where nothing is), the database keeps who
// entered a row, and the overview's query lists what it should.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "communication/contacts/daten/aktion.h"
#include "communication/contacts/fenster/faktion_bearbeiten.h"
#include "communication/contacts/fenster/faktionen_uebersicht.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"

using namespace mv::testing;
using mv::vcl::Form;

namespace {

class Aktionen : public StammdatenTest {
protected:
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        StammdatenTest::TearDown();
    }
    // the editor shown as a partner form shows it, "Speichern" clicked
    void bearbeiten(const std::function<void(TFAktion_Bearbeiten&)>& setzen,
                    const std::function<void(TFAktion_Bearbeiten&)>& waehlen = {})
    {
        Form::setModalDriver([&](Form& f) {
            auto& e = dynamic_cast<TFAktion_Bearbeiten&>(f);
            if (waehlen)
                waehlen(e);
            e.btn_Speichern->click();
        });
        auto* e = mv::vcl::createForm<TFAktion_Bearbeiten>();
        setzen(*e);
        EXPECT_EQ(e->showModal(), mv::vcl::mrOk);
        e->free();
    }
    QString zeile(int nr)
    {
        return scalar(QStringLiteral("select ZUSTAENDIGER || '|' || AKTIONSART || '|' || ANSPRECHPARTNER || '|' || STATUS "
                                     "|| '|' || AKTIONSRICHTUNG || '|' || KUNDENNUMMER || '|' || LIEFERANTENNUMMER || '|' "
                                     "|| coalesce(BETREFF, '') from AKTIONEN where NUMMER = %1")
                          .arg(nr))
            .toString();
    }
    // the numbers the overview lists for the filter
    QList<int> liste(const TAktionenFilter& f)
    {
        QVariantMap werte;
        const QString sql = _Aktionen_Abfrage(f, werte);
        QList<int> l;
        TransaktionsWaechter ta(m_tr.get(), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(m_tr.get(), sql, werte);
        for (q->open(); !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        q->close();
        ta.festschreiben();
        return l;
    }
};

TEST_F(Aktionen, ANewActionWithoutChoicesStoresMinusOneAndTheDatabaseNamesWhoEnteredIt)
{
    bearbeiten([](TFAktion_Bearbeiten& e) {
        e.Aktionsarten = {QStringLiteral("Anruf\t3")};
        e.Ansprechpartner = {QStringLiteral("Max Maier\t11")};
        e.Zustaendige = {QStringLiteral("Tester\t7")};
        e.Status = {QStringLiteral("offen\t2")};
        e.setProperty("Aktionsnummer", -1);
        e.setProperty("Partnerart", 1);
        e.setProperty("Partnernummer", 10010);
    });
    const int nr = scalar(QStringLiteral("select max(NUMMER) from AKTIONEN")).toInt();
    ASSERT_GT(nr, 0);
    // the direction drop-down starts on "Eingehend"
    EXPECT_EQ(zeile(nr), QStringLiteral("-1|-1|-1|-1|0|10010|0|"));
    EXPECT_EQ(scalar(QStringLiteral("select SY_ERFASST_VON || SY_GELOESCHT from AKTIONEN where NUMMER = %1").arg(nr))
                  .toString(),
              QStringLiteral("SYSDBAN"));
}

TEST_F(Aktionen, AnExistingSupplierActionShowsItsValuesAndIsOverwrittenAsAWhole)
{
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, ZUSTAENDIGER, AKTIONSRICHTUNG, "
                        "AKTIONSART, DATUM, BETREFF, TEXT, ANSPRECHPARTNER, STATUS) values (40, '0', 70001, 7, 1, 3, "
                        "'2026-11-02 10:30', 'Reklamation', 'Teile fehlen', 11, 2)"));
    bearbeiten(
        [](TFAktion_Bearbeiten& e) {
            e.Aktionsarten = {QStringLiteral("Anruf\t3"), QStringLiteral("Besuch\t4")};
            e.Ansprechpartner = {QStringLiteral("Roth\t11")};
            e.Zustaendige = {QStringLiteral("Tester\t7")};
            e.Status = {QStringLiteral("offen\t2")};
            e.setProperty("Aktionsnummer", 40);
            e.setProperty("Partnerart", 2);
            e.setProperty("Partnernummer", 70001);
            for (const auto& [feld, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                     {"ZUSTAENDIGER", 7},
                     {"AKTIONSRICHTUNG", 1},
                     {"AKTIONSART", 3},
                     {"DATUM", QDateTime(QDate(2026, 11, 2), QTime(10, 30))},
                     {"BETREFF", QStringLiteral("Reklamation")},
                     {"TEXT", QStringLiteral("Teile fehlen")},
                     {"ANSPRECHPARTNER", 11},
                     {"STATUS", 2}})
                e.setProperty(feld, wert);
        },
        [](TFAktion_Bearbeiten& e) {
            EXPECT_EQ(e.ed_Nummer->text(), QStringLiteral("70001"));
            EXPECT_EQ(e.cb_Aktionsart->currentText(), QStringLiteral("Anruf"));
            EXPECT_EQ(e.cb_Richtung->currentText(), QStringLiteral("Ausgehend"));
            EXPECT_EQ(e.cb_Ansprechpartner->currentText(), QStringLiteral("Roth"));
            e.cb_Aktionsart->setCurrentIndex(1);
            e.cb_Status->setCurrentIndex(-1);
            e.ed_Betreff->setText(QStringLiteral("Reklamation erledigt"));
        });
    EXPECT_EQ(zeile(40), QStringLiteral("7|4|11|-1|1|0|70001|Reklamation erledigt"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AKTIONEN")), 1);
}

TEST_F(Aktionen, TheOverviewListsUndeletedActionsOfTheWholeDaysWithTheirContactNames)
{
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (11, '10010', 'Kundenkontakt')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME) values (11, 70001, 'Lieferantenkontakt')"));
    const struct {
        int nr;
        const char* kunde;
        int lieferant;
        const char* datum;
        const char* geloescht;
    } zeilen[] = {{1, "10010", 0, "2026-11-01 08:00", "'N'"},
                  {2, "10010", 0, "2026-11-03 23:59:59", "'N'"},
                  {3, "0", 70001, "2026-11-02 12:00", "null"},
                  {4, "10010", 0, "2026-11-02 12:00", "'J'"},
                  {5, "10010", 0, "2026-11-04 00:00", "'N'"}};
    for (const auto& z : zeilen)
        exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, DATUM, ANSPRECHPARTNER) values "
                            "(%1, '%2', %3, '%4', 11)")
                 .arg(z.nr)
                 .arg(QLatin1String(z.kunde))
                 .arg(z.lieferant)
                 .arg(QLatin1String(z.datum)));
    // the insert trigger gives new rows "N"; older rows may have none
    for (const auto& z : zeilen)
        exec(QStringLiteral("update AKTIONEN set SY_GELOESCHT = %1 where NUMMER = %2").arg(QLatin1String(z.geloescht)).arg(z.nr));

    EXPECT_EQ(liste({}), (QList<int>{5, 2, 3, 1}));
    TAktionenFilter tage;
    tage.Von = QDate(2026, 11, 2);
    tage.Bis = QDate(2026, 11, 3);
    EXPECT_EQ(liste(tage), (QList<int>{2, 3}));
    TAktionenFilter lieferant;
    lieferant.LieferantenNr = 70001;
    EXPECT_EQ(liste(lieferant), QList<int>{3});
    TAktionenFilter kunde;
    kunde.KundenNr = 10010;
    kunde.AnsprechpartnerKunde = 11;
    EXPECT_EQ(liste(kunde), (QList<int>{5, 2, 1}));

    QVariantMap werte;
    TransaktionsWaechter ta(m_tr.get(), TransaktionsBeginn::Neu);
    auto q = datenzugriff::abfrage(m_tr.get(), _Aktionen_Abfrage(lieferant, werte), werte);
    q->open();
    EXPECT_EQ(q->fieldByName(QStringLiteral("ANSPRECHPARTNERNAME")).asString(), QStringLiteral("Lieferantenkontakt"));
    q->close();
    ta.festschreiben();
}

TEST_F(Aktionen, TheOverviewOpensASuppliersActionWithThatSuppliersContacts)
{
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (11, '10010', 'Kundenkontakt')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME) values (12, 70001, 'Lieferantenkontakt')"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, DATUM, BETREFF, ANSPRECHPARTNER) "
                        "values (3, '0', 70001, '2026-11-02 12:00', 'Lieferung', 12)"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, DATUM, BETREFF, SY_GELOESCHT) "
                        "values (4, '10010', 0, '2026-11-03 12:00', 'weg', 'J')"));
    Formularregister().registrieren<TFAktion_Bearbeiten>(QStringLiteral("TFAktion_Bearbeiten"));
    QStringList kontakte;
    QString nummer;
    Form::setModalDriver([&](Form& f) {
        auto& e = dynamic_cast<TFAktion_Bearbeiten&>(f);
        kontakte = e.Ansprechpartner;
        nummer = e.ed_Nummer->text();
        e.ed_Betreff->setText(QStringLiteral("Lieferung geklärt"));
        e.btn_Speichern->click();
    });
    std::unique_ptr<TFAktionen_Uebersicht> f(mv::vcl::createForm<TFAktionen_Uebersicht>(nullptr));
    f->show();
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    f->_Aktion_Bearbeiten(QStringLiteral("3"));
    EXPECT_EQ(kontakte, QStringList{QStringLiteral("Lieferantenkontakt\t12")});
    EXPECT_EQ(nummer, QStringLiteral("70001"));
    EXPECT_EQ(zeile(3), QStringLiteral("-1|-1|12|-1|0|0|70001|Lieferung geklärt"));
    Formularregister().leeren();
}

} // namespace
