// The text dialog as other areas reach it through its interface: set up as
// asked, typed into and taken over or cancelled with the keyboard and the
// mouse; read-only it takes nothing.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "articles/reiter/dialoge.h"
#include "components/infopanel/infopanel.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/textbearbeitung.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/form.h"

// Declared here by hand, so both signatures must match the definitions; a difference would show up
// when linking.
void Schnittstellen_Artikel_Registrieren(TFormularRegister& r);
void Formulare_Artikelreiter_Registrieren(TFormularRegister& r);

namespace {

// The tests reach the dialog through ITextbearbeitung alone. bedienen() has to be called before
// the dialog opens, because the call that opens it comes back after the dialog has closed.
class Textbearbeitung : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base class goes first, then the dialog's form and the interface are registered;
        // texte() finds its implementation through the second registration.
        StammdatenTest::SetUp();
        Formulare_Artikelreiter_Registrieren(Formularregister());
        Schnittstellen_Artikel_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        // The driver is taken out first, as it holds a reference to a local of the test. The query
        // goes before the transaction it points to, and both before the base class's TearDown(),
        // since they were given the raw pointer out of m_db.
        mv::vcl::Form::setModalDriver(nullptr);
        m_artikel.reset();
        m_ta.reset();
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    static ITextbearbeitung& texte() { return Schnittstelle<ITextbearbeitung>(); }

    // the article's dataset as a window holds it
    mv::db::Query& artikel(const QString& nr)
    {
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        m_ta->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        m_artikel = std::make_unique<mv::db::Query>();
        m_artikel->setDatabase(m_db.get());
        m_artikel->setTransaction(m_ta.get());
        m_artikel->setSql(QStringLiteral("select A.* from ARTIKEL A where A.ARTIKELNR = :NR"));
        // ARTIKELBEZ is the one column written back; the row is found by the NUMMER it had when it
        // was read, so the edited text plays no part in finding it.
        m_artikel->setModifySql(QStringLiteral("update ARTIKEL set ARTIKELBEZ = :ARTIKELBEZ where NUMMER = :OLD_NUMMER"));
        m_artikel->paramByName(QStringLiteral("NR")).setValue(nr);
        m_ta->start();
        m_artikel->open();
        return *m_artikel;
    }

    // what the dialog showed when it opened
    struct Gesehen {
        QString Caption, Titel, Hinweis, Bezeichnung;
        bool UebernehmenSichtbar = false;
        bool Geaendert = false;
    };
    // the dialog driven as a user does: text typed at the end of the text,
    // then a click on "Übernehmen", or Escape
    void bedienen(const QString& getippt, bool uebernehmen, Gesehen& g)
    {
        // The driver runs after bedienen() has returned, so the text and the flag are captured by
        // value. g is captured by reference and has to live until the dialog has closed.
        mv::vcl::Form::setModalDriver([=, &g](mv::vcl::Form& d) {
            auto* dlg = qobject_cast<TFArtikelbez*>(&d);
            ASSERT_NE(dlg, nullptr);
            g.Caption = dlg->caption();
            g.Titel = dlg->ip_Kopf->Title();
            g.Hinweis = dlg->ip_Kopf->Caption();
            g.Bezeichnung = dlg->ip_Bezeichung->title();
            g.UebernehmenSichtbar = dlg->btn_Uebernehmen->isVisibleTo(dlg);
            // Mode 0 works on dbm_Text, the memo bound to a field; in the other case the plain
            // memo mem_Text holds the text. Typing into the wrong one would leave the text
            // unchanged and the test without meaning.
            QWidget* text = dlg->modus() == 0 ? static_cast<QWidget*>(dlg->dbm_Text) : dlg->mem_Text;
            const QString vorher = dlg->modus() == 0 ? dlg->dbm_Text->toPlainText() : dlg->mem_Text->toPlainText();
            text->setFocus();
            // Ctrl+End puts the cursor behind the last character, so that "Alt" and the typed "
            // neu" give "Alt neu".
            QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(text, getippt);
            // Compared before the dialog closes, so this tells whether the memo accepted the keys,
            // apart from whether the text was taken over later.
            g.Geaendert = (dlg->modus() == 0 ? dlg->dbm_Text->toPlainText() : dlg->mem_Text->toPlainText()) != vorher;
            // In the read-only case the button is hidden although uebernehmen is true, so Escape
            // closes the dialog there as well.
            if (uebernehmen && g.UebernehmenSichtbar)
                QTest::mouseClick(dlg->btn_Uebernehmen, Qt::LeftButton);
            else
                QTest::keyClick(dlg, Qt::Key_Escape);
        });
    }

    std::unique_ptr<mv::db::Transaction> m_ta;
    std::unique_ptr<mv::db::Query> m_artikel;
};

TEST_F(Textbearbeitung, AFreeTextIsTakenOverOrNot)
{
    struct Fall {
        const char* name;
        bool nurLesen;
        bool uebernehmen;
        // An empty optional stands for "nothing taken over", which differs from a text taken over
        // as an empty string.
        std::optional<QString> erwartet;
    };
    const Fall faelle[] = {
        {"taken over", false, true, QStringLiteral("Alt neu")},
        {"cancelled", false, false, std::nullopt},
        {"read-only", true, true, std::nullopt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Gesehen g;
        bedienen(QStringLiteral(" neu"), fall.uebernehmen, g);
        const std::optional<QString> text = texte().Text_Bearbeiten(
            nullptr, TTextdialog{QStringLiteral("Positionsinfo"), QStringLiteral("Info Position 3"), fall.nurLesen},
            QStringLiteral("Alt"));
        EXPECT_EQ(text, fall.erwartet);
        EXPECT_EQ(g.Caption, QStringLiteral("Positionsinfo"));
        EXPECT_EQ(g.Titel, QStringLiteral("Positionsinfo"));
        EXPECT_EQ(g.Hinweis, QStringLiteral("Bearbeiten Sie hier die Positionsinfo."));
        EXPECT_EQ(g.Bezeichnung, QStringLiteral("Info Position 3"));
        EXPECT_EQ(g.UebernehmenSichtbar, !fall.nurLesen);
        EXPECT_EQ(g.Geaendert, !fall.nurLesen);
    }
}

TEST_F(Textbearbeitung, AFieldIsPostedOrLeftAsItWas)
{
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'AB-1', 'Welle')"));
    mv::db::Query& a = artikel(QStringLiteral("AB-1"));
    struct Fall {
        const char* name;
        bool nurLesen;
        bool uebernehmen;
        bool erwartet;
        QString bezeichnung;
    };
    // The cases share one dataset and depend on their order: the first turns "Welle" into "Welle
    // lang", and the other two must leave that as it is. Had the cancelled case been posted, the
    // field would read "Welle lang lang".
    const Fall faelle[] = {
        {"taken over", false, true, true, QStringLiteral("Welle lang")},
        {"cancelled", false, false, false, QStringLiteral("Welle lang")},
        {"read-only", true, true, false, QStringLiteral("Welle lang")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Gesehen g;
        bedienen(QStringLiteral(" lang"), fall.uebernehmen, g);
        // Each case starts in edit mode; the check of isEditing() below expects the call to have
        // ended it, by posting or by cancelling, in the read-only case too.
        a.edit();
        const bool genommen = texte().Feld_Bearbeiten(
            nullptr, TTextdialog{QStringLiteral("Artikelbezeichnung"), QStringLiteral("Artikel 'AB-1'"), fall.nurLesen},
            a, QStringLiteral("ARTIKELBEZ"));
        EXPECT_EQ(genommen, fall.erwartet);
        EXPECT_FALSE(a.isEditing());
        EXPECT_EQ(a.fieldByName(QStringLiteral("ARTIKELBEZ")).asString(), fall.bezeichnung);
        EXPECT_EQ(g.Hinweis, QStringLiteral("Bearbeiten Sie hier die Artikelbezeichnung."));
        EXPECT_EQ(g.Bezeichnung, QStringLiteral("Artikel 'AB-1'"));
        EXPECT_EQ(g.UebernehmenSichtbar, !fall.nurLesen);
        EXPECT_EQ(g.Geaendert, !fall.nurLesen);
    }
}

} // namespace
