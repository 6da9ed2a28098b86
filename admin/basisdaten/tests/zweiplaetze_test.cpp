// Two workstations change one row of a master table: the second save is
// refused with who changed the row and when, the first change stays. The
// VAT rate through the editor's strip as a user types it, the other master
// tables' editors and the lists of the basic data, settings, languages and
// document rubrics through their writing statements on two connections.
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "admin/basisdaten/fstammeinheiten.h"
#include "admin/basisdaten/fstammgruppen.h"
#include "admin/basisdaten/materialpflege.h"
#include "admin/daten/dokurubriken.h"
#include "admin/daten/sprachlaender.h"
#include "admin/system/systemsatz.h"
#include "core/data/datensatzschreiben.h"
#include "fenstertest.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

const QString kHeute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

class ZweiPlaetze : public FensterTest {
protected:
    // the text of the refusal: who changed the row, when, nothing written
    void ablehnungPruefen(const QString& text)
    {
        for (const QString& teil : {QStringLiteral("am ") + kHeute, QStringLiteral("von SYSDBA geändert"),
                                    QStringLiteral("nicht gespeichert")})
            EXPECT_TRUE(text.contains(teil)) << text.toStdString();
    }
};

// the VAT rate typed into the editor's strip and saved with the button
void prozentTippen(TFUmsatzst* f, const QString& prozent)
{
    f->show();
    f->activateWindow();
    QTest::mouseClick(f->AdvGlowBtn_Edit, Qt::LeftButton);
    auto* feld = f->findChild<QLineEdit*>(QStringLiteral("dbEdit_PROZENT"));
    ASSERT_NE(feld, nullptr);
    feld->selectAll();
    QTest::keyClicks(feld, prozent);
    QTest::mouseClick(f->AdvGlowBtn_Save, Qt::LeftButton);
}

} // namespace

TEST_F(ZweiPlaetze, ASecondVatRateChangeOverTheFirstIsRefusedWithWhoAndWhen)
{
    exec(QStringLiteral("insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT) values (1, 'Normal', 19)"));
    for (const bool neuLaden : {true, false}) {
        SCOPED_TRACE(neuLaden ? "read anew" : "kept");
        exec(QStringLiteral("update UST_SATZ set PROZENT = 19"));
        auto* a = fenster<TFUmsatzst>();
        auto* b = fenster<TFUmsatzst>();
        m_boxen->clear();
        prozentTippen(a, QStringLiteral("16"));
        EXPECT_EQ(scalar(QStringLiteral("select PROZENT from UST_SATZ where NUMMER = 1")).toDouble(), 16.0);
        EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
        // the second workstation read 19 before
        m_boxen->answer(neuLaden ? mv::vcl::mrYes : mv::vcl::mrNo);
        prozentTippen(b, QStringLiteral("7"));
        ASSERT_EQ(m_boxen->count(), 1);
        ablehnungPruefen(m_boxen->last().text);
        EXPECT_EQ(scalar(QStringLiteral("select PROZENT from UST_SATZ where NUMMER = 1")).toDouble(), 16.0);
        if (neuLaden) {
            EXPECT_FALSE(b->qry_Tabelle->isEditing());
            EXPECT_EQ(b->qry_Tabelle->fieldByName(QStringLiteral("PROZENT")).asDouble(), 16.0);
        } else {
            // told of the change, the user keeps his rate: the next save writes it
            ASSERT_TRUE(b->qry_Tabelle->isEditing());
            EXPECT_TRUE(b->Speichern());
            EXPECT_EQ(scalar(QStringLiteral("select PROZENT from UST_SATZ where NUMMER = 1")).toDouble(), 7.0);
        }
        EXPECT_TRUE(berichte().isEmpty());
    }
}

// The other master tables' editors: the changed column of one row saved on
// the first, then on the second; a key typed over (a price unit) is a
// change of its own row as well. A change of another column of the row is
// kept beside the first.
TEST_F(ZweiPlaetze, TheMasterTablesRefuseASaveOverANewerChange)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
    exec(QStringLiteral("insert into GRUPPE (KENNZEICH, BEZEICHNUNG) values ('A', 'A-Kunden')"));
    exec(QStringLiteral("insert into PREISEIN (PREIS_EINH) values (100)"));
    exec(QStringLiteral("insert into ABSAGEGRUND (NUMMER, BEZEICHNUNG) values (1, 'zu teuer')"));
    const struct Fall {
        const char* name;
        std::function<TFStammtabelle*()> neu;
        const char* schluessel;
        QVariant zeile;
        const char* feld;
        QVariant erster, zweiter;
        const char* gespeichert;  // what the table holds afterwards
    } faelle[] = {
        {"Mengeneinheiten", [this] { return fenster<TFMengEinh>(); }, "NUMMER", 1, "MENG_EINH", QStringLiteral("Stück"),
         QStringLiteral("St."), "select MENG_EINH from MENGEINH"},
        {"Kundengruppen", [this] { return fenster<TFKundenGruppe>(); }, "KENNZEICH", QStringLiteral("A"), "BEZEICHNUNG",
         QStringLiteral("Großkunden"), QStringLiteral("A-Kunden neu"), "select BEZEICHNUNG from GRUPPE"},
        {"Preiseinheiten", [this] { return fenster<TFPreisEinh>(); }, "PREIS_EINH", 100, "PREIS_EINH", 1000, 10,
         "select PREIS_EINH from PREISEIN"},
        {"Absagegründe", [this] { return fenster<TFAbsageGrund>(); }, "NUMMER", 1, "BEZEICHNUNG",
         QStringLiteral("Preis"), QStringLiteral("Termin"), "select BEZEICHNUNG from ABSAGEGRUND"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TFStammtabelle* a = f.neu();
        TFStammtabelle* b = f.neu();
        for (TFStammtabelle* w : {a, b}) {
            ASSERT_TRUE(w->qry_Tabelle->locate(QLatin1String(f.schluessel), f.zeile));
            w->qry_Tabelle->edit();
        }
        a->qry_Tabelle->fieldByName(QLatin1String(f.feld)).setValue(f.erster);
        ASSERT_TRUE(a->Speichern());
        b->qry_Tabelle->fieldByName(QLatin1String(f.feld)).setValue(f.zweiter);
        m_boxen->clear();
        m_boxen->answer(mv::vcl::mrNo);
        EXPECT_FALSE(b->Speichern());
        ASSERT_EQ(m_boxen->count(), 1);
        EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("nicht gespeichert"))) << m_boxen->last().text.toStdString();
        EXPECT_EQ(scalar(QLatin1String(f.gespeichert)).toString(), f.erster.toString());
        b->Verwerfen();
    }
    EXPECT_TRUE(berichte().isEmpty());
}

namespace {

// one workstation's list of a table: its query in a read-committed
// transaction of its own, set up by the table's writer
struct Liste {
    mv::db::Transaction t;
    mv::db::Query q;
    Liste(mv::db::Database* db, const QString& select, const std::function<void(mv::db::Query*)>& einrichten)
    {
        t.setDefaultDatabase(db);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        q.setDatabase(db);
        q.setTransaction(&t);
        q.setObjectName(QStringLiteral("Liste"));
        q.setSql(select);
        einrichten(&q);
        t.start();
        q.open();
    }
};

} // namespace

// The lists edited in place elsewhere in the administration, on two
// connections: the material list of the material groups, the settings
// record, the languages and the rubrics of the document filing (keyed by
// form and rubric).
TEST_F(ZweiPlaetze, TheAdministrationsListsRefuseASaveOverANewerChange)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, SCHROTTZUSCHLAG) values (1, 'Blech', 1)"));
    exec(QStringLiteral("insert into SPRACHE_LAENDER (NUMMER, SPRACHE_KZ, BEZEICHNUNG, SY_GELOESCHT) values (1, 'DE', "
                        "'Deutsch', 'N')"));
    exec(QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ) values (7, 1, 'Allgemein')"));
    // another form's rubric of the same number
    exec(QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ) values (8, 1, 'Andere')"));
    const std::unique_ptr<mv::db::Database> zweite = openSecondConnection();
    const struct Fall {
        const char* name;
        const char* select;
        std::function<void(mv::db::Query*)> einrichten;
        const char* feld;
        QVariant erster, zweiter;
        const char* gespeichert;
    } faelle[] = {
        {"Materialliste", "select MATERIALNR, SCHROTTZUSCHLAG from MATSTAMM", &TMaterialpflege::listenwerteEinrichten,
         "SCHROTTZUSCHLAG", 2.5, 3.5, "select SCHROTTZUSCHLAG from MATSTAMM"},
        {"Systemeinstellungen", "select s.* from SYSTEM s",
         [](mv::db::Query* q) {
             SystemSatz::Dataset_Einrichten(*q);
             q->beforePost = nullptr;
         },
         "NAME", QStringLiteral("Firma A"), QStringLiteral("Firma B"), "select NAME from SYSTEM"},
        {"Sprachen", "select sl.nummer, sl.sprache_kz, sl.bezeichnung, sl.sy_geloescht from sprache_laender sl",
         &_Sprachlaender_Schreiben_Einrichten, "BEZEICHNUNG", QStringLiteral("Deutsch (DE)"), QStringLiteral("German"),
         "select BEZEICHNUNG from SPRACHE_LAENDER"},
        {"Dokumentenrubriken", "select d.* from DOKURUBRIKEN d where d.FORMULARNR = 7", &_Dokurubriken_Schreiben_Einrichten,
         "RUBRIKBEZ", QStringLiteral("Verträge"), QStringLiteral("Zeichnungen"),
         "select RUBRIKBEZ from DOKURUBRIKEN where FORMULARNR = 7"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Liste a(m_db.get(), QLatin1String(f.select), f.einrichten), b(zweite.get(), QLatin1String(f.select), f.einrichten);
        a.q.edit();
        a.q.fieldByName(QLatin1String(f.feld)).setValue(f.erster);
        ASSERT_TRUE(datensatz::zeilenSchreiben(&a.q, QStringLiteral("Fehler")).ok());
        b.q.edit();
        b.q.fieldByName(QLatin1String(f.feld)).setValue(f.zweiter);
        const TErgebnis<> r = datensatz::zeilenSchreiben(&b.q, QStringLiteral("Fehler"));
        ASSERT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << r.Meldung().toStdString() << r.Detail().toStdString();
        ablehnungPruefen(r.Meldung());
        EXPECT_TRUE(b.q.isEditing());
        EXPECT_EQ(scalar(QLatin1String(f.gespeichert)).toString(), f.erster.toString());
        b.q.cancel();
        a.t.commit();
        b.t.commit();
    }
    // the other form's rubric of the same number kept its name
    EXPECT_EQ(scalar(QStringLiteral("select RUBRIKBEZ from DOKURUBRIKEN where FORMULARNR = 8")).toString(),
              QStringLiteral("Andere"));
}
