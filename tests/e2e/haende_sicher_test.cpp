// The user's hands on records another workstation changes meanwhile (its
// statements run on a connection of their own, committed at once): a save
// writes only what the user typed, so that both changes of different
// values are kept; a save over the other's newer change of the same value
// is refused with who changed it and when, and nothing is overwritten.
#include <QTest>

#include "components/grid/dbgrid.h"
#include "orders/auftragsform/fauftrag.h"
#include "partners/kunden/fkunden.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

using HaendeSicher = mv::e2e::Installation;

// what the refusal says of the other workstation (it logs in as SYSDBA)
const QString kAbgelehnt = QStringLiteral("von SYSDBA geändert, nachdem Sie ihn gelesen haben");

TEST_F(HaendeSicher, KundeDesAnderenArbeitsplatzesWirdNichtUeberschrieben)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    auto* f = fenster<TFKunden>();
    ASSERT_NE(f, nullptr) << texte().toStdString();
    auto* telefon = f->findChild<mv::vcl::DBEdit*>(QStringLiteral("dbe_Telefon"));
    ASSERT_NE(telefon, nullptr);
    mv::comp::TwowCustomDBGrid* g = f->grd_Kunden;
    const auto zeile = [g](const char* nr) { return zeileMit(g, QStringLiteral("KUNDENNR"), QLatin1String(nr)); };
    ASSERT_GE(zeile("10001"), 0) << texte().toStdString();
    ASSERT_GE(zeile("10002"), 0);
    const QString alpha = QStringLiteral(" where KUNDENNR = '10001'");
    const QString kunde = QStringLiteral(" from KUNDEN") + alpha;

    const struct {
        const char* fall;
        const char* anderer;  // what the other workstation writes
        const char* getippt;  // what the user types as telephone number
        const char* danach;   // street / telephone stored afterwards
        bool abgelehnt;
    } faelle[] = {
        {"the other workstation changed the street", "STRASSE = 'Ringweg 7'", "0731 1111", "Ringweg 7 / 0731 1111",
         false},
        {"the other workstation changed the telephone number", "TELEFON = '0731 4711'", "0731 2222",
         "Ringweg 7 / 0731 4711", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // the user reads Alpha, then the other workstation saves its change
        zelleKlicken(g, zeile("10001"), QStringLiteral("SUCHNAME"));
        ASSERT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10001"));
        ausfuehren(QStringLiteral("update KUNDEN set ") + QLatin1String(fall.anderer) + alpha);
        m_boxen.clear();
        eingeben(telefon, QLatin1String(fall.getippt));
        // leaving the row saves it; refused, the typed number stays
        zelleKlicken(g, zeile("10002"), QStringLiteral("SUCHNAME"));
        EXPECT_EQ(wert(QStringLiteral("select trim(STRASSE) || ' / ' || trim(TELEFON)") + kunde).toString(),
                  QLatin1String(fall.danach))
            << texte().toStdString();
        EXPECT_EQ(m_boxen.contains(kAbgelehnt), fall.abgelehnt) << texte().toStdString();
        EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
        if (fall.abgelehnt) {
            EXPECT_EQ(f->Aktuelle_Nummer(), QStringLiteral("10001"));
            EXPECT_EQ(telefon->text(), QLatin1String(fall.getippt));
            // "Aktualisieren" saves first: refused again, the window offers to
            // read the customer anew, and the other's number is shown
            m_boxen.clear();
            m_boxen.answer(mv::vcl::mrYes);
            klicken(f->btn_Aktualisieren);
            EXPECT_TRUE(m_boxen.contains(kAbgelehnt)) << texte().toStdString();
            EXPECT_TRUE(m_boxen.contains(QStringLiteral("Möchten Sie den Datensatz neu laden?"))) << texte().toStdString();
            EXPECT_EQ(telefon->text().trimmed(), QStringLiteral("0731 4711")) << texte().toStdString();
            EXPECT_EQ(wert(QStringLiteral("select trim(TELEFON)") + kunde).toString(), QStringLiteral("0731 4711"));
            EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
        }
    }
}

TEST_F(HaendeSicher, AuftragspositionsmengeDesAnderenArbeitsplatzesWirdNichtUeberschrieben)
{
    starten();
    const int auftrag = 26003;  // the demo order of Gamma, its first position 500 angles
    const QString erste = QStringLiteral(" where AUFTRAGNR = 26003 and AUFPOS = 1");
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* f = fenster<TFAuftrag>();
    ASSERT_NE(f, nullptr) << texte().toStdString();
    eingeben(f->edt_suchtxt, QString::number(auftrag));
    ASSERT_EQ(f->Auftragsnummer(), auftrag) << texte().toStdString();
    mv::comp::TwowCustomDBGrid* g = f->brAufpos;
    const int zeile = zeileMit(g, QStringLiteral("AUFPOS"), QStringLiteral("1"));
    ASSERT_GE(zeile, 0) << texte().toStdString();

    // the other workstation changes the quantity after the user read it
    ausfuehren(QStringLiteral("update AUFPOS set BMENGE = 600") + erste);
    m_boxen.clear();
    // the positions lie below the head on a notebook's screen
    hinrollen(g, zelle(g, zeile, QStringLiteral("BMENGE")).center());
    zelleKlicken(g, zeile, QStringLiteral("BMENGE"));
    taste(Qt::Key_F2);
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QStringLiteral("450"));
    taste(Qt::Key_Return);
    EXPECT_TRUE(m_boxen.contains(kAbgelehnt)) << texte().toStdString();
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select cast(BMENGE as integer) from AUFPOS") + erste).toInt(), 600)
        << texte().toStdString();
}

TEST_F(HaendeSicher, EineAbgelehnteAuftragspositionBleibtBeiNeinUndZeigtBeiJaDenAnderenWert)
{
    starten();
    const QString erste = QStringLiteral(" where AUFTRAGNR = 26003 and AUFPOS = 1");
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* f = fenster<TFAuftrag>();
    ASSERT_NE(f, nullptr) << texte().toStdString();
    eingeben(f->edt_suchtxt, QStringLiteral("26003"));
    ASSERT_EQ(f->Auftragsnummer(), 26003) << texte().toStdString();
    mv::comp::TwowCustomDBGrid* g = f->brAufpos;
    const int zeile = zeileMit(g, QStringLiteral("AUFPOS"), QStringLiteral("1"));
    ASSERT_GE(zeile, 0) << texte().toStdString();
    const auto menge = [this, &erste] {
        return wert(QStringLiteral("select cast(BMENGE as integer) from AUFPOS") + erste).toInt();
    };

    const struct {
        const char* fall;
        int antwort;            // to "Möchten Sie den Datensatz neu laden?"
        const char* bemerkung;  // typed afterwards into the position's remark; none: nothing
        bool getipptBleibt;     // the user's quantity is stored and shown, else the other's
    } faelle[] = {
        // "Nein": the typed quantity stays; the remark typed next is saved
        // with it, not refused again for the change the user was told of
        {"kept, then the remark typed", mv::vcl::mrNo, "Eilt", true},
        // "Ja": the row shows what the other workstation saved
        {"read anew", mv::vcl::mrYes, nullptr, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // what the window shows now, the other workstation's and the user's quantity
        const int gelesen = menge();
        const int anderer = gelesen + 111, getippt = gelesen + 7;
        ausfuehren(QStringLiteral("update AUFPOS set BMENGE = %1").arg(anderer) + erste);
        m_boxen.clear();
        // the user's answer to the question; the window's notes before it
        // (the position is planned, its price follows the quantity) are
        // confirmed as they come
        const mv::vcl::MessageAnswerer boxen = mv::vcl::currentMessageAnswerer();
        mv::vcl::setMessageAnswerer([&boxen, &fall](const mv::vcl::MessageRecord& r) {
            const int vorgabe = boxen(r);
            return r.text.contains(QStringLiteral("Möchten Sie den Datensatz neu laden?")) ? fall.antwort : vorgabe;
        });
        hinrollen(g, zelle(g, zeile, QStringLiteral("BMENGE")).center());
        zelleKlicken(g, zeile, QStringLiteral("BMENGE"));
        taste(Qt::Key_F2);
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(QString::number(getippt));
        taste(Qt::Key_Return);
        mv::vcl::setMessageAnswerer(boxen);
        EXPECT_TRUE(m_boxen.contains(kAbgelehnt)) << texte().toStdString();
        EXPECT_TRUE(m_boxen.contains(QStringLiteral("Möchten Sie den Datensatz neu laden?"))) << texte().toStdString();
        EXPECT_EQ(menge(), anderer);
        if (fall.bemerkung) {
            m_boxen.clear();
            spalteZeigen(g, QStringLiteral("BEMERKUNG"));
            zelleTippen(g, zeile, QStringLiteral("BEMERKUNG"), QLatin1String(fall.bemerkung));
            EXPECT_FALSE(m_boxen.contains(kAbgelehnt)) << texte().toStdString();
            EXPECT_EQ(wert(QStringLiteral("select cast(BEMERKUNG as varchar(100)) from AUFPOS") + erste).toString(),
                      QLatin1String(fall.bemerkung))
                << texte().toStdString();
        }
        const int danach = fall.getipptBleibt ? getippt : anderer;
        EXPECT_EQ(menge(), danach) << texte().toStdString();
        EXPECT_EQ(qRound(g->GetAsStringByIndex(zeile, QStringLiteral("BMENGE")).replace(QLatin1Char(','),
                                                                                        QLatin1Char('.')).toDouble()),
                  danach)
            << g->GetAsStringByIndex(zeile, QStringLiteral("BMENGE")).toStdString() << texte().toStdString();
        EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
    }
}

} // namespace
