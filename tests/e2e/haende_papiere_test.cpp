// The production papers and the terminal in the user's hands: the
// operation texts as a worker reads them, the codes printed for each
// operation, and a scanner that sends them as fast as it reads.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "disposition/gesamtdispo/dialoge.h"
#include "disposition/gesamtdispo/fdisposition.h"
#include "orders/auftragsform/fauftrag.h"
#include "output/print/tests/pdfinhalt.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/haende_werkstatt.h"

namespace {

using namespace mv::e2e::haende;

// an operation text as the work plan's text dialog stores it
const QString kRtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                    "Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs18 Laserschneiden\\par\r\n}\r\n");

class HaendePapiere : public mv::e2e::HaendeWerkstatt {
protected:
    int fertigungsauftrag() const
    {
        return wert(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    }
};

// The laser cut's text typed in the work plan (stored as rich text): the
// production papers print "Laserschneiden", and "Dispo alle" of order 26003
// shows it so in its work plan and in the operation's editor, which keeps
// the stored text when it is saved unchanged.
TEST_F(HaendePapiere, ArbeitsgangtexteStehenOhneRtfAufDenPapierenUndInDispoAlle)
{
    const int fa = fertigungsauftrag();
    ausfuehren(QStringLiteral("update KOSTRES set ARBGANG = '%1' where ARBGANG in ('Zuschnitt lasern')").arg(kRtf));
    starten();

    const QString pdf = papiereDrucken(fa);
    ASSERT_FALSE(pdf.isEmpty()) << texte().toStdString();
    const QString papier = letzterDruck();
    EXPECT_TRUE(papier.contains(QStringLiteral("Laserschneiden"))) << papier.toStdString();
    for (const char* roh : {"rtf1", "fonttbl", "fs18", "\\par"})
        EXPECT_FALSE(papier.contains(QLatin1String(roh))) << roh << "\n" << papier.toStdString();

    // "Dispo alle" of the customer order whose angle is laser cut
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr);
    klickenVorn(auftrag->edt_suchtxt);
    tippen(QStringLiteral("26003"));
    taste(Qt::Key_Return);
    ASSERT_EQ(auftrag->Auftragsnummer(), 26003);
    hinrollen(auftrag->btn_Dispo_Alle);
    klicken(auftrag->btn_Dispo_Alle);
    auto* dispo = fenster<TFDisposition>();
    ASSERT_NE(dispo, nullptr) << texte().toStdString();
    // the angle in the parts tree
    QTreeWidgetItem* teil = nullptr;
    for (int s = 0; !teil && s < dispo->grdTeile->columnCount(); ++s) {
        const QList<QTreeWidgetItem*> z =
            dispo->grdTeile->findItems(QStringLiteral("WINKEL-40"), Qt::MatchContains | Qt::MatchRecursive, s);
        if (!z.isEmpty())
            teil = z.first();
    }
    ASSERT_NE(teil, nullptr) << "kein WINKEL-40 im Teilebaum";
    dispo->grdTeile->scrollToItem(teil);
    klicken(dispo->grdTeile->viewport(), QPoint(30, dispo->grdTeile->visualItemRect(teil).center().y()));
    QTableWidget* plan = dispo->grdArbeitsplan;
    int laser = -1;
    for (int z = 0; z < plan->rowCount(); ++z)
        if (plan->item(z, 1) && plan->item(z, 1)->text() == QLatin1String("100"))
            laser = z;
    ASSERT_GE(laser, 0) << "kein Arbeitsgang auf 100";
    EXPECT_EQ(plan->item(laser, 2)->text(), QStringLiteral("Laserschneiden"));

    // its editor shows the text; saved unchanged, the stored text stays
    QString imEditor;
    m_dialog = [&](mv::vcl::Form& d) {
        if (auto* e = qobject_cast<TFArbeitsgang_Editierdialog*>(&d)) {
            imEditor = e->edArbeitsgang->toPlainText();
            klicken(e->BtnSpeichern);
        }
    };
    // a double click as a user gives it: the first click, then the second
    plan->scrollToItem(plan->item(laser, 2));
    const QRect zelle = plan->visualItemRect(plan->item(laser, 2));
    const QPoint punkt(std::max(zelle.left(), 0) + 10, zelle.center().y());
    klicken(plan->viewport(), punkt);
    doppelklicken(plan->viewport(), punkt);
    m_dialog = nullptr;
    EXPECT_EQ(imEditor, QStringLiteral("Laserschneiden")) << texte().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from KOSTRES k join STUECKFERT s on (s.NUMMER = k.TEILEID) where "
                                  "s.AUFTRAGNR = 26003 and k.KOSTST = 100 and k.ARBGANG starting with '{\\rtf1'"))
                  .toInt(),
              1)
        << texte().toStdString();
}

// --- the terminal at scanner speed ---------------------------------------------------

class HaendeScanner : public HaendePapiere {
protected:
    // the terminal from the menu; its notices are read, and while one is up
    // the scanner goes on sending (as fast as it reads) before the notice
    // closes itself
    TfKostenstellenZeit1* terminalOeffnen()
    {
        m_dialog = [this](mv::vcl::Form& d) {
            if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&d)) {
                m_hinweise << h->Memo1->toPlainText();
                if (m_scanner)
                    EXPECT_TRUE(m_scanner->warten());
            }
            d.close();
        };
        menue({QStringLiteral("Fertigung"), QStringLiteral("Laufzeit-Erfassung von Kostenstellen (Barcode)")});
        auto* terminal = fenster<TfKostenstellenZeit1>();
        if (!terminal) {
            ADD_FAILURE() << "kein Terminal";
            return nullptr;
        }
        vorn(terminal);
        klicken(terminal->edPersonalNr);
        m_scanner = std::make_unique<Scanner>(terminal);
        return terminal;
    }
    void TearDown() override
    {
        m_dialog = nullptr;
        m_scanner.reset();
        HaendePapiere::TearDown();
    }
    // the time records booked since `nach`: "KOSTRESNR/MENGE/AUSSCHUSS" of the
    // records with a quantity
    QString fertigmeldungen(int nach) const
    {
        return wert(QStringLiteral("select list(coalesce(KOSTRESNR, 0) || '/' || cast(MENGE as integer) || '/' || "
                                   "cast(coalesce(AUSSCHUSS_MENGE, 0) as integer), ' ') from ZEIT where ZEITNR > %1 and "
                                   "MENGE is not null")
                        .arg(nach))
            .toString();
    }

    std::unique_ptr<Scanner> m_scanner;
    QStringList m_hinweise;
};

// A worker scans, field after field, without waiting for the terminal:
// personnel number, work centre, state "Produktion", the order ID; at once
// again personnel number, work centre, "Auftrag beendet", 20 good pieces, no
// scrap and Enter on "verbuchen". The keys that come while a notice is up
// reach the fields that are next: the run is opened and ended with 20/0.
TEST_F(HaendeScanner, JedesFeldNimmtSeinenCodeAuchBeiScannertempo)
{
    const int fa = fertigungsauftrag();
    const int teileId = wert(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = %1 and POS = 1").arg(fa)).toInt();
    const int schweissen =
        wert(QStringLiteral("select NUMMER from KOSTRES where TEILEID = %1 and KOSTST = 300").arg(teileId)).toInt();
    ASSERT_GT(schweissen, 0);
    const int letzteZeit = wert(QStringLiteral("select coalesce(max(ZEITNR), 0) from ZEIT")).toInt();
    starten();
    TfKostenstellenZeit1* terminal = terminalOeffnen();
    ASSERT_NE(terminal, nullptr);
    for (const QString& code : {QStringLiteral("2"), QStringLiteral("300"), QStringLiteral("1"), QString::number(teileId),
                                QStringLiteral("2"), QStringLiteral("300"), QStringLiteral("5"), QStringLiteral("20"),
                                QStringLiteral("0"), QString()})
        m_scanner->lesen(code);
    EXPECT_TRUE(m_scanner->warten([&] { return !fertigmeldungen(letzteZeit).isEmpty(); }))
        << m_hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fertigmeldungen(letzteZeit), QStringLiteral("%1/20/0").arg(schweissen))
        << m_hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_hinweise, QStringList(2, QStringLiteral("Ihre Eingabe wurde verbucht.")));
    // the entry starts over in the personnel number
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == terminal->edPersonalNr; }));
    EXPECT_TRUE(terminal->edPersonalNr->text().isEmpty());
}

// Operations 10 and 30 of the holder on the welding station: the papers
// give each its own codes to set up, start and end it. The worker scans the
// personnel number and the start code of operation 30, then, without
// waiting, the personnel number, its end code, 20 good pieces, no scrap and
// Enter: the run and its finished quantity count for operation 30.
TEST_F(HaendeScanner, DieCodesDerPapiereNennenDenArbeitsgang)
{
    const int fa = fertigungsauftrag();
    const int teileId = wert(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = %1 and POS = 1").arg(fa)).toInt();
    ausfuehren(QStringLiteral("insert into KOSTRES (TEILEID, AGPOS, KOSTST, ARBGANG, RZEIT, FZEIT, ERLEDIGT, TERMIN, DATUM, "
                              "BENUTZER) values (%1, 30, 300, 'Nachschweißen', 5, 30, 'N', current_date + 14, current_date, "
                              "'Demo')")
                   .arg(teileId));
    const int ag10 = wert(QStringLiteral("select NUMMER from KOSTRES where TEILEID = %1 and KOSTST = 300 and AGPOS = 10")
                              .arg(teileId))
                         .toInt();
    const int ag30 = wert(QStringLiteral("select NUMMER from KOSTRES where TEILEID = %1 and KOSTST = 300 and AGPOS = 30")
                              .arg(teileId))
                         .toInt();
    ASSERT_GT(ag10, 0);
    ASSERT_GT(ag30, 0);
    starten();
    const QString pdf = papiereDrucken(fa);
    ASSERT_FALSE(pdf.isEmpty()) << texte().toStdString();
    const QStringList codes = pdfStrichcodes(pdf);
    // each operation its own codes: the state's letter, the work centre,
    // "A", the order ID, "A", the operation
    const QString code10 = QStringLiteral("300A%1A%2").arg(teileId).arg(ag10);
    const QString code30 = QStringLiteral("300A%1A%2").arg(teileId).arg(ag30);
    for (const QString& c : {code10, code30})
        for (const char* buchstabe : {"R", "F", "E"})
            EXPECT_EQ(codes.count(QLatin1String(buchstabe) + c), 1) << buchstabe << c.toStdString() << "\n"
                                                                    << codes.join(QLatin1Char(' ')).toStdString();
    const QString papier = letzterDruck();
    for (const char* text : {"Rüsten", "Produktion", "Auftrag beendet"})
        EXPECT_TRUE(papier.contains(QString::fromUtf8(text))) << text;

    const int letzteZeit = wert(QStringLiteral("select coalesce(max(ZEITNR), 0) from ZEIT")).toInt();
    TfKostenstellenZeit1* terminal = terminalOeffnen();
    ASSERT_NE(terminal, nullptr);
    for (const QString& code : {QStringLiteral("2"), QStringLiteral("F") + code30, QStringLiteral("2"),
                                QStringLiteral("E") + code30, QStringLiteral("20"), QStringLiteral("0"), QString()})
        m_scanner->lesen(code);
    EXPECT_TRUE(m_scanner->warten([&] { return !fertigmeldungen(letzteZeit).isEmpty(); }))
        << m_hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fertigmeldungen(letzteZeit), QStringLiteral("%1/20/0").arg(ag30))
        << m_hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_hinweise, QStringList(2, QStringLiteral("Ihre Eingabe wurde verbucht.")));
    // no production time for the other operation on the station
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ZEIT where ZEITNR > %1 and KOSTRESNR = %2 and ZEITART = 1")
                       .arg(letzteZeit)
                       .arg(ag10))
                  .toInt(),
              0)
        << wert(QStringLiteral("select list(ZEITNR || ':' || KOSTENST || ':' || coalesce(KOSTRESNR, 0) || ':' || ZEITART || "
                               "':' || coalesce(MENGE, -1) || ':' || ERFASSART) from ZEIT where ZEITNR > %1")
                    .arg(letzteZeit))
               .toString()
               .toStdString();
}

} // namespace
