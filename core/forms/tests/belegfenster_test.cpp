// The document window base over the fixture tables: head with positions and
// sums, the steps through the documents, "Liste F8" through a picker reached
// by class, the positions read again when a service reports the document,
// the two button rows under the rights and the output button.
#include "kitfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/belegfenster.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listenfenster.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/sperre/datasperre.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

class TFKitBeleg : public TFBelegfenster {
    Q_OBJECT
public:
    explicit TFKitBeleg(QWidget* owner = nullptr) : TFBelegfenster(owner)
    {
        Beleg_Einrichten("TFKitBeleg", "Beleg", "KITKUNDE", "NUMMER", "GEN_KITKUNDE");
        Liste_Setzen("TFKitBelegliste");
        Feld("NAME", "Name");
        Positionen_Einrichten("select P.* from KITPOS P where P.KUNDENNR = :SCHLUESSEL order by P.NUMMER", "NUMMER",
                              {{"TEXT", "Text"}});
        btn_Erledigt = Belegaktionen()->Knopf("btn_Erledigt", "Erledigt", [this] { ++erledigt; });
        btn_PositionNeu = Positionsaktionen()->Knopf("btn_PositionNeu", "Neue Position", [this] { ++neu; });
        Ausgabe_Anbieten("btn_Drucken", "Drucken");
    }
    QPushButton* btn_Erledigt;
    QPushButton* btn_PositionNeu;
    int erledigt = 0;
    int neu = 0;
    int ausgaben = 0;
    int geladen = 0;

protected:
    QString Summen_Text() const override
    {
        return QStringLiteral("%1 Positionen").arg(grd_Positionen->Count());
    }
    void Ausgabe() override { ++ausgaben; }
    void Beleg_Geladen() override { ++geladen; }
};

// the picker of "Liste F8"
class TFKitBelegliste : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitBelegliste(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitBelegliste", "Belege");
        Auswahl_Einrichten();
        Abfrage_Setzen("select K.* from KITKUNDE K");
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NAME", "Name");
        Sortierung("Name", "K.NAME");
    }
};

class BelegfensterTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_a = kunde(QStringLiteral("Adler"), 20);
        m_b = kunde(QStringLiteral("Bauer"), 10);
        m_c = kunde(QStringLiteral("Claus"), 5);
        position(1, m_a, QStringLiteral("Blech"));
        position(2, m_a, QStringLiteral("Rohr"));
        position(3, m_c, QStringLiteral("Draht"));
        m_sperre = std::make_unique<T_dataSperre>(m_db.get());
        Formularregister().registrieren<TFKitBelegliste>(QStringLiteral("TFKitBelegliste"));
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().entfernen(QStringLiteral("TFKitBelegliste"));
        if (m_fenster)
            m_fenster->free();
        m_sperre.reset();
        KitTest::TearDown();
    }
    TFKitBeleg* oeffnen(int nr, const std::function<void(TFKitBeleg&)>& vorher = {})
    {
        Formular_Schluessel = nr > 0 ? QString::number(nr) : QString();
        m_fenster = new TFKitBeleg;
        m_fenster->SetSperre(m_sperre.get());
        if (vorher)
            vorher(*m_fenster);
        m_fenster->afterConstruction();
        Formular_Schluessel.clear();
        return m_fenster;
    }
    QStringList texte() const
    {
        QStringList l;
        for (int i = 0; i < m_fenster->grd_Positionen->Count(); ++i)
            l << m_fenster->grd_Positionen->GetAsStringByIndex(i, QStringLiteral("TEXT"));
        return l;
    }
    int m_a = 0, m_b = 0, m_c = 0;
    std::unique_ptr<T_dataSperre> m_sperre;
    TFKitBeleg* m_fenster = nullptr;
};

} // namespace

TEST_F(BelegfensterTest, HeadPositionsSumsAndTheSteps)
{
    TFKitBeleg* f = oeffnen(m_a);
    EXPECT_EQ(f->edt_Nummer->text(), QString::number(m_a));
    EXPECT_EQ(texte(), (QStringList{"Blech", "Rohr"}));
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("2 Positionen"));
    EXPECT_GE(f->geladen, 1);

    struct Schritt {
        int richtung;
        int nummer;
        QStringList texte;
    };
    const Schritt schritte[] = {
        {3, m_b, {}}, {3, m_c, {"Draht"}}, {2, m_b, {}}, {0, m_a, {"Blech", "Rohr"}}, {1, m_c, {"Draht"}},
    };
    for (const Schritt& s : schritte) {
        ASSERT_TRUE(f->Blaettern(s.richtung)) << s.richtung;
        EXPECT_EQ(f->Schluessel(), QString::number(s.nummer));
        EXPECT_EQ(texte(), s.texte);
    }
    // the number typed into the search field
    f->edt_Nummer->setText(QString::number(m_b));
    emit f->edt_Nummer->returnPressed();
    EXPECT_EQ(f->Schluessel(), QString::number(m_b));
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("0 Positionen"));
}

TEST_F(BelegfensterTest, TheListPicksTheDocument)
{
    TFKitBeleg* f = oeffnen(m_a);
    mv::vcl::Form::setModalDriver([this](mv::vcl::Form& d) {
        auto& l = dynamic_cast<TFKitBelegliste&>(d);
        ASSERT_TRUE(l.grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(m_c)));
        l.Uebernehmen();
    });
    f->btn_Liste->click();
    EXPECT_EQ(f->Schluessel(), QString::number(m_c));
    EXPECT_EQ(texte(), QStringList{"Draht"});
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// A service adds a position and reports the document after its commit: the
// window reads its positions again (also while its head holds changes).
TEST_F(BelegfensterTest, PositionsAreReadAgainWhenAServiceReportsTheDocument)
{
    TFKitBeleg* f = oeffnen(m_a);
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    const auto positionDazu = [&](int nr, const QString& text) {
        ASSERT_TRUE(_Transaktion_Ausfuehren(&t, QStringLiteral("m"), [&] {
                        TransaktionsWaechter ta(&t);
                        datenzugriff::ausfuehren(&t,
                                                 QStringLiteral("insert into KITPOS (NUMMER, KUNDENNR, TEXT) values "
                                                                "(:NR, :K, :T)"),
                                                 {{QStringLiteral("NR"), nr}, {QStringLiteral("K"), m_a},
                                                  {QStringLiteral("T"), text}});
                        ta.melden(TAenderung{QStringLiteral("KITKUNDE"), QString::number(m_a)});
                        ta.festschreiben();
                    }).ok());
    };
    positionDazu(4, QStringLiteral("Winkel"));
    EXPECT_EQ(texte(), (QStringList{"Blech", "Rohr", "Winkel"}));
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("3 Positionen"));

    f->qry_Kopf->edit();
    f->qry_Kopf->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Adler KG"));
    positionDazu(5, QStringLiteral("Band"));
    EXPECT_EQ(texte(), (QStringList{"Blech", "Rohr", "Winkel", "Band"}));
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Adler KG"));
}

// The buttons of both rows run under the rights: what the rights took away
// when the window was set up stays refused when the window turns it on.
TEST_F(BelegfensterTest, TheButtonRowsAndTheOutputUnderTheRights)
{
    TFKitBeleg* f = oeffnen(m_a, [](TFKitBeleg& b) { b.btn_PositionNeu->setEnabled(false); });
    f->btn_Erledigt->click();
    EXPECT_EQ(f->erledigt, 1);
    f->Belegaktionen()->Freigeben(f->btn_Erledigt, false);
    EXPECT_FALSE(f->btn_Erledigt->isEnabled());
    f->Belegaktionen()->Freigeben(f->btn_Erledigt, true);
    EXPECT_TRUE(f->btn_Erledigt->isEnabled());

    f->Positionsaktionen()->Freigeben(f->btn_PositionNeu, true);
    EXPECT_FALSE(f->btn_PositionNeu->isEnabled());
    f->Positionsaktionen()->Ausloesen(f->btn_PositionNeu);
    EXPECT_EQ(f->neu, 0);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));

    EXPECT_EQ(f->btn_Ausgabe->objectName(), QStringLiteral("btn_Drucken"));
    EXPECT_FALSE(f->btn_Ausgabe->isHidden());
    f->btn_Ausgabe->click();
    EXPECT_EQ(f->ausgaben, 1);
}

#include "belegfenster_test.moc"
