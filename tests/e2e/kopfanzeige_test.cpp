// What the order head shows a user: the customer of a demo order that has
// positions (its number is locked then) stands readable in "Kunde".
#include <QLineEdit>
#include <cstdlib>

#include "orders/auftragsform/fauftrag.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

using KopfAnzeige = mv::e2e::Installation;

TEST_F(KopfAnzeige, DerKundeEinesAuftragsMitPositionenIstLesbar)
{
    starten();
    const int nr = wert(QStringLiteral("select min(a.AUFTRAGNR) from AUFSTAMM a where coalesce(a.KUNDENUM, '') <> '' "
                                       "and exists (select 1 from AUFPOS p where p.AUFTRAGNR = a.AUFTRAGNR)"))
                       .toInt();
    ASSERT_GT(nr, 0);
    const QString kunde =
        wert(QStringLiteral("select KUNDENUM from AUFSTAMM where AUFTRAGNR = %1").arg(nr)).toString().trimmed();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* f = fenster<TFAuftrag>();
    ASSERT_NE(f, nullptr);
    f->edt_suchtxt->setText(QString::number(nr));
    mv::vcl::sendKeyClick(f->edt_suchtxt, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(f->Auftragsnummer(), nr);
    EXPECT_EQ(f->tKundenum->text().trimmed(), kunde);
    // the text colour of the field's state stands out from its background
    const QPalette::ColorGroup gruppe = f->tKundenum->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor schrift = f->tKundenum->palette().color(gruppe, QPalette::Text);
    const QColor grund = f->tKundenum->palette().color(gruppe, QPalette::Base);
    EXPECT_GT(std::abs(schrift.lightness() - grund.lightness()), 100)
        << schrift.name().toStdString() << " on " << grund.name().toStdString();
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace
