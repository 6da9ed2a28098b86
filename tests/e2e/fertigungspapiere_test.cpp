// The production papers as the shop floor uses them: the demo production
// order printed from "Fertigungsaufträge bearbeiten", its sheet's barcode
// read from the printed page as a scanner reads it, and that code scanned at
// the standard terminal of "Laufzeit-Erfassung von Kostenstellen (Barcode)":
// the work centre and the order come from the code, the run opens, and its
// end with 20 pieces books the operation and the stock.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "disposition/fertuebersicht/ffertaufdru.h"
#include "disposition/lagerauf/flagerauf.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/vcl/form.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "tests/e2e/installation.h"

namespace {

using Fertigungspapiere = mv::e2e::Installation;

TEST_F(Fertigungspapiere, DerStrichcodeDesFertigungsauftragsWirdAmTerminalGelesen)
{
    const int fa = wert(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    ASSERT_GT(fa, 0);
    const int teileId = wert(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = %1 and POS = 1").arg(fa)).toInt();
    ASSERT_GT(teileId, 0);
    const int arbeitsgang =
        wert(QStringLiteral("select NUMMER from KOSTRES where TEILEID = %1 and KOSTST = 300").arg(teileId)).toInt();
    ASSERT_GT(arbeitsgang, 0);
    starten();

    // --- the papers of the demo production order, printed ------------------------------
    menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")});
    auto* auftrag = fenster<TFLagerAuf>();
    ASSERT_NE(auftrag, nullptr);
    auftrag->ed_AuftragNr->setText(QString::number(fa));
    auftrag->btnAktualisieren->click();
    ASSERT_EQ(auftrag->AuftragNr(), fa);
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* druck = qobject_cast<TFFertAufDru*>(&d)) {
            druck->Alle_Auswaehlen(true);
            druck->BtDrucken->click();
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    // position 2 is not disposed yet: its papers are printed all the same
    m_boxen.answer(mv::vcl::mrYes);
    auftrag->btnDrucken->click();
    m_dialog = nullptr;
    ASSERT_EQ(pdfDateien().size(), 1) << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(letzterDruck().contains(QStringLiteral("Fertigungsauftrag"))) << letzterDruck().toStdString();

    // the operation's codes on the sheet: the state's letter, work centre
    // 300, "A", the order ID, "A", the operation
    const QString code = QStringLiteral("300A%1A%2").arg(teileId).arg(arbeitsgang);
    const QStringList codes = pdfStrichcodes(pdfDateien().first());
    for (const char* buchstabe : {"F", "E"})
        ASSERT_TRUE(codes.contains(QLatin1String(buchstabe) + code)) << codes.join(QLatin1Char('|')).toStdString();
    auftrag->close();

    // --- the code scanned at the terminal: the run opens for the order -----------------
    QStringList hinweise;
    m_dialog = [&](mv::vcl::Form& d) {
        if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&d))
            hinweise << h->Memo1->toPlainText();
        d.close();
    };
    menue({QStringLiteral("Fertigung"), QStringLiteral("Laufzeit-Erfassung von Kostenstellen (Barcode)")});
    auto* terminal = fenster<TfKostenstellenZeit1>();
    ASSERT_NE(terminal, nullptr);
    const auto scannen = [&](QLineEdit* feld, const QString& text, void (TfKostenstellenZeit1::*verlassen)()) {
        feld->setFocus();
        QTest::keyClicks(feld, text);
        (terminal->*verlassen)();
    };
    scannen(terminal->edPersonalNr, QStringLiteral("2"), &TfKostenstellenZeit1::_Personal_Pruefen);
    terminal->edKostenstelle->setFocus();
    QTest::keyClicks(terminal->edKostenstelle, QStringLiteral("F"));
    ASSERT_EQ(terminal->edZustand->text(), QStringLiteral("1"));
    scannen(terminal->edKostenstelle, code, &TfKostenstellenZeit1::_Kostenstelle_Pruefen);
    EXPECT_EQ(hinweise.value(hinweise.size() - 1), QStringLiteral("Ihre Eingabe wurde verbucht."))
        << hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select list(KOSTNR || ':' || PERSONALNR || ':' || BELEGUNGSART || ':' || AUFTRAGNR || "
                                  "'/' || AUFTRAGPOS || ':' || AUFTRAGID) from KOSTZEIT where KOSTNR = 300"))
                  .toString(),
              QStringLiteral("300:2:1:%1/1:%2").arg(fa).arg(teileId));

    // --- its end with 20 good pieces: the operation and the stock are booked -----------
    const double vorher = wert(QStringLiteral("select coalesce(sum(MENGE), 0) from LAGERBEW where TEILENR = 'HALTER-BG' "
                                              "and BELEGNR = %1 and BELEGPOS = 1")
                                   .arg(fa))
                              .toDouble();
    const int letzteZeit = wert(QStringLiteral("select coalesce(max(ZEITNR), 0) from ZEIT")).toInt();
    scannen(terminal->edPersonalNr, QStringLiteral("2"), &TfKostenstellenZeit1::_Personal_Pruefen);
    terminal->edKostenstelle->setFocus();
    QTest::keyClicks(terminal->edKostenstelle, QStringLiteral("E"));
    scannen(terminal->edKostenstelle, code, &TfKostenstellenZeit1::_Kostenstelle_Pruefen);
    EXPECT_EQ(terminal->edAuftragID->text(), QString::number(teileId));
    scannen(terminal->edMenge, QStringLiteral("20"), &TfKostenstellenZeit1::_Menge_Pruefen);
    scannen(terminal->edAusschuss, QStringLiteral("0"), &TfKostenstellenZeit1::_Ausschuss_Pruefen);
    ASSERT_TRUE(terminal->btBuchen->isEnabled()) << hinweise.join(QLatin1Char('|')).toStdString();
    terminal->btBuchen->click();
    EXPECT_EQ(wert(QStringLiteral("select list(KOSTRESNR || '/' || cast(MENGE as integer)) from ZEIT where ZEITART = 1 "
                                  "and ZEITNR > %2 and AUFTRNR = '%1'")
                       .arg(fa)
                       .arg(letzteZeit))
                  .toString(),
              QStringLiteral("%1/20").arg(arbeitsgang))
        << hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select coalesce(sum(MENGE), 0) from LAGERBEW where TEILENR = 'HALTER-BG' and "
                                         "BELEGNR = %1 and BELEGPOS = 1")
                              .arg(fa))
                         .toDouble(),
                     vorher + 20)
        << hinweise.join(QLatin1Char('|')).toStdString();
    m_dialog = nullptr;
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace
