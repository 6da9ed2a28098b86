// The column-title links of the two accounting-export overviews: the
// invoice number opens the invoice form, the name the customer or
// supplier form, each handed the highlighted row's key.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "invoicing/fibu/tests/fibutest.h"
#include "invoicing/fibufenster/fbestrechuebersicht.h"
#include "invoicing/fibufenster/frechuebersicht.h"

namespace {

// a record form that keeps the key it was handed
class TFSchluesselMerker : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    // The key is taken during construction because the factory in SetUp() reads Schluessel as soon
    // as createForm() returns. Fetching it later, for instance on show, would log an empty key.
    explicit TFSchluesselMerker(QWidget* owner) : Form(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        Schluessel = _Formularschluessel(this).Schluessel;
        // Emptying the global marks the key as used up. The tests check for this after each round
        // of clicks, and a leftover key could reach the next form opened.
        Formular_Schluessel.clear();
    }
    QString Schluessel;
};

// Registers the recording form under four class names, so a title click opens a form that only
// logs its class and key.
class TitelLinks : public mv::testing::FibuTest {
protected:
    void SetUp() override
    {
        FibuTest::SetUp();
        for (const char* k : {"TFRechnung", "TFKunden", "TFBestRech", "TFLieferst"}) {
            const QString klasse = QString::fromLatin1(k);
            // The factory holds this and its own copy of klasse, since it runs long after the loop
            // variable is gone.
            Formularregister().registrieren(klasse, [this, klasse](QWidget* o) -> mv::vcl::Form* {
                auto* f = mv::vcl::createForm<TFSchluesselMerker>(o);
                // One entry per opened form, in click order, for example "TFRechnung=5001".
                m_geoeffnet << klasse + QLatin1Char('=') + f->Schluessel;
                return f;
            });
        }
    }
    void TearDown() override
    {
        // The factories point into this fixture, so they are removed before it is destroyed.
        for (const char* k : {"TFRechnung", "TFKunden", "TFBestRech", "TFLieferst"})
            Formularregister().entfernen(QString::fromLatin1(k));
        FibuTest::TearDown();
    }
    // clicks the titles in turn and gives what was opened
    QStringList klicken(mv::comp::TwowDBGrid* g, const QStringList& titel)
    {
        m_geoeffnet.clear();
        for (const QString& t : titel)
            g->OnTitleClick(*g, t);
        return m_geoeffnet;
    }
    QStringList m_geoeffnet;
};

TEST_F(TitelLinks, InvoiceNumberAndNameOpenTheirForms)
{
    rechnung(5001, {{8400, 19, 100, 119}});
    QPointer<TFRechUebersicht> r = mv::vcl::createForm<TFRechUebersicht>();
    r->show();
    // an empty list opens nothing
    r->edExportNr->setText(QStringLiteral("99"));
    r->Aktualisieren();
    EXPECT_TRUE(klicken(r->grd_Liste, {QStringLiteral("RECHNR"), QStringLiteral("NAME")}).isEmpty());
    r->edExportNr->clear();
    r->Aktualisieren();
    ASSERT_EQ(r->grd_Liste->Count(), 1);
    // Three titles are clicked but two entries expected: NETTOSUMME carries no link and must open
    // nothing.
    EXPECT_EQ(klicken(r->grd_Liste, {QStringLiteral("RECHNR"), QStringLiteral("NAME"), QStringLiteral("NETTOSUMME")}),
              (QStringList{QStringLiteral("TFRechnung=5001"), QStringLiteral("TFKunden=10001")}));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    eingangsrechnung(1, QStringLiteral("RE-2024-0000123"), {{3400, 19, 100, 119}});
    QPointer<TFBestRechUebersicht> b = mv::vcl::createForm<TFBestRechUebersicht>();
    b->show();
    b->edDatumVon->setText(QStringLiteral("01.01.2024"));
    b->Aktualisieren();
    ASSERT_EQ(b->grd_Liste->Count(), 1);
    // The supplier's invoice number is text, so its dashes and leading zeros must arrive
    // unchanged. GPREIS is the column without a link here.
    EXPECT_EQ(klicken(b->grd_Liste, {QStringLiteral("RECHNR"), QStringLiteral("NAME"), QStringLiteral("GPREIS")}),
              (QStringList{QStringLiteral("TFBestRech=RE-2024-0000123"), QStringLiteral("TFLieferst=70001")}));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The joined list is built once before the loop, so freeing forms does not disturb the
    // iteration.
    for (mv::vcl::Form* f : Formularregister().instanzen(QStringLiteral("TFRechnung"))
                                + Formularregister().instanzen(QStringLiteral("TFKunden"))
                                + Formularregister().instanzen(QStringLiteral("TFBestRech"))
                                + Formularregister().instanzen(QStringLiteral("TFLieferst")))
        f->free();
    // The QPointer turns null if the window has already been deleted, which avoids freeing it
    // twice.
    if (r)
        r->free();
    if (b)
        b->free();
}

} // namespace

#include "titellinks_test.moc"
