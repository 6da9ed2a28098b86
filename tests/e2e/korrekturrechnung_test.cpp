// "Neu" in the invoice window, choice "Allgemeine Korrekturrechnung
// erzeugen": the question comes first; "Nein" makes nothing, "Ja" a
// correction invoice without reference and without positions.
#include <QPushButton>
#include <QRadioButton>

#include "invoicing/dialoge/rechnungsdialoge.h"
#include "invoicing/rechnung/frechnung.h"
#include "platform/vcl/form.h"
#include "tests/e2e/installation.h"

namespace {

using Korrekturrechnung = mv::e2e::Installation;

// Presses the same button twice, first answering "Nein" and then "Ja", and measures the effect in
// RECHKOPF: the highest RECHNR must stay the same after the first click and be exceeded after the
// second. Both the m_dialog callback and the answer in m_boxen have to be in place before btn_Neu
// is clicked.
TEST_F(Korrekturrechnung, AllgemeineKorrekturrechnungFragtVorDemAnlegen)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
    auto* f = fenster<TFRechnung>();
    ASSERT_NE(f, nullptr);
    // Chooses the general correction in the type dialog and creates it at once; a form of another
    // type ends with mrCancel.
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* t = qobject_cast<TFRechTyp*>(&d)) {
            t->Auswahl(t->panGutschriftAllgemein)->setChecked(true);
            t->btn_ErzeugenClick();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    const QString frage = QStringLiteral("Soll eine allgemeine Korrekturrechnung erstellt werden?");
    const int vorher = wert(QStringLiteral("select max(RECHNR) from RECHKOPF")).toInt();
    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrNo);
    f->btn_Neu->click();
    EXPECT_EQ(m_boxen.texts(), QStringList{frage});
    EXPECT_EQ(wert(QStringLiteral("select max(RECHNR) from RECHKOPF")).toInt(), vorher);

    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrYes);
    f->btn_Neu->click();
    EXPECT_EQ(m_boxen.texts().value(0), frage);
    const int nr = f->Rechnungsnummer();
    // The window's number must lie above the old maximum, otherwise the checks below would read an
    // invoice that was there before.
    ASSERT_GT(nr, vorher);
    EXPECT_EQ(f->Rechnungsart(), QStringLiteral("G"));
    EXPECT_EQ(wert(QStringLiteral("select RECHGUTKZ from RECHKOPF where RECHNR = %1").arg(nr)).toString().trimmed(),
              QStringLiteral("G"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(nr)).toInt(), 0);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
