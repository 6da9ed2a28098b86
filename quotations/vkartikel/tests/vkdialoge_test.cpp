// The small dialogs of the pre-calculation: the number checks of
// TFArtikelNeu in its three modes and the choice of TFVkArtikel_In_Stamm.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <optional>

#include "articles/daten/dataartikel.h"
#include "core/forms/auswahl.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/modaltreiber.h"
#include "quotations/vkartikel/vkdialoge.h"
#include "quotations/vorkalk/tests/vorkalktest.h"

namespace {

using mv::testing::VorkalkTest;

// The seeded numbers are chosen so that each check mode can be told apart: BEIDE is both an
// article of the master and a VK article, STAMM is in the master only, and VK is a VK article
// only. Any new case of the mode table relies on these three staying as they are.
class VkDialoge : public VorkalkTest {
protected:
    void SetUp() override
    {
        VorkalkTest::SetUp();
        m_artikel = std::make_unique<T_dataArtikel>();
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('BEIDE', 1, 'E')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('STAMM', 2, 'E')"));
        kopf(QStringLiteral("BEIDE"));
        kopf(QStringLiteral("VK"));
    }
    // Runs in the reverse order of SetUp, so that the article data object is gone before the base
    // fixture takes down what it had set up earlier.
    void TearDown() override
    {
        m_artikel.reset();
        VorkalkTest::TearDown();
    }
    std::unique_ptr<T_dataArtikel> m_artikel;
};

TEST_F(VkDialoge, NewNumberChecksByMode)
{
    // Exactly one of ergebnis and meldung is set in a case. The modus goes into Pruefmodus: 0
    // refuses a number of the article master, 1 a number of the VK articles, and 2 looks at
    // neither, which is why BEIDE passes there.
    struct Fall {
        int modus;
        const char* eingabe;
        const char* ergebnis;  // nullptr: refused, the text shown
        const char* meldung;
    };
    const char* stammDa = "Die angegebene Artikelnummer existiert bereits.\r\nBitte geben Sie eine andere "
                          "Artikelnummer ein.";
    const char* vkDa = "Die angegebene Vorkalkulationsartikelnummer existiert bereits.\r\nBitte geben Sie eine "
                       "andere Vorkalkulationsartikelnummer ein.";
    const char* hochkomma = "Die Artikelnummer enthält ein ungültiges Zeichen: '.";
    const Fall faelle[] = {
        {2, "BEIDE", "BEIDE", nullptr},
        {2, "  NEU-1 ", "NEU-1", nullptr},
        {0, "STAMM", nullptr, stammDa},
        {0, "VK", "VK", nullptr},
        {1, "VK", nullptr, vkDa},
        {1, "STAMM", "STAMM", nullptr},
        {2, "   ", nullptr, "Bitte geben Sie eine Artikelnummer ein."},
        {0, "A'B", nullptr, hochkomma},
        {1, "A''B", nullptr, hochkomma},
        {2, "X'", nullptr, hochkomma},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.eingabe) + " mode " + std::to_string(f.modus));
        // The recorded boxes and the program-wide Auswahl_Nummer outlive a pass of the loop.
        // Without clearing them here, a refusal in one case would break the count of 0 expected in
        // the next accepted one.
        m_boxen->clear();
        Auswahl_Nummer.clear();
        TFArtikelNeu d;
        d.Pruefmodus = f.modus;
        d.edt_NeuArtikelNr->setText(QLatin1String(f.eingabe));
        d.btn_UebernehmenClick();
        if (f.ergebnis) {
            EXPECT_FALSE(d.Abgebrochen);
            EXPECT_EQ(d.NeueArtikelNr, QLatin1String(f.ergebnis));
            EXPECT_TRUE(Auswahl_Nummer.isEmpty()) << "the number is the dialog's, not program-wide";
            const QVariantList zeilen = d.Auswahl_Zeilen();
            ASSERT_EQ(zeilen.size(), 1);
            EXPECT_EQ(zeilen.first().toMap().value(QStringLiteral("ARTIKELNR")).toString(), QLatin1String(f.ergebnis));
            EXPECT_EQ(m_boxen->count(), 0);
        } else {
            EXPECT_TRUE(d.Abgebrochen);
            EXPECT_TRUE(d.Auswahl_Zeilen().isEmpty());
            // The texts are compared as UTF-8 because the one for the apostrophe contains an
            // umlaut; the inputs are plain ASCII, so Latin-1 is enough for them.
            EXPECT_EQ(m_boxen->texts(), QStringList{QString::fromUtf8(f.meldung)});
            // A refused input stays in the field, but already trimmed: the three blanks of mode 2
            // leave an empty field.
            EXPECT_EQ(d.edt_NeuArtikelNr->text(), QString::fromLatin1(f.eingabe).trimmed());
        }
    }
    Auswahl_Nummer.clear();
}

TEST_F(VkDialoge, CreatedByNameTakesProposalAndMode)
{
    // The constructor takes both keys: V100 becomes the proposed number and "0" the check mode.
    // They are cleared directly after construction, so the checks below show that the dialog keeps
    // its own copies and later dialogs start without a proposal.
    Formular_Schluessel = QStringLiteral("V100");
    Formular_Schluessel_2 = QStringLiteral("0");
    TFArtikelNeu d;
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
    EXPECT_EQ(d.edt_NeuArtikelNr->text(), QStringLiteral("V100"));
    EXPECT_EQ(d.Pruefmodus, 0);
    EXPECT_EQ(d.caption(), QStringLiteral("Neuer Artikel: Artikelnummer"));
    d.btn_AbbrechenClick();
    EXPECT_TRUE(d.Abgebrochen);
}

// Reached by name as the article form does: the proposal and the check
// mode set through its routines, the confirmed number handed back as its row.
TEST_F(VkDialoge, ByNameItHandsBackTheConfirmedNumber)
{
    Formularregister().registrieren<TFArtikelNeu>(QStringLiteral("TFArtikelNeu"));
    // The guard also runs when an ASSERT below leaves the test early, so the registration and the
    // number cannot leak into the tests that follow.
    const auto weg = qScopeGuard([] {
        Formularregister().entfernen(QStringLiteral("TFArtikelNeu"));
        Auswahl_Nummer.clear();
    });
    // Shows the dialog once by name and returns its rows; a null eingabe means cancel. The driver
    // is created before the modal call because its callback has to operate the dialog while that
    // call is still running. The ASSERT inside leaves only the callback, not the test.
    const auto zeigen = [](const char* eingabe) {
        mv::vcl::ModalTreiber t([eingabe](mv::vcl::Form& d) {
            auto* n = qobject_cast<TFArtikelNeu*>(&d);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->edt_NeuArtikelNr->text(), QStringLiteral("STAMM"));
            EXPECT_EQ(n->Pruefmodus, 0);
            // the proposal is in the article master: refused, the dialog stays
            n->btn_UebernehmenClick();
            if (!eingabe) {
                n->btn_AbbrechenClick();
                return;
            }
            n->edt_NeuArtikelNr->setText(QLatin1String(eingabe));
            n->btn_UebernehmenClick();
        });
        // This preparation is applied before the driver's callback acts, which therefore already
        // finds STAMM and mode 0 in the dialog.
        return _Auswahl_Zeilen_Zeigen(QStringLiteral("TFArtikelNeu"), [](mv::vcl::Form& f) {
            _Modul_Aufrufen(&f, "_Setze_ArtikelNr", Q_ARG(QString, QStringLiteral("STAMM")));
            _Modul_Aufrufen(&f, "_Setze_Pruefmodus", Q_ARG(int, 0));
        });
    };
    const QList<TZeile> zeilen = zeigen("NEU-2");
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.first().value(QStringLiteral("ARTIKELNR")).toString(), QStringLiteral("NEU-2"));
    // The first recorded box belongs to the refused proposal STAMM; NEU-2 was then accepted in the
    // same dialog.
    EXPECT_TRUE(m_boxen->texts().first().startsWith(QStringLiteral("Die angegebene Artikelnummer existiert bereits.")));
    EXPECT_TRUE(zeigen(nullptr).isEmpty());
}

TEST_F(VkDialoge, IntoTheMasterChoice)
{
    {
        TFVkArtikel_In_Stamm d;
        // Set before show(), since the hint label is judged on the shown form; in Qt a child
        // counts as visible only once its window is shown.
        d.ArtikelExistiert = true;
        d.show();
        EXPECT_TRUE(d.lbArtikel_in_Stammdaten->isVisible());
        // Only this box is changed. That Kopfdaten and Arbeitsplan come out true shows that they
        // are ticked from the start.
        d.cbStueckliste->setChecked(false);
        d.btUebernehmenClick();
        EXPECT_FALSE(d.Abgebrochen);
        EXPECT_TRUE(d.Kopfdaten);
        EXPECT_FALSE(d.Stueckliste);
        EXPECT_TRUE(d.Arbeitsplan);
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
        const std::optional<vkartikel::Uebernahme> was = d.Gewaehlt();
        ASSERT_TRUE(was.has_value());
        EXPECT_TRUE(was->kopfdaten);
        EXPECT_FALSE(was->stueckliste);
        EXPECT_TRUE(was->arbeitsplan);
    }
    {
        TFVkArtikel_In_Stamm d;
        d.show();
        EXPECT_FALSE(d.lbArtikel_in_Stammdaten->isVisible());
        for (QCheckBox* c : {d.cbKopfdaten, d.cbStueckliste, d.cbArbeitsplan})
            c->setChecked(false);
        // Confirming with nothing ticked gives no choice, the same answer as a cancel, so a caller
        // has to test only has_value().
        d.btUebernehmenClick();
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
        EXPECT_FALSE(d.Gewaehlt().has_value());
    }
    {
        TFVkArtikel_In_Stamm d;
        d.btAbbrechenClick();
        EXPECT_TRUE(d.Abgebrochen);
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
        EXPECT_FALSE(d.Gewaehlt().has_value());
    }
    {
        TFVKArtikel_KundeInAngPreisLst d;
        // The choice starts at 2 and follows the radio button as soon as it is checked, without
        // any confirmation.
        EXPECT_EQ(d.Auswahl, 2);
        d.rbn_AlleOhneKunde->setChecked(true);
        EXPECT_EQ(d.Auswahl, 1);
    }
    TFVkArtikel_Uebernahme_Artikelstamm u;
    // Only the outer blanks are trimmed; the line break between the two numbers has to stay, as it
    // separates the entries.
    u._Liste_Setzen(QStringLiteral("  VK-1\nVK-2  \n"));
    EXPECT_EQ(u.Liste(), QStringLiteral("VK-1\nVK-2"));
}

} // namespace
