// The pallet account: its statements, the manual booking with its checks,
// the balances, the load-carrier types' deletion and the windows.
#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "components/grid/dbgrid.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "core/data/testing/stammdatentest.h"
#include "shipping/paletten/fpalettenart.h"
#include "shipping/paletten/fpalettenkonto.h"
#include "shipping/paletten/palettenkonto.h"

namespace {

using namespace palettenkonto;

// Compares the statement text itself, so the order of the conditions and even the trailing blanks
// count. No database is needed.
TEST(Palettenkonto, StatementsBindTheFiltersAndBalancesIgnoreTheDates)
{
    // Without a chosen partner, type or date, the only filter left is the one on balances, and it
    // must leave the bookings statement alone.
    TFilter f;
    f.Partner = Partnerart::Alle;
    f.NurSalden = true;
    EXPECT_EQ(_Salden(f).Sql, QStringLiteral("select * from Paletten_Saldo \r\nwhere rBestand<>0 "));
    // The condition on NUMMER gives the bookings a fixed "where", so every further filter can
    // follow with "and". The balances have no such base, and their first active condition has to
    // open the "where" itself.
    EXPECT_EQ(_Buchungen(f).Sql,
              QStringLiteral("select * from PALETTENKONTO \r\nwhere NUMMER>0 \r\norder by DATUM desc, NUMMER desc "));

    f.Kunde = 10001;
    f.Von = QDate(2026, 11, 1);
    f.Bis = QDate(2026, 11, 30);
    f.Partner = Partnerart::AlleKunden;
    // A chosen customer and the kind "all customers" are separate conditions; with both set, KUNDE
    // is compared with the bound number and also with 0.
    const TAbfrage b = _Buchungen(f);
    EXPECT_TRUE(b.Sql.contains(QStringLiteral("and KUNDE=:KUNDE ")));
    EXPECT_TRUE(b.Sql.contains(QStringLiteral("and DATUM>=:VON ")));
    EXPECT_TRUE(b.Sql.contains(QStringLiteral("and KUNDE>0 ")));
    // Only the date part is compared, so the time of day that makes the last day count in full is
    // not pinned here.
    EXPECT_EQ(b.Werte.value(QStringLiteral("BIS")).toDateTime().date(), QDate(2026, 11, 30));
    const TAbfrage s = _Salden(f);
    // The customer comes first and takes the "where"; partner kind and balance follow with "and".
    // Von and Bis are still set in the filter but appear nowhere.
    EXPECT_EQ(s.Sql, QStringLiteral("select * from Paletten_Saldo \r\nwhere rKunde=:KUNDE \r\nand rKunde>0 \r\nand rBestand<>0 "));
    // The date must be missing from the bound values too, not just from the text.
    EXPECT_FALSE(s.Werte.contains(QStringLiteral("VON")));
}

TEST(Palettenkonto, TheRemarkFollowsTheSignOfTheCount)
{
    // 5 is an arrival and -2 a departure. Zero has no direction, and "x" and the empty text are no
    // numbers, so these three hand back the old remark "alt".
    const struct {
        const char* anzahl;
        const char* ergebnis;
    } faelle[] = {{"5", "Zugang TESTER"}, {"-2", "Abgang TESTER"}, {"0", "alt"}, {"x", "alt"}, {"", "alt"}};
    for (const auto& f : faelle)
        EXPECT_EQ(_Bemerkung_Vorgabe(QString::fromLatin1(f.anzahl), QStringLiteral("TESTER"), QStringLiteral("alt")),
                  QString::fromLatin1(f.ergebnis))
            << f.anzahl;
}

using PalettenkontoDB = mv::testing::StammdatenTest;

// Walks through the refusals in the order the checks run: partner, then type, then count. Each
// step mends just the input refused before, so the next message can only come from the next check.
TEST_F(PalettenkontoDB, ManualBookingsNeedPartnerTypeAndANumberAndShowInTheBalances)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (700, 'BLECH')"));
    mv::db::Transaction* t = m_tr.get();
    const auto abgelehnt = [](const TErgebnis<int>& r, const QString& text) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), text);
    };
    // The count is valid from the start while partner and type are both missing, which shows that
    // the partner is asked for first.
    TBuchung b;
    b.Anzahl = QStringLiteral("3");
    abgelehnt(_Verbuchen(t, b), QStringLiteral("Bitte Spedition oder Kunde oder Lieferant angeben."));
    b.Lieferant = QStringLiteral("700");
    abgelehnt(_Verbuchen(t, b), QStringLiteral("Die Angabe der Palettenart fehlt."));
    b.Palettenart = 1;
    // The whole text must be a number; a leading 3 is not enough.
    b.Anzahl = QStringLiteral("3x");
    abgelehnt(_Verbuchen(t, b), QStringLiteral("Die Angabe der Anzahl ist falsch."));
    // None of the three refusals may leave a row behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENKONTO")), 0);
    // Zero is a whole number and is booked. wertOder(0) gives 0 when there is no value, so a
    // number above 0 proves the booking succeeded.
    b.Anzahl = QStringLiteral("0");
    const int null = _Verbuchen(t, b).wertOder(0);
    ASSERT_GT(null, 0);
    b.Anzahl = QStringLiteral("-4");
    const int nr = _Verbuchen(t, b).wertOder(0);
    ASSERT_GT(nr, null);
    // A supplier's booking has kind "L" and 0 for customer, agent and delivery note. The joined
    // text would be null if one of these columns were null, so the zeros must really be stored.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERSCHEINART || '/' || LIEFERANT || '/' || KUNDE || '/' || SPEDITION || '/' "
                                    "|| LIEFERSCHEINNR from PALETTENKONTO where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("L/700/0/0/0"));
    // The two bookings of supplier 700 add up: 0 + (-4) = -4.
    EXPECT_EQ(scalar(QStringLiteral("select RBESTAND from PALETTEN_SALDO where RLIEFERANT = '700'")).toInt(), -4);

    // a type with bookings stays, asked or not
    for (bool ja : {false, true}) {
        const TErgebnis<> r = _Palettenart_Loeschen(t, 1, ja);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Löschen nicht möglich:\r\nDie Palettenart wird bereits im Palettenkonto verwendet."));
    }
    // another is asked for first and goes after the yes
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (2, 'Gitterbox')"));
    // Type 2 has no bookings, so it passes the check that stopped type 1 and reaches the question.
    const TErgebnis<> frage = _Palettenart_Loeschen(t, 2, false);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Soll die gewählte Palettenart gelöscht werden?"));
    // Both types are still there: asking deletes nothing, and only the second call with
    // `Bestaetigt` set does.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENART")), 2);
    EXPECT_TRUE(_Palettenart_Loeschen(t, 2, true));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENART")), 1);
    // the service itself shows nothing
    EXPECT_EQ(m_boxen->count(), 0);
}

// What the database refuses on the account: every write answers with the
// message the window reports and the database's reason, and leaves the
// rows as they were.
TEST_F(PalettenkontoDB, AWriteTheDatabaseRefusesIsAnsweredWithItsReason)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    mv::db::Transaction* t = m_tr.get();
    TBuchung b;
    b.Kunde = 10001;
    b.Palettenart = 1;
    b.Anzahl = QStringLiteral("5");
    b.Bemerkung = QStringLiteral("alt");
    // This row has to be booked before the triggers exist, since the insert trigger would refuse
    // it as well. It is the row the count, remark and delete steps work on.
    const int nr = _Verbuchen(t, b).wertOder(0);
    ASSERT_GT(nr, 0);
    exec(QStringLiteral("create exception E_TEST_PALETTENKONTO 'Konto gesperrt'"));
    // One trigger for each kind of write; raising the exception before the change makes the
    // statement fail with a text the test can recognise.
    for (const char* art : {"insert", "update", "delete"})
        exec(QStringLiteral("create trigger T_TEST_PK_%1 for PALETTENKONTO before %1 as begin "
                            "exception E_TEST_PALETTENKONTO; end")
                 .arg(QLatin1String(art)));
    // An update trigger is enough for both picture cases, because setting and removing a picture
    // each change the existing type row.
    exec(QStringLiteral("create trigger T_TEST_PA for PALETTENART before update as begin exception E_TEST_PALETTENKONTO; end"));
    struct Fall {
        const char* was;
        // Returning the common base lets steps that answer with a number and steps that answer
        // without one share one table; kind, message and detail are all read through it.
        std::function<TErgebnisBasis()> schritt;
        QString meldung;
    };
    const QString speichern = QStringLiteral("Fehler beim Speichern der Palettenbuchung.");
    for (const Fall& f :
         {Fall{"manual booking", [&]() -> TErgebnisBasis { return _Verbuchen(t, b); },
               QStringLiteral("Fehler beim Verbuchen der Palette.\r\n")},
          Fall{"a note's booking", [&]() -> TErgebnisBasis { return _Lieferschein_Buchen(t, 99, 10001, 0, 2, 1, QString()); },
               speichern},
          Fall{"count", [&]() -> TErgebnisBasis { return _Buchung_Anzahl_Setzen(t, nr, 7); }, speichern},
          Fall{"remark", [&]() -> TErgebnisBasis { return _Buchung_Bemerkung_Setzen(t, nr, QStringLiteral("neu")); }, speichern},
          Fall{"delete", [&]() -> TErgebnisBasis { return _Buchung_Loeschen(t, nr); },
               QStringLiteral("Fehler beim Löschen der Palettenbuchung.")},
          Fall{"picture", [&]() -> TErgebnisBasis { return _Palettenart_Bild_Setzen(t, 1, QByteArray("BM")); },
               QStringLiteral("Problem beim Hinzufügen eines Palettenbildes.")},
          Fall{"no picture", [&]() -> TErgebnisBasis { return _Palettenart_Bild_Setzen(t, 1, QByteArray()); },
               QStringLiteral("Problem beim Entfernen des Palettenbildes.")}}) {
        SCOPED_TRACE(f.was);
        const TErgebnisBasis r = f.schritt();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // Only the beginning is compared, because the manual booking's message may go on after its
        // line break.
        EXPECT_TRUE(r.Meldung().startsWith(f.meldung)) << r.Meldung().toStdString();
        // The trigger's own text must arrive in the detail, apart from the message for the user.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Konto gesperrt"))) << r.Detail().toStdString();
    }
    // Count and remark are the old ones, not 7 and "neu". The select needs no condition as long as
    // one row exists, which the next check confirms.
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL || '/' || BEMERKUNG from PALETTENKONTO")).toString(), QStringLiteral("5/alt"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENKONTO")), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

// Covers the window's two halves: the lists filtered by a preset partner, and the booking area,
// where choosing one partner clears the other.
TEST_F(PalettenkontoDB, TheAccountWindowListsAPresetAgentAndBooksOnePartner)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (5, 'Schnell')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'MUSTER')"));
    exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, ANZAHL, PALETTEN_ART, SPEDITION, KUNDE) values "
                        "(1, current_date, 6, 1, 5, 0)"));
    exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, ANZAHL, PALETTEN_ART, SPEDITION, KUNDE) values "
                        "(2, current_date, 2, 1, 0, 10001)"));
    auto* f = new TFPalettenkonto();
    // the delivery note's pallet page presets before it shows the window
    f->_Vorbelegung_Setzen(5, 10001);
    f->show();
    // Booking 1 names only the agent and booking 2 only the customer. Filtering by both presets at
    // once would match neither row, so a single hit shows that the agent wins over the customer.
    ASSERT_EQ(f->Buchungen().size(), 1);
    EXPECT_EQ(f->grd_Buchungen->Count(), 1);
    EXPECT_EQ(f->Aktuelle_Zeile().value(QStringLiteral("CSPEDITION")).toString(), QStringLiteral("Schnell"));
    // Only the agent's 6 is counted; with the customer's 2 the total would be 8.
    EXPECT_EQ(f->lbl_Salden->text(), QStringLiteral("Auswertung [Palettensaldo gesamt: 6]"));
    EXPECT_EQ(f->grd_Salden->Count(), 1);

    // the booking area keeps one partner
    f->cb_Spedition->setCurrentIndex(f->cb_Spedition->findData(5));
    f->cb_Kunde->setCurrentIndex(f->cb_Kunde->findData(10001));
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted by hand to make the window react.
    emit f->cb_Kunde->activated(f->cb_Kunde->currentIndex());
    // Choosing the customer puts the agent back to the first entry.
    EXPECT_EQ(f->cb_Spedition->currentIndex(), 0);
    f->cb_Palettenart->setCurrentIndex(f->cb_Palettenart->findData(1));
    f->edt_Anzahl->setText(QStringLiteral("-1"));
    // setText does not send editingFinished either, and the remark is preset on that signal.
    emit f->edt_Anzahl->editingFinished();
    EXPECT_EQ(f->edt_Bemerkung->text(), QStringLiteral("Abgang TESTER"));
    f->btn_VerbuchenClick();
    // The customer had 2 and -1 was booked, which leaves 1.
    EXPECT_EQ(scalar(QStringLiteral("select sum(ANZAHL) from PALETTENKONTO where KUNDE = 10001")).toInt(), 1);
    // the inputs are reset after a booking
    EXPECT_EQ(f->edt_Anzahl->text(), QStringLiteral("0"));
    EXPECT_EQ(f->cb_Kunde->currentIndex(), 0);
    f->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without a preset the window opens empty, and a deletion depends on the answer to its question.
TEST_F(PalettenkontoDB, TheAccountWindowListsOnlyWhenAskedAndDeletesTheHighlightedBookingAfterTheQuestion)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (5, 'Schnell')"));
    exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, ANZAHL, PALETTEN_ART, SPEDITION, KUNDE) values "
                        "(1, current_date, 6, 1, 5, 0)"));
    exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, ANZAHL, PALETTEN_ART, SPEDITION, KUNDE) values "
                        "(2, current_date, -4, 1, 5, 0)"));
    auto* f = new TFPalettenkonto();
    f->show();
    // opened from the menu it waits for "Aktualisieren" or F5
    EXPECT_EQ(f->grd_Buchungen->Count(), 0);
    QTest::keyClick(f, Qt::Key_F5);
    ASSERT_EQ(f->grd_Buchungen->Count(), 2);
    // The total is the sum over both bookings: 6 - 4 = 2.
    EXPECT_EQ(f->lbl_Salden->text(), QStringLiteral("Auswertung [Palettensaldo gesamt: 2]"));
    // The key is kept before deleting, because afterwards the highlighted row is a different one
    // and could not tell which booking went.
    const QString nummer = f->Aktueller_Schluessel();
    ASSERT_FALSE(nummer.isEmpty());
    // The answer has to be waiting before the click, since the question is asked and answered
    // inside the handler.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_LoeschenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll die Palettenbuchung wirklich gelöscht werden ?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENKONTO")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENKONTO where NUMMER = ") + nummer), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTENKONTO")), 1);
    // Grid and booking list are both read again after the deletion, without a press on
    // "Aktualisieren".
    EXPECT_EQ(f->grd_Buchungen->Count(), 1);
    EXPECT_EQ(f->Buchungen().size(), 1);
    // This row is written past the window, so only reading again can bring the count from 1 to 2.
    exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, ANZAHL, PALETTEN_ART, SPEDITION, KUNDE) values "
                        "(3, current_date, 1, 1, 5, 0)"));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(f->grd_Buchungen->Count(), 2);
    f->free();
}

// Follows one type through its life in the window: added, edited, kept while a booking names it,
// and deleted once none does.
TEST_F(PalettenkontoDB, TheTypesWindowAddsEditsAndKeepsATypeInUse)
{
    auto* f = mv::vcl::createForm<TFPalettenart>();
    f->show();
    f->btn_HinzufuegenClick();
    // Adding leaves the new row open for editing with its number already drawn; the fields below
    // can be set directly.
    ASSERT_TRUE(f->qry_Liste->isEditing());
    const int nummer = f->qry_Liste->fieldByName(QStringLiteral("NUMMER")).asInteger();
    EXPECT_GT(nummer, 0);
    f->qry_Liste->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("  Europalette "));
    // Seven characters are entered and five are expected back, while the name above loses its
    // surrounding blanks.
    f->qry_Liste->fieldByName(QStringLiteral("LADUNGSTRAEGER_TYP")).setAsString(QStringLiteral("MMMMMMM"));
    // The weight is typed with a decimal comma and must be stored as 25.5.
    f->qry_Liste->fieldByName(QStringLiteral("GEWICHT")).setAsString(QStringLiteral("25,5"));
    // the row is written when it is left
    f->btn_Speichern->click();
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG || '|' || LADUNGSTRAEGER_TYP from PALETTENART")).toString(),
              QStringLiteral("Europalette|MMMMM"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GEWICHT from PALETTENART")).toDouble(), 25.5);
    // a weight that is no number keeps the old one
    f->qry_Liste->edit();
    // The refused weight throws but does not end the editing: the second name set next is still
    // saved with the same row.
    EXPECT_ANY_THROW(f->qry_Liste->fieldByName(QStringLiteral("GEWICHT")).setAsString(QStringLiteral("schwer")));
    f->qry_Liste->fieldByName(QStringLiteral("BEZEICHNUNG2")).setAsString(QStringLiteral("EUR"));
    // Refreshing must write the open row first, or "EUR" would be lost when the list is read
    // again.
    f->Aktualisieren();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GEWICHT from PALETTENART")).toDouble(), 25.5);
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG2 from PALETTENART")).toString(), QStringLiteral("EUR"));

    // a type named by a booking stays
    exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, ANZAHL, PALETTEN_ART, SPEDITION, KUNDE) values "
                        "(1, current_date, 6, %1, 0, 0)")
             .arg(nummer));
    // Deletion works on the highlighted row, so the type is looked up before the click.
    ASSERT_TRUE(f->grd_Palettenart->Locate(QStringLiteral("NUMMER"), QString::number(nummer)));
    f->btn_LoeschenClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Löschen nicht möglich:\r\nDie Palettenart wird bereits im Palettenkonto verwendet.")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PALETTENART")).toInt(), 1);
    // With the booking gone nothing names the type any more, and the same click now leads to the
    // question instead of the refusal.
    exec(QStringLiteral("delete from PALETTENKONTO"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_LoeschenClick();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PALETTENART")).toInt(), 0);
    EXPECT_EQ(f->grd_Palettenart->Count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

} // namespace
