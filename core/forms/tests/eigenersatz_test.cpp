// The record window base with a record the window reads and writes itself:
// a position of the fixture keyed by customer and position number (a key of
// two fields), read and written by the window's own statements through the
// hooks; loading before the window is shown, save/cancel and the question
// on closing reaching the hooks, and a notice reading an unchanged record
// anew. Also a bound record loaded before it is shown.
#include "kitfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/satzfenster.h"
#include "core/globals.h"
#include "core/sperre/datasperre.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbedit.h"

namespace {

class TFKitPosition : public TFSatzfenster {
    Q_OBJECT
public:
    explicit TFKitPosition(QWidget* owner = nullptr) : TFSatzfenster(owner)
    {
        Satz_Eigener_Kopf("TFKitPosition", "Position", "KITPOS", QStringList{"KUNDENNR", "NUMMER"});
        ed_Text = new QLineEdit(this);
        ed_Text->setObjectName(QStringLiteral("ed_Text"));
        connect(ed_Text, &QLineEdit::textEdited, this, [this] { geaendert = true; });
        Kopf_Einsetzen(ed_Text);
        ta_Lesen = new mv::db::Transaction(this);
    }
    using TFSatzfenster::Beim_Erzeugen_Nicht_Laden;
    using TFSatzfenster::Kopf_Gezeigt;
    QLineEdit* ed_Text;
    mv::db::Transaction* ta_Lesen;
    bool geaendert = false;
    bool speichernGelingt = true;
    int gelesen = 0;
    int gespeichert = 0;
    int verworfen = 0;
    int gezeigt = 0;

    void tippen(const QString& text)
    {
        ed_Text->setText(text);
        emit ed_Text->textEdited(text);
    }

protected:
    mv::db::Transaction* lesen()
    {
        if (!ta_Lesen->defaultDatabase())
            _dataGlobal->_Transaktion_DB_Setzen(ta_Lesen);
        return ta_Lesen;
    }
    QVariantMap schluessel(const QStringList& teile) const
    {
        return {{QStringLiteral("K"), teile.value(0)}, {QStringLiteral("N"), teile.value(1)}};
    }
    bool Kopf_Laden(const QString& Schluessel) override
    {
        ++gelesen;
        geaendert = false;
        if (Schluessel.isEmpty()) {
            ed_Text->clear();
            return true;
        }
        const QStringList teile = Schluessel.split(QLatin1Char('/'));
        if (teile.size() != 2)
            return false;
        ed_Text->setText(datenzugriff::festLesen(lesen(),
                                                 QStringLiteral("select TEXT from KITPOS where KUNDENNR = :K and "
                                                                "NUMMER = :N"),
                                                 schluessel(teile))
                             .toString());
        return true;
    }
    bool Kopf_Speichern() override
    {
        if (!speichernGelingt)
            return false;
        QVariantMap werte = schluessel(Schluesselteile());
        werte.insert(QStringLiteral("T"), ed_Text->text());
        datenzugriff::festSchreiben(lesen(),
                                    QStringLiteral("update KITPOS set TEXT = :T where KUNDENNR = :K and NUMMER = :N"),
                                    werte);
        geaendert = false;
        ++gespeichert;
        return true;
    }
    void Kopf_Verwerfen() override
    {
        ++verworfen;
        Kopf_Laden(Schluessel());
    }
    bool Kopf_Geaendert() const override { return geaendert; }
    void Satz_Geladen() override { ++gezeigt; }
};

class TFKitKundeGebunden : public TFSatzfenster {
    Q_OBJECT
public:
    explicit TFKitKundeGebunden(QWidget* owner = nullptr) : TFSatzfenster(owner)
    {
        Satz_Einrichten("TFKitKundeGebunden", "Kunde", "KITKUNDE", "NUMMER", "GEN_KITKUNDE");
        Feld("NAME", "Name");
    }
};

class EigenerSatzTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_nr = kunde(QStringLiteral("Adler"), 20);
        position(1, m_nr, QStringLiteral("Blech"));
        position(2, m_nr, QStringLiteral("Rohr"));
    }
    void TearDown() override
    {
        if (m_fenster) {
            m_boxen->answer(mv::vcl::mrNo);
            m_fenster->free();
        }
        KitTest::TearDown();
    }
    QString key(int pos) const { return TFSatzfenster::Schluessel_Aus({QString::number(m_nr), QString::number(pos)}); }
    // as a caller does: the window made, its record loaded, then shown
    TFKitPosition* vorherGeladen(int pos)
    {
        m_fenster = new TFKitPosition;
        EXPECT_TRUE(m_fenster->Laden(key(pos)));
        m_fenster->afterConstruction();
        return m_fenster;
    }
    QString text(int pos)
    {
        return scalar(QStringLiteral("select TEXT from KITPOS where NUMMER = %1").arg(pos)).toString();
    }
    // a service's change of a position, reported after its commit
    void dienst(int pos, const QString& text)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        ASSERT_TRUE(_Transaktion_Ausfuehren(&t, QStringLiteral("m"), [&] {
                        TransaktionsWaechter ta(&t);
                        datenzugriff::ausfuehren(&t, QStringLiteral("update KITPOS set TEXT = :T where NUMMER = :N"),
                                                 {{QStringLiteral("T"), text}, {QStringLiteral("N"), pos}});
                        ta.melden(TAenderung{QStringLiteral("KITPOS"), key(pos)});
                        ta.festschreiben();
                    }).ok());
    }

    int m_nr = 0;
    TFKitPosition* m_fenster = nullptr;
};

} // namespace

TEST_F(EigenerSatzTest, TheKeyOfTwoFieldsIsOneTextOfItsParts)
{
    TFKitPosition* f = vorherGeladen(2);
    EXPECT_TRUE(f->Eigener_Kopf());
    EXPECT_EQ(f->Schluesselfelder(), (QStringList{"KUNDENNR", "NUMMER"}));
    EXPECT_EQ(f->Schluesselfeld(), QStringLiteral("KUNDENNR"));
    EXPECT_EQ(f->Tabelle(), QStringLiteral("KITPOS"));
    EXPECT_EQ(f->Schluessel(), QString::number(m_nr) + QStringLiteral("/2"));
    EXPECT_EQ(f->Schluesselteile(), (QStringList{QString::number(m_nr), "2"}));
    EXPECT_EQ(TFSatzfenster::Schluessel_Aus({" 7 ", "3"}), QStringLiteral("7/3"));
    EXPECT_EQ(f->ed_Text->text(), QStringLiteral("Rohr"));
    EXPECT_FALSE(f->Neuer_Satz());
    // the base's own field area and lock note are not the window's
    EXPECT_FALSE(f->pnl_Felder->isVisibleTo(f));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lbl_Sperre")), nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("FKitPosition"));
    EXPECT_EQ(f->className(), QStringLiteral("TFKitPosition"));
}

// a record loaded by the caller before the window is shown stays when the
// window is set up; without one the window loads the handed key
TEST_F(EigenerSatzTest, ARecordLoadedBeforeShowingStays)
{
    Formular_Schluessel = key(1);
    TFKitPosition* f = vorherGeladen(2);
    Formular_Schluessel.clear();
    EXPECT_EQ(f->Schluessel(), key(2));
    EXPECT_EQ(f->ed_Text->text(), QStringLiteral("Rohr"));
    EXPECT_EQ(f->gelesen, 1);
    f->free();

    Formular_Schluessel = key(1);
    m_fenster = new TFKitPosition;
    m_fenster->afterConstruction();
    Formular_Schluessel.clear();
    EXPECT_EQ(m_fenster->Schluessel(), key(1));
    EXPECT_EQ(m_fenster->ed_Text->text(), QStringLiteral("Blech"));

    // a record that cannot be read keeps the shown one
    EXPECT_FALSE(m_fenster->Laden(QStringLiteral("kaputt")));
    EXPECT_EQ(m_fenster->Schluessel(), key(1));
}

// a window its caller names the record of after creating it loads nothing
// when it is set up
TEST_F(EigenerSatzTest, AWindowTheCallerLoadsReadsNothingWhenSetUp)
{
    Formular_Schluessel = key(1);
    m_fenster = new TFKitPosition;
    m_fenster->Beim_Erzeugen_Nicht_Laden();
    m_fenster->afterConstruction();
    Formular_Schluessel.clear();
    EXPECT_EQ(m_fenster->gelesen, 0);
    EXPECT_TRUE(m_fenster->Schluessel().isEmpty());
    EXPECT_TRUE(m_fenster->Laden(key(2)));
    EXPECT_EQ(m_fenster->ed_Text->text(), QStringLiteral("Rohr"));
}

TEST_F(EigenerSatzTest, ABoundRecordLoadedBeforeShowingStays)
{
    const int zweiter = kunde(QStringLiteral("Berger"), 1);
    auto* f = new TFKitKundeGebunden;
    T_dataSperre sperre(m_db.get());
    f->SetSperre(&sperre);
    EXPECT_TRUE(f->Laden(QString::number(zweiter)));
    f->afterConstruction();
    EXPECT_EQ(f->Schluessel(), QString::number(zweiter));
    EXPECT_EQ(f->findChild<mv::vcl::DBEdit*>(QStringLiteral("ed_NAME"))->text(), QStringLiteral("Berger"));
    f->free();
    KitTest::abarbeiten();
}

TEST_F(EigenerSatzTest, SaveAndCancelReachTheHooks)
{
    TFKitPosition* f = vorherGeladen(2);
    f->tippen(QStringLiteral("Profil"));
    EXPECT_TRUE(f->Geaendert());
    f->btn_Speichern->click();
    EXPECT_EQ(f->gespeichert, 1);
    EXPECT_EQ(text(2), QStringLiteral("Profil"));
    EXPECT_EQ(text(1), QStringLiteral("Blech"));
    EXPECT_FALSE(f->Geaendert());

    f->tippen(QStringLiteral("Falsch"));
    const int gezeigt = f->gezeigt;
    f->btn_Abbrechen->click();
    EXPECT_EQ(f->verworfen, 1);
    EXPECT_EQ(f->gezeigt, gezeigt + 1);
    EXPECT_EQ(f->ed_Text->text(), QStringLiteral("Profil"));
    EXPECT_FALSE(f->Geaendert());

    // a save the window refuses keeps the changes
    f->tippen(QStringLiteral("Winkel"));
    f->speichernGelingt = false;
    EXPECT_FALSE(f->Speichern());
    EXPECT_TRUE(f->Geaendert());
    EXPECT_EQ(text(2), QStringLiteral("Profil"));
    f->speichernGelingt = true;
}

// the question on unsaved changes, before another record is loaded and on
// closing, answered through the hooks
TEST_F(EigenerSatzTest, TheQuestionOnChangesReachesTheHooks)
{
    TFKitPosition* f = vorherGeladen(2);
    struct Fall {
        int antwort;
        bool geladen;
        int gespeichert;
        int verworfen;
        const char* gespeicherterText;
    };
    const Fall faelle[] = {
        {mv::vcl::mrCancel, false, 0, 0, "Rohr"},
        {mv::vcl::mrNo, true, 0, 1, "Rohr"},
        {mv::vcl::mrYes, true, 1, 1, "Neu"},
    };
    for (const Fall& fall : faelle) {
        f->geaendert = false;  // what Abbrechen kept of the case before
        ASSERT_TRUE(f->Laden(key(2)));
        f->tippen(QStringLiteral("Neu"));
        m_boxen->clear();
        m_boxen->answer(fall.antwort);
        EXPECT_EQ(f->Laden(key(1)), fall.geladen) << fall.antwort;
        ASSERT_EQ(m_boxen->count(), 1);
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die Änderungen speichern?"));
        EXPECT_EQ(m_boxen->last().buttons, mv::vcl::mbYesNoCancel);
        EXPECT_EQ(f->Schluessel(), fall.geladen ? key(1) : key(2));
        EXPECT_EQ(f->gespeichert, fall.gespeichert);
        EXPECT_EQ(f->verworfen, fall.verworfen);
        EXPECT_EQ(text(2), QLatin1String(fall.gespeicherterText));
    }

    // closing: Abbrechen stays, Ja saves and closes
    f->tippen(QStringLiteral("Blech 2"));
    m_boxen->answer(mv::vcl::mrCancel);
    EXPECT_FALSE(f->close());
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(f->close());
    m_fenster = nullptr;
    KitTest::abarbeiten();
    EXPECT_EQ(text(1), QStringLiteral("Blech 2"));
}

// a notice of the shown record reads it anew, unless the window holds
// changes; a notice of another record of the kind is left alone
TEST_F(EigenerSatzTest, ANoticeReadsAnUnchangedRecordAnew)
{
    TFKitPosition* f = vorherGeladen(2);
    dienst(2, QStringLiteral("Profil"));
    EXPECT_EQ(f->ed_Text->text(), QStringLiteral("Profil"));

    const int gelesen = f->gelesen;
    dienst(1, QStringLiteral("Band"));
    EXPECT_EQ(f->gelesen, gelesen);

    f->tippen(QStringLiteral("Eigenes"));
    dienst(2, QStringLiteral("Winkel"));
    EXPECT_EQ(f->ed_Text->text(), QStringLiteral("Eigenes"));
    EXPECT_TRUE(f->Geaendert());
}

// a record the window showed by a way of its own (a new one it saved) is
// taken as the shown one
TEST_F(EigenerSatzTest, ARecordShownByTheWindowIsTaken)
{
    m_fenster = new TFKitPosition;
    m_fenster->afterConstruction();
    EXPECT_TRUE(m_fenster->Neuer_Satz());
    const int gezeigt = m_fenster->gezeigt;
    m_fenster->Kopf_Gezeigt(key(1));
    EXPECT_FALSE(m_fenster->Neuer_Satz());
    EXPECT_EQ(m_fenster->Schluessel(), key(1));
    EXPECT_EQ(m_fenster->gezeigt, gezeigt + 1);
}

#include "eigenersatz_test.moc"
